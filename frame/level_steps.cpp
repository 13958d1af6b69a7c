// The level frame's steps: the vocabulary (frame/steps.h) with the frame's context,
// and the steps of its own (the gates, the popup, the art's names).
#include "frame/level_frame.h"

#include "engine/scene/scene_reader.h"

// The music and the homes go in by address, so every step works on this level's own sound settings
// and home table, not on copies.
StepContext LevelFrame::stepContext() { return {this, &music, sceneTimeline, &homes_, burstParticle}; }

// Inside the class the plain name finds this member and hides the free function, so the leading ::
// is needed here and in the wrappers below.
pv::Action* LevelFrame::run(const Step& steps) { return ::run(stepContext(), steps); }

Step LevelFrame::sound(const std::string& file, bool loop) { return ::sound(stepContext(), file, loop); }

Step LevelFrame::sound(const std::string& file, unsigned* id) { return ::sound(stepContext(), file, id); }

Step LevelFrame::stopEffects() { return ::stopEffects(stepContext()); }

Step LevelFrame::shake(pv::Node* node, float x, float y, float seconds) {
  return ::shake(stepContext(), node, x, y, seconds);
}

Step LevelFrame::hint(pv::Node* hand, float x, float y, float seconds) {
  return ::hint(stepContext(), hand, x, y, seconds);
}

Step LevelFrame::endHint(pv::Node* hand) { return ::endHint(stepContext(), hand); }

Step LevelFrame::slideHome(pv::Node* node, float seconds, Step then) {
  return ::slideHome(stepContext(), node, seconds, std::move(then));
}

Step LevelFrame::bringOn(pv::Node* node, float seconds, pv::Vec2 by) {
  return ::bringOn(stepContext(), node, seconds, by);
}

Step LevelFrame::burst() { return ::burst(stepContext()); }

Step LevelFrame::completion() { return ::completion(stepContext()); }

Step LevelFrame::open(const std::string& gate) { return table_.open(gate); }

Step LevelFrame::close(const std::string& gate) { return table_.close(gate); }

// The rows share one gate, and choice() leaves it open, so the player can change the pick. With
// count 3 and folder "art/", the children "0" to "2" of the panel set art/0.png to art/2.png;
// nothing adds a slash, so folder must bring its own.
std::vector<Task> LevelFrame::pictureChoices(const std::string& gate, const std::string& panel, int count,
                                             pv::Node* target, const std::string& folder, const std::string& click) {
  std::vector<Task> rows;
  for (int i = 0; i < count; ++i) {
    const std::string n = std::to_string(i);
    rows.push_back(choice(gate, node(panel + "/" + n), {sound(click), texture(target, folder + n + ".png")}));
  }
  return rows;
}

Step LevelFrame::play(const std::string& anim, bool loop) { return play(sceneTimeline, anim, loop); }

Step LevelFrame::play(pv::Timeline* timeline, const std::string& anim, bool loop) {
  // Without a timeline there is no file name to check the animation against, so only the check is
  // skipped.
  if (timeline) checkDeclared("animation", timeline->getFileName(), anim);
  return ::play(timeline, anim, loop);
}

Step LevelFrame::pause(const std::string& mark) { return pause(sceneTimeline, mark); }

Step LevelFrame::pause(pv::Timeline* timeline, const std::string& mark) {
  // The kind "frame" makes checkDeclared search the timeline's marks; another kind, such as
  // "animation", searches its animations.
  if (timeline) checkDeclared("frame", timeline->getFileName(), mark);
  return ::pause(timeline, mark);
}

Step LevelFrame::popup() {
  // The popup comes when the step runs, not when it is built, so the level must still exist then.
  return call([this] { endWithPopup(); });
}
