// Broken scene and particle files: an error naming the file, no crash, and the
// rest of the game's files unaffected.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>

#include "engine/scene/find.h"
#include "scene_fixture.h"

namespace scenetest {
namespace {

namespace fs = std::filesystem;
using pv::RefPtr;

// Writes damaged scene files and particle property lists into fresh folders, loads them through
// the engine and checks that each fault is reported against the right file and place. Tables of
// cases drive the two main tests, each case giving the text, the message expected and whether
// anything usable must remain. Further tests build include chains and node counts beyond the
// limits, and load a good file after a broken one. The asset root is shared state: each test
// points it at its own folder before loading, since files are named relative to it.
fs::path freshDir(const std::string& name) {
  fs::path dir = fs::path(PV_BINARY_DIR) / "scene_broken" / name;
  fs::remove_all(dir);
  fs::create_directories(dir);
  return dir;
}

void write(const fs::path& p, const std::string& text) {
  fs::create_directories(p.parent_path());
  std::ofstream(p, std::ios::binary) << text;
}

// Matches errors only, so a fault reported as a mere warning does not count. The file must be
// equal, while the text may be any part of place and message joined by ": ". An expectation such
// as "root/children[0]/position: expected [x, y]" therefore pins down the place and the reason
// together.
bool anyIssue(const std::vector<pv::SceneIssue>& issues, const std::string& file, const std::string& text) {
  for (const auto& i : issues)
    if (i.level == pv::SceneIssue::Level::Error && i.file == file && (i.place + ": " + i.message).find(text) != std::string::npos)
      return true;
  return false;
}

// Printed only when an expectation fails, so that the failure shows what was reported instead.
std::string dump(const std::vector<pv::SceneIssue>& issues) {
  std::string s;
  for (const auto& i : issues) s += "  " + i.text() + "\n";
  return s;
}

struct SceneCase {
  const char* name;
  std::map<std::string, std::string> files;  // the first is loaded
  std::string entry;
  // Differs from entry when the fault lies in an included file: a.csb is loaded, but a loop closed
  // by b.csb is reported against b.csb.
  std::string errorFile;  // which file the error names
  std::string expect;     // part of "place: message"
  // False where the file has no usable root, as with cut-off JSON; the loaded node must then have
  // no children at all.
  bool keepsOk;           // a good sibling node "ok" still loads
};

// Begins with a comma because it is put straight after the faulty child; the "]}}" that follows it
// in the cases closes the children array, the root and the file. The good node comes after the bad
// one, so a reader that stopped at the first fault would lose it.
const std::string kOk = R"(,{"name":"ok"})";

// Most cases hold a single fault in a file that is otherwise valid, so the expected message can
// come only from that fault. Text that is not JSON is located by line and column, a wrong value
// inside good JSON by its path, such as "root/children[0]/spots/hand[1]" for the second number of
// a spot. Include loops are reported with the whole chain, for example "a.csb -> b.csb -> a.csb".
std::vector<SceneCase> sceneCases() {
  return {
      {"truncated", {{"t.csb", R"({"root": {"name": "a", "children": [)"}}, "t.csb", "t.csb", "line 1, column", false},
      {"garbage", {{"g.csb", std::string("\x01\xff not json", 11)}}, "g.csb", "g.csb", "line 1", false},
      {"top level array", {{"a.csb", "[1, 2]"}}, "a.csb", "a.csb", "expected a JSON object", false},
      {"nan literal", {{"n.csb", R"({"root": {"position": [NaN, 0]}})"}}, "n.csb", "n.csb", "line 1", false},
      {"wrong position type", {{"w.csb", R"({"root":{"children":[{"name":"bad","position":"abc"})" + kOk + "]}}"}},
       "w.csb", "w.csb", "root/children[0]/position: expected [x, y]", true},
      {"wrong visible type", {{"w.csb", R"({"root":{"children":[{"name":"bad","visible":1})" + kOk + "]}}"}},
       "w.csb", "w.csb", "root/children[0]/visible: expected a bool", true},
      {"children not an array", {{"w.csb", R"({"root":{"children":[{"name":"bad","children":5})" + kOk + "]}}"}},
       "w.csb", "w.csb", "root/children[0]/children: expected an array", true},
      {"name not a string", {{"w.csb", R"({"root":{"children":[{"name":3})" + kOk + "]}}"}},
       "w.csb", "w.csb", "root/children[0]/name: expected a string", true},
      {"child not an object", {{"w.csb", R"({"root":{"children":[5)" + kOk + "]}}"}},
       "w.csb", "w.csb", "root/children[0]: expected a node object", true},
      {"unknown kind", {{"k.csb", R"({"root":{"children":[{"kind":"spaceship","name":"ship"})" + kOk + "]}}"}},
       "k.csb", "k.csb", "unknown kind \"spaceship\"", true},
      {"huge position", {{"h.csb", R"({"root":{"children":[{"position":[1e308,0]})" + kOk + "]}}"}},
       "h.csb", "h.csb", "root/children[0]/position[0]: value", true},
      {"negative size", {{"h.csb", R"({"root":{"children":[{"size":[-5,10]})" + kOk + "]}}"}},
       "h.csb", "h.csb", "root/children[0]/size[0]", true},
      {"huge scale", {{"h.csb", R"({"root":{"children":[{"scale":1e9})" + kOk + "]}}"}},
       "h.csb", "h.csb", "root/children[0]/scale: value", true},
      {"opacity over 255", {{"h.csb", R"({"root":{"children":[{"opacity":300})" + kOk + "]}}"}},
       "h.csb", "h.csb", "root/children[0]/opacity", true},
      {"huge z", {{"h.csb", R"({"root":{"children":[{"z":1e12})" + kOk + "]}}"}},
       "h.csb", "h.csb", "root/children[0]/z", true},
      {"particle without file", {{"p.csb", R"({"root":{"children":[{"kind":"particle"})" + kOk + "]}}"}},
       "p.csb", "p.csb", "particle without a \"file\"", true},
      {"particle file missing", {{"p.csb", R"({"root":{"children":[{"kind":"particle","file":"x.plist"})" + kOk + "]}}"}},
       "p.csb", "p.csb", "particle file \"x.plist\" not found", true},
      {"includes itself",
       {{"a.csb", R"({"root":{"children":[{"kind":"file","name":"me","file":"a.csb"})" + kOk + "]}}"}},
       "a.csb", "a.csb", "file \"a.csb\" includes itself (a.csb -> a.csb)", true},
      {"includes itself through another",
       {{"a.csb", R"({"root":{"children":[{"kind":"file","file":"b.csb"})" + kOk + "]}}"},
        {"b.csb", R"({"root":{"children":[{"kind":"file","file":"a.csb"}]}})"}},
       "a.csb", "b.csb", "includes itself (a.csb -> b.csb -> a.csb)", true},
      {"includes a missing file",
       {{"a.csb", R"({"root":{"children":[{"kind":"file","file":"gone.csb"})" + kOk + "]}}"}},
       "a.csb", "a.csb", "file \"gone.csb\" not found", true},
      {"includes a broken file",
       {{"a.csb", R"({"root":{"children":[{"kind":"file","file":"b.csb"})" + kOk + "]}}"}, {"b.csb", "{\"root\":"}},
       "a.csb", "b.csb", "line 1", true},
      {"file node without file", {{"a.csb", R"({"root":{"children":[{"kind":"file"})" + kOk + "]}}"}},
       "a.csb", "a.csb", "file node without a \"file\"", true},
      {"spots not an object", {{"s.csb", R"({"root":{"children":[{"name":"bad","spots":[1,2]})" + kOk + "]}}"}},
       "s.csb", "s.csb", "root/children[0]/spots: expected an object", true},
      {"spot not a point", {{"s.csb", R"({"root":{"children":[{"name":"bad","spots":{"hand":"here"}})" + kOk + "]}}"}},
       "s.csb", "s.csb", "root/children[0]/spots/hand: expected [x, y]", true},
      {"spot out of range", {{"s.csb", R"({"root":{"children":[{"name":"bad","spots":{"hand":[0,1e308]}})" + kOk + "]}}"}},
       "s.csb", "s.csb", "root/children[0]/spots/hand[1]: value", true},
      {"huge frame", {{"f.csb", R"({"root":{"children":[{"name":"ok"}]},"timeline":{"animations":[{"name":"a","start":0,"end":1e12}]}})"}},
       "f.csb", "f.csb", "timeline/animations[0]/end: value", true},
      {"start after end", {{"f.csb", R"({"root":{"children":[{"name":"ok"}]},"timeline":{"animations":[{"name":"a","start":9,"end":3}]}})"}},
       "f.csb", "f.csb", "start 9 after end 3", true},
      {"animation twice", {{"f.csb", R"({"root":{"children":[{"name":"ok"}]},"timeline":{"animations":[{"name":"a","start":0,"end":3},{"name":"a","start":5,"end":9}]}})"}},
       "f.csb", "f.csb", "defined twice", true},
      {"tracks not an array", {{"f.csb", R"({"root":{"children":[{"name":"ok"}]},"timeline":{"tracks":5}})"}},
       "f.csb", "f.csb", "timeline/tracks: expected an array", true},
      {"unknown property", {{"f.csb", R"({"root":{"children":[{"name":"ok"}]},"timeline":{"tracks":[{"node":"ok","property":"wobble","keys":[]}]}})"}},
       "f.csb", "f.csb", "unknown property \"wobble\"", true},
      {"unknown ease", {{"f.csb", R"({"root":{"children":[{"name":"ok"}]},"timeline":{"tracks":[{"node":"ok","property":"rotation","keys":[{"frame":0,"value":1,"ease":"wobble"}]}]}})"}},
       "f.csb", "f.csb", "unknown ease \"wobble\"", true},
      {"key value of the wrong type", {{"f.csb", R"({"root":{"children":[{"name":"ok"}]},"timeline":{"tracks":[{"node":"ok","property":"position","keys":[{"frame":0,"value":"here"}]}]}})"}},
       "f.csb", "f.csb", "timeline/tracks[0]/keys[0]/value: expected [x, y]", true},
      {"negative frame", {{"f.csb", R"({"root":{"children":[{"name":"ok"}]},"timeline":{"tracks":[{"node":"ok","property":"opacity","keys":[{"frame":-4,"value":1}]}]}})"}},
       "f.csb", "f.csb", "keys[0]/frame: value", true},
      {"timeline not an object", {{"f.csb", R"({"root":{"children":[{"name":"ok"}]},"timeline":[]})"}},
       "f.csb", "f.csb", "timeline: expected an object", true},
  };
}

class BrokenInputTest : public SceneTest {};

TEST_F(BrokenInputTest, SceneFilesReportFileAndPlaceAndLoadTheRest) {
  int n = 0;
  for (const auto& c : sceneCases()) {
    SCOPED_TRACE(c.name);
    // Many cases reuse a file name such as w.csb or f.csb, so each gets its own numbered folder
    // and no file of one case can serve another.
    fs::path dir = freshDir("scene" + std::to_string(n++));
    for (const auto& [name, text] : c.files) write(dir / name, text);
    useAssetRoot(dir.string());
    // The log count further down must cover this case alone, not those before it.
    events.clear();

    // Three lists, because each case goes through three readers: one builds nodes, one builds the
    // timeline and one only checks.
    std::vector<pv::SceneIssue> nodeIssues, timelineIssues, checked;
    RefPtr<pv::Node> root(pv::SceneReader::createNode(c.entry, &nodeIssues));
    RefPtr<pv::Timeline> tl(pv::SceneReader::createTimeline(c.entry, &timelineIssues));
    pv::SceneReader::check(c.entry, checked);
    // Even an unreadable file gives a node and a timeline rather than null. The asserts guard the
    // calls below, which use both without a test.
    ASSERT_TRUE(root);
    ASSERT_TRUE(tl);

    // A fault in the node tree and one in the timeline may be reported by different calls, so the
    // two lists are joined before the search. The check call has to find the same fault by itself.
    auto all = nodeIssues;
    all.insert(all.end(), timelineIssues.begin(), timelineIssues.end());
    EXPECT_TRUE(anyIssue(all, c.errorFile, c.expect)) << dump(all);
    EXPECT_TRUE(anyIssue(checked, c.errorFile, c.expect)) << dump(checked);
    if (c.keepsOk) {
      // The good sibling must be in the tree that was built; an error in the list alone would not
      // show that loading went on.
      EXPECT_NE(pv::findChild(root.get(), "ok", false), nullptr);
    } else {
      EXPECT_EQ(root->getChildrenCount(), 0u);
    }
    // Loading logged the problem with the file's name (a missing file logs through its missing event).
    EXPECT_GE(logsMentioning(c.errorFile) + static_cast<int>(missing().size()), 1);
    // The timeline still plays what it could read, and refuses the rest.
    root->runAction(tl.get());
    // Most cases have no animation "a", so this also asks for a name that does not exist; neither
    // play nor the step after it may crash.
    tl->play("a", false);
    tl->step(1.0 / 30);
    root->stopAllActions();
  }
}

TEST_F(BrokenInputTest, IncludeLoopsStopAndDeepIncludesAreCut) {
  fs::path dir = freshDir("includes");
  // A chain deeper than allowed.
  for (int i = 0; i < 40; ++i)
    write(dir / ("d" + std::to_string(i) + ".csb"),
          R"({"root":{"name":"d)" + std::to_string(i) + R"(","children":[{"kind":"file","file":"d)" +
              std::to_string(i + 1) + R"(.csb"}]}})");
  // Ends the chain properly: d0 to d39 each include the next, so the depth limit is the only fault
  // in these files.
  write(dir / "d40.csb", R"({"root":{"name":"d40"}})");
  useAssetRoot(dir.string());

  std::vector<pv::SceneIssue> issues;
  RefPtr<pv::Node> deep(pv::SceneReader::createNode("d0.csb", &issues));
  // d0.csb is the first file and d31.csb the thirty-second; the include of d32.csb would be the
  // thirty-third, so the error names d31.csb as the file holding the refused include.
  EXPECT_TRUE(anyIssue(issues, "d31.csb", "files included more than 32 deep")) << dump(issues);
  // The cut takes off only the deep end: the upper levels are still built and can be reached by a
  // path of names.
  EXPECT_NE(pv::findChild(deep.get(), "d1/d2/d3", false), nullptr);

}

