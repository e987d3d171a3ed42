// The main window of edition 4.72 on the headless widgetset: creation with the range
// 1 to 36 and no caption suffix, no database check (every item always enabled), the
// about text with LF and the message routines. What it does alike with edition 4.81
// stands in tests/viewer/common's typed tests.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/system.h"
#include "shared/range_marker.h"
#include "tests/viewer/common/main_window_cases.h"
#include "tests/viewer/linux/e472/e472_world.h"

namespace e472test {
namespace {

using ui::MsgDlgBtn;
using ui::MsgDlgType;
using viewer::e472::TForm1;

class MainWindowTest : public E472World {
 protected:
  void SetUp() override {
    E472World::SetUp();
    MakeForm2M();
    MakeForm2L();
  }

  std::vector<ui::MenuItem*> AllItems(TForm1& f) {
    return {&f.miZeigen,
            &f.miNochmal,
            &f.mIParameter,
            &f.miParaAnzeigen,
            &f.miParaDatei,
            &f.miDateiEingeben,
            &f.miDateiZufall,
            &f.miDateiLetztes,
            &f.miParaSpruch,
            &f.miSpruchEingeben,
            &f.miSpruchZufall,
            &f.miSpruchLetztes,
            &f.miParaBeides,
            &f.miAbfolgeVor,
            &f.miAbfolgeZurueck,
            &f.miAbfolgeBeideZufall,
            &f.miAbfolgeBeidesLetztes,
            &f.miAutor,
            &f.miEnde};
  }
};

// ---- what the main window does alike with edition 4.81 ----

// The main window and both quote windows; Zeigen and Nochmals open only the memo window.
class E472MainWindow : public E472World {
 protected:
  static constexpr std::string_view kLineBreak = "\n";

