// The game binary driven from outside: command line, scripts, trace, exit status.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>

#include "tests/support/game_run.h"

using pvtest::runGame;
using pvtest::TempDir;

namespace {

// One run of the game and how it must end. An empty stderrHas is found in any text, so such a row
// checks the status alone.
struct ExitCase {
  const char* what;
  std::string script;
  std::vector<std::string> args;
  int status;
  std::string stderrHas;
};

// The rows fix what each status means: 0 for a normal end, 2 for a bad command line or trace
// target, 3 for a script that cannot be read or carried out, 4 for a failed expect-scene. Times
// given with "after" add up, which is why the script of hours is refused at its second line: 3000
// + 3000 = 6000 s.
TEST(RunnerEndToEnd, ExitStatusTable) {
  const std::vector<ExitCase> cases = {
      {"until ends normally", "", {"--until", "1"}, 0, ""},
      {"quit ends normally", "at 0.5 quit\n", {}, 0, ""},
      {"unknown option", "", {"--bogus"}, 2, "unknown option"},
      {"bad frame size", "", {"--frame-size", "12by4"}, 2, "--frame-size"},
      {"level 0", "", {"--level", "0"}, 2, "--level takes"},
      {"level past every number", "", {"--level", "99999999999999999999"}, 2, "--level takes"},
      // Numbers are plain decimal, as scripts write them, and bounded.
      {"until in hex", "", {"--until", "0x10"}, 2, "--until takes"},
      {"until with an exponent", "", {"--until", "1e308"}, 2, "--until takes"},
      {"until past an hour", "", {"--until", "3600.5"}, 2, "from 0 to 3600"},
      {"until with a sign", "", {"--until", "+3"}, 2, "--until takes"},
      {"until infinite", "", {"--until", "inf"}, 2, "--until takes"},
      {"level with a leading zero", "", {"--level", "010"}, 2, "--level takes"},
      {"level with a sign", "", {"--level", "+3"}, 2, "--level takes"},
      {"level in hex", "", {"--level", "0x3"}, 2, "--level takes"},
      {"seed with a sign", "", {"--seed", "+3"}, 2, "--seed takes"},
      {"seed with a space", "", {"--seed", " 3"}, 2, "--seed takes"},
      {"level 10 plain", "", {"--level", "10", "--until", "0.5"}, 0, ""},
      {"until with a fraction", "", {"--until", ".5"}, 0, ""},
      {"a trace that is a device", "", {"--trace", "/dev/full"}, 2, "cannot write the trace to /dev/full: it is a device"},
      {"a script that is a device", "", {"--script", "/dev/zero"}, 3, "cannot read script '/dev/zero': not a regular file"},
      {"a script time without end", "at 1e308 quit\n", {}, 3, "bad time '1e308'"},
      {"a script of hours", "after 3000 quit\nafter 3000 quit\n", {}, 3, ":2: starts at 6000.00 s"},
      {"script syntax error names the line", "at 0.1 quit\ntapp 1 2\n", {}, 3, ":2:"},
      {"path matching nothing names the line", "\n\nat 1 tap @noSuchNode\nquit\n", {}, 3, ":3:"},
      {"failed expect-scene", "at 0.2 expect-scene MainMenu\nquit\n", {}, 4, "expected scene MainMenu"},
      {"passing expect-scene", "at 0.2 expect-scene Policy\nat 7.5 expect-scene MainMenu\nquit\n", {}, 0, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // A new data folder for each row, so values kept by one run cannot change the scenes of the
    // next.
    TempDir data;
    auto r = runGame(c.script, c.args, data.path());
    EXPECT_EQ(r.status, c.status) << r.stderrText;
    EXPECT_NE(r.stderrText.find(c.stderrHas), std::string::npos) << r.stderrText;
    // Runs ending with 0, 3 or 4 must also leave a quit line in the trace with the same code as
    // the process status. Rows with status 2 are not asked for one, as a refused trace target
    // leaves nowhere to write it.
    if (c.status == 0 || c.status >= 3) {
      const auto* q = r.trace.first("quit");
      ASSERT_NE(q, nullptr);
      EXPECT_EQ(q->integer("code"), c.status);
    }
  }
}

// An empty value is a bad command line, not the default: '--data ""' would play in the
// player's own folder, '--script ""' run the default 600 s without a script.
TEST(RunnerEndToEnd, EmptyOptionValuesAreBadCommandLines) {
  for (const char* option : {"--script", "--data", "--assets", "--trace", "--shots", "--promo-host", "--seed"}) {
    SCOPED_TRACE(option);
    TempDir data;
    // The --until 1 keeps the run short should the empty value be accepted after all.
    auto r = runGame("", {option, "", "--until", "1"}, data.path());
    // An empty script name counts as a script that cannot be read, hence 3; the other options give
    // the 2 of a bad command line.
    EXPECT_EQ(r.status, std::string(option) == "--script" ? 3 : 2) << r.stderrText;
    EXPECT_NE(r.stderrText.find(std::string(option) + " needs a value, not an empty one"), std::string::npos)
        << r.stderrText;
    EXPECT_TRUE(r.trace.lines().empty()) << "the game did not start";
  }
}

TEST(RunnerEndToEnd, UnreadableScriptIsStatus3) {
  TempDir data;
  // A folder with a file's name is a case apart from a missing file: on Linux a folder can be
  // opened for reading, and the error comes only when it is read.
  std::filesystem::create_directories(data.file("folder.txt"));
  for (const char* name : {"nope.txt", "folder.txt"}) {
    SCOPED_TRACE(name);
    auto r = runGame("", {"--script", data.file(name)}, data.path());
    EXPECT_EQ(r.status, 3);
    EXPECT_NE(r.stderrText.find("cannot read script '" + data.file(name) + "'"), std::string::npos) << r.stderrText;
  }
}

TEST(RunnerEndToEnd, ScriptTextInMessagesIsEscaped) {
  using namespace std::string_literals;
  struct Case {
    std::string script, stderrHas;
  };
  // The s suffix on the first script matters: it holds a zero byte, and a plain literal would be
  // cut off there when turned into a std::string.
  const std::vector<Case> cases = {
      // Reported by the runner when the path matches nothing.
      {"at 0.1 tap @\x1b]0;owned\x07\x1b[2J\0x\n"s,
       "script.txt:1: no node matches @\\x1b]0;owned\\x07\\x1b[2J\\x00x (line: at 0.1 tap @\\x1b]0;owned\\x07\\x1b[2J\\x00x)"},
      // Reported when the script is read.
      {"tapp \xc2\x9b\xff\xe2\x80\xae\n", "unknown command 'tapp' (line: tapp \\u009b\\xff\\u202e)"},
  };
  for (const auto& c : cases) {
    TempDir data;
    auto r = runGame(c.script, {}, data.path());
    EXPECT_EQ(r.status, 3);
    EXPECT_NE(r.stderrText.find(c.stderrHas), std::string::npos) << r.stderrText;
    // The raw bytes must be gone altogether; finding the escaped form above does not rule out a
    // second, unescaped copy.
    EXPECT_EQ(r.stderrText.find_first_of("\x1b\x07\x9b\xff"s), std::string::npos) << r.stderrText;
  }
}

// JSON text has to be UTF-8, so a stray byte is written as visible characters: the key k plus byte
// ff is looked up as k followed by a backslash, x, f and f. Keys, values and bridge names are all
// checked.
TEST(RunnerEndToEnd, TraceFieldsKeepTextThatIsNotUtf8) {
  TempDir data;
  auto r = runGame("at 1 kv k\xff string v\xfe\nbridge on\xffX {}\nquit\n", {}, data.path());
  ASSERT_EQ(r.status, 0) << r.stderrText;
  const auto* kv = r.trace.first("kv", "key", "k\\xff");
  ASSERT_NE(kv, nullptr) << r.trace.text();
  EXPECT_EQ(kv->str("value"), "v\\xfe");
  EXPECT_NE(r.trace.first("bridge_in", "name", "on\\xffX"), nullptr) << r.trace.text();
}

TEST(RunnerEndToEnd, EveryLineHasTimeFrameAndEventAndUntilStopsOnTime) {
  TempDir data;
  auto r = runGame("", {"--until", "2"}, data.path());
  ASSERT_EQ(r.status, 0);
  ASSERT_FALSE(r.trace.lines().empty());
  double last = 0;
  for (const auto& l : r.trace.lines()) {
    ASSERT_TRUE(l.has("t") && l.has("f") && l.has("ev")) << l.dump();
    // Equal times are fine, since several events can fall in one frame; the trace just may not
    // step backwards.
    EXPECT_GE(l.t, last);
    last = l.t;
    // Three decimals at most.
    EXPECT_NEAR(l.t * 1000, std::round(l.t * 1000), 1e-6);
  }
  const auto* q = r.trace.first("quit");
  ASSERT_NE(q, nullptr);
  EXPECT_NEAR(q->t, 2.0, 1e-9);
  // The clock runs at 30 frames a second, so 2 s is frame 60.
  EXPECT_EQ(q->f, 60);
}

// The scene times are exact because each falls on a whole frame at 30 a second: 0.4 s is frame 12,
// 0.9 s is frame 27 and 6.4 s is frame 192. The menu's 6.4 is the splash's start at 0.4 plus its 6
// s wait.
TEST(RunnerEndToEnd, FirstScenesOnTheFrameClock) {
  TempDir data;
  auto r = runGame("", {"--until", "8"}, data.path());
  EXPECT_NEAR(r.trace.timeOf("scene", "name", "Policy"), 0.0, 1e-9);
  EXPECT_NEAR(r.trace.timeOf("scene", "name", "Splash"), 0.4, 1e-9);
  EXPECT_NEAR(r.trace.timeOf("entered", "name", "Splash"), 0.9, 1e-9);
  EXPECT_NEAR(r.trace.timeOf("scene", "name", "MainMenu"), 6.4, 1e-9);
}

TEST(RunnerEndToEnd, SameSeedScriptAndDataGiveTheSameTrace) {
  const std::string script = "at 8 tap 480 320\nat 9 key back\nat 12 quit\n";
  std::string traces[2];
  // Both runs use the same path, emptied in between, so neither values kept by the first run nor a
  // differing folder name can make the traces differ.
  TempDir parent;
  const std::string data = parent.file("data");
  for (auto& text : traces) {
    std::filesystem::remove_all(data);
    std::filesystem::create_directories(data);
    auto r = runGame(script, {"--seed", "42"}, data);
    ASSERT_EQ(r.status, 0) << r.stderrText;
    text = r.trace.text();
  }
  EXPECT_EQ(traces[0], traces[1]);
}

TEST(RunnerEndToEnd, BackgroundStopsFramesButNotTheClock) {
  TempDir data;
  // The splash waits 6 s of frames; 5 s in the background push the menu back by 5 s.
  auto r = runGame("at 1 background\nat 6 foreground\nat 14 quit\n", {}, data.path());
  ASSERT_EQ(r.status, 0) << r.stderrText;
  const auto* bg = r.trace.first("background");
  const auto* fg = r.trace.first("foreground");
  ASSERT_TRUE(bg && fg);
  EXPECT_NEAR(fg->t - bg->t, 5.0, 1e-6);
  EXPECT_EQ(fg->f, bg->f);  // no frame stepped in between
  // An undisturbed run reaches the menu at 6.4 s; with the 5 s spent in the background that
  // becomes 11.4.
  EXPECT_NEAR(r.trace.timeOf("scene", "name", "MainMenu"), 11.4, 1e-6);
}

// In the background nothing reaches the game: a touch under way ends there, and a
// tap on Play or the back key until the foreground are dropped (said once), not
// acted on while no frame is stepped. After the foreground Play works again.
TEST(RunnerEndToEnd, InputInTheBackgroundIsDropped) {
  TempDir data;
  // Each "after" counts from the line before it, so the dropped inputs fall at 12.0, 12.2 and 12.4
  // s, the foreground at 12.9 and the tap that must work at 13.4. The menu has been up since 6.4
  // s, so Play is there to be hit from the start.
  auto r = runGame("at 11 down 100 100\nat 11.5 background\nafter 0.5 tap @playBtn\nafter 0.2 key back\n"
                   "after 0.2 tap @playBtn\nafter 0.5 foreground\nafter 0.5 tap @playBtn\nafter 3 quit\n",
                   {}, data.path());
  ASSERT_EQ(r.status, 0) << r.stderrText;
  const auto& lines = r.trace.lines();
  size_t bg = 0, fg = 0;
  for (size_t i = 0; i < lines.size(); ++i) {
    if (lines[i].ev == "background") bg = i;
    if (lines[i].ev == "foreground") fg = i;
  }
  // Both start at 0 for "not found". A background at index 0 is refused too, as the line before it
  // is read next.
  ASSERT_TRUE(bg > 0 && fg > bg);
  // The finger put down at 11 s is lifted by the game itself just before the background line, so
  // no touch stays open while frames stand still.
  ASSERT_EQ(lines[bg - 1].ev, "touch");
  EXPECT_EQ(lines[bg - 1].str("phase"), "ended");
  EXPECT_NEAR(lines[bg - 1].t, 11.5, 1e-6);
  int dropped = 0;
  for (size_t i = bg; i < fg; ++i) {
    EXPECT_NE(lines[i].ev, "touch") << lines[i].dump();
    EXPECT_NE(lines[i].ev, "scene") << lines[i].dump();
    EXPECT_NE(lines[i].ev, "anim") << lines[i].dump();
    if (lines[i].ev == "log" && lines[i].str("text") == "input in the background is dropped") ++dropped;
  }
  // Two taps and a key were dropped, yet the log says so a single time.
  EXPECT_EQ(dropped, 1);
  // Finds the first touch begun after the foreground. The selection scene has to come later than
  // that, which shows it was opened by the last tap and not by a dropped one acted on late.
  size_t play = fg;
  while (play < lines.size() && !(lines[play].ev == "touch" && lines[play].str("phase") == "began")) ++play;
  ASSERT_LT(play, lines.size());
  EXPECT_GT(r.trace.timeOf("scene", "name", "GamePlaySceneSelection"), lines[play].t);
}

TEST(RunnerEndToEnd, TouchesAndStoreWritesAreTraced) {
  TempDir data;
  auto r = runGame("at 1 kv someKey int 7\nat 2 drag 100 100 200 150 steps 4 over 0.4\nat 3 tap 10 20\nquit\n", {},
                   data.path());
  ASSERT_EQ(r.status, 0) << r.stderrText;
  const auto* kv = r.trace.first("kv", "key", "someKey");
  ASSERT_NE(kv, nullptr);
  EXPECT_EQ(kv->integer("value"), 7);
  auto touches = r.trace.all("touch");
  ASSERT_EQ(touches.size(), 8u);  // drag: began, 4 moves, ended; tap: began, ended
  EXPECT_EQ(touches[0]->str("phase"), "began");
  // The began line records whether something claimed the touch; the ended line further down
  // carries no such field.
  EXPECT_TRUE(touches[0]->has("claimed"));
  EXPECT_EQ(touches[4]->str("phase"), "moved");
  // Index 4 is the last of the four moves, so it must sit on the drag's end point and come the
  // full 0.4 s after the touch began.
  EXPECT_NEAR(touches[4]->number("x"), 200, 1e-3);
  EXPECT_NEAR(touches[4]->number("y"), 150, 1e-3);
  EXPECT_NEAR(touches[4]->t - touches[0]->t, 0.4, 1e-6);
  EXPECT_EQ(touches[5]->str("phase"), "ended");
  EXPECT_FALSE(touches[5]->has("claimed"));
  EXPECT_EQ(touches[7]->f, touches[6]->f + 1);  // a tap ends one frame later
}

TEST(RunnerEndToEnd, ShotWritesAPicture) {
  TempDir data;
  std::string png = data.file("menu.png");
  auto r = runGame("at 8 shot " + png + "\nquit\n", {"--frame-size", "640x360"}, data.path());
  ASSERT_EQ(r.status, 0) << r.stderrText;
  std::ifstream in(png, std::ios::binary);
  // Zeroed first, so a missing or short file compares as "not PNG" instead of reading leftover
  // bytes. A PNG starts with the byte 89 hex and then the letters, hence the sig + 1 below.
  char sig[8] = {};
  in.read(sig, 8);
  EXPECT_EQ(std::string(sig + 1, 3), "PNG");
}

bool isPng(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  char sig[8] = {};
  in.read(sig, 8);
  return std::string(sig + 1, 3) == "PNG";
}

// Puts something different at each target path, asks for a shot onto all of them in one run, then
// checks that absent and regular paths hold a picture and that the rest were refused and left as
// they were.
TEST(RunnerEndToEnd, ShotReplacesOnlyARegularFileOrNothing) {
  namespace fs = std::filesystem;
  TempDir data, out;
  fs::path other = data.file("other.txt");
  std::ofstream(other) << "keep";
  struct Target {
    const char* name;
    std::function<bool(const fs::path&)> make;  // false: cannot be made here
    const char* refusal;                        // empty: the picture is written
  };
  const std::vector<Target> targets = {
      {"absent.png", [](const fs::path&) { return true; }, ""},
      {"regular.png", [](const fs::path& p) { return bool(std::ofstream(p) << "old"); }, ""},
      {"fifo.png", [](const fs::path& p) { return mkfifo(p.c_str(), 0600) == 0; }, "it is a FIFO"},
      {"link.png", [&](const fs::path& p) { return symlink(other.c_str(), p.c_str()) == 0; }, "it is a symbolic link"},
      {"folder.png", [](const fs::path& p) { return fs::create_directory(p); }, "it is a folder"},
      // Only root may make a device node; /dev/null itself is never put at risk.
      {"device.png", [](const fs::path& p) { return mknod(p.c_str(), S_IFCHR | 0600, makedev(1, 3)) == 0; },
       "it is a device"},
  };
  std::string script;
  // Points into targets, which is const and so cannot move its elements. What could not be made
  // here, such as the device without root, is left out of the script and of the final count of
  // files.
  std::vector<const Target*> made;
  for (const auto& t : targets) {
    if (!t.make(out.file(t.name))) continue;
    made.push_back(&t);
    script += "at 8 shot " + out.file(t.name) + "\n";
  }
  auto r = runGame(script + "quit\n", {"--frame-size", "320x180"}, data.path());
  // A refused shot is reported on standard error but does not change the exit status.
  ASSERT_EQ(r.status, 0) << r.stderrText;
  for (const Target* t : made) {
    SCOPED_TRACE(t->name);
    fs::path p = out.file(t->name);
    if (!*t->refusal) {
      // symlink_status looks at the path itself; plain status would follow a link and report on
      // the file behind it.
      EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(p)));
      EXPECT_TRUE(isPng(p));
    } else {
      EXPECT_NE(r.stderrText.find("shot " + p.string() + " failed: " + t->refusal), std::string::npos) << r.stderrText;
    }
  }
  EXPECT_TRUE(fs::is_fifo(fs::symlink_status(out.file("fifo.png"))));
  EXPECT_TRUE(fs::is_symlink(fs::symlink_status(out.file("link.png"))));
  EXPECT_TRUE(fs::is_directory(out.file("folder.png")));
  // Had the shot been written through the link, the text in other.txt would be gone.
  std::ifstream in(other);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "keep");
  // No temporary file is left behind.
  EXPECT_EQ(out.entries().size(), made.size()) << ::testing::PrintToString(out.entries());
}

