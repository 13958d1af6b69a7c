// The command line's parser: the engine's options and those a game registers, with
// their help lines, read from argv.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/run/runner.h"

namespace {

// Holds what one command line gave. The tests read status first, 0 for accepted and 2 for refused,
// then options in the first case and err in the second.
struct Parsed {
  int status;
  pv::RunOptions options;
  std::string err;
};

// Takes its words by value, since argv holds writable pointers into those very strings. The
// program name goes in first, before the pointers are taken: an insertion after that could move
// the strings and leave the pointers dangling.
Parsed parse(std::vector<std::string> args) {
  args.insert(args.begin(), "pennyvale");
  std::vector<char*> argv;
  for (auto& a : args) argv.push_back(a.data());
  Parsed p;
  p.status = pv::parseCommandLine(static_cast<int>(argv.size()), argv.data(), p.options, p.err);
  return p;
}

// A game's options: a value it checks itself and a flag, as the game registers its own.
const bool registered = [] {
  // Runs while the program's statics are set up, so both options exist before a test body parses
  // anything. The bool before the handler picks the half of the help: false lists --stage above
  // "testing and demos:", true lists --quiet-links below it.
  pv::addOption({"--stage", "N", "start at stage N", false, [](const char* v, pv::RunOptions& o) -> std::string {
                   unsigned long long n = 0;
                   // The parser has to refuse 4, which is over the bound of 3, and 03, because n <
                   // 1 would let either number through. That second check is for 0. An empty
                   // string returned means the value was taken.
                   if (!pv::parseWholeNumber(v, 3, n) || n < 1) return "--stage takes a stage from 1 to 3";
                   o.level = static_cast<int>(n);
                   return "";
                 }});
  pv::addOption({"--quiet-links", "", "keep every link in", true, [](const char*, pv::RunOptions& o) -> std::string {
                   o.noLinks = true;
                   return "";
                 }});
  return true;
}();

TEST(Options, TheGamesOptionsAreReadBesideTheEnginesAndRefusedAsTheGameSays) {
  // The flag stands right before --seed 9, so a flag that swallowed the next word would show up as
  // a wrong seed or a refusal.
  Parsed ok = parse({"--stage", "3", "--headless", "--quiet-links", "--seed", "9"});
  ASSERT_EQ(ok.status, 0) << ok.err;
  EXPECT_EQ(ok.options.level, 3);
  EXPECT_TRUE(ok.options.noLinks);
  EXPECT_TRUE(ok.options.headless);
  EXPECT_EQ(ok.options.seed, 9u);

  struct Case {
    std::vector<std::string> args;
    std::string err;
  } cases[] = {
      {{"--stage", "4"}, "--stage takes a stage from 1 to 3"},
      {{"--stage", "0"}, "--stage takes a stage from 1 to 3"},
      {{"--stage", "03"}, "--stage takes a stage from 1 to 3"},
      {{"--stage"}, "--stage needs a value"},
      {{"--level", "2"}, "unknown option --level"},  // the engine has no levels of its own
      {{"--quiet-links=1"}, "unknown option --quiet-links=1"},
  };
  for (const Case& c : cases) {
    Parsed p = parse(c.args);
    EXPECT_EQ(p.status, 2) << c.args[0];
    EXPECT_EQ(p.err, c.err);
  }
}

TEST(Options, HelpAndSynopsisListEveryOptionOnce) {
  const std::string help = pv::helpText(), usage = pv::usage();
  const size_t testing = help.find("testing and demos:");
  ASSERT_NE(testing, std::string::npos);
  EXPECT_LT(help.find("  --stage N           start at stage N\n"), testing) << help;
  EXPECT_GT(help.find("  --quiet-links       keep every link in\n"), testing) << help;
  for (const char* o : {"[--stage N]", "[--quiet-links]", "[--headless]", "[--trace FILE|-]"}) {
    const size_t at = usage.find(o);
    EXPECT_NE(at, std::string::npos) << o << "\n" << usage;
    // Searching again from one past the first hit proves that the option is listed once.
    EXPECT_EQ(usage.find(o, at + 1), std::string::npos) << o;
  }
  // Here end - start is the length of a line without its newline, so 100 characters still pass and
  // 101 do not.
  for (size_t start = 0, end; (end = usage.find('\n', start)) != std::string::npos; start = end + 1)
    EXPECT_LE(end - start, 100u) << usage;
}

}  // namespace
