// Edition 4.67: a quote file that cannot be read at Zeigen gives one error dialog and the
// main window stays; the next Zeigen works.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "tests/support/unreadable_file.h"
#include "tests/viewer/linux/e467/e467_world.h"

namespace e467test {
namespace {

using namespace viewer::e467;

// Checks how Zeigen copes with a file it cannot read. The test creates the forms on the world of
// E467World, fixes file 9 and quote 7 through the chooser, makes that file unreadable and compares
// the one dialog with the expected report. Then it restores the file and reads the quote from the
// modal memo window.
class ErrorReportTest : public E467World {};

TEST_F(ErrorReportTest, AnUnreadableFileAtZeigenGivesOneReportAndKeepsTheMainWindow) {
  WriteQuoteFiles(1, 41, 20);
  ui::Application().Initialize();
  Form1 = &ui::Application().CreateForm<TForm1>();
  Form2M = &ui::Application().CreateForm<TForm2M>();
  Form2L = &ui::Application().CreateForm<TForm2L>();
  Form1->Show();
  hl->ClearDialogs();
  // Quote 7 of file 9, fixed.
  chooser.answer = 9;
  ASSERT_TRUE(hl->Click(Form1->miDateiEingeben));
  chooser.answer = 7;
  ASSERT_TRUE(hl->Click(Form1->miSpruchEingeben));
  const std::string path = quotes / QuoteFileName(9);
  // The optional lets reset() below end the unreadable state in mid-test, before the file is
  // written anew.
  std::optional<testsupport::UnreadableFile> broken(path);
  hl->AnswerNextDialog(ui::MsgDlgBtn::OK);
  ASSERT_TRUE(hl->Click(Form1->miZeigen));
  ASSERT_EQ(hl->Dialogs().size(), 1u);
  EXPECT_EQ(hl->Dialogs()[0].spec.kind, ui::MsgDlgType::Error);
  EXPECT_EQ(hl->Dialogs()[0].spec.text, testsupport::UnreadableFile::ReportLine() + "\n" + path);
  EXPECT_EQ(hl->PendingScripts(), 0u);
  EXPECT_TRUE(hl->FormShown(*Form1));
  EXPECT_FALSE(hl->InputBlocked(*Form1));

  broken.reset();
  testsupport::WriteFileBytes(path, QuoteFileBody(9, 20));
  std::string text;
  // Queued before the click, which returns only after the modal window has closed.
  hl->OnNextModal([&] {
    text = Form2M->Memo1.Text();
    hl->Click(Form2M->Button1);
  });
  ASSERT_TRUE(hl->Click(Form1->miZeigen));
  EXPECT_EQ(text, ShownText(9, 7));
  EXPECT_EQ(hl->Dialogs().size(), 1u);
}

}  // namespace
}  // namespace e467test
