// The shared HTTP client in a browser: the same requests, limits and call-backs as
// natively, on the browser's fetch (net::FetchTransfer) instead of curl.
#include "engine/net/http_client.h"

#include <algorithm>
#include <utility>

#include "engine/core/log.h"
#include "engine/core/text.h"
#include "engine/core/trace.h"
#include "engine/net/web/fetch_transfer.h"

namespace pv {

struct HttpClient::Transfer {
  HttpRequest request;
  HttpResponse response;
  net::FetchTransfer fetch;
};

namespace {

HttpClient* s_instance = nullptr;

}  // namespace

HttpClient* HttpClient::getInstance() {
  if (!s_instance) s_instance = new HttpClient();
  return s_instance;
}

void HttpClient::destroyInstance() {
  HttpClient* c = s_instance;
  if (!c) return;
  // Cleared before anything else, so getInstance called from here on makes a new client, even
  // while the old one is still inside poll.
  s_instance = nullptr;
  if (c->polling_) {
    // A call-back is running inside poll, whose loop still uses this object: it is only marked,
    // and poll deletes it on the way out.
    c->doomed_ = true;
    c->cancelAll();
  } else {
    delete c;
  }
}

HttpClient::HttpClient() = default;

HttpClient::~HttpClient() {
  cancelAll();
  net::detach(this);
}

void HttpClient::cancelAll() {
  for (auto& t : active_) t->fetch.cancel();
  if (!queue_.empty() || !active_.empty() || !done_.empty())
    log("http: %zu request(s) dropped unanswered", pendingCount());
  queue_.clear();
  active_.clear();
  done_.clear();
}

void HttpClient::send(HttpRequest request) {
  TraceEvent("http").str("url", request.url).str("tag", request.tag).emit();
  auto t = std::make_unique<Transfer>();
  t->response.url = request.url;
  t->response.tag = request.tag;
  t->request = std::move(request);
  if (!net::isHttpUrl(t->request.url)) {
    log("http: refusing \"%s\": only http and https are fetched", printable(t->request.url).c_str());
    t->response.error = "unsupported URL";
    // Stored as already finished, so the refusal reaches the call-back from poll and never from
    // inside send.
    done_.push_back(std::move(t));
  } else {
    queue_.push_back(std::move(t));
  }
  // poll detaches once nothing is pending, so each send attaches again.
  net::attach(this);
}

void HttpClient::start(std::unique_ptr<Transfer> t) {
  if (!t->fetch.start(t->request.url, limits_)) {
    t->response.error = t->fetch.error();
    done_.push_back(std::move(t));
    return;
  }
  active_.push_back(std::move(t));
}

void HttpClient::collect() {
  for (size_t i = 0; i < active_.size();) {
    Transfer& t = *active_[i];
    if (!t.fetch.poll()) {
      ++i;
      continue;
    }
    HttpResponse& r = t.response;
    r.responseCode = t.fetch.status();
    if (t.fetch.complete()) {
      // A 404 is complete but not succeeded: its body is kept and error becomes "HTTP 404".
      r.succeeded = r.responseCode >= 200 && r.responseCode < 300;
      r.body = std::move(t.fetch.body());
      if (!r.succeeded) r.error = "HTTP " + std::to_string(r.responseCode);
    } else {
      r.succeeded = false;
      r.body.clear();
      r.error = t.fetch.error();
    }
    // Only the pointer moves, so t and r stay valid up to here; the erase brings the next transfer
    // to index i, which is why i is not advanced.
    done_.push_back(std::move(active_[i]));
    active_.erase(active_.begin() + static_cast<std::ptrdiff_t>(i));
  }
}

// Owns the transfer until the call-back returns, so the response reference it gets is valid only
// during the call.
void HttpClient::deliver(std::unique_ptr<Transfer> t) {
  const HttpResponse& r = t->response;
  TraceEvent("http_done").str("url", r.url).integer("code", r.responseCode).emit();
  if (!r.succeeded) log("http: %s failed: %s", printable(r.url).c_str(), printable(r.error).c_str());
  HttpCallback cb = t->request.callback;
  if (cb) cb(this, r);
}

void HttpClient::poll() {
  if (polling_ || doomed_) return;
  polling_ = true;

  std::vector<std::unique_ptr<Transfer>> starting;
  starting.swap(queue_);
  for (auto& t : starting) start(std::move(t));
  collect();

  std::vector<std::unique_ptr<Transfer>> finished;
  // Taken out first: a call-back may send or destroy the client, and changing done_ must not
  // disturb this loop. What it adds waits for the next poll.
  finished.swap(done_);
  for (auto& t : finished) {
    if (doomed_) break;
    deliver(std::move(t));
  }

  polling_ = false;
  if (doomed_) {
    // Nothing may touch a member after this.
    delete this;
    return;
  }
  if (pendingCount() == 0) net::detach(this);
}

}  // namespace pv
