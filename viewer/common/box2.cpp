#include "viewer/common/box2.h"

namespace viewer {

TForm3* Form3 = nullptr;

TForm3::TForm3(int designLeft, int designTop) {
  SetBounds(designLeft, designTop, 320, 185);
  SetCaption("Box");
  SetKeyPreview(true);
  OnKeyPress = [this](ui::Component& s, char32_t& key) { FormKeyPress(s, key); };
  OnShow = [this](ui::Component& s) { FormShow(s); };

  TrackBar1.SetBounds(24, 24, 272, 40);
  TrackBar1.SetMin(1);
  TrackBar1.SetMax(100);
  TrackBar1.SetPosition(1);
  TrackBar1.SetTabOrder(1);
  TrackBar1.OnChange = [this](ui::Component& s) { TrackBar1Change(s); };
  TrackBar1.OnExit = [this](ui::Component& s) { TrackBar1Exit(s); };

  Button1.SetBounds(208, 99, 52, 41);
  Button1.SetCaption("Wählen");
  Button1.SetTabOrder(0);
  Button1.OnClick = [this](ui::Component& s) { Button1Click(s); };

  Label1.SetBounds(32, 64, 0, 0);
  Label2.SetBounds(280, 64, 0, 0);
  Label2.SetAlignment(ui::Alignment::RightJustify);
  Label3.SetBounds(120, 107, 0, 0);
  Label3.SetFontHeight(20);
  Label4.SetBounds(32, 107, 0, 0);
  Label4.SetFontHeight(20);
}

void TForm3::SetChooserCaption(const std::string& caption) {
  SetCaption(caption);
}

void TForm3::ShowChooserModal() {
  ShowModal();
}

void TForm3::FormShow(ui::Component&) {
  // The track bar's range rules give a range that runs from LowerBound to UpperBound, or
  // UpperBound alone when it lies below LowerBound; the position goes to the nearer end
  // when Value lies outside.
  TrackBar1.SetMin(LowerBound);
  TrackBar1.SetMax(UpperBound);
  TrackBar1.SetPosition(Value);
  // The position also shows when it did not change.
  Label3.SetCaption(std::to_string(TrackBar1.Position()));
  SavedValue = Value;
  Label1.SetCaption(std::to_string(LowerBound));
  Label2.SetCaption(std::to_string(UpperBound));
  Label4.SetCaption(Caption());
}

void TForm3::FormKeyPress(ui::Component&, char32_t& key) {
  if (key == 27) {
    Value = SavedValue;
    Close();
  }
}

void TForm3::TrackBar1Change(ui::Component&) {
  Label3.SetCaption(std::to_string(TrackBar1.Position()));
}

void TForm3::TrackBar1Exit(ui::Component&) {
  Value = TrackBar1.Position();
}

void TForm3::Button1Click(ui::Component&) {
  Close();
}

}  // namespace viewer
