#include "beauty/item_grid.h"

#include <algorithm>

#include "engine/core/actions.h"
#include "engine/core/log.h"
#include "engine/core/sprite.h"
#include "engine/scene/find.h"
#include "engine/scene/particle.h"
#include "frame/level_frame.h"

namespace {

// Shown and tappable: it and every parent are visible.
bool shownChain(const pv::Node* n) {
  for (; n; n = n->getParent())
    if (!n->isVisible()) return false;
  return true;
}

template <class T>
T at(const std::vector<T>& v, int i, T fallback) {
  return i >= 0 && i < static_cast<int>(v.size()) ? v[i] : fallback;
}

pv::ParticleSystem* stoppedParticle(LevelFrame* level, const char* file) {
  pv::ParticleSystem* p = pv::ParticleSystem::create(file);
  p->setPosition(480, 320);
  level->addChild(p, 6);
  p->stopSystem();
  return p;
}

}  // namespace

void ItemGrid::build(LevelFrame* level, pv::Node* root, const ItemGridSettings& settings) {
  level_ = level;
  settings_ = settings;
  flyParticle = stoppedParticle(level, "particles/moveParticle.plist");
  sparkleParticle = stoppedParticle(level, "particles/dressSparkle.plist");
  clickParticle = stoppedParticle(level, "particles/click.plist");

  gridPanel = pv::findChild(root, settings.panel);
  arrowUp = settings.upArrow.empty() ? nullptr : pv::findChild(gridPanel, settings.upArrow);
  arrowDown = settings.downArrow.empty() ? nullptr : pv::findChild(gridPanel, settings.downArrow);
  const int first = settings.gridFirstButton;
  categoryButtons.clear();
  for (int c = first; c < first + settings.gridCategoryCount; ++c)
    categoryButtons.push_back(settings.buttonPrefix.empty() ? nullptr
                                                            : pv::findChild(root, settings.buttonPrefix + std::to_string(c)));
  gridTargets.clear();
  for (const std::string& path : settings.targets) gridTargets.push_back(dynamic_cast<pv::Sprite*>(pv::findChild(root, path)));

  gridItems.assign(settings.gridCategoryCount,
                   std::vector<std::vector<pv::Sprite*>>(settings.gridPageCount,
                                                         std::vector<pv::Sprite*>(settings.gridItemsPerPage, nullptr)));
  if (!gridPanel) return;
  const bool fromScene = settings.gridSlotPositions.empty();
  for (int c = 0; c < settings.gridCategoryCount; ++c) {
    for (int p = 0; p < settings.gridPageCount; ++p) {
      for (int k = 0; k < settings.gridItemsPerPage; ++k) {
        const int n = p * settings.gridItemsPerPage + k;
        pv::Sprite* item = nullptr;
        if (fromScene) {
          item = dynamic_cast<pv::Sprite*>(pv::findChild(gridPanel, std::to_string(n)));
        } else {
          item = pv::Sprite::create(at(settings.gridCategoryFolders, c, std::string()) + "small/" + std::to_string(n) + ".png");
          item->setPosition(at(settings.gridSlotPositions, k, pv::Vec2{}));
          item->setTag(n);
          gridPanel->addChild(item, 3);
        }
        gridItems[c][p][k] = item;
      }
    }
  }
}

bool ItemGrid::touchBegan(pv::Vec2 p) {
  const pv::Vec2 world = level_->convertToWorldSpace(p);
  for (size_t b = 0; b < categoryButtons.size(); ++b) {
    pv::Node* button = categoryButtons[b];
    // Tested where the button is: its panel may be sliding in.
    if (button && shownChain(button) &&
        button->getBoundingBox().containsPoint(button->getParent()->convertToNodeSpace(world))) {
      openCategory(settings_.gridFirstButton + static_cast<int>(b));
      level_->playEffect(settings_.categorySound, false);
      return true;
    }
  }
  if (!gridPanel) return false;
  const pv::Vec2 inPanel = gridPanel->convertToNodeSpace(world);
  // The arrows of a closed panel are not there to be tapped.
  if (arrowUp && shownChain(arrowUp) && arrowUp->getBoundingBox().containsPoint(inPanel)) {
    turnPage(1);
    return true;
  }
  if (arrowDown && shownChain(arrowDown) && arrowDown->getBoundingBox().containsPoint(inPanel)) {
    turnPage(-1);
    return true;
  }
  int number = 0;
  if (pv::Sprite* item = itemAt(world, number)) {
    level_->playEffect(settings_.itemSound, false);
    std::string path = at(settings_.gridCategoryFolders, currentCategory, std::string()) + std::to_string(number) + ".png";
    updateTexture(currentCategory, path, item, at(gridTargets, currentCategory, static_cast<pv::Sprite*>(nullptr)), number);
    if (settings_.closesOnChoice) gridFunOut();
    return true;
  }
  return false;
}

