// What the libraries print themselves (libpng about a picture, the MP3 decoder about
// a sound) reaches the game's log and trace, not the terminal past it.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/game_run.h"

namespace {

namespace fs = std::filesystem;

std::string readFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

void writeFile(const fs::path& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

std::string be32(uint32_t v) {
  return {static_cast<char>(v >> 24), static_cast<char>(v >> 16), static_cast<char>(v >> 8), static_cast<char>(v)};
}

// The picture with `count` text chunks after its header, each with a CRC of 0 (wrong
// for this content): an ancillary chunk libpng warns about and skips.
std::string withBadTextChunks(const std::string& png, int count) {
  const std::string data = std::string("Comment\0hello", 13);
  std::string chunk = be32(static_cast<uint32_t>(data.size())) + "tEXt" + data + be32(0);
  std::string chunks;
  for (int i = 0; i < count; ++i) chunks += chunk;
  return png.substr(0, 33) + chunks + png.substr(33);  // signature (8) and IHDR (25) first
}

// A sound that starts as MPEG audio and turns into noise a third of the way in.
std::string brokenMp3(const std::string& mp3) {
  std::string out = mp3;
  uint32_t x = 12345;
  for (size_t i = out.size() / 3; i < out.size() / 3 + 400 && i < out.size(); ++i) {
    x = x * 1103515245u + 12345u;
    out[i] = static_cast<char>(x >> 16);
  }
  return out;
}

struct LibraryLines {
  std::vector<std::string> texts;
  std::vector<long long> frames;
};
LibraryLines libraryLines(const pvtest::Trace& t) {
  LibraryLines out;
  for (const pvtest::TraceLine* l : t.where("log", "tag", "library")) {
    out.texts.push_back(l->str("text"));
    out.frames.push_back(l->f);
  }
  return out;
}

bool anyHas(const std::vector<std::string>& texts, const std::string& part) {
  for (const std::string& t : texts)
    if (t.find(part) != std::string::npos) return true;
  return false;
}

class LibraryOutput : public ::testing::Test {
 protected:
  void SetUp() override { fs::copy(fs::path(PV_SOURCE_DIR) / "assets", pack_.path(), fs::copy_options::recursive); }
  pvtest::TempDir pack_;
};

TEST_F(LibraryOutput, LibpngWarningsAreLogLinesOfTheGame) {
  const fs::path logo = fs::path(pack_.path()) / "splash/logo.png";
  const std::string original = readFile(logo);
  struct Case {
    const char* what;
    int chunks;
    bool verbose;
  } cases[] = {
      {"one bad chunk", 1, false},
      {"one bad chunk, --verbose", 1, true},
      // 50,000 warnings from one picture: the frame goes on, the log stays short.
      {"a picture that warns without end", 50000, false},
  };
  const std::string warning = "libpng warning: tEXt: CRC error";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    writeFile(logo, withBadTextChunks(original, c.chunks));
    std::vector<std::string> args = {"--until", "1", "--assets", pack_.path()};
    if (c.verbose) args.push_back("--verbose");
    pvtest::TempDir data;
    pvtest::RunResult r = pvtest::runGame("", args, data.path());
    ASSERT_EQ(r.status, 0) << r.stderrText;
    ASSERT_NE(r.trace.first("scene", "name", "Splash"), nullptr);
    LibraryLines lines = libraryLines(r.trace);
    ASSERT_FALSE(lines.texts.empty()) << r.trace.text();
    EXPECT_EQ(lines.texts[0], warning);
    if (c.chunks == 1) {
      EXPECT_EQ(lines.texts, std::vector<std::string>{warning});
    }
    if (c.chunks > 1) {
      EXPECT_TRUE(anyHas(lines.texts, "last line repeated ")) << r.trace.text();
      EXPECT_TRUE(anyHas(lines.texts, "bytes more of library output dropped")) << r.trace.text();
      EXPECT_LT(lines.texts.size(), 10u);
    }
    // The terminal gets only what the game writes: nothing, or the verbose log.
    if (c.verbose) {
      EXPECT_NE(r.stderrText.find("[library] " + warning + "\n"), std::string::npos) << r.stderrText;
      EXPECT_EQ(r.stderrText.find("libpng"), r.stderrText.rfind("libpng")) << "once: " << r.stderrText;
    } else {
      EXPECT_EQ(r.stderrText, "");
    }
  }
}

TEST_F(LibraryOutput, AFloodOfWarningsGivesTheSameTraceEveryRun) {
  const fs::path logo = fs::path(pack_.path()) / "splash/logo.png";
  writeFile(logo, withBadTextChunks(readFile(logo), 50000));
  std::vector<LibraryLines> runs;
  for (int i = 0; i < 2; ++i) {
    pvtest::TempDir data;
    pvtest::RunResult r = pvtest::runGame("", {"--until", "1", "--assets", pack_.path()}, data.path());
    ASSERT_EQ(r.status, 0) << r.stderrText;
    runs.push_back(libraryLines(r.trace));
  }
  EXPECT_FALSE(runs[0].texts.empty());
  EXPECT_EQ(runs[0].texts, runs[1].texts);
  EXPECT_EQ(runs[0].frames, runs[1].frames);
}

// A headless run plays no sound, so this one is a window on SDL's dummy drivers:
// level 1 says its first line at once, from a file the decoder has to resync in.
TEST_F(LibraryOutput, TheMp3DecodersLinesAreLogLinesOfTheGame) {
  const fs::path sound = fs::path(pack_.path()) / "sounds/girl-awake-up/speaking/start.mp3";
  writeFile(sound, brokenMp3(readFile(sound)));
  pvtest::TempDir data;
  const std::string trace = data.file("trace.jsonl"), err = data.file("stderr.txt");
  std::string cmd = "SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy '" + pvtest::gameBinary() + "' --level 1 --until 1" +
                    " --assets '" + pack_.path() + "' --data '" + data.path() + "' --trace '" + trace + "' 2> '" +
                    err + "' > /dev/null";
  int rc = std::system(cmd.c_str());
  ASSERT_TRUE(WIFEXITED(rc));
  ASSERT_EQ(WEXITSTATUS(rc), 0) << readFile(err);
  pvtest::Trace t(trace);
  for (const pvtest::TraceLine* l : t.all("log"))
    if (l->str("text").rfind("audio: no sound device", 0) == 0) GTEST_SKIP() << "no dummy audio driver";
  LibraryLines lines = libraryLines(t);
  EXPECT_TRUE(anyHas(lines.texts, "Illegal Audio-MPEG-Header")) << t.text();
  EXPECT_EQ(readFile(err), "");
}

}  // namespace