TEST(RunnerEndToEnd, MissingAssetsAreTracedNotFatal) {
  TempDir data, assets;
  // The README keeps the folder from being empty, since an empty pack is refused with status 2
  // before anything is played.
  std::ofstream(assets.file("README")) << "a pack holding none of the game's files";
  auto r = runGame("", {"--until", "8", "--assets", assets.path()}, data.path());
  EXPECT_EQ(r.status, 0) << r.stderrText;
  EXPECT_FALSE(r.trace.where("missing", "kind", "file").empty());
  EXPECT_NE(r.trace.first("scene", "name", "MainMenu"), nullptr);
}

TEST(RunnerEndToEnd, TemporariesOfKilledRunsAreRemovedAtStart) {
  TempDir data;
  std::filesystem::create_directories(data.file("shots"));
  // The names cover both forms of a temporary, a bare .part and one with six more characters, in
  // the data folder and in shots. The finished exitImage.png beside them has to survive.
  const std::vector<std::string> stale = {"GalleryImageName.png.part", "exitImage.png.partAb12Cd",
                                          "shots/001-menus.png.partZz99Yy"};
  for (const auto& n : stale) std::ofstream(data.file(n)) << "half";
  std::ofstream(data.file("exitImage.png")) << "whole";
  auto r = runGame("", {"--until", "0.5"}, data.path());
  ASSERT_EQ(r.status, 0) << r.stderrText;
  for (const auto& n : stale) EXPECT_FALSE(std::filesystem::exists(data.file(n))) << n;
  EXPECT_TRUE(std::filesystem::exists(data.file("exitImage.png")));
  EXPECT_NE(r.trace.first("log", "text", "removed 3 unfinished files of an earlier run"), nullptr);
}

