#include "engine/audio/audio.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/core/file_utils.h"
#include "engine/core/log.h"
#include "engine/core/trace.h"

namespace pv {

namespace {
constexpr int kChannels = 32;

// Maps 0..1 to the mixer's 0..128, so 0.5 gives 64. Clamping matters below zero too, as the mixer
// takes a negative volume as a query and changes nothing.
int mixVolume(float v) { return static_cast<int>(std::lround(std::clamp(v, 0.0f, 1.0f) * MIX_MAX_VOLUME)); }

// Resolves a sound; a `missing` event when there is none.
std::string resolve(const std::string& file) {
  std::string path = FileUtils::instance().fullPathForFilename(file);
  if (path.empty()) traceMissing("file", file);
  return path;
}
// The sound libraries print several lines of their own when there is no device;
// while the device is opened they go nowhere, and init() says it in one line.
class QuietStderr {
 public:
  // Flushing first sends text already buffered to the real stderr. Without a saved copy the
  // redirection is skipped, since it could not be undone.
  QuietStderr() {
    fflush(stderr);
    saved_ = dup(STDERR_FILENO);
    int null = open("/dev/null", O_WRONLY | O_CLOEXEC);
    if (saved_ >= 0 && null >= 0) dup2(null, STDERR_FILENO);
    if (null >= 0) close(null);
  }
  ~QuietStderr() {
    // Flushed while still redirected, so buffered library text does not appear after the restore.
    fflush(stderr);
    if (saved_ < 0) return;
    dup2(saved_, STDERR_FILENO);
    close(saved_);
  }
  QuietStderr(const QuietStderr&) = delete;
  QuietStderr& operator=(const QuietStderr&) = delete;

 private:
  int saved_ = -1;
};
}  // namespace

Audio& Audio::instance() {
  static Audio a;
  return a;
}

void Audio::init(bool device) {
  shutdown();
  paused_ = false;
  if (!device) return;
  bool opened = false;
  std::string why;
  {
    QuietStderr quiet;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
      why = SDL_GetError();
    } else {
      Mix_Init(MIX_INIT_MP3 | MIX_INIT_OGG);
      opened = Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) == 0;
      if (!opened) {
        why = Mix_GetError();
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
      }
    }
  }
  if (!opened) {
    warn("audio: no sound device (%s); playing silent", why.c_str());
    return;
  }
  device_ = true;
  int n = Mix_AllocateChannels(kChannels);
  channelIds_.assign(n, 0);
  Mix_VolumeMusic(mixVolume(musicVolume_));
}

// Playback is halted before the buffers are freed, and they are freed before the mixer closes.
// nextId_ and musicVolume_ survive, so numbering goes on after a restart.
void Audio::shutdown() {
  if (!device_) return;
  Mix_HaltChannel(-1);
  Mix_HaltMusic();
  // Entries can be null for files that failed to decode; the mixer's free functions accept that.
  for (auto& [p, c] : chunks_) Mix_FreeChunk(c);
  chunks_.clear();
  for (auto& [p, m] : music_) Mix_FreeMusic(m);
  music_.clear();
  channelIds_.clear();
  Mix_CloseAudio();
  Mix_Quit();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
  device_ = false;
}

Mix_Chunk* Audio::chunk(const std::string& path) {
  auto it = chunks_.find(path);
  if (it != chunks_.end()) return it->second;
  // The file is ours to close: the mixer leaves it open when it cannot even read a
  // header (a file cut to a few bytes), and a chunk is decoded whole, so nothing
  // reads it afterwards.
  Mix_Chunk* c = nullptr;
  if (SDL_RWops* rw = SDL_RWFromFile(path.c_str(), "rb")) {
    c = Mix_LoadWAV_RW(rw, 0);
    SDL_RWclose(rw);
  }
  logLibraryOutput();  // the decoder's own lines about this file first
  // A broken file is remembered too, so it is not decoded again on every play.
  if (!c) log("audio: cannot decode %s: %s", path.c_str(), Mix_GetError());
  chunks_[path] = c;
  return c;
}

