/*
 * Moves each request through three lists: send() queues it, poll() starts it on curl's multi
 * handle and later collects it, and deliver() runs its call-back. Requests that cannot be started
 * go straight to the done list, so callers learn of a failure the same way as of an answer. Curl
 * holds raw pointers into a Transfer, as write target and error buffer, so transfers live behind
 * unique_ptr and keep their address while the lists change.
 */
#include "engine/net/http_client.h"

#include <curl/curl.h>

#include <algorithm>
#include <utility>

#include "engine/core/log.h"
#include "engine/core/text.h"
#include "engine/core/trace.h"

namespace pv {

struct HttpClient::Transfer {
  HttpRequest request;
  HttpResponse response;
  CURL* easy = nullptr;
  size_t limit = 0;
  bool overLimit = false;
  char errorText[CURL_ERROR_SIZE] = {};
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

HttpClient::HttpClient() {
  net::ensureCurl();
  multi_ = curl_multi_init();
  if (!multi_) log("http: could not create a transfer handle; requests will fail");
}

HttpClient::~HttpClient() {
  cancelAll();
  if (multi_) curl_multi_cleanup(multi_);
  net::detach(this);
}

void HttpClient::cancelAll() {
  for (auto& t : active_) {
    if (!t->easy) continue;
    // Curl wants a handle taken off the multi handle before its cleanup. The Transfer with the
    // error buffer is freed only after both.
    curl_multi_remove_handle(multi_, t->easy);
    curl_easy_cleanup(t->easy);
    t->easy = nullptr;
  }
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

void HttpClient::start(std::unique_ptr<Transfer> t) {
  CURL* e = multi_ ? net::newTransfer(t->request.url, limits_, &HttpClient::onBody,
                                      t.get(), t->errorText)
                   : nullptr;
  if (!e) {
    t->response.error = "could not start the request";
    done_.push_back(std::move(t));
    return;
  }
  t->easy = e;
  // Copied, so a later setMaxBodySize() does not change a transfer already running.
  t->limit = limits_.maxBody;
  if (curl_multi_add_handle(multi_, e) != CURLM_OK) {
    curl_easy_cleanup(e);
    t->easy = nullptr;
    t->response.error = "could not start the request";
    done_.push_back(std::move(t));
    return;
  }
  active_.push_back(std::move(t));
}

void HttpClient::collect() {
  int left = 0;
  while (CURLMsg* msg = curl_multi_info_read(multi_, &left)) {
    if (msg->msg != CURLMSG_DONE) continue;
    // Handle and result are copied out first: the message does not survive
    // curl_multi_remove_handle().
    CURL* e = msg->easy_handle;
    CURLcode rc = msg->data.result;
    auto it = std::find_if(active_.begin(), active_.end(), [&](auto& t) { return t->easy == e; });
    curl_multi_remove_handle(multi_, e);
    if (it == active_.end()) {
      curl_easy_cleanup(e);
      continue;
    }
    std::unique_ptr<Transfer> t = std::move(*it);
    active_.erase(it);
    HttpResponse& r = t->response;
    long code = 0;
    curl_easy_getinfo(e, CURLINFO_RESPONSE_CODE, &code);
    r.responseCode = code;
    // CURLE_OK means a complete answer of any status: a 404 keeps its body and gets the error
    // "HTTP 404".
    if (rc == CURLE_OK) {
      r.succeeded = code >= 200 && code < 300;
      if (!r.succeeded) r.error = "HTTP " + std::to_string(code);
    } else {
      r.succeeded = false;
      r.body.clear();
      // When onBody() stops a transfer, curl reports only a write error; overLimit tells that
      // apart from other failures.
      if (t->overLimit || rc == CURLE_FILESIZE_EXCEEDED)
        r.error = "body larger than " + std::to_string(t->limit) + " bytes";
      else
        r.error = t->errorText[0] ? t->errorText : curl_easy_strerror(rc);
    }
    curl_easy_cleanup(e);
    t->easy = nullptr;
    done_.push_back(std::move(t));
  }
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

  if (multi_ && !active_.empty()) {
    int running = 0;
    curl_multi_perform(multi_, &running);
    collect();
  }

  std::vector<std::unique_ptr<Transfer>> finished;
  // Swapped out because a call-back may send again: a URL refused then lands in done_ and waits
  // for the next poll.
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

size_t HttpClient::onBody(char* data, size_t size, size_t count, void* user) {
  auto* t = static_cast<Transfer*>(user);
  size_t n = size * count;
  // A body of exactly the limit passes. With 4194304 bytes allowed and 4190000 stored, a chunk of
  // 16384 would make 4206384, so nothing of it is kept.
  if (t->response.body.size() + n > t->limit) {
    t->overLimit = true;
    return 0;  // aborts the transfer
  }
  t->response.body.append(data, n);
  return n;
}

}  // namespace pv
