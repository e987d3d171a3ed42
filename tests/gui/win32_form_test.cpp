// Forms on the Win32 widgetset: placement by client area, user resizing, the close box,
// the menu bar, key preview, focus order, timers and the modal loop.
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "tests/gui/win32_fixture.h"

using namespace wintest;

namespace {

// The controls are built in the order they are declared, so Button1 comes first.
// AKeyClearedByTheFormNeverReachesTheControl relies on that to find the focus on Button1 without
// setting a tab order.
struct PlainForm : ui::Form {
  ui::Button Button1{*this};
  ui::Memo Memo1{*this};
};

// The width of a window's icon of one kind (ICON_BIG, ICON_SMALL); 0 when it has none.
int IconWidth(HWND window, WPARAM kind) {
  // WM_GETICON hands out the window's own icon handle, so it is read here but not destroyed.
  auto icon = reinterpret_cast<HICON>(SendMessageW(window, WM_GETICON, kind, 0));
  ICONINFO info{};
  if (icon == nullptr || !GetIconInfo(icon, &info)) return 0;
  BITMAP bitmap{};
  // A monochrome icon has no colour bitmap, only a mask. The mask holds two images one above the
  // other, which doubles its height but leaves the width right.
  GetObjectW(info.hbmColor != nullptr ? info.hbmColor : info.hbmMask, sizeof bitmap, &bitmap);
  // GetIconInfo creates both bitmaps for its caller, so they leak unless they are deleted here.
  if (info.hbmColor != nullptr) DeleteObject(info.hbmColor);
  if (info.hbmMask != nullptr) DeleteObject(info.hbmMask);
  return bitmap.bmWidth;
}

}  // namespace

