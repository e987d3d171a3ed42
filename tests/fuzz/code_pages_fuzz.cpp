// The code-page conversions against plain models: the console programs' byte maps
// against the rows of their table read column by column (a later row wins), the text
// conversions byte for byte, and the viewers' conversion to UTF-8 against the C library's
// own conversion of Windows-1252 and code page 850 and a plain UTF-8 decoder.
//
// Input: any bytes.
#include <iconv.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "platform/codepage.h"
#include "tests/fuzz/fuzz_support.h"
#include "tools/common/code_pages.h"

namespace {

struct ByteMaps {
  std::uint8_t to_ansi[256];
  std::uint8_t to_oem[256];
};

int Column(const char* row, int from) {
  int value = 0;
  for (int i = from - 1; i < from + 2; ++i)
    if (row[i] >= '0' && row[i] <= '9') value = value * 10 + (row[i] - '0');
  return value;
}

ByteMaps MapsFromTable() {
  // 0 is no entry; a later row overwrites what an earlier one wrote.
  int to_ansi[256] = {};
  int to_oem[256] = {};
  for (int row = 1; row < 256; ++row) {
    const char* text = tools::CodePageTable[row];
    const int ans = Column(text, 9);
    const int oem = Column(text, 13);
    const char direction = text[16];
    if (direction == 'A' || direction == 'B') to_ansi[oem] = ans;
    if (direction == 'B' || direction == 'O') to_oem[ans] = oem;
  }
  ByteMaps maps;
  for (int b = 0; b < 256; ++b) {
    maps.to_ansi[b] = static_cast<std::uint8_t>(to_ansi[b] > 0 ? to_ansi[b] : b);
    maps.to_oem[b] = static_cast<std::uint8_t>(to_oem[b] > 0 ? to_oem[b] : b);
  }
  return maps;
}

// The code point of every byte as the C library converts it; -1 where it has none.
std::vector<std::int32_t> LibraryTable(const char* code_page) {
  std::vector<std::int32_t> table(256, -1);
  iconv_t cd = iconv_open("UTF-32LE", code_page);
  if (cd == reinterpret_cast<iconv_t>(-1)) return table;
  for (int b = 0; b < 256; ++b) {
    char in = static_cast<char>(b);
    unsigned char out[4];
    char* in_p = &in;
    char* out_p = reinterpret_cast<char*>(out);
    std::size_t in_left = 1;
    std::size_t out_left = sizeof out;
    iconv(cd, nullptr, nullptr, nullptr, nullptr);
    if (iconv(cd, &in_p, &in_left, &out_p, &out_left) != static_cast<std::size_t>(-1) &&
        out_left == 0)
      table[b] = out[0] | (out[1] << 8) | (out[2] << 16) | (out[3] << 24);
  }
  iconv_close(cd);
  return table;
}

// Decodes well-formed UTF-8 (shortest forms, no surrogates); false for anything else.
bool DecodeUtf8(std::string_view text, std::vector<char32_t>& out) {
  for (std::size_t i = 0; i < text.size();) {
    const auto b = static_cast<unsigned char>(text[i]);
    int extra = b < 0x80 ? 0 : (b >> 5) == 6 ? 1 : (b >> 4) == 14 ? 2 : (b >> 3) == 30 ? 3 : -1;
    if (extra < 0 || text.size() - i <= static_cast<std::size_t>(extra)) return false;
    char32_t cp = extra == 0 ? b : b & (0x3F >> extra);
    for (int k = 1; k <= extra; ++k) {
      const auto c = static_cast<unsigned char>(text[i + k]);
      if ((c >> 6) != 2) return false;
      cp = (cp << 6) | (c & 0x3F);
    }
    static constexpr char32_t kLeast[] = {0, 0x80, 0x800, 0x10000};
    if (cp < kLeast[extra] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return false;
    out.push_back(cp);
    i += static_cast<std::size_t>(extra) + 1;
  }
  return true;
}

void CheckUtf8(std::string_view bytes, const std::string& utf8,
               char32_t (*to_unicode)(unsigned char), const std::vector<std::int32_t>& library) {
  std::vector<char32_t> decoded;
  FUZZ_CHECK(DecodeUtf8(utf8, decoded));
  FUZZ_CHECK(decoded.size() == bytes.size());
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    const auto b = static_cast<unsigned char>(bytes[i]);
    FUZZ_CHECK(decoded[i] == to_unicode(b));
    if (library[b] >= 0) FUZZ_CHECK(decoded[i] == static_cast<char32_t>(library[b]));
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const ByteMaps maps = [] {
    tools::CodePagesInit();
    return MapsFromTable();
  }();
  static const std::vector<std::int32_t> cp1252 = LibraryTable("CP1252");
  static const std::vector<std::int32_t> cp850 = LibraryTable("IBM850");
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);

  const std::string ansi = tools::TextToAnsi(bytes);
  const std::string oem = tools::TextToOem(bytes);
  FUZZ_CHECK(ansi.size() == bytes.size() && oem.size() == bytes.size());
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    const auto b = static_cast<std::uint8_t>(bytes[i]);
    FUZZ_CHECK(static_cast<std::uint8_t>(ansi[i]) == maps.to_ansi[b]);
    FUZZ_CHECK(static_cast<std::uint8_t>(oem[i]) == maps.to_oem[b]);
    FUZZ_CHECK(tools::ByteToAnsi(b) == maps.to_ansi[b]);
    FUZZ_CHECK(tools::ByteToOem(b) == maps.to_oem[b]);
  }

  CheckUtf8(bytes, platform::Cp1252ToUtf8(bytes), platform::Cp1252ToUnicode, cp1252);
  CheckUtf8(bytes, platform::Cp850ToUtf8(bytes), platform::Cp850ToUnicode, cp850);
  return 0;
}
