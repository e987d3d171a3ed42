// The message helpers on the headless widgetset.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "ui/headless/headless.h"
#include "viewer/common/message_helpers.h"

namespace {

using ui::headless::HeadlessScope;

// One message routine with fixed texts, wrapped so that the loops below can run the same answers
// against each routine. The name only serves the failure messages.
struct Helper {
  std::string name;
  std::function<void()> show;
};

// The list is built at the first call and lives until the program ends, so the returned reference
// stays valid.
const std::vector<Helper>& Helpers() {
  static const std::vector<Helper> helpers = {
      {"ShowInfo", [] { viewer::ShowInfo("Parameter"); }},
      {"ShowCaptionedMessage", [] { viewer::ShowCaptionedMessage("Autor", "Text"); }},
      {"ShowSystemMessage", [] { viewer::ShowSystemMessage("Meldung"); }},
  };
  return helpers;
}

// The follow-up dialog is the same for each helper, whatever caption and text the first dialog
// had.
void ExpectErrorDialog(const ui::headless::DialogRecord& d) {
  EXPECT_EQ(d.spec.text, "Fehler?");
  EXPECT_EQ(d.spec.kind, ui::MsgDlgType::Error);
  EXPECT_EQ(d.spec.caption, "Fehler");
  EXPECT_EQ(d.spec.buttons, (std::vector<ui::MsgDlgBtn>{ui::MsgDlgBtn::OK}));
  EXPECT_EQ(d.spec.helpContext, 0);
}

TEST(MessageHelpersTest, NoErrorDialogAfterOkOrCancelHoweverTheDialogClosed) {
  // The answers take the widgetset as a parameter because this table exists before any of them:
  // each round below creates its own. The Enter script runs later, inside the helper's modal call,
  // while that round's widgetset is still alive.
  const std::vector<std::pair<std::string, std::function<void(ui::headless::Headless&)>>> answers =
      {
          {"button OK", [](auto& ws) { ws.AnswerNextDialog(ui::MsgDlgBtn::OK); }},
          {"Enter", [](auto& ws) { ws.OnNextModal([&ws] { ws.PressDialogEnter(); }); }},
          {"Esc", [](auto& ws) { ws.AnswerNextDialogEscape(); }},
          {"close box", [](auto& ws) { ws.AnswerNextDialogCloseBox(); }},
          {"result Cancel", [](auto& ws) { ws.AnswerNextDialogWith(ui::mrCancel); }},
      };
  for (const Helper& helper : Helpers()) {
    for (const auto& [how, answer] : answers) {
      // A new scope for each round empties the dialog record, so the count below covers this one
      // call.
      HeadlessScope ws;
      answer(*ws);
      helper.show();
      EXPECT_EQ(ws->Dialogs().size(), 1u) << helper.name << ", " << how;
      // Nothing left over means that the queued answer was really used by the dialog.
      EXPECT_EQ(ws->PendingScripts(), 0u);
    }
  }
}

TEST(MessageHelpersTest, ErrorDialogAfterEveryOtherResult) {
  for (const Helper& helper : Helpers()) {
    // Only OK and Cancel count as a normal end. Even mrYes and mrNone lead to the error dialog, as
    // do numbers outside the named results, such as 99 and -1.
    for (ui::ModalResult result :
         {ui::mrNone, ui::mrAbort, ui::mrRetry, ui::mrIgnore, ui::mrYes, ui::mrNo, 8, 99, -1}) {
      HeadlessScope ws;
      // Answers are used up in the order they were queued: this one goes to the helper's dialog,
      // the next to the error dialog.
      ws->AnswerNextDialogWith(result);
      // The error dialog's own result is not looked at.
      ws->AnswerNextDialogWith(ui::mrNone);
      helper.show();
      // An ASSERT, since the next line reads the second record, which must exist.
      ASSERT_EQ(ws->Dialogs().size(), 2u) << helper.name << ", result " << result;
      ExpectErrorDialog(ws->Dialogs()[1]);
    }
  }
}

TEST(MessageHelpersTest, ShowInfoIsAnInformationDialogWithOk) {
  HeadlessScope ws;
  ws->AnswerNextDialog(ui::MsgDlgBtn::OK);
  viewer::ShowInfo("Datenbank Fehler???  Disable Menü");
  const ui::MessageDialogSpec& spec = ws->Dialogs().at(0).spec;
  EXPECT_EQ(spec.kind, ui::MsgDlgType::Information);
  EXPECT_EQ(spec.caption, "Information");
  EXPECT_EQ(spec.text, "Datenbank Fehler???  Disable Menü");
  EXPECT_EQ(spec.buttons, (std::vector<ui::MsgDlgBtn>{ui::MsgDlgBtn::OK}));
  EXPECT_EQ(spec.helpContext, 0);
}

TEST(MessageHelpersTest, CaptionedMessageHasNoIconAndIsCentred) {
  HeadlessScope ws;
  ws->AnswerNextDialog(ui::MsgDlgBtn::OK);
  // The line breaks and the empty line have to reach the dialog unchanged.
  viewer::ShowCaptionedMessage("Autor", "Pernoval\r\n\r\nZeile 3");
  const ui::MessageDialogSpec& spec = ws->Dialogs().at(0).spec;
  EXPECT_EQ(spec.kind, ui::MsgDlgType::Custom);
  EXPECT_EQ(spec.caption, "Autor");
  EXPECT_EQ(spec.text, "Pernoval\r\n\r\nZeile 3");
  EXPECT_EQ(spec.buttons, (std::vector<ui::MsgDlgBtn>{ui::MsgDlgBtn::OK}));
  EXPECT_EQ(spec.position, ui::FormPosition::ScreenCenter);
  EXPECT_EQ(spec.helpContext, 0);
  EXPECT_EQ(spec.helpFile, "");
}

TEST(MessageHelpersTest, SystemMessageShowsBothLinesUnderItsCaption) {
  HeadlessScope ws;
  ws->AnswerNextDialog(ui::MsgDlgBtn::OK);
  // The caller gives only the text; the caption "System-Meldung" comes from the routine.
  viewer::ShowSystemMessage("Datenbank: dbZitate.s3db\r\nEDatabaseErrorkaputt");
  const ui::MessageDialogSpec& spec = ws->Dialogs().at(0).spec;
  EXPECT_EQ(spec.caption, "System-Meldung");
  EXPECT_EQ(spec.text, "Datenbank: dbZitate.s3db\r\nEDatabaseErrorkaputt");
  EXPECT_EQ(spec.kind, ui::MsgDlgType::Custom);
  EXPECT_EQ(spec.position, ui::FormPosition::ScreenCenter);
  EXPECT_EQ(spec.buttons, (std::vector<ui::MsgDlgBtn>{ui::MsgDlgBtn::OK}));
}

TEST(MessageHelpersTest, CaptionedMessageDialogPassesButtonsAndHelpAndReturnsTheResult) {
  HeadlessScope ws;
  ws->AnswerNextDialog(ui::MsgDlgBtn::No);
  EXPECT_EQ(viewer::CaptionedMessageDialog("Frage", "Wirklich?",
                                           {ui::MsgDlgBtn::Yes, ui::MsgDlgBtn::No}, 42),
            ui::mrNo);
  // The three helpers would follow mrAbort with the error dialog. This routine hands the result to
  // its caller, who has to judge it.
  ws->AnswerNextDialogWith(ui::mrAbort);
  // An empty button list still gives a dialog with OK, as the last check of this test confirms, so
  // the user can always answer it.
  EXPECT_EQ(viewer::CaptionedMessageDialog("Frage", "x", {}, 0), ui::mrAbort);
  ASSERT_EQ(ws->Dialogs().size(), 2u);  // the routine itself shows no error dialog
  const ui::MessageDialogSpec& spec = ws->Dialogs()[0].spec;
  EXPECT_EQ(spec.buttons, (std::vector<ui::MsgDlgBtn>{ui::MsgDlgBtn::Yes, ui::MsgDlgBtn::No}));
  EXPECT_EQ(spec.helpContext, 42);
  EXPECT_EQ(spec.caption, "Frage");
  EXPECT_EQ(ws->Dialogs()[1].spec.buttons, (std::vector<ui::MsgDlgBtn>{ui::MsgDlgBtn::OK}));
}

TEST(MessageHelpersTest, TheDialogIsFreedAlsoWhenShowingFails) {
  HeadlessScope ws;
  // No script: the headless widgetset fails the showing; the routine lets it pass and
  // leaves no dialog open.
  EXPECT_THROW(viewer::CaptionedMessageDialog("A", "B", {}, 0), ui::headless::ScriptError);
  // The exception has passed through the routine by now, so the dialog must have been released on
  // that path as well as on the normal return.
  EXPECT_FALSE(ws->DialogOpen());
}

}  // namespace
