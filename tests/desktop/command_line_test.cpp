// The desktop options: --version, --help, and what a player's terminal shows.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>

#include "app/game_options.h"
#include "engine/run/runner.h"
#include "tests/support/game_run.h"

namespace {

// The game's own options join the engine's as in the game's main().
const bool registered = (registerGameOptions(), true);

TEST(CommandLine, DesktopOptions) {
  struct Case {
    std::vector<std::string> args;
    bool fullscreen, verbose, noLinks;
  };
  const Case cases[] = {
      {{}, false, false, false},
      {{"--fullscreen"}, true, false, false},
      {{"--verbose", "--no-links"}, false, true, true},
  };
  for (const auto& c : cases) {
    std::vector<std::string> args = {"pennyvale"};
    args.insert(args.end(), c.args.begin(), c.args.end());
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    pv::RunOptions o;
    std::string err;
    ASSERT_EQ(pv::parseCommandLine(static_cast<int>(argv.size()), argv.data(), o, err), 0) << err;
    EXPECT_EQ(o.fullscreen, c.fullscreen);
    EXPECT_EQ(o.verbose, c.verbose);
    EXPECT_EQ(o.noLinks, c.noLinks);
  }
}

// Every option of the synopsis is explained by --help and in the docs.
TEST(CommandLine, HelpAndDocsListEveryOption) {
  std::string help = pv::helpText();
  std::ifstream docFile(std::string(PV_SOURCE_DIR) + "/docs/command-line.md");
  std::stringstream doc;
  doc << docFile.rdbuf();
  std::string usage = pv::usage();
  std::set<std::string> options;
  const std::regex option("--[a-z-]+");
  for (std::sregex_iterator it(usage.begin(), usage.end(), option), end; it != end; ++it)
    options.insert(it->str());
  EXPECT_GE(options.size(), 18u);
  for (const std::string& o : options) {
    EXPECT_NE(help.find("  " + o + " "), std::string::npos) << o << " is not in --help";
    EXPECT_NE(doc.str().find("`" + o), std::string::npos) << o << " is not in docs/command-line.md";
  }
}

TEST(CommandLine, VersionHelpAndQuietLogs) {
  pvtest::TempDir data;
  // --version and --help print and end the run before anything starts.
  for (const char* flag : {"--version", "--help"}) {
    pvtest::RunResult r = pvtest::runGame("", {flag}, data.path());
    EXPECT_EQ(r.status, 0) << flag;
    EXPECT_TRUE(r.trace.lines().empty()) << flag;
  }
  FILE* p = popen(("'" + pvtest::gameBinary() + "' --version").c_str(), "r");
  ASSERT_NE(p, nullptr);
  char line[128] = {};
  ASSERT_NE(fgets(line, sizeof line, p), nullptr);
  pclose(p);
  EXPECT_TRUE(std::regex_match(std::string(line), std::regex("pennyvale [0-9]+\\.[0-9]+(\\.[0-9]+)?\n"))) << line;

  // The game's debug lines are in the trace either way, on the terminal only with --verbose.
  pvtest::TempDir quietData, verboseData;
  pvtest::RunResult quiet = pvtest::runGame("", {"--until", "1"}, quietData.path());
  pvtest::RunResult verbose = pvtest::runGame("", {"--until", "1", "--verbose"}, verboseData.path());
  ASSERT_EQ(quiet.status, 0);
  ASSERT_EQ(verbose.status, 0);
  EXPECT_EQ(quiet.stderrText, "");
  EXPECT_NE(verbose.stderrText.find("\nassets: "), std::string::npos) << verbose.stderrText;
  EXPECT_EQ(quiet.trace.all("log").size(), verbose.trace.all("log").size());
  EXPECT_FALSE(quiet.trace.all("log").empty());
}

// A window on a machine whose sound device cannot be opened: one line says so,
// none of the sound libraries' own.
TEST(QuietLogs, NoSoundDeviceIsOneLine) {
  pvtest::TempDir data;
  std::string err = data.file("stderr.txt");
  std::string cmd = "SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=alsa AUDIODEV=hw:97,0 '" + pvtest::gameBinary() +
                    "' --until 0.5 --data '" + data.path() + "' > /dev/null 2> '" + err + "'";
  int rc = std::system(cmd.c_str());
  ASSERT_TRUE(WIFEXITED(rc) && WEXITSTATUS(rc) == 0);
  std::ifstream in(err);
  std::vector<std::string> lines;
  for (std::string l; std::getline(in, l);) lines.push_back(l);
  ASSERT_EQ(lines.size(), 1u) << (lines.empty() ? "" : lines[0] + "\n" + lines.back());
  EXPECT_EQ(lines[0].rfind("audio: no sound device (", 0), 0u) << lines[0];
}

}  // namespace
