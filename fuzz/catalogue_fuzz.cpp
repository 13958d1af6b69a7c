// The promotion catalogues as the server may send them, and the escaping that
// outside text goes through on its way into a log line or the trace.
#include <jansson.h>

#include "engine/core/text.h"
#include "fuzz/fuzz_support.h"
#include "promo/promotion.h"

namespace {

bool validJsonText(const std::string& s) {
  json_t* j = json_stringn(s.data(), s.size());
  json_decref(j);
  return j != nullptr;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  pvfuzz::quiet();
  const std::string text = pvfuzz::text(data, size);

  ExitCatalogue exit = Promotion::parseExitCatalogue(text);
  for (const std::string& id : exit.ids) {
    std::string link = Promotion::storeLink(id);
    if (!link.empty() && !Promotion::isPackageId(id)) pvfuzz::broken();
  }
  StartCatalogue start = Promotion::parseStartCatalogue(text);
  if (start.fieldCount < 0 || start.fieldCount > 9) pvfuzz::broken();
  for (const std::string& id : start.newAppIds) (void)Promotion::storeLink(id);
  (void)Promotion::storeLink(start.promotedAppId);
  (void)Promotion::leadingInt(text);

  // Log text: no control byte, valid UTF-8, and the same when escaped again.
  const std::string shown = pv::printable(text);
  for (unsigned char c : shown)
    if (c < 0x20 || c == 0x7f) pvfuzz::broken();
  if (!validJsonText(shown) || pv::printable(shown) != shown) pvfuzz::broken();
  // Trace text: valid UTF-8, and text that was valid comes through unchanged.
  const std::string traced = pv::validUtf8(text);
  if (!validJsonText(traced)) pvfuzz::broken();
  if (validJsonText(text) && traced != text) pvfuzz::broken();
  return 0;
}
