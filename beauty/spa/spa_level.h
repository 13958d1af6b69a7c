// Level 2: the spa. She is soaped, showered and dried, her skin strip is done with
// the needle, her hair sprayed, cut and combed, and the player picks her new style.
//
// Two rubs (the soap builds the foam up, the towel takes the drops off) and taps,
// one task at a time, as turns of a series; the styles are a choice panel.
#pragma once
#include "frame/level_frame.h"

class GamePlaySceneSpa : public LevelFrame {
 public:
  static const LevelSettings settings;
  static const LevelArt art;
  static pv::Scene* createScene() { return levelScene<GamePlaySceneSpa>(); }
  GamePlaySceneSpa() : LevelFrame(settings, art) {}

  pv::Timeline* girlTimeline = nullptr;
  pv::Timeline* handIndicatorTimeline = nullptr;
  pv::Timeline* tableTimeline = nullptr;

 protected:
  void buildLevel() override;
  void enterLevel() override;
  void startLevel() override;

 private:
  // Every foam bubble at `opacity` at once.
  Step foam(int opacity) const;
  // Choosing hair style n (1-3).
  Task style(int n);

  std::vector<pv::Node*> bubbleSprites_;
  pv::Node* upperHair_ = nullptr;
  pv::Node* lowerHair_ = nullptr;
  pv::Node* tick_ = nullptr;
};
