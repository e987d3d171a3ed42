// The quote window on the headless widgetset: countdown, automatic advance and close,
// pause, the arrow keys, Esc, Ctrl+C and the layout rules.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/viewer/e481/app/app_world.h"

namespace apptest {
namespace {

using ui::headless::Headless;

// Each test runs as a script inside the modal loop. Open queues the script and then shows the
// window, the script moves the headless clock and sends keys, and checks placed after Open see the
// state the closed window left behind. SetUp needs the base fixture first, since the form and the
// quote store are used by what follows it.
class QuoteWindowTest : public AppWorld {
 protected:
  void SetUp() override {
    AppWorld::SetUp();
    MakeForm2();
    // The caller's quote is quote 1 of file 1; every load steps on by one.
    StepThrough(1, 1);
  }

  // Opens the window as the main window does and runs `script` while it is open.
  void Open(std::function<void()> script) {
    viewer::TForm2& f = *form2;
    // The script has to be queued before the window is shown, because ShowQuoteWindow returns only
    // when the modal loop has ended. The two checks after it hold for each opening made here: the
    // form is hidden and its timer is off.
    hl.OnNextModal(std::move(script));
    viewer::ShowQuoteWindow(QuoteTextOf(1, 1), 1, 1);
    EXPECT_FALSE(hl.FormShown(f));
    EXPECT_FALSE(f.Timer1.Enabled());
  }

