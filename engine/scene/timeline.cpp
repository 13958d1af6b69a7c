/*
 * Plays keyframe data on a node tree. Starting on a target resolves each track to a node and
 * stores the pairing with a cursor into the track's keys. Each step moves a fractional frame
 * position, then apply finds the key in force for that frame and applyKey writes its value,
 * blended towards the next key where the property allows it. The play and goto calls set the range
 * and seek; they may come before there is a target, since the position is kept and applied on
 * binding.
 */
#include "engine/scene/timeline.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <unordered_map>

#include "engine/core/log.h"
#include "engine/core/node.h"
#include "engine/core/sprite.h"
#include "engine/core/trace.h"
#include "engine/scene/find.h"

namespace pv {

namespace {

// Frame positions are sums of 1/30 s steps; this keeps 2.0 from reading as 1.999.
constexpr double kFrameEpsilon = 1e-6;

struct EaseName {
  const char* name;
  TimelineEase ease;
};
constexpr EaseName kEases[] = {
    {"linear", TimelineEase::Linear},       {"constant", TimelineEase::Constant},
    {"quadIn", TimelineEase::QuadIn},       {"quadOut", TimelineEase::QuadOut},
    {"quadInOut", TimelineEase::QuadInOut}, {"sineInOut", TimelineEase::SineInOut},
    {"cubicIn", TimelineEase::CubicIn},     {"cubicInOut", TimelineEase::CubicInOut},
    {"backOut", TimelineEase::BackOut},
};

bool interpolates(TimelineProperty p) {
  return p != TimelineProperty::Visible && p != TimelineProperty::Picture;
}

// Whether the value moves between key `idx` and the next one at `frame`.
bool tweening(const TimelineTrack& track, int idx, int frame) {
  const TimelineKey& k = track.keys[idx];
  // Landing exactly on a key gives that key's own value, and the last key holds because nothing
  // follows it.
  return interpolates(track.property) && idx + 1 < static_cast<int>(track.keys.size()) && frame > k.frame &&
         k.ease != TimelineEase::Constant;
}

}  // namespace

const TimelineEase* timelineEaseByName(const std::string& name) {
  for (const auto& e : kEases)
    if (name == e.name) return &e.ease;
  return nullptr;
}

// Expects t in 0..1, which applyKey ensures by clamping. The result may leave that range: BackOut
// at t = 0.5 gives about 1.088 before settling at 1.
double applyTimelineEase(TimelineEase e, double t) {
  switch (e) {
    case TimelineEase::Linear: return t;
    case TimelineEase::Constant: return 0;
    case TimelineEase::QuadIn: return t * t;
    case TimelineEase::QuadOut: return 1 - (1 - t) * (1 - t);
    case TimelineEase::QuadInOut: return t < 0.5 ? 2 * t * t : 1 - 2 * (1 - t) * (1 - t);
    case TimelineEase::SineInOut: return -(std::cos(std::numbers::pi * t) - 1) / 2;
    case TimelineEase::CubicIn: return t * t * t;
    case TimelineEase::CubicInOut: return t < 0.5 ? 4 * t * t * t : 1 - 4 * (1 - t) * (1 - t) * (1 - t);
    case TimelineEase::BackOut: {
      const double c1 = 1.70158, c3 = c1 + 1, u = t - 1;
      return 1 + c3 * u * u * u + c1 * u * u;
    }
  }
  return t;
}

// Null data becomes an empty timeline, so the other methods can dereference data_ unchecked.
Timeline::Timeline(std::string file, std::shared_ptr<const TimelineData> data)
    : file_(std::move(file)), data_(data ? std::move(data) : std::make_shared<TimelineData>()) {}

Timeline::~Timeline() = default;

const AnimationInfo* Timeline::findAnimation(const std::string& name) const {
  for (const auto& a : data_->animations)
    if (a.name == name) return &a;
  return nullptr;
}

int Timeline::getCurrentFrame() const { return static_cast<int>(std::floor(pos_ + kFrameEpsilon)); }

void Timeline::startWithTarget(Node* target) {
  Action::startWithTarget(target);
  bound_.clear();
  if (!target) return;
  // One breadth-first walk names every node; the first of a name wins.
  std::unordered_map<std::string, Node*> byName;
  // The target itself is left out of the walk; a plain track name matches it only when no
  // descendant has that name.
  std::vector<Node*> queue(target->getChildren().begin(), target->getChildren().end());
  for (size_t i = 0; i < queue.size(); ++i) {
    Node* n = queue[i];
    byName.try_emplace(n->getName(), n);
    for (Node* c : n->getChildren()) queue.push_back(c);
  }
  bound_.reserve(data_->tracks.size());
  size_t unbound = 0;
  for (const auto& track : data_->tracks) {
    Node* node = nullptr;
    if (track.node.find('/') != std::string::npos) {
      node = findChild(target, track.node, false);
    } else if (auto it = byName.find(track.node); it != byName.end()) {
      node = it->second;
    } else if (target->getName() == track.node) {
      node = target;
    }
    if (!node) {
      // Only the first eight unresolved tracks are logged per start, but every one is dropped.
      if (unbound++ < 8)
        log("timeline %s: no node \"%s\" under \"%s\"", file_.c_str(), track.node.c_str(),
            target->getName().c_str());
      continue;
    }
    // The raw track pointer stays valid because data_ keeps the track list alive; the node is held
    // by reference until stop or the next start.
    bound_.push_back({&track, RefPtr<Node>(node), dynamic_cast<Sprite*>(node), -1});
  }
  if (positioned_) apply(true);
}

void Timeline::stop() {
  // Position and playing state are kept, so a later start carries on from the same frame.
  bound_.clear();
  Action::stop();
}

void Timeline::applyKey(Bound& b, int idx, int frame) {
  const auto& keys = b.track->keys;
  const TimelineKey& k = keys[idx];
  float x = k.a, y = k.b;
  TimelineProperty prop = b.track->property;
  if (tweening(*b.track, idx, frame)) {
    const TimelineKey& next = keys[idx + 1];
    // The earlier key's ease shapes the blend. With QuadIn from 0 at frame 10 to 100 at frame 20,
    // frame 15 gives t = 0.5, e = 0.25 and a value of 25.
    double t = static_cast<double>(frame - k.frame) / (next.frame - k.frame);
    double e = applyTimelineEase(k.ease, std::clamp(t, 0.0, 1.0));
    x = static_cast<float>(k.a + (next.a - k.a) * e);
    y = static_cast<float>(k.b + (next.b - k.b) * e);
  }
  Node* n = b.node.get();
  switch (prop) {
    case TimelineProperty::Position: n->setPosition(x, y); break;
    case TimelineProperty::Scale: n->setScale(x, y); break;
    case TimelineProperty::Rotation: n->setRotation(x); break;
    case TimelineProperty::Opacity:
      // Clamped before narrowing because an overshooting ease can pass 255, which would wrap in a
      // uint8_t.
      n->setOpacity(static_cast<uint8_t>(std::lround(std::clamp(x, 0.0f, 255.0f))));
      break;
    case TimelineProperty::Visible: n->setVisible(x != 0); break;
    case TimelineProperty::Picture:
      if (b.sprite) {
        b.sprite->setTexture(k.picture);
        b.sprite->setPlaceholder(false);
      }
      break;
  }
}

void Timeline::apply(bool seek) {
  const int frame = getCurrentFrame();
  for (Bound& b : bound_) {
    const auto& keys = b.track->keys;
    const int n = static_cast<int>(keys.size());
    int idx = b.cursor;
    // Normal playback just moves the cursor forward; a seek or a step back needs the binary
    // search. With keys at 0, 10 and 20, frame 15 yields index 1, and a frame before the first key
    // yields -1.
    if (seek || (idx >= 0 && keys[idx].frame > frame)) {
      auto it = std::upper_bound(keys.begin(), keys.end(), frame,
                                 [](int f, const TimelineKey& k) { return f < k.frame; });
      idx = static_cast<int>(it - keys.begin()) - 1;
    } else {
      while (idx + 1 < n && keys[idx + 1].frame <= frame) ++idx;
    }
    // A held value is written once, when its key is reached, so changes made to the node by other
    // code last until the next key or seek.
    const bool crossed = seek || idx != b.cursor;
    b.cursor = idx;
    if (idx < 0) continue;
    if (crossed || tweening(*b.track, idx, frame)) applyKey(b, idx, frame);
  }
}

void Timeline::seekTo(double pos) {
  pos_ = pos;
  positioned_ = true;
  if (target_) apply(true);
}

double Timeline::step(double dt) {
  if (!playing_ || !target_) return 0;
  pos_ += dt * kTimelineFps;
  if (pos_ + kFrameEpsilon < end_) {
    apply(false);
    return 0;
  }
  // The overshoot carries into the next round: for range 10 to 20, position 23 becomes 13. An
  // empty range must not get here, as fmod by zero gives NaN.
  if (loop_ && end_ > start_) {
    const double len = end_ - start_;
    const double r = std::fmod(pos_ - start_ + kFrameEpsilon, len);
    pos_ = start_ + std::max(0.0, r - kFrameEpsilon);
    apply(true);
  } else {
    pos_ = end_;
    // Cleared before the call-back runs, so a play call made from it stays in effect.
    if (!loop_) playing_ = false;
    apply(false);
  }
  // Runs once per step, even if a long dt covers several loops.
  if (lastFrameFn_) {
    // The call-back may stop this timeline or replace itself.
    RefPtr<Timeline> keep(this);
    auto fn = lastFrameFn_;
    fn();
  }
  return 0;
}

bool Timeline::play(const std::string& name, bool loop) {
  const AnimationInfo* a = findAnimation(name);
  // An unknown name leaves the current playback untouched.
  if (!a) {
    traceMissing("animation", name);
    return false;
  }
  TraceEvent("anim").str("timeline", file_).str("name", name).boolean("loop", loop).emit();
  start_ = a->start;
  end_ = a->end;
  loop_ = loop;
  playing_ = true;
  seekTo(start_);
  return true;
}

void Timeline::pause() {
  playing_ = false;
  TraceEvent("anim_pause").str("timeline", file_).integer("frame", getCurrentFrame()).emit();
}

void Timeline::resume() {
  // Does nothing until a frame has been chosen. After a finished run, the next step reaches the
  // end again and repeats the call-back.
  if (positioned_) playing_ = true;
}

void Timeline::gotoFrameAndPause(int frame) {
  frame = std::max(frame, 0);
  playing_ = false;
  TraceEvent("anim_pause").str("timeline", file_).integer("frame", frame).emit();
  // The range is unchanged, so resume plays on towards the previous end.
  seekTo(frame);
}

int Timeline::markFrame(const std::string& mark) const {
  for (const FrameMark& m : data_->marks)
    if (m.name == mark) return m.frame;
  return -1;
}

bool Timeline::pauseAtMark(const std::string& mark) {
  int frame = markFrame(mark);
  if (frame < 0) {
    traceMissing("animation", file_ + ": frame " + mark);
    return false;
  }
  gotoFrameAndPause(frame);
  return true;
}

void Timeline::gotoFrameAndPlay(int frame, bool loop) { gotoFrameAndPlay(frame, data_->duration, loop); }

void Timeline::gotoFrameAndPlay(int start, int end, bool loop) {
  start = std::max(start, 0);
  // An end before start collapses to a single frame: 10 to 3 becomes 10 to 10.
  end = std::max(end, start);
  start_ = start;
  end_ = end;
  loop_ = loop;
  playing_ = true;
  seekTo(start);
}

}  // namespace pv
