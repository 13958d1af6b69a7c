/*
 * Fetches two text catalogues over HTTP, keeps their raw text in the key-value store, parses them
 * into the singleton's fields and queues the pictures they name for download. callForLinks starts
 * it; each answer goes to its own handler, which stores, parses and then asks for pictures, and a
 * finished file is checked before its completion flag is set. Those flags outlive the run and
 * decide which catalogues the next callForLinks asks for, while the requested flags are held in
 * memory and stop a second download within one run. The parsers are static and rest on split,
 * which returns at least one token for a nonzero limit.
 */
#include "promo/promotion.h"

#include <climits>
#include <cstdio>
#include <cstring>
#include <filesystem>

#include "keys/keys.h"
#include "engine/core/file_utils.h"
#include "engine/core/log.h"
#include "engine/core/text.h"
#include "engine/net/downloader.h"
#include "engine/net/http_client.h"
#include "engine/run/runner.h"
#include "engine/store/kv_store.h"

namespace {

pv::KeyValueStore& kv() { return pv::KeyValueStore::instance(); }

constexpr const char* kRequestTag = "Get Response";
constexpr int kTimeoutSeconds = 4;

// The null test comes first because a missing host is reported as a null response. A body of
// exactly kMaxCatalogueBytes still passes.
bool answered(const pv::HttpResponse* r) {
  if (!r || r->responseCode != 200) return false;
  // A 200 whose body was dropped (cut short, too large) is no catalogue either.
  if (!r->succeeded) return false;
  if (r->body.size() > Promotion::kMaxCatalogueBytes) {
    pv::log("promotion catalogue too large (%zu bytes), ignored", r->body.size());
    return false;
  }
  return true;
}

}  // namespace

Promotion* Promotion::instance() {
  // Never deleted, so the callbacks that capture `this` keep a valid object even while the process
  // is shutting down.
  static Promotion* p = new Promotion();  // lives for the whole process
  return p;
}

Promotion::Promotion() : downloader(std::make_unique<pv::Downloader>()) { bindDownloader(); }

// Limits and callbacks belong to the Downloader object, so this has to run again whenever
// `downloader` is replaced, as resetForTest does; a fresh one would otherwise report nothing back
// here.
void Promotion::bindDownloader() {
  downloader->setMaxFileSize(kMaxPictureBytes);
  downloader->onSuccess = [this](const pv::DownloadUnit& u) { onDownloadFinished(u); };
  downloader->onError = [this](const pv::DownloadUnit&, pv::DownloadError, const std::string& message) {
    errorCallback(message);
  };
  downloader->onProgress = [this](const pv::DownloadUnit&, int64_t received, int64_t total) {
    progressCallback(received, total);
  };
}

// Touches members only: the flags and texts in the key-value store stay, and so does a host given
// through setHost.
void Promotion::resetForTest() {
  callbackCount = 0;
  exitImageRequested = adImageRequested = thumbImageRequested = false;
  exitParsed = startParsed = false;
  adSwitchA = adSwitchB = false;
  for (auto& s : exitFields) s.clear();
  for (auto& s : startFields) s.clear();
  for (auto& s : exitIds) s.clear();
  for (auto& s : newAppIds) s.clear();
  promotedAppId.clear();
  exitImageUrl.clear();
  thumbSheetUrl.clear();
  adImageUrl.clear();
  useCase = loadSeconds = showSeconds = 0;
  downloader = std::make_unique<pv::Downloader>();  // drops what was in flight
  bindDownloader();
}

std::string Promotion::urlFor(const char* path) {
  Promotion* p = instance();
  // hostSet_ tells "set to empty" from "not set": setHost("") turns the requests off even when the
  // run options name a host.
  const std::string& host = p->hostSet_ ? p->host_ : pv::runOptions().promoHost;
  if (host.empty()) return "";
  // Plain concatenation, so the path brings the leading slash and the host should end without one.
  return host + path;
}

// --- Requests

void Promotion::callForLinks() {
  // Asked again on each call until the exit picture has been stored as complete.
  if (!kv().getBoolForKey(keys::downloadExitImageComplete, false)) requestCatalogue(kExitPath, true);
  // Skipped only when both flags hold; a failed catalogue request clears the second one, so the
  // start list is then asked for again.
  if (!(kv().getBoolForKey(keys::downloadAdImageComplete, false) && kv().getBoolForKey(keys::laodingImages, false)))
    requestCatalogue(kStartPath, false);
}

