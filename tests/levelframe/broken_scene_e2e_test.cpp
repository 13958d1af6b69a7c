// A level entered through its fade, on a pack whose scene file lacks the node a
// timeline of the level runs on (or cannot be read at all): the level says what is
// missing and plays on; nothing it made is read after it was freed.
#include <gtest/gtest.h>

#include <jansson.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "tests/support/game_run.h"

namespace {

namespace fs = std::filesystem;

// Drops every node named `name` from a scene file's tree.
void dropNode(json_t* node, const std::string& name) {
  json_t* kids = json_object_get(node, "children");
  if (!json_is_array(kids)) return;
  for (size_t i = json_array_size(kids); i-- > 0;) {
    json_t* kid = json_array_get(kids, i);
    const char* n = json_string_value(json_object_get(kid, "name"));
    if (n && name == n)
      json_array_remove(kids, i);
    else
      dropNode(kid, name);
  }
}

TEST(BrokenSceneFile, ALevelEnteredThroughItsFadeRunsWithoutTheNodeItsTimelineRunsOn) {
  struct Case {
    int level;
    const char* file;
    const char* node;  // null: the file is no scene file at all
    bool crowd = false;  // the file as shipped, with 100,000 extra sprites: refused
  } cases[] = {
      {1, "gamePlayScene1.csb", nullptr, true},
      {1, "gamePlayScene1.csb", "sittingGirl"}, {2, "GirlSpa.csb", "girl"},     {3, "MakeUp.csb", "girl"},
      {3, "MakeUp.csb", nullptr},               {4, "dressUp.csb", "girl"},     {4, "dressUp.csb", "grid_lef"},
      {6, "gamePlayScene3.csb", "girl"},        {6, "gamePlayScene3.csb", "part2"},
  };
  const fs::path source = fs::path(PV_SOURCE_DIR) / "assets";
  for (const Case& c : cases) {
    SCOPED_TRACE("level " + std::to_string(c.level) + ", " + c.file +
                 (c.crowd ? " crowded" : std::string(" without ") + (c.node ? c.node : "anything")));
    pvtest::TempDir pack, data;
    fs::copy(source, pack.path(), fs::copy_options::recursive);
    const fs::path scene = fs::path(pack.path()) / "scenes" / c.file;
    if (c.node || c.crowd) {
      json_error_t err;
      json_t* doc = json_load_file(scene.c_str(), 0, &err);
      ASSERT_NE(doc, nullptr) << err.text;
      if (c.node) dropNode(json_object_get(doc, "root"), c.node);
      json_t* kids = json_object_get(json_object_get(doc, "root"), "children");
      for (int i = 0; c.crowd && i < 100000; ++i)
        json_array_append_new(kids, json_pack("{s:s, s:s, s:s}", "kind", "sprite", "name", "extra", "picture",
                                              "level1/clock.png"));
      ASSERT_EQ(json_dump_file(doc, scene.c_str(), 0), 0);
      json_decref(doc);
    } else {
      std::ofstream(scene, std::ios::trunc) << "not a scene";
    }
    // Home to the level map, then the level's own button: in through the fade.
    const std::string script = "at 3 tap @home\nat 9 tap @bg/Button_" + std::to_string(c.level - 1) +
                               "\nat 11 tap 480 320\nat 13 tap 300 300\nat 16 quit\n";
    pvtest::RunResult r = pvtest::runGame(script, {"--level", std::to_string(c.level), "--assets", pack.path()},
                                          data.path());
    EXPECT_EQ(r.status, 0) << r.stderrText.substr(0, 3000);
    EXPECT_EQ(r.trace.where("scene", "name", "GamePlaySceneSelection").size(), 1u);
    EXPECT_FALSE(r.trace.all("missing").empty());
    if (c.crowd) {
      bool said = false;
      for (const auto* l : r.trace.all("log")) said = said || l->str("text").find("the file is refused") != std::string::npos;
      EXPECT_TRUE(said);
    }
    const pvtest::TraceLine* quit = r.trace.first("quit");
    EXPECT_TRUE(quit && quit->integer("code") == 0) << "the run reached its end";
  }
}

}  // namespace
