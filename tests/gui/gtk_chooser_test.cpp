// The number chooser (Form3) at the Linux editions' place and the message dialogs on the
// GTK widgetset: geometry, the answers for the user's ways of closing them, the dialog
// kinds; with PERNOVAL_SHOT_DIR set, screenshots of the screen while they are open.
#include <cstdlib>
#include <string>

#include "tests/gui/gtk_fixture.h"
#include "viewer/common/box2.h"
#include "viewer/common/message_helpers.h"

using namespace gtktest;

namespace {

// Searches depth first, the widget itself before its children, since the named widget may sit
// several containers deep. A hit ends the loop through its condition instead of a return, so the
// child list is still freed. The list belongs to the caller, the widgets in it do not.
bool HasWidgetNamed(GtkWidget* widget, const char* name) {
  if (g_strcmp0(gtk_widget_get_name(widget), name) == 0) return true;
  bool found = false;
  if (GTK_IS_CONTAINER(widget)) {
    GList* children = gtk_container_get_children(GTK_CONTAINER(widget));
    for (GList* l = children; l && !found; l = l->next)
      found = HasWidgetNamed(GTK_WIDGET(l->data), name);
    g_list_free(children);
  }
  return found;
}

// The start state the chooser tests calculate from: 40 lies well inside 1 to 250, so a few arrow
// steps either way cannot run into a bound.
struct Chooser : viewer::TForm3 {
  Chooser() : TForm3(510, 299) {
    SetChooserCaption("Spruch");
    LowerBound = 1;
    UpperBound = 250;
    Value = 40;
  }
};

}  // namespace

TEST_F(GtkGui, NumberChooserOpensWithItsDesignedGeometry) {
  Chooser form3;
  bool checked = false;
  // The checks are queued before the window opens because ShowChooserModal below returns only
  // after it has closed. They run inside that call, and the click at their end is what lets it
  // return.
  When([&] { return Shown(H(&form3)); },
       [&] {
         checked = true;
         EXPECT_EQ(Title(H(&form3)), "Spruch");
         // The first two numbers are the position handed to the TForm3 constructor; the other
         // boxes are relative to the form.
         EXPECT_EQ(BoxOf(form3), (Box{510, 299, 320, 185}));
         EXPECT_EQ(BoxOf(form3.TrackBar1), (Box{24, 24, 272, 40}));
         GtkRange* range = GTK_RANGE(H(&form3.TrackBar1));
         EXPECT_EQ(gtk_adjustment_get_lower(gtk_range_get_adjustment(range)), 1.0);
         EXPECT_EQ(gtk_adjustment_get_upper(gtk_range_get_adjustment(range)), 250.0);
         EXPECT_EQ(gtk_range_get_value(range), 40.0);
         EXPECT_EQ(BoxOf(form3.Button1), (Box{208, 99, 52, 41}));
         EXPECT_STREQ(gtk_button_get_label(GTK_BUTTON(H(&form3.Button1))), "Wählen");
         EXPECT_EQ(gtk_window_get_focus(GTK_WINDOW(H(&form3))), H(&form3.Button1))
             << "the button is first in tab order";
         const std::pair<ui::Label*, const char*> labels[] = {{&form3.Label1, "1"},
                                                              {&form3.Label2, "250"},
                                                              {&form3.Label3, "40"},
                                                              {&form3.Label4, "Spruch"}};
         for (auto [label, text] : labels) {
           EXPECT_EQ(LabelText(H(label)), text);
           // The size of a label's text depends on the installed font, so the expected width and
           // height are GTK's own natural size. Only the corner comes from the form.
           const GtkRequisition natural = gtktest::Natural(H(label));
           EXPECT_EQ(BoxOf(*label),
                     (Box{label->Left(), label->Top(), natural.width, natural.height}))
               << text;
         }
         EXPECT_EQ(BoxOf(form3.Label1).left, 32);
         EXPECT_EQ(BoxOf(form3.Label3).top, 107);
         // An alignment of 1.0 puts the text at the right edge, where the upper bound belongs.
         EXPECT_FLOAT_EQ(gtktest::LabelXAlign(H(&form3.Label2)), 1.0f);
         EXPECT_GT(form3.Label3.Height(), form3.Label1.Height()) << "20 px against the default";
         Screenshot("gtk-chooser");
         Click(H(&form3.Button1));
       });
  form3.ShowChooserModal();
  // Without this, a callback that never ran would let the test pass with none of its checks made.
  EXPECT_TRUE(checked);
  EXPECT_FALSE(gtk_widget_get_visible(H(&form3)));
  EXPECT_EQ(form3.Value, 40);
}

