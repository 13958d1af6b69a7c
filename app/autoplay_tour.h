// The autoplay tour: the game played by itself from launch through the menus and
// on through every level that has a playthrough script, with a screenshot before
// every input (so after every task).
//
// The parts are asset files:
//   autoplay/tour.txt        from launch to the tap that opens level 1
//   autoplay/level<N>.txt    level N, written as for a `--level N` run (its time 0
//                            is the level's start) and ending with the input that
//                            leaves for its next level (the day's last level's takes
//                            the photo, which opens the photo scene)
// Levels are added in the day's order (dayLevels(): level 1, then each level's next,
// to the level the table says ends the day) while they have a script; the tour ends
// in the first level without one, with a last screenshot once its loading card has
// gone, or, after the day's last level, on the photo.
#pragma once
#include <string>
#include <vector>

struct TourPart {
  std::string name;  // "menus", "level1": used in the screenshot names
  std::string file;  // for messages
  std::string text;
  bool isLevel = false;  // re-timed from the moment the level was opened
  // The level's scene class: the tour checks that it runs when the part begins, so
  // that a level before it that did not finish stops the tour there, saying so.
  std::string scene = {};
};

// The parts in the asset pack, read through FileUtils.
std::vector<TourPart> loadTourParts();
// One script of the parts. Lines a part cannot parse are reported on standard
// error with the part's own file and line and kept as written, so that the run
// stops on them.
std::string joinTour(const std::vector<TourPart>& parts);
// Builds the tour and registers it as the run's autoplay script.
void registerAutoplayTour();

// Seconds from the tap that opens a level to the moment a `--level N` run is at
// time 0 in it: the fade.
inline constexpr double kLevelStartDelay = 0.5;
// Waited at the end of the tour before its last screenshot: a level's loading
// card takes about 6.2 s.
inline constexpr double kTourEndWait = 7.0;
