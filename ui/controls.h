// The controls: Button, Label, Memo, TrackBar.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "ui/forms.h"

namespace ui {

class Button : public Control {
 public:
  explicit Button(Form& parent);
  ~Button() override;

  const std::string& Caption() const { return caption_; }
  void SetCaption(const std::string& caption);

  // Runs OnClick.
  void Click();

  NotifyEvent OnClick;

  // Called by the widgetset: the button was pressed (the focus has moved here already).
  void DispatchClick();

 protected:
  ControlPeer& Peer() override { return *peer_; }
  bool TakesFocus() const override { return true; }

 private:
  std::unique_ptr<ButtonPeer> peer_;
  std::string caption_;
};

// A static text. With AutoSize (the default) it takes the size of its text; with
// WordWrap as well it keeps the width it was given (SetBounds, SetWidth) and takes the
// height of the wrapped text.
class Label : public Control {
 public:
  explicit Label(Form& parent);
  ~Label() override;

  const std::string& Caption() const { return caption_; }
  void SetCaption(const std::string& caption);

  bool AutoSize() const { return autoSize_; }
  void SetAutoSize(bool autoSize);
  bool WordWrap() const { return wordWrap_; }
  void SetWordWrap(bool wrap);
  ui::Alignment Alignment() const { return alignment_; }
  void SetAlignment(ui::Alignment alignment);

 protected:
  ControlPeer& Peer() override { return *peer_; }
  void LayoutChanged() override;
  void BoundsSet() override { givenWidth_ = Width(); }

 private:
  void AdjustSize();

  std::unique_ptr<LabelPeer> peer_;
  std::string caption_;
  bool autoSize_ = true;
  bool wordWrap_ = false;
  ui::Alignment alignment_ = ui::Alignment::LeftJustify;
  bool adjusting_ = false;
  int givenWidth_ = 0;  // the width last set by the caller
};

// A multi-line text.
class Memo : public Control {
 public:
  explicit Memo(Form& parent);
  ~Memo() override;

  // The text as set; its lines are separated by CR LF, LF or CR.
  const std::string& Text() const { return text_; }
  void SetText(const std::string& text);
  // The text's lines, without their line breaks.
  std::vector<std::string> Lines() const;

  bool ReadOnly() const { return readOnly_; }
  void SetReadOnly(bool readOnly);
  // Lines wrap at the memo's width (the default).
  bool WordWrap() const { return wordWrap_; }
  void SetWordWrap(bool wrap);
  ScrollStyle ScrollBars() const { return scrollBars_; }
  void SetScrollBars(ScrollStyle style);

  // The selection, counted in code points of Text() (a CR LF counts as two).
  int SelStart();
  int SelLength();
  std::string SelText();
  void SetSelection(int start, int length);
  void SelectAll();
  // Puts the selected text on the clipboard; an empty selection leaves it alone.
  void CopyToClipboard();

 protected:
  ControlPeer& Peer() override { return *peer_; }
  bool TakesFocus() const override { return true; }

 private:
  std::unique_ptr<MemoPeer> peer_;
  std::string text_;
  bool readOnly_ = false;
  bool wordWrap_ = true;
  ScrollStyle scrollBars_ = ScrollStyle::None;
};

// A horizontal track bar.
//
// Range rules: SetMin raises Max to the new Min when Max lies below it; SetMax lowers Min
// to the new Max when Min lies above it; either pulls Position into the range without
// OnChange. SetPosition moves a value outside the range to the nearer end; OnChange runs
// whenever the position changes by SetPosition or by the user.
class TrackBar : public Control {
 public:
  explicit TrackBar(Form& parent);
  ~TrackBar() override;

  int Min() const { return min_; }
  int Max() const { return max_; }
  int Position() const { return position_; }
  void SetMin(int min);
  void SetMax(int max);
  void SetPosition(int position);

  NotifyEvent OnChange;

  // Called by the widgetset: the user moved the slider.
  void DispatchPositionChanged(int position);

 protected:
  ControlPeer& Peer() override { return *peer_; }
  bool TakesFocus() const override { return true; }

 private:
  void RangeChanged();

  std::unique_ptr<TrackBarPeer> peer_;
  int min_ = 0;
  int max_ = 10;
  int position_ = 0;
};

}  // namespace ui
