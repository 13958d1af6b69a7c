// The catalogue fetch against a local server: what lands in the store and on disk.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>

#include "keys/keys.h"
#include "engine/core/director.h"
#include "engine/core/file_utils.h"
#include "engine/core/log.h"
#include "engine/net/http_client.h"
#include "engine/store/kv_store.h"
#include "promo/promotion.h"
#include "tests/promo/promo_fixtures.h"
#include "tests/support/frame_pump.h"
#include "tests/support/http_server.h"

namespace {

using promotest::kExitPath;
using promotest::kStartPath;
using pvtest::HttpServer;
using pvtest::pumpFor;
using pvtest::pumpUntil;

// Each test sets routes on server_, calls callForLinks() and then settle(), and looks at the
// key-value store, the files in dir_ and the fields of the Promotion singleton. A test that
// expects pictures must set expectedPictures_ before settle(). The store, client and promotion are
// shared singletons, so SetUp and TearDown bring them back to a known state.
class PromotionFetch : public ::testing::Test {
 protected:
  void SetUp() override {
    pv::setLogToStderr(false);
    dir_ = std::filesystem::temp_directory_path() / ("pv_promo_" + std::to_string(::getpid()) + "_" +
                                                     ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::create_directories(dir_);
    pv::FileUtils::instance().setWritablePath(dir_.string());
    auto& kv = store();
    kv.clearMemory();
    // What the splash leaves before it asks for the links.
    for (const char* k : {keys::rulesMetaResponce, keys::rulesExitMetaResponce, keys::exitImagePath, keys::adImagePath,
                          keys::newImagePath})
      kv.setStringForKey(k, "NULL");
    for (const char* k : {keys::downloadAdImageComplete, keys::downloadExitImageComplete, keys::downloadThumbImageComplete})
      kv.setBoolForKey(k, false);
    // Failure shows as this flag going false, so it has to start true. The pacing starts as 2, 5,
    // 1 and serveAll() sends 3, 7, 2, so a stored catalogue changes all three values.
    kv.setBoolForKey(keys::laodingImages, true);
    kv.setIntegerForKey(keys::useCase, 2);
    kv.setIntegerForKey(keys::load, 5);
    kv.setIntegerForKey(keys::show, 1);
    promo().resetForTest();
    promo().setHost(server_.host());
    png_ = promotest::pngBytes(400, 400);
  }
  void TearDown() override {
    // The client goes first, while the folder and server_ still exist; server_ is a member and is
    // destroyed only after TearDown.
    pv::HttpClient::destroyInstance();
    promo().resetForTest();
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
  }

  static Promotion& promo() { return *Promotion::instance(); }
  static pv::KeyValueStore& store() { return pv::KeyValueStore::instance(); }
  std::string file(const char* name) const { return (dir_ / name).string(); }
  bool exists(const char* name) const { return std::filesystem::exists(dir_ / name); }

  // Until every request and download has been answered.
  bool settle() {
    // Two waits, since a catalogue's answer is what starts its picture downloads: first no request
    // is pending, then callbackCount has reached the number of pictures, failed ones included.
    // With expectedPictures_ at 0 the second wait ends at once, so it does not wait for a picture
    // nobody expected.
    return pumpUntil([] { return pv::HttpClient::getInstance()->pendingCount() == 0; }) &&
           pumpUntil([this] { return promo().callbackCount >= expectedPictures_; });
  }

  void serveAll() {
    server_.set(kExitPath, 200, promotest::exitCatalogue("com.a.one,com.b.two,com.c.three,com.d.four", server_.url("/exit.png")));
    server_.set(kStartPath, 200,
                promotest::startCatalogue("3", "7", "2", server_.url("/thumb.png"), server_.url("/ad.png")));
    for (const char* p : {"/exit.png", "/thumb.png", "/ad.png"}) server_.set(p, 200, png_);
  }

  HttpServer server_;
  std::filesystem::path dir_;
  std::string png_;
  int expectedPictures_ = 0;
};

TEST_F(PromotionFetch, WellFormedCataloguesStoreTextPacingAndPictures) {
  serveAll();
  expectedPictures_ = 3;
  promo().callForLinks();
  ASSERT_TRUE(settle());

  auto& kv = store();
  EXPECT_EQ(kv.getStringForKey(keys::rulesExitMetaResponce),
            promotest::exitCatalogue("com.a.one,com.b.two,com.c.three,com.d.four", server_.url("/exit.png")));
  EXPECT_NE(kv.getStringForKey(keys::rulesMetaResponce), "NULL");
  EXPECT_EQ(kv.getIntegerForKey(keys::useCase), 3);
  EXPECT_EQ(kv.getIntegerForKey(keys::load), 7);
  EXPECT_EQ(kv.getIntegerForKey(keys::show), 2);
  EXPECT_EQ(kv.getStringForKey(keys::exitImagePath), file("exitImage.png"));
  EXPECT_EQ(kv.getStringForKey(keys::adImagePath), file("adImage.png"));
  // File names are fixed, whatever the address was: the thumb field's /thumb.png lands as
  // newImage.png.
  EXPECT_EQ(kv.getStringForKey(keys::newImagePath), file("newImage.png"));
  EXPECT_TRUE(kv.getBoolForKey(keys::downloadExitImageComplete));
  EXPECT_TRUE(kv.getBoolForKey(keys::downloadAdImageComplete));
  EXPECT_TRUE(kv.getBoolForKey(keys::downloadThumbImageComplete));
  EXPECT_TRUE(kv.getBoolForKey(keys::laodingImages));
  EXPECT_TRUE(Promotion::isPngFile(file("exitImage.png")));
  EXPECT_TRUE(Promotion::isPngFile(file("adImage.png")));
  EXPECT_TRUE(Promotion::isPngFile(file("newImage.png")));

  EXPECT_EQ(promo().exitIds[0], "com.a.one");
  EXPECT_EQ(promo().exitIds[3], "com.d.four");
  EXPECT_EQ(promo().exitImageUrl, server_.url("/exit.png"));
  EXPECT_TRUE(promo().adSwitchA);
  EXPECT_FALSE(promo().adSwitchB);
  EXPECT_EQ(promo().promotedAppId, "com.x.promo");
  // Ids are split at commas and counted from 0, so index 2 of com.x.a,com.x.b,com.x.c,com.x.d is
  // com.x.c.
  EXPECT_EQ(promo().newAppIds[2], "com.x.c");
  EXPECT_TRUE(promo().exitParsed);
  EXPECT_TRUE(promo().startParsed);
}

// The last case has status 200 and a body one byte over the limit, so it must be refused for its
// size alone.
TEST_F(PromotionFetch, FailedRequestsOnlyClearTheLoadingFlag) {
  struct Case {
    const char* what;
    HttpServer::Route route;
  } cases[] = {
      {"404", {HttpServer::Mode::Reply, 404, "<html>not here</html>"}},
      {"500", {HttpServer::Mode::Reply, 500, ""}},
      {"too large", {HttpServer::Mode::Reply, 200, std::string(Promotion::kMaxCatalogueBytes + 1, 'x')}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The previous case turned the flag false, so without this line the check below would pass
    // with nothing done.
    store().setBoolForKey(keys::laodingImages, true);
    server_.set(kExitPath, c.route);
    server_.set(kStartPath, c.route);
    promo().callForLinks();
    ASSERT_TRUE(settle());
    // The fallback of true makes a missing key fail the check: false must really have been stored.
    EXPECT_FALSE(store().getBoolForKey(keys::laodingImages, true));
    EXPECT_EQ(store().getStringForKey(keys::rulesExitMetaResponce), "NULL");
    EXPECT_EQ(store().getStringForKey(keys::rulesMetaResponce), "NULL");
    EXPECT_EQ(store().getIntegerForKey(keys::useCase), 2);
    EXPECT_FALSE(promo().exitParsed);
    EXPECT_FALSE(promo().startParsed);
    EXPECT_EQ(store().getStringForKey(keys::exitImagePath), "NULL");
  }
}

TEST_F(PromotionFetch, NoAnswerAtAll) {
  promo().setHost("http://127.0.0.1:" + std::to_string(pvtest::refusedPort()));
  promo().callForLinks();
  ASSERT_TRUE(settle());
  EXPECT_FALSE(store().getBoolForKey(keys::laodingImages, true));
  EXPECT_EQ(store().getStringForKey(keys::rulesExitMetaResponce), "NULL");
}

TEST_F(PromotionFetch, NoHostMakesNoRequest) {
  serveAll();
  promo().setHost("");
  promo().callForLinks();
  // Checked with no pumping in between: the call itself must clear the flag and start nothing. The
  // routes are all served, so a stray request would show in the hit counts.
  EXPECT_EQ(pv::HttpClient::getInstance()->pendingCount(), 0u);
  EXPECT_FALSE(store().getBoolForKey(keys::laodingImages, true));
  pumpFor(0.3);  // nothing arrives later either
  EXPECT_EQ(server_.hits(kExitPath) + server_.hits(kStartPath), 0);
}

TEST_F(PromotionFetch, PictureThatIsNotPngCountsAsNotDownloaded) {
  server_.set(kExitPath, 200, promotest::exitCatalogue("a,b,c,d", server_.url("/exit.png")));
  server_.set(kStartPath, 404, "");
  // The status is 200, so only the content can tell that this is not a picture.
  server_.set("/exit.png", 200, "<html>a login page</html>");
  expectedPictures_ = 1;
  promo().callForLinks();
  ASSERT_TRUE(settle());
  EXPECT_FALSE(store().getBoolForKey(keys::downloadExitImageComplete, true));
  EXPECT_FALSE(exists("exitImage.png")) << "the stray file is removed";
  // The first failed picture marks the exit catalogue as absent.
  EXPECT_EQ(store().getStringForKey(keys::rulesExitMetaResponce), "NULL");
  EXPECT_EQ(promo().callbackCount, 1);
}

// Failures are counted, not traced to their catalogue: the first sets the exit text to NULL, the
// second the start text. The empty thumb field leaves two pictures, exit and ad, so both texts end
// as NULL.
TEST_F(PromotionFetch, DownloadErrorsMarkTheCataloguesByCount) {
  server_.set(kExitPath, 200, promotest::exitCatalogue("a,b,c,d", server_.url("/exit.png")));
  server_.set(kStartPath, 200, promotest::startCatalogue("1", "5", "1", "", server_.url("/ad.png")));
  // Both pictures missing on the server.
  expectedPictures_ = 2;
  promo().callForLinks();
  ASSERT_TRUE(settle());
  EXPECT_EQ(promo().callbackCount, 2);
  EXPECT_EQ(store().getStringForKey(keys::rulesExitMetaResponce), "NULL");
  EXPECT_EQ(store().getStringForKey(keys::rulesMetaResponce), "NULL");
  EXPECT_FALSE(store().getBoolForKey(keys::downloadExitImageComplete, true));
  EXPECT_FALSE(store().getBoolForKey(keys::downloadAdImageComplete, true));
  EXPECT_FALSE(exists("exitImage.png"));
  EXPECT_FALSE(exists("adImage.png"));
  // The pacing came with the catalogue and stays.
  EXPECT_EQ(store().getIntegerForKey(keys::useCase), 1);
}

TEST_F(PromotionFetch, EmptyPictureFieldsDownloadNothing) {
  server_.set(kExitPath, 404, "");
  server_.set(kStartPath, 200, promotest::startCatalogue("2", "5", "1", "", ""));
  promo().callForLinks();
  ASSERT_TRUE(settle());
  EXPECT_TRUE(promo().startParsed);
  EXPECT_EQ(store().getStringForKey(keys::adImagePath), "NULL");
  EXPECT_EQ(store().getStringForKey(keys::newImagePath), "NULL");
  // An empty field is passed over before any download is asked for, which differs from a download
  // that fails: that would also set a catalogue text to NULL.
  EXPECT_FALSE(promo().adImageRequested);
  EXPECT_FALSE(promo().thumbImageRequested);
}

TEST_F(PromotionFetch, ShortOrForeignCataloguesAreSafe) {
  std::string binary;
  // 97 is odd, so i * 97 + 13 modulo 256 meets every byte value once in each run of 256: 13, 110,
  // 207, 48 and so on. The 3000 bytes hold eleven full runs, with zero bytes and the separators |
  // and = among them.
  for (int i = 0; i < 3000; ++i) binary.push_back(static_cast<char>((i * 97 + 13) % 256));
  struct Case {
    const char* what;
    std::string body;
    // False for the binary text: its separators may cut it into enough fields to overwrite the
    // pacing, so the value is left unchecked.
    bool pacingKept;  // no pacing fields in the text at all
  } cases[] = {
      {"two fields", "adA=on|adB=on", true},
      {"a web page", "<html>maintenance</html>", true},
      {"every byte value", binary, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    store().setIntegerForKey(keys::useCase, 2);
    server_.set(kExitPath, 200, c.body);
    server_.set(kStartPath, 200, c.body);
    // Sets the parsed flags back, so that true below comes from this case. The host must survive
    // the reset, as it is not set again here.
    promo().resetForTest();
    promo().callForLinks();
    ASSERT_TRUE(settle());
    pumpFor(0.3);  // let any picture request fail
    EXPECT_TRUE(promo().exitParsed);
    EXPECT_TRUE(promo().startParsed);
    if (c.pacingKept) {
      EXPECT_EQ(store().getIntegerForKey(keys::useCase), 2);
    }
    // Whatever the texts held, they named no picture of ours.
    EXPECT_FALSE(exists("exitImage.png"));
    EXPECT_FALSE(exists("adImage.png"));
    EXPECT_FALSE(store().getBoolForKey(keys::downloadExitImageComplete, true));
  }
}

TEST_F(PromotionFetch, SecondCallAsksAgainButNeverDownloadsTwice) {
  server_.set(kExitPath, 200, promotest::exitCatalogue("a,b,c,d", server_.url("/exit.png")));
  server_.set(kStartPath, 200, promotest::startCatalogue("2", "5", "1", server_.url("/thumb.png"), ""));
  server_.set("/exit.png", 200, png_);
  server_.set("/thumb.png", 200, png_);
  expectedPictures_ = 2;
  promo().callForLinks();
  ASSERT_TRUE(settle());
  ASSERT_TRUE(store().getBoolForKey(keys::downloadExitImageComplete));

  // The exit picture is here, so only the start catalogue is asked for again.
  store().setBoolForKey(keys::downloadExitImageComplete, false);  // as if the file were lost
  promo().callForLinks();
  ASSERT_TRUE(settle());
  // Both catalogues are asked for twice, the exit one because its flag was just cleared and the
  // start one because no ad picture was loaded. The pictures stay at one hit each: the Promotion
  // object was not reset in between and does not request them again.
  EXPECT_EQ(server_.hits(kExitPath), 2);
  EXPECT_EQ(server_.hits(kStartPath), 2);
  EXPECT_EQ(server_.hits("/exit.png"), 1);
  EXPECT_EQ(server_.hits("/thumb.png"), 1);
}

TEST_F(PromotionFetch, StartCatalogueSkippedWhileItsPictureIsLoaded) {
  serveAll();
  // Set before the call, because callForLinks() goes by these flags: a loaded ad picture holds
  // back the start catalogue, a loaded exit picture the exit catalogue. With both set, neither is
  // requested.
  store().setBoolForKey(keys::downloadAdImageComplete, true);
  store().setBoolForKey(keys::laodingImages, true);
  store().setBoolForKey(keys::downloadExitImageComplete, true);
  promo().callForLinks();
  ASSERT_TRUE(settle());
  EXPECT_EQ(server_.hits(kExitPath), 0);
  EXPECT_EQ(server_.hits(kStartPath), 0);
}

}  // namespace
