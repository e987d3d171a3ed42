// The main menu of a form and its items.
#pragma once

#include <string>
#include <vector>

#include "ui/component.h"

namespace ui {

class Form;
class MainMenu;

// A menu item: a command (OnClick) or, when it has items, a submenu. Items are members
// of the form class; the menu does not own them.
class MenuItem : public Component {
 public:
  MenuItem() = default;
  ~MenuItem() override = default;

  const std::string& Caption() const { return caption_; }
  void SetCaption(const std::string& caption);
  // A disabled item takes no clicks, and neither do the items of its submenu.
  bool Enabled() const { return enabled_; }
  void SetEnabled(bool enabled);

  // Appends an item to this item's submenu.
  void Add(MenuItem& item);
  const std::vector<MenuItem*>& Items() const { return items_; }
  MenuItem* Parent() const { return parent_; }
  // The menu the item belongs to; nullptr while it is in none.
  MainMenu* Menu() const;

  // Whether the item and every item above it are enabled.
  bool Reachable() const;

  // Runs OnClick.
  void Click();

  NotifyEvent OnClick;

  // Called by the widgetset: the user chose the item. Runs OnClick when the item is
  // reachable; returns whether it ran.
  bool DispatchClick();

 private:
  friend class MainMenu;
  void Changed();
  void StructureChanged();

  std::string caption_;
  bool enabled_ = true;
  std::vector<MenuItem*> items_;
  MenuItem* parent_ = nullptr;
  MainMenu* menu_ = nullptr;  // set on the items of the menu bar
};

// The menu bar of a form.
class MainMenu : public Component {
 public:
  MainMenu() = default;
  // Leaves its form without a menu.
  ~MainMenu() override;

  // Appends an item to the menu bar.
  void Add(MenuItem& item);
  const std::vector<MenuItem*>& Items() const { return items_; }
  // The form whose menu this is (Form::SetMenu); nullptr while it is none's.
  Form* Owner() const { return owner_; }

 private:
  friend class Form;
  friend class MenuItem;
  std::vector<MenuItem*> items_;
  Form* owner_ = nullptr;
};

}  // namespace ui