TEST(RunnerEndToEnd, AnUnusableDataFolderIsSaidOnceOnStandardError) {
  TempDir data;
  // A regular file is given as the data folder, so nothing can be stored below it. The game plays
  // on and still ends with 0.
  std::ofstream(data.file("file")) << "x";
  auto r = runGame("at 0.5 tap 480 320\nat 1 quit\n", {}, data.file("file"));
  EXPECT_EQ(r.status, 0) << r.stderrText;
  const std::string said = "values are kept in memory only";
  size_t at = r.stderrText.find(said);
  ASSERT_NE(at, std::string::npos) << r.stderrText;
  EXPECT_EQ(r.stderrText.find(said, at + 1), std::string::npos) << "once: " << r.stderrText;
}

// Opening a FIFO normally waits for the other end, which nobody opens here. The game has to refuse
// it by its type, or this test would hang.
TEST(RunnerEndToEnd, AFifoAsScriptOrTraceIsRefusedWithoutWaiting) {
  TempDir data;
  const std::string fifo = data.file("fifo");
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  struct Case {
    std::vector<std::string> args;
    int status;
    std::string says;
  } cases[] = {
      {{"--script", fifo}, 3, "cannot read script '" + fifo + "': not a regular file"},
      {{"--trace", fifo}, 2, "cannot write the trace to " + fifo + ": it is a FIFO"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args[0]);
    auto r = runGame("", c.args, data.path());
    EXPECT_EQ(r.status, c.status) << r.stderrText;
    EXPECT_NE(r.stderrText.find(c.says), std::string::npos) << r.stderrText;
  }
}