// `exit` selects the handler. Without a host the handler runs before this returns; otherwise it
// runs from the HTTP client's callback.
void Promotion::requestCatalogue(const char* path, bool exit) {
  std::string url = urlFor(path);
  if (url.empty()) {
    // No promotion host: nothing is asked, and it goes as a failed request does.
    if (exit)
      onHttpRequestCompleted(nullptr, nullptr);
    else
      onHttpRequestCompleted2(nullptr, nullptr);
    return;
  }
  pv::HttpClient* client = pv::HttpClient::getInstance();
  client->setTimeoutForConnect(kTimeoutSeconds);
  client->get(url, kRequestTag, [this, exit](pv::HttpClient* c, const pv::HttpResponse& r) {
    if (exit)
      onHttpRequestCompleted(c, &r);
    else
      onHttpRequestCompleted2(c, &r);
  });
}

void Promotion::onHttpRequestCompleted(pv::HttpClient*, const pv::HttpResponse* response) {
  // A failed answer leaves the stored text and the parsed fields as they were.
  if (!answered(response)) {
    kv().setBoolForKey(keys::laodingImages, false);
    return;
  }
  kv().setStringForKey(keys::rulesExitMetaResponce, response->body);
  ExitCatalogue c = parseExitCatalogue(kv().getStringForKey(keys::rulesExitMetaResponce, ""));
  for (int i = 0; i < 9; ++i) exitFields[i] = c.fields[i];
  for (int i = 0; i < 4; ++i) exitIds[i] = c.ids[i];
  exitImageUrl = c.imageUrl;
  exitParsed = true;
  downLoadImageExit();
}

void Promotion::onHttpRequestCompleted2(pv::HttpClient*, const pv::HttpResponse* response) {
  if (!answered(response)) {
    kv().setBoolForKey(keys::laodingImages, false);
    return;
  }
  kv().setStringForKey(keys::rulesMetaResponce, response->body);
  StartCatalogue c = parseStartCatalogue(kv().getStringForKey(keys::rulesMetaResponce, ""));
  for (int i = 0; i < 9; ++i) startFields[i] = c.fields[i];
  adSwitchA = c.adSwitchA;
  adSwitchB = c.adSwitchB;
  // Pacing only from fields that are there: a short or foreign text keeps the values in force.
  if (c.fieldCount > 2) {
    useCase = c.useCase;
    kv().setIntegerForKey(keys::useCase, useCase);
  }
  // Each test asks for one more than the field's index. "a=on|b=off|c=3" has three fields, so
  // useCase becomes 3 while loadSeconds and showSeconds keep their values.
  if (c.fieldCount > 3) {
    loadSeconds = c.loadSeconds;
    kv().setIntegerForKey(keys::load, loadSeconds);
  }
  if (c.fieldCount > 4) {
    showSeconds = c.showSeconds;
    kv().setIntegerForKey(keys::show, showSeconds);
  }
  for (int i = 0; i < 4; ++i) newAppIds[i] = c.newAppIds[i];
  thumbSheetUrl = c.thumbSheetUrl;
  // The download reads the member, so thumbSheetUrl must be assigned before this call; the same
  // goes for adImageUrl below.
  if (!thumbSheetUrl.empty()) downLoadImageThumb();
  promotedAppId = c.promotedAppId;
  adImageUrl = c.adImageUrl;
  startParsed = true;
  if (!adImageUrl.empty()) downLoadImagePro();
}

// --- Pictures

void Promotion::downLoadImageExit() {
  // One attempt per run: a failure does not clear the flag, only resetForTest does.
  if (exitImageRequested) return;
  exitImageRequested = true;
  // Cleared before the download is queued, so the store does not report a finished picture while
  // the file is being replaced. The path is written now as well, so it alone does not prove that
  // the file exists.
  kv().setBoolForKey(keys::downloadExitImageComplete, false);
  kv().setStringForKey(keys::exitImagePath, pv::FileUtils::instance().getWritablePath() + "exitImage.png");
  downloadImageFromUrl({exitImageUrl}, {"exitImage.png"}, "exitLoader");
}

