// The default error report in the Windows viewer on the headless widgetset: a quote file
// that cannot be read, at the main window's creation, at Zeigen and in a timer load of
// the quote window, gives one error dialog naming the error and the file; the program
// goes on and its next command works.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "tests/support/unreadable_file.h"
#include "tests/viewer/e481/app/app_world.h"

namespace apptest {
namespace {

class ErrorReportTest : public AppWorld {
 protected:
  void SetUp() override {
    AppWorld::SetUp();
    MakeForm2();
  }

  std::string PathOf(int n) const {
    char name[16];
    std::snprintf(name, sizeof name, "zitate.%03d", n);
    return (dir / name);
  }
  // File n becomes unreadable (until Restore).
  void Break(int n) { broken.emplace(PathOf(n)); }
  void Restore(int n) {
    broken.reset();
    testsupport::WriteFileBytes(PathOf(n), QuoteFileBody(n, kQuotesPerFile));
  }

  void ExpectOneReport(int file) {
    ASSERT_EQ(hl.Dialogs().size(), 1u);
    const ui::MessageDialogSpec& spec = hl.Dialogs()[0].spec;
    EXPECT_EQ(spec.kind, ui::MsgDlgType::Error);
    EXPECT_EQ(spec.text, testsupport::UnreadableFile::ReportLine() + "\n" + PathOf(file));
    EXPECT_EQ(spec.buttons, std::vector<ui::MsgDlgBtn>{ui::MsgDlgBtn::OK});
    EXPECT_EQ(hl.PendingScripts(), 0u);
  }

  std::optional<testsupport::UnreadableFile> broken;
};

TEST_F(ErrorReportTest, AnUnreadableFileAtZeigenGivesOneReportAndKeepsTheMainWindow) {
  viewer::TForm1& f = ShownMain();
  StepThrough(2, 4);
  Break(2);
  hl.AnswerNextDialog(ui::MsgDlgBtn::OK);
  ASSERT_TRUE(hl.Click(f.miZeigen));  // no quote window opens: it has no script
  ExpectOneReport(2);
  EXPECT_TRUE(hl.FormShown(f));
  EXPECT_FALSE(hl.FormShown(*form2));
  EXPECT_FALSE(hl.InputBlocked(f));
  EXPECT_TRUE(f.miZeigen.Enabled());

  // The next Zeigen shows the quote.
  Restore(2);
  std::string numbers;
  hl.OnNextModal([&] {
    numbers = form2->Label1.Caption();
    hl.PressEscape();
  });
  ASSERT_TRUE(hl.Click(f.miZeigen));
  EXPECT_EQ(numbers, "002 # 005");
  EXPECT_EQ(hl.Dialogs().size(), 1u);
}

TEST_F(ErrorReportTest, AnUnreadableFileInATimerLoadEndsThatTickAndTheWindowGoesOn) {
  viewer::TForm1& f = ShownMain();
  StepThrough(3, 1);
  std::string after_error, next;
  hl.OnNextModal([&] {
    Break(3);
    hl.AnswerNextDialog(ui::MsgDlgBtn::OK);
    hl.AdvanceTime(5000);  // the next load fails
    EXPECT_EQ(hl.Dialogs().size(), 1u);
    after_error = form2->Label1.Caption();
    EXPECT_TRUE(hl.FormShown(*form2));
    Restore(3);
    hl.AdvanceTime(1000);  // the load of the next tick works
    next = form2->Label1.Caption();
    hl.PressEscape();
  });
  ASSERT_TRUE(hl.Click(f.miZeigen));
  ExpectOneReport(3);
  EXPECT_EQ(after_error, "003 # 002");  // the window still shows the quote before
  EXPECT_EQ(next, "003 # 003");
  EXPECT_EQ(form2->Memo1.Text(), QuoteTextOf(3, 3));
  EXPECT_TRUE(hl.FormShown(f));
}

TEST_F(ErrorReportTest, AnUnreadableStartFileGivesOneReportAndTheWindowIsCreated) {
  store->ChosenFile = 2;
  Break(2);
  hl.AnswerNextDialog(ui::MsgDlgBtn::OK);
  viewer::TForm1& f = MakeForm1();
  ExpectOneReport(2);
  EXPECT_EQ(store->FileNumber, 2);  // what the load had set before it failed stays
  hl.ClearDialogs();

  Restore(2);
  store->DatabaseOpen = true;
  f.Show();
  EXPECT_TRUE(hl.FormShown(f));
  hl.OnNextModal([&] { hl.PressEscape(); });
  ASSERT_TRUE(hl.Click(f.miZeigen));
  EXPECT_EQ(store->FileNumber, 2);
  EXPECT_TRUE(store->QuoteLoaded);
  EXPECT_TRUE(hl.Dialogs().empty());
}

}  // namespace
}  // namespace apptest
