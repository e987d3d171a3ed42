// Test helpers of every edition of the viewer that do not depend on an edition's windows:
// a number chooser with a fixed answer, quote files whose quotes name themselves, a quote
// store made to step through a file, and the choice fields of a quote store as one value.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "viewer/common/number_chooser.h"
#include "viewer/common/quote_engine.h"

namespace viewertest {

// A number chooser that answers with a value of the test's choosing and remembers what
// it was asked, the start value included.
class FakeChooser : public viewer::NumberChooser {
 public:
  std::string caption;
  std::int32_t start = -1;
  int shown = 0;
  std::int32_t answer = 0;
  void SetChooserCaption(const std::string& c) override { caption = c; }
  void ShowChooserModal() override {
    ++shown;
    start = Value;
    Value = answer;
  }
};

// "zitate.007" for 7.
inline std::string QuoteFileName(int n) {
  char name[16];
  std::snprintf(name, sizeof name, "zitate.%03d", n);
  return name;
}

// Quote q of file n as a quote store gives it: "Datei n Spruch q" and the line break.
inline std::string QuoteTextOf(int n, int q, std::string_view line_break = "\r\n") {
  return "Datei " + std::to_string(n) + " Spruch " + std::to_string(q) + std::string(line_break);
}

// Quote file n holds `quotes` quotes, each followed by a separator line; quote q reads
// "Datei n Spruch q". Lines end with `line_break`.
inline std::string QuoteFileBody(int n, int quotes, std::string_view line_break = "\r\n") {
  std::string body;
  for (int q = 1; q <= quotes; ++q)
    body += QuoteTextOf(n, q, line_break) + "###" + std::string(line_break);
  return body;
}

// The lines of `text` between the separators `separator`; the part after the last one is
// the last line (empty when the text ends with a separator).
inline std::vector<std::string> SplitLines(std::string text, std::string_view separator) {
  std::vector<std::string> lines;
  for (std::size_t at; (at = text.find(separator)) != std::string::npos;) {
    lines.push_back(text.substr(0, at));
    text.erase(0, at + separator.size());
  }
  lines.push_back(text);
  return lines;
}

// Makes the store step forwards through file `file` from quote `quote`, so that every
// load is known in advance: the next load gives quote + 1.
inline void StepThrough(viewer::QuoteEngine& store, int file, int quote) {
  store.ChosenFile = file;
  store.LoadQuote(false);
  store.ChosenQuote = quote;
  store.SequenceStep = 1;
}

// The fields the ten choice actions read and write.
struct Choices {
  std::int32_t chosen_file, chosen_quote, previous_file, previous_quote, step, file, quote, limit;
  bool loaded, quote_unsaved;
  std::string text;
  bool operator==(const Choices&) const = default;
};

inline Choices Snapshot(const viewer::QuoteEngine& s) {
  return {s.ChosenFile,   s.ChosenQuote,        s.PreviousFileChoice, s.PreviousQuoteChoice,
          s.SequenceStep, s.FileNumber,         s.QuoteNumber,        s.QuoteLimit,
          s.QuoteLoaded,  s.QuoteChoiceUnsaved, s.QuoteText};
}

inline void Restore(viewer::QuoteEngine& s, const Choices& c) {
  s.ChosenFile = c.chosen_file;
  s.ChosenQuote = c.chosen_quote;
  s.PreviousFileChoice = c.previous_file;
  s.PreviousQuoteChoice = c.previous_quote;
  s.SequenceStep = c.step;
  s.FileNumber = c.file;
  s.QuoteNumber = c.quote;
  s.QuoteLimit = c.limit;
  s.QuoteLoaded = c.loaded;
  s.QuoteChoiceUnsaved = c.quote_unsaved;
  s.QuoteText = c.text;
}

}  // namespace viewertest
