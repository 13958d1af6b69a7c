// Batch file downloader. Each file is written to a temporary file beside its
// target and renamed over the target only when the whole body arrived with
// status 200, so a failed download never leaves a partial file under the final
// name and an earlier complete file there survives. Call-backs run on the main
// thread inside poll() (the frame loop polls automatically).
#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/net/net_loop.h"

typedef void CURLM;

namespace pv {

struct DownloadUnit {
  std::string srcUrl;
  std::string storagePath;
  std::string customId;
};

enum class DownloadError {
  BadUrl,      // not http:// or https://, or no storage path
  File,        // temporary file could not be created, written or renamed
  Network,     // no complete answer: refused, timed out, cut short
  HttpStatus,  // an answer other than 200
  TooLarge,    // over the size limit
};
const char* downloadErrorName(DownloadError e);

class Downloader final : private net::Pollable {
 public:
  Downloader();
  // Cancels what is in flight: no call-back runs afterwards and temporary
  // files are removed. Allowed from inside one of its own call-backs.
  ~Downloader();
  Downloader(const Downloader&) = delete;
  Downloader& operator=(const Downloader&) = delete;

  std::function<void(const DownloadUnit&)> onSuccess;
  std::function<void(const DownloadUnit&, DownloadError code, const std::string& message)> onError;
  // Bytes received so far; total is -1 while unknown.
  std::function<void(const DownloadUnit&, int64_t received, int64_t total)> onProgress;

  // Traces `download` for each unit; transfers start at the next poll with the
  // settings in force then.
  void downloadFiles(const std::vector<DownloadUnit>& units, const std::string& batchId);

  // Seconds, 0 for none.
  void setConnectionTimeout(int seconds) { limits_.connectTimeout = seconds; }
  int getConnectionTimeout() const { return limits_.connectTimeout; }
  void setTimeout(int seconds) { limits_.totalTimeout = seconds; }
  int getTimeout() const { return limits_.totalTimeout; }
  // Below `bytesPerSecond` for `seconds` in a row the download fails (Network);
  // 0 seconds: no such limit.
  void setLowSpeedLimit(int bytesPerSecond, int seconds) {
    limits_.stallBytes = bytesPerSecond;
    limits_.stallSeconds = seconds;
  }
  int getLowSpeedTime() const { return limits_.stallSeconds; }
  // Per file; a larger file fails with TooLarge.
  void setMaxFileSize(size_t bytes) { limits_.maxBody = bytes; }
  size_t getMaxFileSize() const { return limits_.maxBody; }

  size_t pendingCount() const { return queue_.size() + active_.size() + done_.size() - delivered_; }

  void poll() override;

 private:
  struct Job;
  void start(std::unique_ptr<Job> j);
  void collect();
  void finish(Job& j, bool complete, long code);
  // False when this downloader was destroyed by the call-back.
  bool deliver(Job& j);
  void discard(Job& j);
  // The received and total counts of a transfer under way, brought up to date.
  void refreshProgress(Job& j);
  void releaseTransport();
  static size_t onBody(char* data, size_t size, size_t count, void* user);

  CURLM* multi_ = nullptr;
  std::vector<std::unique_ptr<Job>> queue_, active_, done_;
  // A picture that stalls fails in 20 s, one that crawls in 2 minutes.
  net::TransferLimits limits_{30, 120, 16u << 20, 20, 100};
  size_t delivered_ = 0;  // done_ entries already handed over in this poll
  bool polling_ = false;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace pv
