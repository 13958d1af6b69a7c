// The downloader's transfers on curl's multi interface, each body written to a
// temporary file beside its target as it arrives.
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
#include "engine/net/curl_collect.h"
#include "engine/net/download_job.h"
#include "engine/net/downloader.h"

namespace pv {

Downloader::Downloader() {
  net::ensureCurl();
  multi_ = curl_multi_init();
  if (!multi_) log("download: could not create a transfer handle; downloads will fail");
}

void Downloader::releaseTransport() {
  if (multi_) curl_multi_cleanup(multi_);
  multi_ = nullptr;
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
                                      j.get(), j->errorText, j->redirects)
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
  net::collectFinished(multi_, active_, [this](std::unique_ptr<Job> j, CURLcode rc) {
    CURL* e = j->easy;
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
        j->message = net::failureText(j->redirects, j->errorText, rc);
      }
    }
    finish(*j, rc == CURLE_OK, code);
    done_.push_back(std::move(j));
  });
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

void Downloader::refreshProgress(Job& j) {
  curl_off_t len = -1;
  if (j.easy && curl_easy_getinfo(j.easy, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &len) == CURLE_OK && len >= 0) j.total = len;
}

}  // namespace pv
