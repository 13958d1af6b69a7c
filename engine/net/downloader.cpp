#include "engine/net/downloader.h"

#include <curl/curl.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "engine/core/file_utils.h"
#include "engine/core/log.h"
#include "engine/core/text.h"
#include "engine/core/trace.h"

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

struct Downloader::Job {
  DownloadUnit unit;
  CURL* easy = nullptr;
  int fd = -1;
  std::string tempPath;
  size_t limit = 0;
  int64_t received = 0, reported = 0, total = -1;
  bool overLimit = false, writeFailed = false;
  char errorText[CURL_ERROR_SIZE] = {};
  // Outcome, set by finish().
  bool ok = false;
  DownloadError error = DownloadError::Network;
  std::string message;
};

Downloader::Downloader() {
  net::ensureCurl();
  multi_ = curl_multi_init();
  if (!multi_) log("download: could not create a transfer handle; downloads will fail");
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
  if (multi_) curl_multi_cleanup(multi_);
  net::detach(this);
}

// Stops the transfer and removes the temporary file; the target is untouched.
void Downloader::discard(Job& j) {
  if (j.easy) {
    curl_multi_remove_handle(multi_, j.easy);
    curl_easy_cleanup(j.easy);
    j.easy = nullptr;
  }
  if (!j.tempPath.empty()) {
    ::unlink(j.tempPath.c_str());
    j.tempPath.clear();
  }
  if (j.fd >= 0) {
    ::close(j.fd);
    j.fd = -1;
  }
}

// The batch id only tells batches apart for the caller; nothing here needs it.
void Downloader::downloadFiles(const std::vector<DownloadUnit>& units, const std::string& /*batchId*/) {
  for (const DownloadUnit& u : units) {
    TraceEvent("download").str("url", u.srcUrl).str("path", u.storagePath).str("id", u.customId).emit();
    auto j = std::make_unique<Job>();
    j->unit = u;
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

void Downloader::start(std::unique_ptr<Job> j) {
  namespace fs = std::filesystem;
  auto fail = [&](DownloadError e, std::string msg) {
    discard(*j);
    j->error = e;
    j->message = std::move(msg);
    done_.push_back(std::move(j));
  };

  fs::path target(j->unit.storagePath);
  if (target.has_parent_path()) {
    std::error_code ec;
    fs::create_directories(target.parent_path(), ec);
  }
  // A unique name beside the target: two downloads of one path never share it. It
  // is locked while open, so the start of another run does not take it for stale.
  std::string temp, why;
  int fd = FileUtils::createTemporary(j->unit.storagePath, &temp, &why);
  if (fd < 0) return fail(DownloadError::File, j->unit.storagePath + ": " + why);
  j->fd = fd;
  j->tempPath = temp;

  CURL* e = multi_ ? net::newTransfer(j->unit.srcUrl, limits_, &Downloader::onBody,
                                      j.get(), j->errorText)
                   : nullptr;
  if (!e) return fail(DownloadError::Network, "could not start the transfer");
  j->easy = e;
  j->limit = limits_.maxBody;
  if (curl_multi_add_handle(multi_, e) != CURLM_OK) return fail(DownloadError::Network, "could not start the transfer");
  active_.push_back(std::move(j));
}

size_t Downloader::onBody(char* data, size_t size, size_t count, void* user) {
  auto* j = static_cast<Job*>(user);
  size_t n = size * count;
  if (static_cast<uint64_t>(j->received) + n > j->limit) {
    j->overLimit = true;
    return 0;  // aborts the transfer
  }
  // Only a 200 body is worth keeping; anything else is dropped at the end anyway.
  long code = 0;
  curl_easy_getinfo(j->easy, CURLINFO_RESPONSE_CODE, &code);
  if (code == 200) {
    size_t off = 0;
    while (off < n) {
      ssize_t w = ::write(j->fd, data + off, n - off);
      if (w < 0 && errno == EINTR) continue;
      if (w <= 0) {
        j->writeFailed = true;
        return 0;
      }
      off += static_cast<size_t>(w);
    }
  }
  j->received += static_cast<int64_t>(n);
  return n;
}

void Downloader::collect() {
  int left = 0;
  while (CURLMsg* msg = curl_multi_info_read(multi_, &left)) {
    if (msg->msg != CURLMSG_DONE) continue;
    CURL* e = msg->easy_handle;
    CURLcode rc = msg->data.result;
    auto it = std::find_if(active_.begin(), active_.end(), [&](auto& j) { return j->easy == e; });
    if (it == active_.end()) {
      curl_multi_remove_handle(multi_, e);
      curl_easy_cleanup(e);
      continue;
    }
    std::unique_ptr<Job> j = std::move(*it);
    active_.erase(it);
    long code = 0;
    curl_easy_getinfo(e, CURLINFO_RESPONSE_CODE, &code);
    curl_off_t len = -1;
    if (curl_easy_getinfo(e, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &len) == CURLE_OK && len >= 0) j->total = len;
    if (rc != CURLE_OK) {
      if (j->overLimit || rc == CURLE_FILESIZE_EXCEEDED) {
        j->error = DownloadError::TooLarge;
        j->message = "larger than " + std::to_string(j->limit) + " bytes";
      } else if (j->writeFailed) {
        j->error = DownloadError::File;
        j->message = std::string("cannot write ") + j->tempPath + ": " + std::strerror(errno);
      } else {
        j->error = DownloadError::Network;
        j->message = j->errorText[0] ? j->errorText : curl_easy_strerror(rc);
      }
    }
    finish(*j, rc == CURLE_OK, code);
    done_.push_back(std::move(j));
  }
}

void Downloader::finish(Job& j, bool complete, long code) {
  if (j.easy) {
    curl_multi_remove_handle(multi_, j.easy);
    curl_easy_cleanup(j.easy);
    j.easy = nullptr;
  }
  if (complete && code != 200) {
    j.error = DownloadError::HttpStatus;
    j.message = "HTTP " + std::to_string(code);
  }
  bool ok = complete && code == 200;
  // Renamed while still open (and locked), so no other run removes it in between.
  if (ok && ::rename(j.tempPath.c_str(), j.unit.storagePath.c_str()) != 0) {
    ok = false;
    j.error = DownloadError::File;
    j.message = "cannot store " + j.unit.storagePath + ": " + std::strerror(errno);
  }
  if (ok) j.tempPath.clear();
  if (j.fd >= 0) {
    if (::close(j.fd) != 0 && ok) {
      // Already in place, but its last bytes may not have reached the disk.
      ok = false;
      j.error = DownloadError::File;
      j.message = "cannot write " + j.unit.storagePath + ": " + std::strerror(errno);
    }
    j.fd = -1;
  }
  discard(j);  // removes the temporary file unless it became the target
  j.ok = ok;
}

bool Downloader::deliver(Job& j) {
  std::shared_ptr<bool> alive = alive_;
  if (j.received != j.reported && onProgress) {
    j.reported = j.received;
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

  if (multi_ && !active_.empty()) {
    int running = 0;
    curl_multi_perform(multi_, &running);
    collect();
    for (size_t i = 0; i < active_.size(); ++i) {
      Job& j = *active_[i];
      if (j.received == j.reported || !onProgress) continue;
      j.reported = j.received;
      curl_off_t len = -1;
      if (curl_easy_getinfo(j.easy, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &len) == CURLE_OK && len >= 0) j.total = len;
      auto cb = onProgress;
      cb(j.unit, j.received, j.total);
      if (!*alive) return;
    }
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
