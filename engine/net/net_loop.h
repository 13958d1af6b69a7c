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
// through a proxy, and curl's global state is set up once.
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
using BodyWriter = size_t (*)(char* data, size_t size, size_t count, void* user);
// A transfer handle for `url` with the settings every transfer shares (the
// protocols, redirects, proxy rule and no signals) and the given limits; the
// body goes to write(..., user), curl's error text to errorText (of
// CURL_ERROR_SIZE bytes). Null when curl cannot make one.
CURL* newTransfer(const std::string& url, const TransferLimits& limits, BodyWriter write, void* user,
                  char* errorText);

}  // namespace pv::net
