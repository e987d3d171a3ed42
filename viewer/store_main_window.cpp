/*
 * Connects the shared menu to whatever quote store an edition returns from Store. Handlers pass a
 * click to one store operation, and the two that display a quote hand its text and numbers to the
 * edition's ShowQuote. TakeRangeAndCountFile has to run before the choices are used, as it gives
 * them their bounds.
 */
#include "viewer/store_main_window.h"

#include "shared/range_marker.h"
#include "viewer/message_helpers.h"
#include "viewer/quote_engine.h"

namespace viewer {

// Call this from the edition's own class, not from a base constructor: Store is pure virtual and
// has no override to reach until the derived part is being built.
void StoreMainWindow::TakeRangeAndCountFile() {
  const shared::RangeDigits range = shared::ReadRangeMarker();
  QuoteEngine& store = Store();
  store.FirstFileNumber = RangeBoundFromDigits(range.von);
  store.LastFileNumber = RangeBoundFromDigits(range.bis);
  store.LoadQuote(false);
}

void StoreMainWindow::miZeigenClick(ui::Component&) {
  QuoteEngine& store = Store();
  store.LoadQuote(true);
  ShowQuote(store.QuoteText, store.FileNumber, store.QuoteNumber);
}

// Repeats the stored quote without a new load, and does nothing while none is loaded.
void StoreMainWindow::miNochmalClick(ui::Component&) {
  QuoteEngine& store = Store();
  if (!store.QuoteLoaded) return;
  ShowQuote(store.QuoteText, store.FileNumber, store.QuoteNumber);
}

void StoreMainWindow::miParaAnzeigenClick(ui::Component&) {
  ShowInfo(Store().ParameterText());
}
void StoreMainWindow::miDateiEingebenClick(ui::Component&) {
  Store().EnterFileNumber();
}
void StoreMainWindow::miDateiZufallClick(ui::Component&) {
  Store().RandomFile();
}
void StoreMainWindow::miDateiLetztesClick(ui::Component&) {
  Store().RestoreLastFile();
}
void StoreMainWindow::miSpruchEingebenClick(ui::Component&) {
  Store().EnterQuoteNumber();
}
void StoreMainWindow::miSpruchZufallClick(ui::Component&) {
  Store().RandomQuote();
}
void StoreMainWindow::miSpruchLetztesClick(ui::Component&) {
  Store().RestoreLastQuote();
}
void StoreMainWindow::miAbfolgeVorClick(ui::Component&) {
  Store().SequenceForward();
}
void StoreMainWindow::miAbfolgeZurueckClick(ui::Component&) {
  Store().SequenceBackward();
}
void StoreMainWindow::miAbfolgeBeideZufallClick(ui::Component&) {
  Store().BothRandom();
}
void StoreMainWindow::miAbfolgeBeidesLetztesClick(ui::Component&) {
  Store().BothRestoreLast();
}

}  // namespace viewer
