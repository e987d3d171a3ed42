/*
 * Keeps the tree of menu items and passes its changes to the peer of the form that owns the menu.
 * Parent links lead up to the top item, whose menu_ leads on to the form; while that chain is
 * incomplete, changes are only stored. A new caption or enabled state updates one item, an added
 * item sends the whole menu again.
 */
#include "ui/menus.h"

#include "ui/forms.h"

namespace ui {

void MenuItem::SetCaption(const std::string& caption) {
  caption_ = caption;
  Changed();
}

void MenuItem::SetEnabled(bool enabled) {
  enabled_ = enabled;
  Changed();
}

void MenuItem::Add(MenuItem& item) {
  item.parent_ = this;
  items_.push_back(&item);
  StructureChanged();
}

MainMenu* MenuItem::Menu() const {
  const MenuItem* item = this;
  while (item->parent_ != nullptr) item = item->parent_;
  return item->menu_;
}

bool MenuItem::Reachable() const {
  for (const MenuItem* item = this; item != nullptr; item = item->parent_) {
    if (!item->enabled_) return false;
  }
  return true;
}

void MenuItem::Click() {
  if (OnClick) OnClick(*this);
}

bool MenuItem::DispatchClick() {
  if (!Reachable()) return false;
  RunHandler([this] { Click(); });
  return true;
}

void MenuItem::Changed() {
  MainMenu* menu = Menu();
  if (menu != nullptr && menu->owner_ != nullptr) menu->owner_->Peer().UpdateMenuItem(*this);
}

void MenuItem::StructureChanged() {
  MainMenu* menu = Menu();
  if (menu != nullptr && menu->owner_ != nullptr) menu->owner_->Peer().SetMenu(menu);
}

MainMenu::~MainMenu() {
  if (owner_ != nullptr) {
    // The form forgets the menu before the peer drops it, so neither keeps a pointer to the
    // destroyed object.
    owner_->menu_ = nullptr;
    owner_->Peer().SetMenu(nullptr);
  }
}

void MainMenu::Add(MenuItem& item) {
  item.menu_ = this;
  items_.push_back(&item);
  if (owner_ != nullptr) owner_->Peer().SetMenu(this);
}

}  // namespace ui
