// SIGTERM, SIGINT and SIGHUP end a run as a quit does, headless or in a window:
// status 0, the trace's last line a `quit`, the store's writes and the screenshots
// on disk. A headless run is kept on the real clock by a promotion server that
// never answers (frames keep to the clock while a transfer is under way, for 5 s),
// so the signal comes while the game is still playing; a window plays on the clock.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <memory>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "engine/core/log.h"
#include "engine/store/kv_store.h"
#include "tests/support/game_run.h"
#include "tests/support/http_server.h"
#include "tests/support/temp_dir.h"
#include "tests/desktop/xvfb.h"

namespace {

using pvtest::TempDir;

bool traceHas(const std::string& path, const std::string& what) {
  std::ifstream f(path);
  std::stringstream ss;
  ss << f.rdbuf();
  return ss.str().find(what) != std::string::npos;
}

struct SignalCase {
  int sig;
  const char* name;
  bool window;
};

void PrintTo(const SignalCase& c, std::ostream* os) { *os << c.name << (c.window ? " to a window" : " headless"); }

class EndSignal : public ::testing::TestWithParam<SignalCase> {};

TEST_P(EndSignal, EndsTheRunAsAQuitDoes) {
  const SignalCase& c = GetParam();
  pv::setLogToStderr(false);
  pvtest::HttpServer server;
  pvtest::HttpServer::Route hang{pvtest::HttpServer::Mode::Hang, 200, ""};
  server.set("/harbingale_extra/universal/back_exit.xml", hang);
  server.set("/harbingale_extra/universal/start_universal_landscape.txt", hang);
  std::unique_ptr<pvtest::Xvfb> display;
  if (c.window) {
    display = std::make_unique<pvtest::Xvfb>(1280, 720);
    ASSERT_TRUE(display->ready()) << "cannot start Xvfb";
  }
  TempDir work, data, shots;
  std::string script = work.file("script.txt"), trace = work.file("trace.jsonl"), err = work.file("stderr.txt");
  std::ofstream(script) << "kv endSignal string kept\nscreenshot before.png\n";
  std::vector<std::string> argv = {pvtest::gameBinary(), "--verbose", "--script", script, "--trace", trace,
                                   "--data", data.path(), "--shots", shots.path(), "--promo-host", server.host()};
  if (!c.window) argv.insert(argv.begin() + 1, "--headless");
  pid_t pid = fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    if (!freopen(err.c_str(), "w", stderr)) _exit(126);
    if (display) {
      setenv("DISPLAY", display->display().c_str(), 1);
      setenv("SDL_AUDIODRIVER", "dummy", 1);
      // A window's system libraries (D-Bus, the display's) keep memory to the end of
      // the process; the sanitizer build checks the game's own leaks headless.
      setenv("LSAN_OPTIONS", "detect_leaks=0", 1);
    }
    std::vector<char*> cargv;
    for (auto& a : argv) cargv.push_back(a.data());
    cargv.push_back(nullptr);
    execv(cargv[0], cargv.data());
    _exit(127);
  }
  // The catalogue is asked for at the splash: from then on the game plays on the clock.
  auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  while (!traceHas(trace, "\"ev\":\"http\"") && std::chrono::steady_clock::now() < deadline)
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  ASSERT_EQ(kill(pid, c.sig), 0);
  int st = 0;
  ASSERT_EQ(waitpid(pid, &st, 0), pid);
  ASSERT_TRUE(WIFEXITED(st)) << "ended by signal " << WTERMSIG(st);
  EXPECT_EQ(WEXITSTATUS(st), 0);

  pvtest::Trace t(trace);
  ASSERT_FALSE(t.lines().empty());
  const pvtest::TraceLine& last = t.lines().back();
  EXPECT_EQ(last.ev, "quit");
  EXPECT_EQ(last.integer("code"), 0);
  // Ended by the signal, not by the headless limit after the transfer gave up.
  EXPECT_LT(last.t, 5.0) << t.text();
  EXPECT_TRUE(traceHas(err, std::string(c.name) + ": the run ends"));
  EXPECT_TRUE(std::filesystem::exists(shots.file("before.png")));
  pv::KeyValueStore store;
  ASSERT_TRUE(store.open(data.path()));
  EXPECT_EQ(store.getStringForKey("endSignal"), "kept");
}

INSTANTIATE_TEST_SUITE_P(Each, EndSignal,
                         ::testing::Values(SignalCase{SIGTERM, "SIGTERM", false}, SignalCase{SIGINT, "SIGINT", false},
                                           SignalCase{SIGHUP, "SIGHUP", false}, SignalCase{SIGTERM, "SIGTERM", true},
                                           SignalCase{SIGINT, "SIGINT", true}, SignalCase{SIGHUP, "SIGHUP", true}),
                         [](const auto& info) {
                           return std::string(info.param.window ? "Window" : "Headless") + info.param.name;
                         });

}  // namespace
