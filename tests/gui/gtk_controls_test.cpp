// Controls on the GTK widgetset: labels (measuring, wrapping, alignment, font height),
// the memo (lines, selection, copy, scroll bar), the track bar, buttons, timers, the
// clipboard and the screen size.
#include <algorithm>
#include <string>
#include <vector>

#include "tests/gui/gtk_fixture.h"

using namespace gtktest;

namespace {

// Drives the component classes against real GTK widgets and checks both sides of the mapping. The
// form tests set properties on a component, show its form, wait for GTK to be ready and then read
// the native widget behind the component, which H returns. Traffic also runs the other way: keys,
// clicks and direct GTK calls change the widget, and the component must report the new state.
// Sizes need care, because GTK lays out later than the call that causes it, so those checks wait
// on a condition instead of reading at once. Timers and the clipboard are tested without a form.
struct ControlsForm : ui::Form {
  ui::Label Label{*this};
  ui::Memo Memo{*this};
  ui::TrackBar Track{*this};
  ui::Button Button{*this};
  ControlsForm() {
    SetBounds(50, 60, 400, 300);
    // Width and height are 0 because the label sizes itself: the tests expect the natural size of
    // its text here, at the unchanged position 10, 10.
    Label.SetBounds(10, 10, 0, 0);
    Memo.SetBounds(10, 100, 200, 80);
    Track.SetBounds(10, 200, 272, 40);
    Button.SetBounds(300, 200, 52, 41);
  }
};

// The pixel size of the font a widget draws with (GTK keeps it in points).
double FontPx(GtkWidget* widget) {
  return gtktest::FontPixels(widget);
}

// Takes the memo's outer widget, a scrolled window, and reads the text view inside it. With
// nothing selected both iterators stand at the same place and the result is empty. The text comes
// back as GTK holds it, with LF line ends, so it can differ from SelText for a selection that
// crosses a CR LF.
std::string NativeSelection(GtkWidget* scrolled) {
  GtkTextBuffer* b = gtk_text_view_get_buffer(GTK_TEXT_VIEW(gtk_bin_get_child(GTK_BIN(scrolled))));
  GtkTextIter s, e;
  gtk_text_buffer_get_selection_bounds(b, &s, &e);
  gchar* t = gtk_text_buffer_get_text(b, &s, &e, FALSE);
  std::string out = t;
  g_free(t);
  return out;
}

}  // namespace

TEST_F(GtkGui, AnAutoSizeLabelTakesTheSizeGtkGivesItsTextInItsFont) {
  ControlsForm form;
  form.Show();
  ASSERT_TRUE(Ready(H(&form)));
  struct Case {
    std::string text;
    int fontHeight;
  };
  // A font height of 0 stands for the default font. The empty text is the case in which the
  // label's own width can be 0 while GTK still allocates one pixel. The last entry matters after
  // the loop, where the native label must still hold "WWWW".
  const Case cases[] = {{"Hallo Welt", 0}, {"Grüße, Äpfel", 20}, {"250", 0}, {"eins\r\nzwei", 0},
                        {"", 0},           {"WWWW", 13}};
  int defaultHeight = 0;
  for (const Case& c : cases) {
    form.Label.SetFontHeight(c.fontHeight);
    form.Label.SetCaption(c.text);
    GtkWidget* native = H(&form.Label);
    // GTK 3 applies a new font to the size it asks for, and allocates, at its next frame.
    EXPECT_TRUE(WaitUntil([&] {
      // The natural size is asked for anew on every try, since it changes once the font is
      // applied. The wait ends only when three things agree: what GTK asks for, what the component
      // reports and what GTK allocated.
      const GtkRequisition n = gtktest::Natural(native);
      return n.width == form.Label.Width() && n.height == form.Label.Height() &&
             BoxOf(form.Label) == Box{10, 10, std::max(n.width, 1), n.height};
    })) << c.text;
    // The same sizes are compared again once things have settled, so a match that held only for a
    // moment during layout does not pass.
    Settle();
    // Only a height that was set can be compared; with 0 the pixel size depends on the desktop's
    // font settings.
    if (c.fontHeight > 0) {
      EXPECT_DOUBLE_EQ(FontPx(native), c.fontHeight) << c.text;
    }
    const GtkRequisition natural = gtktest::Natural(native);
    EXPECT_EQ(form.Label.Width(), natural.width) << c.text;
    EXPECT_EQ(form.Label.Height(), natural.height) << c.text;
    // GTK allocates at least one pixel.
    EXPECT_EQ(BoxOf(form.Label), (Box{10, 10, std::max(natural.width, 1), natural.height}))
        << c.text;
    // Remembers the height of one line in the default font, the yardstick for the two-line checks
    // after the loop.
    if (c.text == "Hallo Welt") defaultHeight = natural.height;
  }
  EXPECT_STREQ(gtk_label_get_text(GTK_LABEL(H(&form.Label))), "WWWW");
  form.Label.SetCaption("eins\r\nzwei");
  EXPECT_STREQ(gtk_label_get_text(GTK_LABEL(H(&form.Label))), "eins\nzwei");
  // The loop left the font at 13 pixels, so the default has to be restored before the height is
  // compared with defaultHeight.
  form.Label.SetFontHeight(0);
  form.Label.SetCaption("eins\r\nzwei");
  // Two pixels of slack allow for two lines being slightly less than twice one line: with a line
  // of 17 pixels, 32 are enough.
  EXPECT_GE(form.Label.Height(), 2 * defaultHeight - 2) << "two lines";
  form.Label.SetFontHeight(30);
  EXPECT_GT(form.Label.Height(), 4 * defaultHeight) << "two lines at 30 px";
}

