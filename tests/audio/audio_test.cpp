#include "engine/audio/audio.h"

#include <SDL.h>
#include <gtest/gtest.h>
#include <jansson.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <chrono>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/file_utils.h"
#include "engine/core/log.h"
#include "engine/core/trace.h"
#include "engine/run/game_input.h"
#include "engine/run/runner.h"

namespace {

// Trace lines without their time and frame stamps, keys sorted.
struct TraceLog {
  std::vector<std::string> lines;
  TraceLog() {
    // The observer holds a bare pointer to this object, so it must be cleared before the object
    // goes; the destructor does that.
    pv::Trace::instance().setObserver(
        [](const char*, json_t* obj, void* user) {
          // The copy is a separate top-level object, so deleting the stamps leaves the caller's
          // event intact.
          json_t* c = json_copy(obj);
          json_object_del(c, "t");
          json_object_del(c, "f");
          // Sorted keys make the text independent of the order in which the fields were added.
          char* t = json_dumps(c, JSON_COMPACT | JSON_SORT_KEYS);
          auto* self = static_cast<TraceLog*>(user);
          // Diagnostic lines are not part of what the audio promises.
          if (std::string(json_string_value(json_object_get(c, "ev"))) != "log") self->lines.push_back(t);
          free(t);
          json_decref(c);
        },
        this);
  }
  ~TraceLog() { pv::Trace::instance().setObserver(nullptr, nullptr); }
};

// A short mono 16-bit WAV of a square wave.
void writeWav(const std::string& path, int millis) {
  // Multiplying before dividing keeps the precision: 100 ms gives 22050 * 100 / 1000 = 2205
  // samples, which is 4410 data bytes.
  const uint32_t rate = 22050, n = rate * millis / 1000;
  std::ofstream f(path, std::ios::binary);
  auto u32 = [&](uint32_t v) { f.write(reinterpret_cast<const char*>(&v), 4); };
  auto u16 = [&](uint16_t v) { f.write(reinterpret_cast<const char*>(&v), 2); };
  // The RIFF size counts what follows it: 4 bytes of "WAVE", 24 of the fmt chunk, 8 of the data
  // header, then the samples; 4446 for 100 ms.
  f.write("RIFF", 4); u32(36 + n * 2); f.write("WAVE", 4);
  f.write("fmt ", 4); u32(16); u16(1); u16(1); u32(rate); u32(rate * 2); u16(2); u16(16);
  f.write("data", 4); u32(n * 2);
  for (uint32_t i = 0; i < n; ++i) u16(static_cast<uint16_t>((i / 50) % 2 ? 8000 : -8000));
}

class AudioTest : public ::testing::Test {
 protected:
  void SetUp() override {
    pv::setLogToStderr(false);
    std::string tmpl = (std::filesystem::temp_directory_path() / "pv-audio-XXXXXX").string();
    // mkdtemp replaces the X's in place, so tmpl holds the real folder name only after this call.
    ASSERT_NE(mkdtemp(tmpl.data()), nullptr);
    dir_ = tmpl;
    std::filesystem::create_directories(dir_ + "/sounds");
    writeWav(dir_ + "/sounds/click.wav", 100);
    writeWav(dir_ + "/sounds/alarm.wav", 200);
    std::ofstream(dir_ + "/sounds/broken.wav") << "not a sound at all";
    pv::FileUtils::instance().reset();
    pv::FileUtils::instance().setAssetRoot(dir_);
    pv::FileUtils::instance().addSearchPath("sounds");
  }
  void TearDown() override {
    pv::Audio::instance().shutdown();
    pv::FileUtils::instance().reset();
    std::filesystem::remove_all(dir_);
  }
  std::string dir_;
};

}  // namespace

