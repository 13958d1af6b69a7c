// The photo scene and its save button, with the desktop stand-in saving into a
// pictures folder of the test's own.
#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>

#include "beauty/photo/photo_scene.h"
#include "bridge/desktop_gallery.h"
#include "bridge/desktop_platform.h"
#include "bridge/platform_bridge.h"
#include "engine/core/widgets.h"
#include "engine/render/sdl_renderer.h"
#include "frame/photo.h"
#include "promo/exit_menu.h"
#include "tests/levelframe/frame_fixture.h"
#include "tests/support/temp_dir.h"

namespace {

namespace fs = std::filesystem;
using frametest::FrameTest;

// A w x h photo of one colour at `path`.
void writePhoto(const std::string& path, int w, int h, Uint32 rgb) {
  // The helper returns void because ASSERT_EQ can only be used in a function that does.
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
  // The alpha byte is forced to opaque, so callers pass plain RGB: 0xff0000 is filled as
  // 0xffff0000.
  SDL_FillRect(s, nullptr, 0xff000000u | rgb);
  ASSERT_EQ(IMG_SavePNG(s, path.c_str()), 0);
  SDL_FreeSurface(s);
}

// Binary mode keeps the bytes exact for comparing copies. A file that cannot be opened reads as an
// empty string.
std::string readAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

class SnapShotTest : public FrameTest {
 protected:
  void SetUp() override {
    FrameTest::SetUp();
    pv::Director::instance().setFrameSize({960, 640});
    renderer_ = pv::SdlRenderer::createOffscreen(960, 640);
    setenv("PV_PICTURES_DIR", pictures_.path().c_str(), 1);
    DesktopPlatform::instance().install(DesktopPlatform::settingsFromEnvironment());
    PlatformBridge::instance().install();  // the stand-in's answers reach the scene, as in the game
  }
  void TearDown() override {
    unsetenv("PV_PICTURES_DIR");
    pv::Director::instance().unschedule("desktopPlatform");
    renderer_.reset();
    pv::Director::instance().setFrameSize({1280, 720});
    FrameTest::TearDown();
  }
  GamePlaySceneSnapShot* open() {
    // Level 10 is what replay must lead back to; HomeAndReplayLeave expects GamePlaySceneSeventh
    // for it.
    pv::Scene* scene = GamePlaySceneSnapShot::createScene(10);
    pv::Director::instance().runWithScene(scene);
    stepSeconds(3.1);  // the exit popup's opening block
    return static_cast<GamePlaySceneSnapShot*>(scene->getChildren().front());
  }
  bool tapItem(pv::Node* item) { return tap(centre(item)); }
  bool logged(const std::string& text) {
    for (const auto& e : of("log"))
      if (e["text"].find(text) != std::string::npos) return true;
    return false;
  }
  // Entries are relative to the temporary folder and include subfolders, so a name can be checked
  // by its leading folder and passed back to pictures_.file(). Filtering on ".png" keeps
  // directories out of the count.
  std::vector<std::string> saved() const {
    std::vector<std::string> out;
    for (const std::string& e : pictures_.entries())
      if (e.ends_with(".png")) out.push_back(e);
    return out;
  }

