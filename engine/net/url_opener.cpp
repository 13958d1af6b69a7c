#include "engine/net/url_opener.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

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

// The store's web pages for market://details?... and market://search?...
constexpr const char* kStoreWebBase = "https://play.google.com/store/";

// A started child: an opener, or the query whether market links have a handler.
struct Child {
  enum class Kind { Opener, MarketOpener, HandlerQuery } kind;
  pid_t pid;
  std::string url;    // the market link, for the two market kinds
  int out = -1;       // HandlerQuery: its standard output
  std::string answer;
  OpenDone done;      // told how the link fared, once, by the last child of its chain
};

struct OpenerState {
  bool enabled = false;
  bool off = false;
  UrlOpener::Gate gate;
  std::string program = "xdg-open";
  std::string handlerQuery = "xdg-mime";
  std::vector<Child> children;
};

OpenerState& state() {
  static OpenerState s;
  return s;
}

// Collects exited children from the frame loop, so none lingers as a zombie.
struct Reaper : net::Pollable {
  void poll() override {
    UrlOpener::reap();
    if (state().children.empty()) net::detach(this);
  }
};
Reaper s_reaper;

// Starts `argv` with standard input from /dev/null and, when `out` is given, its
// standard output into a pipe read without blocking. 0 on failure (logged).
pid_t spawn(std::vector<std::string> argv, int* out) {
  // A missing opener is worth a line on the terminal; a missing handler query is not.
  auto report = out ? &log : &warn;
#ifdef __EMSCRIPTEN__
  // A browser starts no programs; its links open in a tab (handOnURL).
  report("open link: cannot start %s in a browser", argv[0].c_str());
  return 0;
#endif
  int pipeFd[2] = {-1, -1};
  if (out && ::pipe2(pipeFd, O_CLOEXEC | O_NONBLOCK) != 0) {
    report("open link: no pipe: %s", std::strerror(errno));
    return 0;
  }
  posix_spawn_file_actions_t fa;
  posix_spawn_file_actions_init(&fa);
  posix_spawn_file_actions_addopen(&fa, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
  if (out) posix_spawn_file_actions_adddup2(&fa, pipeFd[1], STDOUT_FILENO);
  // The terminal, not the pipe the game reads the libraries' lines from: an opener's
  // browser outlives the game, and a pipe without a reader would end it.
  if (gameStderrFd() != STDERR_FILENO) posix_spawn_file_actions_adddup2(&fa, gameStderrFd(), STDERR_FILENO);
  std::vector<char*> args;
  for (auto& a : argv) args.push_back(a.data());
  args.push_back(nullptr);
  pid_t pid = 0;
  int rc = ::posix_spawnp(&pid, argv[0].c_str(), &fa, nullptr, args.data(), environ);
  posix_spawn_file_actions_destroy(&fa);
  if (out) {
    ::close(pipeFd[1]);
    if (rc == 0)
      *out = pipeFd[0];
    else
      ::close(pipeFd[0]);
  }
  if (rc != 0) {
    report("open link: cannot start %s: %s", argv[0].c_str(), std::strerror(rc));
    return 0;
  }
  return pid;
}

bool startChild(Child::Kind kind, const std::string& arg, const std::string& marketUrl = "", OpenDone done = {}) {
  OpenerState& s = state();
  Child c{kind, 0, marketUrl, -1, {}, std::move(done)};
  if (kind == Child::Kind::HandlerQuery)
    c.pid = spawn({s.handlerQuery, "query", "default", "x-scheme-handler/market"}, &c.out);
  else
    c.pid = spawn({s.program, arg}, nullptr);
  if (!c.pid) return false;
  s.children.push_back(std::move(c));
  net::attach(&s_reaper);
  return true;
}

bool openStoreWebPage(const std::string& marketUrl, OpenDone done) {
  std::string web = UrlOpener::storeWebPage(marketUrl);
  if (web.empty()) {
    log("open link: no web page for %s", printable(marketUrl).c_str());
    return false;
  }
  log("open link: the store's web page %s", printable(web).c_str());
  return startChild(Child::Kind::Opener, web, "", std::move(done));
}

// The web page as the last way out; when even that cannot start, the link failed.
void fallBackToWebPage(const std::string& marketUrl, OpenDone done) {
  OpenDone copy = done;
  if (!openStoreWebPage(marketUrl, std::move(done)) && copy) copy(false);
}

void drain(Child& c) {
  if (c.out < 0) return;
  char buf[256];
  ssize_t n;
  while ((n = ::read(c.out, buf, sizeof buf)) > 0)
    if (c.answer.size() < 4096) c.answer.append(buf, static_cast<size_t>(n));
}

// What an exited child leads to: a market link goes on to its handler or, failing
// that, to the store's web page.
void finished(Child c, int status) {
  bool ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
  if (c.kind == Child::Kind::HandlerQuery) {
    std::string handler = c.answer;
    while (!handler.empty() && std::isspace(static_cast<unsigned char>(handler.back()))) handler.pop_back();
    if (ok && !handler.empty()) {
      if (!startChild(Child::Kind::MarketOpener, c.url, c.url, c.done)) fallBackToWebPage(c.url, c.done);
    } else {
      log("open link: the desktop has no handler for market links");
      fallBackToWebPage(c.url, c.done);
    }
  } else if (c.kind == Child::Kind::MarketOpener && !ok) {
    log("open link: the desktop could not open the market link");
    fallBackToWebPage(c.url, c.done);
  } else {
    if (!ok) log("open link: the desktop's opener failed (status %d)", WIFEXITED(status) ? WEXITSTATUS(status) : -1);
    if (c.done) c.done(ok);
  }
}

}  // namespace

