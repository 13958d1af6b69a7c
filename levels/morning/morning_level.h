// Level 1: the girl wakes up, showers, dries her hair and has breakfast.
//
// One task at a time, as turns of a series: each is offered when the one before it
// is done, and its gate closed by the touch that does it.
#pragma once
#include "frame/level_frame.h"

class GamePlaySceneFirst : public LevelFrame {
 public:
  static const LevelSettings settings;
  static const LevelArt art;
  static pv::Scene* createScene() { return levelScene<GamePlaySceneFirst>(); }
  GamePlaySceneFirst() : LevelFrame(settings, art) {}

  pv::Timeline* girlTimeline = nullptr;
  unsigned alarmSoundId = 0;

 protected:
  void enterLevel() override;
  void startLevel() override;
  void leavingByNext() override;

 private:
  // The girl's beats.
  Step idle();
  Step lip();
  Step lipCompletion();  // "lipAnim", completion sound, burst
  // The two plates and the two foods come out of the same tray button.
  Drag trayDrag(pv::Node* button, pv::Node* item, pv::Node* place, std::vector<pv::Node*> shown, const char* grabSound,
                Step landed);

  pv::Node* sleepingGirl_ = nullptr;
  Step letterCycle_, alarm_;  // alarm_: the offer of the first turn
};