  pvtest::TempDir pictures_;
  std::unique_ptr<pv::SdlRenderer> renderer_;
};

TEST_F(SnapShotTest, ShowsTheLastCaptureFillingTheWindow) {
  // Half the window in each direction, so filling 960 x 640 takes a scale of 2 both ways.
  writePhoto(photo::filePath(), 480, 320, 0xff0000);
  GamePlaySceneSnapShot* s = open();
  ASSERT_NE(s->photoSprite, nullptr);
  pv::Rect box = s->photoSprite->getBoundingBox();
  EXPECT_EQ(box.origin, pv::Vec2(0, 0));
  EXPECT_FLOAT_EQ(box.size.width, 960);
  EXPECT_FLOAT_EQ(box.size.height, 640);
  EXPECT_EQ(s->homeItem->getPosition(), pv::Vec2(84, 420));
  EXPECT_EQ(s->saveItem->getPosition(), pv::Vec2(84, 320));
  EXPECT_EQ(s->replayItem->getPosition(), pv::Vec2(84, 220));
  EXPECT_TRUE(s->saveItem->isVisible()) << "offered on the desktop";
  ASSERT_NE(s->exitPopup, nullptr);
  EXPECT_EQ(s->exitPopup->getLocalZOrder(), 30);

  // A photo rewritten since is what a new photo scene shows.
  pv::Director::instance().end();
  writePhoto(photo::filePath(), 480, 320, 0x0000ff);
  s = open();
  // The pixel is read from the texture itself: a texture cached from the first, red photo would
  // still have the right size and pass the checks on the box.
  SDL_Surface* px = s->photoSprite->getTexture()->getSurface();
  ASSERT_NE(px, nullptr);
  Uint8 r, g, b;
  SDL_GetRGB(static_cast<Uint32*>(px->pixels)[0], px->format, &r, &g, &b);
  EXPECT_EQ(b, 255);
  EXPECT_EQ(r, 0);
}

TEST_F(SnapShotTest, HomeAndReplayLeave) {
  struct Case {
    const char* item;
    const char* leadsTo;
  } cases[] = {{"replay", "GamePlaySceneSeventh"}, {"home", "MainMenu"}};
  writePhoto(photo::filePath(), 480, 320, 0xff0000);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.item);
    // Each case needs a scene of its own, since leaving disables the tapped item and removes the
    // listeners.
    pv::Director::instance().end();
    GamePlaySceneSnapShot* s = open();
    clearEvents();
    pv::MenuItemImage* item = std::string(c.item) == "home" ? s->homeItem : s->replayItem;
    EXPECT_TRUE(tapItem(item));
    EXPECT_FALSE(item->isEnabled());
    ASSERT_FALSE(of("effects_stop_all").empty());
    EXPECT_EQ(where("effect", "file", "sounds/selection.mp3").size(), 1u);
    // Long enough for the scene change to finish, so the running scene is the new one.
    stepSeconds(0.6);
    EXPECT_EQ(runningScene(), c.leadsTo);
  }
}

TEST_F(SnapShotTest, SaveCopiesThePhotoIntoThePicturesFolderWithoutOverwriting) {
  writePhoto(photo::filePath(), 480, 320, 0xff0000);
  GamePlaySceneSnapShot* s = open();
  clearEvents();
  EXPECT_TRUE(tapItem(s->saveItem));
  // Checked between the tap and the frame, the only moment at which the hidden menu can be seen:
  // the capture's completion brings it back.
  EXPECT_FALSE(s->menu->isVisible()) << "the buttons stay out of the saved picture";
  EXPECT_EQ(where("effect", "file", "sounds/camera.mp3").size(), 1u);
  // Drawing a frame is what completes the capture. The bridge message and the copied file follow
  // within it, so they are checked without stepping time.
  renderer_->renderFrame();
  ASSERT_EQ(where("capture", "ok", "true").size(), 1u);
  EXPECT_EQ(where("bridge_out", "name", "savePhoto").size(), 1u);
  EXPECT_TRUE(s->menu->isVisible());
  ASSERT_EQ(saved().size(), 1u);
  const std::string first = saved()[0];
  EXPECT_TRUE(first.starts_with("Pennyvale/")) << first;
  EXPECT_EQ(readAll(pictures_.file(first)), readAll(photo::filePath()));

  // The answer shows it: the folder comes, the print flies into it, then the tick and the chime.
  stepSeconds(0.2);
  EXPECT_TRUE(s->folder->isVisible());
  EXPECT_NE(s->getChildByName("print"), nullptr);
  EXPECT_FALSE(s->savedTick->isVisible());
  // This makes 1.7 s since the answer, past the landing at 1.2 s and the end of the tick's bounce
  // at 1.45 s.
  stepSeconds(1.5);
  EXPECT_EQ(s->getChildByName("print"), nullptr) << "the print has gone into the folder";
  EXPECT_TRUE(s->savedTick->isVisible());
  EXPECT_EQ(where("effect", "file", GamePlaySceneSnapShot::kSavedSound).size(), 1u);
  EXPECT_FALSE(s->notSaved->isVisible());
  EXPECT_TRUE(where("effect", "file", GamePlaySceneSnapShot::kNotSavedSound).empty());

  // Saved again within the same second: a second file, the first one untouched.
  const std::string firstBytes = readAll(pictures_.file(first));
  // The tick of the first save is showing at this tap, which lets the check below prove that
  // save() hides it; the new print has not landed by then.
  EXPECT_TRUE(tapItem(s->saveItem));
  renderer_->renderFrame();
  ASSERT_EQ(saved().size(), 2u);
  EXPECT_EQ(readAll(pictures_.file(first)), firstBytes);
  EXPECT_FALSE(s->savedTick->isVisible()) << "the marks of the first save stay out of the second picture";
  stepSeconds(1.7);
  EXPECT_TRUE(s->savedTick->isVisible());
}

