// Helpers of the GTK window tests: timed actions inside the message loops, synthesized
// input (keys and mouse clicks as GdkEvents through gtk_main_do_event) and read-back of
// native state.
#pragma once

#include <gtk/gtk.h>

#include <functional>
#include <ostream>
#include <string>

namespace gtktest {

struct Box {
  int left = 0, top = 0, width = 0, height = 0;
  bool operator==(const Box&) const = default;
};
inline std::ostream& operator<<(std::ostream& os, const Box& b) {
  return os << "{" << b.left << ", " << b.top << ", " << b.width << ", " << b.height << "}";
}

// Runs fn once, ms milliseconds from now, from whatever message loop is running.
void Later(int ms, std::function<void()> fn);
// Runs GTK's loop for ms milliseconds.
void Pump(int ms);

// A top-level window: its position on the screen and the size of the given client area.
Box WindowBox(GtkWidget* window, GtkWidget* client);
// A widget's allocated rectangle in the coordinates of an ancestor (the client area).
Box ChildBox(GtkWidget* widget, GtkWidget* ancestor);

// A key going down (and up with Tap) in the top-level window of widget, with the
// hardware key code that the keymap gives the keyval.
void KeyDown(GtkWidget* widget, guint keyval, guint state = 0);
void KeyUp(GtkWidget* widget, guint keyval, guint state = 0);
void Tap(GtkWidget* widget, guint keyval, guint state = 0);
// A left click in the middle of a widget (press and release).
void Click(GtkWidget* widget);
// The close box: a delete event for a top-level window.
void CloseBox(GtkWidget* window);

// The visible GtkDialog with this title; nullptr when there is none.
GtkWidget* FindDialog(const std::string& title);
// A dialog's buttons in the order shown, and their labels.
std::string ButtonLabels(GtkWidget* dialog);
GtkWidget* DialogButton(GtkWidget* dialog, int response);

std::string Title(GtkWidget* window);
std::string LabelText(GtkWidget* label);

}  // namespace gtktest
