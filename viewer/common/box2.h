// The number chooser (module Box2): a small modal window in which the user picks a whole
// number between LowerBound and UpperBound with a track bar. The caller sets the caption,
// the bounds and the start value, shows the window modally and reads Value back, however
// the window was closed ("Wählen", Esc or the close box).
#pragma once

#include <cstdint>
#include <string>

#include "ui/ui.h"
#include "viewer/common/number_chooser.h"

namespace viewer {

class TForm3 : public ui::Form, public NumberChooser {
 public:
  // The window opens at its design position; edition 4.81 places it at 509, 273, the
  // Linux editions at 510, 299.
  explicit TForm3(int designLeft = 509, int designTop = 273);

  ui::TrackBar TrackBar1{*this};
  ui::Button Button1{*this};
  ui::Label Label1{*this};
  ui::Label Label2{*this};
  ui::Label Label3{*this};
  ui::Label Label4{*this};

  // The start value as the caller wrote it, taken when the window opens; Esc puts it back.
  std::int32_t SavedValue = 0;

  void SetChooserCaption(const std::string& caption) override;
  void ShowChooserModal() override;

  void FormShow(ui::Component& sender);
  void FormKeyPress(ui::Component& sender, char32_t& key);
  void TrackBar1Change(ui::Component& sender);
  void TrackBar1Exit(ui::Component& sender);
  void Button1Click(ui::Component& sender);
};

// The one instance, made by the program start.
extern TForm3* Form3;

}  // namespace viewer
