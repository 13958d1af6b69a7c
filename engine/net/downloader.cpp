// The downloader's batches: the queue, the trace, the call-backs and the poll. How a
// file travels is downloader_transport.cpp (curl; in a browser its fetch,
// web/downloader_transport.cpp).
#include "engine/net/downloader.h"

#include "engine/core/log.h"
#include "engine/core/text.h"
#include "engine/core/trace.h"
#include "engine/net/download_job.h"

namespace pv {

const char* downloadErrorName(DownloadError e) {
  switch (e) {
    case DownloadError::BadUrl: return "bad url";
    case DownloadError::File: return "file";
    case DownloadError::Network: return "network";
    case DownloadError::HttpStatus: return "http status";
    case DownloadError::TooLarge: return "too large";
  }
  return "?";
}

Downloader::~Downloader() {
  *alive_ = false;
  size_t dropped = 0;
  // Jobs already handed over need no further word; finished ones keep their
  // outcome (a stored file stays stored), the rest end unsuccessfully.
  done_.erase(done_.begin(), done_.begin() + static_cast<std::ptrdiff_t>(delivered_));
  for (auto* list : {&queue_, &active_, &done_}) {
    for (auto& j : *list) {
      discard(*j);
      TraceEvent("download_done").str("id", j->unit.customId).boolean("ok", j->ok).emit();
      ++dropped;
    }
    list->clear();
  }
  if (dropped) log("download: %zu download(s) cancelled", dropped);
  releaseTransport();
  net::detach(this);
}

// The batch id only tells batches apart for the caller; nothing here needs it.
void Downloader::downloadFiles(const std::vector<DownloadUnit>& units, const std::string& /*batchId*/) {
  for (const DownloadUnit& u : units) {
    TraceEvent("download").str("url", u.srcUrl).str("path", u.storagePath).str("id", u.customId).emit();
    auto j = std::make_unique<Job>();
    j->unit = u;
    // A refused unit is not reported from inside this call; it waits in done_ for the next poll().
    if (!net::isHttpUrl(u.srcUrl) || u.storagePath.empty()) {
      j->error = DownloadError::BadUrl;
      j->message = u.storagePath.empty() ? "no storage path" : "only http and https are fetched";
      done_.push_back(std::move(j));
    } else {
      queue_.push_back(std::move(j));
    }
  }
  if (pendingCount()) net::attach(this);
}

bool Downloader::deliver(Job& j) {
  std::shared_ptr<bool> alive = alive_;
  // Reports bytes that came in with the last step, so progress catches up before the success or
  // error call-back.
  if (j.received != j.reported && onProgress) {
    j.reported = j.received;
    // Called through a copy, so the call-back may replace onProgress while it runs.
    auto cb = onProgress;
    cb(j.unit, j.received, j.total);
    if (!*alive) return false;
  }
  TraceEvent("download_done").str("id", j.unit.customId).boolean("ok", j.ok).emit();
  if (j.ok) {
    if (auto cb = onSuccess) cb(j.unit);
  } else {
    log("download: %s -> %s failed (%s): %s", printable(j.unit.srcUrl).c_str(), printable(j.unit.storagePath).c_str(),
        downloadErrorName(j.error), printable(j.message).c_str());
    if (auto cb = onError) cb(j.unit, j.error, j.message);
  }
  return *alive;
}

void Downloader::poll() {
  if (polling_) return;
  polling_ = true;
  std::shared_ptr<bool> alive = alive_;

  std::vector<std::unique_ptr<Job>> starting;
  starting.swap(queue_);
  for (auto& j : starting) start(std::move(j));

  collect();
  for (size_t i = 0; i < active_.size(); ++i) {
    Job& j = *active_[i];
    refreshProgress(j);
    if (j.received == j.reported || !onProgress) continue;
    j.reported = j.received;
    auto cb = onProgress;
    cb(j.unit, j.received, j.total);
    if (!*alive) return;
  }

  // done_ stays the owner while call-backs run, so a downloader destroyed by
  // one of them still accounts for the rest; new failures wait for next poll.
  size_t n = done_.size();
  for (size_t i = 0; i < n; ++i) {
    delivered_ = i + 1;
    if (!deliver(*done_[i])) return;
  }
  done_.erase(done_.begin(), done_.begin() + static_cast<std::ptrdiff_t>(n));
  delivered_ = 0;

  polling_ = false;
  if (pendingCount() == 0) net::detach(this);
}

}  // namespace pv
