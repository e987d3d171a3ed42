// The default error report: an exception that leaves an event handler ends that handler,
// one modal error dialog names it, and the message loop goes on.
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/ioerror.h"
#include "ui/headless/headless.h"
#include "ui/ui.h"

namespace {

using ui::headless::HeadlessScope;
using ui::headless::ScriptError;

const platform::IoError kReadError{platform::kDiskReadError, "/data/zitate.001"};

// A main window with two menu commands, a button and a timer; each handler runs the
// action a test gives it and logs that it ran.
class ReportForm : public ui::Form {
 public:
  ReportForm() {
    SetBounds(100, 50, 300, 200);
    miZeigen.SetCaption("Zeigen");
    miAutor.SetCaption("Autor");
    MainMenu1.Add(miZeigen);
    MainMenu1.Add(miAutor);
    SetMenu(&MainMenu1);
    miZeigen.OnClick = [this](ui::Component&) { Run("zeigen", zeigen); };
    miAutor.OnClick = [this](ui::Component&) { Run("autor", autor); };
    Button1.OnClick = [this](ui::Component&) { Run("button", button); };
    Timer1.SetEnabled(false);
    Timer1.OnTimer = [this](ui::Component&) { Run("tick", tick); };
  }

  void Run(const std::string& name, const std::function<void()>& action) {
    log.push_back(name);
    if (action) action();
    log.push_back(name + " done");
  }

  ui::MainMenu MainMenu1;
  ui::MenuItem miZeigen, miAutor;
  ui::Button Button1{*this};
  ui::Timer Timer1;
  std::function<void()> zeigen, autor, button, tick;
  std::vector<std::string> log;
};

using Log = std::vector<std::string>;

void ExpectOneErrorDialog(ui::headless::Headless& ws, const std::string& text) {
  ASSERT_EQ(ws.Dialogs().size(), 1u);
  const ui::MessageDialogSpec& spec = ws.Dialogs()[0].spec;
  EXPECT_EQ(spec.kind, ui::MsgDlgType::Error);
  EXPECT_EQ(spec.caption, "Fehler");
  EXPECT_EQ(spec.text, text);
  EXPECT_EQ(spec.buttons, (std::vector<ui::MsgDlgBtn>{ui::MsgDlgBtn::OK}));
}

// The application with a ReportForm as its main form, for one test.
class ErrorReport : public ::testing::Test {
 protected:
  void SetUp() override {
    ui::Application().Initialize();
    form = &ui::Application().CreateForm<ReportForm>();
  }
  void TearDown() override { ui::Application().DestroyForms(); }

