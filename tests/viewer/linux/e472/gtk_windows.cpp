// The windows of edition 4.72 on the GTK widgetset (label "gui"; skipped without a
// display): the main window's place, title and menu, the memo quote window with an LF
// quote and an arrow key that pauses, the label quote window sizing itself to the
// wrapped quote as GTK measures it. With PERNOVAL_SHOT_DIR set, screenshots.
#include <filesystem>
#include <string>

#include "tests/gui/gtk_fixture.h"
#include "tests/support/process.h"
#include "viewer/linux/e472/moxilend_main.h"
#include "viewer/linux/e472/spruch_anz_label.h"
#include "viewer/linux/e472/spruch_anz_memo.h"
#include "viewer/linux/e472/zitate_server.h"

using namespace gtktest;

namespace {

// The tests open real GTK windows on a store that reads one small quote file, and compare what GTK
// shows with the expected places, texts and sizes. Opening a quote window blocks until it closes,
// so its checks are handed to When beforehand and run while the window is shown. Those checks
// finish with Esc, which lets the blocked call return. The store is reached through the forms'
// constructor argument and through the global QuoteServer.
class E472Gtk : public GtkGui {
 protected:
  void SetUp() override {
    GtkGui::SetUp();
    // A skip in the base SetUp ends only that function, so the derived one has to stop by itself.
    if (IsSkipped()) return;
    testsupport::WriteFileBytes(dir / "zitate.001", "Erste Zeile\nzweite Zeile\n###\n");
    setenv("PERNOVAL", dir.path().c_str(), 1);
    store = std::make_unique<viewer::e472::TPernoval>();
    viewer::e472::QuoteServer = store.get();
  }
  void TearDown() override {
    GtkGui::TearDown();
    viewer::e472::QuoteServer = nullptr;
    unsetenv("PERNOVAL");
  }
  testsupport::TempDir dir;
  std::unique_ptr<viewer::e472::TPernoval> store;
};

TEST_F(E472Gtk, TheMainWindowOpensAtItsPlaceWithTitleAndMenu) {
  auto& f = ui::Application().CreateForm<viewer::e472::TForm1>(*store);
  f.Show();
  ASSERT_TRUE(Ready(H(&f)));
  EXPECT_EQ(Title(H(&f)), "Pernoval");
  EXPECT_EQ(BoxOf(f), (Box{305, 194, 981, 622}));
  for (ui::MenuItem* item : {&f.miZeigen, &f.miNochmal, &f.mIParameter, &f.miAutor, &f.miEnde}) {
    EXPECT_TRUE(gtk_widget_get_sensitive(H(item))) << item->Caption();
  }
  Screenshot("gtk-e472-main");
  f.Hide();
}

TEST_F(E472Gtk, TheMemoWindowShowsTheLfLinesAndAnArrowKeyPauses) {
  auto& f = ui::Application().CreateForm<viewer::e472::TForm2M>(*store);
  // ShowQuoteWindow gets no form as an argument; this global has to name the window before the
  // call.
  viewer::e472::Form2M = &f;
  bool checked = false;
  When([&] { return Shown(H(&f)); },
       [&] {
         Settle();
         // Without this flag the test would pass even if the checks never ran.
         checked = true;
         EXPECT_EQ(Title(H(&f)), "Spruch");
         EXPECT_EQ(MemoText(H(&f.Memo1)), "Erste Zeile\nzweite Zeile\n");
         EXPECT_EQ(f.Memo1.FontHeight(), 16);
         EXPECT_EQ(LabelText(H(&f.Label1)), "001 # 001");
         // The first of ten quotes, with five seconds left.
         EXPECT_EQ(LabelText(H(&f.Label3)), "01/10 # 05");
         Screenshot("gtk-e472-memo");
         Tap(H(&f), GDK_KEY_Left);
         EXPECT_TRUE(f.Paused);
         EXPECT_STREQ(gtk_button_get_label(GTK_BUTTON(H(&f.Button1))), "Weiter");
         // The window is paused by now and would not close by its countdown, so Esc has to end the
         // modal call.
         Tap(H(&f), GDK_KEY_Escape);
       });
  store->ChosenFile = 1;
  store->LoadQuote(true);
  viewer::e472::ShowQuoteWindow(store->QuoteText, store->FileNumber, store->QuoteNumber);
  EXPECT_TRUE(checked);
  EXPECT_FALSE(gtk_widget_get_visible(H(&f)));
  // Leaves no pointer to this test's form behind for the next one.
  viewer::e472::Form2M = nullptr;
}

TEST_F(E472Gtk, TheLabelWindowSizesItselfToTheWrappedQuote) {
  auto& f = ui::Application().CreateForm<viewer::e472::TForm2L>(*store);
  const std::string quote =
      "Ein langer Spruch, der weit über die Breite des Labels hinausgeht und darum an dessen "
      "Breite umbrochen wird.\nUnd eine zweite Zeile.\n";
  bool checked = false;
  When([&] { return Shown(H(&f)); },
       [&] {
         Settle();
         checked = true;
         EXPECT_EQ(f.Label2.Width(), 284);
         EXPECT_GT(f.Label2.Height(), 3 * 16) << "wrapped to several lines";
         // The width 284 + 66 = 350 is raised to 400. The height is that of the label plus the
         // button's 32 and 72 more.
         EXPECT_EQ(BoxOf(f), (Box{336, 289, 400, f.Label2.Height() + 32 + 72}));
         EXPECT_EQ(BoxOf(f.Button1).top, f.Height() - (32 + 25));
         EXPECT_EQ(BoxOf(f.Button1).left, 200 - 33);
         Screenshot("gtk-e472-label");
         Tap(H(&f), GDK_KEY_Escape);
       });
  // The fields are filled by hand because ShowQuoteWindow opens the memo window.
  f.QuoteText = quote;
  f.FileNumber = 7;
  f.QuoteNumber = 42;
  f.ShowModal();
  EXPECT_TRUE(checked);
  EXPECT_EQ(LabelText(H(&f.Label1)), "007 # 042");
}

}  // namespace
