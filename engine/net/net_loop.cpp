#include "engine/net/net_loop.h"

#ifndef __EMSCRIPTEN__
#include <curl/curl.h>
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

Pump& pump() {
  static Pump p;
  return p;
}

}  // namespace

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

void pollAll() {
  Pump& pm = pump();
  if (pm.polling) return;
  pm.polling = true;
  // Index loop: call-backs may attach (appended, polled this round) or detach.
  for (size_t i = 0; i < pm.items.size(); ++i)
    if (Pollable* p = pm.items[i]) p->poll();
  pm.items.erase(std::remove(pm.items.begin(), pm.items.end(), nullptr), pm.items.end());
  pm.polling = false;
}

bool insidePoll() { return pump().polling; }

bool busy() {
  const auto& items = pump().items;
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

CURL* newTransfer(const std::string& url, const TransferLimits& limits, BodyWriter write, void* user,
                  char* errorText) {
  CURL* e = curl_easy_init();
  if (!e) return nullptr;
  curl_easy_setopt(e, CURLOPT_URL, url.c_str());
  curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(e, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 1L);
  curl_easy_setopt(e, CURLOPT_MAXREDIRS, 5L);
  curl_easy_setopt(e, CURLOPT_NOPROXY, noProxyList());
  curl_easy_setopt(e, CURLOPT_CONNECTTIMEOUT, static_cast<long>(std::max(0, limits.connectTimeout)));
  curl_easy_setopt(e, CURLOPT_TIMEOUT, static_cast<long>(std::max(0, limits.totalTimeout)));
  curl_easy_setopt(e, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(limits.maxBody));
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
