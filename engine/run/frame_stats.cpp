/*
 * Collects frame times in one list for the process and, when PV_FRAME_STATS is exactly "1", prints
 * their summary and empties the list.
 */
#include "engine/run/frame_stats.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/core/log.h"

namespace pv {
namespace {

std::vector<float> g_frameMs;
const bool g_frameStats = [] {
  const char* v = getenv("PV_FRAME_STATS");
  return v && std::string(v) == "1";
}();

}  // namespace

bool frameStatsOn() { return g_frameStats; }

void addFrameTime(float ms) { g_frameMs.push_back(ms); }

void reportFrameStats() {
  if (!g_frameStats || g_frameMs.empty()) return;
  std::vector<float> ms = g_frameMs;
  // Emptied so that a second call prints nothing.
  g_frameMs.clear();
  std::sort(ms.begin(), ms.end());
  double sum = 0;
  for (float v : ms) sum += v;
  // For 100 sorted frames the indexes are 50 and 95; neither can reach the size.
  fprintf(gameStderr(), "frame time: %zu frames, median %.2f ms, 95th percentile %.2f ms, mean %.2f ms\n", ms.size(),
          ms[ms.size() / 2], ms[ms.size() * 95 / 100], sum / ms.size());
}

}  // namespace pv
