// The game reads store keys on every touch and scene switch; reads must stay map-cheap.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "engine/core/log.h"
#include "engine/store/kv_store.h"

namespace {

std::string tempDir() {
  char tmpl[] = "/tmp/pv_kv_bench_XXXXXX";
  return mkdtemp(tmpl) ? tmpl : "/tmp";
}

void fill(pv::KeyValueStore& s) {
  // About the size of the game's registry.
  for (int i = 0; i < 30; ++i) s.setIntegerForKey("key" + std::to_string(i), i);
  s.setBoolForKey("touchState", true);
}

void BM_ReadBool(benchmark::State& state) {
  pv::KeyValueStore s;
  fill(s);
  const std::string key = "touchState";
  for (auto _ : state) benchmark::DoNotOptimize(s.getBoolForKey(key, false));
}
BENCHMARK(BM_ReadBool);

void BM_ReadFromLiteral(benchmark::State& state) {
  pv::KeyValueStore s;
  fill(s);
  // As game code calls it: the key built from a string literal each time.
  for (auto _ : state) benchmark::DoNotOptimize(s.getIntegerForKey("key17", 0));
}
BENCHMARK(BM_ReadFromLiteral);

// One durable transaction per write (full sync); bounded by the disk's flush time.
void BM_WriteDurable(benchmark::State& state) {
  pv::setLogToStderr(false);
  std::string dir = tempDir();
  {
    pv::KeyValueStore s;
    s.open(dir);
    int i = 0;
    for (auto _ : state) s.setIntegerForKey("currScene", i++ % 10);
  }
  std::filesystem::remove_all(dir);
}
BENCHMARK(BM_WriteDurable)->Unit(benchmark::kMicrosecond);

void BM_OpenWithRegistry(benchmark::State& state) {
  pv::setLogToStderr(false);
  std::string dir = tempDir();
  {
    pv::KeyValueStore s;
    s.open(dir);
    fill(s);
  }
  for (auto _ : state) {
    pv::KeyValueStore s;
    benchmark::DoNotOptimize(s.open(dir));
  }
  std::filesystem::remove_all(dir);
}
BENCHMARK(BM_OpenWithRegistry)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
