// Forms on the GTK widgetset: window geometry and title, the menu bar, key preview and
// the key codes, the close box, focus moves, and the modal loop.
#include <vector>

#include "tests/gui/gtk_fixture.h"

using namespace gtktest;

namespace {

// Shared by the tests of this file. First is created first and so has the focus after showing,
// unless a test sets a tab order or moves the focus itself.
struct TestForm : ui::Form {
  ui::Button First{*this};
  ui::Button Second{*this};
  ui::TrackBar Track{*this};
  TestForm() {
    // Screen position and client size: BoxOf(form) must give back these same four numbers, with or
    // without a menu bar.
    SetBounds(100, 120, 300, 200);
    First.SetBounds(10, 10, 80, 24);
    Second.SetBounds(100, 10, 80, 24);
    Track.SetBounds(10, 60, 200, 30);
  }
};

}  // namespace

TEST_F(GtkGui, FormWindowTakesItsPositionClientSizeAndTitle) {
  TestForm form;
  form.SetCaption("Grüße – Übersicht");
  form.Show();
  // Mapping and activation come back from the X server some time after Show(), so geometry read
  // before Ready() could still be a provisional one.
  ASSERT_TRUE(Ready(H(&form)));
  EXPECT_EQ(Title(H(&form)), "Grüße – Übersicht");
  EXPECT_EQ(BoxOf(form), (Box{100, 120, 300, 200}));
  EXPECT_TRUE(gtk_widget_get_visible(H(&form)));
  // Controls get exactly their rectangles, below the theme's minimum sizes too.
  EXPECT_EQ(BoxOf(form.First), (Box{10, 10, 80, 24}));
  EXPECT_EQ(BoxOf(form.Track), (Box{10, 60, 200, 30}));

  form.SetBounds(150, 160, 420, 260);
  form.First.SetBounds(5, 6, 60, 20);
  // The window's change makes a round trip through the X server and is polled for. Settle() then
  // lets the pending layout of the controls finish, and the second comparison shows that the
  // window stayed there and prints both boxes on failure.
  EXPECT_TRUE(WaitUntil([&] { return BoxOf(form) == Box{150, 160, 420, 260}; }));
  Settle();
  EXPECT_EQ(BoxOf(form), (Box{150, 160, 420, 260}));
  EXPECT_EQ(BoxOf(form.First), (Box{5, 6, 60, 20}));

  form.Second.SetVisible(false);
  form.First.SetEnabled(false);
  Settle();
  EXPECT_FALSE(gtk_widget_get_visible(H(&form.Second)));
  EXPECT_FALSE(gtk_widget_get_sensitive(H(&form.First)));
  form.Hide();
  Settle();
  EXPECT_FALSE(gtk_widget_get_visible(H(&form)));
}