TEST_F(GtkGui, AWordWrappedLabelKeepsItsWidthAndTakesTheWrappedHeight) {
  ControlsForm form;
  form.Label.SetAutoSize(true);
  form.Label.SetWordWrap(true);
  // The width of 120 is the limit to wrap at and has to survive, while the height of 0 is replaced
  // by what the wrapped text needs.
  form.Label.SetBounds(10, 10, 120, 0);
  form.Label.SetCaption("Der Weise spricht wenig, aber er hört viel zu und lernt");
  form.Show();
  ASSERT_TRUE(Ready(H(&form)));
  GtkWidget* native = H(&form.Label);
  EXPECT_TRUE(gtk_label_get_line_wrap(GTK_LABEL(native)));
  const int natural = gtktest::NaturalHeightForWidth(native, 120);
  EXPECT_EQ(form.Label.Width(), 120);
  EXPECT_EQ(form.Label.Height(), natural);
  EXPECT_EQ(BoxOf(form.Label), (Box{10, 10, 120, natural}));
  // Without wrapping the label is free to follow its text again, so its width grows past 120 and
  // its height becomes that of a single line, which then measures the wrapped height from before.
  form.Label.SetWordWrap(false);
  int oneLine = form.Label.Height();
  EXPECT_GT(form.Label.Width(), 120);
  // Three pixels of slack, one for each line: if one line is 17 pixels high, the wrapped text must
  // reach 48.
  EXPECT_GE(natural, 3 * oneLine - 3) << "at least three lines when wrapped";
}

TEST_F(GtkGui, LabelAlignmentIsMirrored) {
  ControlsForm form;
  // LeftJustify comes last so that 0.0 has to be set back from 0.5. Placed first, it could pass
  // merely because the label already started out at the left.
  const std::pair<ui::Alignment, float> cases[] = {{ui::Alignment::RightJustify, 1.0f},
                                                   {ui::Alignment::Center, 0.5f},
                                                   {ui::Alignment::LeftJustify, 0.0f}};
  for (auto [alignment, xalign] : cases) {
    form.Label.SetAlignment(alignment);
    EXPECT_FLOAT_EQ(gtktest::LabelXAlign(H(&form.Label)), xalign);
  }
}

