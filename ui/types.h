// Plain types of the widget layer, shared by the components and every widgetset.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <vector>

namespace ui {

struct Size {
  int width = 0;
  int height = 0;
  bool operator==(const Size&) const = default;
};

// Modal results, with the numbers Windows uses for its dialog answers.
using ModalResult = int;
inline constexpr ModalResult mrNone = 0;
inline constexpr ModalResult mrOk = 1;
inline constexpr ModalResult mrCancel = 2;
inline constexpr ModalResult mrAbort = 3;
inline constexpr ModalResult mrRetry = 4;
inline constexpr ModalResult mrIgnore = 5;
inline constexpr ModalResult mrYes = 6;
inline constexpr ModalResult mrNo = 7;

// Modifier state of a key event; the same bits on every widgetset.
using ShiftState = unsigned;
inline constexpr ShiftState ssShift = 1u << 0;
inline constexpr ShiftState ssAlt = 1u << 1;
inline constexpr ShiftState ssCtrl = 1u << 2;

// Windows virtual-key codes; every widgetset reports keys in these numbers.
namespace vk {
inline constexpr std::uint16_t Back = 8;
inline constexpr std::uint16_t Tab = 9;
inline constexpr std::uint16_t Return = 13;
inline constexpr std::uint16_t Shift = 16;
inline constexpr std::uint16_t Control = 17;
inline constexpr std::uint16_t Menu = 18;  // Alt
inline constexpr std::uint16_t Escape = 27;
inline constexpr std::uint16_t Space = 32;
inline constexpr std::uint16_t Prior = 33;
inline constexpr std::uint16_t Next = 34;
inline constexpr std::uint16_t End = 35;
inline constexpr std::uint16_t Home = 36;
inline constexpr std::uint16_t Left = 37;
inline constexpr std::uint16_t Up = 38;
inline constexpr std::uint16_t Right = 39;
inline constexpr std::uint16_t Down = 40;
inline constexpr std::uint16_t Delete = 46;
// Digits '0'..'9' are 48..57 and letters 'A'..'Z' are 65..90.
inline constexpr std::uint16_t C = 67;
inline constexpr std::uint16_t F1 = 112;
}  // namespace vk

enum class Alignment { LeftJustify, RightJustify, Center };

enum class ScrollStyle { None, Vertical, AutoVertical };

// Where a form or a dialog appears when it is shown.
//   Designed:     at its Left and Top.
//   Default:      where the widgetset puts new windows (for dialogs: its usual place).
//   ScreenCenter: centred on the screen.
enum class FormPosition { Designed, Default, ScreenCenter };

// What a form's close does; the OnClose handler may change it.
enum class CloseAction { None, Hide };

// Message dialogs.
enum class MsgDlgType { Warning, Error, Information, Confirmation, Custom };

// Buttons in the order in which a dialog shows them.
enum class MsgDlgBtn { Yes, No, OK, Cancel, Abort, Retry, Ignore };

// The modal result of a dialog button.
constexpr ModalResult ButtonResult(MsgDlgBtn b) {
  switch (b) {
    case MsgDlgBtn::Yes:
      return mrYes;
    case MsgDlgBtn::No:
      return mrNo;
    case MsgDlgBtn::OK:
      return mrOk;
    case MsgDlgBtn::Cancel:
      return mrCancel;
    case MsgDlgBtn::Abort:
      return mrAbort;
    case MsgDlgBtn::Retry:
      return mrRetry;
    case MsgDlgBtn::Ignore:
      return mrIgnore;
  }
  return mrNone;
}

// A set of dialog buttons.
class MsgDlgButtons {
 public:
  constexpr MsgDlgButtons() = default;
  constexpr MsgDlgButtons(std::initializer_list<MsgDlgBtn> buttons) {
    for (MsgDlgBtn b : buttons) bits_ |= Bit(b);
  }
  constexpr bool Contains(MsgDlgBtn b) const { return (bits_ & Bit(b)) != 0; }
  constexpr bool Empty() const { return bits_ == 0; }
  // The buttons in the order a dialog shows them.
  std::vector<MsgDlgBtn> Ordered() const {
    std::vector<MsgDlgBtn> out;
    for (int i = 0; i <= static_cast<int>(MsgDlgBtn::Ignore); ++i) {
      if (Contains(static_cast<MsgDlgBtn>(i))) out.push_back(static_cast<MsgDlgBtn>(i));
    }
    return out;
  }
  constexpr bool operator==(const MsgDlgButtons&) const = default;

 private:
  static constexpr unsigned Bit(MsgDlgBtn b) { return 1u << static_cast<unsigned>(b); }
  unsigned bits_ = 0;
};

}  // namespace ui
