#include "engine/net/url_opener.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/text.h"
#include "engine/core/trace.h"
#include "engine/net/net_loop.h"

extern char** environ;

namespace pv {
namespace {

struct OpenerState {
  bool enabled = false;
  std::string program = "xdg-open";
  std::vector<pid_t> children;
};

OpenerState& state() {
  static OpenerState s;
  return s;
}

// Collects exited openers from the frame loop, so none lingers as a zombie.
struct Reaper : net::Pollable {
  void poll() override {
    UrlOpener::reap();
    if (state().children.empty()) net::detach(this);
  }
};
Reaper s_reaper;

}  // namespace

void UrlOpener::setEnabled(bool on) { state().enabled = on; }
bool UrlOpener::isEnabled() { return state().enabled; }
void UrlOpener::setOpenerProgram(const std::string& program) { state().program = program; }

bool UrlOpener::isAllowedScheme(const std::string& url) {
  size_t colon = url.find(':');
  if (colon == std::string::npos || colon == 0) return false;
  std::string scheme;
  for (size_t i = 0; i < colon; ++i) scheme += static_cast<char>(std::tolower(static_cast<unsigned char>(url[i])));
  // Control characters have no place in a link and could confuse the opener.
  if (std::any_of(url.begin(), url.end(), [](unsigned char c) { return c < 0x20 || c == 0x7f; })) return false;
  if (scheme == "http" || scheme == "https") return url.compare(colon, 3, "://") == 0 && url.size() > colon + 3;
  return scheme == "market" && url.size() > colon + 1;
}

void UrlOpener::reap() {
  auto& kids = state().children;
  kids.erase(std::remove_if(kids.begin(), kids.end(),
                            [](pid_t pid) {
                              int status = 0;
                              pid_t r = ::waitpid(pid, &status, WNOHANG);
                              return r == pid || (r < 0 && errno == ECHILD);
                            }),
             kids.end());
}

bool openURL(const std::string& url) {
  TraceEvent("url").str("url", url).emit();
  log("open link: %s", printable(url).c_str());
  UrlOpener::reap();
  OpenerState& s = state();
  if (!s.enabled) return false;
  if (!UrlOpener::isAllowedScheme(url)) {
    log("open link: not handed on, only http, https and market links are opened");
    return false;
  }

  posix_spawn_file_actions_t fa;
  posix_spawn_file_actions_init(&fa);
  posix_spawn_file_actions_addopen(&fa, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
  std::string prog = s.program, arg = url;
  char* argv[] = {prog.data(), arg.data(), nullptr};
  pid_t pid = 0;
  int rc = ::posix_spawnp(&pid, prog.c_str(), &fa, nullptr, argv, environ);
  posix_spawn_file_actions_destroy(&fa);
  if (rc != 0) {
    log("open link: cannot start %s: %s", prog.c_str(), std::strerror(rc));
    return false;
  }
  s.children.push_back(pid);
  net::attach(&s_reaper);
  return true;
}

}  // namespace pv