TEST_F(BrokenInputTest, ASceneFileOfTooManyNodesIsRefusedWhole) {
  fs::path dir = freshDir("many");
  // Each file includes the next twice: a million nodes if nothing stopped it.
  for (int i = 0; i < 20; ++i) {
    std::string next = "e" + std::to_string(i + 1) + ".csb";
    write(dir / ("e" + std::to_string(i) + ".csb"),
          R"({"root":{"children":[{"kind":"file","file":")" + next + R"("},{"kind":"file","file":")" + next + R"("}]}})");
  }
  write(dir / "e20.csb", R"({"root":{"name":"leaf"}})");
  // A real scene with 100,000 extra sprites beside its own nodes.
  auto sprites = [](size_t n) {
    // The root and "girl" are two nodes of their own, so n sprites make a file of n + 2 nodes.
    std::string s = R"({"root":{"name":"root","children":[{"name":"girl"})";
    for (size_t i = 0; i < n; ++i) s += R"(,{"kind":"sprite","name":"s)" + std::to_string(i) + R"(","picture":"x.png"})";
    return s + "]}}";
  };
  write(dir / "crowded.csb", sprites(100000));
  // Just inside the bound: kept whole.
  write(dir / "full.csb", sprites(pv::SceneReader::kMaxNodes - 2));
  useAssetRoot(dir.string());
  struct Case {
    const char* file;
    // Null means that the file is within the bound and must load without errors.
    const char* whose;  // the file the refusal is reported in (the one where the count runs over)
  } cases[] = {{"e0.csb", "e18.csb"}, {"crowded.csb", "crowded.csb"}, {"full.csb", nullptr}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    std::vector<pv::SceneIssue> issues;
    RefPtr<pv::Node> root(pv::SceneReader::createNode(c.file, &issues));
    if (c.whose) {
      EXPECT_TRUE(anyIssue(issues, c.whose, "more than 5000 nodes; the file is refused")) << dump(issues);
      // Refusal is not truncation: the nodes read before the count ran over must be gone as well.
      EXPECT_EQ(root->getChildrenCount(), 0u) << "nothing of it is kept";
    } else {
      // Only errors are ruled out here, since x.png is never written and a missing picture may
      // bring warnings.
      EXPECT_FALSE(std::any_of(issues.begin(), issues.end(),
                               [](const pv::SceneIssue& i) { return i.level == pv::SceneIssue::Level::Error; }))
          << dump(issues);
      // Every node but the root is its direct child, hence one less than the bound; for a bound of
      // 5000 that is 4998 sprites and "girl", 4999 children.
      EXPECT_EQ(root->getChildrenCount(), pv::SceneReader::kMaxNodes - 1);
    }
  }
}

