// What the HTTP client keeps of one request; the transport part is curl's, in a
// browser its fetch.
#pragma once
#include "engine/net/http_client.h"

#ifdef __EMSCRIPTEN__
#include "engine/net/web/fetch_transfer.h"
#else
#include <curl/curl.h>
#endif

namespace pv {

struct HttpClient::Transfer {
  HttpRequest request;
  HttpResponse response;
#ifdef __EMSCRIPTEN__
  net::FetchTransfer fetch;
#else
  CURL* easy = nullptr;
  size_t limit = 0;
  bool overLimit = false;
  char errorText[CURL_ERROR_SIZE] = {};
  net::RedirectGuard redirects;
#endif
};

}  // namespace pv
