// Message dialogs: a dialog window (#32770) built at run time, with the kind's icon (none
// for Custom), the caller's text, buttons, default button and caption. The button ids are
// the modal results (IDOK 1, IDCANCEL 2, IDABORT 3, IDRETRY 4, IDIGNORE 5, IDYES 6,
// IDNO 7); Esc and the close box give IDCANCEL.
#include <algorithm>

#include "ui/win32/win32_internal.h"

namespace ui::win32 {

namespace {

// Shows a message dialog and returns the id of the button that ended it. RunMessageDialog
// normalizes the spec, picks the owner and starts a modal dialog from an empty template;
// DialogProc gets the DialogState at WM_INITDIALOG and lets Layout measure the text and buttons,
// create the controls and size the window. The state sits on the stack of RunMessageDialog, which
// works because the modal call returns only when the dialog is over.
constexpr int kMargin = 12;
constexpr int kGap = 12;
constexpr int kButtonHeight = 23;
constexpr int kButtonMinWidth = 75;
constexpr int kButtonSpacing = 6;
constexpr int kIconId = 20;
constexpr int kTextId = 0xFFFF;

std::wstring ButtonCaption(MsgDlgBtn b) {
  return Wide(DialogButtonCaption(b));
}

const wchar_t* KindIcon(MsgDlgType kind) {
  switch (kind) {
    case MsgDlgType::Warning:
      return IDI_WARNING;
    case MsgDlgType::Error:
      return IDI_ERROR;
    case MsgDlgType::Information:
      return IDI_INFORMATION;
    case MsgDlgType::Confirmation:
      return IDI_QUESTION;
    case MsgDlgType::Custom:
      return nullptr;
  }
  return nullptr;
}

struct DialogState {
  // Borrowed, not copied: points at the normalized spec in RunMessageDialog. The font, by
  // contrast, belongs to the dialog, made in Layout and deleted at WM_DESTROY.
  const MessageDialogSpec* spec;
  HWND owner;
  HFONT font = nullptr;
};

int TextWidth(HDC dc, const std::wstring& text) {
  RECT r{0, 0, 0, 0};
  // DT_NOPREFIX is left out on purpose of measuring: the '&' of "&Ja" is not drawn as a character,
  // so it must not add to the width.
  DrawTextW(dc, text.c_str(), int(text.size()), &r, DT_CALCRECT | DT_SINGLELINE);
  return int(r.right);
}

void Layout(HWND dlg, DialogState& st) {
  const MessageDialogSpec& spec = *st.spec;
  st.font = MakeFont(0);
  HDC dc = GetDC(dlg);
  HGDIOBJ oldFont = SelectObject(dc, st.font);

  const wchar_t* iconName = KindIcon(spec.kind);
  // A system icon loaded this way is shared, so nothing here destroys it.
  HICON icon = iconName ? LoadIconW(nullptr, iconName) : nullptr;
  int iconSize = icon ? GetSystemMetrics(SM_CXICON) : 0;

  std::wstring text = WideLines(spec.text);
  // Text wraps at half the screen width but never below 300 pixels: 960 on a screen 1920 wide, 300
  // on one of 500.
  int maxText = std::max(300, GetSystemMetrics(SM_CXSCREEN) / 2);
  RECT tr{0, 0, maxText, 0};
  DrawTextW(dc, text.c_str(), int(text.size()), &tr,
            DT_CALCRECT | DT_WORDBREAK | DT_NOPREFIX | DT_EXPANDTABS);
  int textW = int(tr.right), textH = int(tr.bottom);

  std::vector<int> widths;
  int row = 0;
  for (MsgDlgBtn b : spec.buttons) {
    int w = std::max(kButtonMinWidth, TextWidth(dc, ButtonCaption(b)) + 20);
    widths.push_back(w);
    row += w;
  }
  // Gaps lie between buttons only: two buttons of 75 give 75 + 75 + 6 = 156. The test for an empty
  // list keeps the unsigned size from wrapping around at 0 - 1.
  row += kButtonSpacing * int(spec.buttons.size() > 0 ? spec.buttons.size() - 1 : 0);
  SelectObject(dc, oldFont);
  ReleaseDC(dlg, dc);

  // With a 32 pixel icon, a text of 200 x 16 and a button row of 156: textLeft is 12 + 32 + 12 =
  // 56, clientW the larger of 268 and 180, buttonsTop 12 + 32 + 12 + 4 = 60 and clientH 60 + 23 +
  // 12 = 95. The text is then centred beside the icon at 12 + 8 = 20, and the row starts at (268 -
  // 156) / 2 = 56.
  int textLeft = kMargin + (icon ? iconSize + kGap : 0);
  int contentH = std::max(iconSize, textH);
  int clientW = std::max(textLeft + textW + kMargin, row + 2 * kMargin);
  int buttonsTop = kMargin + contentH + kGap + 4;
  int clientH = buttonsTop + kButtonHeight + kMargin;

  if (icon) {
    HWND ic = CreateWindowExW(0, L"STATIC", nullptr, WS_CHILD | WS_VISIBLE | SS_ICON, kMargin,
                              kMargin, iconSize, iconSize, dlg,
                              reinterpret_cast<HMENU>(INT_PTR(kIconId)), Instance(), nullptr);
    SendMessageW(ic, STM_SETICON, reinterpret_cast<WPARAM>(icon), 0);
  }
  int textTop = kMargin + (textH < iconSize ? (iconSize - textH) / 2 : 0);
  HWND st_text = CreateWindowExW(
      0, L"STATIC", text.c_str(), WS_CHILD | WS_VISIBLE | SS_LEFT | SS_NOPREFIX, textLeft, textTop,
      textW, textH, dlg, reinterpret_cast<HMENU>(INT_PTR(kTextId)), Instance(), nullptr);
  SendMessageW(st_text, WM_SETFONT, reinterpret_cast<WPARAM>(st.font), FALSE);

  int x = (clientW - row) / 2;
  HWND defaultButton = nullptr;
  for (size_t i = 0; i < spec.buttons.size(); ++i) {
    MsgDlgBtn b = spec.buttons[i];
    bool isDefault = b == spec.defaultButton;
    HWND h = CreateWindowExW(
        0, L"BUTTON", ButtonCaption(b).c_str(),
        WS_CHILD | WS_VISIBLE | WS_TABSTOP | (isDefault ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON), x,
        buttonsTop, widths[i], kButtonHeight, dlg,
        reinterpret_cast<HMENU>(INT_PTR(ButtonResult(b))), Instance(), nullptr);
    SendMessageW(h, WM_SETFONT, reinterpret_cast<WPARAM>(st.font), FALSE);
    if (isDefault) defaultButton = h;
    x += widths[i] + kButtonSpacing;
  }
  if (!defaultButton) defaultButton = GetDlgItem(dlg, ButtonResult(spec.buttons.front()));
  // The button style only draws the default frame; this message tells the dialog which button
  // Enter presses when no button has the focus.
  SendMessageW(dlg, DM_SETDEFID, GetDlgCtrlID(defaultButton), 0);
  SetFocus(defaultButton);

  SetWindowTextW(dlg, Wide(spec.caption).c_str());
  RECT wr{0, 0, clientW, clientH};
  AdjustWindowRectEx(&wr, DWORD(GetWindowLongW(dlg, GWL_STYLE)), FALSE,
                     DWORD(GetWindowLongW(dlg, GWL_EXSTYLE)));
  int w = wr.right - wr.left, h = wr.bottom - wr.top;
  int left, top;
  RECT ownerRect;
  // Centred over the owner unless the screen is asked for; without an owner, or when its rectangle
  // cannot be read, the screen is used as well. An owner at 100 with a width of 800 puts a dialog
  // 300 wide at 100 + 250 = 350.
  if (spec.position != FormPosition::ScreenCenter && st.owner &&
      GetWindowRect(st.owner, &ownerRect)) {
    left = ownerRect.left + ((ownerRect.right - ownerRect.left) - w) / 2;
    top = ownerRect.top + ((ownerRect.bottom - ownerRect.top) - h) / 2;
  } else {
    left = (GetSystemMetrics(SM_CXSCREEN) - w) / 2;
    top = (GetSystemMetrics(SM_CYSCREEN) - h) / 2;
  }
  SetWindowPos(dlg, HWND_TOP, left, top, w, h, 0);
}

INT_PTR CALLBACK DialogProc(HWND dlg, UINT msg, WPARAM wp, LPARAM lp) {
  switch (msg) {
    case WM_INITDIALOG: {
      auto* st = reinterpret_cast<DialogState*>(lp);
      // Kept in the window because later messages do not carry the pointer; WM_DESTROY needs it to
      // find the font.
      SetWindowLongPtrW(dlg, DWLP_USER, lp);
      Layout(dlg, *st);
      return FALSE;  // the focus is set
    }
    case WM_COMMAND:
      if (HIWORD(wp) == BN_CLICKED || lp == 0) {
        int id = LOWORD(wp);
        // Just the ids from IDOK to IDNO end the dialog; a command with another id is swallowed
        // without effect.
        if (id >= IDOK && id <= IDNO) EndDialog(dlg, id);
        return TRUE;
      }
      return FALSE;
    case WM_CLOSE:
      EndDialog(dlg, IDCANCEL);
      return TRUE;
    case WM_DESTROY: {
      auto* st = reinterpret_cast<DialogState*>(GetWindowLongPtrW(dlg, DWLP_USER));
      if (st && st->font) DeleteObject(st->font);
      if (st) st->font = nullptr;
      return FALSE;
    }
    default:
      return FALSE;
  }
}

// An empty dialog template; the controls are made in pixels at WM_INITDIALOG.
struct alignas(4) EmptyTemplate {
  // Windows expects the template aligned to 4 bytes and followed directly by these three words;
  // zeros mean no menu, the standard dialog class and an empty title. Adding DS_SETFONT to the
  // style would require font data after them.
  DLGTEMPLATE t;
  WORD menu = 0, cls = 0, title = 0;
};

}  // namespace

ModalResult RunMessageDialog(const MessageDialogSpec& spec) {
  const MessageDialogSpec fixed = WithValidButtons(spec);
  Comctl32();  // the dialog's controls are made as every other control

  HWND active = GetActiveWindow();
  DWORD pid = 0;
  HWND owner =
      (active && GetWindowThreadProcessId(active, &pid) == GetCurrentThreadId()) ? active : nullptr;
  // The dialog disables its owner itself (and gives it back the activation at its end);
  // the program's other windows are disabled here.
  OtherWindowsDisabled others(owner);
  DialogState st{&fixed, owner};
  EmptyTemplate tpl{};
  tpl.t.style = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFOREGROUND;
  tpl.t.dwExtendedStyle = WS_EX_DLGMODALFRAME;
  INT_PTR r =
      DialogBoxIndirectParamW(Instance(), &tpl.t, owner, DialogProc, reinterpret_cast<LPARAM>(&st));
  // The call gives -1 or 0 when the dialog could not be shown, which is no button's id.
  if (r <= 0) return mrNone;
  return ModalResult(r);
}

}  // namespace ui::win32
