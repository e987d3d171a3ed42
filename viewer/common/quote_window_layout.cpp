#include "viewer/common/quote_window_layout.h"

namespace viewer {

namespace {
// The bottom row stands the button's height + this above the lower edge.
constexpr int kRowBottomRoom = 25;
// The number label's right edge stands this far from the right edge, the countdown
// label this far from the left edge.
constexpr int kRowSideMargin = 50;
}  // namespace

void PlaceBottomRow(ui::Form& window, ui::Button& button, ui::Label& numbers,
                    ui::Label* countdown) {
  const int top = window.Height() - (button.Height() + kRowBottomRoom);
  button.SetTop(top);
  numbers.SetTop(top);
  if (countdown != nullptr) countdown->SetTop(top);
  button.SetLeft(window.Width() / 2 - button.Width() / 2);
  numbers.SetLeft(window.Width() - (numbers.Width() + kRowSideMargin));
  if (countdown != nullptr) countdown->SetLeft(kRowSideMargin);
}

void ClampQuoteWindowSize(ui::Form& window, const ui::Button& button, int room,
                          const ui::Control& quote) {
  if (window.Width() < kQuoteWindowMinimumWidth) window.SetWidth(kQuoteWindowMinimumWidth);
  const int minimum_height = button.Height() + room + quote.Height();
  if (window.Height() < minimum_height) window.SetHeight(minimum_height);
}

}  // namespace viewer
