// The message bridge to the app's platform side (ads, banner, photo gallery).
//
// Out: a message name and a string map of parameters, encoded as one JSON
// object and handed to the platform side. In: a name and a parameter object
// (JSON text); it reaches the first call-back registered under that name, on
// the main thread, through an action run on the call-back's target node.
#pragma once
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/core/node.h"
#include "engine/core/ref.h"

class PlatformBridge {
 public:
  using Params = std::map<std::string, std::string>;
  using Callback = std::function<void(pv::Node* target, const Params& params)>;
  // Receives each encoded outgoing message: {"calling_method_name": NAME,
  // "calling_method_params": {...}}.
  using PlatformSide = std::function<void(const std::string& encoded)>;

  // Incoming text above these sizes is refused before it is parsed.
  static constexpr size_t kMaxNameBytes = 256;
  static constexpr size_t kMaxParamsBytes = 64 * 1024;

  static PlatformBridge& instance();

  // Routes the engine's incoming messages (scripts' `bridge`, the desktop
  // stand-in) to onMessage().
  void install();

  // Sends a message; an empty name sends nothing.
  void sendMessage(const std::string& name, const Params& params = {});

  // Call-backs, in groups. Registration does not remove anything by itself.
  void addCallback(const std::string& group, const std::string& name, pv::Node* target, Callback cb);
  void removeCallbacks(const std::string& group);
  void removeAllCallbacks();
  // Names registered, in registration order (tests, diagnostics).
  std::vector<std::string> callbackNames() const;

  // An incoming message: traced `bridge_in`, then the rule of the game's entry.
  void onMessage(const std::string& name, const std::string& paramsJson);

  void setPlatformSide(PlatformSide side) { platform_ = std::move(side); }

 private:
  struct Entry {
    std::string group, name;
    pv::WeakRef<pv::Node> target;
    Callback cb;
  };
  void bannerReport(const std::string& value);

  std::vector<Entry> callbacks_;
  PlatformSide platform_;
};

// The leading decimal digits of `text` as an integer, 0 when there are none;
// clamped to the int range.
int leadingDigits(const std::string& text);
