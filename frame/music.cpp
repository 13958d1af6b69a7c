/*
 * Applies two stored on/off settings to the audio engine and runs the button that flips the music
 * one. Music is muted through its volume, so a playing track carries on silently, while effects
 * are held back call by call. A tap goes from the menu item through menuSoundCallback to
 * toggleSound, which changes the field, the store, the volume and the picture together. Showing
 * and hiding the button do nothing until addSoundButton has made it.
 */
#include "frame/music.h"

#include "keys/keys.h"
#include "engine/audio/audio.h"
#include "engine/core/actions.h"
#include "engine/core/sprite.h"
#include "engine/core/widgets.h"
#include "engine/store/kv_store.h"

namespace {
pv::KeyValueStore& kv() { return pv::KeyValueStore::instance(); }
pv::Audio& audio() { return pv::Audio::instance(); }

const char* face(bool on) { return on ? "soundOn.png" : "soundOff.png"; }
}  // namespace

Music::Music() {
  // Both settings count as off until something has stored them.
  musicOn = kv().getBoolForKey(keys::soundState, false);
  effectsOn = kv().getBoolForKey(keys::effectState, false);
  audio().setBackgroundMusicVolume(musicOn ? 1.0f : 0.0f);
}

void Music::playbackGroundMusic(const std::string& fileName) {
  if (musicOn) audio().playBackgroundMusic(fileName, true);
}

void Music::setbackGroundMusicVolume(float volume) { audio().setBackgroundMusicVolume(volume); }

unsigned Music::playEffect(const std::string& fileName, bool loop) {
  if (!effectsOn) return 0;
  return audio().playEffect(fileName, loop, 1.0f, 0.0f, 1.0f);
}

void Music::stopEffect(unsigned id) { audio().stopEffect(id); }

void Music::stopAllEffect() { audio().stopAllEffects(); }

void Music::playEffectWithDelay(const std::string& fileName, float delay, pv::Node* layer) {
  // The effect setting never changes during this object's life, so the value
  // taken now is the one the call-back would read; the action does not need
  // this object to still exist.
  bool on = effectsOn;
  layer->runAction(pv::Sequence::create({pv::DelayTime::create(delay), pv::CallFunc::create([on, fileName] {
                                           if (on) audio().playEffect(fileName, false, 1.0f, 0.0f, 1.0f);
                                         })}));
}

void Music::addSoundButton(pv::Vec2 position, pv::Node* layer) {
  // The call-back holds this, so the Music object must outlive the button. The same picture serves
  // both states, as it shows the setting and not the press.
  soundItem = pv::MenuItemImage::create(face(musicOn), face(musicOn), [this](pv::Ref* sender) { menuSoundCallback(sender); });
  soundItem->setName("soundButton");
  soundItem->setPosition(position);
  soundMenu = pv::Menu::create({soundItem});
  soundMenu->setPosition(0, 0);
  layer->addChild(soundMenu, 2);
}

void Music::addSoundButton(float x, float y, pv::Node* layer) { addSoundButton(pv::Vec2{x, y}, layer); }

void Music::menuSoundCallback(pv::Ref* sender) {
  // soundItem is the button added last; taps on an earlier one are ignored.
  if (soundItem && sender == soundItem) toggleSound();
}

void Music::toggleSound() {
  // No toggling while the stored touch state is off; a missing key counts as on.
  if (!kv().getBoolForKey(keys::touchState, true)) return;
  musicOn = !musicOn;
  kv().setBoolForKey(keys::soundState, musicOn);
  audio().setBackgroundMusicVolume(musicOn ? 1.0f : 0.0f);
  // Without a button the setting and volume have still changed; only the picture is skipped.
  if (!soundItem) return;
  // Two sprites of the same picture: a node can sit in only one slot.
  soundItem->setNormalImage(pv::Sprite::create(face(musicOn)));
  soundItem->setSelectedImage(pv::Sprite::create(face(musicOn)));
}

void Music::showSoundBtn() {
  if (!soundMenu) return;
  soundMenu->setVisible(true);
  soundMenu->setEnabled(true);
}

void Music::hideSoundBtn() {
  if (!soundMenu) return;
  soundMenu->setVisible(false);
  soundMenu->setEnabled(false);
}
