// Scene and layer factories for the game's plain-scene layers: a fresh layer
// set up by its init(), in a fresh scene, on every call.
#pragma once
#include "engine/core/sprite.h"

template <class T>
T* createLayer() {
  T* layer = new T();
  if (!layer->init()) {
    layer->release();
    return nullptr;
  }
  layer->autorelease();
  return layer;
}

template <class T>
pv::Scene* createPlainScene() {
  pv::Scene* scene = pv::Scene::create();
  if (T* layer = createLayer<T>()) scene->addChild(layer);
  return scene;
}
