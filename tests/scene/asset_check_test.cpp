// The pack checker: every scene, particle and picture file of a folder, and its exit status.
#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>

#include "scene_fixture.h"

namespace scenetest {
namespace {

namespace fs = std::filesystem;

// Builds small asset packs on disk and checks them in two ways: by calling the checker in the test
// process, which gives a report of issues and counts, and by running the command line tool, which
// gives an exit status and printed text. Packs are written under the build folder, with faults
// added on request, and the expected messages follow from the faults written. The last tests turn
// to the assets in the source tree and to the tool's list of levels.
void write(const fs::path& p, const std::string& text) {
  fs::create_directories(p.parent_path());
  std::ofstream(p, std::ios::binary) << text;
}

const char* kGoodPlist =
    "<plist><dict><key>duration</key><real>-1</real><key>maxParticles</key><integer>5</integer>"
    "<key>particleLifespan</key><real>1</real></dict></plist>";

// The pack starts from an empty folder, so files of an earlier run cannot change the counts. Even
// the unbroken pack has two flaws that rate only as warnings: bag.png is never written, and the
// track names a node "eye" that the skeleton lacks. With broken set, two files with errors join
// the three good ones.
fs::path makePack(const std::string& name, bool broken) {
  fs::path dir = fs::path(PV_BINARY_DIR) / "scene_packs" / name;
  fs::remove_all(dir);
  write(dir / "main.csb", R"({"root":{"children":[{"kind":"file","name":"girl","file":"girlSkeleton.csb"},
    {"kind":"sprite","name":"bag","picture":"bag.png"}]}})");
  write(dir / "Armatures" / "girlSkeleton.csb", R"({"root":{"name":"girl","children":[{"name":"head"}]},"timeline":{"tracks":[
    {"node":"eye","property":"opacity","keys":[{"frame":0,"value":0}]}]}})");
  write(dir / "particles" / "good.plist", kGoodPlist);
  write(dir / "notes.txt", "not looked at");
  if (broken) {
    write(dir / "scenes" / "level.csb", "{\"root\": {\"children\": [\n  {\"name\": \"a\",}\n]}}");
    write(dir / "particles" / "bad.plist", "<plist><dict><key>maxParticles</key><string>x</string></dict></plist>");
  }
  return dir;
}

// Runs the tool; its exit status and what it printed.
std::pair<int, std::string> runTool(const fs::path& dir) {
  // Standard error is joined to standard output, so a message is found whichever of the two the
  // tool prints it to.
  std::string cmd = std::string(PV_BINARY_DIR) + "/pennyvale-assets check '" + dir.string() + "' 2>&1";
  FILE* p = popen(cmd.c_str(), "r");
  if (!p) return {-1, ""};
  std::string out;
  char buf[512];
  while (size_t n = fread(buf, 1, sizeof buf, p)) out.append(buf, n);
  int status = pclose(p);
  // A tool ended by a signal gives -1, which no test here expects, so a crash cannot pass for the
  // exit status 1 of a pack with errors.
  return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, out};
}

class AssetCheckTest : public SceneTest {};

