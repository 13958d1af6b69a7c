// make install's result: installed into a temporary prefix, the game starts from
// there headless and plays on its installed asset pack. make package's: the Debian
// package carries its copyright file and every document its README points to.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>

#include "tests/support/game_run.h"
#include "tests/desktop/files.h"

namespace fs = std::filesystem;

namespace {

using pvtest::readAll;
using pvtest::shell;

// The documents (docs/...) that the installed README and pages name, each from
// the folder the README is in, as a reader follows them; what is not there comes back.
std::set<std::string> missingDocuments(const std::string& docDir) {
  std::set<std::string> missing;
  static const std::regex pointer("docs/[A-Za-z0-9_./-]*\\.(md|png)");
  std::vector<std::string> pages = {docDir + "/README.md"};
  std::error_code ec;
  for (const auto& e : fs::recursive_directory_iterator(docDir + "/docs", ec))
    if (e.path().extension() == ".md") pages.push_back(e.path().string());
  EXPECT_GT(pages.size(), 1u) << "no documents beside the README in " << docDir;
  for (const std::string& page : pages) {
    std::string text = readAll(page);
    EXPECT_FALSE(text.empty()) << page;
    for (std::sregex_iterator it(text.begin(), text.end(), pointer), end; it != end; ++it)
      if (!fs::is_regular_file(docDir + "/" + it->str())) missing.insert(it->str() + " (in " + page + ")");
  }
  return missing;
}

void expectDebianCopyright(const std::string& path) {
  std::string text = readAll(path);
  ASSERT_FALSE(text.empty()) << "no copyright file at " << path;
  EXPECT_EQ(text.rfind("Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/\n", 0), 0u) << text;
  EXPECT_NE(text.find("\nFiles: *\nCopyright: Pennyvale developers\nLicense: "), std::string::npos) << text;
}

TEST(Install, IntoAPrefixAndPlayFromThere) {
  pvtest::TempDir prefix, data, elsewhere;
  ASSERT_EQ(shell(std::string("'") + PV_CMAKE_COMMAND + "' --install '" + PV_BINARY_DIR + "' --prefix '" +
                  prefix.path() + "' > '" + elsewhere.file("install.log") + "' 2>&1"),
            0)
      << readAll(elsewhere.file("install.log"));
  std::string game = prefix.file("bin/pennyvale");
  ASSERT_TRUE(fs::exists(game));
  EXPECT_TRUE(fs::exists(prefix.file("share/pennyvale/assets/scenes")));
  EXPECT_TRUE(fs::exists(prefix.file("share/icons/hicolor/256x256/apps/pennyvale.png")));
  EXPECT_TRUE(fs::exists(prefix.file("share/doc/pennyvale/docs/command-line.md")));
  EXPECT_EQ(missingDocuments(prefix.file("share/doc/pennyvale")), std::set<std::string>{});
  expectDebianCopyright(prefix.file("share/doc/pennyvale/copyright"));
  std::string entry = readAll(prefix.file("share/applications/pennyvale.desktop"));
  EXPECT_NE(entry.find("\nExec=pennyvale\n"), std::string::npos) << entry;
  EXPECT_NE(entry.find("\nIcon=pennyvale\n"), std::string::npos) << entry;

  // Started from another folder, as a desktop launcher would.
  std::string trace = elsewhere.file("trace.jsonl");
  ASSERT_EQ(shell("cd '" + elsewhere.path() + "' && '" + game + "' --headless --until 8 --data '" + data.path() +
                  "' --trace '" + trace + "' 2> '" + elsewhere.file("stderr.txt") + "'"),
            0)
      << readAll(elsewhere.file("stderr.txt"));
  pvtest::Trace t(trace);
  const pvtest::TraceLine* assets = nullptr;
  for (const pvtest::TraceLine* l : t.all("log"))
    if (l->str("text").rfind("assets: ", 0) == 0) assets = l;
  ASSERT_NE(assets, nullptr);
  EXPECT_EQ(fs::canonical(assets->str("text").substr(8)), fs::canonical(prefix.file("share/pennyvale/assets")));
  EXPECT_TRUE(t.where("missing", "kind", "file").empty()) << t.where("missing", "kind", "file")[0]->dump();
  EXPECT_GE(t.timeOf("scene", "name", "MainMenu"), 0);
}

TEST(Install, DebianPackageHasItsCopyrightAndDocuments) {
  pvtest::TempDir out, unpacked;
  // As make package does, into a folder of the test's own.
  ASSERT_EQ(shell("cd '" PV_BINARY_DIR "' && cpack --config CPackConfig.cmake -G DEB -B '" + out.path() + "' > '" +
                  out.file("cpack.log") + "' 2>&1"),
            0)
      << readAll(out.file("cpack.log"));
  std::string deb;
  for (const auto& e : fs::directory_iterator(out.path()))
    if (e.path().extension() == ".deb") deb = e.path().string();
  ASSERT_FALSE(deb.empty()) << readAll(out.file("cpack.log"));
  ASSERT_EQ(shell("dpkg-deb -x '" + deb + "' '" + unpacked.path() + "'"), 0);
  EXPECT_TRUE(fs::exists(unpacked.file("usr/bin/pennyvale")));
  // The libraries the binary links, as dpkg-shlibdeps finds them, beside the font.
  ASSERT_EQ(shell("dpkg-deb -f '" + deb + "' Depends > '" + out.file("depends.txt") + "'"), 0);
  std::string depends = readAll(out.file("depends.txt"));
  for (const char* p : {"fonts-dejavu-core, ", "libc6 (>= ", "libsdl2-2.0-0 (>= ", "libdeflate0", "libsqlite3-0"})
    EXPECT_NE(depends.find(p), std::string::npos) << p << " in " << depends;
  expectDebianCopyright(unpacked.file("usr/share/doc/pennyvale/copyright"));
  EXPECT_EQ(missingDocuments(unpacked.file("usr/share/doc/pennyvale")), std::set<std::string>{});
}

}  // namespace
