// Helpers of the GTK window tests (GTK 3 and GTK 2): actions inside the message loops
// once a condition holds, synthesized input (keys and mouse clicks as GdkEvents through
// gtk_main_do_event), real pointer clicks through the X server (XTEST) and read-back of
// native state.
#pragma once

#include <gdk/gdkkeysyms.h>  // not in gdk.h on GTK 2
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

// The bound of every wait for a condition: generous, as a busy machine is slow.
constexpr int kWaitMs = 10000;

// Runs fn once, ms milliseconds from now, from whatever message loop is running.
void Later(int ms, std::function<void()> fn);
// Runs fn once from whatever message loop is running, as soon as ready() holds (checked
// every few milliseconds); after kWaitMs without it, fails the test and runs fn anyway,
// so that a modal loop waiting for fn ends.
void When(std::function<bool()> ready, std::function<void()> fn);
// Runs fn once the dialog with this title is on the screen and active, with the dialog.
void WhenDialog(const std::string& title, std::function<void(GtkWidget*)> fn);
// Runs GTK's loop until ready() holds, for at most kWaitMs; returns ready().
bool WaitUntil(const std::function<bool()>& ready);
// Runs GTK's loop until nothing is pending (events, idle handlers, redraws).
void Settle();
// Runs GTK's loop for ms milliseconds: only where a test shows that something does NOT
// happen within that time.
void Pump(int ms);
// A window is on the screen (mapped by the X server); WaitShown waits for it.
bool Shown(GtkWidget* window);
bool WaitShown(GtkWidget* window);
// A window just shown has settled: on the screen, and what that brought (its size, the
// activation) handled.
bool Ready(GtkWidget* window);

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
// A real left click through the X server (XTEST): the pointer moves to the middle of the
// widget, press and release follow at once. Waits until the server has the pointer over
// the widget first (a window manager may still move the window); false when it never is.
// Waits until the widget's window is the active one first, unless toInactive: then the
// click may come before a window manager has given that window the focus, or while
// another window has it, and the click is what activates it.
bool PointerClick(GtkWidget* widget, bool toInactive = false);
// The close box: a delete event for a top-level window.
void CloseBox(GtkWidget* window);

// The visible GtkDialog with this title; nullptr when there is none.
GtkWidget* FindDialog(const std::string& title);
// A dialog's buttons in the order shown (left to right), and their labels.
std::string ButtonLabels(GtkWidget* dialog);
GtkWidget* DialogButton(GtkWidget* dialog, int response);

// Read-back that differs between GTK 3 and GTK 2: the size a widget asks for (natural on
// GTK 3), the height it asks for at a width, a label's horizontal alignment, a widget's
// allocated size, the pixel size of its font, the size of the root window.
GtkRequisition Natural(GtkWidget* widget);
int NaturalHeightForWidth(GtkWidget* widget, int width);
float LabelXAlign(GtkWidget* label);
Box Allocated(GtkWidget* widget);
double FontPixels(GtkWidget* widget);
Box RootSize();
// A scroll bar of a scrolled window is shown (GTK 3 keeps it as a hidden child, GTK 2
// hides it).
bool ScrollBarShown(GtkWidget* bar);
// The highlighted item of a menu bar or menu; nullptr when none is.
GtkWidget* SelectedItem(GtkWidget* shell);

std::string Title(GtkWidget* window);
std::string LabelText(GtkWidget* label);
// The text of a memo (the text view in its scrolled window).
std::string MemoText(GtkWidget* scrolled);
// The text label of a message dialog of ours; empty when there is none.
std::string DialogText(GtkWidget* dialog);

// With PERNOVAL_SHOT_DIR set, a screenshot of the whole screen, once drawn, as NAME.png
// there.
void Screenshot(const std::string& name);

}  // namespace gtktest
