/*
 * Stands in for the device's platform services on desktop, answering the game's JSON requests for
 * a banner, an interstitial or a saved photo. Installation hooks it to the bridge and to the
 * director's schedule. A request is decoded and acted on at once, but its answer goes into a queue
 * that the scheduled tick counts down and delivers. Settings come from the environment and decide
 * which ad requests get an answer and how late.
 */
#include "bridge/desktop_platform.h"

#include <jansson.h>

#include <cerrno>
#include <cmath>
#include <cstdlib>

#include "bridge/desktop_gallery.h"
#include "bridge/platform_bridge.h"
#include "engine/core/action.h"
#include "engine/core/director.h"
#include "engine/core/file_utils.h"
#include "engine/core/log.h"
#include "engine/run/runner.h"

namespace {

constexpr double kMaxDelay = 3600;
constexpr int kMaxBannerHeight = 10000;
// What "savePhoto" saves: the game's capture file in the writable folder.
constexpr const char* kPhotoFile = "GalleryImageName.png";

// Returns false and leaves `out` as it was when the variable is unset, empty or rejected, so the
// caller's default stands. The whole text must parse: "2.5" is taken, "2.5s" is not.
bool readSeconds(const char* var, double& out) {
  const char* v = getenv(var);
  if (!v || !*v) return false;
  char* end = nullptr;
  // strtod sets errno on a range error but does not clear it on success, so an old value would
  // reject a good number.
  errno = 0;
  double d = strtod(v, &end);
  if (errno || end == v || *end || !std::isfinite(d) || d < 0 || d > kMaxDelay) {
    pv::warn("%s=%s is not a number of seconds from 0 to %g; ignored", var, v, kMaxDelay);
    return false;
  }
  out = d;
  return true;
}

}  // namespace

DesktopPlatform::Settings DesktopPlatform::settingsFromEnvironment() {
  Settings s;
  if (const char* v = getenv("PV_BANNER_HEIGHT"); v && *v) {
    char* end = nullptr;
    errno = 0;
    long h = strtol(v, &end, 10);
    if (errno || end == v || *end || h < 0 || h > kMaxBannerHeight)
      pv::warn("PV_BANNER_HEIGHT=%s is not a height from 0 to %d pixels; ignored", v, kMaxBannerHeight);
    else
      s.bannerHeight = static_cast<int>(h);
  }
  readSeconds("PV_BANNER_DELAY", s.bannerDelay);
  readSeconds("PV_INTERSTITIAL_CLOSE", s.interstitialClose);
  s.picturesFolder = DesktopGallery::picturesFolder();
  return s;
}

DesktopPlatform& DesktopPlatform::instance() {
  static DesktopPlatform p;
  return p;
}

void DesktopPlatform::install(const Settings& settings) {
  settings_ = settings;
  // Answers still waiting from an earlier install are dropped.
  pending_.clear();
  PlatformBridge::instance().setPlatformSide([](const std::string& encoded) { instance().receive(encoded); });
  pv::Director::instance().schedule("desktopPlatform", [](double dt) { instance().tick(dt); });
}

void DesktopPlatform::receive(const std::string& encoded) {
  json_error_t err;
  json_t* msg = json_loadb(encoded.data(), encoded.size(), 0, &err);
  // Jansson passes null through both lookups, so broken JSON, a missing name and a name that is
  // not a string all meet the one check below.
  const char* name = json_string_value(json_object_get(msg, "calling_method_name"));
  if (!name) {
    pv::log("platform stand-in: unreadable message (%s)", msg ? "no name" : err.text);
    json_decref(msg);
    return;
  }
  // Copied because `name` points into `msg`, which the next line releases.
  std::string n = name;
  json_decref(msg);
  // The height travels as text: 90 gives {"bundleid":"90"}. With a height of 0 the request gets no
  // answer.
  if (n == "loadAdMobBanner" && settings_.bannerHeight > 0) {
    json_t* p = json_object();
    json_object_set_new(p, "bundleid", json_string(std::to_string(settings_.bannerHeight).c_str()));
    char* text = json_dumps(p, JSON_COMPACT);
    json_decref(p);
    answer(settings_.bannerDelay, "returnFromBanner", text ? text : "{}");
    free(text);
  } else if (n == "loadAdMobInterstitial" && settings_.interstitialClose >= 0) {
    // A negative setting leaves the request unanswered.
    answer(settings_.interstitialClose, "onCloseReturn", "{}");
  } else if (n == "savePhoto") {
    // The answer says whether it worked, so that the photo scene can show it; a photo that
    // cannot be saved is also a log line. Headless, the device's clock is the game's
    // virtual one, so that a run repeats itself exactly.
    const std::time_t when = pv::runOptions().headless
                                 ? static_cast<std::time_t>(pv::Director::instance().gameTime())
                                 : std::time(nullptr);
    bool saved = !DesktopGallery::save(pv::FileUtils::instance().getWritablePath() + kPhotoFile,
                                       settings_.picturesFolder, when)
                      .empty();
    // Even with no delay the answer waits for a tick, so it is not delivered from inside
    // receive().
    answer(0, "photoSaved", saved ? "{\"saved\": 1}" : "{\"saved\": 0}");
  }
}

void DesktopPlatform::answer(double delay, std::string name, std::string paramsJson) {
  pending_.push_back({delay, std::move(name), std::move(paramsJson)});
}

// With steps of 0.2, a delay of 0.5 falls to 0.3, 0.1, then -0.1 and is delivered on the third
// tick. Answers due together go out in the order they were queued, whatever their delays.
void DesktopPlatform::tick(double dt) {
  std::vector<Pending> due;
  for (auto it = pending_.begin(); it != pending_.end();) {
    it->remaining -= dt;
    if (it->remaining <= pv::kTimeEpsilon) {
      due.push_back(std::move(*it));
      it = pending_.erase(it);
    } else {
      ++it;
    }
  }
  // Delivered after the bookkeeping: an answer may lead to new messages.
  for (auto& p : due) pv::deliverBridgeMessage(p.name, p.paramsJson);
}
