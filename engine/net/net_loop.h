// The frame-loop pump shared by the network parts: one per-frame function
// ("net" on the director) polls every live client, so all network call-backs
// run on the main thread, inside a poll.
#pragma once
#include <string>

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
// Text for a log line: control characters escaped, so outside text cannot
// forge lines.
std::string printable(const std::string& s);
// Value for CURLOPT_NOPROXY: the environment's list plus the loopback names.
const char* noProxyList();

}  // namespace pv::net
