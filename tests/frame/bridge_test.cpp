// The platform bridge: outgoing encoding, call-back groups and the rule for
// incoming messages, including text that must be refused.
#include <gmock/gmock.h>

#include <climits>
#include <map>

#include "keys/keys.h"
#include "bridge/load_banner.h"
#include "frame_fixture.h"

namespace frametest {
namespace {

using Params = PlatformBridge::Params;

// The bridge is one shared object. A test registers a call-back with target(), delivers a name
// with JSON text, and then steps: a match only queues an action on the target node, and the next
// frame runs it and adds an entry to calls. The name returnFromBanner goes another way: its height
// is written to the key-value store and the call-back is not run.
class BridgeTest : public FrameTest {
 protected:
  PlatformBridge& bridge() { return PlatformBridge::instance(); }

  // A target node in the scene whose call-back records what it got.
  pv::Node* target(const std::string& group, const std::string& name) {
    auto* n = add(pv::Node::create());
    // The call-back holds a pointer to the test object, while the bridge outlives it, so no
    // message may reach this entry once the test is over. The name is copied, as the parameter is
    // gone by then.
    bridge().addCallback(group, name, n, [this, name](pv::Node* t, const Params& p) { calls.push_back({name, t, p}); });
    return n;
  }

  // Keeps its own copy of the parameters, so they can be compared after the call-back has
  // returned.
  struct Call {
    std::string name;
    pv::Node* target;
    Params params;
  };
  // In the order the call-backs ran. It is only filled during step(), so an empty list means
  // little before one.
  std::vector<Call> calls;
};

TEST_F(BridgeTest, OutgoingMessagesAreEncodedAndTraced) {
  Events ev;
  bridge().sendMessage("loadAdMobInterstitial", {{"bundleid", "loadADMob"}});
  bridge().sendMessage("hideAd");
  // An empty name is dropped before the trace and before the platform, so both see two messages.
  bridge().sendMessage("");

  ASSERT_EQ(ev.sent(), (std::vector<std::string>{"loadAdMobInterstitial", "hideAd"}));
  // The compact form has no spaces, which makes the text comparable as a whole. json_dumps
  // allocates the string, so it has to be freed here.
  char* first = json_dumps(json_object_get(ev.of("bridge_out")[0], "params"), JSON_COMPACT);
  char* second = json_dumps(json_object_get(ev.of("bridge_out")[1], "params"), JSON_COMPACT);
  EXPECT_STREQ(first, R"({"bundleid":"loadADMob"})");
  EXPECT_STREQ(second, "{}");
  free(first);
  free(second);

  ASSERT_EQ(platformGot.size(), 2u);
  // The platform gets one JSON text with the name and the parameters side by side in an object.
  // The inner values are borrowed from msg, so releasing msg at the end is enough.
  json_t* msg = json_loads(platformGot[0].c_str(), 0, nullptr);
  ASSERT_NE(msg, nullptr);
  EXPECT_STREQ(json_string_value(json_object_get(msg, "calling_method_name")), "loadAdMobInterstitial");
  EXPECT_STREQ(json_string_value(json_object_get(json_object_get(msg, "calling_method_params"), "bundleid")),
               "loadADMob");
  json_decref(msg);
}

TEST_F(BridgeTest, CallBackRunsOnItsTargetThroughAnAction) {
  pv::Node* t = target("AdSelectors", "onCloseReturn");
  Events ev;
  pv::deliverBridgeMessage("onCloseReturn", R"({"a": "x", "n": 12})");
  EXPECT_TRUE(calls.empty());  // not called from inside the bridge
  EXPECT_EQ(t->getNumberOfRunningActions(), 1u);
  step();
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0].target, t);
  // Integers reach the call-back as text: 12 becomes "12".
  EXPECT_EQ(calls[0].params, (Params{{"a", "x"}, {"n", "12"}}));
  ASSERT_EQ(ev.of("bridge_in").size(), 1u);
  EXPECT_STREQ(json_string_value(json_object_get(ev.of("bridge_in")[0], "name")), "onCloseReturn");
}