// Goes through the shell instead of runGame because the trace itself is sent to standard output,
// and that is pointed at /dev/full, where every write fails for lack of space.
TEST(RunnerEndToEnd, ATraceThatCannotBeWrittenEndsTheRunWithAMessage) {
  TempDir data;
  // Standard output on a full disk.
  std::string cmd = "'" + pvtest::gameBinary() + "' --headless --until 2 --data '" + data.path() +
                    "' --trace - > /dev/full 2> '" + data.file("err") + "'";
  int rc = std::system(cmd.c_str());
  ASSERT_TRUE(WIFEXITED(rc));
  EXPECT_EQ(WEXITSTATUS(rc), 2);
  std::ifstream err(data.file("err"));
  std::string text((std::istreambuf_iterator<char>(err)), {});
  EXPECT_NE(text.find("cannot write the trace to -: No space left on device"), std::string::npos) << text;
}

TEST(RunnerEndToEnd, AnAssetPackThatIsNoneIsSaidAndEndsTheRun) {
  TempDir data;
  std::filesystem::create_directories(data.file("empty"));
  std::ofstream(data.file("file")) << "x";
  struct Case {
    std::string pack, says;
  } cases[] = {
      {data.file("nothing"), "no such folder"},
      {data.file("file"), "it is not a folder"},
      {data.file("empty"), "the folder is empty"},
  };
  // Unlike a pack with files missing, which is played with gaps, a pack path that holds nothing
  // usable ends the run before the first scene.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pack);
    auto r = runGame("at 1 quit\n", {"--assets", c.pack}, data.path());
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.stderrText.find("cannot use the asset pack " + c.pack + ": " + c.says), std::string::npos)
        << r.stderrText;
    EXPECT_TRUE(r.trace.all("missing").empty()) << "nothing was played";
  }
}

// The value is matched exactly: "OFF " in capitals with a trailing space counts as neither
// setting. A bad value brings a warning and no failure.
TEST(RunnerEndToEnd, ALinksSettingThatIsNeitherOffNorOnIsSaid) {
  struct Case {
    const char* value;
    bool warned;
  } cases[] = {{"maybe", true}, {"OFF ", true}, {"off", false}, {"on", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value);
    TempDir data;
    // The game inherits this process's environment. The variable is removed right after the run so
    // that later tests start without it.
    setenv("PV_LINKS", c.value, 1);
    auto r = runGame("", {"--until", "0.2"}, data.path());
    unsetenv("PV_LINKS");
    EXPECT_EQ(r.status, 0);
    // Compares both ways: the odd values must be named on standard error, and off and on must not
    // be.
    EXPECT_EQ(r.stderrText.find("PV_LINKS=") != std::string::npos, c.warned) << r.stderrText;
  }
}

}  // namespace
