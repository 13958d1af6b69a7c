/*
 * Converts named messages to JSON text for the platform side, and turns incoming JSON text into
 * calls on registered call-backs. An incoming message is checked and traced first, then matched by
 * name against one shared list. A "bundleid" parameter sends it to the banner report, which stores
 * the height for later scene scaling; otherwise the call-back is queued as an action on its node.
 * Nodes are held weakly, so one may die while registered.
 */
#include "bridge/platform_bridge.h"

#include <jansson.h>

#include <algorithm>
#include <climits>

#include "keys/keys.h"
#include "bridge/load_banner.h"
#include "engine/core/actions.h"
#include "engine/core/log.h"
#include "engine/core/text.h"
#include "engine/core/trace.h"
#include "engine/run/runner.h"
#include "engine/store/kv_store.h"

namespace {

// The caller owns the returned object. Keys are made valid UTF-8 because jansson refuses others,
// which would lose the parameter.
json_t* toJson(const PlatformBridge::Params& params) {
  json_t* obj = json_object();
  for (const auto& [k, v] : params) json_object_set_new(obj, pv::validUtf8(k).c_str(), pv::jsonString(v));
  return obj;
}

// The refusal of an incoming message; parse errors carry the parser's line.
void refuse(int line, const std::string& why) { pv::warn("error: on line %d: %s", line, pv::printable(why).c_str()); }

}  // namespace

// "90px" gives 90; "-5" and "" give 0. The range test after each digit keeps v small enough that
// the next multiplication cannot overflow.
int leadingDigits(const std::string& text) {
  long long v = 0;
  for (char c : text) {
    if (c < '0' || c > '9') break;
    v = v * 10 + (c - '0');
    if (v > INT_MAX) return INT_MAX;
  }
  return static_cast<int>(v);
}

PlatformBridge& PlatformBridge::instance() {
  static PlatformBridge b;
  return b;
}

void PlatformBridge::install() {
  pv::setBridgeReceiver([](const std::string& name, const std::string& params) { instance().onMessage(name, params); });
}

void PlatformBridge::sendMessage(const std::string& name, const Params& params) {
  if (name.empty()) {
    pv::log("bridge message without a name not sent");
    return;
  }
  json_t* p = toJson(params);
  // The trace gets a copy because p itself goes into msg, whose release frees it.
  pv::TraceEvent("bridge_out").str("name", name).json("params", json_deep_copy(p)).emit();
  json_t* msg = json_object();
  json_object_set_new(msg, "calling_method_name", pv::jsonString(name));
  json_object_set_new(msg, "calling_method_params", p);
  char* text = json_dumps(msg, JSON_COMPACT);
  json_decref(msg);
  // The text is null when encoding fails; then nothing is sent. Without a platform side the
  // message is still traced.
  if (text && platform_) {
    std::string encoded(text);
    free(text);
    platform_(encoded);
  } else {
    free(text);
  }
}

void PlatformBridge::addCallback(const std::string& group, const std::string& name, pv::Node* target, Callback cb) {
  // A later entry with the same name is not reached while the earlier one stays, so
  // loadBanner::setScale() clears its group before adding.
  callbacks_.push_back({group, name, pv::WeakRef<pv::Node>(target), std::move(cb)});
}

void PlatformBridge::removeCallbacks(const std::string& group) {
  std::erase_if(callbacks_, [&](const Entry& e) { return e.group == group; });
}

void PlatformBridge::removeAllCallbacks() { callbacks_.clear(); }

std::vector<std::string> PlatformBridge::callbackNames() const {
  std::vector<std::string> out;
  for (const auto& e : callbacks_) out.push_back(e.name);
  return out;
}

void PlatformBridge::onMessage(const std::string& name, const std::string& paramsJson) {
  // Everything is checked before anything changes: a refused message leaves
  // the store, the call-backs and the scene as they were.
  std::string error;
  int errorLine = 0;
  json_t* params = nullptr;
  if (name.size() > kMaxNameBytes) {
    error = "message name of " + std::to_string(name.size()) + " bytes is too long";
  } else if (paramsJson.size() > kMaxParamsBytes) {
    error = "parameters of " + std::to_string(paramsJson.size()) + " bytes are too large";
  } else if (paramsJson.find_first_not_of(" \t\r\n") == std::string::npos) {
    // Blank text means no parameters, not a parse error.
    params = json_object();
  } else {
    json_error_t err;
    params = json_loadb(paramsJson.data(), paramsJson.size(), 0, &err);
    if (!params) {
      errorLine = err.line;
      error = err.text;
    } else if (!json_is_object(params)) {
      errorLine = 1;
      error = "parameters are not a JSON object";
    } else {
      const char* key;
      json_t* v;
      json_object_foreach(params, key, v) {
        // Params holds only strings, so reals, booleans, nulls and nested values refuse the whole
        // message.
        if (!json_is_string(v) && !json_is_integer(v)) {
          errorLine = 1;
          error = std::string("parameter \"") + key + "\" is not a string or an integer";
          break;
        }
      }
    }
  }

  {
    // Emitted before the refusal below, so refused messages are traced too, with empty parameters
    // and the error.
    pv::TraceEvent ev("bridge_in");
    ev.str("name", name.size() > kMaxNameBytes ? name.substr(0, kMaxNameBytes) : name);
    ev.json("params", error.empty() ? json_deep_copy(params) : json_object());
    if (!error.empty()) ev.str("error", error);
    ev.emit();
  }
  if (!error.empty()) {
    // Null after a size or parse error, which json_decref accepts.
    json_decref(params);
    refuse(errorLine, error);
    return;
  }

  Params map;
  const char* key;
  json_t* v;
  json_object_foreach(params, key, v) {
    map[key] = json_is_string(v) ? std::string(json_string_value(v), json_string_length(v))
                                 : std::to_string(json_integer_value(v));
  }
  json_decref(params);

  auto it = std::find_if(callbacks_.begin(), callbacks_.end(), [&](const Entry& e) { return e.name == name; });
  if (it == callbacks_.end()) return;

  // Reached only if the name is registered, but neither the call-back nor its target is used.
  if (auto b = map.find("bundleid"); b != map.end()) {
    bannerReport(b->second);
    return;
  }

  pv::Node* target = it->target.get();
  if (!target) {
    pv::log("bridge call-back %s: its target is gone", pv::printable(name).c_str());
    return;
  }
  // Copied because the entry may be removed before the action runs.
  Callback cb = it->cb;
  pv::WeakRef<pv::Node> weak(target);
  target->runAction(pv::CallFunc::create([cb, weak, map] {
    if (pv::Node* t = weak.get()) cb(t, map);
  }));
}

void PlatformBridge::bannerReport(const std::string& value) {
  auto& kv = pv::KeyValueStore::instance();
  // Stored before bannerScale() reads it back; that call only logs here, and no layer is scaled
  // until setSceneScale(). A height of 90 on a 900-pixel screen gives 0.9.
  kv.setIntegerForKey(keys::adData, leadingDigits(value));
  kv.setBoolForKey(keys::scaleY, true);
  loadBanner::bannerScale();
  sendMessage("hideAd");
  pv::log("breaked here");
}
