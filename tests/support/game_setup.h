// The common start of an in-process game test.
#pragma once

namespace pv {
class FileUtils;
}

namespace pvtest {

// Log lines go only to the trace, nothing runs on the director, and files are
// found in the shipped asset pack alone. Returns the file search to add to.
pv::FileUtils& startOnShippedAssets();

}  // namespace pvtest
