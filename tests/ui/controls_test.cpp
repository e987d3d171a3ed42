// Controls, timers, menus, dialogs and the clipboard on the headless widgetset.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ui/headless/headless.h"
#include "ui/text.h"
#include "ui/ui.h"

namespace {

using ui::headless::HeadlessScope;
using ui::headless::ScriptError;

// Drives labels, memos, track bars, timers, menus, message dialogs and the clipboard without a
// real screen, and compares what the controls report with what the headless widgetset recorded.
// Tests change controls through their setters, while ws plays the user and the clock: it clicks,
// drags, presses keys and advances virtual time. A modal call blocks until it is answered, so its
// script is queued on ws before the call. Tests that need ws create it ahead of their forms and
// timers, so that C++ destroys it after them.
class Window : public ui::Form {
 public:
  Window() { SetBounds(0, 0, 400, 300); }
  ui::Label Label1{*this};
  ui::Memo Memo1{*this};
  ui::TrackBar TrackBar1{*this};
  ui::Button Button1{*this};
};

// ---- text helpers and metrics ----

TEST(TextTest, LinesSplitAtEveryKindOfBreak) {
  EXPECT_EQ(ui::SplitLines("a\r\nb\nc\rd"), (std::vector<std::string>{"a", "b", "c", "d"}));
  // A CR LF pair is one break, so two pairs leave one empty line between "a" and "b". The final LF
  // ends "b" and adds no empty line after it.
  EXPECT_EQ(ui::SplitLines("a\r\n\r\nb\n"), (std::vector<std::string>{"a", "", "b"}));
  EXPECT_TRUE(ui::SplitLines("").empty());
  // Length counts characters, not bytes: the umlaut takes two bytes in UTF-8, so the word has 7
  // bytes but length 6.
  EXPECT_EQ(ui::Utf8Length("Wählen"), 6u);
  // The start is zero-based and also counted in characters: 2 skips "Sp", and the next 3
  // characters take up four bytes.
  EXPECT_EQ(ui::Utf8Substr("Sprüche", 2, 3), "rüc");
  // A count that runs past the end is cut to what is left, here one character of the ten asked
  // for.
  EXPECT_EQ(ui::Utf8Substr("abc", 2, 10), "c");
}

TEST(HeadlessMetricsTest, FixedRule) {
  // Height 0, a font height that was not set, gives a cell of 6 by 16. The first label sizes below
  // rest on it.
  EXPECT_EQ(ui::headless::CharWidth(0), 6);
  EXPECT_EQ(ui::headless::LineHeight(0), 16);
  // With a height set, a character is half as wide as the font is high. The widths expected from
  // labels and memos follow from this.
  EXPECT_EQ(ui::headless::CharWidth(20), 10);
  EXPECT_EQ(ui::headless::LineHeight(20), 23);
  EXPECT_EQ(ui::headless::CharWidth(16), 8);
  // Integer halving would turn 1 into 0, yet a character must keep a width of 1.
  EXPECT_EQ(ui::headless::CharWidth(1), 1);
}

TEST(HeadlessMetricsTest, WrapsAtWordsAndBreaksLongWords) {
  struct Case {
    std::string text;
    int width;  // font height 20: 10 px per character
    std::vector<std::string> lines;
  };
  // "eins zwei" has 9 characters, 90 px: it still fits at exactly 90 and breaks at 80. The space
  // at a break belongs to neither line. A word longer than the line is cut to fit, 12 characters
  // at 5 per line giving 5, 5 and 2. Umlauts count as one character, and width -1 sets no limit.
  const std::vector<Case> cases = {
      {"eins zwei drei", 100, {"eins zwei", "drei"}},
      {"eins zwei drei", 90, {"eins zwei", "drei"}},
      {"eins zwei drei", 80, {"eins", "zwei", "drei"}},
      {"abcdefghijkl", 50, {"abcde", "fghij", "kl"}},
      {"ä ö ü", 30, {"ä ö", "ü"}},
      {"kurz\nzweite Zeile", 1000, {"kurz", "zweite Zeile"}},
      {"kein Umbruch", -1, {"kein Umbruch"}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ui::headless::WrapText(c.text, 20, c.width), c.lines) << c.text << " @" << c.width;
  }
}

// ---- Label ----

TEST(LabelTest, AutoSizeTakesTheSizeOfTheText) {
  HeadlessScope ws;
  Window w;
  w.Label1.SetBounds(200, 400, 44, 20);
  // AutoSize is on from the start and overrides the 44 x 20 just set: no characters give width 0,
  // but the height stays one line of 16.
  EXPECT_EQ(w.Label1.Width(), 0);  // empty text
  EXPECT_EQ(w.Label1.Height(), 16);
  w.Label1.SetCaption("Label1");
  EXPECT_EQ(w.Label1.Width(), 36);
  // The font change alone measures the caption again: 6 characters go from 6 px to 10 px each, so
  // 36 becomes 60.
  w.Label1.SetFontHeight(20);
  EXPECT_EQ(w.Label1.Width(), 60);
  EXPECT_EQ(w.Label1.Height(), 23);
  w.Label1.SetCaption("007 # 042");
  EXPECT_EQ(w.Label1.Width(), 90);
  // AutoSize changes the size and leaves the position alone.
  EXPECT_EQ(w.Label1.Left(), 200);
  // The peer must have received the computed width, not just the label object.
  EXPECT_EQ(ws->StateOf(w.Label1).width, 90);
  EXPECT_EQ(ws->StateOf(w.Label1).text, "007 # 042");
  EXPECT_EQ(ws->StateOf(w.Label1).fontHeight, 20);
  // Two lines.
  w.Label1.SetCaption("eins\nzwei drei");
  // The longest line decides the width, "zwei drei" with 9 characters at 10 px; the height is two
  // lines of 23.
  EXPECT_EQ(w.Label1.Width(), 90);
  EXPECT_EQ(w.Label1.Height(), 46);
}

TEST(LabelTest, WordWrapKeepsTheWidthAndTakesTheHeight) {
  HeadlessScope ws;
  Window w;
  w.Label1.SetBounds(32, 24, 100, 131);
  w.Label1.SetWordWrap(true);
  w.Label1.SetFontHeight(16);  // 8 px per character: 12 per line
  // At 12 characters per line "ein langer Text" needs 15 and breaks before "Text"; "Text mit
  // Worten" also needs 15 and breaks before "Worten". The given height of 131 gives way to three
  // lines.
  w.Label1.SetCaption("ein langer Text mit Worten");
  EXPECT_EQ(w.Label1.Width(), 100);
  EXPECT_EQ(w.Label1.Height(), 3 * 19);  // "ein langer", "Text mit", "Worten"
  // Without AutoSize the label keeps the size it was given.
  w.Label1.SetAutoSize(false);
  // The height is 57 from the wrapping above, so the bounds are set again before the short caption
  // tests that 131 stays.
  w.Label1.SetBounds(32, 24, 100, 131);
  w.Label1.SetCaption("x");
  EXPECT_EQ(w.Label1.Height(), 131);
}

// ---- Memo ----

TEST(MemoTest, ShowsEveryLineBreakAndWrapsAtItsWidth) {
  HeadlessScope ws;
  Window w;
  w.Memo1.SetBounds(24, 24, 104, 100);  // text area 100 x 96; font 20: 10 characters
  w.Memo1.SetFontHeight(20);
  w.Memo1.SetReadOnly(true);
  w.Memo1.SetScrollBars(ui::ScrollStyle::AutoVertical);
  w.Memo1.SetText("erste\r\nzweite\nein langer Satz");
  // Lines() splits at the breaks in the text alone; wrapping shows up in the view, where the third
  // line becomes two because "ein langer" fills the 10 characters exactly.
  EXPECT_EQ(w.Memo1.Lines(), (std::vector<std::string>{"erste", "zweite", "ein langer Satz"}));
  ui::headless::MemoView view = ws->ViewOf(w.Memo1);
  EXPECT_EQ(view.lines, (std::vector<std::string>{"erste", "zweite", "ein langer", "Satz"}));
  EXPECT_FALSE(view.scrollBar);  // 4 lines of 23 = 92 <= 96
  w.Memo1.SetText("eins\nzwei\ndrei\nvier\nfünf");
  // The view is a snapshot, so it has to be fetched again after a change to the memo.
  view = ws->ViewOf(w.Memo1);
  EXPECT_TRUE(view.scrollBar);  // 5 lines = 115 > 96
  // The memo becomes wide enough: one line per word of "ein langer Satz" fits again.
  w.Memo1.SetText("ein langer Satz");
  // Width 200 leaves 196 px for text, 19 characters, and the sentence needs 15. The text was set
  // before the width, so the resize itself must wrap it anew.
  w.Memo1.SetWidth(200);
  view = ws->ViewOf(w.Memo1);
  EXPECT_EQ(view.lines, (std::vector<std::string>{"ein langer Satz"}));
  EXPECT_FALSE(view.scrollBar);
}

TEST(MemoTest, CopiesTheSelectionToTheClipboard) {
  HeadlessScope ws;
  Window w;
  w.Memo1.SetText("Sprüche\r\nzwei");
  w.Memo1.CopyToClipboard();  // nothing selected: clipboard untouched
  // A known text goes in first, so that a copy with an empty selection would show up if it
  // replaced it.
  ui::Clipboard().SetAsText("vorher");
  w.Memo1.CopyToClipboard();
  EXPECT_EQ(ui::Clipboard().AsText(), "vorher");
  // Start and length count characters, and CR LF counts as two: 3 skips "Spr", then 4 letters, 2
  // for the break and 2 letters make 8.
  ws->SelectText(w.Memo1, 3, 8);  // "üche", CR LF, "zw"
  EXPECT_EQ(w.Memo1.SelStart(), 3);
  EXPECT_EQ(w.Memo1.SelLength(), 8);
  EXPECT_EQ(w.Memo1.SelText(), "üche\r\nzw");
  w.Memo1.CopyToClipboard();
  EXPECT_EQ(ui::Clipboard().AsText(), "üche\r\nzw");
  // The clipboard object and the widgetset must hold the same text, since a copy has to reach the
  // outside.
  EXPECT_EQ(ws->ClipboardText(), "üche\r\nzw");
  w.Memo1.SelectAll();
  EXPECT_EQ(w.Memo1.SelText(), "Sprüche\r\nzwei");
  // A new text drops the selection; a selection past the end is cut to the text.
  w.Memo1.SetText("neu");
  EXPECT_EQ(w.Memo1.SelLength(), 0);
  // Only 2 characters follow position 1 in "neu", so the length of 50 shrinks to 2.
  ws->SelectText(w.Memo1, 1, 50);
  EXPECT_EQ(w.Memo1.SelText(), "eu");
}

// ---- TrackBar ----

TEST(TrackBarTest, RangeRules) {
  struct Case {
    int min, max, position;              // set in this order
    int wantMin, wantMax, wantPosition;  // afterwards
  };
  const std::vector<Case> cases = {
      {1, 100, 50, 1, 100, 50},  // inside
      {1, 41, 99, 1, 41, 41},    // above: to the upper end
      {5, 41, -3, 5, 41, 5},     // below: to the lower end
      {1, 0, 1, 0, 0, 0},        // max below min: min lowered to max
      {7, 3, 9, 3, 3, 3},
      {20, 30, 25, 20, 30, 25},  // min above the old max: max raised first
      {4, 4, 4, 4, 4, 4},
  };
  for (const Case& c : cases) {
    HeadlessScope ws;
    Window w;
    // Every case starts from the range 1 to 10 with position 2, so that the effect of setting a
    // minimum above the old maximum can be seen.
    w.TrackBar1.SetMin(1);
    w.TrackBar1.SetMax(10);
    w.TrackBar1.SetPosition(2);
    // The order matters, because each setter repairs the range at once. For 7, 3, 9 the minimum
    // becomes 7, then the maximum 3 pulls it down to 3, and position 9 is clamped to 3. For 20,
    // 30, 25 the minimum 20 first lifts the maximum from 10 to 20, then 30 widens the range and 25
    // fits.
    w.TrackBar1.SetMin(c.min);
    w.TrackBar1.SetMax(c.max);
    w.TrackBar1.SetPosition(c.position);
    EXPECT_EQ(w.TrackBar1.Min(), c.wantMin) << c.min << ".." << c.max;
    EXPECT_EQ(w.TrackBar1.Max(), c.wantMax) << c.min << ".." << c.max;
    EXPECT_EQ(w.TrackBar1.Position(), c.wantPosition) << c.min << ".." << c.max;
  }
}

TEST(TrackBarTest, OnChangeOnlyWhenThePositionChangesByPositionOrUser) {
  HeadlessScope ws;
  Window w;
  std::vector<int> changes;
  w.TrackBar1.OnChange = [&](ui::Component&) { changes.push_back(w.TrackBar1.Position()); };
  w.TrackBar1.SetMin(1);
  w.TrackBar1.SetMax(100);
  w.TrackBar1.SetPosition(1);
  EXPECT_TRUE(changes.empty());  // the range pulled it to 1 silently; 1 again is no change
  w.TrackBar1.SetPosition(50);
  w.TrackBar1.SetPosition(50);
  w.TrackBar1.SetMax(20);  // pulls 50 to 20 silently
  EXPECT_EQ(w.TrackBar1.Position(), 20);
  w.TrackBar1.SetPosition(99);  // clamps to 20: no change
  // Simulated input needs a visible form, so the form is shown before the first drag.
  w.Show();
  ws->DragTrackBar(w.TrackBar1, 3);
  ws->DragTrackBar(w.TrackBar1, 500);  // the user cannot pass the end
  ws->KeyDown(ui::vk::Right);          // at the end already
  ws->KeyDown(ui::vk::Left);
  // Two calls with 50 give one entry. The drag to 500 stops at 20, which still differs from 3 and
  // counts. Right at the end adds nothing, and Left steps to 19.
  EXPECT_EQ(changes, (std::vector<int>{50, 3, 20, 19}));
}

// ---- Timer ----

TEST(TimerTest, FiresOnVirtualTimeOnlyWhileEnabled) {
  HeadlessScope ws;
  ui::Timer timer;
  std::vector<std::uint64_t> ticks;
  timer.OnTimer = [&](ui::Component&) { ticks.push_back(ws->Now()); };
  // A new timer is already enabled, so it is switched off before time moves.
  timer.SetEnabled(false);
  timer.SetInterval(1000);
  ws->AdvanceTime(5000);
  EXPECT_TRUE(ticks.empty());
  timer.SetEnabled(true);  // at 5000
  ws->AdvanceTime(2500);
  // The interval counts from the moment of enabling: 5000 plus 1000, then 7000. The next tick
  // would be at 8000, but the clock stops at 7500.
  EXPECT_EQ(ticks, (std::vector<std::uint64_t>{6000, 7000}));
  timer.SetEnabled(false);
  timer.SetEnabled(true);  // at 7500: a full interval again
  ws->AdvanceTime(1000);
  // Switching off and on drops the 500 already waited, so the tick comes at 8500 and not 8000. A
  // tick due exactly when the advance ends still fires.
  EXPECT_EQ(ticks.back(), 8500u);
  EXPECT_EQ(ws->Now(), 8500u);
}

TEST(TimerTest, HandlerMayStopItsTimerAndTimersFireInTimeOrder) {
  HeadlessScope ws;
  ui::Timer slow;
  ui::Timer fast;
  std::vector<std::string> log;
  slow.SetInterval(1500);
  fast.SetInterval(1000);
  int fastTicks = 0;
  fast.OnTimer = [&](ui::Component&) {
    log.push_back("fast " + std::to_string(ws->Now()));
    // The timer is stopped from inside its own handler on the third tick, so no "fast 4000"
    // follows although the clock runs to 4000.
    if (++fastTicks == 3) fast.SetEnabled(false);
  };
  slow.OnTimer = [&](ui::Component&) { log.push_back("slow " + std::to_string(ws->Now())); };
  ws->AdvanceTime(4000);
  // At 3000 both are due: the one made first fires first.
  EXPECT_EQ(log, (std::vector<std::string>{"fast 1000", "slow 1500", "fast 2000", "slow 3000",
                                           "fast 3000"}));
}

TEST(TimerTest, TicksArriveInsideAModalWindow) {
  HeadlessScope ws;
  Window w;
  ui::Timer timer;
  int ticks = 0;
  timer.OnTimer = [&](ui::Component&) {
    if (++ticks == 3) w.Close();
  };
  // The script runs inside the modal loop. Close on the third tick does not cut AdvanceTime short:
  // the interval was left at its default of 1000, so 10000 gives 10 ticks before the loop ends.
  ws->OnNextModal([&] { ws->AdvanceTime(10000); });
  w.ShowModal();
  EXPECT_EQ(ticks, 10);  // the timer is not the window's: it goes on after the close
  EXPECT_FALSE(w.Visible());
}

// ---- Menus ----

class MenuWindow : public ui::Form {
 public:
  // Builds a menu with one plain command and one submenu holding a second command. The handlers
  // store the sender's address, so a test can check which item was clicked and in what order.
  MenuWindow() {
    miZeigen.SetCaption("Zeigen");
    mIParameter.SetCaption("Parameter");
    miAnzeigen.SetCaption("Anzeigen");
    MainMenu1.Add(miZeigen);
    MainMenu1.Add(mIParameter);
    mIParameter.Add(miAnzeigen);
    SetMenu(&MainMenu1);
    miZeigen.OnClick = [this](ui::Component& s) { clicks.push_back(&s); };
    miAnzeigen.OnClick = [this](ui::Component& s) { clicks.push_back(&s); };
  }
  ui::MainMenu MainMenu1;
  ui::MenuItem miZeigen, mIParameter, miAnzeigen;
  std::vector<ui::Component*> clicks;
};

TEST(MenuTest, ClicksReachEnabledItemsOfAnUsableForm) {
  HeadlessScope ws;
  MenuWindow w;
  EXPECT_EQ(ws->MenuOf(w), &w.MainMenu1);
  // The item hangs below mIParameter, not directly in the menu, so Menu() has to find it through
  // the parent.
  EXPECT_EQ(w.miAnzeigen.Menu(), &w.MainMenu1);
  EXPECT_EQ(w.MainMenu1.Owner(), &w);
  EXPECT_FALSE(ws->Click(w.miZeigen));  // hidden form
  w.Show();
  EXPECT_TRUE(ws->Click(w.miZeigen));
  EXPECT_TRUE(ws->Click(w.miAnzeigen));
  // miAnzeigen itself stays enabled; its disabled parent is enough to refuse the click.
  w.mIParameter.SetEnabled(false);  // the whole submenu
  EXPECT_FALSE(ws->Click(w.miAnzeigen));
  w.miZeigen.SetEnabled(false);
  EXPECT_FALSE(ws->Click(w.miZeigen));
  // Refused clicks must not have run a handler, so just the two accepted ones are listed.
  EXPECT_EQ(w.clicks, (std::vector<ui::Component*>{&w.miZeigen, &w.miAnzeigen}));
}

TEST(MenuTest, ModalWindowBlocksTheMenu) {
  HeadlessScope ws;
  MenuWindow w;
  Window dialog;
  w.Show();
  ws->OnNextModal([&] {
    EXPECT_FALSE(ws->Click(w.miZeigen));
    // Without this the modal loop would be left open, which the widgetset reports as a
    // ScriptError.
    dialog.Close();
  });
  dialog.ShowModal();
  EXPECT_TRUE(w.clicks.empty());
  EXPECT_TRUE(ws->Click(w.miZeigen));
}

// ---- Message dialogs ----

TEST(DialogTest, RecordsWhatItShowsWithTheKindsCaption) {
  HeadlessScope ws;
  // The Custom kind has no caption of its own and falls back to this title.
  ui::Application().SetTitle("Programm");
  struct Case {
    ui::MsgDlgType kind;
    std::string caption;
  };
  const std::vector<Case> cases = {{ui::MsgDlgType::Warning, "Warnung"},
                                   {ui::MsgDlgType::Error, "Fehler"},
                                   {ui::MsgDlgType::Information, "Information"},
                                   {ui::MsgDlgType::Confirmation, "Bestätigung"},
                                   {ui::MsgDlgType::Custom, "Programm"}};
  for (const Case& c : cases) {
    ws->AnswerNextDialog(ui::MsgDlgBtn::Cancel);
    // The buttons are passed as Cancel, OK but recorded as OK, Cancel: the dialog puts them in its
    // own order. With no default named, the first in that order, OK, becomes the default.
    EXPECT_EQ(ui::MessageDlg("Text", c.kind, {ui::MsgDlgBtn::Cancel, ui::MsgDlgBtn::OK}, 7),
              ui::mrCancel);
    const ui::headless::DialogRecord& d = ws->Dialogs().back();
    EXPECT_EQ(d.spec.kind, c.kind);
    EXPECT_EQ(d.spec.caption, c.caption);
    EXPECT_EQ(d.spec.text, "Text");
    EXPECT_EQ(d.spec.buttons,
              (std::vector<ui::MsgDlgBtn>{ui::MsgDlgBtn::OK, ui::MsgDlgBtn::Cancel}));
    EXPECT_EQ(d.spec.defaultButton, ui::MsgDlgBtn::OK);
    EXPECT_EQ(d.spec.helpContext, 7);
    EXPECT_EQ(d.spec.position, ui::FormPosition::Default);
  }
  EXPECT_EQ(ws->Dialogs().size(), cases.size());
}

TEST(DialogTest, ResultsOfEveryWayToAnswer) {
  HeadlessScope ws;
  const ui::MsgDlgButtons yesNo{ui::MsgDlgBtn::Yes, ui::MsgDlgBtn::No};
  ws->AnswerNextDialog(ui::MsgDlgBtn::Yes);
  EXPECT_EQ(ui::MessageDlg("?", ui::MsgDlgType::Warning, yesNo, 0, ui::MsgDlgBtn::No), ui::mrYes);
  EXPECT_EQ(ws->Dialogs().back().spec.defaultButton, ui::MsgDlgBtn::No);
  ws->AnswerNextDialog(ui::MsgDlgBtn::No);
  EXPECT_EQ(ui::MessageDlg("?", ui::MsgDlgType::Warning, yesNo, 0), ui::mrNo);
  EXPECT_EQ(ws->Dialogs().back().spec.defaultButton, ui::MsgDlgBtn::Yes);
  // Enter presses the default button. That is No here, so the result differs from the first
  // button, Yes.
  ws->OnNextModal([&] { ws->PressDialogEnter(); });
  EXPECT_EQ(ui::MessageDlg("?", ui::MsgDlgType::Warning, yesNo, 0, ui::MsgDlgBtn::No), ui::mrNo);
  // Escape and the close box give mrCancel even though this dialog has no Cancel button.
  ws->AnswerNextDialogEscape();
  EXPECT_EQ(ui::MessageDlg("?", ui::MsgDlgType::Warning, yesNo, 0), ui::mrCancel);
  ws->AnswerNextDialogCloseBox();
  EXPECT_EQ(ui::MessageDlg("?", ui::MsgDlgType::Warning, yesNo, 0), ui::mrCancel);
  // This sets the result directly, so it may be a value that no button gives.
  ws->AnswerNextDialogWith(ui::mrNone);
  EXPECT_EQ(ui::MessageDlg("?", ui::MsgDlgType::Warning, yesNo, 0), ui::mrNone);
  // An empty set shows OK.
  ws->AnswerNextDialog(ui::MsgDlgBtn::OK);
  EXPECT_EQ(ui::MessageDlg("!", ui::MsgDlgType::Error, {}, 0), ui::mrOk);
  EXPECT_EQ(ws->Dialogs().back().spec.buttons, (std::vector<ui::MsgDlgBtn>{ui::MsgDlgBtn::OK}));
  // A button the dialog does not have cannot be pressed; no script is an error.
  ws->AnswerNextDialog(ui::MsgDlgBtn::Retry);
  // The failed answer is used up by this call, so the next one finds no script and throws for that
  // reason.
  EXPECT_THROW(ui::MessageDlg("?", ui::MsgDlgType::Warning, yesNo, 0), ScriptError);
  EXPECT_THROW(ui::MessageDlg("?", ui::MsgDlgType::Warning, yesNo, 0), ScriptError);
  // A throwing dialog must not stay registered as open, or later input would still meet it.
  EXPECT_FALSE(ws->DialogOpen());
}

TEST(DialogTest, BuiltDialogTakesCaptionPositionAndHelp) {
  HeadlessScope ws;
  auto dialog =
      ui::CreateMessageDialog("Zeile 1\r\nZeile 2", ui::MsgDlgType::Custom, {ui::MsgDlgBtn::OK});
  // The dialog is built but not shown yet, so these settings still reach the spec. The caption set
  // here replaces the one the kind would give.
  dialog->SetCaption("Titel");
  dialog->SetHelpContext(12);
  dialog->SetHelpFile("hilfe.chm");
  dialog->SetPosition(ui::FormPosition::ScreenCenter);
  ws->OnNextModal([&] {
    EXPECT_TRUE(ws->DialogOpen());
    EXPECT_EQ(ws->OpenDialog().spec.caption, "Titel");
    ws->PressDialogButton(ui::MsgDlgBtn::OK);
  });
  EXPECT_EQ(dialog->ShowModal(), ui::mrOk);
  // The record outlives the dialog, so spec and result can be checked after ShowModal has
  // returned.
  const ui::MessageDialogSpec& spec = ws->Dialogs().back().spec;
  EXPECT_EQ(spec.text, "Zeile 1\r\nZeile 2");
  EXPECT_EQ(spec.helpContext, 12);
  EXPECT_EQ(spec.helpFile, "hilfe.chm");
  EXPECT_EQ(spec.position, ui::FormPosition::ScreenCenter);
  EXPECT_EQ(ws->Dialogs().back().result, ui::mrOk);
}

TEST(DialogTest, DialogDeactivatesTheFormAndItsCloseActivatesItAgain) {
  HeadlessScope ws;
  Window w;
  int activations = 0;
  w.OnActivate = [&](ui::Component&) { ++activations; };
  w.Show();
  EXPECT_EQ(activations, 1);
  ws->OnNextModal([&] {
    EXPECT_FALSE(w.Active());
    // A message dialog is not a form, so while it is open no form is active at all.
    EXPECT_EQ(ws->ActiveForm(), nullptr);
    EXPECT_TRUE(ws->InputBlocked(w));
    EXPECT_FALSE(ws->Click(w.Button1));
    ws->PressDialogButton(ui::MsgDlgBtn::OK);
  });
  ui::MessageDlg("x", ui::MsgDlgType::Information, {ui::MsgDlgBtn::OK}, 0);
  EXPECT_TRUE(w.Active());
  // The second activation comes from the closing of the dialog, not from another Show.
  EXPECT_EQ(activations, 2);
}

}  // namespace