// The capture itself succeeds here and the copy fails, so the failure card comes through the
// "photoSaved" answer and not through onScreenShot().
TEST_F(SnapShotTest, UnwritablePicturesFolderIsALogLineAndTheSceneGoesOn) {
  // A file where the folder should be: nothing can be made under it.
  std::string blocked = pictures_.file("not-a-folder");
  std::ofstream(blocked) << "x";
  setenv("PV_PICTURES_DIR", blocked.c_str(), 1);
  // Installed again because SetUp() already read the settings with the usable folder; changing the
  // variable alone would not reach them.
  DesktopPlatform::instance().install(DesktopPlatform::settingsFromEnvironment());
  writePhoto(photo::filePath(), 480, 320, 0xff0000);
  GamePlaySceneSnapShot* s = open();
  clearEvents();
  tapItem(s->saveItem);
  renderer_->renderFrame();
  stepSeconds(0.2);
  EXPECT_TRUE(logged("photo gallery: cannot make"));
  EXPECT_TRUE(logged("photo: could not save the photo"));
  EXPECT_TRUE(s->menu->isVisible());
  // The player sees it (a card, a soft sound) and no tick; the card goes by itself.
  EXPECT_TRUE(s->notSaved->isVisible());
  EXPECT_EQ(where("effect", "file", GamePlaySceneSnapShot::kNotSavedSound).size(), 1u);
  EXPECT_FALSE(s->folder->isVisible());
  EXPECT_TRUE(where("effect", "file", GamePlaySceneSnapShot::kSavedSound).empty());
  // Four more seconds outlast the card's 3.6 s of growing, standing and fading.
  stepSeconds(GamePlaySceneSnapShot::kNotSavedSeconds + 1);
  EXPECT_FALSE(s->notSaved->isVisible());
  EXPECT_TRUE(tapItem(s->homeItem));
  stepSeconds(0.6);
  EXPECT_EQ(runningScene(), "MainMenu");
}

// The other way to fail: the capture cannot be written, so nothing is sent to the platform side
// and the scene shows the card by itself.
TEST_F(SnapShotTest, FailedSaveCaptureBringsTheButtonsBackAndSendsNothing) {
  writePhoto(photo::filePath(), 480, 320, 0xff0000);
  GamePlaySceneSnapShot* s = open();
  // Done after open(), so that the scene has read its photo first. A directory under the photo's
  // name then makes writing the file fail.
  fs::remove(photo::filePath());
  fs::create_directory(photo::filePath());  // the writable folder cannot take the file
  clearEvents();
  tapItem(s->saveItem);
  renderer_->renderFrame();
  EXPECT_EQ(where("capture", "ok", "false").size(), 1u);
  EXPECT_TRUE(where("bridge_out", "name", "savePhoto").empty());
  EXPECT_TRUE(s->menu->isVisible());
  EXPECT_TRUE(s->saveItem->isEnabled());
  EXPECT_TRUE(saved().empty());
  EXPECT_TRUE(s->notSaved->isVisible());
  EXPECT_TRUE(logged("photo: could not save the photo"));
  EXPECT_EQ(where("effect", "file", GamePlaySceneSnapShot::kNotSavedSound).size(), 1u);
}

TEST_F(SnapShotTest, AnAnswerForAnEarlierSceneReachesTheSceneOnScreen) {
  // A photo scene faded over another: the one leaving goes after the new one was
  // made, and must not take the new one's answer away.
  writePhoto(photo::filePath(), 480, 320, 0xff0000);
  open();
  // Creating the second scene runs its init() while the first is still on screen, so the call-back
  // changes hands before the first scene's onExit().
  pv::Scene* next = GamePlaySceneSnapShot::createScene(10);
  pv::Director::instance().replaceScene(next, 0.5);
  // The 0.5 s fade and the 3.1 s that open() allows for the popup.
  stepSeconds(3.6);
  auto* s = static_cast<GamePlaySceneSnapShot*>(next->getChildren().front());
  clearEvents();
  tapItem(s->saveItem);
  renderer_->renderFrame();
  // Time for the print to land and the tick to appear; the tick proves that the answer reached the
  // second scene.
  stepSeconds(2);
  EXPECT_TRUE(s->savedTick->isVisible());
  EXPECT_FALSE(logged("its target is gone"));
}