struct PlistCase {
  const char* name;
  std::string text;
  std::string expect;  // part of "place: message"
  // Also the value that loadParticleConfig must return; an error is expected in the list either
  // way.
  bool readable;       // a system can still be made from what was read
};

std::string plist(const std::string& body) {
  return "<?xml version=\"1.0\"?>\n<plist version=\"1.0\">\n<dict>\n" + body + "</dict>\n</plist>\n";
}
// A valid base to which a case adds one faulty entry. Cases about duration or maxParticles
// themselves write their own body instead, because adding the key here would make it appear twice,
// which is a fault of its own.
const std::string kRequired =
    "<key>duration</key><real>-1</real><key>maxParticles</key><integer>20</integer>"
    "<key>particleLifespan</key><real>0.5</real><key>startParticleSize</key><real>4</real>\n";

// The first three cases are not a property list with a dict and leave nothing to build from. In
// the others the dict is readable and a single key is bad or absent: that is reported, and loading
// still succeeds.
std::vector<PlistCase> plistCases() {
  return {
      {"garbage", "hello, I am not XML", "line", false},
      {"truncated", "<?xml version=\"1.0\"?><plist><dict><key>duration</key><real>1", "line", false},
      {"no dict", "<plist version=\"1.0\"><array/></plist>", "not a property list", false},
      {"missing keys", plist("<key>speed</key><real>5</real>\n"), "key maxParticles: missing", true},
      {"missing duration", plist("<key>maxParticles</key><integer>5</integer><key>particleLifespan</key><real>1</real>"),
       "key duration: missing", true},
      {"string for a number", plist(kRequired + "<key>speed</key><string>fast</string>"), "key speed: expected a number", true},
      {"nan", plist(kRequired + "<key>speed</key><real>nan</real>"), "key speed: number is not finite", true},
      {"inf", plist(kRequired + "<key>angle</key><real>inf</real>"), "key angle: number is not finite", true},
      {"not a number", plist(kRequired + "<key>speed</key><real>12abc</real>"), "key speed: not a number", true},
      {"huge maxParticles",
       plist("<key>duration</key><real>-1</real><key>particleLifespan</key><real>1</real>"
             "<key>maxParticles</key><integer>1000000000</integer>"),
       "key maxParticles: value", true},
      {"1e308 speed", plist(kRequired + "<key>speed</key><real>1e308</real>"), "key speed: value", true},
      {"negative size", plist(kRequired + "<key>startParticleSizeVariance</key><real>-5</real>"),
       "key startParticleSizeVariance: value", true},
      {"negative duration",
       plist("<key>duration</key><real>-7</real><key>maxParticles</key><integer>5</integer>"
             "<key>particleLifespan</key><real>1</real>"),
       "key duration: value", true},
      {"key twice", plist(kRequired + "<key>speed</key><real>1</real><key>speed</key><real>2</real>"),
       "key speed: appears twice", true},
      {"key without value", plist(kRequired + "<key>speed</key>"), "key speed has no value", true},
      {"value without key", plist(kRequired + "<real>3</real>"), "expected <key>, found <real>", true},
      {"texture not a string", plist(kRequired + "<key>textureFileName</key><real>3</real>"),
       "key textureFileName: expected <string>", true},
  };
}

