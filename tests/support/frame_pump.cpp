/*
 * Runs a step and a 2 ms sleep in a loop until a condition holds or a steady-clock deadline
 * passes; the fixed-time form is the same loop with a condition that stays false.
 */
#include "tests/support/frame_pump.h"

#include <chrono>
#include <thread>

#include "engine/core/director.h"

namespace pvtest {

bool pumpUntil(const std::function<bool()>& done, double seconds, const std::function<void()>& step) {
  auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  // The condition is tested before the clock, so one that became true during the last step still
  // counts as success.
  while (!done()) {
    if (std::chrono::steady_clock::now() > end) return false;
    if (step)
      step();
    else
      pv::Director::instance().stepFrame();
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  return true;
}

void pumpFor(double seconds, const std::function<void()>& step) {
  pumpUntil([] { return false; }, seconds, step);
}

}  // namespace pvtest