TEST_F(GtkGui, MenuBarIsOutsideTheClientAreaAndHonoursEnabledItems) {
  TestForm form;
  ui::MainMenu menu;
  ui::MenuItem file, open, quit, extra, deep, help;
  file.SetCaption("&Datei");
  open.SetCaption("Ö&ffnen");
  quit.SetCaption("&Beenden");
  extra.SetCaption("E&xtras");
  deep.SetCaption("Tief");
  help.SetCaption("Hilfe");
  // The tree is file {open, quit, extra {deep}} and help, so the test covers an item in a submenu,
  // one in a nested submenu and a top-level item without a submenu.
  file.Add(open);
  file.Add(quit);
  file.Add(extra);
  extra.Add(deep);
  menu.Add(file);
  menu.Add(help);
  std::vector<std::string> clicks;
  open.OnClick = [&](ui::Component&) { clicks.push_back("open"); };
  quit.OnClick = [&](ui::Component&) { clicks.push_back("quit"); };
  deep.OnClick = [&](ui::Component&) { clicks.push_back("deep"); };
  help.OnClick = [&](ui::Component&) { clicks.push_back("help"); };
  form.SetMenu(&menu);
  form.Show();
  ASSERT_TRUE(Ready(H(&form)));

  EXPECT_EQ(BoxOf(form), (Box{100, 120, 300, 200})) << "client size without the menu bar";
  GtkAllocation clientAlloc;
  gtk_widget_get_allocation(Client(form), &clientAlloc);
  EXPECT_GT(clientAlloc.y, 0) << "the client area lies below the menu bar";
  EXPECT_EQ(BoxOf(form.First), (Box{10, 10, 80, 24}));

  ASSERT_NE(H(&open), nullptr);
  // The mnemonic mark "&" becomes GTK's "_" at the same place: "Ö&ffnen" gives "Ö_ffnen", with the
  // mark behind a character of two bytes in UTF-8.
  EXPECT_STREQ(gtk_menu_item_get_label(GTK_MENU_ITEM(H(&file))), "_Datei");
  EXPECT_STREQ(gtk_menu_item_get_label(GTK_MENU_ITEM(H(&open))), "Ö_ffnen");
  EXPECT_NE(gtk_menu_item_get_submenu(GTK_MENU_ITEM(H(&extra))), nullptr);

  // Activating emits the item's signal within the call, so the handlers have run by the time
  // clicks is compared and no loop is needed. The submenus need not be open for it.
  gtk_menu_item_activate(GTK_MENU_ITEM(H(&open)));
  gtk_menu_item_activate(GTK_MENU_ITEM(H(&deep)));
  gtk_menu_item_activate(GTK_MENU_ITEM(H(&help)));
  EXPECT_EQ(clicks, (std::vector<std::string>{"open", "deep", "help"}));

  clicks.clear();
  quit.SetEnabled(false);
  extra.SetEnabled(false);
  open.SetCaption("&Laden");
  EXPECT_FALSE(gtk_widget_get_sensitive(H(&quit)));
  // gtk_widget_is_sensitive gives the effective state, ancestors included, while
  // gtk_widget_get_sensitive reads only the widget's own flag. deep itself is never disabled here,
  // only extra above it.
  EXPECT_FALSE(gtk_widget_is_sensitive(H(&deep))) << "inside a disabled submenu";
  EXPECT_STREQ(gtk_menu_item_get_label(GTK_MENU_ITEM(H(&open))), "_Laden");
  // These activations go straight to the items, past the check a click would meet, and still must
  // not reach a disabled item's OnClick: of the three only open's arrives.
  gtk_menu_item_activate(GTK_MENU_ITEM(H(&quit)));
  gtk_menu_item_activate(GTK_MENU_ITEM(H(&deep)));
  gtk_menu_item_activate(GTK_MENU_ITEM(H(&open)));
  EXPECT_EQ(clicks, (std::vector<std::string>{"open"}));
  // Taking the menu bar away must leave the client size as it was, so the window has to give up
  // the bar's height instead of handing it to the client area.
  form.SetMenu(nullptr);
  EXPECT_TRUE(WaitUntil([&] { return BoxOf(form) == Box{100, 120, 300, 200}; }));
  EXPECT_EQ(BoxOf(form), (Box{100, 120, 300, 200}));
}