TEST_F(AssetCheckTest, ReportsEachBrokenFileWithItsPlace) {
  auto report = pv::checkAssetPack(makePack("broken", true).string());
  // Three scene files and two particle files; notes.txt is not counted.
  EXPECT_EQ(report.files, 5);
  // One error comes from the stray comma in level.csb and three from bad.plist: maxParticles has
  // the wrong type, duration and particleLifespan are absent. The lambda runs only on failure, to
  // list what was found.
  EXPECT_EQ(report.errors, 4) << [&] {
    std::string s;
    for (auto& i : report.issues) s += i.text() + "\n";
    return s;
  }();
  std::vector<std::string> errors, warnings;
  for (const auto& i : report.issues)
    (i.level == pv::SceneIssue::Level::Error ? errors : warnings).push_back(i.text());
  // rfind with position 0 can match only at the start, so the file name must open the message.
  auto has = [](const std::vector<std::string>& v, const std::string& prefix) {
    return std::any_of(v.begin(), v.end(), [&](const std::string& s) { return s.rfind(prefix, 0) == 0; });
  };
  // jansson's place for the stray comma, and each bad or missing key of the plist.
  EXPECT_TRUE(has(errors, "scenes/level.csb: line 2, column "));
  EXPECT_TRUE(has(errors, "particles/bad.plist: key maxParticles: expected a number, found <string>"));
  EXPECT_TRUE(has(errors, "particles/bad.plist: key duration: missing"));
  EXPECT_TRUE(has(errors, "particles/bad.plist: key particleLifespan: missing"));
  // A missing picture and a track whose node is not in its file are warnings only.
  EXPECT_TRUE(has(warnings, "main.csb: root/children[1]/picture: warning: picture \"bag.png\" not found"));
  EXPECT_TRUE(has(warnings, "Armatures/girlSkeleton.csb: timeline/tracks[0]/node: warning: no node \"eye\""));
  EXPECT_EQ(warnings.size(), 2u);
}

TEST_F(AssetCheckTest, ToolExitsOneOnErrorsAndZeroOnACleanPack) {
  auto [bad, badOut] = runTool(makePack("tool-broken", true));
  EXPECT_EQ(bad, 1) << badOut;
  EXPECT_NE(badOut.find("scenes/level.csb: line 2"), std::string::npos) << badOut;
  EXPECT_NE(badOut.find("particles/bad.plist: key maxParticles"), std::string::npos) << badOut;

  auto [good, goodOut] = runTool(makePack("tool-good", false));
  // The two warnings remain in this pack, so status 0 also shows that warnings alone do not fail
  // it.
  EXPECT_EQ(good, 0) << goodOut;
  EXPECT_NE(goodOut.find("3 files checked"), std::string::npos) << goodOut;
  EXPECT_NE(goodOut.find("warning: picture \"bag.png\" not found"), std::string::npos) << goodOut;
}

void writePicture(const fs::path& p, int w, int h) {
  fs::create_directories(p.parent_path());
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
  SDL_FillRect(s, nullptr, 0xff336699);
  IMG_SavePNG(s, p.string().c_str());
  SDL_FreeSurface(s);
}

// Pictures: each one decodes, and one pictures.json lists has the size it gives (a
// drawing's fractional width fits either whole number); a listed name without a
// file is a placeholder. A pictures.json that does not read fails the pack.
TEST_F(AssetCheckTest, EveryPictureDecodesAndHasItsListedSize) {
  fs::path dir = makePack("pictures", false);
  writePicture(dir / "good.png", 4, 3);
  writePicture(dir / "misc" / "drawn.png", 54, 18);  // found through a search path
  writePicture(dir / "wrong.png", 4, 4);
  writePicture(dir / "cut.png", 40, 30);
  // Half the file keeps the PNG signature at its front but not all the data, so a check of the
  // first bytes alone would miss the damage.
  fs::resize_file(dir / "cut.png", fs::file_size(dir / "cut.png") / 2);
  // This one is not listed in pictures.json, which shows that unlisted pictures are decoded too.
  write(dir / "art" / "junk.png", "not a picture at all");
  // drawn.png is 54 wide against a listed 54.34 and passes, while wrong.png is 4x4 against 8x4 and
  // fails. placeholder.png has no file and gives no error; odd.png has a string where an array
  // belongs.
  write(dir / "pictures.json", R"({"good.png": [4, 3], "drawn.png": [54.34, 18, "#aabbcc"], "wrong.png": [8, 4],
    "cut.png": [40, 30], "placeholder.png": [10, 10], "odd.png": "big"})");
  auto report = pv::checkAssetPack(dir.string());
  std::vector<std::string> errors;
  for (const auto& i : report.issues)
    if (i.level == pv::SceneIssue::Level::Error) errors.push_back(i.text());
  // Sorting makes the indexes below independent of the order in which the checker visits the
  // folder.
  std::sort(errors.begin(), errors.end());
  auto text = [&] {
    std::string t;
    for (auto& e : errors) t += e + "\n";
    return t;
  };
  ASSERT_EQ(errors.size(), 4u) << text();
  EXPECT_EQ(errors[0].rfind("art/junk.png: picture does not decode: ", 0), 0u) << text();
  EXPECT_EQ(errors[1].rfind("cut.png: pictures.json key cut.png: picture does not decode: ", 0), 0u) << text();
  EXPECT_EQ(errors[2], "pictures.json: key odd.png: not [width, height, colour, label]") << text();
  EXPECT_EQ(errors[3], "wrong.png: pictures.json key wrong.png: picture is 4x4, pictures.json gives 8x4") << text();

  auto [status, out] = runTool(dir);
  EXPECT_EQ(status, 1) << out;
  write(dir / "pictures.json", "{\"good.png\": [4, 3],");
  // With the three bad pictures gone, the unclosed pictures.json is the only error left, so the
  // status 1 below must come from it. Writing it whole again brings the status to 0.
  for (const char* f : {"wrong.png", "cut.png", "art/junk.png"}) fs::remove(dir / f);
  std::tie(status, out) = runTool(dir);
  EXPECT_EQ(status, 1) << out;
  EXPECT_NE(out.find("pictures.json: line 1, column "), std::string::npos) << out;
  write(dir / "pictures.json", R"({"good.png": [4, 3]})");
  std::tie(status, out) = runTool(dir);
  EXPECT_EQ(status, 0) << out;
}