// The viewer's icon file holds 48, 32 and 16 pixel images: the window gets the one of the
// system's icon size and the one of its small icon size. Bytes that are no icon file keep
// the icon; empty bytes take it away.
TEST_F(Win32Gui, FormIconTakesTheImagesOfTheSystemSizesFromTheIconFile) {
  // Binary mode matters on Windows, where text mode would change line ends and stop at a Ctrl-Z
  // byte.
  std::ifstream in(PERNOVAL_SOURCE_DIR "/viewer/e481/moxilend.ico", std::ios::binary);
  // The extra parentheses keep this from being parsed as the declaration of a function named ico.
  const std::string ico((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // A missing file reads as an empty string, which SetIcon takes as "no icon". The size check
  // stops the test here instead, and also makes sure that the cut to 100 bytes below really
  // shortens the data.
  ASSERT_GT(ico.size(), 1000u);
  ui::Form form;
  EXPECT_EQ(IconWidth(H(form), ICON_BIG), 0);
  form.SetIcon(ico);
  EXPECT_EQ(IconWidth(H(form), ICON_BIG), GetSystemMetrics(SM_CXICON));
  EXPECT_EQ(IconWidth(H(form), ICON_SMALL), GetSystemMetrics(SM_CXSMICON));
  form.SetIcon("no icon file");
  EXPECT_EQ(IconWidth(H(form), ICON_BIG), GetSystemMetrics(SM_CXICON));
  // An icon file starts with 6 bytes of header and 16 bytes per image entry. With three images the
  // entries end at byte 54, so this cut leaves the directory whole but loses image data.
  std::string truncated = ico.substr(0, 100);
  form.SetIcon(truncated);
  EXPECT_EQ(IconWidth(H(form), ICON_BIG), GetSystemMetrics(SM_CXICON));
  form.SetIcon("");
  EXPECT_EQ(IconWidth(H(form), ICON_BIG), 0);
  EXPECT_EQ(IconWidth(H(form), ICON_SMALL), 0);
}

// The position and size read back from the window must be the numbers that were set, with or
// without a menu. In the second case the menu bar may therefore not take its height out of the 622
// pixels.
TEST_F(Win32Gui, FormWindowHasTheClientSizeAndPositionSet) {
  struct Case {
    int left, top, width, height;
    bool menu;
  };
  for (Case c : {Case{509, 273, 320, 185, false}, Case{304, 93, 981, 622, true},
                 Case{10, 20, 400, 447, false}}) {
    SCOPED_TRACE(testing::Message() << c.width << "x" << c.height << " menu " << c.menu);
    ui::Form form;
    ui::MainMenu menu;
    ui::MenuItem item;
    item.SetCaption("Zeigen");
    menu.Add(item);
    if (c.menu) form.SetMenu(&menu);
    form.SetCaption("Größe ändern");
    form.SetBounds(c.left, c.top, c.width, c.height);
    form.Show();
    // Runs the message loop for a moment, so that messages raised by showing the form are handled
    // before the native state is read.
    Pump(30);
    EXPECT_EQ(FormBox(H(form)), (Box{c.left, c.top, c.width, c.height}));
    EXPECT_EQ(Text(H(form)), "Größe ändern");
    EXPECT_TRUE(Visible(H(form)));
    EXPECT_EQ(GetActiveWindow(), H(form));
    form.Hide();
    EXPECT_FALSE(Visible(H(form)));
  }
}

// The resize handler changes the form it is called for. Narrowing to 300 makes it set the width to
// 400, which raises OnResize again, and the memo must end up fitted to the corrected width.
TEST_F(Win32Gui, UserResizeRaisesOnResizeAndAMinimumSnapsBack) {
  PlainForm form;
  form.SetBounds(100, 100, 600, 500);
  form.Memo1.SetBounds(24, 24, 550, 352);
  std::vector<ui::Size> seen;
  form.OnResize = [&](ui::Component&) {
    // The size is recorded before the correction, so the refused 300 shows up in the list ahead of
    // the final 400.
    seen.push_back({form.Width(), form.Height()});
    if (form.Width() < 400) form.SetWidth(400);
    // Width() is read again after the possible correction: 700 gives a memo of 650, and 300
    // corrected to 400 gives 350.
    form.Memo1.SetWidth(form.Width() - 50);
  };
  form.Show();
  Pump(20);
  // Showing the form may raise OnResize too. Clearing the list makes seen[0] the first resize done
  // by the user.
  seen.clear();

  ResizeClient(H(form), 700, 480);
  Pump(30);
  EXPECT_EQ(FormBox(H(form)), (Box{100, 100, 700, 480}));
  EXPECT_EQ(ChildBox(H(form.Memo1)), (Box{24, 24, 650, 352}));

  ResizeClient(H(form), 300, 480);
  Pump(30);
  EXPECT_EQ(FormBox(H(form)), (Box{100, 100, 400, 480}));
  EXPECT_EQ(form.Width(), 400);
  EXPECT_EQ(ChildBox(H(form.Memo1)), (Box{24, 24, 350, 352}));
  // Expected are 700, 300 and the corrected 400. Further notifications are allowed, which is why
  // the last entry is checked with back() and not by index.
  ASSERT_GE(seen.size(), 3u);
  EXPECT_EQ(seen[0], (ui::Size{700, 480}));
  EXPECT_EQ(seen[1], (ui::Size{300, 480}));
  EXPECT_EQ(seen.back(), (ui::Size{400, 480}));
}

TEST_F(Win32Gui, CloseBoxAsksOnCloseWhichMayKeepTheFormOpen) {
  ui::Form form;
  form.SetBounds(50, 50, 300, 200);
  int asked = 0;
  // Only the first request is answered with None. The second leaves the action as it came in,
  // which shows that the default closes the form.
  form.OnClose = [&](ui::Component&, ui::CloseAction& action) {
    if (++asked == 1) action = ui::CloseAction::None;
  };
  form.Show();
  Pump(20);
  // The message is posted, not sent, so it is handled only once the pump runs the loop.
  PostMessageW(H(form), WM_CLOSE, 0, 0);
  Pump(30);
  EXPECT_EQ(asked, 1);
  EXPECT_TRUE(Visible(H(form)));
  EXPECT_TRUE(IsWindow(H(form)));
  PostMessageW(H(form), WM_CLOSE, 0, 0);
  Pump(30);
  EXPECT_EQ(asked, 2);
  EXPECT_FALSE(Visible(H(form)));
  EXPECT_TRUE(IsWindow(H(form))) << "closing only hides the window";
}

TEST_F(Win32Gui, MenuBarWithSubmenusRunsEnabledItemsOnly) {
  ui::Form form;
  form.SetBounds(60, 60, 500, 300);
  ui::MainMenu menu;
  ui::MenuItem zeigen, parameter, spruch, eingeben, ende;
  zeigen.SetCaption("Zeigen");
  parameter.SetCaption("Parameter");
  spruch.SetCaption("Spruch");
  eingeben.SetCaption("Eingeben");
  ende.SetCaption("Ende");
  spruch.Add(eingeben);
  parameter.Add(spruch);
  menu.Add(zeigen);
  menu.Add(parameter);
  menu.Add(ende);
  form.SetMenu(&menu);
  std::vector<std::string> clicks;
  zeigen.OnClick = [&](ui::Component&) { clicks.push_back("Zeigen"); };
  eingeben.OnClick = [&](ui::Component&) { clicks.push_back("Eingeben"); };
  form.Show();
  Pump(20);

  // The ids are looked up once and used again after the items are disabled, so disabling must not
  // give the items new ids.
  UINT idZeigen = MenuItemId(H(form), {"Zeigen"});
  UINT idEingeben = MenuItemId(H(form), {"Parameter", "Spruch", "Eingeben"});
  ASSERT_NE(idZeigen, 0u);
  ASSERT_NE(idEingeben, 0u);
  EXPECT_NE(MenuItemId(H(form), {"Ende"}), 0u);
  // The nested item is commanded first, so the order of the clicks also shows that each id reaches
  // its own item.
  MenuCommand(H(form), idEingeben);
  MenuCommand(H(form), idZeigen);
  Pump(30);
  EXPECT_EQ(clicks, (std::vector<std::string>{"Eingeben", "Zeigen"}));

  // Disabled: greyed natively, and a command that still arrives runs nothing.
  zeigen.SetEnabled(false);
  // Only the top item is disabled here. Eingeben, two levels below, stays enabled itself, so its
  // command must be refused because of its ancestor.
  parameter.SetEnabled(false);
  EXPECT_FALSE(MenuItemEnabled(H(form), {"Zeigen"}));
  EXPECT_FALSE(MenuItemEnabled(H(form), {"Parameter"}));
  EXPECT_TRUE(MenuItemEnabled(H(form), {"Ende"}));
  clicks.clear();
  MenuCommand(H(form), idZeigen);
  MenuCommand(H(form), idEingeben);
  Pump(30);
  EXPECT_TRUE(clicks.empty());

  zeigen.SetEnabled(true);
  parameter.SetEnabled(true);
  // A new caption changes only how the item is found. Its OnClick stays, so the click is still
  // recorded as "Zeigen".
  zeigen.SetCaption("Nochmals");
  EXPECT_TRUE(MenuItemEnabled(H(form), {"Nochmals"}));
  EXPECT_TRUE(MenuItemEnabled(H(form), {"Parameter"}));
  MenuCommand(H(form), MenuItemId(H(form), {"Nochmals"}));
  Pump(30);
  EXPECT_EQ(clicks, (std::vector<std::string>{"Zeigen"}));
}

TEST_F(Win32Gui, KeyPreviewSeesTheKeysOfTheFocusedControlWithCodesAndShiftState) {
  PlainForm form;
  form.SetBounds(80, 80, 400, 300);
  form.Button1.SetBounds(10, 10, 80, 30);
  form.Button1.SetCaption("OK");
  form.Memo1.SetBounds(10, 60, 300, 100);
  form.SetKeyPreview(true);
  struct Seen {
    int key;
    ui::ShiftState shift;
    bool operator==(const Seen&) const = default;
  };
  std::vector<Seen> downs, ups;
  std::vector<char32_t> chars;
  // The key comes by reference and could be changed. These handlers only record it, so the memo
  // still receives it.
  form.OnKeyDown = [&](ui::Component&, std::uint16_t& key, ui::ShiftState s) {
    downs.push_back({key, s});
  };
  form.OnKeyUp = [&](ui::Component&, std::uint16_t& key, ui::ShiftState s) {
    ups.push_back({key, s});
  };
  form.OnKeyPress = [&](ui::Component&, char32_t& c) { chars.push_back(c); };
  form.Show();
  Pump(20);
  // A click on the memo gives it the focus; the keys still go through the form first.
  Click(H(form.Memo1));
  Pump(20);
  ASSERT_EQ(GetFocus(), H(form.Memo1));
  // The click moved the native focus, and the form's own idea of the active control has to follow.
  EXPECT_EQ(form.ActiveControl(), &form.Memo1);

  struct Case {
    UINT vk;
    unsigned mods;
    Seen expect;
    char32_t ch;  // 0: no character
  };
  // Keys are virtual key codes, and characters are what the keyboard makes of them: Ctrl+C is key
  // 67 but character 3, Shift+A is key 65 and character 'A', and arrows give none. One expectation
  // serves key down and key up, so a modifier must still be reported when its own key is released.
  const Case cases[] = {
      {VK_ESCAPE, kNone, {27, 0}, 27},
      {'C', kCtrl, {67, ui::ssCtrl}, 3},
      {VK_LEFT, kNone, {37, 0}, 0},
      {VK_DOWN, kShift, {40, ui::ssShift}, 0},
      {'A', kShift, {65, ui::ssShift}, U'A'},
      {VK_SHIFT, kShift, {16, ui::ssShift}, 0},
      {VK_CONTROL, kCtrl, {17, ui::ssCtrl}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "vk " << c.vk);
    downs.clear(), ups.clear(), chars.clear();
    Key(c.vk, c.mods);
    // Exactly one event is allowed. For Ctrl+C that is key 67 alone, without a separate 17 for the
    // Ctrl key.
    ASSERT_EQ(downs.size(), 1u);
    EXPECT_EQ(downs[0], c.expect);
    ASSERT_EQ(ups.size(), 1u);
    EXPECT_EQ(ups[0], c.expect);
    if (c.ch) {
      EXPECT_EQ(chars, (std::vector<char32_t>{c.ch}));
    } else {
      EXPECT_TRUE(chars.empty());
    }
  }
}

TEST_F(Win32Gui, AKeyClearedByTheFormNeverReachesTheControl) {
  // The "passed on" round proves that the space bar does click the button. Without it, zero clicks
  // in the "cleared" round would mean little.
  for (bool clear : {false, true}) {
    SCOPED_TRACE(clear ? "cleared" : "passed on");
    PlainForm form;
    form.SetBounds(80, 80, 300, 200);
    form.Button1.SetBounds(10, 10, 80, 30);
    form.SetKeyPreview(true);
    int clicks = 0;
    form.Button1.OnClick = [&](ui::Component&) { ++clicks; };
    form.OnKeyDown = [&](ui::Component&, std::uint16_t& key, ui::ShiftState) {
      if (clear) key = 0;
    };
    // A push button goes down with the space bar and clicks on its release, so the handler covers
    // both halves.
    form.OnKeyUp = form.OnKeyDown;
    form.Show();
    Pump(20);
    ASSERT_EQ(GetFocus(), H(form.Button1)) << "the first control in tab order has the focus";
    Key(VK_SPACE);  // a focused push button is pressed by the space bar
    EXPECT_EQ(clicks, clear ? 0 : 1);
  }
}

TEST_F(Win32Gui, TheControlFirstInTabOrderHasTheFocusAndTabMovesOn) {
  // The controls are declared in a different order from the tab order set below: the button is
  // declared last but gets position 0. Focus must follow the numbers, not the declarations.
  struct Form : ui::Form {
    ui::TrackBar TrackBar1{*this};
    ui::Memo Memo1{*this};
    ui::Button Button1{*this};
  } form;
  form.SetBounds(100, 100, 320, 300);
  form.TrackBar1.SetBounds(24, 24, 272, 40);
  form.Memo1.SetBounds(24, 80, 272, 100);
  form.Button1.SetBounds(208, 200, 52, 41);
  form.Button1.SetTabOrder(0);
  form.TrackBar1.SetTabOrder(1);
  form.Memo1.SetTabOrder(2);
  form.Show();
  Pump(20);
  EXPECT_EQ(GetFocus(), H(form.Button1));
  Key(VK_TAB);
  EXPECT_EQ(GetFocus(), H(form.TrackBar1));
  EXPECT_EQ(form.ActiveControl(), &form.TrackBar1);
  Key(VK_TAB);
  EXPECT_EQ(GetFocus(), H(form.Memo1));
  Key(VK_TAB, kShift);
  EXPECT_EQ(GetFocus(), H(form.TrackBar1));
}

TEST_F(Win32Gui, TimerTicksThroughTheLoopAndStopsWhenDisabled) {
  ui::Timer timer;
  int ticks = 0;
  timer.OnTimer = [&](ui::Component&) { ++ticks; };
  timer.SetInterval(40);
  timer.SetEnabled(true);
  Pump(440);
  // 440 ms at 40 ms are 11 ticks by the clock. The range leaves room for a slow machine below and
  // one extra tick above.
  EXPECT_GE(ticks, 5);
  EXPECT_LE(ticks, 12);
  timer.SetEnabled(false);
  int stopped = ticks;
  // A timer still running would tick about five more times in these 200 ms.
  Pump(200);
  EXPECT_EQ(ticks, stopped);
}

TEST_F(Win32Gui, ModalFormDisablesTheOtherWindowsAndTimersKeepTicking) {
  PlainForm main, modal;
  main.SetBounds(100, 100, 500, 400);
  modal.SetBounds(150, 150, 300, 200);
  modal.Button1.SetBounds(10, 10, 80, 30);
  main.Show();
  Pump(20);
  ui::Timer timer;
  timer.SetInterval(30);
  int ticksInModal = 0;
  // Both flags start with the opposite of what is expected, so the test fails if the timer never
  // gets to set them.
  bool mainEnabledInModal = true, modalEnabledInModal = false;
  timer.OnTimer = [&](ui::Component&) {
    // Ticks before the modal form is shown or after it is hidden do not count.
    if (!modal.Visible()) return;
    // ShowModal blocks the test, so the checks and the closing click have to come from a timer
    // tick inside its loop. The click on the fifth tick ends the loop, which is why the count
    // stays at exactly 5.
    if (++ticksInModal == 5) {
      mainEnabledInModal = Enabled(H(main));
      modalEnabledInModal = Enabled(H(modal));
      modal.Button1.SetFocus();
      Click(H(modal.Button1));
    }
  };
  modal.Button1.OnClick = [&](ui::Component&) { modal.SetModalResult(ui::mrYes); };
  ui::ModalResult r = modal.ShowModal();
  EXPECT_EQ(r, ui::mrYes);
  EXPECT_EQ(ticksInModal, 5);
  EXPECT_FALSE(mainEnabledInModal);
  EXPECT_TRUE(modalEnabledInModal);
  EXPECT_TRUE(Enabled(H(main)));
  EXPECT_FALSE(Visible(H(modal)));
}

TEST_F(Win32Gui, EscapeInAModalFormClosesItThroughKeyPress) {
  PlainForm form;
  form.SetBounds(120, 120, 300, 200);
  form.SetKeyPreview(true);
  form.OnKeyPress = [&](ui::Component&, char32_t& c) {
    if (c == 27) form.Close();
  };
  // Scheduled before ShowModal, which does not return until the form is closed. Close() without a
  // modal result of its own must come back as mrCancel.
  Later(100, [] { Key(VK_ESCAPE); });
  EXPECT_EQ(form.ShowModal(), ui::mrCancel);
  EXPECT_FALSE(Visible(H(form)));
}

TEST_F(Win32Gui, ClipboardAndScreenSize) {
  // Each direction pairs the widgetset with the native clipboard, so an encoding error made alike
  // in reading and writing cannot cancel itself out.
  ui::Clipboard().SetAsText("Grüße\r\nzweite Zeile");
  EXPECT_EQ(ClipboardText(), L"Gr\u00fc\u00dfe\r\nzweite Zeile");
  SetClipboardText(L"\u00c4nderung");
  EXPECT_EQ(ui::Clipboard().AsText(), "Änderung");
  EXPECT_EQ(ui::ScreenSize(),
            (ui::Size{GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)}));
}

TEST_F(Win32Gui, ANestedModalFormWorksAndEachLoopGivesTheWindowsBack) {
  PlainForm main, outer, inner;
  main.SetBounds(100, 100, 500, 400);
  outer.SetBounds(150, 150, 300, 200);
  inner.SetBounds(200, 200, 200, 150);
  for (PlainForm* f : {&outer, &inner}) f->Button1.SetBounds(10, 10, 80, 30);
  main.Show();
  Pump(20);
  bool innerEnabled = false, outerEnabledDuringInner = true, mainEnabledDuringInner = true;
  // Each ShowModal blocks its caller, so the click that ends it is scheduled beforehand and runs
  // inside the modal loop.
  outer.OnShow = [&](ui::Component&) { Later(60, [&] { Click(H(outer.Button1)); }); };
  outer.Button1.OnClick = [&](ui::Component&) {
    Later(60, [&] {
      innerEnabled = Enabled(H(inner));
      outerEnabledDuringInner = Enabled(H(outer));
      mainEnabledDuringInner = Enabled(H(main));
      Click(H(inner.Button1));
    });
    inner.ShowModal();
    // Reached only after the inner loop has ended, so mrOk from the outer form also proves that
    // the inner ShowModal returned.
    outer.SetModalResult(ui::mrOk);
  };
  inner.Button1.OnClick = [&](ui::Component&) { inner.SetModalResult(ui::mrNo); };
  EXPECT_EQ(outer.ShowModal(), ui::mrOk);
  EXPECT_TRUE(innerEnabled);
  EXPECT_FALSE(outerEnabledDuringInner);
  EXPECT_FALSE(mainEnabledDuringInner);
  // Each loop must enable again what it disabled, including the two forms that are hidden by now.
  EXPECT_TRUE(Enabled(H(main)));
  EXPECT_TRUE(Enabled(H(outer)));
  EXPECT_TRUE(Enabled(H(inner)));
  EXPECT_EQ(inner.GetModalResult(), ui::mrNo);
}

TEST_F(Win32Gui, TimerMessagesDriveTheRunningTimersOnly) {
  ui::Timer running, stopped;
  int runningTicks = 0, stoppedTicks = 0;
  running.OnTimer = [&](ui::Component&) { ++runningTicks; };
  stopped.OnTimer = [&](ui::Component&) { ++stoppedTicks; };
  running.SetInterval(60000);  // no tick of its own during the test
  stopped.SetEnabled(false);
  // One WM_TIMER for every timer id the widgetset may have given out.
  for (int round = 0; round < 3; ++round) {
    // The running timer's id has to lie between 1 and 63. It is then hit once per round, three
    // times in all, while ids that belong to no timer must do nothing.
    for (UINT_PTR id = 1; id < 64; ++id) PostMessageW(ws_->MessageWindow(), WM_TIMER, id, 0);
    Pump(20);
  }
  EXPECT_EQ(runningTicks, 3);
  EXPECT_EQ(stoppedTicks, 0);
}

TEST_F(Win32Gui, ActivationIsReportedAgainAfterADialogThatItOpened) {
  ui::Form main;
  main.SetBounds(100, 100, 400, 300);
  int activations = 0;
  bool dialogSeen = false;
  main.OnActivate = [&](ui::Component&) {
    // Closing the dialog activates the form again, so without this check each activation would
    // open another dialog.
    if (++activations == 1) {
      // Set up before MessageDlg, which blocks until the dialog is answered. The condition finds
      // the dialog by its caption.
      When([] { return FindDialog("System-Meldung") != nullptr; },
           [&] {
             dialogSeen = !Enabled(H(main));
             Answer(FindDialog("System-Meldung"), IDOK);
           });
      ui::MessageDlg("System-Meldung", "Datenbank Fehler", ui::MsgDlgType::Custom, {}, 0);
    }
  };
  main.Show();
  Pump(300);
  EXPECT_TRUE(dialogSeen) << "the dialog opened from the activation, its owner disabled";
  EXPECT_EQ(activations, 2);
  EXPECT_TRUE(main.Active());
  EXPECT_EQ(GetActiveWindow(), H(main));
}
