// The shared HTTP client: GET requests run on curl's multi interface (in a
// browser on its fetch, web/http_client.cpp) and are driven from the frame loop,
// so every response call-back runs on the main thread inside a poll (never
// inside send()).
#pragma once
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/net/net_loop.h"

typedef void CURLM;

namespace pv {

class HttpClient;

struct HttpResponse {
  // A complete answer with a 2xx status.
  bool succeeded = false;
  // HTTP status; 0 when no answer came (refused, timed out, bad URL).
  long responseCode = 0;
  // The body of a complete answer (also for 4xx/5xx); empty when the transfer
  // failed (cut short, over the size limit, time-out).
  std::string body;
  std::string error;
  std::string tag;
  std::string url;
};

using HttpCallback = std::function<void(HttpClient*, const HttpResponse&)>;

struct HttpRequest {
  std::string url;
  std::string tag;
  HttpCallback callback;
};

class HttpClient final : private net::Pollable {
 public:
  static HttpClient* getInstance();
  // Cancels whatever is in flight: no call-back runs afterwards. Safe from
  // inside a call-back.
  static void destroyInstance();

  // Traces `http`; the answer arrives through the call-back in a later poll.
  // URLs other than http:// and https:// fail without touching the network.
  void send(HttpRequest request);
  void get(const std::string& url, const std::string& tag, HttpCallback callback) {
    send({url, tag, std::move(callback)});
  }

  // Seconds, 0 for none; they apply to requests not yet started (a request
  // starts at the first poll after send()).
  void setTimeoutForConnect(int seconds) { limits_.connectTimeout = seconds; }
  int getTimeoutForConnect() const { return limits_.connectTimeout; }
  // Whole transfer, connect included.
  void setTimeoutForRead(int seconds) { limits_.totalTimeout = seconds; }
  int getTimeoutForRead() const { return limits_.totalTimeout; }
  // Below `bytesPerSecond` for `seconds` in a row the request fails; 0 seconds: no such limit.
  void setLowSpeedLimit(int bytesPerSecond, int seconds) {
    limits_.stallBytes = bytesPerSecond;
    limits_.stallSeconds = seconds;
  }
  int getLowSpeedTime() const { return limits_.stallSeconds; }
  // A larger body fails the request (status kept, body dropped).
  void setMaxBodySize(size_t bytes) { limits_.maxBody = bytes; }
  size_t getMaxBodySize() const { return limits_.maxBody; }

  // Requests sent and not yet answered.
  size_t pendingCount() const { return queue_.size() + active_.size() + done_.size(); }

  // Drives the transfers and hands finished answers to their call-backs. The
  // frame loop calls it through the director; tests may call it directly.
  void poll() override;

 private:
  struct Transfer;
  HttpClient();
  ~HttpClient();
  HttpClient(const HttpClient&) = delete;
  HttpClient& operator=(const HttpClient&) = delete;

  void start(std::unique_ptr<Transfer> t);
  void collect();
  void deliver(std::unique_ptr<Transfer> t);
  void cancelAll();
  // Stops the transfers under way (curl's handles, the browser's requests).
  void stopTransfers();
  static size_t onBody(char* data, size_t size, size_t count, void* user);

  CURLM* multi_ = nullptr;
  std::vector<std::unique_ptr<Transfer>> queue_;   // sent, not yet started
  std::vector<std::unique_ptr<Transfer>> active_;  // on the multi handle
  std::vector<std::unique_ptr<Transfer>> done_;    // answered, call-back pending
  net::TransferLimits limits_{30, 60, 4u << 20, 20, 100};
  bool polling_ = false;
  bool doomed_ = false;  // destroyed during a poll; deleted when it returns
};

}  // namespace pv