TEST_F(AudioTest, HeadlessTracesEveryCall) {
  auto& a = pv::Audio::instance();
  a.init(false);
  EXPECT_FALSE(a.hasDevice());
  TraceLog trace;
  a.playBackgroundMusic("sounds/click.wav", true);
  a.setBackgroundMusicVolume(0.0f);
  a.setBackgroundMusicVolume(1.5f);  // clamped
  unsigned id1 = a.playEffect("click.wav", false);
  unsigned id2 = a.playEffect("sounds/alarm.wav", true, 1.0f, -0.5f, 0.3f);
  a.stopEffect(id2);
  a.stopAllEffects();
  EXPECT_NE(id1, 0u);
  EXPECT_NE(id1, id2);
  EXPECT_FALSE(a.isEffectPlaying(id1));
  EXPECT_FLOAT_EQ(a.getBackgroundMusicVolume(), 1.0f);
  // The ids are spliced in from the returned values, so the test does not depend on where
  // numbering starts. The extra arguments of the second effect do not show up in its event.
  const std::vector<std::string> expected = {
      R"({"ev":"music","file":"sounds/click.wav","loop":true})",
      R"({"ev":"music_volume","value":0.0})",
      R"({"ev":"music_volume","value":1.0})",
      R"({"ev":"effect","file":"click.wav","id":)" + std::to_string(id1) + R"(,"loop":false})",
      R"({"ev":"effect","file":"sounds/alarm.wav","id":)" + std::to_string(id2) + R"(,"loop":true})",
      R"({"ev":"effect_stop","id":)" + std::to_string(id2) + "}",
      R"({"ev":"effects_stop_all"})",
  };
  EXPECT_EQ(trace.lines, expected);
}

TEST_F(AudioTest, MissingFileIsAMissingEventAndSilenceWithAFreshId) {
  auto& a = pv::Audio::instance();
  a.init(false);
  TraceLog trace;
  unsigned before = a.playEffect("click.wav");
  unsigned id = a.playEffect("sounds/nothere.mp3", true);
  a.playBackgroundMusic("sounds/nomusic.mp3", true);
  EXPECT_GT(id, before);
  const std::vector<std::string> expected = {
      R"({"ev":"effect","file":"click.wav","id":)" + std::to_string(before) + R"(,"loop":false})",
      R"({"ev":"missing","kind":"file","name":"sounds/nothere.mp3"})",
      R"({"ev":"effect","file":"sounds/nothere.mp3","id":)" + std::to_string(id) + R"(,"loop":true})",
      R"({"ev":"missing","kind":"file","name":"sounds/nomusic.mp3"})",
      R"({"ev":"music","file":"sounds/nomusic.mp3","loop":true})",
  };
  EXPECT_EQ(trace.lines, expected);
}

// With SDL's dummy audio driver the mixer really runs, with nothing heard.
TEST_F(AudioTest, DeviceStopsTheRightEffect) {
  // SDL reads the variable when its audio is opened, so it has to be set before init.
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  auto& a = pv::Audio::instance();
  a.init(true);
  if (!a.hasDevice()) GTEST_SKIP() << "no dummy audio driver";
  TraceLog trace;
  unsigned alarm = a.playEffect("alarm.wav", true);
  unsigned click = a.playEffect("click.wav", true, 1.0f, 1.0f, 0.5f);
  unsigned broken = a.playEffect("broken.wav", true);
  unsigned gone = a.playEffect("nothere.wav", true);
  EXPECT_TRUE(a.isEffectPlaying(alarm));
  EXPECT_TRUE(a.isEffectPlaying(click));
  EXPECT_FALSE(a.isEffectPlaying(broken));  // could not be decoded: silence
  EXPECT_FALSE(a.isEffectPlaying(gone));
  a.stopEffect(alarm);
  EXPECT_FALSE(a.isEffectPlaying(alarm));
  EXPECT_TRUE(a.isEffectPlaying(click));
  a.stopEffect(alarm);  // again: harmless, and the other effect keeps playing
  EXPECT_TRUE(a.isEffectPlaying(click));
  unsigned again = a.playEffect("alarm.wav", true);  // may reuse the freed channel
  // The old id must not reach the newer sound, even if both were given the same channel.
  a.stopEffect(alarm);
  EXPECT_TRUE(a.isEffectPlaying(again));
  a.stopAllEffects();
  EXPECT_FALSE(a.isEffectPlaying(click));
  EXPECT_FALSE(a.isEffectPlaying(again));
  a.playBackgroundMusic("alarm.wav", true);
  a.setBackgroundMusicVolume(0.25f);
  // The same events as without a device.
  ASSERT_EQ(trace.lines.size(), 12u);
  // The undecodable file at index 2 adds no event of its own, so the missing file's event is at
  // index 3, just before its effect event. Stopping the alarm again is still traced each time,
  // which brings the total to 12.
  EXPECT_EQ(trace.lines[3], R"({"ev":"missing","kind":"file","name":"nothere.wav"})");
  EXPECT_EQ(trace.lines[11], R"({"ev":"music_volume","value":0.25})");
}

