// The photo scene: the last capture filling the window, with home (main menu),
// replay (the level that took the photo) and save. Save is offered on the desktop, where the platform
// stand-in copies the photo into the player's pictures folder and answers
// "photoSaved" {"saved": 1 or 0}. A saved photo flies as a print into a folder that
// gets a tick, with a chime; a photo that could not be saved shows a sad folder
// card ("could not save") with a soft sound and a log line.
//
// Nodes, for scripts: "folder" (with "savedTick"), "print" while it flies, "notSaved".
#pragma once
#include "frame/load_ad.h"
#include "frame/music.h"

namespace pv {
class Menu;
class MenuItemImage;
}  // namespace pv

class exitMenu;

class GamePlaySceneSnapShot : public loadAd, public Music {
 public:
  // `replayLevel`: where replay leads, the level that took the photo.
  static pv::Scene* createScene(unsigned replayLevel);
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
  pv::Sprite* folder = nullptr;     // where a saved photo goes; hidden until one is saved
  pv::Sprite* savedTick = nullptr;  // on the folder once the photo is saved
  pv::Sprite* notSaved = nullptr;   // the "could not save" card

  static constexpr const char* kSavedSound = "sounds/photo/saved.mp3";
  static constexpr const char* kNotSavedSound = "sounds/photo/not-saved.mp3";
  static constexpr double kNotSavedSeconds = 3.0;  // the card's time on screen before it fades

  void onExit() override;

 private:
  unsigned replayLevel_ = 0;
  void save();
  // The platform side's answer to "savePhoto".
  void onSaved(bool saved);
  void showSaved();
  void showNotSaved(const char* why);
};
