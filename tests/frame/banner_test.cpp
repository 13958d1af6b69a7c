// The banner of a layer: requesting a banner, and squeezing a layer under one.
#include "keys/keys.h"
#include "bridge/load_banner.h"
#include "frame_fixture.h"

namespace frametest {
namespace {

// A layer with a banner, which it squeezes itself under.
class BannerLayer : public pv::Layer, public loadBanner {};

// Each test adds a layer that is its own banner helper and passes itself to the call. With
// keys::scaleY set, the call squeezes the layer by the height in keys::adData; without it, a
// banner is requested from the platform. The platform's report only fills those two keys, so a
// layer changes at its next call and not when the report arrives.
class BannerTest : public FrameTest {
 protected:
  BannerLayer* layer() { return add(pv::create<BannerLayer>()); }
};

// The expected scale is 1 - adData / frame height, in device pixels. A height of 0, or one that
// fills the frame or exceeds it, leaves the scale at 1.
struct Squeeze {
  pv::Size frame;
  int adData;
  float scale;
};

TEST_F(BannerTest, SqueezesTheLayerAboveTheBannerWithItsBottomEdgeKept) {
  const Squeeze cases[] = {
      {{1280, 720}, 64, 1.0f - 64.0f / 720.0f},   // ≈ 0.911
      {{1920, 1080}, 90, 1.0f - 90.0f / 1080.0f},
      {{2400, 1080}, 90, 1.0f - 90.0f / 1080.0f},  // wider screens: only the height counts
      {{1280, 720}, 0, 1.0f},                      // no banner height: no squeeze
      {{1280, 720}, 720, 1.0f},                    // garbage: a banner as tall as the screen
      {{1280, 720}, 5000, 1.0f},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.frame.width << "x" << c.frame.height << " banner " << c.adData);
    pv::Director::instance().setFrameSize(c.frame);
    kv().setBoolForKey(keys::scaleY, true);
    kv().setIntegerForKey(keys::adData, c.adData);
    Events ev;
    // A new layer for each case, so that no squeeze from the case before is left on it.
    BannerLayer* l = layer();
    l->setSceneScale(l);
    EXPECT_NEAR(l->getScaleY(), c.scale, 1e-5);
    EXPECT_FLOAT_EQ(l->getScaleX(), 1.0f);
    // Bottom edge on the screen's bottom, top edge lowered by the banner's share.
    EXPECT_NEAR(l->convertToWorldSpace({0, 0}).y, 0, 1e-4);
    // The layer is 640 units high whatever the frame: with 64 of 720 pixels taken, its top edge
    // comes down to about 583.1.
    EXPECT_NEAR(l->convertToWorldSpace({480, 640}).y, 640 * c.scale, 1e-3);
    EXPECT_NEAR(l->convertToWorldSpace({480, 640}).x, 480, 1e-4);
    // The banner is shown in the cases without a squeeze too; a useless height only keeps the
    // layer at full size.
    EXPECT_EQ(ev.sent(), std::vector<std::string>{"showAd"});
  }
}

TEST_F(BannerTest, LogsTheThreeFigures) {
  kv().setBoolForKey(keys::scaleY, true);
  kv().setIntegerForKey(keys::adData, 64);
  Events ev;
  BannerLayer* l = layer();
  l->setSceneScale(l);
  EXPECT_EQ(ev.logs(),
            (std::vector<std::string>{"ad size form java 64.000000", "device scene height 720", "scale of scene 0.911111"}));
}

TEST_F(BannerTest, WithoutBannerOnlyAnAllowedLayerRequestsOne) {
  Events ev;
  BannerLayer* l = layer();
  // Neither scaleY nor bannerAllowed is set, so the call has to leave layer and platform alone.
  l->setSceneScale(l);
  EXPECT_TRUE(ev.sent().empty());
  EXPECT_EQ(l->bannerLayer, nullptr);
  EXPECT_FLOAT_EQ(l->getScaleY(), 1.0f);

  kv().setBoolForKey(keys::bannerAllowed, true);
  l->setSceneScale(l);
  ASSERT_EQ(ev.sent(), std::vector<std::string>{"loadAdMobBanner"});
  json_t* params = json_object_get(ev.of("bridge_out")[0], "params");
  EXPECT_STREQ(json_string_value(json_object_get(params, "bundleid")), "loadADMob");
  // A request remembers the layer and registers the call-back name under which the report will
  // come in. The scale stays as it was, since no height is known yet.
  EXPECT_EQ(l->bannerLayer, l);
  EXPECT_EQ(PlatformBridge::instance().callbackNames(), std::vector<std::string>{"returnFromBanner"});
  EXPECT_FLOAT_EQ(l->getScaleY(), 1.0f);
}

TEST_F(BannerTest, LoadBannerAdRequestsEvenWhenNotAllowed) {
  Events ev;
  BannerLayer* l = layer();
  l->loadBannerAd(l);
  EXPECT_EQ(ev.sent(), std::vector<std::string>{"loadAdMobBanner"});
  EXPECT_EQ(l->bannerLayer, l);

  // With a banner on screen it squeezes instead.
  kv().setBoolForKey(keys::scaleY, true);
  kv().setIntegerForKey(keys::adData, 64);
  l->loadBannerAd(l);
  // The list still holds the first call's request, so the second call added showAd and asked for
  // no further banner.
  EXPECT_EQ(ev.sent(), (std::vector<std::string>{"loadAdMobBanner", "showAd"}));
  EXPECT_NEAR(l->getScaleY(), 1.0f - 64.0f / 720.0f, 1e-5);
}

TEST_F(BannerTest, RepeatedRequestsKeepOneBannerCallBack) {
  BannerLayer* a = layer();
  BannerLayer* b = layer();
  a->loadBannerAd(a);
  b->loadBannerAd(b);
  a->loadBannerAd(a);
  // Three requests from two layers leave the name registered once. The bridge calls the first
  // entry it finds, so older entries would otherwise keep answering for later layers.
  EXPECT_EQ(PlatformBridge::instance().callbackNames(), std::vector<std::string>{"returnFromBanner"});
}

TEST_F(BannerTest, ReportThenNextSqueezeFitsTheLayer) {
  BannerLayer* l = layer();
  l->loadBannerAd(l);
  // Recording starts after the request, which leaves hideAd as the only message that the report
  // itself causes.
  Events ev;
  pv::deliverBridgeMessage("returnFromBanner", R"({"bundleid": "64"})");
  EXPECT_EQ(kv().getIntegerForKey(keys::adData), 64);
  EXPECT_TRUE(kv().getBoolForKey(keys::scaleY));
  EXPECT_EQ(ev.sent(), std::vector<std::string>{"hideAd"});
  // The report itself does not squeeze anything.
  EXPECT_FLOAT_EQ(l->getScaleY(), 1.0f);
  // Flag and height now come from the report and not from the test: 1 - 64 / 720 is about 0.911.
  l->setSceneScale(l);
  EXPECT_NEAR(l->getScaleY(), 0.9111111f, 1e-5);
}

}  // namespace
}  // namespace frametest
