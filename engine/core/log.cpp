/*
 * Turns each message into one escaped line, prints it to the terminal when allowed, and puts it in
 * a trace event in every case. The three logging calls differ only in the tag and the flag they
 * pass to vlog(). A single random engine lives here too, behind rng().
 */
#include "engine/core/log.h"

#include <cstdarg>
#include <cstdio>
#include <string>
#include <string_view>

#include "engine/core/text.h"
#include "engine/core/trace.h"

namespace pv {
namespace {

bool g_stderr = true;

void vlog(const char* tag, bool always, const char* fmt, va_list ap) {
  // A longer message is cut at 2047 bytes, before escaping, so the printed text can still grow
  // past that.
  char buf[2048];
  vsnprintf(buf, sizeof buf, fmt, ap);
  std::string_view line(buf);
  while (!line.empty() && line.back() == '\n') line.remove_suffix(1);
  // Whatever outside text the line carries, it reaches the terminal and the trace escaped.
  std::string text = printable(line);
  if (g_stderr || always) {
    if (tag)
      fprintf(gameStderr(), "[%s] %s\n", tag, text.c_str());
    else
      fprintf(gameStderr(), "%s\n", text.c_str());
  }
  TraceEvent ev("log");
  if (tag) ev.str("tag", tag);
  ev.str("text", text).emit();
}

}  // namespace

void log(const char* fmt, ...) {
  va_list ap;
  va_start(ap, fmt);
  vlog(nullptr, false, fmt, ap);
  va_end(ap);
}

void warn(const char* fmt, ...) {
  va_list ap;
  va_start(ap, fmt);
  vlog(nullptr, true, fmt, ap);
  va_end(ap);
}

void logTagged(const char* tag, const char* fmt, ...) {
  va_list ap;
  va_start(ap, fmt);
  vlog(tag, false, fmt, ap);
  va_end(ap);
}

void setLogToStderr(bool on) { g_stderr = on; }

std::mt19937& rng() {
  // Until seedRandom() is called, seed 1 gives the same sequence in every run.
  static std::mt19937 engine(1);
  return engine;
}

void seedRandom(uint32_t seed) { rng().seed(seed); }

int randomInt() { return static_cast<int>(rng()() & 0x7fffffff); }

}  // namespace pv