TEST_F(GtkGui, TheMemoShowsLinesAndMapsTheSelectionToTheComponentsText) {
  ControlsForm form;
  form.Memo.SetReadOnly(true);
  // Mixes CR LF, LF and a lone CR on purpose. GTK holds each of them as one LF, so component
  // offsets and native offsets drift apart by one after the CR LF, and only there.
  form.Memo.SetText("Zeile eins\r\nÄrger zwei\nDrei\rVier");
  form.Show();
  ASSERT_TRUE(Ready(H(&form)));
  GtkWidget* scrolled = H(&form.Memo);
  GtkTextView* view = GTK_TEXT_VIEW(gtk_bin_get_child(GTK_BIN(scrolled)));
  EXPECT_EQ(MemoText(scrolled), "Zeile eins\nÄrger zwei\nDrei\nVier");
  EXPECT_FALSE(gtk_text_view_get_editable(view));
  EXPECT_EQ(gtk_text_view_get_wrap_mode(view), GTK_WRAP_WORD_CHAR);
  EXPECT_EQ(BoxOf(form.Memo), (Box{10, 100, 200, 80}));

  // "Ärger" starts after the CR LF: code point 12 of the component's text.
  form.Memo.SetSelection(12, 5);
  // Component offset 12 is native offset 11, because "Zeile eins" has 10 code points and the CR LF
  // counts as two in the component but one in GTK. Counting bytes would also go wrong here, as Ä
  // takes two in UTF-8.
  EXPECT_EQ(NativeSelection(scrolled), "Ärger");
  EXPECT_EQ(form.Memo.SelText(), "Ärger");
  // Across the CR LF: "eins\r\nÄ" is 7 code points.
  form.Memo.SetSelection(6, 7);
  // Seven code points in the component are six characters in GTK, so the length has to be
  // converted as well as the start.
  EXPECT_EQ(NativeSelection(scrolled), "eins\nÄ");
  // A selection made in the native widget, read back in the component's numbers.
  GtkTextBuffer* buffer = gtk_text_view_get_buffer(view);
  GtkTextIter a, b;
  gtk_text_buffer_get_iter_at_offset(buffer, &a, 22);  // "Drei"
  gtk_text_buffer_get_iter_at_offset(buffer, &b, 26);
  gtk_text_buffer_select_range(buffer, &a, &b);
  // Native 22 becomes 23 through the one CR LF before it. The LF after "zwei" adds nothing, and
  // the length stays 4 because the selection crosses no line end.
  EXPECT_EQ(form.Memo.SelStart(), 23);
  EXPECT_EQ(form.Memo.SelLength(), 4);
  EXPECT_EQ(form.Memo.SelText(), "Drei");
  form.Memo.CopyToClipboard();
  EXPECT_EQ(ui::Clipboard().AsText(), "Drei");
  form.Memo.SelectAll();
  EXPECT_EQ(NativeSelection(scrolled), "Zeile eins\nÄrger zwei\nDrei\nVier");

  form.Memo.SetWordWrap(false);
  EXPECT_EQ(gtk_text_view_get_wrap_mode(view), GTK_WRAP_NONE);
  form.Memo.SetReadOnly(false);
  EXPECT_TRUE(gtk_text_view_get_editable(view));
}

TEST_F(GtkGui, AnAutoVerticalMemoShowsItsScrollBarOnlyWhenTheLinesDoNotFit) {
  ControlsForm form;
  form.Memo.SetScrollBars(ui::ScrollStyle::AutoVertical);
  form.Memo.SetText("Kurz");
  form.Show();
  ASSERT_TRUE(Ready(H(&form)));
  // The scroll bar widget exists whether it is shown or not, so this one pointer serves for the
  // whole test.
  GtkWidget* bar = gtk_scrolled_window_get_vscrollbar(GTK_SCROLLED_WINDOW(H(&form.Memo)));
  EXPECT_FALSE(ScrollBarShown(bar));
  std::string lines;
  for (int i = 0; i < 30; ++i) lines += "Zeile " + std::to_string(i) + "\r\n";
  form.Memo.SetText(lines);
  EXPECT_TRUE(WaitUntil([&] { return ScrollBarShown(bar); }));
  form.Memo.SetText("Kurz");
  EXPECT_TRUE(WaitUntil([&] { return !ScrollBarShown(bar); }));
  // The text is still the short "Kurz", which fits, so the bar can only come back because this
  // style shows it regardless of the content.
  form.Memo.SetScrollBars(ui::ScrollStyle::Vertical);
  EXPECT_TRUE(WaitUntil([&] { return ScrollBarShown(bar); }));
}

