/*
 * Translates bytes and texts between the two code pages by looking each byte up in one of two
 * maps, both derived from the constant text table. BuildCodePageTables parses the fixed columns of
 * each row and files the pair under its OEM byte, its ANSI byte or both, as the direction letter
 * says. The byte functions read those maps, and the text functions send each character through the
 * byte functions. The maps are shared, writable module state, so CodePagesInit has to run before
 * the first conversion; until then they hold only zeros and bytes come back unchanged.
 */
#include "tools/common/code_pages.h"

#include "platform/system.h"

namespace tools {

// NR: row number; CHR: the byte of that value (blank for the control characters and the
// space); ANS: the Windows-1252 byte; OEM: the code-page-850 byte; RIC: the direction.
// The percent sign goes to the euro sign; a few characters are left unpaired, and rows
// 167, 245, 248, 252 and 253 pair other characters than the two code pages would.
const char CodePageTable[256][kCodePageRowLength + 1] = {
    "NR  CHR ANS OEM RIC",    "001         001    ",    "002         002    ",
    "003         003    ",    "004         004    ",    "005         005    ",
    "006         006    ",    "007         007    ",    "008         008    ",
    "009         009    ",    "010         010    ",    "011         011    ",
    "012         012    ",    "013         013    ",    "014         014    ",
    "015         015    ",    "016         016    ",    "017         017    ",
    "018         018    ",    "019         019    ",    "020         020    ",
    "021         021    ",    "022         022    ",    "023         023    ",
    "024         024    ",    "025         025    ",    "026         026    ",
    "027         027    ",    "028         028    ",    "029         029    ",
    "030         030    ",    "031         031    ",    "032         032    ",
    "033 !       033    ",    "034 \"       034    ",   "035 #       035    ",
    "036 $       036    ",    "037 %   128 037 A  ",    "038 &       038    ",
    "039 '       039    ",    "040 (       040    ",    "041 )       041    ",
    "042 *       042    ",    "043 +       043    ",    "044 ,       044    ",
    "045 -       045    ",    "046 .       046    ",    "047 /       047    ",
    "048 0       048    ",    "049 1       049    ",    "050 2       050    ",
    "051 3       051    ",    "052 4       052    ",    "053 5       053    ",
    "054 6       054    ",    "055 7       055    ",    "056 8       056    ",
    "057 9       057    ",    "058 :       058    ",    "059 ;       059    ",
    "060 <       060    ",    "061 =       061    ",    "062 >       062    ",
    "063 ?       063    ",    "064 @       064    ",    "065 A       065    ",
    "066 B       066    ",    "067 C       067    ",    "068 D       068    ",
    "069 E       069    ",    "070 F       070    ",    "071 G       071    ",
    "072 H       072    ",    "073 I       073    ",    "074 J       074    ",
    "075 K       075    ",    "076 L       076    ",    "077 M       077    ",
    "078 N       078    ",    "079 O       079    ",    "080 P       080    ",
    "081 Q       081    ",    "082 R       082    ",    "083 S       083    ",
    "084 T       084    ",    "085 U       085    ",    "086 V       086    ",
    "087 W       087    ",    "088 X       088    ",    "089 Y       089    ",
    "090 Z       090    ",    "091 [       091    ",    "092 \\       092    ",
    "093 ]       093    ",    "094 ^       094    ",    "095 _       095    ",
    "096 `       096    ",    "097 a       097    ",    "098 b       098    ",
    "099 c       099    ",    "100 d       100    ",    "101 e       101    ",
    "102 f       102    ",    "103 g       103    ",    "104 h       104    ",
    "105 i       105    ",    "106 j       106    ",    "107 k       107    ",
    "108 l       108    ",    "109 m       109    ",    "110 n       110    ",
    "111 o       111    ",    "112 p       112    ",    "113 q       113    ",
    "114 r       114    ",    "115 s       115    ",    "116 t       116    ",
    "117 u       117    ",    "118 v       118    ",    "119 w       119    ",
    "120 x       120    ",    "121 y       121    ",    "122 z       122    ",
    "123 {       123    ",    "124 |       124    ",    "125 }       125    ",
    "126 ~       126    ",    "127 \x7F       127    ", "128 \x80   199 128 B  ",
    "129 \x81   252 129 B  ", "130 \x82   233 130 B  ", "131 \x83   226 131 B  ",
    "132 \x84   228 132 B  ", "133 \x85   224 133 B  ", "134 \x86   229 134 B  ",
    "135 \x87   231 135 B  ", "136 \x88   234 136 B  ", "137 \x89   235 137 B  ",
    "138 \x8A   232 138 B  ", "139 \x8B   239 139 B  ", "140 \x8C   238 140 B  ",
    "141 \x8D   236 141 B  ", "142 \x8E   196 142 B  ", "143 \x8F   197 143 B  ",
    "144 \x90   201 144 B  ", "145 \x91   230 145 B  ", "146 \x92   198 146 B  ",
    "147 \x93   244 147 B  ", "148 \x94   246 148 B  ", "149 \x95   242 149 B  ",
    "150 \x96   251 150 B  ", "151 \x97   249 151 B  ", "152 \x98   255 152 B  ",
    "153 \x99   214 153 B  ", "154 \x9A   220 154 B  ", "155 \x9B   248 155 B  ",
    "156 \x9C   163 156 B  ", "157 \x9D   216 157 B  ", "158 \x9E   215 158 B  ",
    "159 \x9F   131 159 B  ", "160 \xA0   225 160 B  ", "161 \xA1   237 161 B  ",
    "162 \xA2   243 162 B  ", "163 \xA3   250 163 B  ", "164 \xA4   241 164 B  ",
    "165 \xA5   209 165 B  ", "166 \xA6       166    ", "167 \xA7   248 167 B  ",
    "168 \xA8   191 168 B  ", "169 \xA9   174 169 B  ", "170 \xAA       170    ",
    "171 \xAB   189 171 B  ", "172 \xAC   188 172 B  ", "173 \xAD   161 173 B  ",
    "174 \xAE   171 174 B  ", "175 \xAF   187 175 B  ", "176 \xB0       176    ",
    "177 \xB1       177    ", "178 \xB2       178    ", "179 \xB3       179    ",
    "180 \xB4       180    ", "181 \xB5   193 181 B  ", "182 \xB6   194 182 B  ",
    "183 \xB7   192 183 B  ", "184 \xB8   169 184 B  ", "185 \xB9       185    ",
    "186 \xBA       186    ", "187 \xBB       187    ", "188 \xBC       188    ",
    "189 \xBD   162 189 B  ", "190 \xBE   165 190 B  ", "191 \xBF       191    ",
    "192 \xC0       192    ", "193 \xC1       193    ", "194 \xC2       194    ",
    "195 \xC3       195    ", "196 \xC4       196    ", "197 \xC5       197    ",
    "198 \xC6   227 198 B  ", "199 \xC7   195 199 B  ", "200 \xC8       200    ",
    "201 \xC9       201    ", "202 \xCA       202    ", "203 \xCB       203    ",
    "204 \xCC       204    ", "205 \xCD       205    ", "206 \xCE       206    ",
    "207 \xCF       207    ", "208 \xD0       208    ", "209 \xD1       209    ",
    "210 \xD2   202 210 B  ", "211 \xD3   203 211 B  ", "212 \xD4   200 212 B  ",
    "213 \xD5       213    ", "214 \xD6   205 214 B  ", "215 \xD7   206 215 B  ",
    "216 \xD8   207 216 B  ", "217 \xD9       217    ", "218 \xDA       218    ",
    "219 \xDB       219    ", "220 \xDC       220    ", "221 \xDD       221    ",
    "222 \xDE       222    ", "223 \xDF       223    ", "224 \xE0   211 224 B  ",
    "225 \xE1   223 225 B  ", "226 \xE2   212 226 B  ", "227 \xE3   210 227 B  ",
    "228 \xE4   245 228 B  ", "229 \xE5   213 229 B  ", "230 \xE6   181 230 B  ",
    "231 \xE7       231    ", "232 \xE8       232    ", "233 \xE9   218 233 B  ",
    "234 \xEA   219 234 B  ", "235 \xEB   217 235 B  ", "236 \xEC   253 236 B  ",
    "237 \xED   221 237 B  ", "238 \xEE       238    ", "239 \xEF       239    ",
    "240 \xF0       240    ", "241 \xF1   177 241 B  ", "242 \xF2       242    ",
    "243 \xF3   190 243 B  ", "244 \xF4   182 244 B  ", "245 \xF5   162 245 B  ",
    "246 \xF6   247 246 B  ", "247 \xF7       247    ", "248 \xF8   164 248 B  ",
    "249 \xF9       249    ", "250 \xFA       250    ", "251 \xFB   185 251 B  ",
    "252 \xFC   178 252 B  ", "253 \xFD   179 253 B  ", "254 \xFE       254    ",
    "255 \xFF       255    ",
};

// Indexed by the OEM byte. The elements are 16 bits wide although they hold byte values, and
// static storage starts them at 0, the mark for no entry.
std::int16_t OemToAnsiTable[256];
// Indexed by the ANSI byte. It is not a strict inverse of OemToAnsiTable: one-way rows enter only
// one map, and two rows may name the same ANSI byte.
std::int16_t AnsiToOemTable[256];

namespace {

// A field of the row, positions first to first + 2; a field of blanks reads as 0.
std::int16_t Field(const char* row, int first) {
  std::int32_t value = 0;
  // Columns count from 1 and the array from 0, hence the - 1: first = 9 reads text[8] to text[10].
  // A field that does not parse gives 0, so the caller cannot tell it from a written 000.
  if (!platform::ParseInteger(std::string_view(row + first - 1, 3), value)) return 0;
  // The narrowing loses nothing, since three decimal digits reach 999 at most.
  return static_cast<std::int16_t>(value);
}

// Guards the array indexes: three digits can name up to 999, while the maps end at 255. It accepts
// 0, so a blank ANS field passes.
bool IsByte(std::int16_t value) {
  return value >= 0 && value <= 255;
}

}  // namespace

// Clears the maps first and then enters the rows, so calling it again gives the same result and
// leaves no stale entries.
void BuildCodePageTables() {
  // Starts at 1 because entry 0 is never filled: no row with a direction letter has 0 as its ANS
  // or OEM value. It keeps its initial 0, and byte 0 converts to itself.
  for (int i = 1; i <= 255; ++i) {
    OemToAnsiTable[i] = 0;
    AnsiToOemTable[i] = 0;
  }
  // Row 0 is the heading and holds no numbers. The order of the rows matters for AnsiToOemTable:
  // where two rows name the same ANSI byte, the later one overwrites the earlier. Rows 155 and 167
  // both give 248, so ANSI 248 ends up as OEM 167, while OEM 155 and OEM 167 both still lead to
  // 248.
  for (int row = 1; row <= 255; ++row) {
    const char* text = CodePageTable[row];
    const std::int16_t ans = Field(text, 9);
    const std::int16_t oem = Field(text, 13);
    // Column 17 of the row, counted from 1.
    const char direction = text[16];
    // Rows without a pair are not stopped here, because their blank ANS reads as 0 and is in
    // range. Their blank direction keeps them out of both maps below.
    if (!IsByte(ans) || !IsByte(oem)) continue;
    // Row 129 (ANS 252, OEM 129, B) sets OemToAnsiTable[129] = 252 here and AnsiToOemTable[252] =
    // 129 in the next step. Row 37 (ANS 128, OEM 37, A) sets only OemToAnsiTable[37] = 128, so
    // AnsiToOemTable[128] stays 0.
    if (direction == 'A' || direction == 'B') OemToAnsiTable[oem] = ans;
    if (direction == 'B' || direction == 'O') AnsiToOemTable[ans] = oem;
  }
}

// Call it once at program start, before any conversion and before a caller copies the maps'
// results into a table of its own, as prelmask does.
void CodePagesInit() {
  BuildCodePageTables();
}

// An entry of 0 falls back to the byte itself: 129 gives 252, while 65 has no entry and stays 65.
// The parameter type keeps the index within 0 to 255, so no range check is needed.
std::uint8_t ByteToAnsi(std::uint8_t b) {
  return OemToAnsiTable[b] > 0 ? static_cast<std::uint8_t>(OemToAnsiTable[b]) : b;
}

// The same fallback in the other direction. It does not always undo ByteToAnsi: 37 becomes 128
// there, but 128 has no entry here and stays 128.
std::uint8_t ByteToOem(std::uint8_t b) {
  return AnsiToOemTable[b] > 0 ? static_cast<std::uint8_t>(AnsiToOemTable[b]) : b;
}

std::string TextToAnsi(std::string_view text) {
  std::string result(text);
  // char may be signed, so the byte is taken as unsigned before the lookup: \x81 selects entry
  // 129, not a negative index. Writing through the reference changes the copy in place, and zero
  // bytes inside the text are handled like any others.
  for (char& c : result) c = static_cast<char>(ByteToAnsi(static_cast<std::uint8_t>(c)));
  return result;
}

// Works on its own copy, so the caller's text stays as it was; an empty text gives an empty
// result. As each byte is converted without regard to its neighbours, a text may be converted in
// pieces with the same outcome.
std::string TextToOem(std::string_view text) {
  std::string result(text);
  for (char& c : result) c = static_cast<char>(ByteToOem(static_cast<std::uint8_t>(c)));
  return result;
}

}  // namespace tools
