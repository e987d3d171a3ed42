// The number chooser (Form3) and the viewer's message routines on the Win32 widgetset:
// geometry, the answer the window gives for the user's ways of closing it, the dialog
// kinds, and (with PERNOVAL_SHOT_DIR set) screenshots for tests/gui/screenshot.sh.
#include <windows.h>

#include <commctrl.h>

#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "tests/gui/win32_fixture.h"
#include "viewer/common/box2.h"
#include "viewer/common/message_helpers.h"

using namespace wintest;

namespace {

// A label sized to its text: its rectangle at (left, top) with the text's extent.
void ExpectSizedToText(HWND label, int left, int top, const std::string& text) {
  // The extent depends on the font in use, so the expected size is measured on the label itself
  // instead of being written down as numbers.
  SIZE e = TextExtent(label, Wide(text));
  EXPECT_EQ(ChildBox(label), (Box{left, top, int(e.cx), int(e.cy)})) << text;
  EXPECT_EQ(Text(label), text);
}

}  // namespace

TEST_F(Win32Gui, NumberChooserOpensWithItsDesignedGeometry) {
  viewer::TForm3 form3;
  form3.SetChooserCaption("Spruch");
  form3.LowerBound = 1;
  form3.UpperBound = 250;
  form3.Value = 40;
  bool checked = false;
  // Set up before ShowChooserModal(), which blocks: the checks run inside its message loop while
  // the window is open, and the click at their end is what lets it return.
  Later(150, [&] {
    checked = true;
    EXPECT_EQ(Text(H(form3)), "Spruch");
    EXPECT_EQ(FormBox(H(form3)), (Box{509, 273, 320, 185}));
    HWND track = H(form3.TrackBar1);
    EXPECT_EQ(ChildBox(track), (Box{24, 24, 272, 40}));
    EXPECT_EQ(SendMessageW(track, TBM_GETRANGEMIN, 0, 0), 1);
    EXPECT_EQ(SendMessageW(track, TBM_GETRANGEMAX, 0, 0), 250);
    EXPECT_EQ(SendMessageW(track, TBM_GETPOS, 0, 0), 40);
    HWND button = H(form3.Button1);
    EXPECT_EQ(ChildBox(button), (Box{208, 99, 52, 41}));
    EXPECT_EQ(Text(button), "Wählen");
    EXPECT_EQ(GetFocus(), button) << "the button is first in tab order";
    ExpectSizedToText(H(form3.Label1), 32, 64, "1");
    ExpectSizedToText(H(form3.Label2), 280, 64, "250");
    // SS_TYPEMASK cuts the static control's type out of the style bits; the other bits would spoil
    // a direct comparison with SS_RIGHT.
    EXPECT_EQ(GetWindowLongW(H(form3.Label2), GWL_STYLE) & SS_TYPEMASK, SS_RIGHT);
    ExpectSizedToText(H(form3.Label3), 120, 107, "40");
    ExpectSizedToText(H(form3.Label4), 32, 107, "Spruch");
    EXPECT_EQ(RequestedFontHeight(H(form3.Label3)), 20);
    EXPECT_EQ(RequestedFontHeight(H(form3.Label4)), 20);
    EXPECT_EQ(RequestedFontHeight(H(form3.Label1)), RequestedFontHeight(button));
    Click(H(form3.Button1));
  });
  form3.ShowChooserModal();
  EXPECT_TRUE(checked);
  EXPECT_FALSE(Visible(H(form3)));
  EXPECT_EQ(form3.Value, 40);
}

