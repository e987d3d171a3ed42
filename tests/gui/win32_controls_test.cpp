// Controls on the Win32 widgetset: buttons, labels, the memo and the track bar, driven
// through native messages and read back from the native windows.
#include "tests/gui/win32_fixture.h"

#include <commctrl.h>

#include <string>
#include <vector>

using namespace wintest;

namespace {

// The line height of the font the control uses.
int FontCellHeight(HWND control) {
  // A new DC holds the system font, so the control's own font has to be selected before measuring.
  // If WM_GETFONT returns null, SelectObject changes nothing and the metrics are those of the
  // system font.
  HDC dc = GetDC(control);
  HGDIOBJ old = SelectObject(dc, reinterpret_cast<HFONT>(SendMessageW(control, WM_GETFONT, 0, 0)));
  TEXTMETRICW tm{};
  GetTextMetricsW(dc, &tm);
  SelectObject(dc, old);
  ReleaseDC(control, dc);
  return int(tm.tmHeight);
}

LONG Style(HWND h) {
  return GetWindowLongW(h, GWL_STYLE);
}

struct ChooserLike : ui::Form {
  ui::TrackBar TrackBar1{*this};
  ui::Button Button1{*this};
  ui::Label Label1{*this};
};

}  // namespace

TEST_F(Win32Gui, ButtonShowsItsCaptionBoundsAndEnabledState) {
  ChooserLike form;
  form.SetBounds(100, 100, 320, 185);
  form.Button1.SetBounds(208, 99, 52, 41);
  form.Button1.SetCaption("Wählen");
  form.Show();
  Pump(20);
  HWND b = H(form.Button1);
  EXPECT_EQ(ClassName(b), L"Button");
  EXPECT_EQ(ChildBox(b), (Box{208, 99, 52, 41}));
  EXPECT_EQ(Text(b), "Wählen");
  EXPECT_TRUE(Enabled(b));
  int clicks = 0;
  form.Button1.OnClick = [&](ui::Component&) { ++clicks; };
  form.Button1.SetEnabled(false);
  EXPECT_FALSE(Enabled(b));
  form.Button1.SetEnabled(true);
  // Click sends its messages straight to the window, past the check that keeps real mouse input
  // off a disabled one, so it comes only after the button is enabled again.
  Click(b);
  Pump(20);
  EXPECT_EQ(clicks, 1);
  form.Button1.SetVisible(false);
  EXPECT_FALSE(Visible(b));
}

TEST_F(Win32Gui, AClickMovesTheFocusFirstSoTheTrackBarsExitRunsBeforeTheClick) {
  ChooserLike form;
  form.SetBounds(100, 100, 320, 185);
  form.TrackBar1.SetBounds(24, 24, 272, 40);
  form.Button1.SetBounds(208, 99, 52, 41);
  form.TrackBar1.SetMin(1);
  form.TrackBar1.SetMax(100);
  std::vector<std::string> events;
  // Position is read inside the handler, so the event text shows the value at the moment the focus
  // leaves.
  form.TrackBar1.OnExit = [&](ui::Component&) {
    events.push_back("exit " + std::to_string(form.TrackBar1.Position()));
  };
  form.Button1.OnClick = [&](ui::Component&) { events.push_back("click"); };
  form.Show();
  Pump(20);
  Click(H(form.TrackBar1));  // the track bar takes the focus (and may move)
  Pump(20);
  ASSERT_EQ(GetFocus(), H(form.TrackBar1));
  int pos = form.TrackBar1.Position();
  Click(H(form.Button1));
  Pump(20);
  EXPECT_EQ(events, (std::vector<std::string>{"exit " + std::to_string(pos), "click"}));
}

