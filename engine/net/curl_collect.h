// What the HTTP client and the downloader share on curl's multi interface: running
// the transfers and handing back each one that has finished.
#pragma once
#include <curl/curl.h>

#include <algorithm>
#include <memory>
#include <vector>

namespace pv::net {

// Runs `multi`'s transfers, then takes each finished one out of `active` (matched by
// its `easy` handle) and gives it to done(std::unique_ptr<T>, CURLcode). A finished
// handle that `active` does not hold is freed.
template <class T, class Done>
void collectFinished(CURLM* multi, std::vector<std::unique_ptr<T>>& active, Done done) {
  if (!multi || active.empty()) return;
  int running = 0;
  curl_multi_perform(multi, &running);
  int left = 0;
  while (CURLMsg* msg = curl_multi_info_read(multi, &left)) {
    if (msg->msg != CURLMSG_DONE) continue;
    CURL* e = msg->easy_handle;
    CURLcode rc = msg->data.result;
    auto it = std::find_if(active.begin(), active.end(), [&](const auto& t) { return t->easy == e; });
    if (it == active.end()) {
      curl_multi_remove_handle(multi, e);
      curl_easy_cleanup(e);
      continue;
    }
    std::unique_ptr<T> t = std::move(*it);
    active.erase(it);
    done(std::move(t), rc);
  }
}

}  // namespace pv::net
