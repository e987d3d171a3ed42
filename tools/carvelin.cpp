// carvelin: reads, and on request rewrites, the file range in the range marker of another
// program file. "carvelin name" reports the range of name(.exe); "carvelin name von bis"
// writes the new VON and BIS digits into a copy, keeps the old program file as name.bak
// and puts the copy in its place. Every run ends with exit code 255.
#include <cstdint>
#include <string>

#include "platform/ioerror.h"
#include "platform/stdio.h"
#include "platform/system.h"
#include "platform/textfile.h"
#include "shared/range_marker.h"
#include "tools/common/file_patcher.h"
#include "tools/common/tool_helpers.h"

namespace {

namespace patcher = tools::patcher;
using platform::StdOutWriteLine;

constexpr int kExitCode = 255;

// The first 38 bytes of the range marker: the 16 fixed bytes and the maker text. Only
// this head is held here, so that carvelin itself carries no marker to be found.
constexpr unsigned char kSearchBytes[] = {PERNOVAL_RANGE_MARKER_HEAD};
static_assert(sizeof(kSearchBytes) == shared::kRangeMarkerPatternSize);
const std::string_view kSearchPattern(reinterpret_cast<const char*>(kSearchBytes),
                                      sizeof(kSearchBytes));

// Offsets of the digit fields from the first byte after the search pattern.
constexpr int kVonOffset = 8;
constexpr int kBisOffset = 18;
constexpr int kFieldLength = 3;

// Report codes.
constexpr int kMissingName = -2;
constexpr int kPatchFailed = -1;
constexpr int kNotFound = 0;
constexpr int kBadRange = 1;
constexpr int kRangeRead = 2;
constexpr int kRangeWritten = 3;

std::string ProgramName;
std::string VonText = "VON";
std::string BisText = "BIS";
bool AnyFound = false;

[[noreturn]] void ExitWithReport(int code) {
  const std::string program = ProgramName + std::string(patcher::kProgramExtension);
  StdOutWriteLine("");
  if (code == kPatchFailed) StdOutWriteLine("Fehler in " + program + "!");
  if (code == kNotFound) StdOutWriteLine(program + " nicht gefunden!");
  if (code >= kRangeRead) {
    StdOutWriteLine(program + " kennt folgende Files: " + "zitate." + VonText + " ... " +
                    "zitate." + BisText + " !");
  }
  if (code <= kBadRange) {
    StdOutWriteLine("");
    StdOutWriteLine("Aufruf: carvelin  name  von bis");
    StdOutWriteLine("");
    StdOutWriteLine(std::string(18, ' ') + "0 <= \"von\" <= \"bis\" <= 999");
    StdOutWriteLine(std::string(18, ' ') + "\"name\" z.B. zitat oder moxilend");
  }
  throw platform::ProgramExit{kExitCode};
}

void PutRangeNumber(std::int16_t value, std::uint16_t position) {
  const std::string digits =
      tools::ZeroPadNumber(static_cast<std::int16_t>(value % 1000), kFieldLength);
  patcher::PutBufferText(digits, position, static_cast<std::uint16_t>(position + 2));
}

std::string FieldText(std::uint16_t position) {
  return patcher::GetBufferText(position, static_cast<std::uint16_t>(position + 2));
}

int RangeMarkerMain() {
  patcher::PatternFound = false;
  patcher::ReadOnly = false;
  AnyFound = false;
  VonText = "VON";
  BisText = "BIS";
  std::int16_t von = 0;
  std::int16_t bis = 0;

  const auto& params = platform::Parameters();
  if (params.empty() || params[0].empty()) ExitWithReport(kMissingName);
  ProgramName = platform::Cut255(params[0]);

  if (params.size() >= 2) {
    std::int32_t v = 0;
    std::int32_t b = 0;
    const bool parsed = platform::ParseInteger(params[1], v) && params.size() >= 3 &&
                        platform::ParseInteger(params[2], b);
    if (!parsed || v < 0 || b < 0 || v > b || v > 999 || b > 999) ExitWithReport(kBadRange);
    von = static_cast<std::int16_t>(v);
    bis = static_cast<std::int16_t>(b);
  } else {
    patcher::ReadOnly = true;
  }

  if (patcher::OpenPatchFiles(ProgramName, patcher::kProgramFile) != 0) ExitWithReport(kNotFound);
  if (!patcher::ReadOnly && patcher::OpenPatchFiles(ProgramName, patcher::kCopyFile) != 0)
    ExitWithReport(kPatchFailed);

  for (;;) {
    patcher::ReadBlock();
    if (patcher::AtEndOfInput()) break;
    const std::uint16_t p = patcher::FindPattern(patcher::ReadCount, kSearchPattern);
    // A marker counts only when its digit fields lie within the bytes read; one cut off by
    // the end of the block or of the file is treated like one that straddles two blocks.
    if (patcher::PatternFound && p + kBisOffset + kFieldLength - 1 <= patcher::ReadCount) {
      AnyFound = true;
      const auto von_at = static_cast<std::uint16_t>(p + kVonOffset);
      const auto bis_at = static_cast<std::uint16_t>(p + kBisOffset);
      VonText = FieldText(von_at);
      BisText = FieldText(bis_at);
      if (!patcher::ReadOnly) {
        PutRangeNumber(von, von_at);
        PutRangeNumber(bis, bis_at);
        VonText = FieldText(von_at);
        BisText = FieldText(bis_at);
      }
    }
    if (!patcher::ReadOnly) patcher::WriteBlock();
  }

  if (patcher::ReadOnly) ExitWithReport(kRangeRead);

  if (!AnyFound) ExitWithReport(kPatchFailed);
  if (patcher::ClosePatchFiles(patcher::kBothFiles) != 0) ExitWithReport(kPatchFailed);
  patcher::ReplaceOriginal();
  StdOutWriteLine("");
  StdOutWriteLine("Normal beendet!");
  ExitWithReport(kRangeWritten);
}

}  // namespace

int main(int argc, char** argv) {
  platform::SetCommandLine(argc, argv);
  tools::ToolHelpersInit();
  tools::patcher::FilePatcherInit();
  return platform::RunConsoleProgram(RangeMarkerMain);
}
