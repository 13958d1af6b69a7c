// Messages from the platform side: the first line is the message name, the rest
// its parameter JSON. Also the encoded outgoing messages the desktop stand-in reads.
#include "bridge/desktop_platform.h"
#include "bridge/platform_bridge.h"
#include "engine/core/node.h"
#include "engine/core/ref.h"
#include "engine/store/kv_store.h"
#include "fuzz/fuzz_support.h"

namespace {

pv::Node* target() {
  static pv::Node* node = [] {
    auto* n = new pv::Node();
    auto& bridge = PlatformBridge::instance();
    for (const char* name : {"onCloseReturn", "returnFromBanner", "onImageSaved"})
      bridge.addCallback("fuzz", name, n, [](pv::Node*, const PlatformBridge::Params&) {});
    DesktopPlatform::instance().install(DesktopPlatform::Settings{});
    return n;
  }();
  return node;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  pvfuzz::quiet();
  pv::Node* node = target();
  const std::string text = pvfuzz::text(data, size);
  size_t cut = text.find('\n');
  std::string name = cut == std::string::npos ? text : text.substr(0, cut);
  std::string params = cut == std::string::npos ? "" : text.substr(cut + 1);

  PlatformBridge::instance().onMessage(name, params);
  DesktopPlatform::instance().receive(text);
  // What a message set up is dropped before the next one.
  node->stopAllActions();
  pv::KeyValueStore::instance().clearMemory();
  pv::drainAutoreleasePool();
  return 0;
}
