/*
 * Checks three helpers against fixed pairs of input and result: padding a number with zeros to a
 * width, raising a text to upper case and turning a key press into one code. The tests share no
 * state, so they can run in any order.
 */
#include "tools/common/tool_helpers.h"

#include <gtest/gtest.h>

#include "platform/system.h"

namespace {

TEST(ToolHelpers, ZeroPadNumber16) {
  EXPECT_EQ(tools::ZeroPadNumber(5, 3), "005");
  // The sign counts towards the width and the zeros go in front of it.
  EXPECT_EQ(tools::ZeroPadNumber(-5, 3), "0-5");
  EXPECT_EQ(tools::ZeroPadNumber(platform::Low16(70000), 3), "4464");
  // Low16 gives a signed result: 40000 - 65536 = -25536, which is longer than the width and stays
  // uncut.
  EXPECT_EQ(tools::ZeroPadNumber(platform::Low16(40000), 3), "-25536");
  EXPECT_EQ(tools::ZeroPadNumber(1, 300).size(), 255u);  // a text of at most 255 bytes
}

TEST(ToolHelpers, UpperCaseText) {
  EXPECT_EQ(tools::UpperCaseText("nonum"), "NONUM");
  EXPECT_EQ(tools::UpperCaseText("NoNuM"), "NONUM");
  EXPECT_EQ(tools::UpperCaseText("b\x84r z"), "B\x84R Z");  // the umlaut byte stays
  EXPECT_EQ(tools::UpperCaseText(""), "");
}

TEST(ToolHelpers, KeyCodes) {
  struct Case {
    bool is_char;
    int ch, scan, code;
    const char* key;
  };
  // A character is its own code. Other keys give scan + 128 (F1: 59 + 128 = 187), but F11 and F12
  // give scan + 110, so that they follow F10's 196.
  const Case cases[] = {
      {true, 'j', 0, 106, "j"},      {true, 'J', 0, 74, "J"},       {true, 'y', 0, 121, "y"},
      {true, 'Y', 0, 89, "Y"},       {true, 13, 0, 13, "Enter"},    {false, 0, 59, 187, "F1"},
      {false, 0, 68, 196, "F10"},    {false, 0, 87, 197, "F11"},    {false, 0, 88, 198, "F12"},
      {false, 0, 71, 199, "Home"},   {false, 0, 72, 200, "Up"},     {false, 0, 75, 203, "Left"},
      {false, 0, 77, 205, "Right"},  {false, 0, 79, 207, "End"},    {false, 0, 80, 208, "Down"},
      {false, 0, 82, 210, "Insert"}, {false, 0, 83, 211, "Delete"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(tools::KeyCodeOf(c.is_char, static_cast<std::uint8_t>(c.ch),
                               static_cast<std::uint8_t>(c.scan)),
              c.code)
        << c.key;
  }
}

}  // namespace
