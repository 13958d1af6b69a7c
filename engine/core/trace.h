// The event trace: one JSON object a line, flushed as written.
#pragma once
#include <cstdint>
#include <cstdio>
#include <string>

typedef struct json_t json_t;

namespace pv {

// Builds one trace line; emit() stamps it with t and f and writes it.
//   TraceEvent("kv").str("key", k).integer("value", v).emit();
class TraceEvent {
 public:
  explicit TraceEvent(const char* ev);
  ~TraceEvent();
  TraceEvent(const TraceEvent&) = delete;
  TraceEvent& operator=(const TraceEvent&) = delete;
  TraceEvent& str(const char* key, const std::string& v);
  TraceEvent& integer(const char* key, long long v);
  TraceEvent& number(const char* key, double v);
  TraceEvent& boolean(const char* key, bool v);
  // Takes ownership of `v`.
  TraceEvent& json(const char* key, json_t* v);
  void emit();

 private:
  json_t* obj_;
  bool emitted_ = false;
};

class Trace {
 public:
  static Trace& instance();
  // "-" is standard output; empty closes the trace. Only a regular file (made
  // when missing) is taken; false with the reason in `why` otherwise.
  bool open(const std::string& path, std::string* why = nullptr);
  void close();
  bool enabled() const { return out_ != nullptr; }
  void write(const std::string& line);
  // Why a line could not be written (a full disk); empty while all went out. After
  // a failure nothing more is written.
  const std::string& failure() const { return failure_; }
  void clearFailure() { failure_.clear(); }
  // Observers see every line (tests, the autoplay screenshotter).
  void setObserver(void (*fn)(const char* ev, json_t* obj, void* user), void* user) { observer_ = fn; user_ = user; }
  void notify(const char* ev, json_t* obj) { if (observer_) observer_(ev, obj, user_); }

 private:
  FILE* out_ = nullptr;
  bool ownsFile_ = false;
  std::string failure_;
  void (*observer_)(const char*, json_t*, void*) = nullptr;
  void* user_ = nullptr;
};

// A JSON string of any bytes: those that are not UTF-8 are kept as "\xNN" text
// (see validUtf8) rather than lost with the field.
json_t* jsonString(const std::string& v);

// A `missing` event and a log line: kind is "file", "node" or "animation".
void traceMissing(const char* kind, const std::string& name);

}  // namespace pv