// Real pointer clicks (press and release at once, through the X server) on the menu bar.
// The ...OneClick tests run once more under a window manager (gui_gtk_menus_with_wm).
TEST_F(GtkGui, MenuItemsRunOnOneClick) {
  TestForm form;
  ui::MainMenu menu;
  ui::MenuItem show, file, open, dead, quit;
  show.SetCaption("&Zeigen");
  file.SetCaption("&Datei");
  open.SetCaption("Ö&ffnen");
  dead.SetCaption("Gesperrt");
  quit.SetCaption("&Ende");
  file.Add(open);
  menu.Add(show);
  menu.Add(file);
  menu.Add(dead);
  menu.Add(quit);
  dead.SetEnabled(false);
  std::vector<std::string> clicks;
  show.OnClick = [&](ui::Component&) { clicks.push_back("show"); };
  open.OnClick = [&](ui::Component&) { clicks.push_back("open"); };
  dead.OnClick = [&](ui::Component&) { clicks.push_back("dead"); };
  quit.OnClick = [&](ui::Component&) { clicks.push_back("quit"); };
  form.SetMenu(&menu);
  form.Show();
  // The native widgets behind the menu: a top-level item's parent is the bar, and
  // SelectedItem(bar) tells whether the bar still holds on to an item after a click.
  GtkWidget* bar = gtk_widget_get_parent(H(&show));
  GtkWidget* submenu = gtk_menu_item_get_submenu(GTK_MENU_ITEM(H(&file)));
  auto selected = [&] { return SelectedItem(bar); };

  // An item without a submenu runs at once, and the menu bar lets go of it.
  ASSERT_TRUE(PointerClick(H(&show)));
  // PointerClick only sends the click; the handler runs when the event comes back from the X
  // server and the loop delivers it. Hence the wait on the number of entries before the list is
  // compared.
  ASSERT_TRUE(WaitUntil([&] { return clicks.size() == 1; }));
  EXPECT_EQ(clicks, (std::vector<std::string>{"show"}));
  EXPECT_EQ(selected(), nullptr);
  // A disabled item stays dead; the next item's click comes after it.
  ASSERT_TRUE(PointerClick(H(&dead)));
  ASSERT_TRUE(PointerClick(H(&quit)));
  // A click without effect gives nothing to wait for. As the events arrive in order, quit's entry
  // proves that the click on dead has been handled, and a wrong "dead" would stand before it in
  // the list.
  ASSERT_TRUE(WaitUntil([&] { return clicks.size() == 2; }));
  EXPECT_EQ(clicks, (std::vector<std::string>{"show", "quit"}));
  // An item with a submenu opens it; one click on an item there runs that one.
  ASSERT_TRUE(PointerClick(H(&file)));
  // An open submenu lives in a top-level window of its own. That window must be on the screen
  // before the pointer can reach an item in it.
  ASSERT_TRUE(WaitShown(gtk_widget_get_toplevel(submenu))) << "the submenu opens";
  EXPECT_EQ(selected(), H(&file));
  EXPECT_EQ(clicks.size(), 2u);
  ASSERT_TRUE(PointerClick(H(&open)));
  ASSERT_TRUE(WaitUntil([&] { return clicks.size() == 3; }));
  EXPECT_EQ(clicks.back(), "open");
  EXPECT_TRUE(WaitUntil([&] { return !gtk_widget_get_visible(submenu); })) << "closed after it";
  // The same item twice: twice.
  ASSERT_TRUE(PointerClick(H(&show)));
  // Sent without waiting for the first one's handler, so GDK may report the pair as a double click
  // as well. The list must still grow by exactly two, from 3 entries to 5.
  ASSERT_TRUE(PointerClick(H(&show)));
  ASSERT_TRUE(WaitUntil([&] { return clicks.size() == 5; }));
  EXPECT_EQ(clicks, (std::vector<std::string>{"show", "quit", "open", "show", "show"}));
  form.Hide();
}

// A handler that opens a modal window from the click (as the viewers' menu commands do):
// the menu bar has let go, so the modal window takes the input.
TEST_F(GtkGui, AMenuItemThatOpensAModalWindowRunsOnOneClick) {
  TestForm form;
  ui::MainMenu menu;
  ui::MenuItem show;
  show.SetCaption("&Zeigen");
  menu.Add(show);
  TestForm dialog;
  dialog.SetCaption("Auswahl");
  dialog.SetBounds(150, 300, 200, 100);
  int closed = 0;
  dialog.First.OnClick = [&](ui::Component&) { dialog.SetModalResult(ui::mrOk); };
  show.OnClick = [&](ui::Component&) {
    EXPECT_EQ(dialog.ShowModal(), ui::mrOk);
    // Counted only after ShowModal() has returned, so waiting for closed == 1 waits for the whole
    // nested loop to end, not just for the menu click to arrive.
    ++closed;
  };
  form.SetMenu(&menu);
  form.Show();
  // Must be registered before the click on show: that click's handler blocks in ShowModal(),
  // inside the WaitUntil below, and only a callback that is already waiting can then press the
  // dialog's button.
  When([&] { return Shown(H(&dialog)); }, [&] { EXPECT_TRUE(PointerClick(H(&dialog.First))); });
  ASSERT_TRUE(PointerClick(H(&show)));
  ASSERT_TRUE(WaitUntil([&] { return closed == 1; }));
  EXPECT_FALSE(gtk_widget_get_visible(H(&dialog)));
  form.Hide();
}

