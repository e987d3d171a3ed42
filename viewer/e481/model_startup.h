// The module initialisations of the viewer's model, run by the program start before any
// window is created: ZitateDB (QuoteDatabase), then ZitateServerDB (DataLocator), then
// ZitateServer (QuoteServer); each seeds the random generator from the millisecond tick
// count before it creates its object. The objects live until the program ends.
#pragma once

namespace viewer {

void ZitateDBInit();
void ZitateServerDBInit();
void ZitateServerInit();

// The three in their order. A second call does nothing.
void InitialiseViewerModel();

}  // namespace viewer
