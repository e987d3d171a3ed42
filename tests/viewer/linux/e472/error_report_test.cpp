// Edition 4.72: a quote file that cannot be read at Zeigen gives one error dialog and the
// main window stays; the next Zeigen works.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "tests/support/unreadable_file.h"
#include "tests/viewer/linux/e472/e472_world.h"

namespace e472test {
namespace {

class ErrorReportTest : public E472World {};

TEST_F(ErrorReportTest, AnUnreadableFileAtZeigenGivesOneReportAndKeepsTheMainWindow) {
  MakeForm2M();
  MakeForm2L();
  viewer::e472::TForm1& f = MakeForm1();
  f.Show();
  hl.ClearDialogs();
  StepThrough(2, 4);
  const std::string path = dir / QuoteFileName(2);
  std::optional<testsupport::UnreadableFile> broken(path);
  hl.AnswerNextDialog(ui::MsgDlgBtn::OK);
  ASSERT_TRUE(hl.Click(f.miZeigen));
  ASSERT_EQ(hl.Dialogs().size(), 1u);
  EXPECT_EQ(hl.Dialogs()[0].spec.kind, ui::MsgDlgType::Error);
  EXPECT_EQ(hl.Dialogs()[0].spec.text, testsupport::UnreadableFile::ReportLine() + "\n" + path);
  EXPECT_EQ(hl.PendingScripts(), 0u);
  EXPECT_TRUE(hl.FormShown(f));
  EXPECT_FALSE(hl.InputBlocked(f));

  broken.reset();
  testsupport::WriteFileBytes(path, QuoteFileBodyLf(2, kQuotesPerFile));
  std::string text;
  hl.OnNextModal([&] {
    text = form2m->Memo1.Text();
    hl.PressEscape();
  });
  ASSERT_TRUE(hl.Click(f.miZeigen));
  EXPECT_EQ(text, QuoteTextOf(2, 5));
  EXPECT_EQ(hl.Dialogs().size(), 1u);
}

}  // namespace
}  // namespace e472test
