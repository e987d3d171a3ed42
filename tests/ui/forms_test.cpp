// Forms, focus, keys, modal loops and the application on the headless widgetset.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ui/headless/headless.h"
#include "ui/ui.h"

namespace {

using ui::headless::HeadlessScope;
using ui::headless::ScriptError;

// A form with a button (tab order 1), a track bar (tab order 0) and a label, which logs
// its events.
class LogForm : public ui::Form {
 public:
  // The handlers write to one log in the order they run, so a test can compare whole event
  // sequences. Tests that need other behaviour assign their own handler over one of these.
  LogForm() {
    SetBounds(100, 50, 300, 200);
    SetCaption("Log");
    // The tab orders run against the order of declaration, so that focus on the track bar proves
    // that tab order decides.
    Button1.SetTabOrder(1);
    TrackBar1.SetTabOrder(0);
    Button1.OnClick = [this](ui::Component&) { log.push_back("click"); };
    TrackBar1.OnExit = [this](ui::Component&) { log.push_back("exit"); };
    TrackBar1.OnChange = [this](ui::Component&) {
      // The position is read while the event runs, so the entry shows that the new value is
      // already in place.
      log.push_back("change " + std::to_string(TrackBar1.Position()));
    };
    OnShow = [this](ui::Component&) { log.push_back("show"); };
    OnActivate = [this](ui::Component&) { log.push_back("activate"); };
    OnResize = [this](ui::Component&) {
      log.push_back("resize " + std::to_string(Width()) + "x" + std::to_string(Height()));
    };
  }