// Music is decoded on SDL's audio thread: what the MP3 decoder prints there about a
// damaged file reaches the log on the main thread, not the terminal.
TEST_F(AudioTest, TheDecodersLinesFromTheAudioThreadAreLogLines) {
  std::ifstream in(std::string(PV_SOURCE_DIR) + "/assets/sounds/selection.mp3", std::ios::binary);
  std::string mp3((std::istreambuf_iterator<char>(in)), {});
  ASSERT_GT(mp3.size(), 800u);
  uint32_t x = 7;
  for (size_t i = mp3.size() / 3; i < mp3.size() / 3 + 400; ++i) mp3[i] = static_cast<char>((x = x * 69069u + 1) >> 24);
  std::ofstream(dir_ + "/sounds/damaged.mp3", std::ios::binary) << mp3;
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  std::vector<std::string> lines;
  pv::Trace::instance().setObserver(
      [](const char* ev, json_t* obj, void* user) {
        const char* tag = json_string_value(json_object_get(obj, "tag"));
        if (std::string(ev) == "log" && tag && std::string(tag) == "library")
          static_cast<std::vector<std::string>*>(user)->push_back(json_string_value(json_object_get(obj, "text")));
      },
      &lines);
  testing::internal::CaptureStderr();
  bool device = false, said = false;
  {
    pv::LibraryOutput capture;
    auto& a = pv::Audio::instance();
    a.init(true);
    device = a.hasDevice();
    if (device) a.playBackgroundMusic("damaged.mp3", false);
    // The frames of a second or two, until the decoder has come to the damage.
    for (int frame = 0; device && frame < 100 && !said; ++frame) {
      std::this_thread::sleep_for(std::chrono::milliseconds(30));
      pv::logLibraryOutput();
      for (const std::string& l : lines) said = said || l.find("Illegal Audio-MPEG-Header") != std::string::npos;
    }
    a.shutdown();
  }
  const std::string terminal = testing::internal::GetCapturedStderr();
  pv::Trace::instance().setObserver(nullptr, nullptr);
  if (!device) GTEST_SKIP() << "no dummy audio driver";
  EXPECT_TRUE(said) << ::testing::PrintToString(lines);
  EXPECT_EQ(terminal.find("MPEG"), std::string::npos) << terminal;
}

// A file cut to a few bytes (or none) is refused without keeping anything of it:
// the mixer's allocations stand where they stood before it was played.
TEST_F(AudioTest, ABadFileLeavesNothingAllocatedBehind) {
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  auto& a = pv::Audio::instance();
  a.init(true);
  if (!a.hasDevice()) GTEST_SKIP() << "no dummy audio driver";
  const std::pair<const char*, std::string> files[] = {
      {"cut.mp3", "ID3\x03"}, {"cut.wav", "RIFF"}, {"empty.mp3", ""}, {"twelve.wav", std::string("RIFF\x10\0\0\0WAVE", 12)}};
  for (const auto& [name, bytes] : files) std::ofstream(dir_ + "/sounds/" + name, std::ios::binary) << bytes;
  int before = SDL_GetNumAllocations();
  for (int round = 0; round < 3; ++round)
    for (const auto& f : files) {
      SCOPED_TRACE(f.first);
      EXPECT_FALSE(a.isEffectPlaying(a.playEffect(f.first)));
    }
  EXPECT_EQ(SDL_GetNumAllocations(), before);
}