TEST_F(BrokenInputTest, ParticleFilesReportFileAndKeyAndNeverCrash) {
  fs::path dir = freshDir("plists");
  useAssetRoot(dir.string());
  auto* scene = pv::Scene::create();
  // Particle systems advance only while they are in the running scene, so without this the
  // stepFrame calls below would exercise nothing.
  pv::Director::instance().runWithScene(scene);
  int n = 0;
  for (const auto& c : plistCases()) {
    SCOPED_TRACE(c.name);
    std::string file = "p" + std::to_string(n++) + ".plist";
    write(dir / file, c.text);
    events.clear();
    std::vector<pv::SceneIssue> issues;
    pv::ParticleConfig config;
    // The return value tells whether the file could be read, not whether it was free of errors:
    // the "nan" case returns true and still reports an error.
    EXPECT_EQ(pv::loadParticleConfig(file, config, &issues), c.readable);
    EXPECT_TRUE(anyIssue(issues, file, c.expect)) << dump(issues);
    EXPECT_GE(logsMentioning(file), 1);
    // The case that asks for 1000000000 particles is the one that needs this: the value is
    // reported, and the config must still end up at 10000 or less.
    EXPECT_LE(config.maxParticles, 10000);
    // A system from the file runs without trouble.
    auto* p = pv::ParticleSystem::create(file);
    scene->addChild(p);
    p->resetSystem();
    for (int i = 0; i < 10; ++i) pv::Director::instance().stepFrame();
    EXPECT_LE(p->getParticleCount(), 10000u);
    RecordingRenderer r;
    // Drawing goes to a recorder with the system's own transform, so the drawing code also runs on
    // whatever values came out of the file.
    p->draw(r, p->getNodeToWorldTransform(), 255);
  }
}

