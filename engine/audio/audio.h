// Simple audio: one background music and sound effects with ids.
//
// Every call traces its event (`music`, `music_volume`, `effect`, `effect_stop`,
// `effects_stop_all`) whether a device is open or not; a missing sound file
// is a `missing` event and silence.
#pragma once
#include <string>
#include <unordered_map>
#include <vector>

struct Mix_Chunk;
typedef struct _Mix_Music Mix_Music;

namespace pv {

class Audio {
 public:
  static Audio& instance();
  // With `device` false (headless) nothing is opened and nothing is heard. When the
  // device cannot be opened the game goes on silent, as if headless.
  void init(bool device);
  void shutdown();
  bool hasDevice() const { return device_; }

  void playBackgroundMusic(const std::string& file, bool loop);
  void stopBackgroundMusic();
  void setBackgroundMusicVolume(float volume);  // 0.0 to 1.0
  float getBackgroundMusicVolume() const { return musicVolume_; }
  // Returns the effect's id (never 0). Pitch is not supported by the mixer and is
  // only logged when it is not 1; pan is -1 (left) to 1 (right); gain 0 to 1.
  unsigned playEffect(const std::string& file, bool loop = false, float pitch = 1.0f, float pan = 0.0f,
                      float gain = 1.0f);
  void stopEffect(unsigned id);
  void stopAllEffects();
  // True while the effect is heard (always false without a device).
  bool isEffectPlaying(unsigned id) const;

  // The whole mixer paused and resumed (the app in the background): every effect and
  // the music go on from where they were; what starts while paused starts paused.
  // Nothing is traced.
  void pauseAll();
  void resumeAll();
  bool paused() const { return paused_; }

 private:
  Mix_Chunk* chunk(const std::string& path);
  float musicVolume_ = 1.0f;
  unsigned nextId_ = 1;
  bool device_ = false;
  bool paused_ = false;
  std::unordered_map<std::string, Mix_Chunk*> chunks_;  // decoded effects by path
  std::unordered_map<std::string, Mix_Music*> music_;   // by path
  std::vector<unsigned> channelIds_;                    // effect id last started on each channel
};

}  // namespace pv
