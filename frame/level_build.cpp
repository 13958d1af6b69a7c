// The level frame's pieces put in place as the level enters: the buttons, the idle
// voices, the particles, the scene root, the black band and the exit popup.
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

// --- The pieces, in place

static void adopt(pv::Node* layer, pv::Node* child, int z) {
  if (child && !child->getParent()) layer->addChild(child, z);
}

void LevelFrame::placeButtons() {
  homeButton->setPosition(settings_.home);
  adopt(this, homeButton, 1);
  nextButton->setPosition(settings_.next);
  nextButton->setScale(1.0f);
  adopt(this, nextButton, 1);
  if (captureButton && (settings_.capture == CaptureButton::Shown || settings_.capture == CaptureButton::Hidden)) {
    captureButton->setPosition(settings_.capturePos);
    captureButton->setScale(1.0f);
    captureButton->setVisible(settings_.capture == CaptureButton::Shown);
    adopt(this, captureButton, 1);
  }
}

void LevelFrame::startIdleVoiceLoop() {
  runAction(pv::RepeatForever::create(pv::Sequence::create({
      pv::CallFunc::create([this] { expressionIndex = pv::randomInt() % 13; }),
      pv::DelayTime::create(2),
      pv::CallFunc::create([this] { playEffect("expressions/" + std::to_string(expressionIndex) + ".mp3", false); }),
      pv::DelayTime::create(10),
  })));
}

void LevelFrame::placeParticles() {
  burstParticle->setPosition(480, 320);
  adopt(this, burstParticle, 5);
  burstParticle->stopSystem();
  touchParticle->setPosition(480, 320);
  adopt(this, touchParticle, 6);
  touchParticle->stopSystem();
}

void LevelFrame::placeSceneRoot() {
  sceneRoot->setPosition(480, 320);
  sceneRoot->setAnchorPoint({0.5f, 0.5f});
  if (!sceneRoot->getParent()) {
    adopt(this, sceneRoot, 0);
    sceneRoot->runAction(sceneTimeline);
    sceneTimeline->gotoFrameAndPause(0);
  }
}

void LevelFrame::addBlackBand() {
  // Covers what lies above the design area once the layer is squeezed under a banner.
  pv::Sprite* band = pv::Sprite::create("black.png");
  band->setAnchorPoint({0, 0});
  band->setScale(9.8f, 10.0f);
  band->setPosition(0, settings_.bandY);
  addChild(band, 20);
}

void LevelFrame::attachExitPopup() {
  if (exitPopup) return;
  exitPopup = links::exitPopup(nullptr, this);
  if (!exitPopup) return;
  if (settings_.exitGlobalZ != 0) exitPopup->setGlobalZOrder(settings_.exitGlobalZ);
  addChild(exitPopup, settings_.exitZ);
}