TEST_F(BrokenInputTest, GoodFilesLoadAsBeforeAfterBrokenOnes) {
  fs::path dir = freshDir("mixed");
  // The text ends inside the children array, so this file cannot be parsed.
  write(dir / "bad.csb", "{\"root\": {\"children\": [");
  useAssetRoot(dir.string());
  RefPtr<pv::Node> bad(pv::SceneReader::createNode("bad.csb"));
  // The root moves to the fixtures only after the broken load, so any state that load left behind
  // would show in the results for tree.csb.
  useAssetRoot(std::string(PV_SOURCE_DIR) + "/tests/scene/fixtures");
  std::vector<pv::SceneIssue> issues;
  RefPtr<pv::Node> good(pv::SceneReader::createNode("tree.csb", &issues));
  EXPECT_EQ(good->getChildrenCount(), 9u);
  // Warnings are accepted in the fixture; one error fails the test and prints its text.
  for (const auto& i : issues) EXPECT_EQ(i.level, pv::SceneIssue::Level::Warning) << i.text();
  RefPtr<pv::Timeline> tl(pv::SceneReader::createTimeline("tree.csb"));
  // The timeline is read by a call of its own, so it is checked apart from the nodes.
  EXPECT_TRUE(tl->isAnimationInfoExists("spin"));
}

}  // namespace
}  // namespace scenetest