TEST_F(GtkGui, KeysReachThePreviewingFormAsVirtualKeysAndCharacters) {
  // One key press and release with what the form's handlers must see. A key of 0 means that the
  // virtual key and shift state are not compared, only the character, as for "ä".
  struct Case {
    guint keyval;
    guint state;
    std::uint16_t key;
    ui::ShiftState shift;
    char32_t ch;  // 0: no OnKeyPress
  };
  // Letters give the code of their capital whatever the shift state: "c" gives 67 and "A" gives
  // 65. With Ctrl, "c" gives the control character 3 (99 - 96); with Alt, "x" gives key 88 and no
  // character.
  const Case cases[] = {
      {GDK_KEY_Escape, 0, 27, 0, 27},
      {GDK_KEY_Return, 0, 13, 0, 13},
      {GDK_KEY_Left, 0, 37, 0, 0},
      {GDK_KEY_Up, 0, 38, 0, 0},
      {GDK_KEY_Right, 0, 39, 0, 0},
      {GDK_KEY_Down, 0, 40, 0, 0},
      {GDK_KEY_c, GDK_CONTROL_MASK, 67, ui::ssCtrl, 3},
      {GDK_KEY_c, 0, 67, 0, U'c'},
      {GDK_KEY_A, GDK_SHIFT_MASK, 65, ui::ssShift, U'A'},
      {GDK_KEY_x, GDK_MOD1_MASK, 88, ui::ssAlt, 0},
      {GDK_KEY_7, 0, 55, 0, U'7'},
      {GDK_KEY_F1, 0, 112, 0, 0},
      {GDK_KEY_adiaeresis, 0, 0, 0, U'ä'},
      {GDK_KEY_Shift_L, GDK_SHIFT_MASK, 16, ui::ssShift, 0},
  };
  TestForm form;
  form.SetKeyPreview(true);
  std::uint16_t gotKey = 0, upKey = 0;
  // 99 stands for "not called". Rows without a modifier expect 0, so starting from 0 would let
  // them pass even if OnKeyDown never ran.
  ui::ShiftState gotShift = 99;
  char32_t gotChar = 0;
  form.OnKeyDown = [&](ui::Component&, std::uint16_t& k, ui::ShiftState s) {
    gotKey = k;
    gotShift = s;
  };
  form.OnKeyUp = [&](ui::Component&, std::uint16_t& k, ui::ShiftState) { upKey = k; };
  form.OnKeyPress = [&](ui::Component&, char32_t& c) { gotChar = c; };
  form.Show();
  ASSERT_TRUE(Ready(H(&form)));
  ASSERT_EQ(form.ActiveControl(), &form.First);
  for (const Case& c : cases) {
    // Reset for each row, or the values left by the previous key could satisfy this one. A gotChar
    // that stays 0 is also how a row shows that no OnKeyPress came.
    gotKey = upKey = 0;
    gotShift = 99;
    gotChar = 0;
    KeyDown(H(&form.First), c.keyval, c.state);
    KeyUp(H(&form.First), c.keyval, c.state);
    if (c.key != 0) {
      EXPECT_EQ(gotKey, c.key) << gdk_keyval_name(c.keyval);
      EXPECT_EQ(gotShift, c.shift) << gdk_keyval_name(c.keyval);
      EXPECT_EQ(upKey, c.key) << gdk_keyval_name(c.keyval);
    }
    EXPECT_EQ(gotChar, c.ch) << gdk_keyval_name(c.keyval);
  }
}

TEST_F(GtkGui, APreviewThatClearsTheKeyKeepsItFromTheControl) {
  TestForm form;
  form.SetKeyPreview(true);
  bool swallow = true;
  form.OnKeyDown = [&](ui::Component&, std::uint16_t& k, ui::ShiftState) {
    // k is passed by reference, and setting it to 0 is how a preview uses the key up. Only Right
    // is held back; the Left keys further down pass in any case.
    if (swallow && k == ui::vk::Right) k = 0;
  };
  int changes = 0;
  form.Track.OnChange = [&](ui::Component&) { ++changes; };
  form.Track.SetMax(20);
  form.Track.SetPosition(5);
  // OnChange is already connected while the range and position are set up, so the count starts
  // again here and covers only what the keys do.
  changes = 0;
  form.Show();
  // The key events go to the top-level window, which hands them to its focused control. Without
  // this, First would have the focus and the arrow keys would not reach the track bar.
  form.Track.SetFocus();
  ASSERT_TRUE(Ready(H(&form)));
  GtkRange* range = GTK_RANGE(H(&form.Track));
  // The swallowed Right leaves 5, the next one gives 6 with one change, and two Left give 4 with
  // three changes. Form and native range are both read, so that a drift between them shows.
  Tap(H(&form.Track), GDK_KEY_Right);
  EXPECT_EQ(form.Track.Position(), 5);
  EXPECT_EQ(gtk_range_get_value(range), 5.0);
  swallow = false;
  Tap(H(&form.Track), GDK_KEY_Right);
  EXPECT_EQ(form.Track.Position(), 6);
  EXPECT_EQ(gtk_range_get_value(range), 6.0);
  EXPECT_EQ(changes, 1);
  Tap(H(&form.Track), GDK_KEY_Left);
  Tap(H(&form.Track), GDK_KEY_Left);
  EXPECT_EQ(form.Track.Position(), 4);
  EXPECT_EQ(changes, 3);
}

