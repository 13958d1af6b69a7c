// What every exit popup has in common, the scenes' own (exitMenu) and the one
// inside the start-up popup (mainAd): the host it gates, the plain and the
// promotion variant of its scene file, the exit catalogue's fields, the row of
// promoted apps on show, and the back key. What a tap or the back key does is
// the owner's, and so is where it keeps the loaded file (see exitRoot()).
#pragma once
#include <functional>
#include <string>

#include "engine/core/event.h"
#include "frame/load_ad.h"
#include "frame/music.h"

namespace pv {
class HttpClient;
class Menu;
class Sprite;
class Timeline;
struct HttpResponse;
}  // namespace pv

class ExitPopupLayer : public loadAd, public Music {
 public:
  // The plain variant.
  virtual void loadDefault() = 0;
  // The promotion variant, once the exit catalogue answered; null: no answer.
  void onHttpRequestCompleted(pv::HttpClient* client, const pv::HttpResponse* response);

  virtual bool onTouchBegan(pv::Touch* touch, pv::Event* event) = 0;
  virtual void onKeyReleased(pv::KeyCode key, pv::Event* event) = 0;

  void onExit() override;

  pv::Menu* hostMenu = nullptr;    // not owned, may be null
  pv::Layer* hostLayer = nullptr;  // not owned
  bool touchBlocked = true;
  bool isOnMainFlag = false, isOnLoadingFlag = false, exitImageReady = false;
  int rowIndex = 0;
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
  static std::string rateUsLink();

 protected:
  ~ExitPopupLayer() override;

  // The owner's fields for the exit popup's scene file and its timeline.
  virtual pv::Node*& exitRoot() = 0;
  virtual pv::Timeline*& exitTimeline() = 0;

  // Looks at every touch through onTouchBegan, with this layer's scene-graph priority.
  void watchTouches();
  // Asks the promotion server for `path`; `answer` gets the reply (null: no server
  // set) and is not called once this layer is gone.
  void fetch(const char* path, std::function<void(pv::HttpClient*, const pv::HttpResponse*)> answer);

  // Loads a scene file as a popup's node tree in place of `root`: at the design
  // centre, above the scene (global z-order 20), its timeline paused at frame 0.
  void loadPopupTree(const char* file, pv::Node*& root, pv::Timeline*& timeline);
  // Loads a variant's scene file as the exit popup's node tree, hidden at frame 0.
  void loadExitFile(const char* file);
  void loadPlainExit();
  void registerBackKey();
  void showRow();

 private:
  pv::RefPtr<pv::EventListenerKeyboard> keyListener_;
};
