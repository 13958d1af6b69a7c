// A free-play level end to end (levels 3 and 4 run it from their folders with their
// own Playthrough): the game runs headless from --level N with the level's autoplay
// playthrough, and the trace shows the opening, each chosen item landing on the girl
// 0.7 s after its tap, the photo, and the next button leading on.
#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/game_run.h"
#include "tests/support/level_playthrough.h"

namespace itemgrid {

using pvtest::Trace;
using pvtest::TraceLine;

constexpr double kTolerance = pvtest::kFrameTolerance;

struct Beat {
  const char* ev;
  const char* key;
  const char* value;
  double at;  // seconds after the level's scene started
};

struct Playthrough {
  int level;
  const char* scene;
  const char* nextScene;
  std::vector<Beat> opening;
  std::vector<std::pair<const char*, const char*>> landed;  // node, picture, in order
};

class BeautyPlaythrough : public ::testing::TestWithParam<const Playthrough*> {};

TEST_P(BeautyPlaythrough, EveryItemLandsThePhotoIsTakenAndNextLeadsOn) {
  const Playthrough& p = *GetParam();
  const std::string script = pvtest::sourceText("assets/autoplay/level" + std::to_string(p.level) + ".txt");
  pvtest::TempDir data;
  pvtest::RunResult r = pvtest::runGame(script + "\nafter 1 quit\n", {"--level", std::to_string(p.level)}, data.path());
  ASSERT_EQ(r.status, 0) << r.stderrText;
  const Trace& t = r.trace;
  pvtest::expectNothingMissing(t);

  for (const Beat& b : p.opening) {
    SCOPED_TRACE(b.value);
    EXPECT_NEAR(t.timeOf(b.ev, b.key, b.value), b.at, kTolerance);
  }

  // Each item lands 0.7 s after the tap that chose it.
  std::vector<double> choices;
  for (const TraceLine* l : t.all("touch"))
    if (l->str("phase") == "began") choices.push_back(l->t);
  auto landed = t.all("texture");
  ASSERT_EQ(landed.size(), p.landed.size());
  for (size_t i = 0; i < landed.size(); ++i) {
    SCOPED_TRACE(p.landed[i].second);
    EXPECT_EQ(landed[i]->str("node"), p.landed[i].first);
    EXPECT_EQ(landed[i]->str("file"), p.landed[i].second);
    double tapped = -1;
    for (double c : choices)
      if (c <= landed[i]->t) tapped = c;
    EXPECT_NEAR(landed[i]->t - tapped, 0.7, kTolerance);
  }

  auto captures = t.all("capture");
  ASSERT_EQ(captures.size(), 1u);
  EXPECT_TRUE(captures[0]->boolean("ok"));
  EXPECT_TRUE(std::filesystem::exists(data.file("GalleryImageName.png")));
  EXPECT_NE(t.first("effect", "file", "sounds/camera.mp3"), nullptr);

  // Next: the click, and the following level.
  auto scenes = t.all("scene");
  ASSERT_EQ(scenes.size(), 2u);
  EXPECT_EQ(scenes[0]->str("name"), p.scene);
  EXPECT_EQ(scenes[1]->str("name"), p.nextScene);
  auto clicks = t.where("effect", "file", "sounds/selection.mp3");
  ASSERT_FALSE(clicks.empty());
  EXPECT_NEAR(clicks.back()->t, scenes[1]->t, kTolerance);
  for (const TraceLine* l : t.all("effect"))
    EXPECT_EQ(l->str("file").rfind("expressions/", 0), std::string::npos) << "no idle voice loop in free play";
}

}  // namespace itemgrid