TEST_F(GtkGui, FocusMovesAreReportedAndTabFollowsTheTabOrder) {
  TestForm form;
  // Deliberately not the order of creation: Track is created last but comes first here, so the
  // initial focus and the Tab moves can only come from the tab order.
  form.Track.SetTabOrder(0);
  form.First.SetTabOrder(1);
  form.Second.SetTabOrder(2);
  int exits = 0;
  form.Track.OnExit = [&](ui::Component&) { ++exits; };
  form.Show();
  ASSERT_TRUE(Ready(H(&form)));
  GtkWindow* win = GTK_WINDOW(H(&form));
  EXPECT_EQ(form.ActiveControl(), &form.Track);
  EXPECT_EQ(gtk_window_get_focus(win), H(&form.Track));
  Tap(H(&form), GDK_KEY_Tab);
  EXPECT_EQ(form.ActiveControl(), &form.First);
  EXPECT_EQ(gtk_window_get_focus(win), H(&form.First));
  EXPECT_EQ(exits, 1);
  // Shift+Tab arrives from X as the keyval ISO_Left_Tab, not as Tab with the shift bit. It has to
  // be taken as a step backwards.
  Tap(H(&form), GDK_KEY_ISO_Left_Tab, GDK_SHIFT_MASK);
  EXPECT_EQ(form.ActiveControl(), &form.Track);
  // A click moves the focus before the button's OnClick runs.
  ui::Control* focusAtClick = nullptr;
  form.Second.OnClick = [&](ui::Component&) { focusAtClick = form.ActiveControl(); };
  Click(H(&form.Second));
  EXPECT_EQ(focusAtClick, &form.Second);
  // Track has lost the focus twice: to First by Tab, and now to Second by the click.
  EXPECT_EQ(exits, 2);
  EXPECT_EQ(gtk_window_get_focus(win), H(&form.Second));
}

TEST_F(GtkGui, TheCloseBoxAsksOnClose) {
  TestForm form;
  ui::CloseAction action = ui::CloseAction::None;
  int asked = 0;
  form.OnClose = [&](ui::Component&, ui::CloseAction& a) {
    ++asked;
    // action is captured by reference, so the test changes the answer between the two closes: None
    // keeps the window open, Hide hides it.
    a = action;
  };
  form.Show();
  ASSERT_TRUE(Ready(H(&form)));
  CloseBox(H(&form));
  Settle();
  EXPECT_EQ(asked, 1);
  EXPECT_TRUE(gtk_widget_get_visible(H(&form))) << "OnClose kept it open";
  action = ui::CloseAction::Hide;
  CloseBox(H(&form));
  Settle();
  EXPECT_EQ(asked, 2);
  EXPECT_FALSE(gtk_widget_get_visible(H(&form)));
  EXPECT_FALSE(form.Visible());
}

