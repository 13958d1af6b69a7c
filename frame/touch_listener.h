// The touch listener of a scene layer that handles its own touches.
#pragma once
#include "engine/core/event.h"

// Adds a listener to `layer`, with its scene-graph priority, that calls the
// layer's handlers and swallows the touches they claim; a cancelled touch ends
// as an ended one does.
template <class L>
void listenToTouches(L* layer, bool (L::*began)(pv::Touch*, pv::Event*), void (L::*moved)(pv::Touch*, pv::Event*),
                     void (L::*ended)(pv::Touch*, pv::Event*)) {
  auto* touch = pv::EventListenerTouchOneByOne::create();
  touch->setSwallowTouches(true);
  touch->onTouchBegan = [layer, began](pv::Touch* t, pv::Event* e) { return (layer->*began)(t, e); };
  touch->onTouchMoved = [layer, moved](pv::Touch* t, pv::Event* e) { (layer->*moved)(t, e); };
  touch->onTouchEnded = [layer, ended](pv::Touch* t, pv::Event* e) { (layer->*ended)(t, e); };
  touch->onTouchCancelled = touch->onTouchEnded;
  pv::EventDispatcher::instance().addEventListenerWithSceneGraphPriority(touch, layer);
}
