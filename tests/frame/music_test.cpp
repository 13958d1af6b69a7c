// Sound settings, effects and the on/off button.
#include "keys/keys.h"
#include "engine/audio/audio.h"
#include "engine/core/widgets.h"
#include "frame/load_ad.h"
#include "frame/music.h"
#include "frame_fixture.h"

namespace frametest {
namespace {

// A scene layer with its sound settings, as the menus have them.
class SoundLayer : public loadAd, public Music {};

// Checks how the stored sound settings drive volume, effects and the button. A new layer reads
// soundState and effectState as it is built and sets the music volume from the first; a toggle
// writes the setting back, changes the volume and swaps the button's picture, so the next layer
// comes up the same way. Results are read from recorded audio events, so each recorder has to
// exist before the action it is meant to see.
class MusicTest : public FrameTest {
 protected:
  void SetUp() override {
    FrameTest::SetUp();
    pv::Audio::instance().init(false);
  }
  void TearDown() override {
    pv::Audio::instance().shutdown();
    FrameTest::TearDown();
  }
  // A scene layer (it has a Music) built after the settings are in place.
  SoundLayer* layer(bool music, bool effects) {
    // Both settings are stored before create, since construction copies them into musicOn and
    // effectsOn.
    kv().setBoolForKey(keys::soundState, music);
    kv().setBoolForKey(keys::effectState, effects);
    return add(pv::create<SoundLayer>());
  }
  static std::string face(const pv::MenuItemImage* item) { return item->getNormalImage()->getFileName(); }
  static double lastVolume(const Events& ev) {
    auto v = ev.of("music_volume");
    // With no volume event the result is -1, which can't pass for muted (0) or full (1).
    return v.empty() ? -1 : json_number_value(json_object_get(v.back(), "value"));
  }
};

TEST_F(MusicTest, ConstructionAppliesTheStoredSettings) {
  for (bool on : {true, false}) {
    Events ev;
    // The two settings are given opposite values, so reading one in place of the other would fail.
    SoundLayer* l = layer(on, !on);
    EXPECT_EQ(l->musicOn, on);
    EXPECT_EQ(l->effectsOn, !on);
    EXPECT_DOUBLE_EQ(lastVolume(ev), on ? 1.0 : 0.0);
  }
  // Never written: both off.
  kv().clearMemory();
  Events ev;
  auto* l = add(pv::create<SoundLayer>());
  EXPECT_FALSE(l->musicOn);
  EXPECT_FALSE(l->effectsOn);
  EXPECT_DOUBLE_EQ(lastVolume(ev), 0.0);
}

TEST_F(MusicTest, ButtonFaceFollowsTheSetting) {
  SoundLayer* l = layer(true, true);
  l->addSoundButton(810, 555, l);
  ASSERT_NE(l->soundItem, nullptr);
  ASSERT_NE(l->soundMenu, nullptr);
  EXPECT_EQ(l->soundMenu->getParent(), l);
  EXPECT_EQ(l->soundMenu->getLocalZOrder(), 2);
  // With the menu at the origin, the item's position is the one passed to addSoundButton, in the
  // layer's own coordinates.
  EXPECT_EQ(l->soundMenu->getPosition(), (pv::Vec2{0, 0}));
  EXPECT_EQ(l->soundItem->getPosition(), (pv::Vec2{810, 555}));
  EXPECT_EQ(face(l->soundItem), "soundOn.png");
  EXPECT_EQ(l->soundItem->getSelectedImage()->getFileName(), "soundOn.png");

  SoundLayer* off = layer(false, true);
  off->addSoundButton({57, 475}, off);
  EXPECT_EQ(face(off->soundItem), "soundOff.png");
}

TEST_F(MusicTest, ToggleMutesByVolumeAndCarriesToTheNextLayer) {
  SoundLayer* l = layer(true, true);
  l->addSoundButton(810, 555, l);
  Events ev;
  // Muting works by volume alone: it goes to 0 with no stop or start event, and the later toggle
  // brings it back to 1.
  l->menuSoundCallback(l->soundItem);
  EXPECT_FALSE(l->musicOn);
  EXPECT_FALSE(kv().getBoolForKey(keys::soundState, true));
  EXPECT_DOUBLE_EQ(lastVolume(ev), 0.0);
  EXPECT_EQ(face(l->soundItem), "soundOff.png");
  EXPECT_EQ(l->soundItem->getSelectedImage()->getFileName(), "soundOff.png");
  EXPECT_TRUE(ev.of("music").empty());  // neither stopped nor started
  // Effects keep playing.
  EXPECT_NE(l->playEffect("sounds/click.mp3", false), 0u);
  EXPECT_TRUE(kv().getBoolForKey(keys::effectState, false));

  // The next scene's layer reads the setting.
  auto* next = add(pv::create<SoundLayer>());
  next->addSoundButton(57, 475, next);
  EXPECT_FALSE(next->musicOn);
  EXPECT_DOUBLE_EQ(lastVolume(ev), 0.0);
  EXPECT_EQ(face(next->soundItem), "soundOff.png");

  next->toggleSound();
  EXPECT_TRUE(kv().getBoolForKey(keys::soundState, false));
  EXPECT_DOUBLE_EQ(lastVolume(ev), 1.0);
  EXPECT_EQ(face(next->soundItem), "soundOn.png");
}

TEST_F(MusicTest, ClosedGateOrOtherSenderIgnoresTheTap) {
  SoundLayer* l = layer(true, true);
  l->addSoundButton(810, 555, l);
  l->disableSceneTouch();
  // Recording starts after the layer is built, so the volume event of construction does not count.
  Events ev;
  l->menuSoundCallback(l->soundItem);
  l->menuSoundCallback(l);  // not the sound button
  EXPECT_TRUE(l->musicOn);
  EXPECT_TRUE(kv().getBoolForKey(keys::soundState, false));
  EXPECT_EQ(face(l->soundItem), "soundOn.png");
  EXPECT_TRUE(ev.of("music_volume").empty());
}

TEST_F(MusicTest, EffectsOffPlayNothing) {
  SoundLayer* l = layer(true, false);
  Events ev;
  // A return of 0 means nothing was played; a played effect gives a nonzero value.
  EXPECT_EQ(l->playEffect("sounds/click.mp3", true), 0u);
  l->playEffectWithDelay("sounds/click.mp3", 0.5f, l);
  step(frames(1.0));
  EXPECT_TRUE(ev.of("effect").empty());
}

TEST_F(MusicTest, DelayedEffectPlaysOnTimeOrNotAtAllWhenStopped) {
  SoundLayer* l = layer(true, true);
  Events ev;
  l->playEffectWithDelay("sounds/click.mp3", 0.5f, l);
  // 0.5 s is 15 frames: silent for 14, heard on the 15th.
  step(frames(0.5) - 1);
  EXPECT_TRUE(ev.of("effect").empty());
  step();
  ASSERT_EQ(ev.of("effect").size(), 1u);
  EXPECT_STREQ(json_string_value(json_object_get(ev.of("effect")[0], "file")), "sounds/click.mp3");

  l->playEffectWithDelay("sounds/click.mp3", 0.5f, l);
  step(frames(0.25));
  // The delay runs as an action on the layer passed in, so stopping its actions cancels the sound;
  // the count of 1 below is the first effect.
  l->stopAllActions();
  step(frames(1.0));
  EXPECT_EQ(ev.of("effect").size(), 1u);
}

TEST_F(MusicTest, MusicStartsOnlyWhenOn) {
  Events ev;
  layer(false, true)->playbackGroundMusic("sounds/bg.mp3");
  EXPECT_TRUE(ev.of("music").empty());
  layer(true, true)->playbackGroundMusic("sounds/bg.mp3");
  ASSERT_EQ(ev.of("music").size(), 1u);
  EXPECT_TRUE(json_is_true(json_object_get(ev.of("music")[0], "loop")));
}

TEST_F(MusicTest, ShowAndHideTheButton) {
  SoundLayer* none = layer(true, true);
  none->hideSoundBtn();  // no button: nothing to do
  none->showSoundBtn();

  SoundLayer* l = layer(true, true);
  l->addSoundButton(810, 555, l);
  // Hiding also disables the menu, so an unseen button takes no taps.
  l->hideSoundBtn();
  EXPECT_FALSE(l->soundMenu->isVisible());
  EXPECT_FALSE(l->soundMenu->isEnabled());
  l->showSoundBtn();
  EXPECT_TRUE(l->soundMenu->isVisible());
  EXPECT_TRUE(l->soundMenu->isEnabled());
}

}  // namespace
}  // namespace frametest
