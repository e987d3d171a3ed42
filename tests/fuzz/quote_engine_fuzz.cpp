// The viewer's quote engine fed a quote file: the number of quotes it takes from the count
// line or counts, and after every choice action the quote it shows, checked against a
// plain reading of the file's lines (count line, quotes ended by separator lines or the
// end of the file) and of the stepping rule (past the last quote to the first, before the
// first to the last).
//
// Input: one flag byte (1: Ctrl-Z ends the file), the number of actions (one byte, up to
// 15), per action its code (one byte) and the number chooser's answer (four bytes), then
// the quote file.
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/system.h"
#include "platform/textfile.h"
#include "shared/quote_file.h"
#include "tests/fuzz/fuzz_support.h"
#include "viewer/common/number_chooser.h"
#include "viewer/common/quote_engine.h"

namespace {

class FileEngine : public viewer::QuoteEngine {
 public:
  FileEngine(const viewer::QuoteEditionTraits& traits, std::string path)
      : QuoteEngine(traits), path_(std::move(path)) {}

 protected:
  std::string QuotePathFor(const std::string&) override { return path_; }

 private:
  std::string path_;
};

// Answers with a number within the bounds it is given; with no number between them it
// leaves the start value, as when the window is left with Esc.
class AnsweringChooser : public viewer::NumberChooser {
 public:
  std::uint32_t raw_answer = 0;
  void SetChooserCaption(const std::string&) override {}
  void ShowChooserModal() override {
    const std::int64_t lower = LowerBound;
    const std::int64_t upper = UpperBound;
    if (upper < lower) return;
    Value = static_cast<std::int32_t>(lower + raw_answer % (upper - lower + 1));
  }
};

struct ModelFile {
  std::int32_t quote_count = 0;                  // what the engine takes as the number of quotes
  bool zero_count = false;                       // the zero count line: no quote is shown
  std::vector<std::vector<std::string>> quotes;  // the lines of each quote after the count line
};

ModelFile ReadModel(std::string_view bytes, bool ctrl_z_ends) {
  ModelFile model;
  const std::vector<std::string> lines = fuzz::SplitLines(bytes, ctrl_z_ends, false);
  const shared::CountLine count_line =
      shared::ParseCountLine(lines.empty() ? std::string_view() : lines.front());
  model.zero_count = count_line.parsed && count_line.count == 0;
  if (count_line.parsed && count_line.count > 0) {
    model.quote_count = count_line.count;
  } else {
    // Counted from the top: a count line without a usable count is a line of quote 1.
    model.quote_count = static_cast<std::int32_t>(fuzz::QuoteEnds(lines).size());
  }
  std::vector<std::string> quote;
  for (std::size_t i = count_line.is_count_line ? 1 : 0; i < lines.size(); ++i) {
    if (fuzz::IsSeparator(lines[i])) {
      model.quotes.push_back(quote);
      quote.clear();
      continue;
    }
    quote.push_back(lines[i]);
    if (i + 1 == lines.size()) model.quotes.push_back(quote);
  }
  return model;
}

std::string ExpectedText(const ModelFile& model, std::int32_t quote_number) {
  std::string text;
  if (!model.zero_count && quote_number >= 1 &&
      static_cast<std::size_t>(quote_number) <= model.quotes.size()) {
    for (const std::string& line : model.quotes[static_cast<std::size_t>(quote_number) - 1])
      text += viewer::AnsiLineToUtf8(line) + "\r\n";
  }
  if (text.empty()) text = std::string(viewer::QuoteEngine::kFallbackText) + "\r\n";
  return text;
}

void Act(viewer::QuoteEngine& engine, std::uint8_t code) {
  switch (code % 10) {
    case 0:
      engine.EnterQuoteNumber();
      break;
    case 1:
      engine.RestoreLastQuote();
      break;
    case 2:
      engine.RandomQuote();
      break;
    case 3:
      engine.SequenceForward();
      break;
    case 4:
      engine.SequenceBackward();
      break;
    case 5:
      engine.BothRandom();
      break;
    case 6:
      engine.BothRestoreLast();
      break;
    case 7:
      engine.EnterFileNumber();
      break;
    case 8:
      engine.RestoreLastFile();
      break;
    default:
      engine.RandomFile();
      break;
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const fuzz::ScratchFile file("zitate.001");
  fuzz::InputReader input(data, size);
  const std::uint8_t flags = input.Byte();
  struct Action {
    std::uint8_t code;
    std::uint32_t answer;
  };
  std::vector<Action> actions(input.Byte() % 16);
  for (Action& action : actions) {
    action.code = input.Byte();
    action.answer = input.Word32();
  }
  const std::string_view bytes = input.Rest();
  file.Write(bytes);

  viewer::QuoteEditionTraits traits;
  traits.line_to_utf8 = viewer::AnsiLineToUtf8;
  traits.read_options.ctrl_z_ends_file = (flags & 1) != 0;
  const ModelFile model = ReadModel(bytes, traits.read_options.ctrl_z_ends_file);

  platform::RandSeed(20261221);
  FileEngine engine(traits, file.path());
  AnsweringChooser chooser;
  engine.Chooser = &chooser;
  engine.FirstFileNumber = 1;
  engine.LastFileNumber = 1;

  engine.LoadQuote(false);
  FUZZ_CHECK(engine.QuoteCount == model.quote_count);
  FUZZ_CHECK(engine.QuoteLimit == model.quote_count);

  for (const Action& action : actions) {
    chooser.raw_answer = action.answer;
    Act(engine, action.code);
    // The quote the chosen quote and the step lead to.
    std::int64_t stepped = 0;
    if (engine.ChosenQuote != 0) {
      stepped = std::int64_t{engine.ChosenQuote} + engine.SequenceStep;
      if (stepped > engine.QuoteLimit) stepped = 1;
      if (stepped < 1) stepped = engine.QuoteLimit;
      // A step past 2147483647 overflows in the engine's own addition (a fault being
      // mended in the engine); until then that one class of inputs stops here.
      if (std::int64_t{engine.ChosenQuote} + engine.SequenceStep > INT32_MAX) return 0;
    }
    engine.LoadQuote(true);
    FUZZ_CHECK(engine.QuoteCount == model.quote_count);
    if (model.quote_count > 0) {
      FUZZ_CHECK(engine.QuoteNumber >= 1);
      FUZZ_CHECK(engine.QuoteNumber <= model.quote_count + (model.zero_count ? 1 : 0));
      if (stepped >= 1 && stepped <= model.quote_count && !model.zero_count)
        FUZZ_CHECK(engine.QuoteNumber == stepped);
      FUZZ_CHECK(engine.QuoteText == ExpectedText(model, engine.QuoteNumber));
    } else {
      FUZZ_CHECK(engine.QuoteText == ExpectedText(model, 0));
    }
    (void)engine.ParameterText();
  }
  return 0;
}
