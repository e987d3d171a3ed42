// The windows of edition 4.67 on the GTK widgetset (label "gui"; skipped without a
// display), driven by real pointer clicks: the main window's place, title and menu, Zeigen
// opening the memo quote window and its button closing it, Parameter opening its submenu
// and an item there showing its message, the label quote window, and Ende asking the exit
// question, answered Nein. With PERNOVAL_SHOT_DIR set, screenshots.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "tests/gui/gtk_fixture.h"
#include "tests/support/process.h"
#include "viewer/linux/e467/moxilend_main.h"
#include "viewer/linux/e467/spruch_anz.h"

using namespace gtktest;
using namespace viewer::e467;

namespace {

// The visible message dialog, whatever its title; nullptr when there is none.
GtkWidget* AnyDialog() {
  GtkWidget* found = nullptr;
  GList* all = gtk_window_list_toplevels();
  for (GList* l = all; l; l = l->next)
    if (GTK_IS_DIALOG(l->data) && gtk_widget_get_visible(GTK_WIDGET(l->data)))
      found = GTK_WIDGET(l->data);
  g_list_free(all);
  return found;
}

class E467Gtk : public GtkGui {
 protected:
  void SetUp() override {
    GtkGui::SetUp();
    if (IsSkipped()) return;
    // Every file of this edition's range 1 to 41, one quote each: a random file shows it.
    for (int n = 1; n <= 41; ++n) {
      char name[16];
      std::snprintf(name, sizeof name, "zitate.%03d", n);
      testsupport::WriteFileBytes(quotes / name, "Erste Zeile\nzweite Zeile\n###\n");
    }
    setenv("PERNOVAL", quotes.path().c_str(), 1);
    setenv("HOME", home.path().c_str(), 1);
  }
  void TearDown() override {
    GtkGui::TearDown();
    Form1 = nullptr;
    Form2M = nullptr;
    Form2L = nullptr;
    unsetenv("PERNOVAL");
  }

  // The program start: the windows in their order, the main window shown and settled.
  TForm1& Start() {
    Form1 = &ui::Application().CreateForm<TForm1>();
    Form2M = &ui::Application().CreateForm<TForm2M>();
    Form2L = &ui::Application().CreateForm<TForm2L>();
    Form1->Show();
    EXPECT_TRUE(Ready(H(Form1)));
    return *Form1;
  }

