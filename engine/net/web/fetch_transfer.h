// One GET on the browser's fetch, held to the same limits as a native transfer
// (net::TransferLimits): connect and total time-outs, the body size and the stall
// limit are checked from the frame loop. The browser's call-backs only note what
// happened; everything the caller sees comes out of poll().
#pragma once
#include <cstdint>
#include <string>

#include "engine/net/net_loop.h"

struct emscripten_fetch_t;

namespace pv::net {

class FetchTransfer {
 public:
  FetchTransfer() = default;
  ~FetchTransfer() { cancel(); }
  FetchTransfer(const FetchTransfer&) = delete;
  FetchTransfer& operator=(const FetchTransfer&) = delete;

  // False (with error()) when the browser would not start it.
  bool start(const std::string& url, const TransferLimits& limits);
  // Checks the limits; true once the transfer has ended, one way or another.
  bool poll();
  // Stops it; no browser call-back reaches this object afterwards.
  void cancel();

  // A complete answer arrived (any status).
  bool complete() const { return complete_; }
  bool tooLarge() const { return tooLarge_; }
  long status() const { return status_; }
  std::string& body() { return body_; }
  const std::string& error() const { return error_; }
  int64_t received() const { return received_; }
  int64_t total() const { return total_; }

 private:
  static void onDone(emscripten_fetch_t* f);
  static void onFailed(emscripten_fetch_t* f);
  static void onProgress(emscripten_fetch_t* f);
  static void onState(emscripten_fetch_t* f);
  void fail(std::string why);
  void close();

  emscripten_fetch_t* fetch_ = nullptr;
  TransferLimits limits_;
  double startedAt_ = 0, windowAt_ = 0;
  int64_t windowBytes_ = 0;
  bool headers_ = false, ended_ = false, complete_ = false, tooLarge_ = false;
  long status_ = 0;
  int64_t received_ = 0, total_ = -1;
  std::string body_, error_;
};

}  // namespace pv::net