void Promotion::downLoadImagePro() {
  if (adImageRequested) return;
  adImageRequested = true;
  kv().setBoolForKey(keys::downloadAdImageComplete, false);
  kv().setStringForKey(keys::adImagePath, pv::FileUtils::instance().getWritablePath() + "adImage.png");
  // The identifier must match the one tested in successCallback, or the completion flag is never
  // set.
  downloadImageFromUrl({adImageUrl}, {"adImage.png"}, "promotionLoader");
}

void Promotion::downLoadImageThumb() {
  if (thumbImageRequested) return;
  thumbImageRequested = true;
  kv().setBoolForKey(keys::downloadThumbImageComplete, false);
  kv().setStringForKey(keys::newImagePath, pv::FileUtils::instance().getWritablePath() + "newImage.png");
  downloadImageFromUrl({thumbSheetUrl}, {"newImage.png"}, "thumbLoader");
}

void Promotion::downloadImageFromUrl(const std::vector<std::string>& urls, const std::vector<std::string>& fileNames,
                                     const std::string& identifier) {
  if (!downloader) return;
  kv().setBoolForKey(keys::laodingImages, true);
  std::string dir = pv::FileUtils::instance().getWritablePath();
  std::vector<pv::DownloadUnit> units;
  // URLs and names pair up by index; surplus entries of the longer list are ignored.
  for (size_t i = 0; i < urls.size() && i < fileNames.size(); ++i) units.push_back({urls[i], dir + fileNames[i], identifier});
  downloader->downloadFiles(units, identifier);
  downloader->setConnectionTimeout(kTimeoutSeconds);
}

void Promotion::onDownloadFinished(const pv::DownloadUnit& unit) {
  if (!isPngFile(unit.storagePath)) {
    // Whatever came is no picture of ours: it counts as not downloaded.
    std::error_code ec;
    // The error_code overload keeps a failed removal from throwing; the picture is reported as an
    // error either way.
    std::filesystem::remove(unit.storagePath, ec);
    errorCallback("downloaded file is not a PNG picture: " + unit.srcUrl);
    return;
  }
  successCallback(unit.srcUrl, unit.storagePath, unit.customId);
}

void Promotion::successCallback(const std::string&, const std::string&, const std::string& identifier) {
  ++callbackCount;
  if (identifier == "exitLoader")
    kv().setBoolForKey(keys::downloadExitImageComplete, true);
  else if (identifier == "promotionLoader")
    kv().setBoolForKey(keys::downloadAdImageComplete, true);
  else if (identifier == "thumbLoader")
    kv().setBoolForKey(keys::downloadThumbImageComplete, true);
}

void Promotion::errorCallback(const std::string& error) {
  ++callbackCount;
  // The message can contain a URL from the catalogue, so it goes through printable and is passed
  // as an argument, not as the format.
  pv::log("promotion download failed: %s", pv::printable(error).c_str());
  if (callbackCount == 1) {
    kv().setStringForKey(keys::rulesExitMetaResponce, "NULL");
    kv().setBoolForKey(keys::downloadExitImageComplete, false);
  } else if (callbackCount == 2) {
    kv().setStringForKey(keys::rulesMetaResponce, "NULL");
    kv().setBoolForKey(keys::downloadAdImageComplete, false);
  }
}

void Promotion::progressCallback(int64_t, int64_t) {}

// --- Text rules

std::vector<std::string> Promotion::split(std::string_view text, std::string_view delim, size_t maxTokens) {
  std::vector<std::string> out;
  if (maxTokens == 0) return out;
  if (!delim.empty()) {
    // One slot is held back for the remainder: "a,b,c" with a limit of 2 gives "a" and "b,c".
    while (out.size() + 1 < maxTokens && text.size() >= delim.size()) {
      size_t at = text.find(delim);
      if (at == std::string_view::npos) break;
      out.emplace_back(text.substr(0, at));
      text.remove_prefix(at + delim.size());
    }
  }
  // Added even when empty, so empty text yields one empty token. The parsers rely on this when
  // they use block[0] and head.back() unchecked.
  out.emplace_back(text);
  return out;
}

