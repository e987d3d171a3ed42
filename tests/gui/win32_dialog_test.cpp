// Message dialogs on the Win32 widgetset: kind (icon or none), caption, text, buttons in
// order, default button, position, the modal results of Windows, and the program's
// windows disabled while the dialog is open.
#include <string>
#include <vector>

#include "tests/gui/win32_fixture.h"

using namespace wintest;

namespace {

// Holds what was read from an open dialog. The defaults stand for a dialog that never appeared:
// found stays false and ownerEnabled true, so a check for a disabled owner fails.
struct Shown {
  bool found = false;
  std::string caption;
  std::vector<std::string> statics, buttons;
  bool icon = false;
  int defaultId = 0;
  int focusId = 0;
  RECT rect{};
  bool ownerEnabled = true;
};

// Reads the dialog with the caption once it is open, then answers it.
void ReadAndAnswer(const std::string& caption, Shown& shown, std::function<void(HWND)> answer,
                   HWND other = nullptr) {
  // Must be called before the dialog is opened, as the modal call does not return until it is
  // answered. The lambdas run later from a timer, so shown, held by reference, has to live until
  // then, while the caption and the answer are copies.
  When([caption] { return FindDialog(caption) != nullptr; },
       [caption, &shown, answer, other] {
         HWND d = FindDialog(caption);
         shown.found = true;
         shown.caption = Text(d);
         for (HWND c : Children(d)) {
           LONG style = GetWindowLongW(c, GWL_STYLE);
           if (ClassName(c) == L"Static") {
             // The icon and the text are both Static children; the type in the style tells them
             // apart.
             if ((style & SS_TYPEMASK) == SS_ICON)
               shown.icon = true;
             else
               shown.statics.push_back(Text(c));
           } else if (ClassName(c) == L"Button") {
             shown.buttons.push_back(Text(c));
           }
         }
         // DM_GETDEFID puts a marker in the high word, so only the low word is the id.
         shown.defaultId = LOWORD(SendMessageW(d, DM_GETDEFID, 0, 0));
         shown.focusId = GetDlgCtrlID(GetFocus());
         GetWindowRect(d, &shown.rect);
         if (other) shown.ownerEnabled = Enabled(other);
         // Answering comes last because it may close the dialog, and nothing could be read from it
         // then.
         answer(d);
       });
}

}  // namespace

TEST_F(Win32Gui, DialogKindsShowTheirIconCaptionTextAndButtons) {
  struct Case {
    ui::MsgDlgType kind;
    bool icon;
    std::string caption;
  };
  for (const Case& c :
       {Case{ui::MsgDlgType::Information, true, "Information"},
        Case{ui::MsgDlgType::Warning, true, "Warnung"}, Case{ui::MsgDlgType::Error, true, "Fehler"},
        Case{ui::MsgDlgType::Confirmation, true, "Bestätigung"},
        Case{ui::MsgDlgType::Custom, false, "System-Meldung"}}) {
    SCOPED_TRACE(c.caption);
    Shown shown;
    ReadAndAnswer(c.caption, shown, [](HWND d) { Answer(d, IDOK); });
    ui::MessageDialog dialog("Zeile eins\r\nZeile zwei", c.kind, {ui::MsgDlgBtn::OK});
    dialog.SetCaption(c.caption);
    EXPECT_EQ(dialog.ShowModal(), ui::mrOk);
    ASSERT_TRUE(shown.found);
    EXPECT_EQ(shown.caption, c.caption);
    EXPECT_EQ(shown.icon, c.icon);
    EXPECT_EQ(shown.statics, (std::vector<std::string>{"Zeile eins\r\nZeile zwei"}));
    EXPECT_EQ(shown.buttons, (std::vector<std::string>{"OK"}));
  }
}

TEST_F(Win32Gui, DialogButtonsGiveTheModalResultsOfWindows) {
  using B = ui::MsgDlgBtn;
  struct Case {
    ui::MsgDlgButtons buttons;
    std::vector<std::string> captions;
    int press;
    ui::ModalResult expect;
  };
  // The captions follow the order of the dialog's children, which may differ from the button list:
  // Retry, Cancel is expected as Abbrechen, Wiederholen. Each result equals the id of the pressed
  // button, for example IDNO and 7.
  const Case cases[] = {
      {{B::OK}, {"OK"}, IDOK, 1},
      {{B::OK, B::Cancel}, {"OK", "Abbrechen"}, IDCANCEL, 2},
      {{B::Abort, B::Retry, B::Ignore}, {"&Abbrechen", "&Wiederholen", "&Ignorieren"}, IDABORT, 3},
      {{B::Retry, B::Cancel}, {"Abbrechen", "&Wiederholen"}, IDRETRY, 4},
      {{B::Abort, B::Retry, B::Ignore}, {"&Abbrechen", "&Wiederholen", "&Ignorieren"}, IDIGNORE, 5},
      {{B::Yes, B::No}, {"&Ja", "&Nein"}, IDYES, 6},
      {{B::Yes, B::No, B::Cancel}, {"&Ja", "&Nein", "Abbrechen"}, IDNO, 7},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.press);
    Shown shown;
    ReadAndAnswer("Frage", shown, [&](HWND d) {
      // Press the button itself, as a click does.
      HWND b = GetDlgItem(d, c.press);
      ASSERT_NE(b, nullptr);
      SendMessageW(b, BM_CLICK, 0, 0);
    });
    EXPECT_EQ(ui::MessageDlg("Frage", "Weiter?", ui::MsgDlgType::Confirmation, c.buttons, 0),
              c.expect);
    EXPECT_EQ(shown.buttons, c.captions);
  }
}

