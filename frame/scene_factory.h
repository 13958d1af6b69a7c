// Scene and layer factories for the game's layers and popups: a fresh object
// set up by its init(args...), in a fresh scene where one is wanted.
//
// A class whose constructor is protected lets the factory reach it with
//   template <class T, class... Args> friend T* createLayer(Args&&... args);
#pragma once
#include <utility>

#include "engine/core/sprite.h"

// Allocates a T, runs init(args...) and hands it to the autorelease pool; null,
// and the object gone, when init() fails.
template <class T, class... Args>
T* createLayer(Args&&... args) {
  T* layer = new T();
  if (!layer->init(std::forward<Args>(args)...)) {
    layer->release();
    return nullptr;
  }
  layer->autorelease();
  return layer;
}

template <class T, class... Args>
pv::Scene* createPlainScene(Args&&... args) {
  pv::Scene* scene = pv::Scene::create();
  if (T* layer = createLayer<T>(std::forward<Args>(args)...)) scene->addChild(layer);
  return scene;
}
