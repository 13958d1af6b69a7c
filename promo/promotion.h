// The promotion catalogue: two small text lists from the promotion server, kept
// raw in the key-value store, and the pictures they name downloaded into the
// writable folder. The exit popup and the start-up popup read what it leaves.
//
// Everything here comes from the network, so the parsers take any bytes: they
// never index past what they were given, store links are built only from ids
// that look like package ids, and a picture counts only when it is a PNG.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace pv {
class Downloader;
class HttpClient;
struct HttpResponse;
struct DownloadUnit;
}  // namespace pv

// The exit catalogue: "<ids>ID0,ID1,ID2,ID3</ids><img>URL</img>".
struct ExitCatalogue {
  std::string fields[9];  // the text split by ","
  std::string ids[4];
  std::string imageUrl;
};

// The start catalogue: nine "name=value" fields separated by "|".
struct StartCatalogue {
  std::string fields[9];  // the text split by "|"
  int fieldCount = 0;     // fields present in the text
  bool adSwitchA = false, adSwitchB = false;
  int useCase = 0, loadSeconds = 0, showSeconds = 0;
  std::string newAppIds[4];
  std::string thumbSheetUrl, promotedAppId, adImageUrl;
};

class Promotion {
 public:
  static Promotion* instance();

  // Requests the catalogues that are still needed.
  void callForLinks();
  // Exit catalogue and start catalogue answers; null: no answer at all.
  void onHttpRequestCompleted(pv::HttpClient* client, const pv::HttpResponse* response);
  void onHttpRequestCompleted2(pv::HttpClient* client, const pv::HttpResponse* response);

  void downLoadImageExit();
  void downLoadImagePro();
  void downLoadImageThumb();
  void downloadImageFromUrl(const std::vector<std::string>& urls, const std::vector<std::string>& fileNames,
                            const std::string& identifier);

  void successCallback(const std::string& url, const std::string& storagePath, const std::string& identifier);
  void errorCallback(const std::string& error);
  void progressCallback(int64_t received, int64_t total);

  // --- Text rules, shared with the popups.
  // Splits `text` by `delim` into at most `maxTokens` tokens: each token is the text
  // before the next delimiter; what is left after the last cut is the last token.
  // When the slots run out the last slot keeps the rest unsplit.
  static std::vector<std::string> split(std::string_view text, std::string_view delim, size_t maxTokens);
  static ExitCatalogue parseExitCatalogue(std::string_view text);
  static StartCatalogue parseStartCatalogue(std::string_view text);
  // Decimal integer from the start of the text (optional sign); 0 without digits; clamped to int.
  static int leadingInt(std::string_view text);
  // Letters, digits, dots and underscores, 1 to 255 of them.
  static bool isPackageId(std::string_view id);
  // "market://details?id=" + id, or empty when the id does not look like a package id.
  static std::string storeLink(std::string_view id);
  // The file starts with the 8-byte PNG signature.
  static bool isPngFile(const std::string& path);

  // Catalogue bodies larger than this are treated as a failed request.
  static constexpr size_t kMaxCatalogueBytes = 64 * 1024;
  // Pictures larger than this fail their download.
  static constexpr size_t kMaxPictureBytes = 4u << 20;

  // Fetch paths on the promotion host.
  static constexpr const char* kExitPath = "/harbingale_extra/universal/back_exit.xml";
  static constexpr const char* kStartPath = "/harbingale_extra/universal/start_universal_landscape.txt";
  // Full URL of a path on the promotion host; empty when no host is set.
  static std::string urlFor(const char* path);
  // The host: the run's --promo-host unless one was set here (tests).
  void setHost(const std::string& host) { host_ = host; hostSet_ = true; }

  // State, as the popups and tests see it.
  int callbackCount = 0;
  bool exitImageRequested = false, adImageRequested = false, thumbImageRequested = false;
  bool exitParsed = false, startParsed = false;
  bool adSwitchA = false, adSwitchB = false;
  std::string exitFields[9], startFields[9];
  std::string exitIds[4], newAppIds[4];
  std::string promotedAppId, exitImageUrl, thumbSheetUrl, adImageUrl;
  int useCase = 0, loadSeconds = 0, showSeconds = 0;

  // Back to the state of a fresh process (tests).
  void resetForTest();

 private:
  Promotion();
  void bindDownloader();
  void requestCatalogue(const char* path, bool exit);
  void onDownloadFinished(const pv::DownloadUnit& unit);

  std::unique_ptr<pv::Downloader> downloader;
  std::string host_;
  bool hostSet_ = false;
};
