// The popup the back key opens: "yes" quits, "no" closes, and with a promotion
// catalogue and its picture it also shows two promoted apps and a rate-us button.
#pragma once
#include "frame/scene_factory.h"
#include "promo/exit_popup.h"

class exitMenu : public ExitPopupLayer {
 public:
  static exitMenu* createExitMenu(pv::Menu* menu, pv::Layer* layer);
  static exitMenu* create(pv::Menu* menu, pv::Layer* layer);
  virtual bool init(pv::Menu* menu, pv::Layer* layer);

  // The plain variant.
  void loadDefault() override;

  void onKeyReleased(pv::KeyCode key, pv::Event* event) override;
  bool onTouchBegan(pv::Touch* touch, pv::Event* event) override;
  void exitEventHandler(pv::Ref* sender);

  bool isShown = false;
  pv::Node* popupNode = nullptr;
  pv::Timeline* popupTimeline = nullptr;

 protected:
  template <class T, class... Args>
  friend T* createLayer(Args&&... args);
  exitMenu() = default;
  ~exitMenu() override = default;

  pv::Node*& exitRoot() override { return popupNode; }
  pv::Timeline*& exitTimeline() override { return popupTimeline; }

 private:
  void open();
  // The closing steps shared by the back key and the buttons.
  void close();
  // After a button: the touch gate back after 0.5 s, "exitOut", the host menu back.
  void finishClose();
  void openStoreFor(int column);
};
