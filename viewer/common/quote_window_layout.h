// The layout rules that every quote window of the viewer follows: where the bottom row
// stands and how small a window may become. The editions differ only in what they pass:
// the countdown label (the windows of 4.67 have none) and the room below the quote.
#pragma once

#include "ui/ui.h"

namespace viewer {

// No quote window is narrower than this.
inline constexpr int kQuoteWindowMinimumWidth = 400;

// The bottom row: the button and the number label stand the button's height + 25 above
// the lower edge, the button centred, the number label's right edge 50 px from the right
// edge; the countdown label, where there is one, on the same row 50 px from the left edge.
void PlaceBottomRow(ui::Form& window, ui::Button& button, ui::Label& numbers, ui::Label* countdown);

// The least size a resize leaves: kQuoteWindowMinimumWidth wide, and the button's height
// + `room` + the quote control's height tall. Each size change runs the window's resize
// handler again for the new size; the height is taken after the width is set.
void ClampQuoteWindowSize(ui::Form& window, const ui::Button& button, int room,
                          const ui::Control& quote);

}  // namespace viewer