  testsupport::TempDir quotes;
  testsupport::TempDir home;
};

TEST_F(E467Gtk, TheMainWindowOpensAtItsPlaceWithTitleAndMenu) {
  TForm1& f = Start();
  EXPECT_EQ(Title(H(&f)), "Pernoval");
  EXPECT_EQ(BoxOf(f), (Box{274, 146, 1004, 622}));
  for (ui::MenuItem* item : {&f.miZeigen, &f.miNochmal, &f.mIParameter, &f.miAutor, &f.miEnde})
    EXPECT_TRUE(gtk_widget_get_sensitive(H(item))) << item->Caption();
  Screenshot("gtk-e467-main");
}

// One click on Zeigen opens the memo quote window with the quote; one click on its button
// closes it, and the main window takes the next click.
TEST_F(E467Gtk, ZeigenShowsTheQuoteInTheMemoWindowAndItsButtonClosesIt) {
  TForm1& f = Start();
  bool checked = false;
  When([&] { return Shown(H(Form2M)); },
       [&] {
         Settle();
         checked = true;
         EXPECT_EQ(Title(H(Form2M)), "Spruch");
         EXPECT_EQ(MemoText(H(&Form2M->Memo1)), "Erste Zeile\nzweite Zeile\n");
         const std::string numbers = LabelText(H(&Form2M->Label1));
         EXPECT_EQ(numbers.size(), 8u) << numbers;
         EXPECT_EQ(numbers.substr(2), " # 001") << "file in two digits, quote in three";
         Screenshot("gtk-e467-memo");
         EXPECT_TRUE(PointerClick(H(&Form2M->Button1)));
       });
  ASSERT_TRUE(PointerClick(H(&f.miZeigen)));
  ASSERT_TRUE(WaitUntil([&] { return checked && !gtk_widget_get_visible(H(Form2M)); }));
  // The next click on the main window's menu works as the first did.
  checked = false;
  When([&] { return Shown(H(Form2M)); },
       [&] {
         checked = true;
         EXPECT_TRUE(PointerClick(H(&Form2M->Button1)));
       });
  ASSERT_TRUE(PointerClick(H(&f.miNochmal)));
  EXPECT_TRUE(WaitUntil([&] { return checked && !gtk_widget_get_visible(H(Form2M)); }));
}

// Parameter opens its submenu on one click; one click on "Anzeigen" there shows the
// parameters in a message, whose OK takes one click.
TEST_F(E467Gtk, ParameterOpensItsSubmenuAndAnItemThereShowsItsMessage) {
  TForm1& f = Start();
  GtkWidget* submenu = gtk_menu_item_get_submenu(GTK_MENU_ITEM(H(&f.mIParameter)));
  ASSERT_NE(submenu, nullptr);
  ASSERT_TRUE(PointerClick(H(&f.mIParameter)));
  ASSERT_TRUE(WaitShown(gtk_widget_get_toplevel(submenu))) << "the submenu opens";
  bool answered = false;
  When([] { return AnyDialog() && Shown(AnyDialog()); },
       [&] {
         GtkWidget* dialog = AnyDialog();
         answered = true;
         EXPECT_EQ(ButtonLabels(dialog), "OK");
         EXPECT_TRUE(PointerClick(DialogButton(dialog, ui::mrOk)));
       });
  ASSERT_TRUE(PointerClick(H(&f.miParaAnzeigen)));
  ASSERT_TRUE(WaitUntil([&] { return answered && !AnyDialog(); }));
  EXPECT_FALSE(ParameterText.empty());
  EXPECT_FALSE(gtk_widget_get_visible(submenu));
}

TEST_F(E467Gtk, TheLabelWindowShowsTheQuoteAndItsNumbers) {
  Start();
  bool checked = false;
  When([&] { return Shown(H(Form2L)); },
       [&] {
         Settle();
         checked = true;
         EXPECT_EQ(Title(H(Form2L)), "Spruch");
         EXPECT_EQ(LabelText(H(&Form2L->Label2)), "Ein Spruch.\n");
         EXPECT_EQ(LabelText(H(&Form2L->Label1)), "07 # 042");
         Screenshot("gtk-e467-label");
         EXPECT_TRUE(PointerClick(H(&Form2L->Button1)));
       });
  Form2L->QuoteText = "Ein Spruch.\n";
  Form2L->FileNumberText = "07";
  Form2L->QuoteNumberText = "042";
  Form2L->ShowModal();
  EXPECT_TRUE(checked);
  EXPECT_FALSE(gtk_widget_get_visible(H(Form2L)));
}

// Ende asks "Programm beenden?" with Nein as the default; one click on Nein goes on with the
// main window shown.
TEST_F(E467Gtk, EndeAsksTheExitQuestionAndNeinGoesOn) {
  TForm1& f = Start();
  bool asked = false;
  When([] { return AnyDialog() && Shown(AnyDialog()); },
       [&] {
         GtkWidget* dialog = AnyDialog();
         asked = true;
         EXPECT_EQ(ButtonLabels(dialog), "_Ja|_Nein");
         EXPECT_EQ(DialogText(dialog), "Programm beenden?");
         EXPECT_TRUE(PointerClick(DialogButton(dialog, ui::mrNo)));
       });
  ASSERT_TRUE(PointerClick(H(&f.miEnde)));
  ASSERT_TRUE(WaitUntil([&] { return asked && !AnyDialog(); }));
  EXPECT_TRUE(gtk_widget_get_visible(H(&f)));
}

}  // namespace