TEST_F(Win32Gui, NumberChooserAnswersAsTheUserClosedIt) {
  enum class End { Button, Escape, CloseBox };
  struct Case {
    const char* name;
    int lower, upper, start;
    int rights;  // VK_RIGHT presses on the focused track bar (0: the track bar is not touched)
    End end;
    int answer;
  };
  // Three steps from 10 give 13 with the button, but Esc and the close box give back the start
  // value. A start of 99 above the range 1 to 20 stays 99 while the track bar is untouched; one
  // key press makes it the bar's own position, 20.
  const Case cases[] = {
      {"move and Wählen", 1, 100, 10, 3, End::Button, 13},
      {"move and Esc", 1, 100, 10, 3, End::Escape, 10},
      {"Wählen at once", 1, 100, 10, 0, End::Button, 10},
      {"start above the range, Wählen at once", 1, 20, 99, 0, End::Button, 99},
      {"start above the range, touched", 1, 20, 99, 1, End::Button, 20},
      {"upper below lower offers the upper bound", 1, 0, 5, 1, End::Button, 0},
      {"close box after a move", 1, 100, 10, 2, End::CloseBox, 10},
  };
  viewer::TForm3 form3;  // one window for all showings, as in the program
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    form3.SetChooserCaption("Datei");
    form3.LowerBound = c.lower;
    form3.UpperBound = c.upper;
    form3.Value = c.start;
    // The callback may hold c and form3 by reference because ShowChooserModal() below does not
    // return before the callback has closed the window.
    Later(80, [&] {
      if (c.rights > 0) {
        ::SetFocus(H(form3.TrackBar1));  // as a Tab or a click on the slider does
        for (int i = 0; i < c.rights; ++i) Key(VK_RIGHT);
      }
      if (c.rights > 0 && c.end == End::Button) {
        // Only for the button, where the answer is the bar's position. After Esc or the close box
        // the bar has moved as well, but the answer is the start value.
        EXPECT_EQ(SendMessageW(H(form3.TrackBar1), TBM_GETPOS, 0, 0), c.answer);
      }
      switch (c.end) {
        case End::Button:
          Click(H(form3.Button1));
          break;
        case End::Escape:
          KeyDown(VK_ESCAPE);
          KeyUp(VK_ESCAPE);
          break;
        case End::CloseBox:
          // Posted, not sent: the call returns at once, and the modal loop handles the close after
          // this callback has ended.
          PostMessageW(H(form3), WM_CLOSE, 0, 0);
          break;
      }
    });
    form3.ShowChooserModal();
    EXPECT_FALSE(Visible(H(form3)));
    EXPECT_EQ(form3.Value, c.answer);
    // The labels keep their text in the hidden window. As one form serves all the cases, this
    // shows that each showing replaced the bounds of the one before.
    EXPECT_EQ(Text(H(form3.Label1)), std::to_string(c.lower));
    EXPECT_EQ(Text(H(form3.Label2)), std::to_string(c.upper));
    EXPECT_EQ(Text(H(form3.Label4)), "Datei");
  }
}

namespace {

// What a message dialog showed, gathered while it was open, as its windows are gone once it has
// been answered.
struct DialogSeen {
  bool found = false;
  bool icon = false;
  std::string text;
  std::vector<std::string> buttons;
  RECT rect{};
};

// Call it before the routine that opens the dialog, since that routine blocks until the answer
// given here. seen is filled through a reference and must live until then; caption is copied, as
// this function returns earlier.
void ReadDialog(const std::string& caption, DialogSeen& seen, int answer) {
  When([caption] { return FindDialog(caption) != nullptr; },
       [caption, &seen, answer] {
         HWND d = FindDialog(caption);
         seen.found = true;
         for (HWND c : Children(d)) {
           if (ClassName(c) == L"Static") {
             // Icon and text are both windows of the class "Static"; only the type bits of the
             // style tell them apart.
             if ((GetWindowLongW(c, GWL_STYLE) & SS_TYPEMASK) == SS_ICON)
               seen.icon = true;
             else
               seen.text = Text(c);
           } else if (ClassName(c) == L"Button") {
             seen.buttons.push_back(Text(c));
           }
         }
         // Read before Answer(), which ends the dialog.
         GetWindowRect(d, &seen.rect);
         Answer(d, answer);
       });
}

}  // namespace

