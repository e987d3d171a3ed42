// The two quote windows of the Linux viewer 4.67: the memo window TForm2M (module
// spruch_anz_memo) and the label window TForm2L (module spruch_anz_label). Each opening
// shows exactly the one quote its fields hold and stays until the button "OK", Esc or
// the window manager closes it: no timer, no countdown, no pause. The caller hands the
// two numbers over as finished texts. Only the memo window is ever opened; the label
// window is created at start and stays hidden.
#pragma once

#include <string>

#include "ui/ui.h"

namespace viewer::e467 {

// The fields the caller writes before an opening, and what the two windows do alike.
class OneQuoteWindow : public ui::Form {
 public:
  OneQuoteWindow();

  // UTF-8, lines separated by LF, of any length.
  std::string QuoteText;
  // The file number zero-padded to two digits, the quote number to three (the caller's).
  std::string FileNumberText;
  std::string QuoteNumberText;

  ui::Button Button1;
  ui::Label Label1;  // file and quote number

  void Button1Click(ui::Component& sender);
  // Esc (the character 27) closes the window; no character is changed.
  void FormKeyPress(ui::Component& sender, char32_t& key);

 protected:
  // "07 # 042".
  std::string NumberCaption() const;
  // The bottom row: button and number label Button1 height + 25 above the lower edge,
  // the button centred, the label's right edge 50 px from the right edge.
  void PlaceBottomRow();
};

class TForm2M : public OneQuoteWindow {
 public:
  TForm2M();

  ui::Memo Memo1;

  void FormShow(ui::Component& sender);
  void FormResize(ui::Component& sender);

  // Room for the bottom row below the memo: Button1 height + this + memo height.
  static constexpr int kBottomRoom = 63;
  // The memo is this much narrower than the window.
  static constexpr int kMemoMargin = 50;
};

class TForm2L : public OneQuoteWindow {
 public:
  TForm2L();

  ui::Label Label2;  // the quote, wrapped at the label's width

  void FormShow(ui::Component& sender);
  void FormResize(ui::Component& sender);

  // Room for the bottom row below the quote label: Button1 height + this + label height.
  static constexpr int kBottomRoom = 55;
  // The window is this much wider than the quote label when it opens.
  static constexpr int kLabelMargin = 50;
};

}  // namespace viewer::e467
