// The store's tests' fixture: a fresh folder, the trace's lines kept, a store made with values.
#pragma once
#include <gtest/gtest.h>
#include <jansson.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/trace.h"
#include "engine/store/kv_store.h"

namespace kvtest {

namespace fs = std::filesystem;
using pv::KeyValueStore;

// A file that cannot be opened gives an empty string, just as an empty one does, so a test that
// must tell the two apart has to check that the file exists.
inline std::string readBytes(const fs::path& p) {
  std::ifstream f(p, std::ios::binary);
  std::ostringstream ss;
  ss << f.rdbuf();
  return ss.str();
}

// Replaces whatever the file held. The stream closes as it goes out of scope, so the bytes can be
// read back as soon as this returns.
inline void writeBytes(const fs::path& p, const std::string& bytes) {
  std::ofstream f(p, std::ios::binary | std::ios::trunc);
  f << bytes;
}

class KvStoreTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp writes the chosen name over the X's, so this has to be a writable array and not a
    // literal.
    char tmpl[] = "/tmp/pv_kv_test_XXXXXX";
    ASSERT_NE(mkdtemp(tmpl), nullptr);
    dir_ = tmpl;
    pv::setLogToStderr(false);
    pv::Trace::instance().setObserver(&KvStoreTest::observe, this);
  }
  void TearDown() override {
    // The observer holds a pointer to this fixture, so it is detached before the fixture goes
    // away.
    pv::Trace::instance().setObserver(nullptr, nullptr);
    pv::setLogToStderr(true);
    std::error_code ec;
    // A test may have taken rights from the folder, and without them its files could not be
    // removed. The error code keeps a failure here from throwing.
    fs::permissions(dir_, fs::perms::owner_all, fs::perm_options::add, ec);
    fs::remove_all(dir_, ec);
  }

  static void observe(const char* ev, json_t* obj, void* user) {
    auto* self = static_cast<KvStoreTest*>(user);
    // json_dumps allocates the text, which is copied into events_ and then freed. Compact output
    // in insertion order lets tests look for exact pieces such as "key":"a","value":3.
    char* text = json_dumps(obj, JSON_COMPACT | JSON_PRESERVE_ORDER);
    self->events_.push_back({ev ? ev : "", text ? text : ""});
    free(text);
  }

  std::vector<std::string> lines(const std::string& ev) const {
    std::vector<std::string> out;
    for (auto& [e, text] : events_)
      if (e == ev) out.push_back(text);
    return out;
  }
  bool logged(const std::string& part) const {
    // The search runs over the JSON text of the whole event, so a part with quotes or line breaks
    // would have to be given in its escaped form.
    for (auto& text : lines("log"))
      if (text.find(part) != std::string::npos) return true;
    return false;
  }

  fs::path file() const { return dir_ / "settings.sqlite"; }
  fs::path aside() const { return dir_ / "settings.sqlite.corrupt"; }

  // A real store with `n` integer keys k0..k(n-1), closed.
  void makeStore(int n) {
    KeyValueStore s;
    ASSERT_TRUE(s.open(dir_));
    // The letter follows i % 26: k0 is 200 times 'a', k2 is 200 times 'c', and k26 starts again at
    // 'a'.
    for (int i = 0; i < n; ++i) s.setStringForKey("k" + std::to_string(i), std::string(200, 'a' + i % 26));
    s.close();
  }

  fs::path dir_;
  std::vector<std::pair<std::string, std::string>> events_;
};

}  // namespace kvtest