TEST_F(GtkGui, NumberChooserTakesTheArrowKeysAndGivesBackEscapesValue) {
  // `shown` is the number label's text just before closing, `value` is what the form holds
  // afterwards. They differ only for Esc: one step right shows 41, but closing gives back the
  // starting 40. With the button, two steps right give 42 in both.
  struct Case {
    const char* name;
    std::vector<guint> keys;  // on the track bar
    bool escape;              // closed by Esc instead of "Wählen"
    int value;
    std::string shown;
  };
  const Case cases[] = {
      {"right twice, Wählen", {GDK_KEY_Right, GDK_KEY_Right}, false, 42, "42"},
      {"left, Wählen", {GDK_KEY_Left}, false, 39, "39"},
      {"right, Esc", {GDK_KEY_Right}, true, 40, "41"},
  };
  for (const Case& c : cases) {
    // A new form per case makes each one start from 40, whatever the case before it chose.
    Chooser form3;
    std::string shown;
    When([&] { return Shown(H(&form3)); },
         [&] {
           // The button has the focus when the window opens, so the track bar must take it before
           // the arrow keys are sent.
           form3.TrackBar1.SetFocus();
           for (guint k : c.keys) Tap(H(&form3.TrackBar1), k);
           // Read while the window is still open, as Esc may undo the step.
           shown = LabelText(H(&form3.Label3));
           if (c.escape) {
             Tap(H(&form3.TrackBar1), GDK_KEY_Escape);
           } else {
             Click(H(&form3.Button1));
           }
         });
    form3.ShowChooserModal();
    EXPECT_EQ(form3.Value, c.value) << c.name;
    EXPECT_EQ(shown, c.shown) << c.name;
  }
}

