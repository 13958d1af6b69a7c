// The diagnostic log: standard error and a `log` trace event per line.
#pragma once
#include <cstdint>
#include <cstdio>
#include <random>

namespace pv {

// Every line (log, logTagged, warn) goes out through printable(): control
// characters and bytes that are not UTF-8 are escaped. Outside text that may hold a NUL byte is passed as
// printable(text).c_str(), so the NUL shows as "\x00" instead of ending the line.
void log(const char* fmt, ...) __attribute__((format(printf, 1, 2)));
// With a tag, as platform logs have ("main").
void logTagged(const char* tag, const char* fmt, ...) __attribute__((format(printf, 2, 3)));
// A line a player or packager should see even without --verbose (no sound
// device, an opener that cannot start, refused bridge text).
void warn(const char* fmt, ...) __attribute__((format(printf, 1, 2)));
// Whether log()'s debug lines also go to standard error (--verbose); warn()
// always does, and the trace gets every line either way.
void setLogToStderr(bool on);

// While one lives (the runner keeps one for the run), what the libraries print on
// standard error themselves (libpng inside the image loader, the MP3 decoder on the
// audio thread) goes into a pipe instead of the terminal, and logLibraryOutput()
// makes each of its lines a log line tagged "library": in the trace always, on
// standard error with --verbose. Sanitizer reports and, on a crash, what was not
// logged yet still reach the terminal.
class LibraryOutput {
 public:
  LibraryOutput();
  ~LibraryOutput();  // logs what is left and gives standard error back
  LibraryOutput(const LibraryOutput&) = delete;
  LibraryOutput& operator=(const LibraryOutput&) = delete;
};
// Main thread, once a frame and after a call into a library: the lines printed so
// far. A line repeated is logged once with its count; past 64 KiB between two calls
// the rest is dropped and counted.
void logLibraryOutput();
// The terminal's standard error, for the game's own lines (the log writes there);
// plain stderr while nothing is captured.
FILE* gameStderr();
int gameStderrFd();

// The game's single random source, seeded once by the runner.
std::mt19937& rng();
void seedRandom(uint32_t seed);
// A non-negative integer, as the C library's rand() gives.
int randomInt();

}  // namespace pv
