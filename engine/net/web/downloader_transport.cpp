// The downloader's transfers in a browser: its fetch (net::FetchTransfer), with the
// same limits as natively. The body arrives whole in memory and is written beside the
// target, then renamed over it, only for a complete answer with status 200.
#include <cstdio>
#include <filesystem>
#include <system_error>

#include "engine/core/file_utils.h"
#include "engine/net/download_job.h"
#include "engine/net/downloader.h"

namespace pv {

Downloader::Downloader() = default;

// Nothing to release: each job owns its fetch, and no handle is shared between them.
void Downloader::releaseTransport() {}

void Downloader::discard(Job& j) { j.fetch.cancel(); }

void Downloader::start(std::unique_ptr<Job> j) {
  // A fetch that cannot start goes straight to done_ with its message, so it is reported like
  // other finished jobs and never enters active_.
  if (!j->fetch.start(j->unit.srcUrl, limits_)) {
    j->message = j->fetch.error();
    done_.push_back(std::move(j));
    return;
  }
  active_.push_back(std::move(j));
}

// Checks run from transport to status to disk, so a 404 with a full body still writes nothing.
// `ok` is set only at the end.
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
  if (target.has_parent_path()) std::filesystem::create_directories(target.parent_path(), ec);
  std::string why;
  const std::string& body = j.fetch.body();
  bool ok = FileUtils::writeReplacing(
      j.unit.storagePath,
      [&body](const std::string& temp) {
        FILE* f = std::fopen(temp.c_str(), "wb");
        if (!f) return false;
        bool good = std::fwrite(body.data(), 1, body.size(), f) == body.size();
        // Closing comes before the test of `good`, so a short write does not leak the file; a
        // failed flush also counts as failure.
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
    // Taken before the job leaves active_, so that its final byte counts go with it into done_.
    refreshProgress(j);
    finish(j, j.fetch.complete(), j.fetch.status());
    done_.push_back(std::move(active_[i]));
    // No step forward here, as the following job has moved into this index.
    active_.erase(active_.begin() + static_cast<std::ptrdiff_t>(i));
  }
}

void Downloader::refreshProgress(Job& j) {
  j.received = j.fetch.received();
  j.total = j.fetch.total();
}

}  // namespace pv
