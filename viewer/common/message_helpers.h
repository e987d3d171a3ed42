// The routines through which the viewer shows every text that is not a quote. Each
// returns when the user has closed its dialog (and the error dialog "Fehler?" that
// follows a result that an OK dialog cannot give).
#pragma once

#include <cstdint>
#include <string>

#include "ui/dialogs.h"

namespace viewer {

// A dialog without icon under a caption of the caller's, centred on the screen; returns
// its modal result.
ui::ModalResult CaptionedMessageDialog(const std::string& caption, const std::string& text,
                                       ui::MsgDlgButtons buttons, std::int32_t helpContext);

// The text in an information dialog with the button OK.
void ShowInfo(const std::string& text);

// The text under a caption, with the button OK and no icon.
void ShowCaptionedMessage(const std::string& caption, const std::string& text);

// The text under the caption "System-Meldung".
void ShowSystemMessage(const std::string& text);

// The error dialog "Fehler?", shown after a message dialog gave an unexpected result.
void ShowUnexpectedResult();

}  // namespace viewer
