#include "frame/photo.h"

#include "engine/core/actions.h"
#include "engine/core/director.h"
#include "engine/core/file_utils.h"
#include "engine/core/log.h"
#include "engine/core/sprite.h"
#include "engine/core/texture.h"
#include "engine/render/capture.h"
#include "frame/level_frame.h"

namespace photo {

std::string filePath() { return pv::FileUtils::instance().getWritablePath() + kFileName; }

pv::Sprite* readBack() {
  std::string path = filePath();
  // Each capture rewrites the same file: drop what the cache decoded last time.
  pv::TextureCache::instance().removeTextureForKey(path);
  if (!pv::TextureCache::instance().addImage(path)) {
    pv::log("photo: cannot read %s", path.c_str());
    return nullptr;
  }
  return pv::Sprite::create(path);
}

}  // namespace photo

namespace {

// Home, next, photo and sound buttons: none of them belongs in the picture.
void showButtons(LevelFrame* level, bool shown) {
  for (pv::Node* button : {static_cast<pv::Node*>(level->homeButton), static_cast<pv::Node*>(level->nextButton),
                           static_cast<pv::Node*>(level->captureButton)})
    if (button) button->setVisible(shown);
  if (shown)
    level->showSoundBtn();
  else
    level->hideSoundBtn();
}

}  // namespace

void LevelFrame::onCapture() { takePhoto(); }

void LevelFrame::takePhoto() {
  takePhoto([this](bool succeeded, const std::string& path) { onScreenShot2(succeeded, path); });
}

void LevelFrame::takePhoto(PhotoDone done) {
  disableSceneTouch();
  stopAllEffect();
  playEffect(photo::kCameraSound, false);
  showButtons(this, false);
  // The picture shows the layer as designed, not squeezed under the banner.
  setScale(1.0f, 1.0f);
  // The capture completes after the next drawn frame; the level may be gone by then.
  pv::WeakRef<LevelFrame> self(this);
  pv::ScreenCapture::request(photo::kFileName, [self, done = std::move(done)](bool ok, const std::string& path) {
    if (self.get() && done) done(ok, path);
  });
}

void LevelFrame::restorePhotoButtons() {
  enableSceneTouch();
  showButtons(this, true);
  setSceneScale(this);
}

void LevelFrame::onScreenShot2(bool succeeded, const std::string&) {
  restorePhotoButtons();
  if (succeeded) showPrint();
}

pv::Sprite* LevelFrame::showPrint() {
  pv::Sprite* print = photo::readBack();
  if (!print) return nullptr;
  print->setPosition(480, 320);
  addChild(print, 5);
  pv::Size win = pv::Director::instance().getWinSize();
  pv::Rect box = print->getBoundingBox();
  if (box.size.width > 0 && box.size.height > 0)
    print->setScale(win.width / box.size.width * 0.5f, win.height / box.size.height * 0.5f);
  float shrink = 0.15f / pv::Director::instance().getScaleY();
  pv::WeakRef<pv::Sprite> weak(print);
  print->runAction(pv::Sequence::create({
      pv::DelayTime::create(1),
      pv::Spawn::create({pv::EaseCubicIn::create(pv::MoveTo::create(0.5, {480, -130})), pv::ScaleTo::create(1, shrink)}),
      pv::DelayTime::create(0.2),
      pv::CallFunc::create([weak] {
        if (pv::Sprite* s = weak.get()) s->setLocalZOrder(0);
      }),
  }));
  return print;
}
