// The paged choice panel of make-up and dress-up: category buttons open it on the
// page last shown, the arrows turn its pages in a ring, and a chosen item flies as
// a copy onto the girl, where its picture replaces the part it belongs to.
//
// A level fills an ItemGridSettings, calls build() once its scene root is in the
// layer and hands each task touch to touchBegan(). A grid whose cells are in the
// scene file (no slot positions), with one page and closesOnChoice off, is a plain
// colour grid that stays open while the player tries colours.
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/core/geometry.h"

namespace pv {
class Node;
class ParticleSystem;
class Sprite;
}  // namespace pv

class LevelFrame;

struct ItemGridSettings {
  int gridCategoryCount = 4;
  int gridFirstButton = 0;  // number of the first category button
  int gridPageCount = 2;
  int gridItemsPerPage = 3;
  // Where the item sprites go inside the panel, top to bottom; empty: the panel's
  // own children named "0", "1"… are the items.
  std::vector<pv::Vec2> gridSlotPositions;
  // Category c's folder: item n shows folder + "small/" + n + ".png" in the panel and
  // puts folder + n + ".png" on the girl.
  std::vector<std::string> gridCategoryFolders;

  // Nodes by path from the scene root; the arrows are paths from the panel.
  std::string panel, upArrow, downArrow;
  std::string buttonPrefix;          // category button c: buttonPrefix + c
  std::vector<std::string> targets;  // one per category

  std::string categorySound = "selection.mp3";
  std::string itemSound;
  std::string voiceFolder;  // after a landing: voiceFolder + r + ".mp3", r < voiceCount
  int voiceCount = 1;

  // The flying copy; with flies off the picture changes at once.
  bool flies = true;
  float flyFromScale = 0.5f, flyToScale = 0.7f;
  std::vector<pv::Vec2> landingOffset;  // per category, added to the target's place
  std::vector<int> landedOpacity;       // per category; -1 leaves the target's opacity
  bool closesOnChoice = true;
};

class ItemGrid {
 public:
  static constexpr double kFlight = 0.7;

  // Looks the nodes up under `root`, builds the item sprites into the panel and adds
  // the particles to `level`.
  void build(LevelFrame* level, pv::Node* root, const ItemGridSettings& settings);

  // Category buttons, arrows and items, in that order, for a touch at `p` in the
  // level layer's space; true when one of them took it.
  bool touchBegan(pv::Vec2 p);

  // Shows the page (currentCategory, currentPage) alone; stops the effects.
  void gridFun();
  // Hides every item and the panel.
  void gridFunOut();
  // A category button: the panel opens on the page shown last.
  void openCategory(int button);
  void turnPage(int by);
  // Sends a copy of `item` flying onto `target`, which then takes the picture `path`.
  void updateTexture(int category, const std::string& path, pv::Sprite* item, pv::Sprite* target, int number);

  // The girl's reaction once a picture has landed on her.
  std::function<void(int category)> onLanded;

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

  const ItemGridSettings& settings() const { return settings_; }

 private:
  // The item under the world point, on the page shown; null when none or the panel is hidden.
  pv::Sprite* itemAt(pv::Vec2 world, int& number) const;
  void land(int category, const std::string& path, pv::Sprite* target);

  LevelFrame* level_ = nullptr;
  ItemGridSettings settings_;
};