TEST_F(Win32Gui, TrackBarMirrorsRangeAndPositionAndReportsTheUsersMoves) {
  ChooserLike form;
  form.SetBounds(100, 100, 320, 185);
  form.TrackBar1.SetBounds(24, 24, 272, 40);
  form.TrackBar1.SetMin(1);
  form.TrackBar1.SetMax(100);
  form.TrackBar1.SetPosition(40);
  std::vector<int> changes;
  form.TrackBar1.OnChange = [&](ui::Component&) { changes.push_back(form.TrackBar1.Position()); };
  form.Show();
  Pump(20);
  HWND t = H(form.TrackBar1);
  EXPECT_EQ(ClassName(t), L"msctls_trackbar32");
  EXPECT_EQ(ChildBox(t), (Box{24, 24, 272, 40}));
  EXPECT_EQ(SendMessageW(t, TBM_GETRANGEMIN, 0, 0), 1);
  EXPECT_EQ(SendMessageW(t, TBM_GETRANGEMAX, 0, 0), 100);
  EXPECT_EQ(SendMessageW(t, TBM_GETPOS, 0, 0), 40);

  form.TrackBar1.SetFocus();
  Pump(10);
  ASSERT_EQ(GetFocus(), t);
  // Changes reported during setup and focusing don't count; the list must hold the key presses
  // alone.
  changes.clear();
  struct Case {
    UINT vk;
    int expect;
  };
  // Each case builds on the one before: from 40, Right gives 41 and 42, Left goes back to 41, End
  // jumps to the maximum 100 and Home to the minimum 1.
  for (Case c : {Case{VK_RIGHT, 41}, Case{VK_RIGHT, 42}, Case{VK_LEFT, 41}, Case{VK_END, 100},
                 Case{VK_HOME, 1}}) {
    Key(c.vk);
    EXPECT_EQ(form.TrackBar1.Position(), c.expect) << "vk " << c.vk;
    EXPECT_EQ(SendMessageW(t, TBM_GETPOS, 0, 0), c.expect);
  }
  EXPECT_EQ(changes, (std::vector<int>{41, 42, 41, 100, 1}));

  // A range that starts above the old position pulls it in, natively too.
  form.TrackBar1.SetMin(50);
  // Home left the position at 1, so the minimum of 50 lifts it to 50 and the maximum of 60 leaves
  // it there. Raising the minimum first is valid because 50 is still below the old maximum of 100.
  form.TrackBar1.SetMax(60);
  EXPECT_EQ(SendMessageW(t, TBM_GETRANGEMIN, 0, 0), 50);
  EXPECT_EQ(SendMessageW(t, TBM_GETRANGEMAX, 0, 0), 60);
  EXPECT_EQ(SendMessageW(t, TBM_GETPOS, 0, 0), form.TrackBar1.Position());
  EXPECT_EQ(form.TrackBar1.Position(), 50);
}

TEST_F(Win32Gui, AutoSizeLabelTakesTheSizeOfItsTextInItsFont) {
  ChooserLike form;
  form.SetBounds(100, 100, 320, 185);
  form.Show();
  Pump(10);
  struct Case {
    std::string text;
    int fontHeight;
  };
  for (const Case& c : {Case{"100", 0}, Case{"Spruch", 20}, Case{"Datei", 20},
                        Case{"007 # 042", 20}, Case{"Grüße", 0}}) {
    SCOPED_TRACE(c.text);
    form.Label1.SetFontHeight(c.fontHeight);
    // The 5 by 5 size is a throwaway: only the position should survive, and the caption set next
    // has to bring the label to the text's extent.
    form.Label1.SetBounds(32, 64, 5, 5);
    form.Label1.SetCaption(c.text);
    HWND l = H(form.Label1);
    SIZE e = TextExtent(l, Wide(c.text));
    EXPECT_EQ(ChildBox(l), (Box{32, 64, int(e.cx), int(e.cy)}));
    EXPECT_EQ(Text(l), c.text);
    if (c.fontHeight) {
      EXPECT_EQ(RequestedFontHeight(l), c.fontHeight);
      EXPECT_NEAR(FontCellHeight(l), c.fontHeight, 1) << "Tahoma has no 20 px cell";
    }
  }
}