TEST_F(GtkGui, TheTrackBarMirrorsRangeAndPositionAndReportsTheUsersMoves) {
  ControlsForm form;
  std::vector<int> changes;
  // Connected before the range is set, so that the single 40 expected below also proves that
  // SetMin, SetMax and the creation of the native widget report no change.
  form.Track.OnChange = [&](ui::Component&) { changes.push_back(form.Track.Position()); };
  form.Track.SetMin(1);
  form.Track.SetMax(250);
  form.Track.SetPosition(40);
  form.Show();
  form.Track.SetFocus();
  ASSERT_TRUE(Ready(H(&form)));
  GtkRange* range = GTK_RANGE(H(&form.Track));
  GtkAdjustment* adj = gtk_range_get_adjustment(range);
  EXPECT_EQ(gtk_adjustment_get_lower(adj), 1.0);
  EXPECT_EQ(gtk_adjustment_get_upper(adj), 250.0);
  EXPECT_EQ(gtk_range_get_value(range), 40.0);
  EXPECT_EQ(changes, (std::vector<int>{40})) << "one OnChange for the component's own move";
  EXPECT_EQ(BoxOf(form.Track), (Box{10, 200, 272, 40}));

  changes.clear();
  // The arrow keys as the headless widgetset and Windows do it: left and up -1, right
  // and down +1.
  const std::pair<guint, int> keys[] = {{GDK_KEY_Right, 41},
                                        {GDK_KEY_Right, 42},
                                        {GDK_KEY_Left, 41},
                                        {GDK_KEY_Down, 42},
                                        {GDK_KEY_Up, 41}};
  std::vector<int> expected;
  for (auto [keyval, position] : keys) {
    Tap(H(&form.Track), keyval);
    EXPECT_EQ(form.Track.Position(), position) << gdk_keyval_name(keyval);
    EXPECT_EQ(gtk_range_get_value(range), double(position));
    expected.push_back(position);
  }
  // Five keys must give exactly five reports, which also catches a move that is reported twice as
  // it passes between widget and component.
  EXPECT_EQ(changes, expected);

  // A change of the native value (a drag) reaches the component.
  changes.clear();
  // No message loop has to run in between: the component must have taken the value, and reported
  // it once, by the time this call returns.
  gtk_range_set_value(range, 100);
  EXPECT_EQ(form.Track.Position(), 100);
  EXPECT_EQ(changes, (std::vector<int>{100}));

  // Range rules of the component, mirrored: Max below Min leaves one value.
  form.Track.SetMax(0);
  // The minimum was 1 and the position 100. Setting the maximum to 0 pulls both down with it, so
  // lower bound, upper bound and value all end at 0.
  EXPECT_EQ(gtk_adjustment_get_lower(adj), 0.0);
  EXPECT_EQ(gtk_adjustment_get_upper(adj), 0.0);
  EXPECT_EQ(gtk_range_get_value(range), 0.0);
  EXPECT_EQ(form.Track.Position(), 0);
}

TEST_F(GtkGui, ButtonsTakeClicksOnlyWhenEnabled) {
  ControlsForm form;
  form.Button.SetCaption("&Wählen");
  int clicks = 0;
  form.Button.OnClick = [&](ui::Component&) { ++clicks; };
  form.Show();
  ASSERT_TRUE(Ready(H(&form)));
  GtkWidget* native = H(&form.Button);
  // The component marks the access key with &, GTK with an underscore, and GTK honours it only
  // with use_underline switched on, which is checked next.
  EXPECT_STREQ(gtk_button_get_label(GTK_BUTTON(native)), "_Wählen");
  EXPECT_TRUE(gtk_button_get_use_underline(GTK_BUTTON(native)));
  EXPECT_EQ(BoxOf(form.Button), (Box{300, 200, 52, 41}));
  Click(native);
  EXPECT_EQ(clicks, 1);
  Tap(native, GDK_KEY_space);  // the focused button takes the space bar
  EXPECT_EQ(clicks, 2);
  form.Button.SetEnabled(false);
  EXPECT_FALSE(gtk_widget_get_sensitive(native));
  Click(native);
  EXPECT_EQ(clicks, 2);
  form.Button.SetFontHeight(18);
  // The font is read from the button's child, the label that draws the caption, and not from the
  // button itself.
  EXPECT_DOUBLE_EQ(FontPx(gtk_bin_get_child(GTK_BIN(native))), 18.0) << "the caption's font";
}