// No photo is written beforehand, so reading it back fails. The scene must still open, report the
// missing file once or more, and let the player leave.
TEST_F(SnapShotTest, NoPhotoYetShowsTheButtonsAlone) {
  GamePlaySceneSnapShot* s = open();
  EXPECT_EQ(s->photoSprite, nullptr);
  EXPECT_FALSE(where("missing", "kind", "file").empty());
  EXPECT_TRUE(tapItem(s->homeItem));
  stepSeconds(0.6);
  EXPECT_EQ(runningScene(), "MainMenu");
}

TEST(DesktopGallery, NamesByDateAndTimeAndNeverOverwrites) {
  pvtest::TempDir dir;
  std::string source = dir.file("photo.png");
  std::ofstream(source) << "first";
  std::tm t{};
  // tm_year counts from 1900 and tm_mon from 0, so 126 and 11 stand for year 2026 and month 12.
  // With tm_isdst at -1, mktime works out summer time itself and the local hour stays 7.
  t.tm_year = 126, t.tm_mon = 11, t.tm_mday = 24, t.tm_hour = 7, t.tm_min = 5, t.tm_sec = 9, t.tm_isdst = -1;
  std::time_t when = std::mktime(&t);
  EXPECT_EQ(DesktopGallery::save(source, dir.path(), when), dir.path() + "/Pennyvale/2026-12-24_07-05-09.png");
  // New content under the same time forces a name clash: the second save must take the suffix _2,
  // and the first file must still read "first".
  std::ofstream(source) << "second";
  EXPECT_EQ(DesktopGallery::save(source, dir.path(), when), dir.path() + "/Pennyvale/2026-12-24_07-05-09_2.png");
  EXPECT_EQ(readAll(dir.path() + "/Pennyvale/2026-12-24_07-05-09.png"), "first");
  EXPECT_EQ(DesktopGallery::save(dir.file("none.png"), dir.path(), when), "") << "no photo to save";
  // Nor is a home folder that does not exist made for it.
  const char* oldHome = getenv("HOME");
  // Copied before setenv, because the pointer from getenv may no longer hold the old value
  // afterwards.
  std::string savedHome = oldHome ? oldHome : "";
  setenv("HOME", dir.file("gone/home").c_str(), 1);
  // The pictures folder lies under a HOME that does not exist. Saving must give an empty path and
  // create none of the parents, which the check on "gone" confirms.
  EXPECT_EQ(DesktopGallery::save(source, dir.file("gone/home/Pictures"), when), "");
  EXPECT_FALSE(fs::exists(dir.file("gone")));
  // A HOME that was unset is unset again and not left as an empty string, which programs can treat
  // differently.
  if (oldHome) setenv("HOME", savedHome.c_str(), 1); else unsetenv("HOME");
}

TEST(DesktopGallery, ACopyIsWrittenWholeBeforeItTakesItsNameAndLeftoversOfKilledRunsGo) {
  pvtest::TempDir dir;
  std::string source = dir.file("photo.png");
  std::ofstream(source) << "picture";
  fs::create_directories(dir.file("Pennyvale"));
  // What a run killed while copying left: a cut copy under a temporary name.
  std::ofstream(dir.file("Pennyvale/photo.png.partK1lLed")) << "pic";
  std::string saved = DesktopGallery::save(source, dir.path(), 0);
  ASSERT_FALSE(saved.empty());
  EXPECT_EQ(readAll(saved), "picture");
  std::vector<std::string> left;
  for (const auto& e : fs::directory_iterator(dir.file("Pennyvale"))) left.push_back(e.path().string());
  // Comparing the whole listing checks two things at once: the old leftover was removed, and this
  // save left no temporary of its own.
  EXPECT_EQ(left, std::vector<std::string>{saved}) << "no temporary beside the photo";
  // A FIFO where the photo should be is no photo, and the copy does not wait on it.
  fs::remove(source);
  // The regular file has to go first, as mkfifo fails on a path already taken. Opening a FIFO for
  // reading normally blocks until a writer comes, so a save that simply opened it would hang the
  // test here.
  ASSERT_EQ(::mkfifo(source.c_str(), 0600), 0);
  EXPECT_EQ(DesktopGallery::save(source, dir.path(), 0), "");
}

}  // namespace
