/*
 * Checks how script text becomes commands, how whole script files are loaded, and how node paths
 * find nodes and screen points. The parsing tests feed lines to parseScript and compare the
 * commands, the line numbers and the exact error wording, so a reworded message fails here. The
 * loading tests go through real files in the temp folder. The path tests build a fresh node tree
 * for each test and expect resolveNodePath to return one particular node out of several with equal
 * names or tags. Tables of cases drive most tests, with a trace naming the failing row.
 */
#include "engine/run/script.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <functional>

#include "engine/core/node.h"

using namespace pv;

namespace {

// Parses a single line that must be valid. It uses EXPECT because ASSERT cannot be used in a
// function that returns a value. On a failed parse it hands back a default command, so the
// caller's checks fail normally instead of indexing an empty vector.
ScriptCommand parseOne(const std::string& line) {
  ScriptParseResult r = parseScript(line, "t.txt");
  EXPECT_TRUE(r.ok()) << r.error;
  EXPECT_EQ(r.commands.size(), 1u) << line;
  return r.commands.empty() ? ScriptCommand{} : r.commands[0];
}

void expectXY(const ScriptPoint& p, float x, float y) {
  EXPECT_FALSE(p.isPath);
  EXPECT_FLOAT_EQ(p.xy.x, x);
  EXPECT_FLOAT_EQ(p.xy.y, y);
}

void expectPath(const ScriptPoint& p, const std::string& path) {
  EXPECT_TRUE(p.isPath);
  EXPECT_EQ(p.path, path);
}

// One accepted line with the fields that each command shares. Whatever is particular to the
// command, such as points, counts or payloads, is compared by check, which runs last.
struct ValidCase {
  const char* text;
  ScriptOp op;
  ScriptTiming timing;
  double time;
  std::function<void(const ScriptCommand&)> check;
};

TEST(ScriptParse, ValidLines) {
  using O = ScriptOp;
  using T = ScriptTiming;
  // The lambdas take auto&, which deduces const ScriptCommand when called through the
  // std::function, so a check can read the command but not alter it.
  const std::vector<ValidCase> cases = {
      {"tap 100 200", O::Tap, T::Now, 0, [](auto& c) { expectXY(c.p1, 100, 200); }},
      {"at 2.5 tap @clock", O::Tap, T::At, 2.5, [](auto& c) { expectPath(c.p1, "clock"); }},
      {"after 0.3 down 10.5 -20", O::Down, T::After, 0.3, [](auto& c) { expectXY(c.p1, 10.5f, -20); }},
      {"move @gridBtn/btn0", O::Move, T::Now, 0, [](auto& c) { expectPath(c.p1, "gridBtn/btn0"); }},
      {"\t  up   ", O::Up, T::Now, 0, [](auto& c) { EXPECT_TRUE(c.args.empty()); }},
      {"tap @Grid/#4 # the fourth item", O::Tap, T::Now, 0,
       [](auto& c) {
         expectPath(c.p1, "Grid/#4");
         // A '#' inside a word belongs to the path, while one after a space starts a comment. So
         // args holds the single raw word with its '@' still on, and p1.path holds the same word
         // without it.
         EXPECT_EQ(c.args, std::vector<std::string>{"@Grid/#4"});
       }},
      {"at 1 tap @#7/a#b", O::Tap, T::At, 1, [](auto& c) { expectPath(c.p1, "#7/a#b"); }},
      {"drag 1 2 @a/#4", O::Drag, T::Now, 0,
       [](auto& c) {
         expectXY(c.p1, 1, 2);
         expectPath(c.p2, "a/#4");
         EXPECT_EQ(c.steps, 10);
         EXPECT_FALSE(c.hasOver);
         // Without options a drag has 10 steps over 0.5 seconds. hasOver stays false, which lets a
         // reader of the command tell the default from a written "over 0.5".
         EXPECT_DOUBLE_EQ(c.over, 0.5);
       }},
      {"drag @a 300 400 steps 20 over 1.5", O::Drag, T::Now, 0,
       [](auto& c) {
         expectPath(c.p1, "a");
         expectXY(c.p2, 300, 400);
         EXPECT_EQ(c.steps, 20);
         EXPECT_TRUE(c.hasOver);
         EXPECT_DOUBLE_EQ(c.over, 1.5);
       }},
      {"after 1 drag 0 0 5 5 over 2 steps 3", O::Drag, T::After, 1,
       [](auto& c) {
         // The options may come in either order: here "over" is written before "steps", the
         // reverse of the case above.
         EXPECT_EQ(c.steps, 3);
         EXPECT_DOUBLE_EQ(c.over, 2);
       }},
      {"rub @part2/handP 500 300 moves 8", O::Rub, T::Now, 0,
       [](auto& c) {
         expectPath(c.p1, "part2/handP");
         expectXY(c.p2, 500, 300);
         EXPECT_EQ(c.moves, 8);
         EXPECT_FALSE(c.hasOver);
       }},
      {"rub 1 2 3 4 moves 6 over 0.4", O::Rub, T::Now, 0,
       [](auto& c) {
         EXPECT_EQ(c.moves, 6);
         EXPECT_TRUE(c.hasOver);
         EXPECT_DOUBLE_EQ(c.over, 0.4);
       }},
      {"drag 1 2 3 4 steps 10000", O::Drag, T::Now, 0, [](auto& c) { EXPECT_EQ(c.steps, 10000); }},
      {"rub 1 2 3 4 moves 10000 over 5", O::Rub, T::Now, 0, [](auto& c) { EXPECT_EQ(c.moves, 10000); }},
      {"key back", O::KeyBack, T::Now, 0, [](auto&) {}},
      {"at 3 background", O::Background, T::At, 3, [](auto&) {}},
      {"after 5 foreground", O::Foreground, T::After, 5, [](auto&) {}},
      {"quit # done", O::Quit, T::Now, 0, [](auto&) {}},
      {"bridge onCloseReturn", O::Bridge, T::Now, 0,
       [](auto& c) {
         EXPECT_EQ(c.bridgeName, "onCloseReturn");
         EXPECT_EQ(c.bridgeJson, "");
       }},
      {R"(bridge onBannerHeight {"height": 120, "note": "a #b \" #c"}  # banner up)", O::Bridge, T::Now, 0,
       [](auto& c) {
         EXPECT_EQ(c.bridgeName, "onBannerHeight");
         // The '#' and the escaped quote sit inside a JSON string, so neither ends the payload.
         // The '#' after the closing brace does start a comment, and the spaces before it are
         // dropped. The JSON is kept as written, not reformatted.
         EXPECT_EQ(c.bridgeJson, R"({"height": 120, "note": "a #b \" #c"})");
       }},
      {"kv touchState bool false", O::Kv, T::Now, 0,
       [](auto& c) {
         EXPECT_EQ(c.kvKey, "touchState");
         EXPECT_EQ(c.kvType, ScriptKvType::Bool);
         EXPECT_FALSE(c.kvBool);
       }},
      {"kv soundState bool true", O::Kv, T::Now, 0, [](auto& c) { EXPECT_TRUE(c.kvBool); }},
      {"kv adData int -50", O::Kv, T::Now, 0,
       [](auto& c) {
         EXPECT_EQ(c.kvType, ScriptKvType::Int);
         EXPECT_EQ(c.kvInt, -50);
       }},
      {"kv rulesMetaResponce string <ids>a,b</ids>  two  spaces#kept  # comment", O::Kv, T::Now, 0,
       [](auto& c) {
         EXPECT_EQ(c.kvType, ScriptKvType::String);
         // A string value runs to the end of the line, so its inner double spaces survive and
         // "spaces#kept" stays whole. The comment goes, along with the two spaces in front of it.
         EXPECT_EQ(c.kvString, "<ids>a,b</ids>  two  spaces#kept");
       }},
      {"kv exitImagePath string", O::Kv, T::Now, 0, [](auto& c) { EXPECT_EQ(c.kvString, ""); }},
      {"shot out/level1.png", O::Shot, T::Now, 0, [](auto& c) { EXPECT_EQ(c.file, "out/level1.png"); }},
      {"at 12 expect-scene MainMenu", O::ExpectScene, T::At, 12, [](auto& c) { EXPECT_EQ(c.scene, "MainMenu"); }},
  };
  for (const ValidCase& vc : cases) {
    SCOPED_TRACE(vc.text);
    ScriptCommand c = parseOne(vc.text);
    EXPECT_EQ(c.op, vc.op);
    EXPECT_EQ(c.timing, vc.timing);
    EXPECT_DOUBLE_EQ(c.time, vc.time);
    EXPECT_EQ(c.line, 1);
    vc.check(c);
  }
}

TEST(ScriptParse, WholeScriptKeepsFileLinesAndOrder) {
  const std::string text =
      "\xEF\xBB\xBF# start-up\r\n"
      "\r\n"
      "at 1 expect-scene Splash\r\n"
      "   # indented comment\n"
      "after 0.5 tap 480 320\n"
      "up\n"
      "\n"
      "quit";  // no final newline
  ScriptParseResult r = parseScript(text, "boot.txt");
  ASSERT_TRUE(r.ok()) << r.error;
  EXPECT_EQ(r.fileName, "boot.txt");
  ASSERT_EQ(r.commands.size(), 4u);
  EXPECT_EQ(r.commands[0].line, 3);
  EXPECT_EQ(r.commands[0].scene, "Splash");
  // The stored text must not carry the '\r' of the CRLF ending, since messages quote it.
  EXPECT_EQ(r.commands[0].text, "at 1 expect-scene Splash");
  EXPECT_EQ(r.commands[1].line, 5);
  EXPECT_EQ(r.commands[1].timing, ScriptTiming::After);
  EXPECT_EQ(r.commands[2].line, 6);
  EXPECT_EQ(r.commands[3].line, 8);
  EXPECT_EQ(r.commands[3].op, ScriptOp::Quit);
}

// A script with nothing to run is valid: it gives no commands and no error.
TEST(ScriptParse, EmptyAndCommentOnlyScripts) {
  for (const char* text : {"", "\n\n", "# nothing\n  # here\n"}) {
    ScriptParseResult r = parseScript(text, "e.txt");
    EXPECT_TRUE(r.ok()) << text;
    EXPECT_TRUE(r.commands.empty()) << text;
  }
}

// One rejected line. The message is a fragment looked for within the error, so it may leave out
// the file prefix and the quoted line.
struct BadCase {
  const char* text;
  const char* message;
};

TEST(ScriptParse, BadLinesNameFileLineAndText) {
  // The table pins the limits as well as the wording: steps run from 1 to 10000, moves from 0 to
  // 10000, start times from 0 to 3600 seconds and "over" from 0 to 60. Exponents, hex, a leading
  // '+', "inf" and "nan" are refused even where the value would be in range, as with "1e2" for a
  // time. The long run of digits is a plain decimal but exceeds the largest float, about 3.4e38.
  // In "after 2 # tap 1 2" the comment is cut first, which leaves no command.
  const std::vector<BadCase> cases = {
      {"tapp 1 2", "unknown command 'tapp'"},
      {"Tap 1 2", "unknown command 'Tap'"},
      {"tap", "needs a point"},
      {"tap 1", "missing Y"},
      {"tap x y", "expected a point"},
      {"tap inf 2", "expected a point"},
      {"tap 1 y", "bad Y 'y'"},
      {"tap 1 2 3", "unexpected '3'"},
      {"tap @", "empty node path"},
      {"tap @a//b", "empty segment"},
      {"tap @Grid/", "empty segment"},
      {"tap @Grid/#x", "bad tag '#x'"},
      {"tap @#", "bad tag '#'"},
      {"at", "needs a time"},
      {"at soon tap 1 2", "bad time 'soon'"},
      {"at -1 tap 1 2", "bad time '-1'"},
      {"at nan tap 1 2", "bad time 'nan'"},
      {"after 2", "missing command after 'after 2'"},
      {"after 2 # tap 1 2", "missing command"},
      {"at 1 after 2 tap 1 2", "only one 'at' or 'after'"},
      {"up 1 2", "unexpected '1'"},
      {"drag 1 2", "needs an end point"},
      {"drag 1 2 3 4 steps 0", "'steps' needs an integer from 1 to 10000"},
      {"drag 1 2 3 4 steps 10001", "'steps' needs an integer from 1 to 10000"},
      {"at 1 drag 1 1 2 2 steps 2000000000", "'steps' needs an integer from 1 to 10000"},
      {"rub 1 2 3 4 moves 2000000000", "'moves' needs an integer from 0 to 10000"},
      {"rub 1 2 3 4 moves -1", "'moves' needs an integer from 0"},
      {"drag 1 2 3 4 steps", "'steps' needs an integer"},
      {"drag 1 2 3 4 steps 2.5", "'steps' needs an integer"},
      {"drag 1 2 3 4 over -1", "'over' needs seconds"},
      // Times and lengths with no end in sight.
      {"at 1e308 tap 1 2", "bad time '1e308' (seconds, 0 to 3600)"},
      {"after 1e300 quit", "bad time '1e300'"},
      {"at 3600.01 quit", "bad time '3600.01'"},
      {"drag 1 2 3 4 over 1e6", "'over' needs seconds (0 to 60)"},
      {"rub 1 2 3 4 moves 3 over 60.5", "'over' needs seconds (0 to 60)"},
      {"at 0x10 tap 1 2", "bad time '0x10'"},
      // Numbers are plain decimals, as on the command line, and a point fits a float.
      {"at 1e2 tap 1 2", "bad time '1e2'"},
      {"at +1 tap 1 2", "bad time '+1'"},
      {"drag 1 2 3 4 over 1e1", "'over' needs seconds"},
      {"tap 1e39 2", "expected a point"},
      {"tap 1 1e308", "bad Y '1e308'"},
      {"tap 400000000000000000000000000000000000000 2", "expected a point"},
      {"tap +1 2", "expected a point"},
      {"tap 1 -", "bad Y '-'"},
      {"tap 1.2.3 2", "expected a point"},
      {"tap . 2", "expected a point"},
      {"drag 1 2 3 4 steps +5", "'steps' needs an integer"},
      {"kv k int +5", "bad int value '+5'"},
      {"drag 1 2 3 4 fast", "unexpected 'fast'"},
      {"drag 1 2 3 4 steps 2 steps 3", "unexpected 'steps'"},
      {"rub 1 2 3 4", "needs 'moves N'"},
      {"rub 1 2 3 4 moves x", "'moves' needs an integer"},
      {"rub 1 2 3 4 moves 3 over 1 extra", "unexpected 'extra'"},
      {"key", "needs a key name"},
      {"key home", "unknown key 'home'"},
      {"key back twice", "unexpected 'twice'"},
      {"quit now", "unexpected 'now'"},
      {"background 1", "unexpected '1'"},
      {"bridge", "needs a message name"},
      {"bridge onX {bad json", "bad JSON"},
      {R"(bridge onX {"a":1} trailing)", "bad JSON"},
      {"bridge onX [1, 2]", "must be a JSON object"},
      {"kv", "needs KEY"},
      {"kv k", "missing type"},
      {"kv k float 1", "unknown type 'float'"},
      {"kv k bool yes", "must be true or false"},
      {"kv k bool", "missing bool value"},
      {"kv k int 1.5", "bad int value '1.5'"},
      {"kv k int 99999999999", "bad int value"},
      {"kv k int 1 2", "unexpected '2'"},
      {"shot", "needs a file name"},
      {"shot a.png b.png", "unexpected 'b.png'"},
      {"expect-scene", "needs a scene name"},
  };
  for (const BadCase& bc : cases) {
    SCOPED_TRACE(bc.text);
    std::string script = std::string("# set-up\ntap 1 2\n") + bc.text + "\nquit\n";
    ScriptParseResult r = parseScript(script, "script.txt");
    ASSERT_EQ(r.errors.size(), 1u) << r.error;
    const std::string& e = r.errors[0];
    // Calling rfind with position 0 can match only at the very start, so this tests for a prefix.
    EXPECT_EQ(e.rfind("script.txt:3: ", 0), 0u) << e;
    EXPECT_NE(e.find(bc.message), std::string::npos) << e;
    // The message quotes the whole source line, including a comment the parser skipped: "after 2 #
    // tap 1 2" appears in full.
    EXPECT_NE(e.find(std::string("(line: ") + bc.text + ")"), std::string::npos) << e;
    EXPECT_EQ(r.error, e);
    // The good lines around it are still there.
    ASSERT_EQ(r.commands.size(), 2u);
    EXPECT_EQ(r.commands[1].line, 4);
  }
}

TEST(ScriptParse, EveryBadLineIsReported) {
  ScriptParseResult r = parseScript("tapp\ntap 1 2\n\nkv k bool maybe\n", "two.txt");
  ASSERT_EQ(r.errors.size(), 2u);
  EXPECT_EQ(r.errors[0].rfind("two.txt:1: ", 0), 0u);
  EXPECT_EQ(r.errors[1].rfind("two.txt:4: ", 0), 0u);
  EXPECT_EQ(r.error, r.errors[0] + "\n" + r.errors[1]);
  EXPECT_FALSE(r.ok());
}

// Faults found while running are worded like parse faults. scriptMessage takes the line number and
// quoted text from the command itself, so a command must keep both after parsing.
TEST(ScriptParse, RunnerMessagesUseTheSameForm) {
  ScriptCommand c = parseOne("at 3 tap @nowhere");
  EXPECT_EQ(scriptMessage("s.txt", c, "node path matches nothing"),
            "s.txt:1: node path matches nothing (line: at 3 tap @nowhere)");
}

TEST(ScriptParse, LoadScriptReadsFileOrNamesIt) {
  // The process id keeps test runs going on at the same time from sharing a file.
  std::string path = testing::TempDir() + "pv_script_" + std::to_string(getpid()) + ".txt";
  {
    // The inner block closes the stream, which flushes the text to disk before loadScript opens
    // the same path.
    std::ofstream f(path);
    f << "at 1 tap 5 5\nquit\n";
  }
  ScriptParseResult r = loadScript(path);
  EXPECT_TRUE(r.ok()) << r.error;
  EXPECT_EQ(r.fileName, path);
  EXPECT_EQ(r.commands.size(), 2u);
  std::remove(path.c_str());

  // The file has just been removed, so the same path now serves as the missing one.
  ScriptParseResult missing = loadScript(path);
  EXPECT_FALSE(missing.ok());
  EXPECT_NE(missing.error.find("cannot read script '" + path + "'"), std::string::npos) << missing.error;
  EXPECT_TRUE(missing.commands.empty());

  // A folder can be opened on some systems and fail only when read, so it gets its own check that
  // the reason reaches the message.
  std::string folder = testing::TempDir() + "pv_script_dir_" + std::to_string(getpid());
  ASSERT_EQ(mkdir(folder.c_str(), 0700), 0);
  ScriptParseResult dir = loadScript(folder);
  rmdir(folder.c_str());
  EXPECT_FALSE(dir.ok());
  EXPECT_NE(dir.error.find("cannot read script '" + folder + "': Is a directory"), std::string::npos) << dir.error;
}

TEST(ScriptParse, TheLongestTimesAndGesturesAreTaken) {
  // The upper limits are themselves allowed. The drag starts at 3600 and lasts 60 seconds more,
  // which passes because the limit applies to when a command starts, not when it ends.
  for (const char* line : {"at 3600 tap 1 2", "after 3600 drag 1 2 3 4 over 60", "rub 1 2 3 4 moves 2 over 60"}) {
    ScriptParseResult r = parseScript(line, "s");
    EXPECT_TRUE(r.ok()) << r.error;
    EXPECT_EQ(r.commands.size(), 1u);
  }
}

// Each time is bounded, and so is their sum: every command starts within the hour.
TEST(ScriptParse, AScriptsWholeTimeIsBoundedAsEachStepIs) {
  std::string hour;
  for (int i = 0; i < 3600; ++i) hour += "after 1 key back\n";
  struct Case {
    const char* what;
    std::string script;
    int badLine;  // 0: good
  } cases[] = {
      {"an hour of afters", "after 0.5 quit\nafter 3599.5 quit\n", 0},
      {"afters past the hour", "after 3000 quit\nafter 601 quit\nafter 5 quit\n", 2},
      {"an after past an at", "at 3500 quit\nafter 101 quit\n", 2},
      {"an at earlier than the clock waits for it", "after 3599 quit\nat 10 quit\nafter 2 quit\n", 3},
      {"gestures take their time", "after 3590 drag 1 2 3 4 over 20\nafter 0 quit\n", 2},
      {"the back key each second for an hour", hour, 0},
      {"and one more", hour + "after 1 quit\n", 3601},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ScriptParseResult r = parseScript(c.script, "s.txt");
    if (!c.badLine) {
      EXPECT_TRUE(r.ok()) << r.error;
      continue;
    }
    ASSERT_EQ(r.errors.size(), 1u) << r.error;  // said once, at the first line past it
    EXPECT_EQ(r.errors[0].rfind("s.txt:" + std::to_string(c.badLine) + ": starts at ", 0), 0u) << r.error;
    EXPECT_NE(r.error.find("a script's times add up to 3600 s at most"), std::string::npos) << r.error;
  }
}

// A pipe or a device may block or never end, so the kind of file has to be settled before its
// content is read. /dev/zero would otherwise supply bytes without end.
TEST(ScriptParse, OnlyARegularFileOfBoundedSizeIsReadAsAScript) {
  const std::string base = testing::TempDir() + "pv_script_kinds_" + std::to_string(getpid());
  ASSERT_EQ(mkfifo((base + ".fifo").c_str(), 0600), 0);
  {
    std::ofstream big(base + ".big");
    // With its newline each line is 1024 bytes. The lines are comments, so the size is the one
    // thing wrong with the file.
    std::string line(1023, '#');
    // The <= writes one line more than the limit holds: 8 MiB is 8192 lines of 1 KiB, so 8193 are
    // written and the file is 1 KiB too large.
    for (size_t i = 0; i <= (kScriptMaxBytes >> 10); ++i) big << line << '\n';
  }
  struct Case {
    std::string path, says;
  } cases[] = {
      {base + ".fifo", "not a regular file"},  // no writer: refused at once, not waited on
      {"/dev/zero", "not a regular file"},
      {base + ".big", "larger than 8 MiB"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    ScriptParseResult r = loadScript(c.path);
    EXPECT_FALSE(r.ok());
    EXPECT_NE(r.error.find("cannot read script '" + c.path + "': " + c.says), std::string::npos) << r.error;
  }
  std::remove((base + ".fifo").c_str());
  std::remove((base + ".big").c_str());
}

// A small scene:
//   root "scene"
//     "btn"   tag 3, z -1 (added last, but sorts first)
//     "main"  z 0
//       "btn"   tag 1, hidden
//       "Grid"  -> "item" tag 4, "item" tag 5, "label"
//     "popup" z 10
//       "btn"   tag 2
//       "label"
//       "Grid"  -> "deep" tag 4 -> "btn" tag 9
class NodePathTest : public ::testing::Test {
 protected:
  // Builds the tree drawn above. Names and tags repeat on purpose, so that a path has several
  // candidates and the search order decides between them.
  void SetUp() override {
    root_ = RefPtr<Node>(named("scene"));
    main_ = named("main");
    popup_ = named("popup");
    root_->addChild(main_, 0);
    root_->addChild(popup_, 10);
    mainBtn_ = named("btn", 1);
    mainBtn_->setVisible(false);
    main_->addChild(mainBtn_);
    mainGrid_ = named("Grid");
    main_->addChild(mainGrid_);
    item4_ = named("item", 4);
    item5_ = named("item", 5);
    mainGrid_->addChild(item4_);
    mainGrid_->addChild(item5_);
    deepLabel_ = named("label");
    mainGrid_->addChild(deepLabel_);
    popupBtn_ = named("btn", 2);
    popup_->addChild(popupBtn_);
    popupLabel_ = named("label");
    popup_->addChild(popupLabel_);
    Node* popupGrid = named("Grid");
    popup_->addChild(popupGrid);
    deep_ = named("deep", 4);
    popupGrid->addChild(deep_);
    deepBtn_ = named("btn", 9);
    deep_->addChild(deepBtn_);
    sceneBtn_ = named("btn", 3);
    root_->addChild(sceneBtn_, -1);
  }
  // Lets go of the tree first, then empties the autorelease pool, so that nodes from one test do
  // not linger into the next.
  void TearDown() override {
    root_ = RefPtr<Node>();
    drainAutoreleasePool();
  }

  // Nodes that need no tag get -1, which none of the paths in these tests ask for.
  static Node* named(const std::string& name, int tag = -1) {
    Node* n = Node::create();
    n->setName(name);
    n->setTag(tag);
    return n;
  }

  RefPtr<Node> root_;
  // Borrowed pointers into the tree: they own nothing and are usable only while root_ keeps the
  // tree alive.
  Node *main_, *popup_, *mainBtn_, *mainGrid_, *item4_, *item5_, *deepLabel_, *popupBtn_, *popupLabel_, *deep_,
      *deepBtn_, *sceneBtn_;
};

// The first segment may match at any depth, searched breadth first, and each later one must match
// a child of the node before it. A dead end does not stop the search: for "#4/#9" the first node
// with tag 4 is item4_, which has no children, so the search moves on to deep_ and finds deepBtn_.
TEST_F(NodePathTest, ResolvesByNamesTagsAndBreadthFirstOrder) {
  const std::vector<std::pair<std::string, Node*>> cases = {
      {"btn", sceneBtn_},           // shallowest, and lowest z among its siblings
      {"@btn", sceneBtn_},          // the script's '@' may stay on
      {"main/btn", mainBtn_},       // hidden nodes match
      {"popup/btn", popupBtn_},
      {"label", popupLabel_},       // breadth first: shallower beats earlier-but-deeper
      {"Grid/label", deepLabel_},
      {"#2", popupBtn_},
      {"Grid/#4", item4_},          // main before popup at the same depth
      {"Grid/item", item4_},        // first of two equal names: arrival order
      {"#5", item5_},
      {"popup/Grid/#4", deep_},
      {"Grid/#4/btn", deepBtn_},
      {"#4/#9", deepBtn_},
      {"scene", root_.get()},       // the root is the first node searched
      {"scene/main", main_},
      {"scene/main/Grid/#5", item5_},
  };
  for (auto& [path, want] : cases) {
    Node* got = resolveNodePath(root_.get(), path);
    EXPECT_EQ(got, want) << path << " -> " << (got ? got->getName() + "#" + std::to_string(got->getTag()) : "null");
  }
}

TEST_F(NodePathTest, NoMatchGivesNull) {
  // "main/item" fails because Grid lies between the two and a path may not skip a level.
  // "popup/main" names siblings, and "other/scene/main" asks for a node above the root. Empty
  // paths and empty segments also give null rather than matching something nearby.
  for (const char* path : {"nothing", "main/Grid/#99", "popup/main", "main/item", "Grid/#4/#4", "", "@", "a//b",
                           "main/", "other/scene/main"}) {
    EXPECT_EQ(resolveNodePath(root_.get(), path), nullptr) << path;
  }
  EXPECT_EQ(resolveNodePath(nullptr, "btn"), nullptr);
}

TEST_F(NodePathTest, SiblingOrderFollowsZThenArrival) {
  // The names tell the expected sorting, not the order of adding: late is added first but has z 5,
  // so early with z 2 must win.
  Node* late = named("twin");
  Node* early = named("twin");
  main_->addChild(late, 5);
  main_->addChild(early, 2);  // added later, but lower z
  EXPECT_EQ(resolveNodePath(root_.get(), "twin"), early);
  Node* first = named("pair");
  Node* second = named("pair");
  // With equal z the node added first wins, so the sort must keep arrival order.
  popup_->addChild(first, 1);
  popup_->addChild(second, 1);
  EXPECT_EQ(resolveNodePath(root_.get(), "pair"), first);
}

// A path point resolves to the middle of the node's box, carried through its parents' transforms.
// Centred on (100, 50), the 40 by 20 box has its middle right there, and popup's scale of 2 and
// offset of 10 give 10 + 2 * 100 = 210 and 10 + 2 * 50 = 110.
TEST_F(NodePathTest, ScriptPointIsCentreOfBoundingBoxInWorld) {
  popup_->setPosition(10, 10);
  popup_->setScale(2);
  popupBtn_->setContentSize(Size(40, 20));
  popupBtn_->setAnchorPoint(Vec2(0.5f, 0.5f));
  popupBtn_->setPosition(100, 50);
  Vec2 out;
  ScriptPoint p;
  p.isPath = true;
  p.path = "popup/btn";
  ASSERT_TRUE(resolveScriptPoint(p, root_.get(), &out));
  EXPECT_FLOAT_EQ(out.x, 210);
  EXPECT_FLOAT_EQ(out.y, 110);

  popupBtn_->setAnchorPoint(Vec2(0, 0));  // the box now starts at the position
  ASSERT_TRUE(resolveScriptPoint(p, root_.get(), &out));
  // The position is now the box's corner, so its middle is half a size further on, at (120, 60) in
  // popup, which gives (250, 130) in the world. A resolver that returned the node's position would
  // still answer (210, 110).
  EXPECT_FLOAT_EQ(out.x, 10 + 2 * (100 + 20));
  EXPECT_FLOAT_EQ(out.y, 10 + 2 * (50 + 10));

  // A path that matches nothing is reported through the return value, so callers must test it
  // before using out.
  p.path = "popup/none";
  EXPECT_FALSE(resolveScriptPoint(p, root_.get(), &out));

  // A point given as numbers is already in world coordinates and comes back unchanged, whatever
  // the tree's transforms are.
  ScriptPoint xy;
  xy.xy = Vec2(3, 4);
  ASSERT_TRUE(resolveScriptPoint(xy, root_.get(), &out));
  EXPECT_EQ(out, Vec2(3, 4));
}

}  // namespace
