// The director: running scene, transitions, frame step, the clock.
#pragma once
#include <functional>
#include <map>
#include <string>

#include "engine/core/geometry.h"
#include "engine/core/ref.h"

namespace pv {

class Scene;
class Renderer;
class Node;

inline constexpr float kDesignWidth = 960, kDesignHeight = 640;

class Director {
 public:
  static Director& instance();

  // Scenes.
  void runWithScene(Scene* s);  // the first scene, no transition
  // Replace through a fade through black of `duration` seconds: the new scene
  // enters at the start, the old one exits at the end, and then the new one is
  // told its entering transition has finished.
  void replaceScene(Scene* s, double duration = 0.5);
  Scene* getRunningScene() const { return running_; }
  bool isInTransition() const { return transition_.active; }
  // 0 when no fade is showing, up to 255 at the fade's darkest.
  uint8_t fadeOpacity() const;
  // Called with each scene that becomes the running one, and when its entering transition ends.
  std::function<void(Scene*)> onSceneStarted, onSceneEntered;

  // Time.
  double getAnimationInterval() const { return interval_; }
  void setAnimationInterval(double s) { interval_ = s; }
  void setDisplayStats(bool) {}
  // One frame: scheduled functions, actions, transition, autorelease pool.
  void stepFrame();
  // Clock and frame counter that the trace reads.
  double gameTime() const { return time_; }
  void advanceClock(double dt) { time_ += dt; }
  uint64_t frames() const { return frames_; }
  // Background: the frame loop stops; the clock runs on.
  void stopAnimation() { paused_ = true; }
  void startAnimation() { paused_ = false; }
  bool isAnimationStopped() const { return paused_; }

  // Per-frame functions (network polling, captures), run at the start of each frame.
  void schedule(const std::string& key, std::function<void(double)> fn);
  void unschedule(const std::string& key);

  // View: design size and the frame (window) size in pixels.
  Size getVisibleSize() const { return {kDesignWidth, kDesignHeight}; }
  Vec2 getVisibleOrigin() const { return {}; }
  Size getWinSize() const { return getVisibleSize(); }
  Size getFrameSize() const { return frame_; }
  // Also the scale the pictures are read at (TextureCache::frameSizeChanged).
  void setFrameSize(Size s);
  float getScaleX() const { return frame_.width / kDesignWidth; }
  float getScaleY() const { return frame_.height / kDesignHeight; }
  // Frame pixels (origin top-left) to design space (origin bottom-left).
  Vec2 frameToDesign(Vec2 px) const;

  // Draw the running scene (and the fade) with the renderer.
  void drawScene(Renderer& r);

  // Drop every scene, pending object and hook (end of the run).
  void end();

 private:
  void finishTransition();
  Scene* running_ = nullptr;  // retained
  struct Transition {
    bool active = false;
    Scene* out = nullptr;  // retained while active
    double elapsed = 0, duration = 0;
    uint64_t startFrame = 0;  // a fade does not advance in the frame that started it
  } transition_;
  double interval_ = 1.0 / 30;
  double time_ = 0;
  uint64_t frames_ = 0;
  bool paused_ = false;
  Size frame_{1280, 720};
  std::map<std::string, std::function<void(double)>> scheduled_;
};

}  // namespace pv
