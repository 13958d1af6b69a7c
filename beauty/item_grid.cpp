/*
 * Runs a grid of items in categories and pages, where a chosen item is put on its category's
 * target sprite. gridTasks comes first: it collects the nodes, fills gridItems and registers the
 * taps. Taps change the category, the page and what is visible, and showGates then works out from
 * that state which taps are open. A choice goes to updateTexture, which calls land at once or
 * after a flight; land swaps the picture and runs the level's reaction.
 */
#include "beauty/item_grid.h"

#include <algorithm>

#include "engine/core/actions.h"
#include "engine/core/director.h"
#include "engine/core/log.h"
#include "engine/core/sprite.h"
#include "engine/scene/find.h"
#include "engine/scene/particle.h"

namespace {

// Lets a settings list be shorter than the number of categories: a missing entry gives the
// fallback instead of a read past the end.
template <class T>
T at(const std::vector<T>& v, int i, T fallback) {
  return i >= 0 && i < static_cast<int>(v.size()) ? v[i] : fallback;
}

}  // namespace

// These assignments come after the level's own values and replace them, so a level cannot change
// one of these fields by setting it in its argument.
LevelSettings freePlaySettings(LevelSettings own) {
  own.nextPicture = "next.png";
  own.capture = CaptureButton::Shown;
  own.endsWithPopup = false;
  own.world = LevelWorld::None;
  own.bandY = 960;
  own.idleVoices = false;
  own.exitZ = 30;
  own.exitGlobalZ = 10;
  own.nextClick = "sounds/selection.mp3";
  own.nextStopsActions = true;
  own.freePlay = true;
  return own;
}

// The rows in gridTasks and the gates in showGates must use the same name, so both get it here;
// category 1, page 0 is "gridItems[1][0]".
std::string ItemGridLevel::pageGate(int category, int page) {
  return "gridItems[" + std::to_string(category) + "][" + std::to_string(page) + "]";
}

