// Standard output of the console programs: raw bytes (their own texts, stored in code
// page 850) and UTF-8 text (converted quote lines). On Windows the UTF-8 text is turned
// into the console's output code page; without a console (redirected output) it stays
// UTF-8. On Linux it is written as UTF-8. Output is buffered; a failed write throws IoError.
#pragma once

#include <string_view>

namespace platform {

void StdOutWrite(std::string_view bytes);      // raw bytes
void StdOutWriteLine(std::string_view bytes);  // raw bytes and CR LF
void StdOutWriteUtf8(std::string_view utf8);   // text, converted for the console
void StdOutWriteUtf8Line(std::string_view utf8);
void StdOutFlush();    // throws IoError when the bytes cannot be written
void StdOutDiscard();  // drops what is buffered (after a failure)

}  // namespace platform
