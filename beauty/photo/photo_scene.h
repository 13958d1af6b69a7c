// The photo scene: the last capture filling the window, with home (main menu),
// replay (level 10) and save. Save is offered on the desktop, where the platform
// stand-in copies the photo into the player's pictures folder.
#pragma once
#include "frame/load_ad.h"

namespace pv {
class Menu;
class MenuItemImage;
}  // namespace pv

class exitMenu;

class GamePlaySceneSnapShot : public loadAd {
 public:
  static pv::Scene* createScene();
  static GamePlaySceneSnapShot* create();
  bool init();

  // A menu item was tapped.
  void eventHandler(pv::Ref* sender);
  // Completion of the save capture: on success "savePhoto" goes to the platform side.
  void onScreenShot(bool succeeded, const std::string& path);

  pv::MenuItemImage* homeItem = nullptr;
  pv::MenuItemImage* replayItem = nullptr;
  pv::MenuItemImage* saveItem = nullptr;
  pv::Menu* menu = nullptr;
  pv::Sprite* photoSprite = nullptr;  // null when the photo cannot be read
  exitMenu* exitPopup = nullptr;

 private:
  void save();
};
