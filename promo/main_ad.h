// The start-up popup over the main menu: a promoted app's large picture that
// slides in and can be taken or closed, a small thumbnail cycling through four
// new apps, a privacy button with its modal, and the menu's own exit popup,
// which the back key opens here. What shows depends on the promotion catalogue
// and on the pictures this run has downloaded; with none of them only the privacy
// button and the plain exit popup are there.
#pragma once
#include <functional>
#include <string>

#include "frame/scene_factory.h"
#include "promo/exit_popup.h"

class mainAd : public ExitPopupLayer {
 public:
  static mainAd* createmainAd(pv::Menu* menu, pv::Layer* layer);
  static mainAd* create(pv::Menu* menu, pv::Layer* layer);
  virtual bool init(pv::Menu* menu, pv::Layer* layer);

  // The start catalogue asked again; null: no answer.
  void onStartCatalogue(pv::HttpClient* client, const pv::HttpResponse* response);
  // The exit popup's plain variant (onHttpRequestCompleted brings the promotion one).
  void loadDefault() override;

  bool onTouchBegan(pv::Touch* touch, pv::Event* event) override;
  void onKeyReleased(pv::KeyCode key, pv::Event* event) override;

  // The maker's privacy-policy page (see privacyPageUrl()).
  static constexpr const char* kPrivacyPageUrl = "https://www.harbingale.com/privacy-policy";
  // The environment variable that replaces it, e.g. for a staging page.
  static constexpr const char* kPrivacyPageEnv = "PV_PRIVACY_URL";
  // The page the privacy link opens: $PV_PRIVACY_URL when it is an http(s) link, else kPrivacyPageUrl.
  static std::string privacyPageUrl();

  pv::Node* popupNode = nullptr;
  pv::Timeline* popupTimeline = nullptr;
  pv::Sprite* adImage = nullptr;
  pv::Node* adClose = nullptr;
  pv::Sprite* newAppsButton = nullptr;
  pv::Node* newAppsImage = nullptr;
  pv::Node* privacyButton = nullptr;
  pv::Node* modalClose = nullptr;
  pv::Node* privacyLink = nullptr;
  pv::Node* modalOk = nullptr;

  bool adSwitchA = false, adSwitchB = false;
  bool adImageReady = false, thumbImageReady = false;
  bool policyShown = false, exitShown = false;
  bool modalBackFirstUsed = false, modalBackSecondArmed = true;
  int newAppFrame = 0;
  int thumbCellSize = 150;
  std::string startFields[9];
  std::string newAppIds[4];
  std::string promotedAppId, adImageUrl;

  // The exit popup's scene file (its other fields are ExitPopupLayer's).
  pv::Node* exitPopupNode = nullptr;
  pv::Timeline* exitPopupTimeline = nullptr;

  static constexpr double kBlockSeconds = 4.0;
  static constexpr double kCycleSeconds = 0.7;

 protected:
  template <class T, class... Args>
  friend T* createLayer(Args&&... args);
  mainAd() = default;
  ~mainAd() override = default;

  pv::Node*& exitRoot() override { return exitPopupNode; }
  pv::Timeline*& exitTimeline() override { return exitPopupTimeline; }

 private:
  // The point lies in the node's box, tested in the node's parent's space.
  static bool hits(pv::Node* node, pv::Vec2 world);
  static bool isOpaque(pv::Sprite* s);
  // The touch gate back on, unless the first seconds are not over yet (their end opens it).
  void gateOn();
  void afterDelay(double seconds, std::function<void()> fn);
  void reenableHost();

  void closeAd();
  void takeAd();
  void openModal();
  void closeModal();
  void showThumbCell(int frame);

  // The exit popup's own steps.
  void openExit();
  void closeExitByKey();
  // A button of the open exit popup closed it; `link` is opened first when not empty.
  void closeExitByButton(const std::string& link);
  bool exitButtonTouched(pv::Vec2 world);
};
