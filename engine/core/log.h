// The diagnostic log: standard error and a `log` trace event per line.
#pragma once
#include <cstdint>
#include <random>

namespace pv {

void log(const char* fmt, ...) __attribute__((format(printf, 1, 2)));
// With a tag, as platform logs have ("main").
void logTagged(const char* tag, const char* fmt, ...) __attribute__((format(printf, 2, 3)));
// A line a player or packager should see even without --verbose (no sound
// device, an opener that cannot start, refused bridge text).
void warn(const char* fmt, ...) __attribute__((format(printf, 1, 2)));
// Whether log()'s debug lines also go to standard error (--verbose); warn()
// always does, and the trace gets every line either way.
void setLogToStderr(bool on);

// The game's single random source, seeded once by the runner.
std::mt19937& rng();
void seedRandom(uint32_t seed);
// A non-negative integer, as the C library's rand() gives.
int randomInt();

}  // namespace pv