TEST_F(BridgeTest, FirstRegisteredNameWinsAndGroupsAreRemovedWhole) {
  target("one", "shared");
  target("two", "shared");
  target("two", "other");
  // Empty text counts as a message without parameters and not as broken JSON, so the call-back
  // still runs.
  pv::deliverBridgeMessage("shared", "");
  step();
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0].target->getParent(), scene);

  bridge().removeCallbacks("two");
  // Removing "two" took both of its names, while the same name registered under "one" stayed.
  EXPECT_EQ(bridge().callbackNames(), std::vector<std::string>{"shared"});
  bridge().removeCallbacks("one");
  calls.clear();
  pv::deliverBridgeMessage("shared", "{}");
  step();
  EXPECT_TRUE(calls.empty());
}

TEST_F(BridgeTest, DeadTargetGetsNothing) {
  pv::Node* t = target("AdSelectors", "onCloseReturn");
  t->removeFromParent();
  step();  // the pool lets it go
  // The entry is still registered but its node is gone, so the bridge has to notice that before it
  // starts an action on it.
  pv::deliverBridgeMessage("onCloseReturn", "{}");
  step(2);
  EXPECT_TRUE(calls.empty());
}

TEST_F(BridgeTest, TargetRemovedBeforeTheActionRunsGetsNothing) {
  pv::Node* t = target("AdSelectors", "onCloseReturn");
  pv::deliverBridgeMessage("onCloseReturn", "{}");
  // Unlike the test before, the action is already queued when the node leaves the scene. It must
  // not run on a node that is no longer there.
  t->removeFromParent();
  step(2);
  EXPECT_TRUE(calls.empty());
}

TEST_F(BridgeTest, BannerReportStoresTheHeightInsteadOfCalling) {
  struct Case {
    const char* params;
    int adData;
  };
  // The height is the number at the start of the text: "90px" gives 90, and "-50" gives 0 because
  // it does not begin with a digit. Too large a number ends at INT_MAX.
  const Case cases[] = {
      {R"({"bundleid": "64"})", 64},
      {R"({"bundleid": "90px"})", 90},
      {R"({"bundleid": 120})", 120},
      {R"({"bundleid": "abc"})", 0},
      {R"({"bundleid": ""})", 0},
      {R"({"bundleid": "-50"})", 0},
      {R"({"bundleid": "99999999999999999999"})", INT_MAX},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.params);
    // Store and call-backs outlast a round, so both are emptied; otherwise a height from the case
    // before could pass for this one.
    kv().clearMemory();
    bridge().removeAllCallbacks();
    calls.clear();
    // The report only counts while its name is registered, even though the call-back itself is
    // never run.
    target("bannerSel", "returnFromBanner");
    Events ev;
    pv::deliverBridgeMessage("returnFromBanner", c.params);
    step();
    EXPECT_TRUE(calls.empty());
    // The default of -1 tells a stored 0 from a height that was never written.
    EXPECT_EQ(kv().getIntegerForKey(keys::adData, -1), c.adData);
    EXPECT_TRUE(kv().getBoolForKey(keys::scaleY, false));
    EXPECT_EQ(ev.sent(), std::vector<std::string>{"hideAd"});
    ASSERT_FALSE(ev.logs().empty());
    EXPECT_EQ(ev.logs().back(), "breaked here");
    EXPECT_EQ(scene->getScaleY(), 1.0f);
  }
}

TEST_F(BridgeTest, ReportUnderAnUnregisteredNameChangesNothing) {
  target("bannerSel", "returnFromBanner");
  Events ev;
  // The parameters are those of a valid report. The name alone decides, and this one has no entry.
  pv::deliverBridgeMessage("somethingElse", R"({"bundleid": "64"})");
  step();
  EXPECT_FALSE(kv().hasKey(keys::adData));
  EXPECT_FALSE(kv().hasKey(keys::scaleY));
  EXPECT_TRUE(ev.sent().empty());
  EXPECT_TRUE(calls.empty());
}

