// What the frame needs to know about one level, declared next to the level class:
//
//   const LevelSettings GamePlaySceneFirst::settings = {
//       .level = 1, .sceneFile = "gamePlayScene1.csb", .currScene = 1,
//       .otherKey = keys::colorVal, .otherValue = 0,
//       .home = {720, 555}, .next = {900, 555}, .sound = {810, 555},
//       .nextLevel = 2, .nextClick = "sounds/selection.mp3", .nextStopsActions = true,
//   };
//
// Everything left out keeps the default below, which is what most levels do.
#pragma once
#include "engine/core/geometry.h"

// How a level sits in its scene.
enum class LevelWorld {
  Layer,  // scene and layer with a physics world (levels 1, 5-10)
  Scene,  // the scene has a world, the layer builds its own edge box (level 2)
  None,   // plain scene (levels 3, 4)
};

// Whether the level shows a photo button.
enum class CaptureButton {
  None,     // not even created
  Created,  // created, never added
  Shown,    // added and visible
  Hidden,   // added hidden; its box still takes the photo
};

struct LevelSettings {
  int level = 0;
  const char* sceneFile = "";
  int currScene = 0;               // written to "currScene" when the layer is created
  const char* otherKey = nullptr;  // a second integer key written then, or null
  int otherValue = 0;
  pv::Vec2 home{}, next{}, sound{};  // the corner buttons, design pixels
  const char* nextPicture = "next_btn.png";
  CaptureButton capture = CaptureButton::Created;
  pv::Vec2 capturePos{};
  int nextLevel = 0;               // where the next button leads
  bool endsWithPopup = true;       // the level ends in the level-complete popup
  bool movesNeedTheGate = false;   // a held touch's moves reach the level only while the touch gate is open
  LevelWorld world = LevelWorld::Layer;
  const char* touchParticleFile = "particles/tinyExp.plist";
  float bandY = 640;               // bottom edge of the black band
  bool idleVoices = true;          // the idle voice loop runs while the level is on
  int exitZ = 100;                 // local z-order of the exit popup
  float exitGlobalZ = 0;           // 0: left as created
  // Leaving.
  const char* homeClick = "sounds/selection.mp3";
  const char* nextClick = nullptr;  // click sound of the next leave, or none
  bool nextStopsActions = false;    // the next leave also stops the layer's actions
  bool nextStopsEffects = true;     // the next leave stops all effects
  bool freePlay = false;            // leave without closing the touch gate, plain switch
};