namespace {

// Controls of every kind, a label between the others.
struct MixedForm : ui::Form {
  // Members are constructed in the order they are declared, and each joins the form as it is
  // constructed. The tests compare the client area's children with this order, so moving a member
  // here breaks them.
  ui::Button Button{*this};
  ui::Label Label{*this};
  ui::Memo Memo{*this};
  ui::TrackBar Track{*this};
  ui::Label Last{*this};
  MixedForm() {
    SetBounds(70, 80, 420, 300);
    Button.SetBounds(300, 200, 52, 41);
    Label.SetBounds(10, 10, 0, 0);
    Memo.SetBounds(10, 100, 200, 80);
    Track.SetBounds(10, 200, 272, 40);
    Last.SetBounds(10, 260, 0, 0);
  }
};

std::vector<GtkWidget*> ChildrenOf(GtkWidget* container) {
  std::vector<GtkWidget*> out;
  GList* all = gtk_container_get_children(GTK_CONTAINER(container));
  // The list is the caller's to free, but the widgets in it still belong to the container, so only
  // the list is released.
  for (GList* l = all; l; l = l->next) out.push_back(GTK_WIDGET(l->data));
  g_list_free(all);
  return out;
}

}  // namespace

TEST_F(GtkGui, WhatIsSetOnTheControlsOfAHiddenFormIsOnTheirWidgetsWhenItShows) {
  // No widget is asked for until the form is shown. Asking earlier would create the widgets early,
  // and the test would no longer cover settings that have to be carried over when they are made.
  MixedForm form;
  form.Button.SetCaption("&Los");
  form.Button.SetEnabled(false);
  form.Label.SetCaption("Oben");
  form.Memo.SetText("eins\r\nzwei");
  // "eins" and the CR LF take six code points, so the selection is "zwei"; in GTK's text the same
  // word starts at 5.
  form.Memo.SetSelection(6, 4);
  form.Track.SetMax(20);
  form.Track.SetPosition(7);
  form.Track.SetVisible(false);
  form.Last.SetFontHeight(20);
  form.Last.SetCaption("Unten");
  form.Show();
  ASSERT_TRUE(Ready(H(&form)));
  // The client area holds the controls in the order of their creation.
  EXPECT_EQ(ChildrenOf(Client(form)),
            (std::vector<GtkWidget*>{H(&form.Button), H(&form.Label), H(&form.Memo), H(&form.Track),
                                     H(&form.Last)}));
  EXPECT_STREQ(gtk_button_get_label(GTK_BUTTON(H(&form.Button))), "_Los");
  EXPECT_FALSE(gtk_widget_get_sensitive(H(&form.Button)));
  EXPECT_EQ(BoxOf(form.Button), (Box{300, 200, 52, 41}));
  EXPECT_EQ(MemoText(H(&form.Memo)), "eins\nzwei");
  EXPECT_EQ(NativeSelection(H(&form.Memo)), "zwei");
  EXPECT_EQ(form.Memo.SelStart(), 6);
  EXPECT_EQ(BoxOf(form.Memo), (Box{10, 100, 200, 80}));
  EXPECT_EQ(gtk_range_get_value(GTK_RANGE(H(&form.Track))), 7.0);
  EXPECT_EQ(gtk_adjustment_get_upper(gtk_range_get_adjustment(GTK_RANGE(H(&form.Track)))), 20.0);
  // Hiding the track bar affects only its visibility: it has its widget, its range and its place
  // among the children like the others.
  EXPECT_FALSE(gtk_widget_get_visible(H(&form.Track)));
  EXPECT_EQ(LabelText(H(&form.Last)), "Unten");
  EXPECT_DOUBLE_EQ(FontPx(H(&form.Last)), 20.0);
  const GtkRequisition last = gtktest::Natural(H(&form.Last));
  EXPECT_EQ(BoxOf(form.Last), (Box{10, 260, last.width, last.height}));
}