TEST_F(Win32Gui, MessageRoutinesShowTheirKindsOnTheScreen) {
  {
    DialogSeen seen;
    ReadDialog("System-Meldung", seen, IDOK);
    viewer::ShowSystemMessage("erste Zeile\r\nzweite Zeile");
    ASSERT_TRUE(seen.found);
    EXPECT_FALSE(seen.icon);
    EXPECT_EQ(seen.text, "erste Zeile\r\nzweite Zeile");
    EXPECT_EQ(seen.buttons, (std::vector<std::string>{"OK"}));
    // One pixel of tolerance, as halving an odd size or screen measure rounds.
    EXPECT_NEAR((seen.rect.left + seen.rect.right) / 2, GetSystemMetrics(SM_CXSCREEN) / 2, 1);
    EXPECT_NEAR((seen.rect.top + seen.rect.bottom) / 2, GetSystemMetrics(SM_CYSCREEN) / 2, 1);
  }
  {
    DialogSeen seen;
    ReadDialog("Information", seen, IDOK);
    viewer::ShowInfo("Parameter");
    ASSERT_TRUE(seen.found);
    EXPECT_TRUE(seen.icon);
  }
  {
    DialogSeen seen;
    ReadDialog("Fehler", seen, IDOK);
    viewer::ShowUnexpectedResult();
    ASSERT_TRUE(seen.found);
    EXPECT_TRUE(seen.icon);
    EXPECT_EQ(seen.text, "Fehler?");
  }
}

// Not a check: opens the chooser and each dialog kind and waits for the screenshot
// script to take a picture of each (only when PERNOVAL_SHOT_DIR names a folder).
TEST_F(Win32Gui, ScreenshotsForTheScript) {
  const char* dir = std::getenv("PERNOVAL_SHOT_DIR");
  if (!dir || !*dir) GTEST_SKIP() << "PERNOVAL_SHOT_DIR not set (tests/gui/screenshot.sh sets it)";
  // The folder comes with forward slashes: "/tmp/shots" becomes "Z:\tmp\shots".
  std::string winDir = std::string("Z:") + dir;
  for (char& ch : winDir)
    if (ch == '/') ch = '\\';
  // Writes NAME.ready, then waits until the script has written NAME.png.
  auto shoot = [&](const std::string& name, std::function<void()> close) {
    When([] { return true; },
         [=] {
           // The temporary stream is closed at the end of this statement, so NAME.ready is
           // complete on disk before the wait for the picture starts.
           std::ofstream(winDir + "\\" + name + ".ready") << "ready\n";
           const std::string png = winDir + "\\" + name + ".png";
           When([png] { return GetFileAttributesA(png.c_str()) != INVALID_FILE_ATTRIBUTES; }, close,
                20000);
         });
  };
  auto later = [&](const std::string& name, const std::string& caption) {
    // Has to be called before the dialog opens, because the message routine blocks. Each dialog is
    // answered only once its picture exists, so the next one cannot get into it.
    Later(300, [=] {
      shoot(name, [caption] {
        if (HWND d = FindDialog(caption)) Answer(d, IDOK);
      });
    });
  };

  viewer::TForm3 form3;
  form3.SetChooserCaption("Spruch");
  form3.LowerBound = 1;
  form3.UpperBound = 41;
  form3.Value = 7;
  Later(300, [&] { shoot("chooser", [&] { Click(H(form3.Button1)); }); });
  form3.ShowChooserModal();

  later("information", "Information");
  viewer::ShowInfo("Datei: zitate.007\r\nSpruch: 42");
  later("warning", "Warnung");
  ui::MessageDlg("Programm beenden?", ui::MsgDlgType::Warning,
                 {ui::MsgDlgBtn::Yes, ui::MsgDlgBtn::No}, 0, ui::MsgDlgBtn::No);
  later("error", "Fehler");
  viewer::ShowUnexpectedResult();
  later("custom", "System-Meldung");
  viewer::ShowSystemMessage("Datenbank nicht gefunden\r\nzweite Zeile");
}