// Runs one dialog per table row: the callback inspects the open dialog and answers it, then the
// result MessageDlg returned is compared.
TEST_F(GtkGui, MessageDialogsShowKindButtonsAndDefaultAndGiveTheAnswer) {
  enum class Answer { ClickNo, ClickOk, Return, Escape, CloseBox, ClickRetry };
  struct Case {
    const char* name;
    ui::MsgDlgType kind;
    ui::MsgDlgButtons buttons;
    ui::MsgDlgBtn defaultButton;
    Answer answer;
    ui::ModalResult result;
    std::string caption, labels;
    bool icon;
  };
  using B = ui::MsgDlgBtn;
  // Two rows cover closing without a matching button: Esc and the close box give mrCancel even
  // where no Cancel is offered. The second row makes No the default, so that Return is seen to
  // follow the default and not the first button. Labels are joined with "|", and an underscore
  // marks the mnemonic letter.
  const Case cases[] = {
      {"confirmation, No clicked",
       ui::MsgDlgType::Confirmation,
       {B::Yes, B::No},
       B::Yes,
       Answer::ClickNo,
       ui::mrNo,
       "Bestätigung",
       "_Ja|_Nein",
       true},
      {"confirmation, Return on the default",
       ui::MsgDlgType::Confirmation,
       {B::Yes, B::No},
       B::No,
       Answer::Return,
       ui::mrNo,
       "Bestätigung",
       "_Ja|_Nein",
       true},
      {"warning, Return on the first",
       ui::MsgDlgType::Warning,
       {B::OK, B::Cancel},
       B::OK,
       Answer::Return,
       ui::mrOk,
       "Warnung",
       "OK|Abbrechen",
       true},
      {"error, Esc",
       ui::MsgDlgType::Error,
       {B::Abort, B::Retry, B::Ignore},
       B::Retry,
       Answer::Escape,
       ui::mrCancel,
       "Fehler",
       "_Abbrechen|_Wiederholen|_Ignorieren",
       true},
      {"error, Retry clicked",
       ui::MsgDlgType::Error,
       {B::Abort, B::Retry, B::Ignore},
       B::Abort,
       Answer::ClickRetry,
       ui::mrRetry,
       "Fehler",
       "_Abbrechen|_Wiederholen|_Ignorieren",
       true},
      {"information, close box",
       ui::MsgDlgType::Information,
       {B::OK},
       B::OK,
       Answer::CloseBox,
       ui::mrCancel,
       "Information",
       "OK",
       true},
      {"custom, OK clicked",
       ui::MsgDlgType::Custom,
       {B::OK},
       B::OK,
       Answer::ClickOk,
       ui::mrOk,
       "Pernoval",
       "OK",
       false},
  };
  // The custom kind has no caption of its own and shows the application's title, which its row
  // expects.
  ui::Application().SetTitle("Pernoval");
  ui::Form owner;
  owner.SetBounds(100, 100, 300, 200);
  owner.Show();
  ASSERT_TRUE(Ready(H(&owner)));
  for (const Case& c : cases) {
    bool seen = false;
    // Registered before MessageDlg, which blocks until the dialog is answered. The captured
    // references stay valid because the callback runs within the same pass of the loop.
    WhenDialog(c.caption, [&](GtkWidget* dialog) {
      seen = true;
      EXPECT_EQ(ButtonLabels(dialog), c.labels) << c.name;
      EXPECT_EQ(HasWidgetNamed(dialog, "pernoval-dialog-icon"), c.icon) << c.name;
      // The message is passed with CR LF, but the dialog must show a bare LF.
      EXPECT_EQ(DialogText(dialog), "Zeile eins\nZeile zwei") << c.name;
      // Buttons are looked up by the result they give, so the check does not depend on their order
      // or caption.
      GtkWidget* def = DialogButton(dialog, ui::ButtonResult(c.defaultButton));
      EXPECT_EQ(gtk_window_get_focus(GTK_WINDOW(dialog)), def) << c.name;
      // The owner must refuse input while the dialog is open and accept it again afterwards, which
      // is checked once MessageDlg has returned.
      EXPECT_FALSE(gtk_widget_get_sensitive(H(&owner))) << c.name;
      switch (c.answer) {
        case Answer::ClickNo:
          Click(DialogButton(dialog, ui::mrNo));
          break;
        case Answer::ClickOk:
          Click(DialogButton(dialog, ui::mrOk));
          break;
        case Answer::ClickRetry:
          Click(DialogButton(dialog, ui::mrRetry));
          break;
        case Answer::Return:
          // The key goes to the dialog, not to a chosen button, so the answer depends on which
          // button is the default.
          Tap(dialog, GDK_KEY_Return);
          break;
        case Answer::Escape:
          Tap(dialog, GDK_KEY_Escape);
          break;
        case Answer::CloseBox:
          CloseBox(dialog);
          break;
      }
    });
    ui::ModalResult r =
        ui::MessageDlg("Zeile eins\r\nZeile zwei", c.kind, c.buttons, 0, c.defaultButton);
    EXPECT_TRUE(seen) << c.name;
    EXPECT_EQ(r, c.result) << c.name;
    EXPECT_TRUE(gtk_widget_get_sensitive(H(&owner))) << c.name;
  }
}

TEST_F(GtkGui, ACaptionedMessageIsCentredOnTheScreenWithoutIcon) {
  ui::ModalResult r = ui::mrNone;
  WhenDialog("System-Meldung", [&](GtkWidget* dialog) {
    EXPECT_FALSE(HasWidgetNamed(dialog, "pernoval-dialog-icon"));
    EXPECT_EQ(DialogText(dialog), "Keine Sprüche gefunden.");
    int x = 0, y = 0;
    gdk_window_get_origin(gtk_widget_get_window(dialog), &x, &y);
    const int w = gtktest::Allocated(dialog).width, h = gtktest::Allocated(dialog).height;
    ui::Size screen = ui::ScreenSize();
    // Halving drops the remainder, hence the tolerance of one pixel: 1280 - 301 = 979 gives 489,
    // though the exact middle is 489.5.
    EXPECT_NEAR(x, (screen.width - w) / 2, 1);
    EXPECT_NEAR(y, (screen.height - h) / 2, 1);
    Screenshot("gtk-message");
    Tap(dialog, GDK_KEY_Return);
  });
  viewer::ShowSystemMessage("Keine Sprüche gefunden.");
  (void)r;
}