  void SetUp() override {
    E472World::SetUp();
    MakeForm2M();
    MakeForm2L();
  }
  viewer::MemoQuoteWindow& MemoWindow() { return *form2m; }
  void ExpectOnlyTheMemoWindowShown() {
    EXPECT_TRUE(hl.FormShown(*form2m));
    EXPECT_FALSE(hl.FormShown(*form2l));
  }
  bool AnyQuoteWindowShown() { return hl.FormShown(*form2m) || hl.FormShown(*form2l); }
  // The label window was never opened.
  void ExpectTheOtherQuoteWindowsUntouched() { EXPECT_EQ(form2l->Label2.Caption(), "Label2"); }
  static void ShowQuoteWindow(const std::string& text, std::int32_t file, std::int32_t quote) {
    viewer::e472::ShowQuoteWindow(text, file, quote);
  }
};

// ---- this edition's own ----

TEST_F(MainWindowTest, CreationTakesTheRange1To36AndCountsOneFile) {
  EXPECT_EQ(shared::ReadRangeMarker().von, "001");
  EXPECT_EQ(shared::ReadRangeMarker().bis, "036");
  TForm1& f = MakeForm1();
  EXPECT_EQ(store->FirstFileNumber, 1);
  EXPECT_EQ(store->LastFileNumber, 36);
  EXPECT_GE(store->FileNumber, 1);
  EXPECT_LE(store->FileNumber, 36);
  EXPECT_EQ(store->QuoteLimit, store->FileNumber <= kFiles ? kQuotesPerFile : 0);
  EXPECT_EQ(store->QuoteFolder, dir.path() + "/");
  EXPECT_TRUE(store->QuoteText.empty());
  EXPECT_FALSE(store->QuoteLoaded);
  EXPECT_EQ(f.Caption(), "Pernoval");
  EXPECT_EQ(f.Left(), 305);
  EXPECT_EQ(f.Top(), 194);
  EXPECT_EQ(f.Width(), 981);
  EXPECT_EQ(f.Height(), 622);
  EXPECT_EQ(f.Menu(), &f.MainMenu1);
  EXPECT_FALSE(f.OnActivate);
}

TEST_F(MainWindowTest, RandomFileChoicesLieWithin1To36) {
  for (int n = 1; n <= 36; ++n)
    testsupport::WriteFileBytes(dir / QuoteFileName(n), QuoteFileBodyLf(n, 2));
  MakeForm1();
  // The draw of a file choice is 1 + Random(36) for the seed of its second; over many
  // seeds it covers the whole range and nothing beyond it.
  std::vector<int> seen(40, 0);
  for (std::uint32_t seed = 0; seed < 2000; ++seed) {
    platform::RandSeed(seed);
    const int file = store->FirstFileNumber +
                     platform::Random(store->LastFileNumber - store->FirstFileNumber + 1);
    ASSERT_GE(file, 1);
    ASSERT_LE(file, 36);
    ++seen[file];
  }
  for (int n = 1; n <= 36; ++n) EXPECT_GT(seen[n], 0) << n;
  store->LoadQuote(false);
  EXPECT_GE(store->FileNumber, 1);
  EXPECT_LE(store->FileNumber, 36);
}

TEST_F(MainWindowTest, NoActivationCheckAndEveryItemStaysEnabled) {
  // No quote folder at all, as a database-less start would have it.
  env.Unset("PERNOVAL");
  testsupport::TempDir current;
  ScopedCurrentFolder in(current.path());
  TForm1& f = MakeForm1();
  f.Show();
  EXPECT_TRUE(hl.Dialogs().empty());
  hl.OnNextModal([&] { hl.PressEscape(); });
  ASSERT_TRUE(hl.Click(f.miZeigen));
  EXPECT_EQ(form2m->QuoteText, "Leider keine bekannt...\n");
  // Another activation after the quote window: still nothing asked.
  f.Show();
  EXPECT_TRUE(hl.Dialogs().empty());
  for (ui::MenuItem* item : AllItems(f)) EXPECT_TRUE(item->Enabled()) << item->Caption();
}

TEST_F(MainWindowTest, TheAboutTextHasEightLinesJoinedByLf) {
  TForm1& f = ShownMain();
  hl.AnswerNextDialog(MsgDlgBtn::OK);
  ASSERT_TRUE(hl.Click(f.miAutor));
  ASSERT_EQ(hl.Dialogs().size(), 1u);
  const ui::MessageDialogSpec& about = hl.Dialogs()[0].spec;
  EXPECT_EQ(about.caption, "Autor");
  EXPECT_EQ(about.kind, MsgDlgType::Custom);
  EXPECT_EQ(about.buttons, std::vector<MsgDlgBtn>{MsgDlgBtn::OK});
  EXPECT_EQ(about.text, f.AboutText());
  EXPECT_EQ(about.text.find('\r'), std::string::npos);
  EXPECT_NE(about.text.back(), '\n');
  const std::vector<std::string> lines = viewertest::SplitLines(about.text, "\n");
  ASSERT_EQ(lines.size(), 8u);
  EXPECT_EQ(lines[0], "Pernoval Version 4.72");
  EXPECT_EQ(lines[1], shared::RangeMarkerMakerText());
  EXPECT_EQ(lines[2], "");
  EXPECT_NE(lines[3].find("2001"), std::string::npos);
  EXPECT_NE(lines[3].find("16-Bit-Windows"), std::string::npos);
  EXPECT_NE(lines[4].find("2017"), std::string::npos);
  EXPECT_NE(lines[4].find("Linux Mint"), std::string::npos);
  EXPECT_EQ(lines[5], "");
  EXPECT_EQ(lines[6], "Weitere Pläne: Umstellen von Datei auf SQLite,");
  EXPECT_NE(lines[7].find("Android"), std::string::npos);
}

TEST_F(MainWindowTest, TheMessageRoutinesOfTheModule) {
  hl.AnswerNextDialog(MsgDlgBtn::OK);
  viewer::e472::ShowInfo("Hinweis");
  hl.AnswerNextDialog(MsgDlgBtn::OK);
  viewer::e472::ShowCaptionedMessage("Titel", "Text");
  hl.AnswerNextDialog(MsgDlgBtn::Yes);
  EXPECT_EQ(viewer::e472::CaptionedMessageDialog("Frage", "Ja?", {MsgDlgBtn::Yes}, 7), ui::mrYes);
  ASSERT_EQ(hl.Dialogs().size(), 3u);
  EXPECT_EQ(hl.Dialogs()[0].spec.kind, MsgDlgType::Information);
  EXPECT_EQ(hl.Dialogs()[1].spec.caption, "Titel");
  EXPECT_EQ(hl.Dialogs()[2].spec.caption, "Frage");
  EXPECT_EQ(hl.Dialogs()[2].spec.helpContext, 7);
}

}  // namespace
}  // namespace e472test

namespace viewertest {
INSTANTIATE_TYPED_TEST_SUITE_P(E472, EditionMainWindowTest, e472test::E472MainWindow);
}  // namespace viewertest