TEST_F(Win32Gui, WordWrappedLabelKeepsItsWidthAndTakesTheWrappedHeight) {
  ChooserLike form;
  form.SetBounds(100, 100, 400, 300);
  form.Show();
  Pump(10);
  form.Label1.SetWordWrap(true);
  form.Label1.SetBounds(10, 10, 120, 5);
  form.Label1.SetCaption("eins zwei drei vier fünf sechs sieben acht neun zehn");
  HWND l = H(form.Label1);
  Box b = ChildBox(l);
  int line = FontCellHeight(l);
  EXPECT_EQ(b.width, 120);
  EXPECT_EQ(b.left, 10);
  // The height has to be a whole number of lines: with a line of 16, heights of 48 and 64 pass
  // both checks and 50 fails the second.
  EXPECT_GE(b.height, 3 * line) << "wrapped into several lines";
  EXPECT_EQ(b.height % line, 0);
  // Every wrapped line fits the width: the widest word alone is narrower than 120.
  EXPECT_LT(TextExtent(l, L"sieben").cx, 120);

  // A single short word must shrink the height to one line but leave the width at 120, not at the
  // word's own extent.
  form.Label1.SetCaption("kurz");
  EXPECT_EQ(ChildBox(l), (Box{10, 10, 120, line}));
}

TEST_F(Win32Gui, RightAlignedLabelIsARightAlignedStatic) {
  ChooserLike form;
  form.SetBounds(100, 100, 320, 185);
  form.Label1.SetAlignment(ui::Alignment::RightJustify);
  form.Label1.SetBounds(280, 64, 10, 10);
  form.Label1.SetCaption("100");
  form.Show();
  Pump(10);
  HWND l = H(form.Label1);
  // The static type is a number in the low bits, not a set of flags: SS_ICON (3) contains the bit
  // of SS_RIGHT (2), so the field is masked and compared as a whole.
  EXPECT_EQ(Style(l) & SS_TYPEMASK, SS_RIGHT);
  EXPECT_EQ(ChildBox(l).left, 280);
  EXPECT_EQ(ChildBox(l).width, TextExtent(l, L"100").cx);
  form.Label1.SetAlignment(ui::Alignment::LeftJustify);
  EXPECT_NE(Style(l) & SS_TYPEMASK, SS_RIGHT);
}

namespace {

struct MemoForm : ui::Form {
  ui::Memo Memo1{*this};
  ui::Button Button1{*this};
};

std::string MemoNativeText(HWND memo) {
  return Text(memo);
}

bool HasVerticalScrollBar(HWND memo) {
  return (Style(memo) & WS_VSCROLL) != 0;
}

}  // namespace

TEST_F(Win32Gui, MemoIsReadOnlyWrapsAndHoldsCrLfLines) {
  MemoForm form;
  form.SetBounds(100, 100, 920, 452);
  form.Memo1.SetBounds(24, 24, 400, 200);
  form.Memo1.SetReadOnly(true);
  form.Memo1.SetFontHeight(20);
  form.Memo1.SetScrollBars(ui::ScrollStyle::AutoVertical);
  // A lone LF, a CR LF and a lone CR each have to arrive as one CR LF; replacing LF blindly would
  // double the CR of the second.
  form.Memo1.SetText("erste Zeile\nzweite Zeile\r\ndritte Zeile\rvierte Zeile");
  form.Show();
  Pump(20);
  HWND m = H(form.Memo1);
  EXPECT_EQ(ClassName(m), L"Edit");
  EXPECT_EQ(ChildBox(m), (Box{24, 24, 400, 200}));
  EXPECT_EQ(MemoNativeText(m), "erste Zeile\r\nzweite Zeile\r\ndritte Zeile\r\nvierte Zeile");
  EXPECT_NE(Style(m) & ES_READONLY, 0);
  EXPECT_NE(Style(m) & ES_MULTILINE, 0);
  EXPECT_EQ(Style(m) & ES_AUTOHSCROLL, 0) << "lines wrap at the memo's width";
  EXPECT_EQ(RequestedFontHeight(m), 20);
  EXPECT_NEAR(FontCellHeight(m), 20, 1);
  // EM_GETLINECOUNT counts wrapped lines too, so 4 also shows that none of these lines is broken
  // at this width.
  EXPECT_EQ(SendMessageW(m, EM_GETLINECOUNT, 0, 0), 4);

  // One long line wraps into several.
  std::string words;
  for (int i = 0; i < 40; ++i) words += "Wort" + std::to_string(i) + " ";
  form.Memo1.SetText(words);
  EXPECT_GT(SendMessageW(m, EM_GETLINECOUNT, 0, 0), 2);
  // Typing does nothing in a read-only memo.
  form.Memo1.SetFocus();
  Key('X');
  EXPECT_EQ(form.Memo1.Text(), words);
  EXPECT_EQ(MemoNativeText(m), words);
}

