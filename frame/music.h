// The game's sound settings over the engine's simple audio, and the on/off
// button most screens show. Mixed into every scene layer; each object reads
// the two settings once, when it is constructed.
#pragma once
#include <string>

#include "engine/core/geometry.h"

namespace pv {
class Menu;
class MenuItemImage;
class Node;
class Ref;
}  // namespace pv

class Music {
 public:
  Music();

  // Loops `fileName` as background music when music is on.
  void playbackGroundMusic(const std::string& fileName);
  void setbackGroundMusicVolume(float volume);
  // The effect's id, or 0 (nothing played) when effects are off.
  unsigned playEffect(const std::string& fileName, bool loop);
  void stopEffect(unsigned id);
  void stopAllEffect();
  // Plays the effect after `delay` seconds through an action on `layer`, so
  // stopping the layer's actions cancels it.
  void playEffectWithDelay(const std::string& fileName, float delay, pv::Node* layer);

  // The on/off button, alone in a menu at z-order 2 of `layer`.
  void addSoundButton(pv::Vec2 position, pv::Node* layer);
  void addSoundButton(float x, float y, pv::Node* layer);
  void menuSoundCallback(pv::Ref* sender);
  // Mutes or unmutes the music (by volume) and flips the stored setting.
  void toggleSound();
  void showSoundBtn();
  void hideSoundBtn();

  bool musicOn = false;
  bool effectsOn = false;
  pv::MenuItemImage* soundItem = nullptr;  // not owned
  pv::Menu* soundMenu = nullptr;           // not owned
};
