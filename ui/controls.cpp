/*
 * Implements four controls that keep their own copy of their settings and hand changes to a peer
 * made by the current widgetset. The constructors push the default values to the new peer, so both
 * sides start out equal. A memo's selection is the exception: it is held by the peer and asked for
 * on each call. User input arrives through the Dispatch methods, which run events under
 * RunHandler, whereas Click and SetPosition called from code let a handler's exception reach their
 * caller.
 */
#include "ui/controls.h"

#include <algorithm>

#include "ui/application.h"
#include "ui/text.h"

namespace ui {

// ---- Button ----

Button::Button(Form& parent)
    : Control(parent), peer_(CurrentWidgetset().CreateButtonPeer(*this, parent.Peer())) {
  InitPeer();
  peer_->SetText(caption_);
}

Button::~Button() = default;

void Button::SetCaption(const std::string& caption) {
  caption_ = caption;
  peer_->SetText(caption_);
}

void Button::Click() {
  if (OnClick) OnClick(*this);
}

void Button::DispatchClick() {
  // Only this path checks Enabled; Click called from code runs OnClick on a disabled button too.
  if (Enabled()) RunHandler([this] { Click(); });
}

// ---- Label ----

Label::Label(Form& parent)
    : Control(parent), peer_(CurrentWidgetset().CreateLabelPeer(*this, parent.Peer())) {
  InitPeer();
  peer_->SetText(caption_);
  peer_->SetAlignment(alignment_);
  peer_->SetWordWrap(wordWrap_);
  AdjustSize();
}

Label::~Label() = default;

void Label::SetCaption(const std::string& caption) {
  caption_ = caption;
  peer_->SetText(caption_);
  AdjustSize();
}

void Label::SetAutoSize(bool autoSize) {
  autoSize_ = autoSize;
  AdjustSize();
}

void Label::SetWordWrap(bool wrap) {
  wordWrap_ = wrap;
  peer_->SetWordWrap(wrap);
  AdjustSize();
}

void Label::SetAlignment(ui::Alignment alignment) {
  alignment_ = alignment;
  peer_->SetAlignment(alignment);
}

void Label::LayoutChanged() {
  AdjustSize();
}

void Label::AdjustSize() {
  // LayoutChanged leads back here, so adjusting_ stops a layout change raised while measuring or
  // storing from recursing.
  if (!autoSize_ || adjusting_) return;
  adjusting_ = true;
  const Size size = peer_->MeasureText(wordWrap_ ? givenWidth_ : -1);
  // With wrapping, a given width of 200 and a measured 180 by 40 store 200 by 40; without it, 180
  // by 40.
  StoreSize(wordWrap_ ? givenWidth_ : size.width, size.height);
  adjusting_ = false;
}

// ---- Memo ----

Memo::Memo(Form& parent)
    : Control(parent), peer_(CurrentWidgetset().CreateMemoPeer(*this, parent.Peer())) {
  InitPeer();
  peer_->SetText(text_);
  peer_->SetReadOnly(readOnly_);
  peer_->SetWordWrap(wordWrap_);
  peer_->SetScrollBars(scrollBars_);
}

Memo::~Memo() = default;

void Memo::SetText(const std::string& text) {
  text_ = text;
  peer_->SetText(text_);
}

std::vector<std::string> Memo::Lines() const {
  return SplitLines(text_);
}

void Memo::SetReadOnly(bool readOnly) {
  readOnly_ = readOnly;
  peer_->SetReadOnly(readOnly);
}

void Memo::SetWordWrap(bool wrap) {
  wordWrap_ = wrap;
  peer_->SetWordWrap(wrap);
}

void Memo::SetScrollBars(ScrollStyle style) {
  scrollBars_ = style;
  peer_->SetScrollBars(style);
}

int Memo::SelStart() {
  int start = 0, length = 0;
  peer_->GetSelection(start, length);
  return start;
}

int Memo::SelLength() {
  int start = 0, length = 0;
  peer_->GetSelection(start, length);
  return length;
}

std::string Memo::SelText() {
  int start = 0, length = 0;
  peer_->GetSelection(start, length);
  // Negative values must not reach the casts below, where they would become huge unsigned numbers.
  if (start < 0 || length <= 0) return {};
  return Utf8Substr(text_, static_cast<std::size_t>(start), static_cast<std::size_t>(length));
}

void Memo::SetSelection(int start, int length) {
  peer_->SetSelection(start, length);
}

void Memo::SelectAll() {
  // Counts code points, not bytes: "ä" with CR LF is four bytes but three positions.
  peer_->SetSelection(0, static_cast<int>(Utf8Length(text_)));
}

void Memo::CopyToClipboard() {
  const std::string selected = SelText();
  if (!selected.empty()) Clipboard().SetAsText(selected);
}

// ---- TrackBar ----

TrackBar::TrackBar(Form& parent)
    : Control(parent), peer_(CurrentWidgetset().CreateTrackBarPeer(*this, parent.Peer())) {
  InitPeer();
  peer_->SetRange(min_, max_);
  peer_->SetPosition(position_);
}

TrackBar::~TrackBar() = default;

void TrackBar::SetMin(int min) {
  min_ = min;
  // Keeps min_ <= max_, which std::clamp in RangeChanged requires. From 0..10, SetMin(15) gives
  // 15..15 and position 15.
  if (max_ < min_) max_ = min_;
  RangeChanged();
}

void TrackBar::SetMax(int max) {
  max_ = max;
  if (min_ > max_) min_ = max_;
  RangeChanged();
}

void TrackBar::RangeChanged() {
  position_ = std::clamp(position_, min_, max_);
  peer_->SetRange(min_, max_);
  peer_->SetPosition(position_);
}

void TrackBar::SetPosition(int position) {
  position = std::clamp(position, min_, max_);
  // Compared after clamping: at 10 in 0..10, SetPosition(99) raises no event.
  if (position == position_) return;
  position_ = position;
  peer_->SetPosition(position_);
  if (OnChange) OnChange(*this);
}

void TrackBar::DispatchPositionChanged(int position) {
  position = std::clamp(position, min_, max_);
  if (position == position_) return;
  // The peer is not told, as the move came from there.
  position_ = position;
  if (OnChange) RunHandler([this] { OnChange(*this); });
}

}  // namespace ui
