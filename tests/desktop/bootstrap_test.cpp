// scripts/bootstrap against a made-up machine: its PATH holds only bash, grep and
// stand-ins for id, dpkg-query, apt-get and (in one case) sudo, which log their calls.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "tests/support/temp_dir.h"
#include "tests/desktop/files.h"

namespace fs = std::filesystem;

namespace {

using pvtest::readAll;

void script(const std::string& path, const std::string& body) {
  std::ofstream(path) << "#!/bin/sh\n" << body;
  chmod(path.c_str(), 0755);
}

struct Machine {
  int uid;
  bool hasSudo;
  const char* missing;  // packages dpkg-query calls not installed, space-separated
  int lockedCalls = 0;  // apt-get calls that find the lock held by another install
  const char* lockWait = "600";
};

struct Outcome {
  int status;
  std::string err, calls;
};

Outcome bootstrap(const Machine& m) {
  pvtest::TempDir dir;
  std::string bin = dir.file("bin"), calls = dir.file("calls.txt");
  fs::create_directory(bin);
  for (const char* tool : {"bash", "grep"}) {
    std::string real;
    for (const char* d : {"/usr/bin/", "/bin/"})
      if (fs::exists(std::string(d) + tool)) real = std::string(d) + tool;
    EXPECT_FALSE(real.empty()) << tool;
    fs::create_symlink(real, bin + "/" + tool);
  }
  script(bin + "/id", "[ \"$1\" = -u ] && echo " + std::to_string(m.uid) + "\n");
  script(bin + "/dpkg-query",
         "for p in $FAKE_MISSING; do [ \"$p\" = \"$3\" ] && exit 1; done\necho 'install ok installed'\n");
  script(bin + "/apt-get", "echo \"apt-get $*\" >> '" + calls + "'\nn=0\n[ -f '" + dir.file("n") + "' ] && read n < '" +
                               dir.file("n") + "'\necho $((n + 1)) > '" + dir.file("n") + "'\nif [ $n -lt " +
                               std::to_string(m.lockedCalls) +
                               " ]; then\n  echo 'E: Could not get lock /var/lib/dpkg/lock-frontend. It is held by process 4242 "
                               "(apt-get)' >&2\n  exit 100\nfi\n");
  if (m.hasSudo) script(bin + "/sudo", "printf 'sudo ' >> '" + calls + "'\nexec \"$@\"\n");
  std::string cmd = "env -i PATH='" + bin + "' FAKE_MISSING='" + m.missing + "' PV_APT_LOCK_PAUSE=0.01 PV_APT_LOCK_WAIT=" +
                    m.lockWait + " '" PV_SOURCE_DIR "/scripts/bootstrap' > /dev/null 2> '" +
                    dir.file("err.txt") + "'";
  int rc = std::system(cmd.c_str());
  return {WIFEXITED(rc) ? WEXITSTATUS(rc) : -1, readAll(dir.file("err.txt")), readAll(calls)};
}

TEST(Bootstrap, SaysWhatIsMissingWhenItCannotInstall) {
  // A user who is not root, on a machine without sudo: the packages, the command, no attempt.
  Outcome o = bootstrap({1000, false, "xvfb libpng-dev"});
  EXPECT_EQ(o.status, 1) << o.err;
  EXPECT_NE(o.err.find("missing Debian packages: libpng-dev xvfb"), std::string::npos) << o.err;
  EXPECT_NE(o.err.find("as root"), std::string::npos) << o.err;
  EXPECT_NE(o.err.find("apt-get update && apt-get install --no-install-recommends libpng-dev xvfb"),
            std::string::npos)
      << o.err;
  EXPECT_EQ(o.err.find("not found"), std::string::npos) << o.err;
  EXPECT_EQ(o.calls, "");
}

TEST(Bootstrap, InstallsOnlyWhatIsMissingAndOnlyWhenSomethingIs) {
  struct Case {
    Machine m;
    const char* calls;
  } cases[] = {
      {{1000, false, ""}, ""},  // all there: nothing to do, even without a way to install
      {{0, false, ""}, ""},
      {{0, false, "xvfb"}, "apt-get update -qq\napt-get install -y -qq --no-install-recommends xvfb\n"},
      {{1000, true, "xvfb sox"},
       "sudo apt-get update -qq\nsudo apt-get install -y -qq --no-install-recommends xvfb sox\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string("uid ") + std::to_string(c.m.uid) + (c.m.hasSudo ? " with sudo" : "") + ", missing '" +
                 c.m.missing + "'");
    Outcome o = bootstrap(c.m);
    EXPECT_EQ(o.status, 0) << o.err;
    EXPECT_EQ(o.calls, c.calls);
  }
}

// Another install holding the package manager's lock: waited for, then the install
// goes on; held past the bound, a clear message and status 1, nothing half done.
TEST(Bootstrap, WaitsForThePackageManagersLockThenStops) {
  const std::string update = "apt-get update -qq\n", install = "apt-get install -y -qq --no-install-recommends xvfb\n";
  Outcome o = bootstrap({0, false, "xvfb", 3, "600"});
  EXPECT_EQ(o.status, 0) << o.err;
  EXPECT_EQ(o.calls, update + update + update + update + install);
  EXPECT_NE(o.err.find("another process holds the package manager's lock; waiting for it (up to 600 s)"), std::string::npos)
      << o.err;

  o = bootstrap({0, false, "xvfb", 1000, "10"});
  EXPECT_EQ(o.status, 1) << o.err;
  EXPECT_EQ(o.calls, update + update + update);
  EXPECT_NE(o.err.find("another process held the package manager's lock for 10 s; run this again once it has finished"),
            std::string::npos)
      << o.err;
}

}  // namespace
