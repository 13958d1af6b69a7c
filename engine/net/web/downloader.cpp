// The file downloader in a browser: the same batches, limits and outcomes as natively,
// on the browser's fetch. The body arrives whole in memory and is written beside the
// target, then renamed over it, only for a complete answer with status 200.
#include "engine/net/downloader.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "engine/core/file_utils.h"
#include "engine/core/log.h"
#include "engine/core/text.h"
#include "engine/core/trace.h"
#include "engine/net/web/fetch_transfer.h"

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

// Passes from queue_ through active_ to done_, or straight to done_ when refused. Held by pointer,
// so a Job& stays valid while a call-back makes those lists grow. `reported` is the byte count
// onProgress last heard, and `ok` stays false until the file is stored.
struct Downloader::Job {
  DownloadUnit unit;
  net::FetchTransfer fetch;
  int64_t reported = 0;
  bool ok = false;
  DownloadError error = DownloadError::Network;
  std::string message;
};

Downloader::Downloader() = default;

Downloader::~Downloader() {
  *alive_ = false;
  size_t dropped = 0;
  // delivered_ is above 0 only when a call-back run by deliver() destroys this object. Those jobs
  // have had their turn and are not counted again: 2 queued, 1 active and 3 done with delivered_
  // at 1 give 5 dropped.
  done_.erase(done_.begin(), done_.begin() + static_cast<std::ptrdiff_t>(delivered_));
  for (auto* list : {&queue_, &active_, &done_}) {
    for (auto& j : *list) {
      j->fetch.cancel();
      // A job in done_ may already have stored its file, so its own result is traced, not a fixed
      // false.
      TraceEvent("download_done").str("id", j->unit.customId).boolean("ok", j->ok).emit();
      ++dropped;
    }
    list->clear();
  }
  if (dropped) log("download: %zu download(s) cancelled", dropped);
  // The pump holds a bare pointer to this object.
  net::detach(this);
}

void Downloader::downloadFiles(const std::vector<DownloadUnit>& units, const std::string& /*batchId*/) {
  for (const DownloadUnit& u : units) {
    TraceEvent("download").str("url", u.srcUrl).str("path", u.storagePath).str("id", u.customId).emit();
    auto j = std::make_unique<Job>();
    j->unit = u;
    if (!net::isHttpUrl(u.srcUrl) || u.storagePath.empty()) {
      j->error = DownloadError::BadUrl;
      j->message = u.storagePath.empty() ? "no storage path" : "only http and https are fetched";
      // Refused units wait in done_ too, so onError is called from poll() and not from inside this
      // call.
      done_.push_back(std::move(j));
    } else {
      queue_.push_back(std::move(j));
    }
  }
  if (pendingCount()) net::attach(this);
}

void Downloader::start(std::unique_ptr<Job> j) {
  if (!j->fetch.start(j->unit.srcUrl, limits_)) {
    // `error` keeps its initial value, so a fetch that cannot start counts as a network failure.
    j->message = j->fetch.error();
    done_.push_back(std::move(j));
    return;
  }
  active_.push_back(std::move(j));
}

// Each early return leaves `ok` false with the error and message that deliver() passes on.
void Downloader::finish(Job& j, bool complete, long code) {
  if (!complete) {
    j.error = j.fetch.tooLarge() ? DownloadError::TooLarge : DownloadError::Network;
    j.message = j.fetch.error();
    return;
  }
  if (code != 200) {
    j.error = DownloadError::HttpStatus;
    j.message = "HTTP " + std::to_string(code);
    return;
  }
  std::filesystem::path target(j.unit.storagePath);
  std::error_code ec;
  // `ec` is not looked at; whether the file could be written decides the outcome.
  if (target.has_parent_path()) std::filesystem::create_directories(target.parent_path(), ec);
  std::string why;
  const std::string& body = j.fetch.body();
  bool ok = FileUtils::writeReplacing(
      j.unit.storagePath,
      [&body](const std::string& temp) {
        FILE* f = std::fopen(temp.c_str(), "wb");
        if (!f) return false;
        bool good = std::fwrite(body.data(), 1, body.size(), f) == body.size();
        // fclose comes first so that the file is closed even after a short write. Its result
        // matters as well, because buffered bytes may fail only when flushed.
        return std::fclose(f) == 0 && good;
      },
      &why);
  if (!ok) {
    j.error = DownloadError::File;
    j.message = "cannot store " + j.unit.storagePath + ": " + why;
    return;
  }
  j.ok = true;
}

void Downloader::collect() {
  for (size_t i = 0; i < active_.size();) {
    Job& j = *active_[i];
    if (!j.fetch.poll()) {
      ++i;
      continue;
    }
    finish(j, j.fetch.complete(), j.fetch.status());
    done_.push_back(std::move(active_[i]));
    // The next job slides into place i, so i stays: with A, B, C and A finished, B is now at 0.
    active_.erase(active_.begin() + static_cast<std::ptrdiff_t>(i));
  }
}

bool Downloader::deliver(Job& j) {
  // A call-back may destroy the downloader. This copy keeps the flag readable afterwards, when no
  // member may be touched.
  std::shared_ptr<bool> alive = alive_;
  // Finished jobs leave active_ before poll() reports progress, so their last bytes are reported
  // here, ahead of the outcome.
  if (j.fetch.received() != j.reported && onProgress) {
    j.reported = j.fetch.received();
    // Called through a copy, since the call-back may replace onProgress while it runs.
    auto cb = onProgress;
    cb(j.unit, j.fetch.received(), j.fetch.total());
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
  // Units added by a call-back further down land in the emptied queue_ and start at the next poll.
  starting.swap(queue_);
  for (auto& j : starting) start(std::move(j));

  collect();
  for (size_t i = 0; i < active_.size(); ++i) {
    Job& j = *active_[i];
    if (j.fetch.received() == j.reported || !onProgress) continue;
    j.reported = j.fetch.received();
    auto cb = onProgress;
    cb(j.unit, j.fetch.received(), j.fetch.total());
    // The object is gone, so even polling_ must not be reset.
    if (!*alive) return;
  }

  // Fixed before the loop: if a call-back adds a refused unit while n is 2, done_ grows to 3, the
  // first 2 are erased and the new one waits for the next poll.
  size_t n = done_.size();
  for (size_t i = 0; i < n; ++i) {
    // Set before the call-back, because the destructor may run inside it and reads this count.
    delivered_ = i + 1;
    if (!deliver(*done_[i])) return;
  }
  done_.erase(done_.begin(), done_.begin() + static_cast<std::ptrdiff_t>(n));
  delivered_ = 0;

  polling_ = false;
  if (pendingCount() == 0) net::detach(this);
}

}  // namespace pv
