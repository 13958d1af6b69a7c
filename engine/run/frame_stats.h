// PV_FRAME_STATS=1: the wall time of each frame's own work (no pacing), summed up on
// standard error when the run ends. The same code measures the native and the browser build.
#pragma once

namespace pv {

bool frameStatsOn();
void addFrameTime(float ms);
// The median, 95th percentile and mean of the frames so far, once; nothing when off.
void reportFrameStats();

}  // namespace pv
