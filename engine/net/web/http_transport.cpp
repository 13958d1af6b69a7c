// The HTTP client's transfers in a browser: its fetch (net::FetchTransfer), with the
// same limits as natively.
#include "engine/net/http_client.h"
#include "engine/net/http_transfer.h"

namespace pv {

HttpClient::HttpClient() = default;

HttpClient::~HttpClient() {
  cancelAll();
  net::detach(this);
}

// Ends the requests but leaves their entries in active_, so the list is still there to be counted
// or cleared afterwards.
void HttpClient::stopTransfers() {
  for (auto& t : active_) t->fetch.cancel();
}

void HttpClient::start(std::unique_ptr<Transfer> t) {
  if (!t->fetch.start(t->request.url, limits_)) {
    t->response.error = t->fetch.error();
    // A request that could not start still gets an answer: it joins done_ with the error and never
    // enters active_.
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
    // A transfer stopped by a limit can still carry the status from its headers, such as 200, so
    // complete decides success and not the code alone.
    r.responseCode = t.fetch.status();
    if (t.fetch.complete()) {
      r.succeeded = r.responseCode >= 200 && r.responseCode < 300;
      r.body = std::move(t.fetch.body());
      if (!r.succeeded) r.error = "HTTP " + std::to_string(r.responseCode);
    } else {
      r.succeeded = false;
      r.body.clear();
      r.error = t.fetch.error();
    }
    done_.push_back(std::move(active_[i]));
    active_.erase(active_.begin() + static_cast<std::ptrdiff_t>(i));
  }
}

}  // namespace pv
