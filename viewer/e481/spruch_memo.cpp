#include "viewer/e481/spruch_memo.h"

#include "viewer/common/quote_engine.h"
#include "viewer/e481/zitate_server.h"

namespace viewer {

TForm2* Form2 = nullptr;

TForm2::TForm2() {
  // Design sizes (client area); the components were placed by the base classes.
  Button1.SetBounds(96, 400, 66, 32);
  Label1.SetBounds(200, 400, 44, 20);
  Label3.SetBounds(272, 400, 44, 20);
  SetBounds(334, 237, 920, 452);
}

void TForm2::Naechster() {
  SecondsLeft = 0;
}

QuoteEngine& TForm2::Store() {
  return *QuoteServer;
}

}  // namespace viewer
