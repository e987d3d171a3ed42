// Shared pieces of the GTK widgetset's sources.
#pragma once

#include <gdk/gdkkeysyms.h>  // not in gdk.h on GTK 2
#include <gtk/gtk.h>

#include <cstdint>
#include <string>
#include <vector>

#include "ui/forms.h"
#include "ui/gtk/gtk_widgetset.h"

namespace ui::gtk {

// The widgetset that made the peers (one at a time).
GtkWidgetset& Current();

// A text as GTK takes it: valid UTF-8 (a malformed byte becomes U+FFFD) with every CR LF
// and lone CR turned into LF.
std::string NativeLines(const std::string& utf8);
// Valid UTF-8 for GTK, line breaks left as they are.
std::string NativeText(const std::string& utf8);
// The icon of a top-level window from the bytes of an icon file (.ico); empty: GTK's
// default. Bytes that GTK cannot read leave the icon as it is.
void SetWindowIcon(GtkWidget* window, const std::string& icon);
// A caption with '&' marking the mnemonic ("&Datei") in GTK's form ("_Datei").
std::string Mnemonic(const std::string& caption);

// The font of a widget: the default font (0) or a height in pixels. GTK 3: through a CSS
// provider of the widget's own; font-size inherits, so it reaches inner widgets too.
// GTK 2: the widget's own font, not inherited.
void ApplyFontHeight(GtkWidget* widget, int height);
// The font a widget draws with now, for measuring; height is the pixel height last given
// to ApplyFontHeight (0 for the default font). The caller frees it.
PangoFontDescription* FontOf(GtkWidget* widget, int height);

// The size a widget asks for (its natural size on GTK 3).
GtkRequisition RequestedSize(GtkWidget* widget);
// Box containers of both GTK versions.
GtkWidget* BoxNew(bool vertical, int spacing);

// Windows virtual-key code and modifier state of a key event.
std::uint16_t VirtualKey(const GdkEventKey* event);
ShiftState StateOf(guint gdkState);
// The character a key going down types, as Windows reports it (Esc 27, Return 13,
// Ctrl+letter 1..26); 0 when it types none.
char32_t KeyChar(const GdkEventKey* event);

// The client area: a container that reports 0x0 as its preferred size and gives each
// child exactly the rectangle set with ClientPlace (no theme minimum sizes).
GtkWidget* ClientNew();
void ClientPlace(GtkWidget* client, GtkWidget* child, int left, int top, int width, int height);
// Moves a child of the client area behind its other children (drawn last), in its place.
void ClientToEnd(GtkWidget* client, GtkWidget* child);

// The client area of a form peer of this widgetset.
GtkWidget* ClientOf(FormPeer& peer);

// A control peer as its form peer keeps it: the form makes the native widgets of its
// controls in the order of their creation, most of them only when the form first shows
// or a handle of it or of one of its controls is asked for.
class ControlSlot {
 public:
  // The control (the key of its handle).
  virtual const void* Component() const = 0;
  // The native widget placed on the client area; nullptr until made.
  virtual GtkWidget* Widget() const = 0;
  // Makes the native widget and applies what was set on the peer meanwhile, in order.
  virtual void Make() = 0;
  // The form peer is going: the control is made on its own when needed.
  virtual void FormGone() = 0;

 protected:
  ~ControlSlot() = default;
};

// Adds a control to its form: made at once when now or when the form has made its
// controls already, else when the form makes them.
void AddControlSlot(FormPeer& form, ControlSlot& slot, bool now);
void RemoveControlSlot(FormPeer& form, ControlSlot& slot);
// Makes the controls of the form that are not made yet.
void MakeControls(FormPeer& form);

// Makes the program's visible, sensitive top-level windows insensitive, except one; the
// destructor makes them sensitive again in reverse order.
class OtherWindowsInsensitive {
 public:
  explicit OtherWindowsInsensitive(GtkWidget* except);
  ~OtherWindowsInsensitive();
  OtherWindowsInsensitive(const OtherWindowsInsensitive&) = delete;
  OtherWindowsInsensitive& operator=(const OtherWindowsInsensitive&) = delete;

 private:
  std::vector<GtkWidget*> windows_;
};

// The control that owns a native widget (set by the control peers on their widgets);
// nullptr for any other widget.
Control* ControlOf(GtkWidget* widget);
void SetControlOf(GtkWidget* widget, Control* control);

// The program's active top-level window; nullptr when none is.
GtkWindow* ActiveWindow();
// Gives a window the activation back (after a window shown above it was hidden):
// without a window manager nobody else does.
void Reactivate(GtkWindow* window);

ModalResult RunMessageDialog(const MessageDialogSpec& spec);

}  // namespace ui::gtk