TEST_F(GtkGui, TheControlsOfAHiddenFormHaveTheirWidgetsWhenAskedForAndTheFormStaysHidden) {
  MixedForm form;
  form.Button.SetCaption("OK");
  form.Memo.SetText("Text");
  form.Memo.SetSelection(1, 2);
  // The selection as the memo's widget holds it.
  EXPECT_EQ(form.Memo.SelStart(), 1);
  EXPECT_EQ(form.Memo.SelLength(), 2);
  GtkWidget* button = H(&form.Button);
  ASSERT_NE(button, nullptr);
  EXPECT_STREQ(gtk_button_get_label(GTK_BUTTON(button)), "OK");
  EXPECT_EQ(gtk_widget_get_parent(button), Client(form));
  EXPECT_EQ(MemoText(H(&form.Memo)), "Text");
  EXPECT_EQ(ChildrenOf(Client(form)),
            (std::vector<GtkWidget*>{button, H(&form.Label), H(&form.Memo), H(&form.Track),
                                     H(&form.Last)}));
  // Asking for the controls' widgets also brought the form's own widget into being, but that must
  // not make the window appear.
  EXPECT_FALSE(gtk_widget_get_visible(H(&form)));
  // Changes now reach the widgets at once.
  form.Button.SetCaption("Halt");
  EXPECT_STREQ(gtk_button_get_label(GTK_BUTTON(button)), "Halt");
  // A control created on the form now is made at once, behind the others.
  ui::Button late(form);
  // This button is declared after the form and is therefore destroyed before it, while the form it
  // sits on still exists.
  late.SetCaption("Neu");
  EXPECT_EQ(ChildrenOf(Client(form)).back(), H(&late));
  EXPECT_STREQ(gtk_button_get_label(GTK_BUTTON(H(&late))), "Neu");
}

TEST_F(GtkGui, TimersTickThroughTheMessageLoopUntilStopped) {
  ui::Timer timer;
  timer.SetInterval(20);
  int ticks = 0;
  timer.OnTimer = [&](ui::Component&) {
    // The timer is stopped from inside its own handler, which must take effect at once: a sixth
    // tick before the loop ends would break the count below.
    if (++ticks == 5) timer.SetEnabled(false);
  };
  bool done = false;
  When([&] { return ticks >= 5; }, [&] { done = true; });
  ws_->RunMessageLoop([&] { return done; });
  EXPECT_EQ(ticks, 5);

  // A timer destroyed by its own handler.
  auto owned = std::make_unique<ui::Timer>();
  owned->SetInterval(10);
  int ownedTicks = 0;
  owned->OnTimer = [&](ui::Component&) {
    // Counted before the reset, because the reset destroys the timer together with the handler
    // stored in it. Nothing the lambda captured may be used after that.
    ++ownedTicks;
    owned.reset();
  };
  EXPECT_TRUE(WaitUntil([&] { return ownedTicks == 1; }));
  Pump(50);  // and no second tick
  EXPECT_EQ(ownedTicks, 1);

  ui::Timer off;
  off.SetInterval(10);
  off.SetEnabled(false);
  int offTicks = 0;
  off.OnTimer = [&](ui::Component&) { ++offTicks; };
  Pump(60);  // a time in which a running timer would tick
  EXPECT_EQ(offTicks, 0);
}

TEST_F(GtkGui, TheClipboardRoundTripsUtf8AndTheScreenIsTheDisplays) {
  ui::Clipboard().SetAsText("Grüße – 引用 ✓");
  gchar* native = gtk_clipboard_wait_for_text(gtk_clipboard_get(GDK_SELECTION_CLIPBOARD));
  // GTK returns null when the clipboard holds no text, so the test stops here before comparing.
  // Otherwise the string is a copy that has to be freed.
  ASSERT_NE(native, nullptr);
  EXPECT_STREQ(native, "Grüße – 引用 ✓");
  g_free(native);
  // The other direction: text put on the clipboard through GTK must be readable by the component.
  // The length of -1 tells GTK to take the string up to its terminating zero.
  gtk_clipboard_set_text(gtk_clipboard_get(GDK_SELECTION_CLIPBOARD), "Öl", -1);
  EXPECT_EQ(ui::Clipboard().AsText(), "Öl");

  const Box root = gtktest::RootSize();
  EXPECT_EQ(ui::ScreenSize(), (ui::Size{root.width, root.height}));
  // Without this, the comparison above would also hold if both sides reported a width and height
  // of 0.
  EXPECT_GT(root.width, 0);
}
