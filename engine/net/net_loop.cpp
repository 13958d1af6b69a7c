/*
 * Polls registered network objects once a frame and builds curl transfer handles whose redirects
 * are held to the host first asked. pollAll() walks one process-wide list; attach() and detach()
 * may change it during the walk, so a polling flag decides whether a slot is erased at once or
 * only emptied. For a transfer, newTransfer() ties a RedirectGuard to the handle. beforeRequest()
 * notes there whether the first address was internal; on later hops it and openSocket() ask
 * redirectRefusal(), and failureText() reads the reason they leave. Emscripten builds leave the
 * curl half out.
 */
#include "engine/net/net_loop.h"

#ifndef __EMSCRIPTEN__
#include <arpa/inet.h>
#include <curl/curl.h>
#include <netinet/in.h>
#include <sys/socket.h>
#endif

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <vector>

#include "engine/core/director.h"

namespace pv::net {
namespace {

struct Pump {
  std::vector<Pollable*> items;
  bool polling = false;
};

// Built on first use, so an attach() from another file's static constructor finds the list ready.
Pump& pump() {
  static Pump p;
  return p;
}

}  // namespace

// The list keeps the bare pointer, so an object must detach before it is destroyed. A second
// attach adds no slot; otherwise the object would be polled twice a frame.
void attach(Pollable* p) {
  Pump& pm = pump();
  if (std::find(pm.items.begin(), pm.items.end(), p) == pm.items.end()) pm.items.push_back(p);
  // Never replace our own function while it runs; inside a poll we know it is
  // registered. Outside, (re)register each time in case the director was reset.
  if (!pm.polling) {
    Director::instance().schedule("net", [](double) { pollAll(); });
  }
}

void detach(Pollable* p) {
  Pump& pm = pump();
  // Null out instead of erasing: pollAll may be walking the list right now.
  for (auto& it : pm.items)
    if (it == p) it = nullptr;
  if (!pm.polling) pm.items.erase(std::remove(pm.items.begin(), pm.items.end(), nullptr), pm.items.end());
}

// An object that detaches and attaches again inside its own poll() gets a new slot at the end and
// is polled once more in the same round.
void pollAll() {
  Pump& pm = pump();
  if (pm.polling) return;
  pm.polling = true;
  // Index loop: call-backs may attach (appended, polled this round) or detach.
  for (size_t i = 0; i < pm.items.size(); ++i)
    if (Pollable* p = pm.items[i]) p->poll();
  // Emptied slots can go now that the index loop is over; erasing earlier would shift the next
  // object into a place already passed.
  pm.items.erase(std::remove(pm.items.begin(), pm.items.end(), nullptr), pm.items.end());
  pm.polling = false;
}

bool insidePoll() { return pump().polling; }

bool busy() {
  const auto& items = pump().items;
  // During a poll the list can hold emptied slots, so its size alone would not answer this.
  return std::any_of(items.begin(), items.end(), [](Pollable* p) { return p != nullptr; });
}

bool isHttpUrl(const std::string& url) {
  auto starts = [&](const char* prefix) {
    size_t n = std::char_traits<char>::length(prefix);
    if (url.size() <= n) return false;
    for (size_t i = 0; i < n; ++i)
      if (std::tolower(static_cast<unsigned char>(url[i])) != prefix[i]) return false;
    return true;
  };
  return starts("http://") || starts("https://");
}

#ifndef __EMSCRIPTEN__
// Transfers in a browser run on its fetch (web/fetch_transfer.cpp), not on curl.
void ensureCurl() {
  static std::once_flag once;
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

const char* noProxyList() {
  static const std::string list = [] {
    std::string s = "localhost,127.0.0.1,::1";
    const char* env = std::getenv("no_proxy");
    if (!env || !*env) env = std::getenv("NO_PROXY");
    if (env && *env) s = std::string(env) + "," + s;
    return s;
  }();
  return list.c_str();
}

bool isInternalAddress(const std::string& ip) {
  unsigned char a[16];
  if (inet_pton(AF_INET6, ip.c_str(), a) == 1) {
    static const unsigned char mapped[12] = {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0xff, 0xff};
    if (std::equal(mapped, mapped + 12, a)) {
      char v4[INET_ADDRSTRLEN];
      return inet_ntop(AF_INET, a + 12, v4, sizeof v4) && isInternalAddress(v4);
    }
    bool zero = std::all_of(a, a + 15, [](unsigned char b) { return b == 0; });
    return (zero && a[15] <= 1)                       // :: and ::1
           || (a[0] & 0xfe) == 0xfc                   // fc00::/7, unique local
           || (a[0] == 0xfe && (a[1] & 0xc0) == 0x80);  // fe80::/10, link-local
  }
  if (inet_pton(AF_INET, ip.c_str(), a) != 1) return false;
  // The mask covers 172.16 to 172.31: 31 & 0xf0 is 16 and matches, 32 & 0xf0 is 32 and does not.
  return a[0] == 127 || a[0] == 0 || a[0] == 10 || (a[0] == 172 && (a[1] & 0xf0) == 16) ||
         (a[0] == 192 && a[1] == 168) || (a[0] == 169 && a[1] == 254);
}

namespace {

// Lower-cased so that two spellings of a host compare equal; empty when curl cannot parse the URL,
// which redirectRefusal() treats as a refusal.
std::string hostOf(const std::string& url) {
  std::string host;
  CURLU* u = curl_url();
  char* h = nullptr;
  if (u && curl_url_set(u, CURLUPART_URL, url.c_str(), 0) == CURLUE_OK &&
      curl_url_get(u, CURLUPART_HOST, &h, 0) == CURLUE_OK && h) {
    host = h;
    for (char& c : host) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  }
  // Both calls accept null, so the failure paths need no branch of their own.
  curl_free(h);
  curl_url_cleanup(u);
  return host;
}

// Where the transfer stands: the URL it is about to ask and how many redirects led there.
long hopOf(CURL* e, std::string& url) {
  long hop = 0;
  char* at = nullptr;
  curl_easy_getinfo(e, CURLINFO_REDIRECT_COUNT, &hop);
  curl_easy_getinfo(e, CURLINFO_EFFECTIVE_URL, &at);
  // The text belongs to the handle, hence the copy.
  url = at ? at : "";
  return hop;
}

// Before each connection: no socket at all for an address a redirect may not reach.
curl_socket_t openSocket(void* user, curlsocktype, curl_sockaddr* addr) {
  auto* g = static_cast<RedirectGuard*>(user);
  char ip[INET6_ADDRSTRLEN] = {};
  if (addr->family == AF_INET)
    inet_ntop(AF_INET, &reinterpret_cast<sockaddr_in*>(&addr->addr)->sin_addr, ip, sizeof ip);
  else if (addr->family == AF_INET6)
    inet_ntop(AF_INET6, &reinterpret_cast<sockaddr_in6*>(&addr->addr)->sin6_addr, ip, sizeof ip);
  std::string url;
  long hop = hopOf(g->easy, url);
  std::string why = redirectRefusal(*g, hop, url, ip);
  if (!why.empty()) {
    // Kept because curl itself would only report a failed connection; failureText() prefers this
    // reason.
    g->refused = why;
    return CURL_SOCKET_BAD;
  }
  // Close-on-exec keeps programs the game starts, such as the link opener, from inheriting the
  // connection.
  return socket(addr->family, addr->socktype | SOCK_CLOEXEC, addr->protocol);
}

// Before each request, on a new or a reused connection.
int beforeRequest(void* user, char* ip, char*, int, int) {
  auto* g = static_cast<RedirectGuard*>(user);
  std::string url;
  long hop = hopOf(g->easy, url);
  if (hop == 0) {
    // Noted from the address really used, before any redirect, because the checks on later hops
    // depend on it.
    g->homeInternal = isInternalAddress(ip);
    return CURL_PREREQFUNC_OK;
  }
  // Assigned even when empty: a reason left by openSocket() for one address is cleared once a
  // request may go ahead on another.
  g->refused = redirectRefusal(*g, hop, url, ip);
  return g->refused.empty() ? CURL_PREREQFUNC_OK : CURL_PREREQFUNC_ABORT;
}

}  // namespace

std::string failureText(const RedirectGuard& g, const char* errorText, int curlCode) {
  if (!g.refused.empty()) return g.refused;
  return errorText[0] ? errorText : curl_easy_strerror(static_cast<CURLcode>(curlCode));
}

std::string redirectRefusal(const RedirectGuard& g, long hop, const std::string& url, const std::string& ip) {
  if (hop == 0) return "";
  std::string host = hostOf(url);
  // The match is exact: from shop.example, a redirect to cdn.shop.example is refused.
  if (host.empty() || host != g.host) return "redirected to another host: " + (host.empty() ? url : host);
  if (!g.homeInternal && isInternalAddress(ip))
    return "redirected to a loopback, private or link-local address: " + ip;
  return "";
}

CURL* newTransfer(const std::string& url, const TransferLimits& limits, BodyWriter write, void* user,
                  char* errorText, RedirectGuard& guard) {
  CURL* e = curl_easy_init();
  if (!e) return nullptr;
  curl_easy_setopt(e, CURLOPT_URL, url.c_str());
  curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(e, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 1L);
  curl_easy_setopt(e, CURLOPT_MAXREDIRS, kMaxRedirects);
  // The handle stores the guard's address below, so the guard must neither move nor die before the
  // handle does. The same holds for `user` and `errorText`.
  guard = RedirectGuard{hostOf(url), false, "", e};
  curl_easy_setopt(e, CURLOPT_OPENSOCKETFUNCTION, openSocket);
  curl_easy_setopt(e, CURLOPT_OPENSOCKETDATA, &guard);
  curl_easy_setopt(e, CURLOPT_PREREQFUNCTION, beforeRequest);
  curl_easy_setopt(e, CURLOPT_PREREQDATA, &guard);
  curl_easy_setopt(e, CURLOPT_NOPROXY, noProxyList());
  // curl rejects negative timeouts, so they are raised to 0 first.
  curl_easy_setopt(e, CURLOPT_CONNECTTIMEOUT, static_cast<long>(std::max(0, limits.connectTimeout)));
  curl_easy_setopt(e, CURLOPT_TIMEOUT, static_cast<long>(std::max(0, limits.totalTimeout)));
  curl_easy_setopt(e, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(limits.maxBody));
  // The stall rule needs both values; with either at 0 curl's speed check stays off.
  if (limits.stallSeconds > 0 && limits.stallBytes > 0) {
    curl_easy_setopt(e, CURLOPT_LOW_SPEED_TIME, static_cast<long>(limits.stallSeconds));
    curl_easy_setopt(e, CURLOPT_LOW_SPEED_LIMIT, static_cast<long>(limits.stallBytes));
  }
  curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, write);
  curl_easy_setopt(e, CURLOPT_WRITEDATA, user);
  curl_easy_setopt(e, CURLOPT_ERRORBUFFER, errorText);
  return e;
}
#endif

}  // namespace pv::net