TEST_F(Win32Gui, MemoShowsItsVerticalScrollBarOnlyWhenTheTextNeedsIt) {
  MemoForm form;
  form.SetBounds(100, 100, 920, 452);
  form.Memo1.SetBounds(24, 24, 864, 352);
  form.Memo1.SetReadOnly(true);
  form.Memo1.SetFontHeight(20);
  form.Memo1.SetScrollBars(ui::ScrollStyle::AutoVertical);
  form.Show();
  Pump(20);
  HWND m = H(form.Memo1);
  form.Memo1.SetText("kurz\r\nzwei Zeilen");
  EXPECT_FALSE(HasVerticalScrollBar(m));
  std::string longText;
  // 40 lines of about 20 pixels need some 800, well over the memo's 352.
  for (int i = 1; i <= 40; ++i) longText += "Zeile " + std::to_string(i) + "\r\n";
  form.Memo1.SetText(longText);
  // The handle was read once at the start, so the bar must appear on that same window; a memo
  // created anew would leave m stale.
  EXPECT_TRUE(HasVerticalScrollBar(m));
  // Taller memo: the same text fits again.
  form.Memo1.SetText("kurz");
  EXPECT_FALSE(HasVerticalScrollBar(m));
}

TEST_F(Win32Gui, MemoSelectionCountsCodePointsAndCopiesToTheClipboard) {
  MemoForm form;
  form.SetBounds(100, 100, 600, 300);
  form.Memo1.SetBounds(24, 24, 500, 200);
  form.Memo1.SetReadOnly(true);
  form.Memo1.SetText("Äpfel\nBirnen\r\nÜbel");
  form.Show();
  Pump(20);
  HWND m = H(form.Memo1);
  // Native selection of "Birnen" (UTF-16 offsets 7..13 in "Äpfel\r\nBirnen\r\nÜbel").
  SendMessageW(m, EM_SETSEL, 7, 13);
  // The expected numbers count breaks as they stand in the text that was set: the first is a lone
  // LF, so "Birnen" starts at 5 + 1 = 6, while the native text has CR LF there and starts it at 7.
  EXPECT_EQ(form.Memo1.SelStart(), 6);
  EXPECT_EQ(form.Memo1.SelLength(), 6);
  EXPECT_EQ(form.Memo1.SelText(), "Birnen");
  // From the component: "nen\r\nÜb" is code points 9..16.
  form.Memo1.SetSelection(9, 7);
  DWORD s = 0, e = 0;
  SendMessageW(m, EM_GETSEL, reinterpret_cast<WPARAM>(&s), reinterpret_cast<LPARAM>(&e));
  // The start 9 has that LF before it and becomes 9 + 1 = 10. The end 9 + 7 = 16 becomes 17,
  // because the second break was set as CR LF and counts as two on both sides.
  EXPECT_EQ(s, 10u);
  EXPECT_EQ(e, 17u);
  // Known old content keeps a copy that does nothing from passing on leftovers.
  SetClipboardText(L"vorher");
  form.Memo1.CopyToClipboard();
  EXPECT_EQ(ClipboardText(), L"nen\r\n\u00dcb");
}