pv::Sprite* ItemGrid::itemAt(pv::Vec2 world, int& number) const {
  if (!gridPanel || !shownChain(gridPanel)) return nullptr;
  const pv::Vec2 inPanel = gridPanel->convertToNodeSpace(world);
  const auto& pages = gridItems[currentCategory];
  for (size_t p = 0; p < pages.size(); ++p) {
    for (size_t k = 0; k < pages[p].size(); ++k) {
      pv::Sprite* item = pages[p][k];
      if (item && item->isVisible() && item->getBoundingBox().containsPoint(inPanel)) {
        number = static_cast<int>(p) * settings_.gridItemsPerPage + static_cast<int>(k);
        return item;
      }
    }
  }
  return nullptr;
}

void ItemGrid::gridFun() {
  for (int c = 0; c < static_cast<int>(gridItems.size()); ++c)
    for (int p = 0; p < static_cast<int>(gridItems[c].size()); ++p)
      for (pv::Sprite* item : gridItems[c][p])
        if (item) item->setVisible(c == currentCategory && p == currentPage);
  level_->stopAllEffect();
}

void ItemGrid::gridFunOut() {
  for (auto& pages : gridItems)
    for (auto& slots : pages)
      for (pv::Sprite* item : slots)
        if (item) item->setVisible(false);
  if (gridPanel) gridPanel->setVisible(false);
}

void ItemGrid::openCategory(int button) {
  currentCategory = button - settings_.gridFirstButton;
  if (gridPanel) gridPanel->setVisible(true);
  gridFun();
}

void ItemGrid::turnPage(int by) {
  const int pages = settings_.gridPageCount;
  currentPage = ((currentPage + by) % pages + pages) % pages;
  gridFun();
}

void ItemGrid::updateTexture(int category, const std::string& path, pv::Sprite* item, pv::Sprite* target, int) {
  if (!item || !target) {
    pv::log("item grid: nothing to put %s on", path.c_str());
    return;
  }
  if (!settings_.flies) {
    land(category, path, target);
    return;
  }
  // In the layer's space: under a banner the layer is squeezed and world places are not its own.
  pv::Vec2 from = level_->convertToNodeSpace(item->getParent()->convertToWorldSpace(item->getPosition()));
  pv::Vec2 to = level_->convertToNodeSpace(target->getParent()->convertToWorldSpace(target->getPosition())) +
                at(settings_.landingOffset, category, pv::Vec2{});

  // One trail: a new flight takes the particle over from one still under way.
  flyParticle->stopAllActions();
  flyParticle->setPosition(from);
  flyParticle->resetSystem();
  sparkleParticle->setPosition(to);
  pv::ParticleSystem* fly = flyParticle;
  pv::ParticleSystem* sparkle = sparkleParticle;
  flyParticle->runAction(pv::Sequence::create({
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
  copy->setScale(settings_.flyFromScale);
  level_->addChild(copy, 5);
  pv::WeakRef<pv::Sprite> weakTarget(target);
  copy->runAction(pv::Sequence::create({
      pv::EaseCubicInOut::create(
          pv::Spawn::create({pv::MoveTo::create(kFlight, to), pv::ScaleTo::create(kFlight, settings_.flyToScale)})),
      pv::CallFunc::create([this, category, path, weakTarget, copy] {
        if (pv::Sprite* t = weakTarget.get()) land(category, path, t);
        copy->removeFromParent();
      }),
  }));
}

void ItemGrid::land(int category, const std::string& path, pv::Sprite* target) {
  if (!settings_.voiceFolder.empty())
    level_->playEffect(settings_.voiceFolder + std::to_string(pv::randomInt() % std::max(1, settings_.voiceCount)) + ".mp3", false);
  target->setVisible(true);
  level_->changeTexture(target, path);
  if (int opacity = at(settings_.landedOpacity, category, -1); opacity >= 0) target->setOpacity(static_cast<uint8_t>(opacity));
  if (onLanded) onLanded(category);
}
