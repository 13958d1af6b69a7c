/*
 * Registers a static callback with the engine's trace singleton, passing the recorder as user
 * data. The callback flattens each JSON event to text and appends it to events, which the queries
 * filter into copies.
 */
#include "tests/support/trace_recorder.h"

#include <jansson.h>

#include "engine/core/director.h"
#include "engine/core/trace.h"

namespace pvtest {

// The static empty string gives a missing field something lasting to refer to. A where() search
// for "" therefore also matches events without the key.
const std::string& TraceRecorder::Event::operator[](const std::string& key) const {
  static const std::string none;
  auto it = f.find(key);
  return it == f.end() ? none : it->second;
}

TraceRecorder::TraceRecorder() : t0_(pv::Director::instance().gameTime()) {
  pv::Trace::instance().setObserver(&TraceRecorder::observe, this);
}

TraceRecorder::~TraceRecorder() { pv::Trace::instance().setObserver(nullptr, nullptr); }

std::vector<TraceRecorder::Event> TraceRecorder::of(const std::string& ev) const {
  std::vector<Event> out;
  for (const Event& e : events)
    if (e.ev == ev) out.push_back(e);
  return out;
}

std::vector<TraceRecorder::Event> TraceRecorder::where(const std::string& ev, const std::string& key,
                                                       const std::string& value) const {
  std::vector<Event> out;
  for (const Event& e : events)
    if (e.ev == ev && e[key] == value) out.push_back(e);
  return out;
}

void TraceRecorder::observe(const char* ev, json_t* obj, void* user) {
  auto* self = static_cast<TraceRecorder*>(user);
  Event e;
  e.ev = ev ? ev : "";
  // With t0_ at 12.0, an event at game time 12.5 gets t = 0.5.
  e.t = pv::Director::instance().gameTime() - self->t0_;
  const char* key;
  json_t* v;
  json_object_foreach(obj, key, v) {
    // Reals, nulls, arrays and nested objects match no branch, so they later read as "", like
    // absent fields.
    if (json_is_string(v))
      e.f[key] = json_string_value(v);
    else if (json_is_integer(v))
      e.f[key] = std::to_string(json_integer_value(v));
    else if (json_is_boolean(v))
      e.f[key] = json_is_true(v) ? "true" : "false";
  }
  self->events.push_back(std::move(e));
}

}  // namespace pvtest