TEST_F(GtkGui, AModalFormRunsItsOwnLoopWithTheOtherWindowsInsensitive) {
  TestForm main;
  TestForm dialog;
  dialog.SetBounds(200, 220, 250, 150);
  main.Show();
  ASSERT_TRUE(Ready(H(&main)));
  ui::Timer timer;
  timer.SetInterval(20);
  int ticks = 0;
  timer.OnTimer = [&](ui::Component&) { ++ticks; };
  // Both start at the opposite of what is expected, so the test fails if the callback never runs.
  bool mainSensitive = true, dialogSensitive = false;
  int ticksSeen = 0;
  // No loop runs between the timer's start and ShowModal(), so every tick counted here was
  // delivered by the modal loop. The callback is registered first because ShowModal() blocks until
  // it sets the result.
  When([&] { return Shown(H(&dialog)) && ticks >= 3; },
       [&] {
         mainSensitive = gtk_widget_get_sensitive(H(&main));
         dialogSensitive = gtk_widget_is_sensitive(H(&dialog.First));
         ticksSeen = ticks;
         dialog.SetModalResult(ui::mrOk);
       });
  ui::ModalResult r = dialog.ShowModal();
  EXPECT_EQ(r, ui::mrOk);
  EXPECT_FALSE(mainSensitive);
  EXPECT_TRUE(dialogSensitive);
  EXPECT_GE(ticksSeen, 3) << "timers tick inside the modal loop";
  EXPECT_TRUE(gtk_widget_get_sensitive(H(&main)));
  EXPECT_FALSE(gtk_widget_get_visible(H(&dialog)));
  // Sensitivity is back as soon as ShowModal() returns, but the activation is the X server's to
  // report, so it is waited for.
  EXPECT_TRUE(WaitUntil([&] { return main.Active(); }));
  EXPECT_TRUE(main.Active()) << "the activation goes back to the window below";
  EXPECT_FALSE(dialog.Active());

  // Closed by Esc through its key preview.
  dialog.SetKeyPreview(true);
  dialog.OnKeyPress = [&](ui::Component&, char32_t& c) {
    // Close() without a modal result of its own ends the loop with mrCancel. The mrOk of the first
    // showing must not survive into this second one.
    if (c == 27) dialog.Close();
  };
  When([&] { return Shown(H(&dialog)); }, [&] { Tap(H(&dialog), GDK_KEY_Escape); });
  EXPECT_EQ(dialog.ShowModal(), ui::mrCancel);
}

TEST_F(GtkGui, ApplicationRunEndsWhenTheMainFormCloses) {
  // Application owns this form, and TearDown destroys it through DestroyForms(). The test never
  // calls Show(): Run() has to put it on the screen.
  auto& form = ui::Application().CreateForm<TestForm>();
  form.SetCaption("Hauptfenster");
  When([&] { return Shown(H(&form)); },
       [&] {
         EXPECT_TRUE(gtk_widget_get_visible(H(&form)));
         CloseBox(H(&form));
       });
  ui::Application().Run();
  EXPECT_TRUE(ui::Application().Terminated());
  EXPECT_FALSE(gtk_widget_get_visible(H(&form)));
}

TEST_F(GtkGui, MovesAndResizesOfTheWindowReachTheForm) {
  TestForm form;
  int resizes = 0, activations = 0;
  form.OnResize = [&](ui::Component&) { ++resizes; };
  form.OnActivate = [&](ui::Component&) { ++activations; };
  form.Show();
  ASSERT_TRUE(Ready(H(&form)));
  EXPECT_TRUE(WaitUntil([&] { return activations == 1; })) << "showing makes the window active";
  EXPECT_EQ(resizes, 1);
  EXPECT_EQ(activations, 1);
  EXPECT_TRUE(form.Active());
  // As a window manager or the user would do it.
  gtk_window_move(GTK_WINDOW(H(&form)), 230, 240);
  gtk_window_resize(GTK_WINDOW(H(&form)), 500, 350);
  EXPECT_TRUE(WaitUntil([&] { return BoxOf(form) == Box{230, 240, 500, 350}; }));
  EXPECT_EQ(form.Left(), 230);
  EXPECT_EQ(form.Top(), 240);
  EXPECT_EQ(form.Width(), 500);
  EXPECT_EQ(form.Height(), 350);
  // One for showing and one for the new size: the move alone does not count as a resize.
  EXPECT_EQ(resizes, 2);
  EXPECT_EQ(BoxOf(form), (Box{230, 240, 500, 350}));
}

