// Keeps a window's frames on the wall clock: frame n is due at start + n * dt,
// so rounding never adds up and the game clock stays with the wall over minutes.
// A frame that comes too late does not make the next ones rush: after a stall of
// more than a few frames the schedule starts again from now.
#pragma once
#include <chrono>
#include <cstdint>

namespace pv {

class FramePacer {
 public:
  using Clock = std::chrono::steady_clock;
  // Frames behind before the schedule gives up catching up.
  static constexpr int64_t kMaxBehind = 4;

  explicit FramePacer(double dt) : dt_(dt) {}

  // When the next frame is due, given that `now` is the time it is; call once a frame.
  Clock::time_point next(Clock::time_point now) {
    if (frames_ == 0) start_ = now;
    ++frames_;
    Clock::time_point due = start_ + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(dt_ * frames_));
    if (now - due > std::chrono::duration<double>(dt_ * kMaxBehind)) {
      start_ = now;
      frames_ = 0;
      return now;
    }
    return due;
  }
  // Forget the schedule (the run left the paced state, e.g. headless time went on without it).
  void reset() { frames_ = 0; }

 private:
  double dt_;
  Clock::time_point start_{};
  int64_t frames_ = 0;
};

}  // namespace pv