// "<ids>a,b</ids><img>u</img>" is cut at "</ids>"; the left part gives ids "a" and "b", the right
// part gives imageUrl "u".
ExitCatalogue Promotion::parseExitCatalogue(std::string_view text) {
  ExitCatalogue c;
  std::vector<std::string> fields = split(text, ",", 9);
  for (size_t i = 0; i < fields.size(); ++i) c.fields[i] = fields[i];
  // The ids are read inside the <ids> block, so a short list leaves the missing ids
  // empty instead of taking the picture's tags into the last id.
  std::vector<std::string> block = split(text, "</ids>", 2);
  std::vector<std::string> head = split(block[0], "<ids>", SIZE_MAX);
  // back() is the text after the last "<ids>", or the whole left part when the tag is absent.
  std::vector<std::string> ids = split(head.back(), ",", 4);
  for (size_t i = 0; i < ids.size(); ++i) c.ids[i] = ids[i];
  if (block.size() == 2) {
    std::vector<std::string> img = split(block[1], "<img>", 2);
    if (img.size() == 2) {
      std::vector<std::string> url = split(img[1], "</img>", 2);
      // Two tokens mean that the closing tag was found; a URL cut off before it leaves imageUrl
      // empty.
      if (url.size() == 2) c.imageUrl = url[0];
    }
  }
  return c;
}

StartCatalogue Promotion::parseStartCatalogue(std::string_view text) {
  StartCatalogue c;
  std::vector<std::string> fields = split(text, "|", 9);
  c.fieldCount = static_cast<int>(fields.size());
  std::string values[9];
  for (size_t i = 0; i < fields.size(); ++i) {
    c.fields[i] = fields[i];
    // The value starts after the last '=', so "load=5" gives "5" and a value must not contain '='
    // itself. A field without one is taken whole.
    size_t eq = fields[i].rfind('=');
    values[i] = eq == std::string::npos ? fields[i] : fields[i].substr(eq + 1);
  }
  // Absent fields left their values empty, which reads as off, 0 or no URL. Only the exact text
  // "on" switches on.
  c.adSwitchA = values[0] == "on";
  c.adSwitchB = values[1] == "on";
  c.useCase = leadingInt(values[2]);
  c.loadSeconds = leadingInt(values[3]);
  c.showSeconds = leadingInt(values[4]);
  std::vector<std::string> ids = split(values[5], ",", 4);
  for (size_t i = 0; i < ids.size(); ++i) c.newAppIds[i] = ids[i];
  c.thumbSheetUrl = values[6];
  c.promotedAppId = values[7];
  c.adImageUrl = values[8];
  return c;
}

int Promotion::leadingInt(std::string_view text) {
  size_t i = 0;
  while (i < text.size() && (text[i] == ' ' || text[i] == '\t' || text[i] == '\n' || text[i] == '\r')) ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '-' || text[i] == '+')) negative = text[i++] == '-';
  long long v = 0;
  for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
    v = v * 10 + (text[i] - '0');
    // Capping at INT_MAX + 1 on each digit keeps v from overflowing however long the number is,
    // and still leaves room for the magnitude of INT_MIN: "-2147483648" comes out exact,
    // "99999999999" becomes INT_MAX.
    if (v > static_cast<long long>(INT_MAX) + 1) v = static_cast<long long>(INT_MAX) + 1;
  }
  if (negative) return v > INT_MAX ? INT_MIN : static_cast<int>(-v);
  return v > INT_MAX ? INT_MAX : static_cast<int>(v);
}

bool Promotion::isPackageId(std::string_view id) {
  if (id.empty() || id.size() > 255) return false;
  for (char ch : id) {
    // Explicit ranges do not depend on the locale. Leaving out '&', '/' and '%' means that an id
    // cannot add anything to the link storeLink builds.
    bool ok = (ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z') || (ch >= '0' && ch <= '9') || ch == '.' || ch == '_';
    if (!ok) return false;
  }
  return true;
}

std::string Promotion::storeLink(std::string_view id) {
  if (!isPackageId(id)) return "";
  return "market://details?id=" + std::string(id);
}

bool Promotion::isPngFile(const std::string& path) {
  static const unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
  // Binary mode matters: the signature contains line-end bytes that text mode may translate.
  FILE* f = std::fopen(path.c_str(), "rb");
  if (!f) return false;
  unsigned char head[8];
  size_t n = std::fread(head, 1, sizeof head, f);
  std::fclose(f);
  // A file shorter than eight bytes fails on the count; what follows the signature is not
  // examined.
  return n == sizeof head && std::memcmp(head, kSignature, sizeof head) == 0;
}
