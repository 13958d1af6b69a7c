// What the downloader keeps of one file; the transport part is curl's, in a browser
// its fetch.
#pragma once
#include <cstdint>
#include <string>

#include "engine/net/downloader.h"

#ifdef __EMSCRIPTEN__
#include "engine/net/web/fetch_transfer.h"
#else
#include <curl/curl.h>
#endif

namespace pv {

struct Downloader::Job {
  DownloadUnit unit;
  int64_t received = 0, reported = 0, total = -1;
#ifdef __EMSCRIPTEN__
  net::FetchTransfer fetch;
#else
  CURL* easy = nullptr;
  int fd = -1;
  std::string tempPath;
  size_t limit = 0;
  bool overLimit = false, writeFailed = false;
  char errorText[CURL_ERROR_SIZE] = {};
  net::RedirectGuard redirects;
#endif
  // Outcome, set by finish().
  bool ok = false;
  DownloadError error = DownloadError::Network;
  std::string message;
};

}  // namespace pv
