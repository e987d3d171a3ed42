// The number chooser TForm3 on the headless widgetset.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>

#include "ui/headless/headless.h"
#include "viewer/common/box2.h"

namespace {

using ui::headless::HeadlessScope;
using viewer::TForm3;

// Each test gets a new form, but several Ask calls within one test share it, so the focus and the
// track bar position of one showing are still there when the next begins.
class ChooserTest : public ::testing::Test {
 protected:
  // Asks the way the quote store does, with the user's actions as the script.
  std::int32_t Ask(const std::string& caption, std::int32_t lower, std::int32_t upper,
                   std::int32_t start, std::function<void()> user) {
    // Bounds and start value have to be in place before the showing, which copies them to the
    // track bar and the labels.
    viewer::NumberChooser& chooser = form;
    chooser.SetChooserCaption(caption);
    chooser.LowerBound = lower;
    chooser.UpperBound = upper;
    chooser.Value = start;
    // The script is queued first because the modal call runs it and returns only when the form has
    // closed. Checks on the open form therefore belong inside the script.
    ws->OnNextModal(std::move(user));
    chooser.ShowChooserModal();
    EXPECT_FALSE(form.Visible());
    return chooser.Value;
  }

  // Declared before the form, so the widgetset exists when the form is created and is destroyed
  // after it.
  HeadlessScope ws;
  TForm3 form;
};

TEST_F(ChooserTest, LayoutAsCreated) {
  EXPECT_EQ(form.Caption(), "Box");
  EXPECT_EQ(form.Left(), 509);
  EXPECT_EQ(form.Top(), 273);
  EXPECT_EQ(form.Width(), 320);
  EXPECT_EQ(form.Height(), 185);
  EXPECT_EQ(form.Position(), ui::FormPosition::Designed);
  // With KeyPreview the form sees a key before the focused control does, so Esc can be handled
  // whether the button or the track bar has the focus.
  EXPECT_TRUE(form.KeyPreview());
  EXPECT_FALSE(form.Visible());
  EXPECT_EQ(form.TrackBar1.Left(), 24);
  EXPECT_EQ(form.TrackBar1.Top(), 24);
  EXPECT_EQ(form.TrackBar1.Width(), 272);
  EXPECT_EQ(form.TrackBar1.Height(), 40);
  EXPECT_EQ(form.TrackBar1.Min(), 1);
  EXPECT_EQ(form.TrackBar1.Max(), 100);
  EXPECT_EQ(form.TrackBar1.Position(), 1);
  EXPECT_EQ(form.TrackBar1.TabOrder(), 1);
  EXPECT_EQ(form.Button1.Caption(), "Wählen");
  EXPECT_EQ(form.Button1.TabOrder(), 0);
  EXPECT_EQ(form.Button1.Left(), 208);
  EXPECT_EQ(form.Button1.Top(), 99);
  EXPECT_EQ(form.Button1.Width(), 52);
  EXPECT_EQ(form.Button1.Height(), 41);
  struct LabelAt {
    const ui::Label& label;
    int left, top, fontHeight;
  };
  for (const LabelAt& l : {LabelAt{form.Label1, 32, 64, 0}, LabelAt{form.Label2, 280, 64, 0},
                           LabelAt{form.Label3, 120, 107, 20}, LabelAt{form.Label4, 32, 107, 20}}) {
    EXPECT_EQ(l.label.Caption(), "");
    EXPECT_EQ(l.label.Left(), l.left);
    EXPECT_EQ(l.label.Top(), l.top);
    EXPECT_EQ(l.label.FontHeight(), l.fontHeight);
    EXPECT_TRUE(l.label.AutoSize());
  }
  EXPECT_EQ(form.Label2.Alignment(), ui::Alignment::RightJustify);
  // Asks the widgetset instead of the form, to see that the caption has arrived there too.
  EXPECT_EQ(ws->StateOf(form.Button1).text, "Wählen");
}

// A plain TEST with a scope of its own, since the fixture creates its form with the default
// position. Moving the form must leave its size alone.
TEST(ChooserPositionTest, DesignPositionIsAParameter) {
  HeadlessScope ws;
  TForm3 chooser(510, 299);
  EXPECT_EQ(chooser.Left(), 510);
  EXPECT_EQ(chooser.Top(), 299);
  EXPECT_EQ(chooser.Width(), 320);
  EXPECT_EQ(chooser.Height(), 185);
}

TEST_F(ChooserTest, OpeningSetsTrackBarLabelsAndFocus) {
  Ask("Spruch", 1, 20, 7, [&] {
    EXPECT_EQ(form.Caption(), "Spruch");
    EXPECT_EQ(form.TrackBar1.Min(), 1);
    EXPECT_EQ(form.TrackBar1.Max(), 20);
    EXPECT_EQ(form.TrackBar1.Position(), 7);
    EXPECT_EQ(form.SavedValue, 7);
    EXPECT_EQ(form.Label1.Caption(), "1");
    EXPECT_EQ(form.Label2.Caption(), "20");
    EXPECT_EQ(form.Label3.Caption(), "7");
    EXPECT_EQ(form.Label4.Caption(), "Spruch");
    EXPECT_EQ(form.ActiveControl(), &form.Button1);
    EXPECT_EQ(ws->ActiveForm(), &form);
    ws->Click(form.Button1);
  });
  // The larger font of Label4 (and Label3) shows in its size: 10 px per character.
  EXPECT_EQ(form.Label4.Width(), 60);
  // The labels size themselves to their text: font height 20 gives 23 px, the default font 16 px.
  // The six letters of "Spruch" give the width of 60.
  EXPECT_EQ(form.Label4.Height(), 23);
  EXPECT_EQ(form.Label1.Height(), 16);
}

TEST_F(ChooserTest, EscAfterMovingAnswersTheStartValue) {
  EXPECT_EQ(Ask("Spruch", 1, 50, 10,
                [&] {
                  ws->DragTrackBar(form.TrackBar1, 33);
                  EXPECT_EQ(form.Label3.Caption(), "33");
                  // The drag left the focus on the track bar, so this key moves it on from 33.
                  // Value still holds 10, as the position is copied only when the focus leaves.
                  ws->PressKey(ui::vk::Right);
                  ws->PressEscape();
                }),
            10);
}

TEST_F(ChooserTest, EscAfterTheFocusLeftTheTrackBarStillAnswersTheStartValue) {
  EXPECT_EQ(Ask("Datei", 1, 41, 5,
                [&] {
                  ws->DragTrackBar(form.TrackBar1, 30);
                  // Value has now lost the start value, so Esc can answer 5 only from SavedValue,
                  // which was set at the opening.
                  ws->Focus(form.Button1);  // Value := 30
                  EXPECT_EQ(form.Value, 30);
                  ws->PressEscape();
                }),
            5);
}

TEST_F(ChooserTest, WaehlenAfterMovingAnswersThePosition) {
  EXPECT_EQ(Ask("Datei", 1, 41, 5,
                [&] {
                  ws->DragTrackBar(form.TrackBar1, 17);
                  // The click takes the focus from the track bar, and that copies 17 to Value. The
                  // button itself copies nothing, as the start values outside the range show in a
                  // later test.
                  ws->Click(form.Button1);
                }),
            17);
  // The arrow keys move the track bar once it has the focus.
  EXPECT_EQ(Ask("Datei", 1, 41, 5,
                [&] {
                  // Needed because every showing starts with the focus on the button, where arrow
                  // keys do not reach the track bar.
                  ws->Focus(form.TrackBar1);
                  ws->PressKey(ui::vk::Right);
                  ws->PressKey(ui::vk::Right);
                  // Right adds one and Up takes one away: 5, 6, 7, then 6.
                  ws->PressKey(ui::vk::Up);
                  EXPECT_EQ(form.Label3.Caption(), "6");
                  ws->Click(form.Button1);
                }),
            6);
}

TEST_F(ChooserTest, WaehlenAtOnceAnswersTheStartValueEvenOutsideTheRange) {
  struct Case {
    std::int32_t lower, upper, start, shownPosition;
  };
  // The track bar limits its position to the range, so 99 shows as 41, 2 as 5 and 0 as 1. Value
  // and SavedValue keep the number as given, and it is answered unchanged because the focus never
  // was on the track bar. The last case, 12, lies inside the range for comparison.
  for (const Case& c :
       {Case{1, 41, 99, 41}, Case{5, 41, 2, 5}, Case{1, 41, 0, 1}, Case{1, 41, 12, 12}}) {
    EXPECT_EQ(Ask("Datei", c.lower, c.upper, c.start,
                  [&] {
                    EXPECT_EQ(form.TrackBar1.Position(), c.shownPosition);
                    EXPECT_EQ(form.SavedValue, c.start);
                    EXPECT_EQ(form.Value, c.start);
                    ws->Click(form.Button1);
                  }),
              c.start);
  }
}

// Unlike Esc, the close box does not go back to SavedValue, and unlike a click on the button it
// does not take the focus from the track bar. The answer is whatever Value holds at that moment.
TEST_F(ChooserTest, CloseBoxKeepsWhatValueHeld) {
  // Untouched: the start value.
  EXPECT_EQ(Ask("Spruch", 1, 30, 99, [&] { ws->CloseBox(form); }), 99);
  // Moved, the focus still on the track bar: nothing was copied.
  EXPECT_EQ(Ask("Spruch", 1, 30, 4,
                [&] {
                  ws->DragTrackBar(form.TrackBar1, 20);
                  ws->CloseBox(form);
                }),
            4);
  // The focus left the track bar once, then it moved again: the copied position.
  EXPECT_EQ(Ask("Spruch", 1, 30, 4,
                [&] {
                  ws->DragTrackBar(form.TrackBar1, 20);
                  ws->Focus(form.Button1);
                  // Only 20 was copied when the focus went to the button. The 25 stays on the
                  // track bar, as closing copies nothing.
                  ws->DragTrackBar(form.TrackBar1, 25);
                  ws->CloseBox(form);
                }),
            20);
}

// With bounds 1 and 0 both ends of the track bar become 0, while Label1 and Label2 still show the
// bounds as they were given.
TEST_F(ChooserTest, UpperBoundBelowLowerBoundOffersUpperBoundOnly) {
  EXPECT_EQ(Ask("Spruch", 1, 0, 1,
                [&] {
                  EXPECT_EQ(form.TrackBar1.Min(), 0);
                  EXPECT_EQ(form.TrackBar1.Max(), 0);
                  EXPECT_EQ(form.TrackBar1.Position(), 0);
                  EXPECT_EQ(form.Label1.Caption(), "1");
                  EXPECT_EQ(form.Label2.Caption(), "0");
                  EXPECT_EQ(form.Label3.Caption(), "0");
                  // The drag cannot leave 0, but it gives the track bar the focus. The click then
                  // copies 0 over the start value 1, which would otherwise be the answer.
                  ws->DragTrackBar(form.TrackBar1, 1);
                  EXPECT_EQ(form.TrackBar1.Position(), 0);
                  ws->Click(form.Button1);
                }),
            0);
}

TEST_F(ChooserTest, OtherKeysHaveNoEffectOfTheWindowsOwn) {
  EXPECT_EQ(Ask("Spruch", 1, 30, 8,
                [&] {
                  ws->PressKey('A', 0, U'a');
                  // Return does not press the focused button here: the form stays open and Value
                  // stays 8.
                  ws->PressKey(ui::vk::Return, 0, U'\r');
                  ws->PressKey(ui::vk::Right);  // the button has the focus: nothing moves
                  EXPECT_TRUE(form.Visible());
                  EXPECT_EQ(form.TrackBar1.Position(), 8);
                  EXPECT_EQ(form.Value, 8);
                  ws->Click(form.Button1);
                }),
            8);
}

TEST_F(ChooserTest, EveryShowingStartsAfresh) {
  EXPECT_EQ(Ask("Spruch", 1, 30, 8,
                [&] {
                  ws->DragTrackBar(form.TrackBar1, 12);
                  // The track bar is left at 12 with the focus, the state most likely to spill
                  // over into the next showing.
                  ws->PressEscape();  // leaves the focus on the track bar
                }),
            8);
  // The next showing puts the focus on the button without copying the position.
  EXPECT_EQ(Ask("Datei", 1, 41, 3,
                [&] {
                  EXPECT_EQ(form.ActiveControl(), &form.Button1);
                  EXPECT_EQ(form.Label4.Caption(), "Datei");
                  EXPECT_EQ(form.Label3.Caption(), "3");
                  ws->Click(form.Button1);
                }),
            3);
  // The old position 12 has been replaced, and the answer 3 shows that moving the focus at the
  // opening did not overwrite Value.
  EXPECT_EQ(form.TrackBar1.Position(), 3);
}

TEST_F(ChooserTest, Label3ShowsThePositionAlsoWhenItDidNotChange) {
  // At creation the track bar stands at 1: a start value of 1 raises no change event.
  EXPECT_EQ(Ask("Spruch", 1, 10, 1,
                [&] {
                  // Label3 is created empty, so the opening has to fill it itself and cannot rely
                  // on the change event.
                  EXPECT_EQ(form.Label3.Caption(), "1");
                  ws->Click(form.Button1);
                }),
            1);
}

}  // namespace
