/*
 * Chooses a quote file and a quote in it, collects the text and keeps the user's choices.
 * LoadQuote is the path through it: ChooseQuoteFile fixes number and path, ReadCountLine or
 * CountQuotes finds QuoteCount, and ReadQuote gathers the lines. The choice actions change the
 * fields that the next load reads, where 0 means random; the file actions reload at once when the
 * number changes. QuoteLimit comes from loads without text, so one of these has to run before
 * quotes are entered or stepped.
 */
#include "viewer/common/quote_engine.h"

#include "platform/codepage.h"
#include "platform/ioerror.h"
#include "platform/system.h"
#include "shared/quote_file.h"

namespace viewer {

std::string AnsiLineToUtf8(std::string_view line) {
  return platform::Cp1252ToUtf8(line);
}

namespace {
// Closes the quote file on every way out of a load, also when a read error ends it.
class CloseOnExit {
 public:
  explicit CloseOnExit(platform::TextReader& file) : file_(file) {}
  ~CloseOnExit() { file_.Close(); }
  CloseOnExit(const CloseOnExit&) = delete;
  CloseOnExit& operator=(const CloseOnExit&) = delete;

 private:
  platform::TextReader& file_;
};
}  // namespace

// QuoteFile is declared before traits_ and so initialised first; it must take its options from the
// parameter, not from traits_.
QuoteEngine::QuoteEngine(const QuoteEditionTraits& traits)
    : QuoteFile(traits.read_options), traits_(traits) {
  SetStartValues();
  SecondsPerQuote = 5;
  QuotesPerShow = 10;
}

void QuoteEngine::SetStartValues() {
  QuoteLoaded = false;
  PreviousQuoteChoice = 0;
  PreviousFileChoice = 0;
  QuoteChoiceUnsaved = true;
  ChosenFile = 0;
  ChosenQuote = 0;
  SequenceStep = 0;
  NewQuoteChoice = traits_.new_choice_start;
  NewFileChoice = traits_.new_choice_start;
}

// ---- loading ----

void QuoteEngine::ChooseQuoteFile() {
  QuoteCount = 0;
  TargetQuote = 0;
  FileNumber = 0;
  HasCountLine = false;
  CountLineZero = false;
  if (traits_.seed_random != nullptr) traits_.seed_random();
  QuoteText.clear();
  RangeLow = FirstFileNumber;
  // For files 5 to 12 the width is 7 and Random gets 8, one for each file. When the upper bound is
  // not greater than the lower, the width is -1 and Random gets 0.
  RangeWidth = LastFileNumber > FirstFileNumber ? LastFileNumber - FirstFileNumber : -1;
  FileNumber = ChosenFile != 0 ? ChosenFile : RangeLow + platform::Random(RangeWidth + 1);
  FileExtension = "." + shared::ZeroPadNumber(FileNumber, 3);
  current_path_ = QuotePathFor("zitate" + FileExtension);
}

void QuoteEngine::LoadQuote(bool with_text) {
  ChooseQuoteFile();
  // A missing file is no error: QuoteCount stays 0, QuoteLimit keeps its old value, and a load
  // with text ends in the fallback text.
  if (platform::FileExists(current_path_)) {
    int error = QuoteFile.Open(current_path_);
    if (error != platform::kIoOk) throw platform::IoError{error, current_path_};
    CloseOnExit closer(QuoteFile);
    ReadCountLine();
    // QuoteCount is still 0 when there is no count line, or when its number is unreadable, zero or
    // negative.
    if (QuoteCount == 0) CountQuotes();
    if (with_text) {
      if (QuoteCount > 0) ReadQuote();
    } else {
      QuoteLimit = QuoteCount;
    }
  }
  if (with_text && QuoteText.empty())
    QuoteText = std::string(kFallbackText) + std::string(traits_.line_break);
}

void QuoteEngine::ResetQuoteFile() {
  int error = QuoteFile.Reset();
  if (error != platform::kIoOk) throw platform::IoError{error, current_path_};
}

void QuoteEngine::ReadCountLine() {
  QuoteFile.ReadLine(CurrentLine);
  shared::CountLine count_line = shared::ParseCountLine(CurrentLine);
  if (!count_line.is_count_line) return;
  HasCountLine = true;
  CountLineValue = count_line.parsed ? count_line.count : 0;
  if (!count_line.parsed) return;
  if (count_line.count > 0) QuoteCount = count_line.count;
  if (count_line.count == 0) CountLineZero = true;
}

void QuoteEngine::CountQuotes() {
  ResetQuoteFile();
  std::int32_t remaining = 0;
  while (!QuoteFile.Eof()) SkipQuoteLine(QuoteCount, remaining);
}

void QuoteEngine::SkipQuoteLine(std::int32_t& counter, std::int32_t& remaining) {
  shared::SkipQuoteLine(QuoteFile, CurrentLine, counter, remaining);
}

void QuoteEngine::ReadQuote() {
  QuoteText.clear();
  // With QuoteLimit 12, quote 12 and step +1 give 13, which wraps to 1; quote 1 and step -1 give
  // 0, which wraps to 12.
  if (ChosenQuote != 0) {
    // Wider than the fields, so that a step past the largest number wraps to 1 too.
    std::int64_t target = std::int64_t{ChosenQuote} + SequenceStep;
    if (target > QuoteLimit) target = 1;
    if (target < 1) target = QuoteLimit;
    TargetQuote = static_cast<std::int32_t>(target);
  }
  // TargetQuote is still 0 from ChooseQuoteFile when no quote is chosen, so this test also covers
  // the random choice.
  if (TargetQuote < 1 || TargetQuote > QuoteCount)
    QuotesToSkip = platform::Random(QuoteCount);
  else
    QuotesToSkip = TargetQuote - 1;
  // A count line of zero passes over as many quotes as were counted and bars the reading below;
  // the text stays empty and LoadQuote puts in the fallback.
  if (CountLineZero) QuotesToSkip = QuoteCount;
  QuoteNumber = QuotesToSkip + 1;
  // The number reached becomes the start of the next step, which moves a sequence on at each load.
  if (ChosenQuote != 0) ChosenQuote = QuoteNumber;

  ResetQuoteFile();
  if (HasCountLine) QuoteFile.ReadLine(CurrentLine);
  while (QuotesToSkip > 0 && !QuoteFile.Eof()) SkipQuoteLine(SkipCounter, QuotesToSkip);
  if (!QuoteFile.Eof() && !CountLineZero) {
    do {
      QuoteFile.ReadLine(CurrentLine);
      if (!shared::IsSeparatorLine(CurrentLine)) {
        CurrentLine =
            traits_.line_to_utf8 != nullptr ? traits_.line_to_utf8(CurrentLine) : CurrentLine;
        QuoteText += CurrentLine;
        QuoteText += traits_.line_break;
      }
    } while (!QuoteFile.Eof() && !shared::IsSeparatorLine(CurrentLine));
  }
  QuoteLoaded = true;
}

// ---- parameter text ----

std::string QuoteEngine::ParameterText() const {
  const std::string line_break(traits_.line_break);
  std::string text;
  if (ChosenFile == 0) text += "(zufällige) ";
  text += " Sprüche  d a t e i : ";
  text += shared::ZeroPadNumber(ChosenFile != 0 ? ChosenFile : FileNumber, 2);
  text += line_break + line_break;
  text += ChosenQuote == 0 ? "zufälliger" : "ausgewählter";
  text += "  S p r u c h : ";
  text += shared::ZeroPadNumber(ChosenQuote != 0 ? ChosenQuote : QuoteNumber, 3);
  text += line_break;
  return text;
}

// ---- the number chooser ----

std::int32_t QuoteEngine::AskNumber(const std::string& caption, std::int32_t lower,
                                    std::int32_t upper, std::int32_t start) {
  if (Chooser == nullptr) return start;
  Chooser->SetChooserCaption(caption);
  Chooser->LowerBound = lower;
  Chooser->UpperBound = upper;
  Chooser->Value = start;
  Chooser->ShowChooserModal();
  return Chooser->Value;
}

std::int32_t QuoteEngine::AskQuoteNumber() {
  return AskNumber("Spruch", 1, QuoteLimit, QuoteNumber);
}

std::int32_t QuoteEngine::AskFileNumber() {
  return AskNumber("Datei", FirstFileNumber, LastFileNumber, FileNumber);
}

// ---- the choice actions ----

QuoteEngine::Choice QuoteEngine::QuoteChoice() {
  return Choice{ChosenQuote, PreviousQuoteChoice, NewQuoteChoice, QuoteChoiceUnsaved, true};
}

QuoteEngine::Choice QuoteEngine::FileChoice() {
  // Recording the file choice leaves its flag alone (see EnterFileNumber).
  return Choice{ChosenFile, PreviousFileChoice, NewFileChoice, FileChoiceUnsaved, false};
}

void QuoteEngine::Choice::Record() {
  if (record_clears_unsaved) unsaved = false;
  previous = chosen;
}

void QuoteEngine::Choice::RecordOnce() {
  if (!unsaved) return;
  unsaved = false;
  previous = chosen;
}

bool QuoteEngine::Choice::Apply(std::int32_t value) {
  // Restore with chosen 5 and previous 3: next takes 3, Record sets previous to 5, and chosen
  // becomes 3. An equal value records nothing, which keeps previous from being overwritten by the
  // current choice.
  next = value;
  if (next == chosen) return false;
  Record();
  chosen = next;
  return true;
}

void QuoteEngine::EndSequence() {
  QuoteLoaded = false;
  SequenceStep = 0;
}

void QuoteEngine::ReloadChosenFile() {
  LoadQuote(false);
  // A chosen quote 40 becomes 25 when the new file has 25; 0 stays 0.
  if (ChosenQuote > QuoteLimit) ChosenQuote = QuoteLimit;
}

void QuoteEngine::EnterQuoteNumber() {
  NewQuoteChoice = AskQuoteNumber();
  // Must come before ChosenQuote is overwritten, since it saves the old choice; once the flag is
  // cleared, later entries leave the previous choice alone.
  QuoteChoice().RecordOnce();
  if (NewQuoteChoice > QuoteLimit) NewQuoteChoice = QuoteLimit;
  SequenceStep = 0;
  ChosenQuote = NewQuoteChoice;
}

void QuoteEngine::RestoreLastQuote() {
  EndSequence();
  QuoteChoice().Restore();
}

void QuoteEngine::RandomQuote() {
  EndSequence();
  QuoteChoice().Clear();
}

void QuoteEngine::SetSequence(std::int32_t step) {
  QuoteLoaded = false;
  SequenceStep = step;
  // Pins the current file and quote, so that after quote 7 of 12 the next load gives 8 or 6. While
  // QuoteNumber is still 0 the quote stays random.
  ChosenFile = FileNumber;
  ChosenQuote = QuoteNumber;
}

void QuoteEngine::SequenceForward() {
  SetSequence(+1);
}

void QuoteEngine::SequenceBackward() {
  SetSequence(-1);
}

void QuoteEngine::BothRandom() {
  EndSequence();
  FileChoice().Clear();
  QuoteChoice().Clear();
}

void QuoteEngine::BothRestoreLast() {
  EndSequence();
  FileChoice().Restore();
  QuoteChoice().Restore();
}

void QuoteEngine::EnterFileNumber() {
  NewFileChoice = AskFileNumber();
  // The same number again causes no reload, and a loaded quote can still be shown.
  if (NewFileChoice == ChosenFile) return;
  // The twin of the quote flag; it never becomes true, so an entered file number leaves
  // the previous file choice as the other file actions recorded it.
  FileChoice().RecordOnce();
  ChosenFile = NewFileChoice;
  ReloadChosenFile();
  // The load has emptied QuoteText and moved FileNumber to the new file: the quote read
  // last can no longer be shown again.
  QuoteLoaded = false;
}

void QuoteEngine::RestoreLastFile() {
  EndSequence();
  if (FileChoice().Restore()) ReloadChosenFile();
}

void QuoteEngine::RandomFile() {
  EndSequence();
  // With ChosenFile now 0 the reload draws a random file; if it was 0 already, none is drawn.
  if (FileChoice().Clear()) ReloadChosenFile();
}

}  // namespace viewer