void UrlOpener::setEnabled(bool on) { state().enabled = on; }
bool UrlOpener::isEnabled() { return state().enabled; }
void UrlOpener::setLinksOff(bool off) { state().off = off; }
bool UrlOpener::linksOff() { return state().off; }
void UrlOpener::setGate(Gate gate) { state().gate = std::move(gate); }
void UrlOpener::setOpenerProgram(const std::string& program) { state().program = program; }
void UrlOpener::setHandlerQueryProgram(const std::string& program) { state().handlerQuery = program; }

static std::string lowerScheme(const std::string& url, size_t colon) {
  std::string scheme;
  for (size_t i = 0; i < colon; ++i) scheme += static_cast<char>(std::tolower(static_cast<unsigned char>(url[i])));
  return scheme;
}

bool UrlOpener::isAllowedScheme(const std::string& url) {
  size_t colon = url.find(':');
  if (colon == std::string::npos || colon == 0) return false;
  std::string scheme = lowerScheme(url, colon);
  // Control characters have no place in a link and could confuse the opener.
  if (std::any_of(url.begin(), url.end(), [](unsigned char c) { return c < 0x20 || c == 0x7f; })) return false;
  if (scheme == "http" || scheme == "https") return url.compare(colon, 3, "://") == 0 && url.size() > colon + 3;
  return scheme == "market" && url.size() > colon + 1;
}

std::string UrlOpener::storeWebPage(const std::string& url) {
  size_t colon = url.find(':');
  if (colon == std::string::npos || lowerScheme(url, colon) != "market" || !isAllowedScheme(url)) return {};
  std::string rest = url.substr(colon + 1);
  if (rest.rfind("//", 0) == 0) rest.erase(0, 2);
  // The same query on the web: details?id=... is an app's page, search?q=... a search.
  for (const char* page : {"details?", "search?"}) {
    size_t n = strlen(page);
    if (rest.compare(0, n, page) == 0 && rest.size() > n)
      return std::string(kStoreWebBase) + (page[0] == 'd' ? "apps/" : "") + rest;
  }
  return {};
}

void UrlOpener::reap() {
  auto& kids = state().children;
  std::vector<std::pair<Child, int>> done;
  for (auto it = kids.begin(); it != kids.end();) {
    drain(*it);
    int status = 0;
    pid_t r = ::waitpid(it->pid, &status, WNOHANG);
    if (r == it->pid || (r < 0 && errno == ECHILD)) {
      drain(*it);
      if (it->out >= 0) ::close(it->out);
      done.emplace_back(std::move(*it), r == it->pid ? status : 0);
      it = kids.erase(it);
    } else {
      ++it;
    }
  }
  // After the bookkeeping: what comes next may start children of its own.
  for (auto& [c, status] : done) finished(std::move(c), status);
}

bool openURL(const std::string& url) {
  TraceEvent("url").str("url", url).emit();
  log("open link: %s", printable(url).c_str());
  UrlOpener::reap();
  OpenerState& s = state();
  if (s.off) {
    log("open link: links are off");
    return false;
  }
  if (s.gate) {
    s.gate(url);
    return false;
  }
  return handOnURL(url);
}

#ifdef __EMSCRIPTEN__
// In a browser a link opens in a new tab, a market link as the store's web page. A
// browser opens tabs only right after a tap: when the grown-up's finger is still on the
// button, the tab opens as it lifts.
EM_JS(int, pv_js_open_tab, (const char* urlPtr), {
  var url = UTF8ToString(urlPtr);
  var open = function() { window.open(url, "_blank", "noopener,noreferrer"); };
  var active = navigator.userActivation ? navigator.userActivation.isActive : true;
  if (active) {
    open();
    return 1;
  }
  var events = ["touchend", "mouseup", "keyup"];
  var once = function() {
    events.forEach(function(e) { document.removeEventListener(e, once, true); });
    setTimeout(open, 0);  // the lift still counts as the tap, once its own handling is done
  };
  events.forEach(function(e) { document.addEventListener(e, once, true); });
  return 1;
});
#endif

bool handOnURL(const std::string& url, OpenDone done) {
  if (!state().enabled) return false;
  if (!UrlOpener::isAllowedScheme(url)) {
    log("open link: not handed on, only http, https and market links are opened");
    return false;
  }
  size_t colon = url.find(':');
#ifdef __EMSCRIPTEN__
  std::string page = lowerScheme(url, colon) == "market" ? UrlOpener::storeWebPage(url) : url;
  if (page.empty()) {
    log("open link: no web page for %s", printable(url).c_str());
    return false;
  }
  if (EM_ASM_INT({ return typeof window === "object" ? 1 : 0; }) == 0) return false;
  log("open link: a new tab for %s", printable(page).c_str());
  return pv_js_open_tab(page.c_str()) != 0;
#endif
  // Whether the desktop can take market links is asked first; the answer comes in the frame loop.
  if (lowerScheme(url, colon) == "market")
    return startChild(Child::Kind::HandlerQuery, "", url, done) || openStoreWebPage(url, done);
  return startChild(Child::Kind::Opener, url, "", std::move(done));
}

}  // namespace pv
