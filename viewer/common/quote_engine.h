// The quote logic that every edition of the viewer shares: choosing a quote file,
// reading its count line or counting its quotes, choosing a quote (chosen, stepped with
// wrap-around, or random), collecting its lines as UTF-8, the ten choice actions and
// the parameter text. What differs between the editions is given as QuoteEditionTraits
// and by the one override QuotePathFor (where the quote file is sought).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/textfile.h"
#include "viewer/common/number_chooser.h"

namespace viewer {

struct QuoteEditionTraits {
  // The line break of quote text, fallback text and parameter text.
  std::string_view line_break = "\r\n";
  // One quote line from the quote files' code page to UTF-8.
  std::string (*line_to_utf8)(std::string_view line) = nullptr;
  // Seeds the random generator at every file choice.
  void (*seed_random)() = nullptr;
  // How the quote files are read as text.
  platform::TextReadOptions read_options{};
  // The start value of NewQuoteChoice and NewFileChoice.
  std::int32_t new_choice_start = 0;
};

// One quote line from Windows-1252 to UTF-8 (editions 4.81 and 4.67).
std::string AnsiLineToUtf8(std::string_view line);

class QuoteEngine {
 public:
  explicit QuoteEngine(const QuoteEditionTraits& traits);
  virtual ~QuoteEngine() = default;
  QuoteEngine(const QuoteEngine&) = delete;
  QuoteEngine& operator=(const QuoteEngine&) = delete;

  static constexpr const char* kFallbackText = "Leider keine bekannt...";

  std::string QuoteText;
  std::int32_t SecondsPerQuote = 5;
  std::int32_t QuotesPerShow = 10;
  std::int32_t ChosenQuote = 0;
  std::int32_t QuoteNumber = 0;
  std::int32_t QuoteLimit = 0;
  std::int32_t ChosenFile = 0;
  std::int32_t FileNumber = 0;
  std::int32_t LastFileNumber = 0;
  std::int32_t FirstFileNumber = 0;
  bool QuoteLoaded = false;
  std::int32_t NewQuoteChoice = 0;
  std::int32_t PreviousQuoteChoice = 0;
  std::int32_t NewFileChoice = 0;
  std::int32_t PreviousFileChoice = 0;
  std::int32_t TargetQuote = 0;
  std::int32_t CountLineValue = 0;
  std::int32_t QuoteCount = 0;
  std::int32_t QuotesToSkip = 0;
  std::int32_t SequenceStep = 0;
  std::int32_t SkipCounter = 0;    // scratch: counted while quotes are passed over
  std::int32_t RangeLow = 0;       // scratch: lower end of the random file range
  std::int32_t RangeWidth = 0;     // scratch: width of the random file range
  bool FileChoiceUnsaved = false;  // never set: an entered file number records nothing
  bool QuoteChoiceUnsaved = true;
  bool HasCountLine = false;
  bool CountLineZero = false;
  std::string CurrentLine;
  std::string FileExtension;
  platform::TextReader QuoteFile;

  // The number chooser the two Eingeben actions ask; the program start sets it. Without
  // one, the answer is the start value, as when the chooser is left with Esc.
  NumberChooser* Chooser = nullptr;

  // The start values of the choices: nothing chosen, nothing loaded, no sequence, the
  // next choices at the edition's start value. The constructor sets them; edition 4.67
  // sets them again in its main window's creation.
  void SetStartValues();

  void LoadQuote(bool with_text);
  std::string ParameterText() const;

  void EnterQuoteNumber();
  void RestoreLastQuote();
  void RandomQuote();
  void SequenceForward();
  void SequenceBackward();
  void BothRandom();
  void BothRestoreLast();
  void EnterFileNumber();
  void RestoreLastFile();
  void RandomFile();

  void ChooseQuoteFile();
  void ReadCountLine();
  void CountQuotes();
  void ReadQuote();
  void SkipQuoteLine(std::int32_t& counter, std::int32_t& remaining);

  // Asks the number chooser; returns its Value when it has closed.
  std::int32_t AskNumber(const std::string& caption, std::int32_t lower, std::int32_t upper,
                         std::int32_t start);
  // The chooser's questions of the two Eingeben actions.
  std::int32_t AskQuoteNumber();
  std::int32_t AskFileNumber();

  // The path of the quote file of the chosen file; empty when none is there to read.
  const std::string& CurrentQuotePath() const { return current_path_; }

 protected:
  // Where the quote file `file_name` ("zitate.007") of the file choice is sought; called
  // as the last step of every file choice.
  virtual std::string QuotePathFor(const std::string& file_name) = 0;

  const QuoteEditionTraits traits_;

 private:
  // One choice, of the quote or of the file: the chosen number (0 = random), the one
  // "Zurücksetzen auf Letztes" returns to, the one an action is about to apply, and the
  // flag that lets an entered number record the choice it replaces. It refers to the
  // engine's fields.
  struct Choice {
    std::int32_t& chosen;
    std::int32_t& previous;
    std::int32_t& next;
    bool& unsaved;
    // Whether recording the choice also clears `unsaved` (the quote's, not the file's).
    bool record_clears_unsaved;

    // previous := chosen.
    void Record();
    // Records the choice only while `unsaved` is set, and clears it.
    void RecordOnce();
    // next := value; when it differs from chosen: record, then chosen := next. Returns
    // whether chosen changed.
    bool Apply(std::int32_t value);
    // Back to the previous choice; the two change places.
    bool Restore() { return Apply(previous); }
    // Back to random.
    bool Clear() { return Apply(0); }
  };
  Choice QuoteChoice();
  Choice FileChoice();
  // QuoteLoaded := false and SequenceStep := 0, as every action but the two Eingeben and
  // the two sequence actions begins.
  void EndSequence();
  // A load without text of the chosen file, then ChosenQuote lowered to its QuoteLimit.
  void ReloadChosenFile();
  void SetSequence(std::int32_t step);
  void ResetQuoteFile();
  std::string current_path_;
};

}  // namespace viewer
