// The store's journal (a file beside the store that the next start applies): what
// reads as a journal writes back and reads again as the same changes; anything else
// is bad with a reason.
#include <unistd.h>

#include <cstdio>
#include <string>

#include "engine/store/journal.h"
#include "fuzz/fuzz_support.h"

namespace {

std::string scratch(const char* what) {
  static const std::string dir = [] {
    char tmpl[] = "/tmp/pv_journal_fuzz_XXXXXX";
    return std::string(mkdtemp(tmpl) ? tmpl : "/tmp");
  }();
  return dir + "/" + what;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  pvfuzz::quiet();
  const std::string in = scratch("in.pending"), out = scratch("out.pending");
  if (FILE* f = std::fopen(in.c_str(), "wb")) {
    std::fwrite(data, 1, size, f);
    std::fclose(f);
  }
  pv::journal::Changes changes, again;
  std::string why;
  pv::journal::Read r = pv::journal::read(in, &changes, &why);
  if (r == pv::journal::Read::None) pvfuzz::broken();  // the file is there
  if (r == pv::journal::Read::Bad) {
    if (why.empty() || !changes.empty()) pvfuzz::broken();
    return 0;
  }
  if (!pv::journal::write(out, changes, &why)) pvfuzz::broken();
  if (pv::journal::read(out, &again, &why) != pv::journal::Read::Ok || again != changes) pvfuzz::broken();
  return 0;
}