TEST_F(GtkGui, CtrlCInAMemoCopiesItsSelectionAfterThePreview) {
  struct MemoForm : ui::Form {
    ui::Memo Memo{*this};
    MemoForm() {
      SetBounds(100, 100, 300, 200);
      Memo.SetBounds(0, 0, 300, 200);
      Memo.SetReadOnly(true);
    }
  } form;
  form.SetKeyPreview(true);
  std::uint16_t previewed = 0;
  form.OnKeyDown = [&](ui::Component&, std::uint16_t& k, ui::ShiftState s) {
    if (s == ui::ssCtrl) previewed = k;
  };
  form.Memo.SetText("Wer rastet, der rostet.\r\nÜbung macht den Meister.");
  form.Show();
  ASSERT_TRUE(Ready(H(&form)));
  ASSERT_EQ(form.ActiveControl(), &form.Memo);
  // A known old content, so that a copy that did nothing is told apart from one that worked.
  ui::Clipboard().SetAsText("vorher");
  // Offsets count characters, with the line break as two: the first line has 23, CR and LF are 23
  // and 24, so "Ü" is 25. The length 5 takes "Übung", where five UTF-8 bytes would end after "n".
  form.Memo.SetSelection(25, 5);
  GtkWidget* view = gtk_bin_get_child(GTK_BIN(H(&form.Memo)));
  Tap(view, GDK_KEY_c, GDK_CONTROL_MASK);
  Settle();
  EXPECT_EQ(previewed, ui::vk::C);
  EXPECT_EQ(ui::Clipboard().AsText(), "Übung");
}

// The click that activates the window runs its menu item too: the first click on a window
// that another window had the focus from, and on a window just shown (a window manager
// focuses it on its own time). Items with a submenu open it on that click.
TEST_F(GtkGui, AMenuItemRunsOnTheOneClickThatActivatesItsWindow) {
  enum class Before { OtherWindowActive, JustShown };
  struct Case {
    Before before;
    bool submenu;
  };
  const Case cases[] = {{Before::OtherWindowActive, false},
                        {Before::OtherWindowActive, true},
                        {Before::JustShown, false},
                        {Before::JustShown, true}};
  TestForm other;
  // Clear of the form, which ends at x = 400 and y = 320 plus its menu bar, so neither window
  // covers a spot that is clicked in the other.
  other.SetBounds(500, 500, 300, 200);
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message()
                 << (c.before == Before::JustShown ? "just shown" : "other active")
                 << (c.submenu ? ", submenu" : ", no submenu"));
    // A new window for each case: "just shown" needs one that has never been active.
    TestForm form;
    ui::MainMenu menu;
    ui::MenuItem file, open, show;
    file.SetCaption("&Datei");
    open.SetCaption("Ö&ffnen");
    show.SetCaption("&Zeigen");
    file.Add(open);
    menu.Add(file);
    menu.Add(show);
    int shown = 0;
    show.OnClick = [&](ui::Component&) { ++shown; };
    form.SetMenu(&menu);
    if (c.before == Before::OtherWindowActive) {
      form.Show();
      other.Show();
      ASSERT_TRUE(Ready(H(&other)));
      // As a user makes it the active one: a click into it.
      ASSERT_TRUE(PointerClick(H(&other.Track), true));
      ASSERT_TRUE(WaitUntil([&] { return gtk_window_is_active(GTK_WINDOW(H(&other))) != FALSE; }));
      // The starting point of the case: were the form active already, the click below would not be
      // the one that activates it.
      ASSERT_FALSE(gtk_window_is_active(GTK_WINDOW(H(&form))));
    } else {
      // Without Ready() on purpose: waiting would give the window time to become active, and the
      // case would be lost. For the same reason the click below passes toInactive.
      form.Show();
    }
    GtkWidget* submenu = gtk_menu_item_get_submenu(GTK_MENU_ITEM(H(&file)));
    ASSERT_TRUE(PointerClick(H(c.submenu ? &file : &show), true));
    if (c.submenu) {
      EXPECT_TRUE(WaitShown(gtk_widget_get_toplevel(submenu))) << "the submenu opens";
      EXPECT_EQ(SelectedItem(gtk_widget_get_parent(H(&file))), H(&file));
      // One click on its item closes it again.
      ASSERT_TRUE(PointerClick(H(&open)));
      EXPECT_TRUE(WaitUntil([&] { return !gtk_widget_get_visible(submenu); }));
    } else {
      EXPECT_TRUE(WaitUntil([&] { return shown == 1; })) << "the item ran";
      EXPECT_EQ(SelectedItem(gtk_widget_get_parent(H(&show))), nullptr);
    }
    other.Hide();
    form.Hide();
    // Handles what hiding brings while the form and its menu still exist; they are destroyed at
    // the end of this pass.
    Settle();
  }
}