  ui::Button Button1{*this};
  ui::TrackBar TrackBar1{*this};
  ui::Label Label1{*this};
  std::vector<std::string> log;
};

TEST(FormTest, ShowRaisesResizeShowActivateAndFocusesTabOrderZero) {
  HeadlessScope ws;
  LogForm form;
  form.Show();
  // The first showing reports the size set in the constructor before OnShow runs, so a resize
  // handler can lay out the form first. Activation comes last.
  EXPECT_EQ(form.log, (std::vector<std::string>{"resize 300x200", "show", "activate"}));
  EXPECT_EQ(form.ActiveControl(), &form.TrackBar1);
  EXPECT_TRUE(form.Active());
  EXPECT_EQ(ws->ActiveForm(), &form);
}

TEST(FormTest, TabOrderDecidesTheFirstFocusedControl) {
  HeadlessScope ws;
  LogForm form;
  form.Button1.SetTabOrder(0);
  form.TrackBar1.SetTabOrder(1);
  form.Show();
  EXPECT_EQ(form.ActiveControl(), &form.Button1);
  // A disabled control is skipped.
  form.Hide();
  // The button still has tab order 0, but at the next showing the focus goes on to the track bar
  // with order 1.
  form.Button1.SetEnabled(false);
  form.Show();
  EXPECT_EQ(form.ActiveControl(), &form.TrackBar1);
}

TEST(FormTest, ClickMovesFocusFirstSoOnExitRunsBeforeOnClick) {
  HeadlessScope ws;
  LogForm form;
  form.Show();
  // Drops the entries from Show, so that the comparison below starts with the first user action.
  form.log.clear();
  ASSERT_TRUE(ws->DragTrackBar(form.TrackBar1, 7));
  // The track bar has the focus from Show. The click first moves it to the button, which raises
  // OnExit, and then runs OnClick, so code in OnExit can finish before the command starts.
  ASSERT_TRUE(ws->Click(form.Button1));
  EXPECT_EQ(form.log, (std::vector<std::string>{"change 7", "exit", "click"}));
  EXPECT_EQ(form.ActiveControl(), &form.Button1);
}

TEST(FormTest, OnExitOnlyWhenFocusMovesToAnotherControl) {
  HeadlessScope ws;
  LogForm form;
  form.Show();
  form.log.clear();
  // Focus to the control it is on already: nothing.
  ws->Focus(form.TrackBar1);
  // Hiding the form and showing it again does not count as leaving.
  form.Hide();
  form.Show();
  EXPECT_EQ(form.ActiveControl(), &form.TrackBar1);
  // Hiding and showing again add entries of their own, so the loop looks just for the one that
  // must be absent.
  for (const std::string& entry : form.log) EXPECT_NE(entry, "exit");
  // A label takes no focus.
  EXPECT_FALSE(ws->Focus(form.Label1));
}

TEST(FormTest, HiddenOrBlockedFormTakesNoInput) {
  HeadlessScope ws;
  LogForm form;
  EXPECT_FALSE(ws->Click(form.Button1));
  form.Show();
  form.Button1.SetEnabled(false);
  EXPECT_FALSE(ws->Click(form.Button1));
  // Enabled again, so that the next refusal can come from the button being invisible and from
  // nothing else.
  form.Button1.SetEnabled(true);
  form.Button1.SetVisible(false);
  EXPECT_FALSE(ws->Click(form.Button1));
  for (const std::string& entry : form.log) EXPECT_NE(entry, "click");
}

TEST(FormTest, KeyPreviewRunsFormHandlerFirstAndCanSwallowTheKey) {
  HeadlessScope ws;
  LogForm form;
  form.SetKeyPreview(true);
  std::vector<std::uint16_t> keys;
  std::vector<char32_t> chars;
  ui::ShiftState lastShift = 0;
  // The key is passed by reference. Setting it to 0 keeps it from the focused control; it is
  // logged before that, so a swallowed key still appears in the list.
  form.OnKeyDown = [&](ui::Component&, std::uint16_t& key, ui::ShiftState shift) {
    keys.push_back(key);
    lastShift = shift;
    if (key == ui::vk::Left) key = 0;
  };
  form.OnKeyUp = [&](ui::Component&, std::uint16_t& key, ui::ShiftState) {
    // The offset of 1000 tells a release from a press in the shared list: 37 is Left going down,
    // 1037 is Left coming up.
    keys.push_back(1000 + key);
  };
  form.OnKeyPress = [&](ui::Component&, char32_t& ch) { chars.push_back(ch); };
  form.Show();
  form.TrackBar1.SetPosition(5);
  ws->PressKey(ui::vk::Left);  // swallowed: the track bar stays
  EXPECT_EQ(form.TrackBar1.Position(), 5);
  ws->PressKey(ui::vk::Right, ui::ssCtrl | ui::ssShift);  // passes: the track bar moves
  EXPECT_EQ(form.TrackBar1.Position(), 6);
  // Checked before the next key, because each key down overwrites the shift state.
  EXPECT_EQ(lastShift, ui::ssCtrl | ui::ssShift);
  ws->PressKey(ui::vk::C, ui::ssCtrl, U'c');
  ws->PressEscape();
  // Swallowing the press of Left does not hold back its release, so 1037 follows 37.
  EXPECT_EQ(keys, (std::vector<std::uint16_t>{37, 1037, 39, 1039, 67, 1067, 27, 1027}));
  // The arrow keys produce no character. Ctrl+C passes on the one it was given, and Escape gives
  // 27.
  EXPECT_EQ(chars, (std::vector<char32_t>{U'c', 27}));
}

TEST(FormTest, WithoutKeyPreviewTheFocusedControlGetsTheKeyAlone) {
  HeadlessScope ws;
  LogForm form;
  int formKeys = 0;
  form.OnKeyDown = [&](ui::Component&, std::uint16_t&, ui::ShiftState) { ++formKeys; };
  form.Show();
  form.TrackBar1.SetPosition(3);
  ws->KeyDown(ui::vk::Down);
  ws->KeyDown(ui::vk::Down);
  ws->KeyDown(ui::vk::Up);
  // Down raises the position and Up lowers it: 3, 4, 5 and back to 4.
  EXPECT_EQ(form.TrackBar1.Position(), 4);
  EXPECT_EQ(formKeys, 0);
  // The button does not move anything with arrows.
  ws->Focus(form.Button1);
  ws->KeyDown(ui::vk::Right);
  EXPECT_EQ(form.TrackBar1.Position(), 4);
}

TEST(FormTest, CloseActionNoneKeepsTheFormOpen) {
  HeadlessScope ws;
  LogForm form;
  ui::CloseAction answer = ui::CloseAction::None;
  int asked = 0;
  // The action arrives as Hide, and the handler can change it through the reference. It copies
  // answer, so the test switches between refusing and allowing without a new handler.
  form.OnClose = [&](ui::Component& sender, ui::CloseAction& action) {
    EXPECT_EQ(&sender, &form);
    EXPECT_EQ(action, ui::CloseAction::Hide);
    ++asked;
    action = answer;
  };
  form.Show();
  form.Close();
  EXPECT_TRUE(form.Visible());
  // The return value says that the close box could be used, not that the form closed: it is true
  // although the handler refuses.
  EXPECT_TRUE(ws->CloseBox(form));
  EXPECT_TRUE(form.Visible());
  answer = ui::CloseAction::Hide;
  ws->CloseBox(form);
  EXPECT_FALSE(form.Visible());
  EXPECT_FALSE(ws->FormShown(form));
  EXPECT_EQ(asked, 3);
  // Hide asks nobody.
  form.Show();
  form.Hide();
  EXPECT_EQ(asked, 3);
}

TEST(FormTest, ShowModalReturnsTheModalResult) {
  HeadlessScope ws;
  LogForm form;
  form.Button1.OnClick = [&](ui::Component&) { form.SetModalResult(ui::mrOk); };
  // The script runs once ShowModal has entered its loop. Setting a modal result there makes the
  // loop close the form and return that value.
  ws->OnNextModal([&] {
    EXPECT_TRUE(form.Modal());
    EXPECT_EQ(ws->ActiveForm(), &form);
    ws->Click(form.Button1);
  });
  EXPECT_EQ(form.ShowModal(), ui::mrOk);
  EXPECT_FALSE(form.Visible());
  EXPECT_FALSE(form.Modal());

  // Closing a modal form gives mrCancel.
  ws->OnNextModal([&] { ws->CloseBox(form); });
  EXPECT_EQ(form.ShowModal(), ui::mrCancel);

  // Any result ends the loop, also one no button gives.
  ws->OnNextModal([&] { form.SetModalResult(42); });
  EXPECT_EQ(form.ShowModal(), 42);

  // OnClose may refuse a modal result too; the loop goes on.
  bool refuse = true;
  form.OnClose = [&](ui::Component&, ui::CloseAction& action) {
    if (refuse) action = ui::CloseAction::None;
  };
  ws->OnNextModal([&] {
    ws->Click(form.Button1);
    EXPECT_TRUE(form.Visible());
    // A refused close resets the result to mrNone. If mrOk stayed, the loop would see a finished
    // form; so a second click is needed to set it again.
    EXPECT_EQ(form.GetModalResult(), ui::mrNone);
    refuse = false;
    ws->Click(form.Button1);
  });
  EXPECT_EQ(form.ShowModal(), ui::mrOk);
}

TEST(FormTest, NestedModalFormsBlockTheirOwnersAndReactivateThem) {
  HeadlessScope ws;
  LogForm main;
  LogForm outer;
  LogForm inner;
  main.Show();
  main.log.clear();
  outer.Button1.OnClick = [&](ui::Component&) { inner.ShowModal(); };
  std::vector<std::string> trace;
  // Scripts are used in the order they are queued: this one serves outer, the next one inner,
  // which opens while this one is still running.
  ws->OnNextModal([&] {
    EXPECT_TRUE(ws->InputBlocked(main));
    EXPECT_FALSE(ws->Click(main.Button1));
    // This call returns after inner has closed, because the click handler waits in
    // inner.ShowModal. That is why "inner" comes first in the trace.
    ws->Click(outer.Button1);  // opens inner
    trace.push_back("outer again active: " + std::to_string(ws->ActiveForm() == &outer));
    ws->CloseBox(outer);
  });
  ws->OnNextModal([&] {
    EXPECT_TRUE(ws->InputBlocked(outer));
    EXPECT_TRUE(ws->InputBlocked(main));
    EXPECT_EQ(ws->ActiveForm(), &inner);
    trace.push_back("inner");
    ws->PressEscape();  // no handler: stays open
    EXPECT_TRUE(inner.Visible());
    inner.Close();
  });
  EXPECT_EQ(outer.ShowModal(), ui::mrCancel);
  EXPECT_EQ(trace, (std::vector<std::string>{"inner", "outer again active: 1"}));
  EXPECT_FALSE(ws->InputBlocked(main));
  EXPECT_EQ(ws->ActiveForm(), &main);
  // The main form was activated again when the modal form closed.
  EXPECT_EQ(main.log, (std::vector<std::string>{"activate"}));
}

TEST(FormTest, ModalWithoutScriptOrLeftOpenFailsLoudly) {
  HeadlessScope ws;
  LogForm form;
  // With no script queued nobody could close the form, so ShowModal throws instead of waiting
  // forever. The form must end up hidden and not modal, ready for the next attempt.
  EXPECT_THROW(form.ShowModal(), ScriptError);
  EXPECT_FALSE(form.Visible());
  EXPECT_FALSE(form.Modal());
  // An empty script leaves the form open, which is an error as well; the script counts as used.
  ws->OnNextModal([] {});
  EXPECT_THROW(form.ShowModal(), ScriptError);
  EXPECT_FALSE(form.Visible());
  EXPECT_EQ(ws->PendingScripts(), 0u);
}

TEST(FormTest, ResizeHandlerMayEnforceAMinimumSize) {
  HeadlessScope ws;
  LogForm form;
  form.OnResize = [&](ui::Component&) {
    form.log.push_back("resize " + std::to_string(form.Width()) + "x" +
                       std::to_string(form.Height()));
    // SetWidth raises a further resize event. That one finds 250 and does not set the width again,
    // which ends the recursion.
    if (form.Width() < 250) form.SetWidth(250);
    // Width() is read after the correction, so the button lands at 125 and not at 50.
    form.Button1.SetLeft(form.Width() / 2);
  };
  form.Show();
  form.log.clear();
  ws->ResizeForm(form, 100, 180);
  EXPECT_EQ(form.Width(), 250);
  EXPECT_EQ(form.Height(), 180);
  EXPECT_EQ(form.Button1.Left(), 125);
  EXPECT_EQ(ws->StateOf(form.Button1).left, 125);
  // The entry is written before the size is corrected, so the refused width of 100 is listed
  // first.
  EXPECT_EQ(form.log, (std::vector<std::string>{"resize 100x180", "resize 250x180"}));
  // The same size again raises nothing; a size change while hidden is reported at the
  // next showing.
  ws->ResizeForm(form, 250, 180);
  EXPECT_EQ(form.log.size(), 2u);
  form.Hide();
  form.SetHeight(300);
  EXPECT_EQ(form.log.size(), 2u);
  form.Show();
  EXPECT_EQ(form.log.back(), "activate");
  // Entries 0 and 1 are the earlier resizes. The showing then adds resize, show and activate, so
  // the pending size change has to be at index 2.
  EXPECT_EQ(form.log[2], "resize 250x300");
}

// The form keeps the icon file's bytes as given and hands them to its peer; empty gives
// back the widgetset's own icon.
TEST(FormTest, TheIconGoesToThePeerAsGiven) {
  HeadlessScope ws;
  LogForm form;
  EXPECT_EQ(form.Icon(), "");
  EXPECT_EQ(ws->IconOf(form), "");
  // The length is given because the bytes contain zeros; without it the string would end at the
  // first one.
  const std::string icon("\0\0\1\0\1\0 \0\xff", 10);
  form.SetIcon(icon);
  EXPECT_EQ(form.Icon(), icon);
  EXPECT_EQ(ws->IconOf(form), icon);
  form.Show();
  EXPECT_EQ(ws->IconOf(form), icon);
  form.SetIcon("");
  EXPECT_EQ(ws->IconOf(form), "");
}

TEST(FormTest, ScreenCentredFormIsPlacedAtEveryShowing) {
  HeadlessScope ws;
  LogForm form;
  ws->SetScreenSize({1000, 800});
  form.SetPosition(ui::FormPosition::ScreenCenter);
  form.Show();
  // Centring uses the form's size: (1000 - 300) / 2 = 350 and (800 - 200) / 2 = 300. The designed
  // position 100, 50 is ignored, while the second form keeps it.
  EXPECT_EQ(form.Left(), 350);
  EXPECT_EQ(form.Top(), 300);
  LogForm designed;
  designed.Show();
  EXPECT_EQ(designed.Left(), 100);
  EXPECT_EQ(designed.Top(), 50);
}

class MainForm : public LogForm {
 public:
  // The handler reads keepOpen at each close, so a script can first refuse the close and then
  // allow it.
  MainForm() {
    OnClose = [this](ui::Component&, ui::CloseAction& action) {
      if (keepOpen) action = ui::CloseAction::None;
    };
  }
  bool keepOpen = false;
};

TEST(ApplicationTest, FirstCreatedFormIsMainAndRunEndsWhenItCloses) {
  HeadlessScope ws;
  ui::ApplicationObj& app = ui::Application();
  app.Initialize();
  MainForm& main = app.CreateForm<MainForm>();
  LogForm& other = app.CreateForm<LogForm>();
  // The first form created becomes the main form. Creating shows neither; Run shows the main form
  // and leaves the other hidden.
  EXPECT_EQ(app.MainForm(), &main);
  EXPECT_FALSE(main.Visible());
  EXPECT_FALSE(other.Visible());
  // The loop of Run takes its script from the same queue as a modal form, so it is queued before
  // Run.
  ws->OnNextModal([&] {
    EXPECT_TRUE(main.Visible());
    EXPECT_FALSE(other.Visible());
    main.keepOpen = true;
    ws->CloseBox(main);
    EXPECT_TRUE(main.Visible());
    // A refused close must not end the application: termination follows the main form really
    // closing, not the attempt.
    EXPECT_FALSE(app.Terminated());
    main.keepOpen = false;
    ws->CloseBox(main);
  });
  app.Run();
  EXPECT_TRUE(app.Terminated());
  EXPECT_FALSE(main.Visible());
}

}  // namespace
