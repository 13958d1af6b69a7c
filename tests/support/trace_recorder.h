// Records every trace event while it lives, its fields as text.
#pragma once
#include <map>
#include <string>
#include <vector>

typedef struct json_t json_t;

namespace pvtest {

class TraceRecorder {
 public:
  struct Event {
    std::string ev;
    double t = 0;  // game time since the recorder started
    // String, integer and boolean fields ("true"/"false"), "ev" included.
    std::map<std::string, std::string> f;
    // "" when the event has no such field.
    const std::string& operator[](const std::string& key) const;
  };

  TraceRecorder();
  ~TraceRecorder();
  TraceRecorder(const TraceRecorder&) = delete;
  TraceRecorder& operator=(const TraceRecorder&) = delete;

  // The events named `ev` (with `key` equal to `value`), in order.
  std::vector<Event> of(const std::string& ev) const;
  std::vector<Event> where(const std::string& ev, const std::string& key, const std::string& value) const;

  std::vector<Event> events;

 private:
  static void observe(const char* ev, json_t* obj, void* user);
  double t0_ = 0;
};

}  // namespace pvtest