TEST_F(AssetCheckTest, ToolHoldsEveryLevelOfTheShippedPackToItsArt) {
  auto [status, out] = runTool(fs::path(PV_SOURCE_DIR) / "assets");
  EXPECT_EQ(status, 0) << out;
  // Every level of the table: "N of N levels".
  std::smatch m;
  ASSERT_TRUE(std::regex_search(out, m, std::regex("([0-9]+) of ([0-9]+) levels checked against their art contracts")))
      << out;
  EXPECT_EQ(m[1], m[2]) << out;
  // Equal numbers alone would also hold for "0 of 0", so the table must have at least ten levels.
  EXPECT_GE(std::stoi(m[2]), 10) << out;
  EXPECT_EQ(out.find(" needs "), std::string::npos) << out;
}

// `levels` lists the table, numbered from 1 in a row, each level with its class and
// scene file: what scripts/soak goes through.
TEST_F(AssetCheckTest, ToolListsTheLevelTable) {
  FILE* p = popen((std::string(PV_BINARY_DIR) + "/pennyvale-assets levels").c_str(), "r");
  ASSERT_NE(p, nullptr);
  char buf[256];
  unsigned n = 0;
  while (fgets(buf, sizeof buf, p)) {
    std::istringstream line(buf);
    unsigned number = 0;
    std::string cls, file, extra;
    // A line with exactly three fields leaves extra empty; a fourth field would land in it and
    // fail the check below.
    line >> number >> cls >> file >> extra;
    EXPECT_EQ(number, ++n) << buf;
    EXPECT_EQ(cls.rfind("GamePlayScene", 0), 0u) << buf;
    EXPECT_EQ(file.substr(file.size() - 4), ".csb") << buf;
    EXPECT_TRUE(extra.empty()) << buf;
  }
  // pclose also gives the tool's exit status, so 0 means that it ended normally and reported
  // success.
  EXPECT_EQ(pclose(p), 0);
  EXPECT_GE(n, 10u);
}

TEST_F(AssetCheckTest, ShippedPackHasNoErrors) {
  auto report = pv::checkAssetPack(std::string(PV_SOURCE_DIR) + "/assets");
  // ADD_FAILURE does not stop the test, so one run names every error in the pack.
  for (const auto& i : report.issues)
    if (i.level == pv::SceneIssue::Level::Error) ADD_FAILURE() << i.text();
  // An empty or misplaced folder would have no errors either; the file count rules that out.
  EXPECT_GE(report.files, 4);
}

}  // namespace
}  // namespace scenetest