TEST_F(GtkGui, ScreenshotsOfTheDialogKinds) {
  // This test only produces pictures and checks nothing about the dialogs, so it is skipped when
  // there is no folder to put them in.
  if (!std::getenv("PERNOVAL_SHOT_DIR")) GTEST_SKIP() << "PERNOVAL_SHOT_DIR not set";
  const std::pair<ui::MsgDlgType, const char*> kinds[] = {
      {ui::MsgDlgType::Information, "Information"},
      {ui::MsgDlgType::Warning, "Warnung"},
      {ui::MsgDlgType::Error, "Fehler"},
      {ui::MsgDlgType::Confirmation, "Bestätigung"}};
  for (auto [kind, caption] : kinds) {
    // The caption is copied into a std::string because "gtk-" + caption would not compile with two
    // character pointers.
    WhenDialog(caption, [&, caption = std::string(caption)](GtkWidget* dialog) {
      Screenshot("gtk-" + caption);
      // Each dialog has to be closed here, or MessageDlg would not return and the next kind would
      // never open.
      Tap(dialog, GDK_KEY_Escape);
    });
    ui::MessageDlg("Die Datei „zitate.txt“ fehlt.", kind,
                   {ui::MsgDlgBtn::OK, ui::MsgDlgBtn::Cancel}, 0);
  }
}

TEST_F(GtkGui, ADialogAtItsDefaultPlaceIsCentredOnTheActiveWindow) {
  ui::Form owner;
  owner.SetBounds(100, 150, 400, 300);
  owner.Show();
  ASSERT_TRUE(Ready(H(&owner)));
  bool seen = false;
  WhenDialog("Information", [&](GtkWidget* dialog) {
    seen = true;
    // The link to the parent window is checked as well as the position, since the right place
    // alone would not prove whose dialog it is.
    EXPECT_EQ(gtk_window_get_transient_for(GTK_WINDOW(dialog)), GTK_WINDOW(H(&owner)));
    int x = 0, y = 0;
    gdk_window_get_origin(gtk_widget_get_window(dialog), &x, &y);
    const int w = gtktest::Allocated(dialog).width, h = gtktest::Allocated(dialog).height;
    // The owner's middle is 100 + 200 = 300 across and 150 + 150 = 300 down. Two pixels are
    // allowed because both the dialog's position and half its size may be rounded.
    EXPECT_NEAR(x + w / 2, 100 + 400 / 2, 2);
    EXPECT_NEAR(y + h / 2, 150 + 300 / 2, 2);
    Tap(dialog, GDK_KEY_Return);
  });
  viewer::ShowInfo("Gespeichert.");
  EXPECT_TRUE(seen);
}

// Each byte that is not valid UTF-8 must become U+FFFD, whose encoding is EF BF BD. E4 would open
// a three-byte sequence, but the "s" after it cannot continue one, so only E4 is replaced and "se"
// survives.
TEST_F(GtkGui, MalformedUtf8ReachesGtkAsReplacementCharacters) {
  ui::Form form;
  ui::Label label{form};
  form.SetCaption("Zitat \xFF");
  label.SetCaption("K\xE4se");  // Windows-1252, not UTF-8
  EXPECT_EQ(Title(H(&form)), "Zitat \xEF\xBF\xBD");
  EXPECT_EQ(LabelText(H(&label)),
            "K\xEF\xBF\xBD"
            "se");
  // The label must still be measured and given a width after the replacement.
  EXPECT_GT(label.Width(), 0);
}

TEST_F(GtkGui, AMessageDialogHandsTheActivationBackToItsOwner) {
  ui::Form owner;
  owner.SetBounds(100, 150, 400, 300);
  int activations = 0;
  owner.OnActivate = [&](ui::Component&) { ++activations; };
  owner.Show();
  ASSERT_TRUE(Ready(H(&owner)));
  // The activation from Show has to arrive before the dialog opens; coming late, it could be
  // mistaken for the one that follows the dialog.
  ASSERT_TRUE(WaitUntil([&] { return activations == 1; }));
  // Starts as true so that the check for false below also fails if the dialog callback never ran.
  bool activeDuring = true;
  WhenDialog("Information", [&](GtkWidget* dialog) {
    activeDuring = owner.Active();
    Tap(dialog, GDK_KEY_Return);
  });
  viewer::ShowInfo("Gespeichert.");
  // The activation comes back through the message loop: wait for it, not for a time.
  EXPECT_TRUE(WaitUntil([&] { return activations == 2 && owner.Active(); }));
  EXPECT_FALSE(activeDuring);
  EXPECT_TRUE(owner.Active());
  // Exactly two activations are expected, one from Show and one from the dialog closing; a
  // repeated event would raise the count.
  EXPECT_EQ(activations, 2);
  // Asks GTK itself, so that the form's own record of being active is not the only evidence.
  EXPECT_TRUE(gtk_window_is_active(GTK_WINDOW(H(&owner))));
}
