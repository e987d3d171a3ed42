/*
 * Creates the model's three global objects. Each is held by a function-local static owner, while
 * the global pointer set from it only refers to the object.
 */
#include "viewer/e481/model_startup.h"

#include <memory>

#include "platform/system.h"
#include "viewer/e481/zitate_db.h"
#include "viewer/e481/zitate_server.h"
#include "viewer/e481/zitate_server_db.h"

namespace viewer {

namespace {
// Owners of the global objects; released only when the process ends.
std::unique_ptr<TZitateDB>& DatabaseOwner() {
  static std::unique_ptr<TZitateDB> owner;
  return owner;
}
std::unique_ptr<TPernovalDB>& LocatorOwner() {
  static std::unique_ptr<TPernovalDB> owner;
  return owner;
}
std::unique_ptr<TPernoval>& ServerOwner() {
  static std::unique_ptr<TPernoval> owner;
  return owner;
}
}  // namespace

void ZitateDBInit() {
  platform::RandomizeFromTick();
  DatabaseOwner() = std::make_unique<TZitateDB>();
  // Running this step again would destroy the previous object, so a pointer copied earlier would
  // dangle.
  QuoteDatabase = DatabaseOwner().get();
}

void ZitateServerDBInit() {
  platform::RandomizeFromTick();
  LocatorOwner() = std::make_unique<TPernovalDB>(DefaultLocatorOptions());
  DataLocator = LocatorOwner().get();
}

void ZitateServerInit() {
  platform::RandomizeFromTick();
  ServerOwner() = std::make_unique<TPernoval>(DefaultLocatorOptions());
  QuoteServer = ServerOwner().get();
}

void InitialiseViewerModel() {
  // QuoteServer is set last, so a non-null value means that all three steps have finished. If one
  // throws, the next call starts again from the first.
  if (QuoteServer != nullptr) return;
  ZitateDBInit();
  ZitateServerDBInit();
  ZitateServerInit();
}

}  // namespace viewer