  // The headless clock counts in milliseconds, so Tick(11) advances it by 11000 and lets the
  // one-second timer fire eleven times.
  void Tick(int seconds = 1) { hl.AdvanceTime(static_cast<std::uint32_t>(seconds) * 1000); }
  // Inside a script: the window has not been closed (a closed modal window is hidden
  // when its modal loop ends, after the script).
  bool IsOpen() const { return form2->GetModalResult() == ui::mrNone; }
  std::string Countdown() const { return form2->Label3.Caption(); }
  std::string Numbers() const { return form2->Label1.Caption(); }
};

// Ten quotes of five seconds give fifty readings. The first is there at the opening and ticks 1 to
// 49 bring the others, so the fiftieth tick finds 10/10 # 01 and closes the window instead of
// writing a new reading.
TEST_F(QuoteWindowTest, AnOpeningLeftAloneCountsDownTenQuotesAndClosesAtTheFiftiethTick) {
  std::vector<std::string> seen;
  std::vector<std::string> numbers;
  int ticks_while_open = 0;
  std::uint64_t closed_at = 0;
  const std::uint64_t opened_at = hl.Now();
  Open([&] {
    seen.push_back(Countdown());
    numbers.push_back(Numbers());
    EXPECT_EQ(form2->Memo1.Text(), QuoteTextOf(1, 1));
    EXPECT_EQ(form2->Button1.Caption(), "Halt");
    // The limit of 60 ends the loop even if the window never closes; closed_at would then stay 0
    // and the check on the 50000 ms would fail.
    for (int i = 0; i < 60 && IsOpen(); ++i) {
      Tick();
      if (IsOpen()) {
        ++ticks_while_open;
        seen.push_back(Countdown());
        numbers.push_back(Numbers());
      } else {
        closed_at = hl.Now();
      }
    }
  });

  std::vector<std::string> expected;
  for (int quote = 1; quote <= 10; ++quote) {
    // The seconds run from 5 to 1 and not to 0: the tick after 01 shows the next quote with 05
    // again, or closes after the tenth.
    for (int s = 5; s >= 1; --s) {
      char text[32];
      std::snprintf(text, sizeof text, "%02d/10 # %02d", quote, s);
      expected.push_back(text);
    }
  }
  EXPECT_EQ(seen, expected);
  EXPECT_EQ(ticks_while_open, 49);
  EXPECT_EQ(closed_at - opened_at, 50000u);
  for (const std::string& s : seen) EXPECT_EQ(s.find("# 00"), std::string::npos) << s;
  // Quote q of the opening shows for its five seconds: 001 # 001 to 001 # 010.
  for (std::size_t i = 0; i < numbers.size(); ++i) {
    char text[32];
    // Integer division groups the readings in fives: reading 12 gives 12 / 5 + 1 = 3, hence 001 #
    // 003.
    std::snprintf(text, sizeof text, "001 # %03d", static_cast<int>(i / 5) + 1);
    EXPECT_EQ(numbers[i], text) << "second " << i;
  }
  // Nine loads, no eleventh quote: the store stands on quote 10.
  EXPECT_EQ(store->QuoteNumber, 10);
  EXPECT_EQ(form2->QuoteNumber, 10);
  EXPECT_EQ(form2->Memo1.Text(), QuoteTextOf(1, 10));
  // The count starts at 1 with the opening and goes one past the ten quotes at the closing tick,
  // while the store stays at 10.
  EXPECT_EQ(form2->ShownCount, 11);
}

TEST_F(QuoteWindowTest, EveryArrowKeyInTheThirdQuoteShowsTheFourthAtTheNextTick) {
  for (std::uint16_t key : {ui::vk::Left, ui::vk::Up, ui::vk::Right, ui::vk::Down}) {
    SCOPED_TRACE(key);
    // Each pass loads quotes 2, 3 and 4, so the store is set back before the next key is tried.
    StepThrough(1, 1);
    Open([&] {
      // Ten ticks use up two quotes and the eleventh takes the third from 05 to 04.
      Tick(11);
      ASSERT_EQ(Countdown(), "03/10 # 04");
      ASSERT_EQ(Numbers(), "001 # 003");
      hl.PressKey(key);
      // Nothing changes until the next tick; the button keeps its caption.
      EXPECT_EQ(Countdown(), "03/10 # 04");
      EXPECT_EQ(Numbers(), "001 # 003");
      EXPECT_EQ(form2->Button1.Caption(), "Halt");
      EXPECT_FALSE(form2->Paused);
      Tick();
      EXPECT_EQ(Countdown(), "04/10 # 05");
      EXPECT_EQ(Numbers(), "001 # 004");
      EXPECT_EQ(form2->Memo1.Text(), QuoteTextOf(1, 4));
      hl.PressEscape();
    });
  }
}

TEST_F(QuoteWindowTest, AnArrowKeyInTheTenthQuoteClosesAtTheNextTickWithoutLoading) {
  // Starts as false so that the check after Open also fails when the script never gets this far.
  bool open_after_key = false;
  Open([&] {
    // Nine quotes take 45 ticks; the 46th moves the tenth from 05 to 04.
    Tick(46);
    ASSERT_EQ(Countdown(), "10/10 # 04");
    ASSERT_EQ(store->QuoteNumber, 10);
    hl.PressKey(ui::vk::Right);
    open_after_key = IsOpen();
    Tick();
  });
  EXPECT_TRUE(open_after_key);
  EXPECT_EQ(store->QuoteNumber, 10);
  // The closing tick leaves the labels alone, so the last reading can still be read from the
  // hidden form.
  EXPECT_EQ(Countdown(), "10/10 # 04");
}

TEST_F(QuoteWindowTest, AnArrowKeyWhilePausedWaitsForTheFirstTickAfterResuming) {
  Open([&] {
    Tick(2);
    ASSERT_EQ(Countdown(), "01/10 # 03");
    hl.PressKey('A');
    EXPECT_TRUE(form2->Paused);
    EXPECT_EQ(form2->Button1.Caption(), "Weiter");
    // An arrow key is remembered during a pause but does not end it. The twenty seconds that
    // follow change nothing, and the first tick after resuming goes straight to quote 2 although
    // quote 1 had three seconds left.
    hl.PressKey(ui::vk::Left);
    EXPECT_TRUE(form2->Paused);
    Tick(20);
    EXPECT_EQ(Countdown(), "01/10 # 03");
    EXPECT_EQ(Numbers(), "001 # 001");
    EXPECT_EQ(store->QuoteNumber, 0);  // nothing loaded yet
    hl.PressKey(ui::vk::Space);
    EXPECT_FALSE(form2->Paused);
    EXPECT_EQ(form2->Button1.Caption(), "Halt");
    Tick();
    EXPECT_EQ(Countdown(), "02/10 # 05");
    EXPECT_EQ(Numbers(), "001 # 002");
    hl.PressEscape();
  });
}

TEST_F(QuoteWindowTest, ThePauseButtonKeepsTheSecondsThatWereLeft) {
  Open([&] {
    Tick(2);
    ASSERT_TRUE(hl.Click(form2->Button1));
    EXPECT_EQ(form2->Button1.Caption(), "Weiter");
    Tick(30);
    EXPECT_EQ(Countdown(), "01/10 # 03");
    ASSERT_TRUE(hl.Click(form2->Button1));
    EXPECT_EQ(form2->Button1.Caption(), "Halt");
    // Resuming does not rewrite the countdown; the next tick goes on from 3.
    EXPECT_EQ(Countdown(), "01/10 # 03");
    Tick();
    EXPECT_EQ(Countdown(), "01/10 # 02");
    hl.PressEscape();
  });
}

TEST_F(QuoteWindowTest, EscClosesAtOnceRunningOrPausedAndTheNextOpeningStartsAfresh) {
  for (bool paused : {false, true}) {
    SCOPED_TRACE(paused ? "paused" : "running");
    // Starts as true, the opposite of the expected value, so a script that stops early cannot
    // pass.
    bool open_after_esc = true;
    Open([&] {
      Tick(7);
      if (paused) hl.PressKey(ui::vk::Shift, ui::ssShift);
      ASSERT_EQ(form2->Paused, paused);
      hl.PressEscape();
      open_after_esc = IsOpen();
    });
    EXPECT_FALSE(open_after_esc);

    // The first opening had moved on to quote 2 by its seventh tick and may have ended paused.
    // None of that may carry over: count, caption, pause and countdown start again.
    Open([&] {
      EXPECT_EQ(Countdown(), "01/10 # 05");
      EXPECT_EQ(form2->Button1.Caption(), "Halt");
      EXPECT_FALSE(form2->Paused);
      EXPECT_EQ(form2->ShownCount, 1);
      EXPECT_EQ(Numbers(), "001 # 001");
      EXPECT_EQ(form2->Memo1.Text(), QuoteTextOf(1, 1));
      Tick();
      EXPECT_EQ(Countdown(), "01/10 # 04");
      hl.PressEscape();
    });
  }
}

TEST_F(QuoteWindowTest, EveryKeyGoingDownIsClearedAndOnlyEscAndTheArrowsDoNotPause) {
  struct Case {
    std::uint16_t key;
    bool toggles;
  };
  const Case cases[] = {{ui::vk::Escape, false}, {ui::vk::Left, false},   {ui::vk::Up, false},
                        {ui::vk::Right, false},  {ui::vk::Down, false},   {'A', true},
                        {ui::vk::Shift, true},   {ui::vk::Control, true}, {ui::vk::Menu, true},
                        {ui::vk::Return, true},  {ui::vk::F1, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    Open([&] {
      // The handler takes the key by reference and sets it to 0, so it gets a copy of the constant
      // table's value. Every case has its own opening, which starts unpaused; Paused therefore
      // equals toggles after one key.
      std::uint16_t key = c.key;
      form2->FormKeyDown(*form2, key, 0);
      EXPECT_EQ(key, 0);
      EXPECT_EQ(form2->Paused, c.toggles);
      EXPECT_EQ(IsOpen(), c.key != ui::vk::Escape);
      if (IsOpen()) hl.PressEscape();
    });
  }
}

TEST_F(QuoteWindowTest, CtrlCCopiesTheSelectionAndTogglesThePauseTwice) {
  Open([&] {
    hl.SelectText(form2->Memo1, 0, 5);
    // Ctrl and C are two keys going down, so the first pauses and the second resumes. The copy
    // itself belongs to C going up with Ctrl held, which the later calls show by sending KeyUp
    // alone.
    hl.KeyDown(ui::vk::Control, ui::ssCtrl);
    EXPECT_TRUE(form2->Paused);
    hl.KeyDown(ui::vk::C, ui::ssCtrl);
    EXPECT_FALSE(form2->Paused);
    hl.KeyUp(ui::vk::C, ui::ssCtrl);
    hl.KeyUp(ui::vk::Control, 0);
    EXPECT_EQ(ui::Clipboard().AsText(), "Datei");
    EXPECT_FALSE(form2->Paused);
    EXPECT_EQ(form2->Button1.Caption(), "Halt");

    // C without Ctrl copies nothing; Ctrl+Shift+C copies as well.
    ui::Clipboard().SetAsText("vorher");
    hl.SelectText(form2->Memo1, 6, 1);
    hl.KeyUp(ui::vk::C, 0);
    EXPECT_EQ(ui::Clipboard().AsText(), "vorher");
    hl.KeyUp(ui::vk::C, ui::ssCtrl | ui::ssShift);
    EXPECT_EQ(ui::Clipboard().AsText(), "1");
    hl.PressEscape();
  });
}

TEST_F(QuoteWindowTest, TheWindowKeepsItsMinimumSizeAndTheMemoFollowsItsWidth) {
  struct Case {
    int width, height;
    int expected_width, expected_height;
  };
  // Width and height are raised to 400 and 447 independently of each other: 250 x 900 becomes 400
  // x 900, and 1001 x 446 becomes 1001 x 447.
  const Case cases[] = {
      {300, 200, 400, 447},   {399, 446, 400, 447},   {400, 447, 400, 447},
      {1000, 600, 1000, 600}, {1001, 446, 1001, 447}, {250, 900, 400, 900},
  };
  Open([&] {
    // At the first showing the design size applies.
    EXPECT_EQ(form2->Memo1.Width(), 920 - 50);
    for (const Case& c : cases) {
      SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
      hl.ResizeForm(*form2, c.width, c.height);
      const int w = c.expected_width, h = c.expected_height;
      EXPECT_EQ(form2->Width(), w);
      EXPECT_EQ(form2->Height(), h);
      EXPECT_EQ(form2->Memo1.Width(), w - 50);
      EXPECT_EQ(form2->Memo1.Height(), 352);
      EXPECT_EQ(form2->Memo1.Left(), 24);
      EXPECT_EQ(form2->Memo1.Top(), 24);
      // The bottom row: button centred, labels 50 px from the sides, 25 px above the edge.
      EXPECT_EQ(form2->Button1.Left(), w / 2 - 33);
      EXPECT_EQ(form2->Button1.Top(), h - 57);
      EXPECT_EQ(form2->Button1.Top() + form2->Button1.Height(), h - 25);
      EXPECT_EQ(form2->Label1.Top(), h - 57);
      EXPECT_EQ(form2->Label3.Top(), h - 57);
      EXPECT_EQ(form2->Label3.Left(), 50);
      EXPECT_EQ(form2->Label1.Left() + form2->Label1.Width(), w - 50);
    }
    hl.PressEscape();
  });
}

TEST_F(QuoteWindowTest, TheNumberLabelKeepsItsRightEdgeWhenItsTextGrows) {
  Open([&] {
    hl.ResizeForm(*form2, 700, 500);
    const int right = form2->Label1.Left() + form2->Label1.Width();
    // The numbers are set directly and SpruchAnzeige writes the label from them. Three digits are
    // a minimum width, so 1234 stays whole and the longer text has to grow to the left, with the
    // right edge at 700 - 50 = 650.
    form2->FileNumber = 1234;
    form2->QuoteNumber = 7;
    form2->SpruchAnzeige();
    EXPECT_EQ(Numbers(), "1234 # 007");
    EXPECT_EQ(form2->Label1.Left() + form2->Label1.Width(), right);
    EXPECT_EQ(right, 650);
    hl.PressEscape();
  });
}

TEST_F(QuoteWindowTest, ALongQuoteGetsAScrollBarAndAShortOneNone) {
  std::string long_text;
  for (int i = 0; i < 40; ++i) long_text += "Zeile " + std::to_string(i) + "\r\n";
  // Both flags start opposite to what is expected, so a script that does not run makes the test
  // fail.
  bool short_bar = true, long_bar = false;
  hl.OnNextModal([&] {
    short_bar = hl.ViewOf(form2->Memo1).scrollBar;
    hl.PressEscape();
  });
  // Called directly because Open always passes the text of quote 1.
  viewer::ShowQuoteWindow("kurz\r\n", 1, 1);
  hl.OnNextModal([&] {
    long_bar = hl.ViewOf(form2->Memo1).scrollBar;
    EXPECT_EQ(form2->Memo1.Text(), long_text);
    EXPECT_TRUE(form2->Memo1.ReadOnly());
    hl.PressEscape();
  });
  viewer::ShowQuoteWindow(long_text, 1, 1);
  EXPECT_FALSE(short_bar);
  EXPECT_TRUE(long_bar);
}

TEST_F(QuoteWindowTest, TheDesignLayoutBeforeTheFirstOpening) {
  viewer::TForm2& f = *form2;
  EXPECT_EQ(f.Caption(), "Spruch");
  EXPECT_TRUE(f.KeyPreview());
  EXPECT_EQ(f.Left(), 334);
  EXPECT_EQ(f.Top(), 237);
  EXPECT_EQ(f.Width(), 920);
  EXPECT_EQ(f.Height(), 452);
  EXPECT_EQ(f.Memo1.Text(), "Memo1");
  EXPECT_EQ(f.Memo1.FontHeight(), 20);
  EXPECT_EQ(f.Label1.FontHeight(), 20);
  EXPECT_EQ(f.Label3.FontHeight(), 20);
  EXPECT_EQ(f.Button1.Caption(), "OK");
  EXPECT_EQ(f.Label1.Caption(), "Label1");
  EXPECT_EQ(f.Label3.Caption(), "Label3");
  EXPECT_FALSE(f.Timer1.Enabled());
  const std::vector<ui::Control*> order = [&] {
    std::vector<ui::Control*> list;
    for (ui::Control* c : f.Controls())
      if (c == &f.Memo1 || c == &f.Button1) list.push_back(c);
    // Controls are sorted by tab order, and the stable sort keeps equal ones in the order the form
    // lists them.
    std::stable_sort(list.begin(), list.end(),
                     [](ui::Control* a, ui::Control* b) { return a->TabOrder() < b->TabOrder(); });
    return list;
  }();
  // Has to stop the test on failure, since the two lines after it index the list.
  ASSERT_EQ(order.size(), 2u);
  EXPECT_EQ(order[0], &f.Memo1);
  EXPECT_EQ(order[1], &f.Button1);
}

}  // namespace
}  // namespace apptest
