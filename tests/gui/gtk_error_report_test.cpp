// The default error report on the GTK widgetset: an I/O error in a menu command, in a
// timer load inside a nested modal window and in a main window's creation gives one
// error dialog (error icon, caption "Fehler", the error's text, OK); the message loop goes
// on and the next command works.
#include <functional>
#include <memory>
#include <string>

#include "tests/gui/error_report_forms.h"
#include "tests/gui/gtk_fixture.h"

using namespace gtktest;
using errortest::ErrorMain;

namespace {

constexpr int kBoundMs = 20000;  // how long a step may wait for what it needs

// The first widget below `widget` (itself included) with this name.
GtkWidget* Named(GtkWidget* widget, const char* name) {
  if (g_strcmp0(gtk_widget_get_name(widget), name) == 0) return widget;
  GtkWidget* found = nullptr;
  if (GTK_IS_CONTAINER(widget)) {
    GList* children = gtk_container_get_children(GTK_CONTAINER(widget));
    for (GList* l = children; l && !found; l = l->next) found = Named(GTK_WIDGET(l->data), name);
    g_list_free(children);
  }
  return found;
}

// Runs fn once pred holds, checking every 10 ms for about timeout_ms.
void When(std::function<bool()> pred, std::function<void()> fn, int timeout_ms = kBoundMs) {
  if (pred()) {
    fn();
    return;
  }
  if (timeout_ms <= 0) return;
  Later(10, [pred = std::move(pred), fn = std::move(fn), timeout_ms]() mutable {
    When(std::move(pred), std::move(fn), timeout_ms - 10);
  });
}

struct Report {
  int count = 0;
  std::string text, buttons;
  bool icon = false;
};

// Answers the next error dialog with OK once it is open (and `ready` holds), records it,
// runs `before` and then answers it, then runs next.
void AnswerReport(
    Report& report, std::function<void()> next, std::function<bool()> ready = [] { return true; },
    std::function<void()> before = nullptr) {
  When([ready] { return FindDialog("Fehler") != nullptr && ready(); },
       [&report, next, before] {
         GtkWidget* d = FindDialog("Fehler");
         ++report.count;
         report.icon = Named(d, "pernoval-dialog-icon") != nullptr;
         if (GtkWidget* label = Named(d, "pernoval-dialog-text"))
           report.text = gtk_label_get_text(GTK_LABEL(label));
         report.buttons = ButtonLabels(d);
         if (before) before();
         Click(DialogButton(d, ui::mrOk));
         if (next) next();
       });
}

void Activate(GtkWidget* item) {
  gtk_menu_item_activate(GTK_MENU_ITEM(item));
}

// Ends the run when a step never came, so that the test fails instead of hanging.
std::shared_ptr<bool> Guard(int ms) {
  auto done = std::make_shared<bool>(false);
  Later(ms, [done] {
    if (*done) return;
    ADD_FAILURE() << "the steps did not finish";
    ui::Application().Terminate();
  });
  return done;
}

}  // namespace

TEST_F(GtkGui, ErrorsOfAMenuCommandAndOfATimerLoadGiveOneReportEachAndTheLoopGoesOn) {
  ErrorMain& main = ui::Application().CreateForm<ErrorMain>();
  Report zeigen, timer;
  auto done = Guard(4 * kBoundMs);
  Later(50, [&] {
    AnswerReport(zeigen, [&] {
      Later(1, [&] { Activate(H(&main.miAutor)); });
      When([&] { return main.autor == 1; },
           [&] {
             // Quote: the window's timer load fails (a GLib timer does not fire again while
             // its handler, and so the report, runs); the window stays and ticks on.
             AnswerReport(
                 timer,
                 [&] {
                   When([&] { return main.ticks.loaded >= 3; },
                        [&] {
                          EXPECT_TRUE(main.ticks.Visible());
                          EXPECT_EQ(FindDialog("Fehler"), nullptr);
                          main.ticks.Close();
                          When([&] { return main.quoteDone == 1; },
                               [&] {
                                 *done = true;
                                 main.Close();
                               });
                        });
                 },
                 [] { return true; }, [&] { main.ticks.failing = false; });
             Later(1, [&] { Activate(H(&main.miQuote)); });
           });
    });
    Activate(H(&main.miZeigen));
  });
  ui::Application().Run();
  EXPECT_TRUE(*done);
  EXPECT_EQ(main.zeigen, 1);
  EXPECT_EQ(main.autor, 1);
  EXPECT_EQ(main.quoteDone, 1);
  for (const Report* r : {&zeigen, &timer}) {
    EXPECT_EQ(r->count, 1);
    EXPECT_TRUE(r->icon);
    EXPECT_EQ(r->buttons, "OK");
  }
  EXPECT_EQ(zeigen.text, errortest::ReportText(errortest::kZeigenError));
  EXPECT_EQ(timer.text, errortest::ReportText(errortest::kTimerError));
}

TEST_F(GtkGui, AnErrorOfTheMainWindowsCreationIsReportedAndTheWindowRuns) {
  Report start;
  AnswerReport(start, nullptr);
  ErrorMain& main = ui::Application().CreateForm<ErrorMain>(true);
  EXPECT_EQ(start.count, 1);
  EXPECT_EQ(start.text, errortest::ReportText(errortest::kStartError));
  auto done = Guard(2 * kBoundMs);
  Later(50, [&] {
    EXPECT_TRUE(gtk_widget_get_visible(H(&main)));
    Activate(H(&main.miAutor));
    When([&] { return main.autor == 1; },
         [&] {
           *done = true;
           main.Close();
         });
  });
  ui::Application().Run();
  EXPECT_EQ(main.autor, 1);
  EXPECT_EQ(start.count, 1);
}
