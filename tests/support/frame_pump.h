// Stepping frames while a local server or a child process answers in real time.
#pragma once
#include <functional>

namespace pvtest {

// Steps frames (which poll the network), a couple of milliseconds of wall time
// apart, until done() or `seconds` of wall time have passed; false on time-out.
// `step` is one frame; by default the director's stepFrame(). The default deadline
// is generous: a loaded machine (two cores, a sanitizer build) must not fail a
// test that only waits for an answer.
bool pumpUntil(const std::function<bool()>& done, double seconds = 60.0, const std::function<void()>& step = {});
void pumpFor(double seconds, const std::function<void()>& step = {});

}  // namespace pvtest