TEST_F(BridgeTest, RefusedTextWritesTheErrorLineAndChangesNothing) {
  struct Case {
    std::string params;
    // Only the start is compared, because what follows may be the JSON parser's own wording.
    std::string errorStart;  // what standard error starts with
  };
  const std::vector<Case> cases = {
      {"not json at all", "error: on line 1: "},
      {"{\"bundleid\": \"64\"", "error: on line 1: "},
      {"{\n\"bundleid\":\n\"64\",\n}", "error: on line 4: "},
      {"5", "error: on line 1: "},
      {"[\"bundleid\", \"64\"]", "error: on line 1: parameters are not a JSON object\n"},
      {R"({"bundleid": ["64"]})", "error: on line 1: parameter \"bundleid\" is not a string or an integer\n"},
      {R"({"bundleid": 64.5})", "error: on line 1: parameter \"bundleid\" is not a string or an integer\n"},
      {R"({"a": "1", "bundleid": true})", "error: on line 1: parameter \"bundleid\" is not a string or an integer\n"},
      {R"({"bundleid": null})", "error: on line 1: parameter \"bundleid\" is not a string or an integer\n"},
      {R"({"bundleid": {"h": "64"}})", "error: on line 1: parameter \"bundleid\" is not a string or an integer\n"},
      {std::string("{\"bundleid\": \"6\xff\"}"), "error: on line 1: "},
      {"{\"bundleid\": \"64\", \"pad\": \"" + std::string(70 * 1024, 'x') + "\"}",
       "error: on line 0: parameters of 71709 bytes are too large\n"},
      {std::string(200000, '['), "error: on line 0: parameters of 200000 bytes are too large\n"},
      {std::string(3000, '[') + std::string(3000, ']'), "error: on line 1: "},
  };
  target("bannerSel", "returnFromBanner");
  for (const auto& c : cases) {
    SCOPED_TRACE(c.params.substr(0, 60));
    Events ev;
    // The error line must go to standard error before the capture can see it; it is switched off
    // again so that later output stays quiet.
    pv::setLogToStderr(true);
    ::testing::internal::CaptureStderr();
    pv::deliverBridgeMessage("returnFromBanner", c.params);
    std::string err = ::testing::internal::GetCapturedStderr();
    pv::setLogToStderr(false);
    // A call-back queued by mistake would only run now, so the checks have to come after a frame.
    step();
    EXPECT_THAT(err, ::testing::StartsWith(c.errorStart));
    // Exactly one line for each refusal, also when the refused text itself has line breaks.
    EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
    EXPECT_TRUE(calls.empty());
    EXPECT_FALSE(kv().hasKey(keys::adData));
    EXPECT_FALSE(kv().hasKey(keys::scaleY));
    EXPECT_TRUE(ev.sent().empty());
    // Still traced as arrived, with the reason.
    ASSERT_EQ(ev.of("bridge_in").size(), 1u);
    EXPECT_NE(json_object_get(ev.of("bridge_in")[0], "error"), nullptr);
  }
  // The bridge still works afterwards.
  pv::deliverBridgeMessage("returnFromBanner", R"({"bundleid": "64"})");
  EXPECT_EQ(kv().getIntegerForKey(keys::adData), 64);
}

TEST_F(BridgeTest, OverlongNameIsRefused) {
  std::string name(PlatformBridge::kMaxNameBytes + 1, 'n');
  // The name is registered, so only its length can keep the call-back from running. The limit is
  // 256 bytes, and this is one more.
  target("g", name);
  Events ev;
  pv::deliverBridgeMessage(name, "{}");
  step();
  EXPECT_TRUE(calls.empty());
  EXPECT_THAT(ev.logs().back(), ::testing::StartsWith("error: on line 0: message name of 257 bytes"));
}

TEST(LeadingDigits, Table) {
  const std::pair<const char*, int> cases[] = {
      {"64", 64}, {"064", 64}, {"12ab3", 12}, {"", 0}, {"x1", 0}, {" 5", 0}, {"2147483647", INT_MAX},
      {"2147483648", INT_MAX}, {"99999999999999999999999", INT_MAX},
  };
  // Reading starts at the very first character, so a leading space gives 0, and it stops at the
  // first character that is no digit. "064" is decimal 64, not octal. 2147483647 still fits; one
  // more is held at INT_MAX instead of wrapping round.
  for (auto [text, v] : cases) EXPECT_EQ(leadingDigits(text), v) << text;
}

}  // namespace
}  // namespace frametest
