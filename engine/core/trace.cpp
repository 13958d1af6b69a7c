/*
 * Writes game events as JSON, one object to a line, to a regular file or to standard output. A
 * TraceEvent gathers its fields in a jansson object and hands it over once, in emit() or at the
 * latest in its destructor. The event goes first to Trace::notify() and then, if tracing is on, as
 * text to Trace::write(). The first write error is kept in failure_ and stops the output.
 */
#include "engine/core/trace.h"

#include <jansson.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <cstring>

#include "engine/core/director.h"
#include "engine/core/log.h"
#include "engine/core/text.h"

namespace pv {

Trace& Trace::instance() {
  static Trace t;
  return t;
}

// An empty path succeeds and leaves tracing off. close() comes before the clearing because it may
// itself record a failure of the previous trace.
bool Trace::open(const std::string& path, std::string* why) {
  close();
  failure_.clear();
  std::string ignored;
  if (!why) why = &ignored;
  if (path.empty()) return true;
  if (path == "-") {
    out_ = stdout;
    ownsFile_ = false;
    return true;
  }
  // Not blocking on a FIFO without a reader, and nothing but a regular file: a
  // device or a FIFO would swallow the trace or hold the game up.
  int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_NONBLOCK | O_CLOEXEC, 0644);
  if (fd < 0) {
    *why = errno == ENXIO ? "it is a FIFO, not a regular file" : std::strerror(errno);
    return false;
  }
  struct stat st {};
  // Checks the open descriptor rather than the path, so the answer concerns the very file that
  // will be written.
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    *why = S_ISDIR(st.st_mode) ? "it is a folder" : S_ISFIFO(st.st_mode) ? "it is a FIFO, not a regular file"
                                                                         : "it is a device, not a regular file";
    ::close(fd);
    return false;
  }
  // Emptied only now, after the check, which is why open() was not given O_TRUNC. Setting the
  // flags to 0 takes O_NONBLOCK off again. fdopen comes last: if any step fails, out_ is null and
  // the descriptor is still ours to close.
  if (::ftruncate(fd, 0) != 0 || ::fcntl(fd, F_SETFL, 0) != 0 || !(out_ = ::fdopen(fd, "w"))) {
    *why = std::strerror(errno);
    ::close(fd);
    return false;
  }
  ownsFile_ = true;
  return true;
}

void Trace::close() {
  bool ok = true;
  // Standard output is only flushed, since it belongs to the process. An earlier failure is not
  // overwritten, and a second call does nothing.
  if (out_ && ownsFile_) ok = fclose(out_) == 0;
  else if (out_) ok = fflush(out_) == 0;
  if (!ok && failure_.empty()) failure_ = std::strerror(errno);
  out_ = nullptr;
  ownsFile_ = false;
}

void Trace::write(const std::string& line) {
  if (!out_) return;
  // Flushing each line makes an error show at the line that caused it.
  bool ok = fputs(line.c_str(), out_) >= 0 && fputc('\n', out_) != EOF && fflush(out_) == 0;
  if (!ok && failure_.empty()) {
    // Said by the runner, which ends the run: a trace with a hole is no trace.
    failure_ = std::strerror(errno);
    if (ownsFile_) fclose(out_);
    out_ = nullptr;
    ownsFile_ = false;
  }
}

// Time 1.23456 becomes 1234.56, rounds to 1235 and is stored as 1.235. These three keys lead each
// line because emit() preserves insertion order.
TraceEvent::TraceEvent(const char* ev) : obj_(json_object()) {
  const auto& d = Director::instance();
  // Three decimals, as the trace promises.
  json_object_set_new(obj_, "t", json_real(std::round(d.gameTime() * 1000.0) / 1000.0));
  json_object_set_new(obj_, "f", json_integer(static_cast<json_int_t>(d.frames())));
  json_object_set_new(obj_, "ev", json_string(ev));
}

TraceEvent::~TraceEvent() {
  if (!emitted_) emit();
  json_decref(obj_);
}

// Returns a new reference for the caller to hand on. jansson refuses text that is not valid UTF-8
// by giving null, and only then is the escaped copy made.
json_t* jsonString(const std::string& v) {
  json_t* s = json_stringn(v.data(), v.size());
  if (s) return s;
  std::string safe = validUtf8(v);
  return json_stringn(safe.data(), safe.size());
}

TraceEvent& TraceEvent::str(const char* key, const std::string& v) {
  json_object_set_new(obj_, key, jsonString(v));
  return *this;
}
TraceEvent& TraceEvent::integer(const char* key, long long v) {
  json_object_set_new(obj_, key, json_integer(v));
  return *this;
}
TraceEvent& TraceEvent::number(const char* key, double v) {
  // JSON has no NaN or infinity and json_real refuses them; null keeps the key in the line.
  json_object_set_new(obj_, key, std::isfinite(v) ? json_real(v) : json_null());
  return *this;
}
TraceEvent& TraceEvent::boolean(const char* key, bool v) {
  json_object_set_new(obj_, key, json_boolean(v));
  return *this;
}
// Takes over the caller's reference to `v`.
TraceEvent& TraceEvent::json(const char* key, json_t* v) {
  json_object_set_new(obj_, key, v ? v : json_null());
  return *this;
}

void TraceEvent::emit() {
  if (emitted_) return;
  // Set before the event is handed out, so the destructor does not emit it a second time.
  emitted_ = true;
  Trace& tr = Trace::instance();
  const char* ev = json_string_value(json_object_get(obj_, "ev"));
  // Runs even with no trace open. `ev` points into obj_, so it lasts only as long as the event.
  tr.notify(ev, obj_);
  if (!tr.enabled()) return;
  char* text = json_dumps(obj_, JSON_COMPACT | JSON_PRESERVE_ORDER | JSON_REAL_PRECISION(10));
  if (text) {
    tr.write(text);
    free(text);
  }
}

void traceMissing(const char* kind, const std::string& name) {
  TraceEvent("missing").str("kind", kind).str("name", name).emit();
  // The trace line gets the raw name, which str() makes fit for JSON, while the log line needs
  // control characters escaped too.
  log("missing %s: %s", kind, printable(name).c_str());
}

}  // namespace pv