  HeadlessScope ws;
  ReportForm* form = nullptr;
};

TEST_F(ErrorReport, AnIoErrorInAMenuCommandEndsItAndTheLoopGoesOn) {
  form->zeigen = [] { throw kReadError; };
  ws->OnNextModal([&] {
    ws->AnswerNextDialog(ui::MsgDlgBtn::OK);
    EXPECT_TRUE(ws->Click(form->miZeigen));
    EXPECT_FALSE(ws->DialogOpen());
    EXPECT_TRUE(form->Visible());
    EXPECT_FALSE(ui::Application().Terminated());
    EXPECT_TRUE(ws->Click(form->miAutor));  // the next command works
    ws->CloseBox(*form);
  });
  ui::Application().Run();
  // The command ended where it threw; the error report came between it and the next one.
  EXPECT_EQ(form->log, (Log{"zeigen", "autor", "autor done"}));
  ExpectOneErrorDialog(*ws, "Runtime error 100 (disk read error)\n/data/zitate.001");
  EXPECT_EQ(ws->PendingScripts(), 0u);
}

TEST_F(ErrorReport, AnErrorOfATimerLoadInANestedModalWindowEndsThatTickOnly) {
  // Zeigen shows a modal window; the main form's timer ticks inside its loop, and the
  // second tick fails.
  ui::Form quoteWindow;
  int ticks = 0;
  form->tick = [&] {
    ++ticks;
    if (ticks == 2) throw platform::IoError{platform::kAccessDenied, "zitate.002"};
    if (ticks == 4) quoteWindow.Close();
  };
  form->zeigen = [&] {
    form->Timer1.SetEnabled(true);
    ws->OnNextModal([&] {
      ws->AnswerNextDialog(ui::MsgDlgBtn::OK);
      ws->AdvanceTime(3000);
      EXPECT_TRUE(quoteWindow.Visible());  // the window is still there after the error
      EXPECT_EQ(ticks, 3);
      ws->AdvanceTime(1000);
    });
    quoteWindow.ShowModal();
    form->Timer1.SetEnabled(false);
  };
  ws->OnNextModal([&] {
    EXPECT_TRUE(ws->Click(form->miZeigen));
    EXPECT_TRUE(ws->Click(form->miAutor));
    ws->CloseBox(*form);
  });
  ui::Application().Run();
  EXPECT_EQ(ticks, 4);
  EXPECT_EQ(form->log, (Log{"zeigen", "tick", "tick done", "tick", "tick", "tick done", "tick",
                            "tick done", "zeigen done", "autor", "autor done"}));
  ExpectOneErrorDialog(*ws, "Runtime error 5 (file access denied)\nzitate.002");
}

TEST_F(ErrorReport, ErrorsWhileAReportIsOpenAddNoSecondDialog) {
  // Zeigen's report is open while a timer's every tick fails (a native timer ticks on in
  // the dialog's loop): no dialog piles up on the open one.
  ui::Timer failing;
  int ticks = 0;
  failing.OnTimer = [&](ui::Component&) {
    ++ticks;
    throw kReadError;
  };
  form->zeigen = [] { throw std::runtime_error("zeigen failed"); };
  form->Show();
  ws->OnNextModal([&] {
    ws->AdvanceTime(3000);
    ws->PressDialogButton(ui::MsgDlgBtn::OK);
  });
  ws->Click(form->miZeigen);
  EXPECT_EQ(ticks, 3);
  ExpectOneErrorDialog(*ws, "zeigen failed");
  // After the report has closed, the next failing tick is reported again.
  ws->ClearDialogs();
  ws->AnswerNextDialog(ui::MsgDlgBtn::OK);
  ws->AdvanceTime(1000);
  EXPECT_EQ(ticks, 4);
  ExpectOneErrorDialog(*ws, "Runtime error 100 (disk read error)\n/data/zitate.001");
  failing.SetEnabled(false);
}

TEST_F(ErrorReport, AnErrorWhileTheMainWindowShowsIsReportedAndTheWindowStaysUp) {
  int shows = 0;
  form->OnShow = [&](ui::Component&) {
    if (++shows == 1) throw std::runtime_error("show failed");
  };
  ws->AnswerNextDialog(ui::MsgDlgBtn::OK);
  ws->OnNextModal([&] {
    EXPECT_TRUE(form->Visible());
    EXPECT_TRUE(ws->FormShown(*form));
    EXPECT_TRUE(ws->Click(form->miAutor));
    ws->CloseBox(*form);
  });
  ui::Application().Run();
  EXPECT_EQ(form->log, (Log{"autor", "autor done"}));
  ExpectOneErrorDialog(*ws, "show failed");
}

// Every event a widgetset delivers ends at the report; the texts of the kinds of
// exception.
TEST_F(ErrorReport, EveryEventKindReportsItsErrorAndTheFormGoesOn) {
  struct Case {
    const char* what;
    std::function<void(ReportForm&)> arm;  // makes the event's handler throw
    std::function<void(ui::headless::Headless&, ReportForm&)> raise;
    std::string text;
  };
  const auto fail = [](auto&&...) { throw std::runtime_error("handler failed"); };
  const std::vector<Case> cases = {
      {"button", [](ReportForm& f) { f.button = [] { throw std::logic_error("logic"); }; },
       [](auto& ws, ReportForm& f) { ws.Click(f.Button1); }, "logic"},
      {"key down", [&](ReportForm& f) { f.OnKeyDown = fail; },
       [](auto& ws, ReportForm&) { ws.KeyDown(ui::vk::Escape); }, "handler failed"},
      {"key press", [&](ReportForm& f) { f.OnKeyPress = fail; },
       [](auto& ws, ReportForm&) { ws.TypeChar(U'a'); }, "handler failed"},
      {"close", [&](ReportForm& f) { f.OnClose = fail; },
       [](auto& ws, ReportForm& f) { ws.CloseBox(f); }, "handler failed"},
      {"resize", [&](ReportForm& f) { f.OnResize = fail; },
       [](auto& ws, ReportForm& f) { ws.ResizeForm(f, 400, 300); }, "handler failed"},
      {"track bar", [](ReportForm& f) { f.log.clear(); },
       [](auto& ws, ReportForm& f) {
         ui::TrackBar bar(f);
         bar.SetMax(10);
         bar.OnChange = [](ui::Component&) { throw 42; };
         ws.DragTrackBar(bar, 3);
       },
       "Unknown exception"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ws->ClearDialogs();
    form->SetKeyPreview(true);
    form->Show();
    c.arm(*form);
    ws->AnswerNextDialog(ui::MsgDlgBtn::OK);
    c.raise(*ws, *form);
    ExpectOneErrorDialog(*ws, c.text);
    EXPECT_TRUE(form->Visible());
    EXPECT_EQ(ws->PendingScripts(), 0u);
    form->OnKeyDown = nullptr;
    form->OnKeyPress = nullptr;
    form->OnClose = nullptr;
    form->OnResize = nullptr;
    form->button = nullptr;
  }
}

TEST_F(ErrorReport, AnErrorOfTheActivationHandlerIsReported) {
  form->OnActivate = [](ui::Component&) { throw std::runtime_error("check failed"); };
  ws->AnswerNextDialog(ui::MsgDlgBtn::OK);
  form->Show();
  EXPECT_TRUE(form->Visible());
  // The activation that the report's closing brings does not run the handler again; the
  // next one does.
  ExpectOneErrorDialog(*ws, "check failed");
  ws->ClearDialogs();
  form->OnActivate = [&](ui::Component&) { form->log.push_back("activate"); };
  form->Hide();
  form->Show();
  EXPECT_EQ(form->log, (Log{"activate"}));
}

TEST_F(ErrorReport, AScriptErrorOfTheTestWidgetsetIsNotReported) {
  // A dialog without a script inside a command fails the test instead of being answered.
  form->zeigen = [] { ui::MessageDlg("?", ui::MsgDlgType::Information, {}, 0); };
  form->Show();
  EXPECT_THROW(ws->Click(form->miZeigen), ScriptError);
}

}  // namespace
