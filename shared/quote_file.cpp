/*
 * Parses the count line, moves a reader past quotes and remembers where quotes begin. Both
 * skipping functions raise the counter and lower the remaining number by the same amount, so their
 * sum stays constant. The index of quote starts works on numbers alone and relies on its places
 * being noted in ascending order.
 */
#include "shared/quote_file.h"

#include "platform/system.h"

namespace shared {

CountLine ParseCountLine(std::string_view line) {
  CountLine result;
  if (line.empty() || line.front() != '~' || line.back() != '~') return result;
  result.is_count_line = true;
  // A lone "~" is its own first and last character: a count line, but with nothing to parse.
  if (line.size() >= 2) {
    std::int32_t value = 0;
    if (platform::ParseInteger(line.substr(1, line.size() - 2), value)) {
      result.parsed = true;
      result.count = value;
    }
  }
  return result;
}

namespace {
// A line that is a separator line or the last of the file ends a quote.
void CountQuoteEnd(bool separator, platform::TextReader& file, std::int32_t& counter,
                   std::int32_t& remaining) {
  // One test for both cases, so a separator on the last line ends one quote, not two.
  if (separator || file.Eof()) {
    ++counter;
    --remaining;
  }
}
}  // namespace

void SkipQuoteLine(platform::TextReader& file, std::string& current, std::int32_t& counter,
                   std::int32_t& remaining) {
  file.ReadLine(current);
  CountQuoteEnd(IsSeparatorLine(current), file, counter, remaining);
}

void PassQuotes(platform::TextReader& file, std::int32_t quotes, std::int32_t& counter,
                std::int32_t& remaining) {
  // A negative number would become a huge unsigned limit in the cast below.
  if (quotes <= 0) return;
  const auto passed =
      static_cast<std::int32_t>(file.SkipQuotes(static_cast<std::uint64_t>(quotes)));
  counter += passed;
  remaining -= passed;
}

void QuoteStarts::Note(std::int32_t passed, std::uint64_t offset) {
  previous_ = latest_;
  latest_ = {passed, offset};
  if (passed % stride_ != 0) return;
  // With places 1 to 1024 held, noting 1025 doubles the stride to 2 and leaves 2, 4, ... 1024;
  // 1025 itself then stays only in latest_.
  if (places_.size() == kMaxPlaces) {
    // Every other place goes: the rest stand 2 * stride apart.
    stride_ *= 2;
    std::size_t kept = 0;
    for (const Place& p : places_)
      if (p.passed % stride_ == 0) places_[kept++] = p;
    places_.resize(kept);
    if (passed % stride_ != 0) return;
  }
  places_.push_back(latest_);
}

QuoteStarts::Place QuoteStarts::Before(std::int32_t quotes) const {
  // The two latest places lie furthest on, so the first that fits beats every kept one; passed 0
  // marks an unset place.
  if (latest_.passed > 0 && latest_.passed <= quotes) return latest_;
  if (previous_.passed > 0 && previous_.passed <= quotes) return previous_;
  Place best;
  for (const Place& p : places_) {
    if (p.passed > quotes) break;
    best = p;
  }
  return best;
}

std::string ZeroPadNumber(std::int32_t value, std::int32_t width) {
  std::string text = std::to_string(value);
  // Compared as signed numbers, so a negative width pads nothing.
  if (width > static_cast<std::int32_t>(text.size()))
    text.insert(0, static_cast<std::size_t>(width) - text.size(), '0');
  return text;
}

}  // namespace shared
