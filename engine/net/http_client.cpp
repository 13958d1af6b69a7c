// The HTTP client's requests and answers: the queue, the trace, the call-backs and
// the poll. How a transfer runs is http_transport.cpp (curl; in a browser its fetch,
// web/http_transport.cpp).
#include "engine/net/http_client.h"

#include <utility>

#include "engine/core/log.h"
#include "engine/core/text.h"
#include "engine/core/trace.h"
#include "engine/net/http_transfer.h"

namespace pv {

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
  s_instance = nullptr;
  if (c->polling_) {
    // A call-back of this very client is running: drop everything now, free
    // the object once poll() has unwound.
    c->doomed_ = true;
    // poll() still holds the rest of its finished batch in a local list; doomed_ makes it skip
    // those, and this call empties the member lists.
    c->cancelAll();
  } else {
    delete c;
  }
}

void HttpClient::cancelAll() {
  stopTransfers();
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
    done_.push_back(std::move(t));
  } else {
    queue_.push_back(std::move(t));
  }
  // Needed for a refused URL too, since its answer also waits for a poll.
  net::attach(this);
}

void HttpClient::deliver(std::unique_ptr<Transfer> t) {
  const HttpResponse& r = t->response;
  TraceEvent("http_done").str("url", r.url).integer("code", r.responseCode).emit();
  if (!r.succeeded) log("http: %s failed: %s", printable(r.url).c_str(), printable(r.error).c_str());
  // Our own copy: the call-back may destroy this client.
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
  finished.swap(done_);
  for (auto& t : finished) {
    if (doomed_) break;
    deliver(std::move(t));
  }

  polling_ = false;
  if (doomed_) {
    delete this;
    return;
  }
  if (pendingCount() == 0) net::detach(this);
}

}  // namespace pv
