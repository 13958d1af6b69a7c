// Simple audio: one background music and sound effects with ids.
//
// Every call traces its event (`music`, `music_volume`, `effect`, `effect_stop`,
// `effects_stop_all`) whether a device is open or not; a missing sound file
// is a `missing` event and silence.
#pragma once
#include <string>

namespace pv {

class Audio {
 public:
  static Audio& instance();
  // With `device` false (headless) nothing is opened and nothing is heard.
  void init(bool device);
  void shutdown();

  void playBackgroundMusic(const std::string& file, bool loop);
  void stopBackgroundMusic();
  void setBackgroundMusicVolume(float volume);  // 0.0 to 1.0
  float getBackgroundMusicVolume() const { return musicVolume_; }
  // Returns the effect's id (never 0).
  unsigned playEffect(const std::string& file, bool loop = false, float pitch = 1.0f, float pan = 0.0f,
                      float gain = 1.0f);
  void stopEffect(unsigned id);
  void stopAllEffects();

 private:
  float musicVolume_ = 1.0f;
  unsigned nextId_ = 1;
  bool device_ = false;
};

}  // namespace pv