void Audio::playBackgroundMusic(const std::string& file, bool loop) {
  std::string path = resolve(file);
  TraceEvent("music").str("file", file).boolean("loop", loop).emit();
  if (!device_) return;
  Mix_HaltMusic();
  if (path.empty()) return;
  Mix_Music* m = nullptr;
  auto it = music_.find(path);
  if (it != music_.end()) {
    m = it->second;
  } else {
    m = Mix_LoadMUS(path.c_str());
    logLibraryOutput();
    if (!m) log("audio: cannot decode %s: %s", path.c_str(), Mix_GetError());
    music_[path] = m;
  }
  if (!m) return;
  // Started in the background: silent until it is paused, heard from its start on resume.
  Mix_VolumeMusic(paused_ ? 0 : mixVolume(musicVolume_));
  if (Mix_PlayMusic(m, loop ? -1 : 1) != 0) log("audio: cannot play %s: %s", file.c_str(), Mix_GetError());
  if (paused_) {
    Mix_PauseMusic();
    Mix_RewindMusic();
    Mix_VolumeMusic(mixVolume(musicVolume_));
  }
}

void Audio::stopBackgroundMusic() {
  if (device_) Mix_HaltMusic();
}

void Audio::setBackgroundMusicVolume(float volume) {
  // NaN is tested apart because std::clamp would let it through.
  musicVolume_ = std::isnan(volume) ? 0.0f : std::clamp(volume, 0.0f, 1.0f);
  TraceEvent("music_volume").number("value", musicVolume_).emit();
  if (device_) Mix_VolumeMusic(mixVolume(musicVolume_));
}

unsigned Audio::playEffect(const std::string& file, bool loop, float pitch, float pan, float gain) {
  unsigned id = nextId_++;
  if (nextId_ == 0) nextId_ = 1;
  std::string path = resolve(file);
  TraceEvent("effect").str("file", file).boolean("loop", loop).integer("id", id).emit();
  if (pitch != 1.0f) log("audio: pitch %.2f of %s is played as 1.0", pitch, file.c_str());
  if (!device_ || path.empty()) return id;
  Mix_Chunk* c = chunk(path);
  if (!c) return id;
  // Started in the background: on a free channel at no volume, paused at once.
  int ch = paused_ ? Mix_GroupAvailable(-1) : -1;
  if (paused_ && ch >= 0) Mix_Volume(ch, 0);
  ch = Mix_PlayChannel(ch, c, loop ? -1 : 0);
  if (paused_ && ch >= 0) Mix_Pause(ch);
  if (ch < 0) {
    log("audio: no free channel for %s", file.c_str());
    return id;
  }
  if (ch >= static_cast<int>(channelIds_.size())) channelIds_.resize(ch + 1, 0);
  channelIds_[ch] = id;
  Mix_Volume(ch, mixVolume(gain));
  float p = std::isnan(pan) ? 0.0f : std::clamp(pan, -1.0f, 1.0f);
  auto left = static_cast<Uint8>(std::lround(255 * std::min(1.0f, 1.0f - p)));
  auto right = static_cast<Uint8>(std::lround(255 * std::min(1.0f, 1.0f + p)));
  // Full volume on both sides removes the panning effect of an earlier sound on this channel.
  Mix_SetPanning(ch, left, right);
  return id;
}

void Audio::stopEffect(unsigned id) {
  TraceEvent("effect_stop").integer("id", id).emit();
  if (!device_ || id == 0) return;
  for (size_t ch = 0; ch < channelIds_.size(); ++ch) {
    if (channelIds_[ch] == id) {
      Mix_HaltChannel(static_cast<int>(ch));
      channelIds_[ch] = 0;
    }
  }
}

void Audio::stopAllEffects() {
  TraceEvent("effects_stop_all").emit();
  if (!device_) return;
  Mix_HaltChannel(-1);
  std::fill(channelIds_.begin(), channelIds_.end(), 0);
}

// A finished sound leaves its id in the table, so the mixer is asked as well. A paused sound still
// counts as playing.
bool Audio::isEffectPlaying(unsigned id) const {
  if (!device_ || id == 0) return false;
  for (size_t ch = 0; ch < channelIds_.size(); ++ch)
    if (channelIds_[ch] == id) return Mix_Playing(static_cast<int>(ch)) != 0;
  return false;
}

void Audio::pauseAll() {
  if (paused_) return;
  paused_ = true;
  if (!device_) return;
  Mix_Pause(-1);
  Mix_PauseMusic();
}

void Audio::resumeAll() {
  if (!paused_) return;
  paused_ = false;
  if (!device_) return;
  Mix_Resume(-1);
  Mix_ResumeMusic();
}

}  // namespace pv