namespace {

// SDL's disk driver writes what the mixer plays to a file, 16-bit stereo, paced like
// a device: what the player would hear.
struct HeardFile {
  std::string path;
  size_t size() const {
    std::error_code ec;
    auto n = std::filesystem::file_size(path, ec);
    return ec ? 0 : static_cast<size_t>(n);
  }
  // Waits (for the audio thread, not for a time) until the file holds `bytes`.
  bool waitFor(size_t bytes) const {
    auto end = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (size() < bytes)
      if (std::chrono::steady_clock::now() > end) return false;
      else std::this_thread::sleep_for(std::chrono::milliseconds(5));
    return true;
  }
  // The loudest sample in [from, to).
  int peak(size_t from, size_t to) const {
    std::ifstream in(path, std::ios::binary);
    in.seekg(static_cast<std::streamoff>(from));
    std::vector<int16_t> s((to - from) / 2);
    in.read(reinterpret_cast<char*>(s.data()), static_cast<std::streamsize>(s.size() * 2));
    int m = 0;
    for (int16_t v : s) m = std::max(m, std::abs(static_cast<int>(v)));
    return m;
  }
};

// An app that only counts its trips away.
struct CountingApp : pv::Application {
  int away = 0, back = 0;
  void applicationDidFinishLaunching() override {}
  void applicationDidEnterBackground() override { ++away; }
  void applicationWillEnterForeground() override { ++back; }
};

}  // namespace

// The app in the background (a minimised window, a hidden tab) is silent: music and
// effects pause, one started there waits paused, and the foreground goes on with them.
TEST_F(AudioTest, TheBackgroundPausesEverySoundAndTheForegroundGoesOn) {
  HeardFile heard{dir_ + "/heard.raw"};
  CountingApp app;
  pv::newRunInForeground();
  setenv("SDL_AUDIODRIVER", "disk", 1);
  setenv("SDL_DISKAUDIOFILE", heard.path.c_str(), 1);
  auto& a = pv::Audio::instance();
  a.init(true);
  unsetenv("SDL_DISKAUDIOFILE");
  if (!a.hasDevice()) GTEST_SKIP() << "no disk audio driver";
  // One mixer buffer (1024 frames of 16-bit stereo); one may be on its way at a switch.
  const size_t buffer = 4096, stretch = 8 * buffer;
  a.playBackgroundMusic("click.wav", true);
  unsigned alarm = a.playEffect("alarm.wav", true);
  size_t at = heard.size();
  ASSERT_TRUE(heard.waitFor(at + stretch));
  EXPECT_GT(heard.peak(at + 2 * buffer, at + stretch), 1000) << "playing";

  pv::enterBackground(app);
  EXPECT_TRUE(a.paused());
  unsigned click = a.playEffect("click.wav", true);
  a.playBackgroundMusic("alarm.wav", true);
  at = heard.size();
  ASSERT_TRUE(heard.waitFor(at + stretch));
  EXPECT_EQ(heard.peak(at + 2 * buffer, at + stretch), 0) << "silent in the background";
  EXPECT_TRUE(a.isEffectPlaying(alarm)) << "paused, not stopped";
  EXPECT_TRUE(a.isEffectPlaying(click)) << "started paused";

  pv::enterForeground(app);
  EXPECT_FALSE(a.paused());
  at = heard.size();
  ASSERT_TRUE(heard.waitFor(at + stretch));
  EXPECT_GT(heard.peak(at + 2 * buffer, at + stretch), 1000) << "heard again";
  EXPECT_TRUE(a.isEffectPlaying(alarm));
  EXPECT_TRUE(a.isEffectPlaying(click));

  // Only the sound of the background: stopped before it, still stopped after it.
  a.stopAllEffects();
  a.stopBackgroundMusic();
  pv::enterBackground(app);
  pv::enterForeground(app);
  at = heard.size();
  ASSERT_TRUE(heard.waitFor(at + stretch));
  EXPECT_EQ(heard.peak(at + 2 * buffer, at + stretch), 0);
  EXPECT_EQ(app.away, 2);
  EXPECT_EQ(app.back, 2);
}
