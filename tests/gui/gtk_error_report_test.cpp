// The default error report on the GTK widgetset: an I/O error in a menu command, in a
// timer load inside a nested modal window and in a main window's creation gives one
// error dialog (error icon, caption "Fehler", the error's text, OK); the message loop goes
// on and the next command works.
#include <string>

#include "tests/gui/error_report_forms.h"
#include "tests/gui/gtk_fixture.h"

using namespace gtktest;

namespace {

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

class GtkErrorReport : public GtkGui {
 protected:
  errortest::Driver MakeDriver() {
    errortest::Driver d;
    d.later = [](int ms, std::function<void()> fn) { Later(ms, std::move(fn)); };
    // The item's own activation, as a click that GTK takes as one delivers it.
    d.pick = [this](errortest::ErrorMain&, ui::MenuItem& item) {
      GtkWidget* widget = H(&item);
      Later(1, [widget] { gtk_menu_item_activate(GTK_MENU_ITEM(widget)); });
    };
    d.reportOpen = [] { return FindDialog("Fehler") != nullptr; };
    d.readReport = [](errortest::Report& report) {
      GtkWidget* dialog = FindDialog("Fehler");
      report.icon = Named(dialog, "pernoval-dialog-icon") != nullptr;
      if (GtkWidget* label = Named(dialog, "pernoval-dialog-text"))
        report.text = gtk_label_get_text(GTK_LABEL(label));
      report.buttons = ButtonLabels(dialog);
    };
    d.answerReport = [] { Click(DialogButton(FindDialog("Fehler"), ui::mrOk)); };
    // A GLib timer does not fire again while its handler (and so its report) runs.
    d.timerTicksDuringItsReport = false;
    return d;
  }
};

}  // namespace

TEST_F(GtkErrorReport, ErrorsOfAMenuCommandAndOfATimerLoadGiveOneReportEachAndTheLoopGoesOn) {
  const errortest::Driver d = MakeDriver();
  errortest::MenuCommandAndTimerScenario(d);
}

TEST_F(GtkErrorReport, AnErrorOfTheMainWindowsCreationIsReportedAndTheWindowRuns) {
  const errortest::Driver d = MakeDriver();
  errortest::CreationScenario(
      d, [this](errortest::ErrorMain& main) { return gtk_widget_get_visible(H(&main)) != FALSE; });
}
