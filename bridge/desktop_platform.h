// The platform side on the desktop: answers the bridge as an ad SDK would,
// without showing any ad. Its answers come back through the engine's incoming
// path, like a script's `bridge` line, timed on the frame clock (virtual time
// when headless).
//
// Settings (environment, see docs/platform-bridge.md):
//   PV_BANNER_HEIGHT       banner height in device pixels reported after
//                          "loadAdMobBanner"; 0 (default): no banner, no report
//   PV_BANNER_DELAY        seconds before that report (default 1)
//   PV_INTERSTITIAL_CLOSE  seconds after "loadAdMobInterstitial" until
//                          "onCloseReturn"; unset (default): never
//   PV_PICTURES_DIR        where "savePhoto" copies the photo (under Pennyvale/);
//                          default: the XDG pictures folder, else ~/Pictures
#pragma once
#include <string>
#include <vector>

class DesktopPlatform {
 public:
  struct Settings {
    int bannerHeight = 0;
    double bannerDelay = 1.0;
    double interstitialClose = -1;  // < 0: off
    std::string picturesFolder = {};  // "savePhoto" copies the photo under Pennyvale/ here
  };
  // Reads the settings; a bad value is logged and keeps its default.
  static Settings settingsFromEnvironment();

  static DesktopPlatform& instance();
  // Becomes the bridge's platform side and starts its frame tick.
  void install(const Settings& settings);
  const Settings& settings() const { return settings_; }

  // One encoded outgoing message.
  void receive(const std::string& encoded);
  // Answers not yet delivered.
  size_t pendingCount() const { return pending_.size(); }

 private:
  struct Pending {
    double remaining;
    std::string name, paramsJson;
  };
  void tick(double dt);
  void answer(double delay, std::string name, std::string paramsJson);

  Settings settings_;
  std::vector<Pending> pending_;
};