void ItemGridLevel::gridTasks(const ItemGridSettings& settings) {
  grid_ = settings;
  auto particle = [this](const char* file) {
    pv::ParticleSystem* p = pv::ParticleSystem::create(file);
    p->setPosition(480, 320);
    // Drawn above the flying copy, which is added at 5.
    addChild(p, 6);
    // Stopped from the start, so that it emits only after a later resetSystem.
    p->stopSystem();
    return p;
  };
  flyParticle = particle("particles/moveParticle.plist");
  sparkleParticle = particle("particles/dressSparkle.plist");
  clickParticle = particle("particles/click.plist");

  gridPanel = node(settings.panel);
  arrowUp = settings.upArrow.empty() ? nullptr : node(settings.panel + "/" + settings.upArrow);
  arrowDown = settings.downArrow.empty() ? nullptr : node(settings.panel + "/" + settings.downArrow);
  categoryButtons.clear();
  for (int c = 0; c < settings.gridCategoryCount; ++c)
    categoryButtons.push_back(settings.buttonPrefix.empty()
                                  ? nullptr
                                  : node(settings.buttonPrefix + std::to_string(settings.gridFirstButton + c)));
  gridTargets.clear();
  // A node that is missing or is no sprite still takes its place as null, which keeps the index
  // equal to the category; updateTexture checks for it.
  for (const std::string& path : settings.targets) gridTargets.push_back(dynamic_cast<pv::Sprite*>(node(path)));

  // Without a slot name the items are already in the panel, named by their number, and are only
  // looked up. Otherwise each one is created from its category's folder and placed on a slot.
  const bool fromScene = settings.gridSlots.empty();
  std::vector<pv::Vec2> slots;
  for (int k = 0; !fromScene && gridPanel && k < settings.gridItemsPerPage; ++k)
    slots.push_back(spot(settings.panel, settings.gridSlots + std::to_string(k)));
  // Filled with null first, so the loops below can index every place even when there is no panel
  // and no item is made.
  gridItems.assign(settings.gridCategoryCount,
                   std::vector<std::vector<pv::Sprite*>>(settings.gridPageCount,
                                                         std::vector<pv::Sprite*>(settings.gridItemsPerPage, nullptr)));
  for (int c = 0; c < settings.gridCategoryCount && gridPanel; ++c) {
    const std::string folder = at(settings.gridCategoryFolders, c, std::string());
    for (int p = 0; p < settings.gridPageCount; ++p) {
      for (int k = 0; k < settings.gridItemsPerPage; ++k) {
        // Numbers run on across the pages of a category: with 3 items a page, place 1 on page 2 is
        // item 7.
        const int n = p * settings.gridItemsPerPage + k;
        pv::Sprite* item = nullptr;
        if (fromScene) {
          item = dynamic_cast<pv::Sprite*>(node(settings.panel + "/" + std::to_string(n)));
        } else {
          item = pv::Sprite::create(folder + "small/" + std::to_string(n) + ".png");
          item->setPosition(slots[k]);
          item->setTag(n);
          gridPanel->addChild(item, 3);
        }
        gridItems[c][p][k] = item;
      }
    }
  }

  std::vector<Task> rows;
  for (int c = 0; c < settings.gridCategoryCount; ++c) {
    // The tap passes on the button's number, and openCategory subtracts gridFirstButton again to
    // get the category.
    const int button = settings.gridFirstButton + c;
    rows.push_back(choice("categoryButtons", categoryButtons[c],
                          {call([this, button] { openCategory(button); }), sound(settings.categorySound)}));
  }
  for (int c = 0; c < settings.gridCategoryCount; ++c) {
    const std::string folder = at(settings.gridCategoryFolders, c, std::string());
    for (int p = 0; p < settings.gridPageCount; ++p) {
      for (int k = 0; k < settings.gridItemsPerPage; ++k) {
        const int n = p * settings.gridItemsPerPage + k;
        pv::Sprite* item = gridItems[c][p][k];
        pv::Sprite* target = at(gridTargets, c, static_cast<pv::Sprite*>(nullptr));
        // This is the picture that is worn; a created item shows its namesake under "small/" in
        // the grid.
        const std::string path = folder + std::to_string(n) + ".png";
        rows.push_back(choice(pageGate(c, p), item, {sound(settings.itemSound), call([this, c, path, item, target, n] {
                                                       updateTexture(c, path, item, target, n);
                                                       // Closing hides the grid's items only; a flight
                                                       // moves its own copy and carries on.
                                                       if (grid_.closesOnChoice) gridFunOut();
                                                     })}));
      }
    }
  }
  // The arrows after the items: the frame's hint shows an item of an open page before
  // its page turns (the boxes do not meet, so which comes first changes no touch).
  rows.push_back(choice("gridOpen", arrowUp, {call([this] { turnPage(1); })}));
  rows.push_back(choice("gridOpen", arrowDown, {call([this] { turnPage(-1); })}));
  tasks(std::move(rows), RowOrder::FirstHit);
  // The panel may start open; the gates say so from the start.
  run({open("categoryButtons")});
  showGates();
}

// Has to run after each change of panel, category or page, or taps would follow the old state. A
// page's gate opens when the panel is visible, the category is the current one and at least one
// item of the page is visible.
void ItemGridLevel::showGates() {
  const bool shown = gridPanel && gridPanel->isVisible();
  Step gates = {shown ? open("gridOpen") : close("gridOpen")};
  for (int c = 0; c < static_cast<int>(gridItems.size()); ++c) {
    for (int p = 0; p < static_cast<int>(gridItems[c].size()); ++p) {
      const auto& slots = gridItems[c][p];
      bool any = std::any_of(slots.begin(), slots.end(), [](pv::Sprite* s) { return s && s->isVisible(); });
      // Only the category shown is tried, as its own items may stack over another's.
      gates = {gates, shown && any && c == currentCategory ? open(pageGate(c, p)) : close(pageGate(c, p))};
    }
  }
  run(gates);
}

void ItemGridLevel::gridFun() {
  for (int c = 0; c < static_cast<int>(gridItems.size()); ++c)
    for (int p = 0; p < static_cast<int>(gridItems[c].size()); ++p)
      for (pv::Sprite* item : gridItems[c][p])
        if (item) item->setVisible(c == currentCategory && p == currentPage);
  // Cuts off sounds still playing. A category button's own sound is not lost, as its row plays it
  // after the call that leads here.
  stopAllEffect();
  showGates();
}