TEST_F(Win32Gui, EscapeAndTheCloseBoxGiveCancel) {
  // The box has Yes and No but no Cancel button, yet both ways out must give mrCancel.
  for (bool escape : {true, false}) {
    SCOPED_TRACE(escape ? "Esc" : "close box");
    Shown shown;
    ReadAndAnswer("Frage", shown, [escape](HWND d) {
      if (escape) {
        // Only posted: the dialog's own loop must take the key.
        KeyDown(VK_ESCAPE);
        KeyUp(VK_ESCAPE);
      } else {
        PostMessageW(d, WM_CLOSE, 0, 0);
      }
    });
    EXPECT_EQ(ui::MessageDlg("Frage", "Programm beenden?", ui::MsgDlgType::Warning,
                             {ui::MsgDlgBtn::Yes, ui::MsgDlgBtn::No}, 0),
              ui::mrCancel);
    EXPECT_TRUE(shown.found);
  }
}

TEST_F(Win32Gui, TheDefaultButtonHasTheFocusAndAnswersEnter) {
  using B = ui::MsgDlgBtn;
  // Yes and No take turns as the default, so the result has to follow the chosen default and not
  // the first button.
  for (B def : {B::Yes, B::No}) {
    Shown shown;
    ReadAndAnswer("Warnung", shown, [](HWND) {
      KeyDown(VK_RETURN);
      KeyUp(VK_RETURN);
    });
    ui::ModalResult r =
        ui::MessageDlg("Programm beenden?", ui::MsgDlgType::Warning, {B::Yes, B::No}, 0, def);
    int id = ui::ButtonResult(def);
    // The buttons are expected to carry their modal results as control ids, so one number, 6 for
    // Yes and 7 for No, serves for the default, the focus and the result.
    EXPECT_EQ(shown.defaultId, id);
    EXPECT_EQ(shown.focusId, id);
    EXPECT_EQ(r, id);
  }
}

TEST_F(Win32Gui, ScreenCenteredDialogDisablesTheProgramsWindows) {
  ui::Form main, other;
  main.SetBounds(30, 40, 400, 300);
  other.SetBounds(600, 500, 300, 200);
  main.Show();
  other.Show();
  main.Show();
  Pump(30);
  Shown shown;
  bool otherEnabled = true;
  ReadAndAnswer(
      "System-Meldung", shown,
      [&](HWND d) {
        otherEnabled = Enabled(H(other));
        Answer(d, IDOK);
      },
      H(main));
  auto dialog =
      ui::CreateMessageDialog("zwei\r\nZeilen", ui::MsgDlgType::Custom, {ui::MsgDlgBtn::OK});
  dialog->SetCaption("System-Meldung");
  dialog->SetPosition(ui::FormPosition::ScreenCenter);
  EXPECT_EQ(dialog->ShowModal(), ui::mrOk);
  ASSERT_TRUE(shown.found);
  EXPECT_FALSE(shown.ownerEnabled);
  EXPECT_FALSE(otherEnabled);
  EXPECT_TRUE(Enabled(H(main)));
  EXPECT_TRUE(Enabled(H(other)));
  int cx = (shown.rect.left + shown.rect.right) / 2, cy = (shown.rect.top + shown.rect.bottom) / 2;
  // Halving whole pixels can lose one: on a screen 1920 wide a dialog 301 wide sits at 809 to
  // 1110, whose centre comes out as 959, not 960.
  EXPECT_NEAR(cx, GetSystemMetrics(SM_CXSCREEN) / 2, 1);
  EXPECT_NEAR(cy, GetSystemMetrics(SM_CYSCREEN) / 2, 1);
}

TEST_F(Win32Gui, TimersKeepTickingWhileADialogIsOpen) {
  ui::Timer timer;
  timer.SetInterval(30);
  int ticks = 0;
  timer.OnTimer = [&](ui::Component&) {
    // The fourth tick, about 120 ms in, closes the dialog and nothing else in the test answers it,
    // so the test gets past MessageDlg only if timer messages reach this handler in the dialog's
    // loop. Comparing with == answers it once.
    if (++ticks == 4) {
      if (HWND d = FindDialog("Information")) Answer(d, IDOK);
    }
  };
  // An empty button set still has to give a dialog that IDOK can answer.
  EXPECT_EQ(ui::MessageDlg("warten", ui::MsgDlgType::Information, {}, 0), ui::mrOk);
  EXPECT_GE(ticks, 4);
}
