// Window pacing on a clock the test moves by hand.
#include <gtest/gtest.h>

#include "engine/run/frame_pacer.h"

namespace {

using pv::FramePacer;
using Clock = FramePacer::Clock;
using std::chrono::duration;
using std::chrono::duration_cast;

Clock::duration seconds(double s) { return duration_cast<Clock::duration>(duration<double>(s)); }
double secondsOf(Clock::duration d) { return duration<double>(d).count(); }

TEST(FramePacer, AMinuteOfFramesEndsOnTheMinute) {
  // Each frame takes a different while to work (up to 20 ms) and wakes a little
  // late (up to 2 ms): the schedule neither drifts nor rounds.
  const double dt = 1.0 / 30;
  FramePacer pacer(dt);
  Clock::time_point t0{};
  Clock::time_point now = t0, due{};
  for (int i = 0; i < 1800; ++i) {
    now += seconds(0.001 * (i % 21));
    due = pacer.next(now);
    ASSERT_LE(now, due + seconds(0.0001)) << "frame " << i << " is not late";
    now = due + seconds(0.002 * (i % 2));
  }
  EXPECT_NEAR(secondsOf(due - t0), 60.0, 1e-6);
}

TEST(FramePacer, AStallStartsTheScheduleAgainInsteadOfRushing) {
  const double dt = 1.0 / 30;
  FramePacer pacer(dt);
  Clock::time_point now{};
  now = pacer.next(now);
  now += seconds(1.0);  // the machine stalls for a second
  Clock::time_point due = pacer.next(now);
  EXPECT_EQ(due, now) << "no burst of frames to catch up";
  EXPECT_NEAR(secondsOf(pacer.next(due) - due), dt, 1e-6);
  // A frame only slightly late is caught up on the old schedule.
  Clock::time_point onTime = pacer.next(due + seconds(dt));
  Clock::time_point late = pacer.next(onTime + seconds(dt * 2));
  EXPECT_NEAR(secondsOf(late - onTime), dt, 1e-6);
}

}  // namespace