// The current category and page are left as they are, so the grid remembers its page while closed.
void ItemGridLevel::gridFunOut() {
  for (auto& pages : gridItems)
    for (auto& slots : pages)
      for (pv::Sprite* item : slots)
        if (item) item->setVisible(false);
  if (gridPanel) gridPanel->setVisible(false);
  showGates();
}

// Only the category changes: a player on page 1 of one category finds the next one open at page 1
// too.
void ItemGridLevel::openCategory(int button) {
  currentCategory = button - grid_.gridFirstButton;
  if (gridPanel) gridPanel->setVisible(true);
  gridFun();
}

void ItemGridLevel::turnPage(int by) {
  const int pages = std::max(1, grid_.gridPageCount);
  // Wraps at both ends. The remainder of a negative number is negative in C++, hence the added
  // page count: with 3 pages, going back from page 0 gives -1, then 2.
  currentPage = ((currentPage + by) % pages + pages) % pages;
  gridFun();
}

void ItemGridLevel::updateTexture(int category, const std::string& path, pv::Sprite* item, pv::Sprite* target, int) {
  if (!item || !target) {
    pv::log("item grid: nothing to put %s on", path.c_str());
    return;
  }
  if (!grid_.flies) {
    land(category, path, target);
    return;
  }
  // In the layer's space: under a banner the layer is squeezed and world places are not its own.
  pv::Vec2 from = convertToNodeSpace(item->getParent()->convertToWorldSpace(item->getPosition()));
  // The offset is added after the conversion, so it counts in the layer's units.
  pv::Vec2 to = convertToNodeSpace(target->getParent()->convertToWorldSpace(target->getPosition())) +
                at(grid_.landingOffset, category, pv::Vec2{});

  // One trail: a new flight takes the particle over from one still under way.
  pv::ParticleSystem* fly = flyParticle;
  pv::ParticleSystem* sparkle = sparkleParticle;
  // The old sequence would otherwise stop the trail in the middle of the new flight. Copies
  // already flying are not touched, and each still lands.
  fly->stopAllActions();
  fly->setPosition(from);
  fly->resetSystem();
  sparkle->setPosition(to);
  fly->runAction(pv::Sequence::create({
      pv::MoveTo::create(kFlight, to),
      pv::CallFunc::create([fly, sparkle] {
        fly->stopSystem();
        sparkle->resetSystem();
      }),
      pv::DelayTime::create(1),
      pv::CallFunc::create([sparkle] { sparkle->stopSystem(); }),
  }));

  pv::Sprite* copy = pv::Sprite::create(path);
  copy->setPosition(from);
  copy->setScale(grid_.flyFromScale);
  addChild(copy, 5);
  // Trail and copy both take kFlight, the trail at an even speed and the copy easing in and out,
  // so they drift apart on the way but arrive together.
  copy->runAction(pv::Sequence::create({
      pv::EaseCubicInOut::create(
          pv::Spawn::create({pv::MoveTo::create(kFlight, to), pv::ScaleTo::create(kFlight, grid_.flyToScale)})),
      pv::CallFunc::create([this, category, path, target, copy] {
        // Once the level is being left (its scene no longer the running one) she has nothing more to say.
        if (getScene() == pv::Director::instance().getRunningScene()) land(category, path, target);
        // Outside the condition, so the copy is removed even when it no longer lands.
        copy->removeFromParent();
      }),
  }));
}

// The common end of both ways to put on an item. The voice is picked by remainder: with 7 voices,
// a random 16 plays "2.mp3"; the lower bound of 1 prevents a division by zero.
void ItemGridLevel::land(int category, const std::string& path, pv::Sprite* target) {
  if (!grid_.voiceFolder.empty())
    playEffect(grid_.voiceFolder + std::to_string(pv::randomInt() % std::max(1, grid_.voiceCount)) + ".mp3", false);
  target->setVisible(true);
  changeTexture(target, path);
  // A category without an entry gives -1 and keeps the target's opacity, while 0 is a real value
  // and is applied.
  if (int o = at(grid_.landedOpacity, category, -1); o >= 0) target->setOpacity(static_cast<uint8_t>(o));
  run(reaction(category));
}

// Both arguments are ignored, so touches come back and the scale is set again whatever the outcome
// passed in.
void ItemGridLevel::onScreenShot(bool, const std::string&) {
  enableSceneTouch();
  setSceneScale(this);
}
