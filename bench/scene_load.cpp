// Scene files: loading a large node tree, and one step of a many-track timeline.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

#include "engine/core/file_utils.h"
#include "engine/core/log.h"
#include "engine/core/node.h"
#include "engine/scene/scene_reader.h"

namespace {

namespace fs = std::filesystem;

// The generated files, removed when the program ends.
struct TempDir {
  // The process id keeps two runs at the same time in separate folders.
  fs::path path = fs::temp_directory_path() / ("pv_scene_bench_" + std::to_string(::getpid()));
  TempDir() { fs::create_directories(path); }
  // The error_code form of remove_all reports a file system error instead of throwing, so a failed
  // clean-up is ignored at exit.
  ~TempDir() {
    std::error_code ec;
    fs::remove_all(path, ec);
  }
};

// The folder is made on the first call and removed when the static is destroyed at exit.
fs::path benchDir() {
  static TempDir dir;
  return dir.path;
}

void useDir() {
  pv::setLogToStderr(false);
  pv::FileUtils::instance().reset();
  pv::FileUtils::instance().setAssetRoot(benchDir().string());
}

// 2,000 nodes: 40 groups of 49 sprites each, plus the groups and the root.
std::string bigScene() {
  std::string s = R"({"root":{"name":"Scene","size":[960,640],"children":[)";
  // Starts at 1 for the root, so the cap of 2000 falls in the last group: 39 full groups of 50
  // bring the count to 1951, the last group itself makes 1952, and 48 sprites fill the rest.
  int made = 1;
  for (int g = 0; g < 40 && made < 2000; ++g) {
    s += (g ? "," : "");
    s += R"({"name":"group)" + std::to_string(g) + R"(","position":[10,20],"children":[)";
    ++made;
    for (int i = 0; i < 49 && made < 2000; ++i, ++made) {
      s += (i ? "," : "");
      s += R"({"kind":"sprite","name":"item)" + std::to_string(g) + "_" + std::to_string(i) +
           R"(","position":[)" + std::to_string(i * 3) + "," + std::to_string(g * 5) +
           R"(],"size":[40,30],"scale":[1,1],"rotation":5,"opacity":200,"z":)" + std::to_string(i % 3) + "}";
    }
    s += "]}";
  }
  return s + "]}}";
}

// 200 nodes each with one position track of `keys` keys.
std::string trackScene(int keys) {
  std::string s = R"({"root":{"children":[)";
  for (int n = 0; n < 200; ++n) s += std::string(n ? "," : "") + R"({"name":"n)" + std::to_string(n) + "\"}";
  // Keys sit 4 frames apart from frame 0, so the end lies one gap past the last key: with 10 keys
  // that key is at frame 36 and the end at 40.
  int last = keys * 4;
  s += R"(]},"timeline":{"animations":[{"name":"all","start":0,"end":)" + std::to_string(last) + R"(}],"tracks":[)";
  for (int n = 0; n < 200; ++n) {
    s += std::string(n ? "," : "") + R"({"node":"n)" + std::to_string(n) + R"(","property":"position","keys":[)";
    for (int k = 0; k < keys; ++k)
      s += std::string(k ? "," : "") + R"({"frame":)" + std::to_string(k * 4) + R"(,"value":[)" + std::to_string(k) +
           "," + std::to_string(n) + R"(],"ease":"sineInOut"})";
    s += "]}";
  }
  return s + "]}}";
}

void BM_LoadScene2000Nodes(benchmark::State& state) {
  useDir();
  // The temporary stream closes at the end of this statement, so the file is complete before the
  // first load and writing it is not timed.
  std::ofstream(benchDir() / "big.csb") << bigScene();
  for (auto _ : state) {
    pv::RefPtr<pv::Node> root(pv::SceneReader::createNode("big.csb"));
    benchmark::DoNotOptimize(root.get());
    // Drained in each pass so that autoreleased objects do not pile up over the run. `root` still
    // holds the tree here and lets go at the end of the pass.
    pv::drainAutoreleasePool();
  }
  state.SetItemsProcessed(state.iterations() * 2000);
}
BENCHMARK(BM_LoadScene2000Nodes)->Unit(benchmark::kMillisecond);

// The step cost must stay flat as the tracks get longer.
void BM_TimelineStep200Tracks(benchmark::State& state) {
  useDir();
  const int keys = static_cast<int>(state.range(0));
  std::string name = "tracks" + std::to_string(keys) + ".csb";
  std::ofstream(benchDir() / name) << trackScene(keys);
  pv::RefPtr<pv::Node> root(pv::SceneReader::createNode(name));
  pv::RefPtr<pv::Timeline> tl(pv::SceneReader::createTimeline(name));
  root->runAction(tl.get());
  tl->play("all", true);
  for (auto _ : state) tl->step(1.0 / 30);
  root->stopAllActions();
  pv::drainAutoreleasePool();
  state.SetItemsProcessed(state.iterations() * 200);
}
BENCHMARK(BM_TimelineStep200Tracks)->Arg(10)->Arg(1000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
