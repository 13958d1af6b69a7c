// The HTTP client's transfers on curl's multi interface.
#include <curl/curl.h>

#include <algorithm>

#include "engine/core/log.h"
#include "engine/net/curl_collect.h"
#include "engine/net/http_client.h"
#include "engine/net/http_transfer.h"

namespace pv {

// Each request gets its own easy handle on one shared multi handle. poll() passes queued transfers
// to start(), then calls collect(), which drives curl; body bytes reach onBody() during that
// drive, and finished transfers go to done_ for delivery. A Transfer changes lists by unique_ptr,
// so the raw address given to curl stays valid.
HttpClient::HttpClient() {
  net::ensureCurl();
  multi_ = curl_multi_init();
  if (!multi_) log("http: could not create a transfer handle; requests will fail");
}

HttpClient::~HttpClient() {
  // Easy handles have to leave the multi handle before it is cleaned up.
  cancelAll();
  if (multi_) curl_multi_cleanup(multi_);
  net::detach(this);
}

void HttpClient::stopTransfers() {
  for (auto& t : active_) {
    if (!t->easy) continue;
    curl_multi_remove_handle(multi_, t->easy);
    curl_easy_cleanup(t->easy);
    t->easy = nullptr;
  }
}

void HttpClient::start(std::unique_ptr<Transfer> t) {
  CURL* e = multi_ ? net::newTransfer(t->request.url, limits_, &HttpClient::onBody,
                                      t.get(), t->errorText, t->redirects)
                   : nullptr;
  // A failed start becomes an answer with code 0, handed over by the same poll().
  if (!e) {
    t->response.error = "could not start the request";
    done_.push_back(std::move(t));
    return;
  }
  t->easy = e;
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
  net::collectFinished(multi_, active_, [this](std::unique_ptr<Transfer> t, CURLcode rc) {
    CURL* e = t->easy;
    curl_multi_remove_handle(multi_, e);
    HttpResponse& r = t->response;
    long code = 0;
    // The status has to be read before the easy handle is cleaned up below.
    curl_easy_getinfo(e, CURLINFO_RESPONSE_CODE, &code);
    r.responseCode = code;
    if (rc == CURLE_OK) {
      r.succeeded = code >= 200 && code < 300;
      if (!r.succeeded) r.error = "HTTP " + std::to_string(code);
    } else {
      r.succeeded = false;
      r.body.clear();
      if (t->overLimit || rc == CURLE_FILESIZE_EXCEEDED)
        r.error = "body larger than " + std::to_string(t->limit) + " bytes";
      else
        r.error = net::failureText(t->redirects, t->errorText, rc);
    }
    curl_easy_cleanup(e);
    t->easy = nullptr;
    done_.push_back(std::move(t));
  });
}

size_t HttpClient::onBody(char* data, size_t size, size_t count, void* user) {
  auto* t = static_cast<Transfer*>(user);
  size_t n = size * count;
  // A body of exactly the limit passes: with limit 10 and 8 bytes held, 2 more are kept but 3
  // abort. The flag lets collect() name the cause.
  if (t->response.body.size() + n > t->limit) {
    t->overLimit = true;
    return 0;  // aborts the transfer
  }
  t->response.body.append(data, n);
  return n;
}

}  // namespace pv
