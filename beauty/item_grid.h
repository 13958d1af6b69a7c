// The paged choice panel of make-up and dress-up, as a level base: category
// buttons open it on the page last shown, the arrows turn its pages in a ring, and
// a chosen item flies as a copy onto the girl, where its picture replaces the part
// it belongs to.
//
// The level declares an ItemGridSettings and calls gridTasks() with it. What the
// panel shows is kept in gates, so the rows follow it: "categoryButtons" (open from
// the start), "gridOpen" (the panel is up: its arrows), "gridItems[c][p]" (page p of
// category c is the one shown). A grid whose cells are in the scene file (no slot
// positions), with one page, no arrows, flies and closesOnChoice off, is a plain
// colour grid that stays open while the player tries colours.
#pragma once
#include <string>
#include <vector>

#include "engine/core/geometry.h"
#include "frame/level_frame.h"

namespace pv {
class Node;
class ParticleSystem;
class Sprite;
class Timeline;
}  // namespace pv

// The defaults are the grid of levels 3 and 4: four categories of two pages of three.
struct ItemGridSettings {
  int gridCategoryCount = 4;
  int gridFirstButton = 0;  // number of the first category button
  int gridPageCount = 2;
  int gridItemsPerPage = 3;
  // Where the item sprites go inside the panel, top to bottom: the panel's spots
  // gridSlots + "0", "1"… (declared in the level's art); empty: the panel's own
  // children named "0", "1"… are the items.
  std::string gridSlots;
  // Category c's folder: item n shows folder + "small/" + n + ".png" in the panel and
  // puts folder + n + ".png" on the girl.
  std::vector<std::string> gridCategoryFolders;

  // Nodes by path from the scene root; the arrows are paths from the panel.
  std::string panel, upArrow, downArrow;
  std::string buttonPrefix;          // category button c: buttonPrefix + c; empty: none
  std::vector<std::string> targets;  // one per category

  std::string categorySound = "selection.mp3";
  std::string itemSound;
  std::string voiceFolder;  // after a landing: voiceFolder + r + ".mp3", r < voiceCount
  int voiceCount = 1;

  // The flying copy; with flies off the picture changes at once.
  bool flies = true;
  float flyFromScale = 0.5f, flyToScale = 0.7f;
  std::vector<pv::Vec2> landingOffset = {};  // per category, added to the target's place
  std::vector<int> landedOpacity = {};       // per category; -1 leaves the target's opacity
  bool closesOnChoice = true;
};

// The frame of a free-play grid level (3, 4) around what `own` gives: a plain scene
// left by next without a popup or the touch gate, the photo button shown, no idle
// voice loop, the band at 960 and the exit popup at 30 over a global 10.
LevelSettings freePlaySettings(LevelSettings own);

class ItemGridLevel : public LevelFrame {
 public:
  static constexpr double kFlight = 0.7;

  // Shows the page (currentCategory, currentPage) alone; stops the effects.
  void gridFun();
  // Hides every item and the panel.
  void gridFunOut();
  // Sends a copy of `item` flying onto `target`, which then takes the picture `path`.
  void updateTexture(int category, const std::string& path, pv::Sprite* item, pv::Sprite* target, int number);
  // Levels 3 and 4 carry it beside onScreenShot2: the touch and the banner squeeze back.
  void onScreenShot(bool succeeded, const std::string& path);

  int currentCategory = 0;
  int currentPage = 0;
  // [category][page][slot]; null where the art has no item.
  std::vector<std::vector<std::vector<pv::Sprite*>>> gridItems;
  std::vector<pv::Sprite*> gridTargets;
  std::vector<pv::Node*> categoryButtons;
  pv::Node* gridPanel = nullptr;
  pv::Node* arrowUp = nullptr;
  pv::Node* arrowDown = nullptr;
  pv::ParticleSystem* flyParticle = nullptr;
  pv::ParticleSystem* sparkleParticle = nullptr;
  pv::ParticleSystem* clickParticle = nullptr;
  pv::Timeline* girlTimeline = nullptr;

 protected:
  using LevelFrame::LevelFrame;

  // Looks the grid's nodes up, builds the item sprites into the panel, adds the
  // particles, and declares the rows: category buttons, items, arrows, in that
  // order, the first that acts taking the touch.
  void gridTasks(const ItemGridSettings& settings);
  // What the girl does once a picture has landed on her.
  virtual Step reaction(int category) = 0;

  // A category button: the panel opens on the page shown last.
  void openCategory(int button);
  void turnPage(int by);

 private:
  // The gates say what the panel shows.
  void showGates();
  void land(int category, const std::string& path, pv::Sprite* target);
  static std::string pageGate(int category, int page);

  ItemGridSettings grid_;
};
