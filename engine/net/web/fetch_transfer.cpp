/*
 * Runs one GET through emscripten's fetch and ends it early when a limit is passed. start hands
 * the request to the browser with this object as userData, the call-backs store status, byte
 * counts and body in it, and repeated calls of poll compare those with the limits. ended_ ties the
 * paths together: the first outcome sets it, later ones are ignored, and close aborts the request
 * only while it is still false.
 */
#include "engine/net/web/fetch_transfer.h"

#include <emscripten.h>
#include <emscripten/fetch.h>

#include <cstring>

namespace pv::net {
namespace {

// Emscripten's close frees its side without stopping the request; the browser's
// request is stopped first, so that none of its handlers runs afterwards.
EM_JS(void, pv_js_fetch_abort, (int id), {
  var xhr = Fetch.xhrs[id - 1];
  if (!xhr) return;
  xhr.onload = xhr.onerror = xhr.ontimeout = xhr.onprogress = xhr.onreadystatechange = null;
  try { xhr.abort(); } catch (e) {}
});

}  // namespace

// An object serves one transfer: nothing here resets the flags, counts or body of an earlier one.
bool FetchTransfer::start(const std::string& url, const TransferLimits& limits) {
  limits_ = limits;
  // Node has no XMLHttpRequest of its own: emscripten's fetch would throw out of the frame.
  if (!EM_ASM_INT({ return typeof XMLHttpRequest !== "undefined"; })) {
    ended_ = true;
    error_ = "no XMLHttpRequest here";
    return false;
  }
  emscripten_fetch_attr_t a;
  emscripten_fetch_attr_init(&a);
  std::strcpy(a.requestMethod, "GET");
  a.attributes = EMSCRIPTEN_FETCH_LOAD_TO_MEMORY;
  a.userData = this;
  a.onsuccess = &FetchTransfer::onDone;
  a.onerror = &FetchTransfer::onFailed;
  a.onprogress = &FetchTransfer::onProgress;
  a.onreadystatechange = &FetchTransfer::onState;
  startedAt_ = windowAt_ = emscripten_get_now();
  fetch_ = emscripten_fetch(&a, url.c_str());
  if (!fetch_) {
    ended_ = true;
    error_ = "could not start the request";
    return false;
  }
  return true;
}

void FetchTransfer::onState(emscripten_fetch_t* f) {
  auto* t = static_cast<FetchTransfer*>(f->userData);
  if (f->readyState >= 2) {
    t->headers_ = true;
    t->status_ = f->status;
  }
}

void FetchTransfer::onProgress(emscripten_fetch_t* f) {
  auto* t = static_cast<FetchTransfer*>(f->userData);
  t->headers_ = true;
  t->received_ = static_cast<int64_t>(f->dataOffset + f->numBytes);
  // totalBytes is 0 while the length is unknown, so total_ keeps its -1 and the announced-size
  // check in poll cannot match.
  if (f->totalBytes > 0) t->total_ = static_cast<int64_t>(f->totalBytes);
}

void FetchTransfer::onDone(emscripten_fetch_t* f) {
  auto* t = static_cast<FetchTransfer*>(f->userData);
  if (t->ended_) return;
  t->ended_ = true;
  t->complete_ = true;
  t->status_ = f->status;
  t->received_ = static_cast<int64_t>(f->numBytes);
  // A maxBody of 0 means no limit. The size is checked again here because the whole body can
  // arrive between two polls.
  if (t->limits_.maxBody && f->numBytes > t->limits_.maxBody) {
    t->tooLarge_ = true;
    t->complete_ = false;
    t->error_ = "body larger than " + std::to_string(t->limits_.maxBody) + " bytes";
  } else if (f->data && f->numBytes) {
    // Copied, since close frees the fetch together with its data.
    t->body_.assign(f->data, static_cast<size_t>(f->numBytes));
  }
}

void FetchTransfer::onFailed(emscripten_fetch_t* f) {
  auto* t = static_cast<FetchTransfer*>(f->userData);
  if (t->ended_) return;
  // A 404 with readyState 4 goes on to onDone and ends as complete with its body, while status 0,
  // as after a lost connection, ends without an answer.
  if (f->status >= 100 && f->status < 600 && f->readyState == 4) {
    // An answer with an error status is still a complete answer.
    onDone(f);
    return;
  }
  t->ended_ = true;
  t->status_ = 0;
  t->error_ = "no answer from the server";
}

void FetchTransfer::fail(std::string why) {
  // close runs before ended_ is set, or it would take the request for finished and skip the abort.
  close();
  ended_ = true;
  complete_ = false;
  body_.clear();
  error_ = std::move(why);
}

bool FetchTransfer::poll() {
  if (ended_) {
    close();
    return true;
  }
  double now = emscripten_get_now();
  double secs = (now - startedAt_) / 1000.0;
  if (limits_.maxBody && received_ > static_cast<int64_t>(limits_.maxBody)) {
    tooLarge_ = true;
    fail("body larger than " + std::to_string(limits_.maxBody) + " bytes");
  } else if (limits_.maxBody && total_ > static_cast<int64_t>(limits_.maxBody)) {
    // The announced length alone ends it, before that many bytes have arrived.
    tooLarge_ = true;
    fail("body larger than " + std::to_string(limits_.maxBody) + " bytes");
  } else if (!headers_ && limits_.connectTimeout > 0 && secs > limits_.connectTimeout) {
    fail("no answer within " + std::to_string(limits_.connectTimeout) + " s");
  } else if (limits_.totalTimeout > 0 && secs > limits_.totalTimeout) {
    fail("timed out after " + std::to_string(limits_.totalTimeout) + " s");
  } else if (limits_.stallSeconds > 0 && limits_.stallBytes > 0) {
    // Slower than stallBytes a second over stallSeconds in a row: stalled.
    double window = (now - windowAt_) / 1000.0;
    int64_t got = received_ - windowBytes_;
    // The window restarts when its average is good enough, at the earliest after one second. With
    // stallBytes 1000 and stallSeconds 10, 2500 bytes after 2 s restart it; 1500 do not, and if
    // the average is still below 1000 when 10 s have passed the transfer fails.
    if (window >= 1 && got >= static_cast<int64_t>(limits_.stallBytes * window)) {
      windowAt_ = now;
      windowBytes_ = received_;
    } else if (window >= limits_.stallSeconds) {
      fail("slower than " + std::to_string(limits_.stallBytes) + " bytes a second for " +
           std::to_string(limits_.stallSeconds) + " s");
    }
  }
  return ended_;
}

void FetchTransfer::close() {
  if (!fetch_) return;
  emscripten_fetch_t* f = fetch_;
  fetch_ = nullptr;
  if (!ended_) pv_js_fetch_abort(static_cast<int>(f->id));
  f->__attributes.onerror = nullptr;  // a close in flight would call it
  emscripten_fetch_close(f);
}

void FetchTransfer::cancel() {
  if (fetch_ && !ended_) {
    close();
    ended_ = true;
    error_ = "cancelled";
  }
  close();
}

}  // namespace pv::net
