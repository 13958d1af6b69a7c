// Keyframe timelines from scene files, run on a node as an action.
#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/action.h"
#include "engine/core/ref.h"

namespace pv {

class Node;
class Sprite;

inline constexpr double kTimelineFps = 60;

enum class TimelineEase { Linear, Constant, QuadIn, QuadOut, QuadInOut, SineInOut, CubicIn, CubicInOut, BackOut };
// Null when the name is not one of ours.
const TimelineEase* timelineEaseByName(const std::string& name);
double applyTimelineEase(TimelineEase e, double t);

enum class TimelineProperty { Position, Scale, Rotation, Opacity, Visible, Picture };

struct TimelineKey {
  int frame = 0;
  TimelineEase ease = TimelineEase::Linear;
  float a = 0, b = 0;   // position x/y, scale x/y, rotation, opacity, visible (0/1)
  std::string picture;  // picture tracks
};

struct TimelineTrack {
  std::string node;  // a name (breadth first) or a path "a/b"
  TimelineProperty property = TimelineProperty::Position;
  std::vector<TimelineKey> keys;  // sorted by frame
};

struct AnimationInfo {
  std::string name;
  int start = 0, end = 0;
};

// A frame named in the file ("tableRest": 990).
struct FrameMark {
  std::string name;
  int frame = 0;
};

struct TimelineData {
  int duration = 0;
  std::vector<AnimationInfo> animations;
  std::vector<FrameMark> marks;
  std::vector<TimelineTrack> tracks;
};

class Timeline : public Action {
 public:
  // `file` names the timeline in the trace.
  static Timeline* create(std::string file, std::shared_ptr<const TimelineData> data) {
    return pv::create<Timeline>(std::move(file), std::move(data));
  }
  Timeline(std::string file, std::shared_ptr<const TimelineData> data);
  ~Timeline() override;

  // Binds the tracks to the target's descendants by name.
  void startWithTarget(Node* target) override;
  double step(double dt) override;
  void stop() override;

  // Plays a named animation from its first frame; false (and a missing animation) when unknown.
  bool play(const std::string& name, bool loop);
  void pause();
  void resume();
  void gotoFrameAndPause(int frame);
  // Pauses on the frame the file names `mark`; false (and a missing animation) when unknown.
  bool pauseAtMark(const std::string& mark);
  // The frame of a mark, or -1.
  int markFrame(const std::string& mark) const;
  // From `frame` to the last frame of the timeline, looping back to `frame`.
  void gotoFrameAndPlay(int frame, bool loop = true);
  void gotoFrameAndPlay(int start, int end, bool loop);
  // Called each time the play head reaches the end of what is playing.
  void setLastFrameCallFunc(std::function<void()> fn) { lastFrameFn_ = std::move(fn); }
  void clearLastFrameCallFunc() { lastFrameFn_ = nullptr; }

  bool isPlaying() const { return playing_; }
  bool isLoop() const { return loop_; }
  int getCurrentFrame() const;
  int getStartFrame() const { return start_; }
  int getEndFrame() const { return end_; }
  int getDuration() const { return data_->duration; }
  bool isAnimationInfoExists(const std::string& name) const { return findAnimation(name) != nullptr; }
  const AnimationInfo* getAnimationInfo(const std::string& name) const { return findAnimation(name); }
  const std::string& getFileName() const { return file_; }
  const TimelineData& data() const { return *data_; }
  // Tracks that found their node at the last start.
  size_t boundTrackCount() const { return bound_.size(); }

 private:
  struct Bound {
    const TimelineTrack* track;
    RefPtr<Node> node;
    Sprite* sprite;  // the node as a sprite, for picture tracks
    int cursor;      // last key at or before the play head, -1 before the first
  };
  const AnimationInfo* findAnimation(const std::string& name) const;
  void seekTo(double pos);
  // Sets every bound property for the play head; `seek` re-reads every track.
  void apply(bool seek);
  void applyKey(Bound& b, int idx, int frame);

  std::string file_;
  std::shared_ptr<const TimelineData> data_;
  std::vector<Bound> bound_;
  double pos_ = 0;
  int start_ = 0, end_ = 0;  // what is playing; a loop goes back to start_
  bool playing_ = false, loop_ = false;
  bool positioned_ = false;  // a frame was chosen (applied on binding)
  std::function<void()> lastFrameFn_;
};

}  // namespace pv
