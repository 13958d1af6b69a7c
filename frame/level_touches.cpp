// The level frame's touches: the corner buttons, the rows, the leaves by home and next,
// and the end through the popup.
#include "frame/level_frame.h"

#include <string>

#include "keys/keys.h"
#include "engine/core/actions.h"
#include "engine/core/director.h"
#include "engine/core/event.h"
#include "engine/core/log.h"
#include "engine/core/texture.h"
#include "engine/scene/scene_reader.h"
#include "engine/store/kv_store.h"
#include "frame/scene_links.h"
#include "frame/touch_listener.h"

// --- Touches

pv::Vec2 LevelFrame::touchPoint(pv::Touch* touch) const { return convertToNodeSpace(touch->getLocation()); }

// The corner buttons come before the rows and are tested in the layer's own space, while the rows
// and the hint get world points.
bool LevelFrame::onTouchBegan(pv::Touch* touch, pv::Event*) {
  if (!isSceneTouchEnable()) return false;
  pv::Vec2 p = touchPoint(touch);
  // A leave ends the touch: nothing of this level may start on the way out.
  if (homeButton->getBoundingBox().containsPoint(p)) {
    leaveHome();
    return true;
  }
  if (nextButton->getBoundingBox().containsPoint(p)) {
    leaveNext();
    return true;
  }
  // A button that was created but not added has no parent and must not catch touches. Visibility
  // is not asked, so a hidden one still works.
  if (captureButton && captureButton->getParent() == this && captureButton->getBoundingBox().containsPoint(p)) {
    onCapture();
    return true;
  }
  touchParticle->setPosition(p);
  touchParticle->resetSystem();
  hint_.touchBegan(convertToWorldSpace(p));
  table_.began(convertToWorldSpace(p));
  return true;
}

void LevelFrame::onTouchMoved(pv::Touch* touch, pv::Event*) {
  pv::Vec2 p = touchPoint(touch);
  touchParticle->setPosition(p);
  // A popup that closed the gate (the exit popup) holds the level still under it.
  if (settings_.movesNeedTheGate && !isSceneTouchEnable()) return;
  table_.moved(convertToWorldSpace(p));
}

// The touch gate is not asked here: a row held when the gate closed must still be let go.
void LevelFrame::onTouchEnded(pv::Touch*, pv::Event*) {
  touchParticle->stopSystem();
  hint_.touchEnded();
  table_.ended();
}

// --- Leaving

void LevelFrame::leaveHome() {
  hint_.leave();
  // Free play swaps scenes directly and leaves the touch gate as it is; the other path closes the
  // gate first, so onTouchBegan refuses new touches during the change.
  if (settings_.freePlay) {
    pv::EventDispatcher::instance().removeAllEventListeners();
    stopAllActions();
    stopAllEffect();
    playEffect(settings_.homeClick, false);
    runScene(links::selection());
    return;
  }
  disableSceneTouch();
  stopAllActions();
  // Effects stop before the click is played, or the click would be cut off with them.
  stopAllEffect();
  playEffect(settings_.homeClick, false);
  pv::EventDispatcher::instance().removeAllEventListeners();
  runWithInterScene(links::selection());
}

void LevelFrame::leaveNext() {
  hint_.leave();
  // Called on both paths, before any listener, action or effect is stopped.
  leavingByNext();
  if (settings_.freePlay) {
    pv::EventDispatcher::instance().removeAllEventListeners();
    stopAllActions();
    stopAllEffect();
    if (settings_.nextClick) playEffect(settings_.nextClick, false);
    runScene(links::level(static_cast<unsigned>(settings_.nextLevel)));
    return;
  }
  disableSceneTouch();
  // Unlike leaving by home, this path lets the level's settings decide whether actions and effects
  // are stopped, and a null nextClick leaves without a sound.
  if (settings_.nextStopsActions) stopAllActions();
  if (settings_.nextStopsEffects) stopAllEffect();
  if (settings_.nextClick) playEffect(settings_.nextClick, false);
  pv::EventDispatcher::instance().removeAllEventListeners();
  runWithInterScene(links::level(static_cast<unsigned>(settings_.nextLevel)));
}

// Only plays the sound and hands over to the popup; the level's actions and touch gate are not
// changed here.
void LevelFrame::endWithPopup() {
  playEffect("sounds/congratulation2.mp3", false);
  links::levelComplete(this, settings_.level);
}
