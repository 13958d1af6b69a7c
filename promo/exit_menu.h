// The popup the back key opens: "yes" quits, "no" closes, and with a promotion
// catalogue and its picture it also shows two promoted apps and a rate-us button.
#pragma once
#include <string>

#include "engine/core/event.h"
#include "frame/load_ad.h"
#include "frame/scene_factory.h"

namespace pv {
class HttpClient;
class Menu;
class Sprite;
class Timeline;
struct HttpResponse;
}  // namespace pv

class exitMenu : public loadAd {
 public:
  static exitMenu* createExitMenu(pv::Menu* menu, pv::Layer* layer);
  static exitMenu* create(pv::Menu* menu, pv::Layer* layer);
  virtual bool init(pv::Menu* menu, pv::Layer* layer);

  // The plain variant.
  void loadDefault();
  // The promotion variant, once the exit catalogue answered; null: no answer.
  void onHttpRequestCompleted(pv::HttpClient* client, const pv::HttpResponse* response);

  void onKeyReleased(pv::KeyCode key, pv::Event* event);
  bool onTouchBegan(pv::Touch* touch, pv::Event* event);
  void exitEventHandler(pv::Ref* sender);

  void onExit() override;

  pv::Menu* hostMenu = nullptr;    // not owned, may be null
  pv::Layer* hostLayer = nullptr;  // not owned
  bool isShown = false;
  bool touchBlocked = true;
  bool isOnMainFlag = false, isOnLoadingFlag = false, exitImageReady = false;
  int rowIndex = 0;
  pv::Node* popupNode = nullptr;
  pv::Timeline* popupTimeline = nullptr;
  pv::Node* textNode = nullptr;
  pv::Node* noButton = nullptr;
  pv::Node* yesButton = nullptr;
  pv::Node* rateButton = nullptr;
  pv::Sprite* exitAd0 = nullptr;
  pv::Sprite* exitAd1 = nullptr;
  std::string exitFields[9];
  std::string exitIds[4];
  std::string exitImageUrl;

  // The app's own store page, for rate-us.
  static constexpr const char* kOwnPackage = "com.Harbingale.Pennyvale";

 protected:
  template <class T, class... Args>
  friend T* createLayer(Args&&... args);
  exitMenu() = default;
  ~exitMenu() override;

 private:
  // Loads a variant's scene file as the popup's node tree, hidden at frame 0.
  void loadPopupFile(const char* file);
  void registerBackKey();
  void showRow();
  void open();
  // The closing steps shared by the back key and the buttons.
  void close();
  // After a button: the touch gate back after 0.5 s, "exitOut", the host menu back.
  void finishClose();
  void openStoreFor(int column);

  pv::RefPtr<pv::EventListenerKeyboard> keyListener_;
};
