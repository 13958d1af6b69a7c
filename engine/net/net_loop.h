// The frame-loop pump shared by the network parts: one per-frame function
// ("net" on the director) polls every live client, so all network call-backs
// run on the main thread, inside a poll.
#pragma once
#include <cstddef>
#include <string>

typedef void CURL;

namespace pv::net {

class Pollable {
 public:
  virtual void poll() = 0;

 protected:
  ~Pollable() = default;
};

// Registered objects are polled by pollAll() until they unregister.
// Registering also makes sure the director runs pollAll() every frame.
void attach(Pollable* p);
void detach(Pollable* p);

// Polls every registered object once. Safe to re-enter from a call-back
// (the nested call does nothing) and to attach/detach from inside.
void pollAll();
bool insidePoll();
// Whether any transfer (or opener child) is still under way.
bool busy();

// Transfers: http and https only (also for redirects), loopback never goes
// through a proxy, and curl's global state is set up once. A redirect is
// followed only on the host that was asked, at most kMaxRedirects times, and
// never to a loopback, private or link-local address unless that host itself
// is one.
void ensureCurl();
bool isHttpUrl(const std::string& url);
// Value for CURLOPT_NOPROXY: the environment's list plus the loopback names.
const char* noProxyList();

// What a client sets per transfer. Seconds, 0 for none.
struct TransferLimits {
  int connectTimeout = 30;
  int totalTimeout = 60;  // whole transfer, connect included
  size_t maxBody = 0;     // bytes
  // A transfer slower than stallBytes a second for stallSeconds in a row (a server
  // that accepts and never answers, or drips) ends as a network failure.
  int stallSeconds = 20;
  int stallBytes = 100;
};
constexpr long kMaxRedirects = 3;

// What a transfer's redirects are held to; lives as long as its handle.
struct RedirectGuard {
  std::string host;         // of the URL asked for
  bool homeInternal = false;  // that host's address is loopback, private or link-local
  std::string refused;      // why a redirect was not followed (empty: none was refused)
  CURL* easy = nullptr;
};
// Loopback (and 0.0.0.0, which reaches this machine), private or link-local, IPv4
// or IPv6 (mapped IPv4 too); false for anything else, names included.
bool isInternalAddress(const std::string& ip);
// Why a transfer asked of `g.host` may not go on to `url` at `ip` after `hop`
// redirects; empty when it may.
std::string redirectRefusal(const RedirectGuard& g, long hop, const std::string& url, const std::string& ip);

// Why a transfer failed, for its log line: a refused redirect, else curl's own text.
std::string failureText(const RedirectGuard& g, const char* errorText, int curlCode);

using BodyWriter = size_t (*)(char* data, size_t size, size_t count, void* user);
// A transfer handle for `url` with the settings every transfer shares (the
// protocols, redirects, proxy rule and no signals) and the given limits; the
// body goes to write(..., user), curl's error text to errorText (of
// CURL_ERROR_SIZE bytes); `guard` holds its redirects and says why one was
// refused. Null when curl cannot make one.
CURL* newTransfer(const std::string& url, const TransferLimits& limits, BodyWriter write, void* user,
                  char* errorText, RedirectGuard& guard);

}  // namespace pv::net
