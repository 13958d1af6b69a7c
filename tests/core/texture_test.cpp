// The texture cache: placeholder pictures from pictures.json, real picture
// files, and what happens with unknown or broken ones.
#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <fstream>
#include <string>

#include "tests/core/core_fixture.h"

using namespace pvtest;
using pv::TextureCache;

namespace {

// Checks how the texture cache turns a name into a texture: a real file wins, then a placeholder
// from the list, and otherwise the answer is null with a "missing" event in the trace. The fixture
// writes files into the scratch folder, and the tests then ask the shared cache directly or
// through sprites. A file has to be in place before its name is first asked for, because a loaded
// name is answered from the cache until that is emptied.
class TextureTest : public AssetTest {
 protected:
  // A w x h PNG in the scratch folder.
  void writePng(const std::string& name, int w, int h) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    // A fatal check needs a void function and leaves only this helper, so the calling test still
    // runs on to its own checks.
    ASSERT_NE(s, nullptr);
    SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 10, 200, 30, 255));
    ASSERT_EQ(IMG_SavePNG(s, (scratch_ + "/" + name).c_str()), 0) << IMG_GetError();
    SDL_FreeSurface(s);
  }
  void writeFile(const std::string& path, const std::string& text) {
    // The temporary stream closes at the end of the statement, so the file is complete when the
    // next call reads it. Unlike writePng, this takes a full path.
    std::ofstream(path, std::ios::binary) << text;
  }
  TextureCache& cache() { return TextureCache::instance(); }
};

}  // namespace

TEST_F(TextureTest, PlaceholderSizesComeFromTheList) {
  pv::Texture* home = cache().addImage("home.png");
  ASSERT_NE(home, nullptr);
  EXPECT_EQ(home->getContentSize(), (pv::Size{80, 80}));
  EXPECT_TRUE(home->isPlaceholder());
  EXPECT_EQ(home->getName(), "home.png");
  // The colour here is derived from the name, while box.png below has a listed one.
  EXPECT_EQ(home->getPlaceholderColor(), pv::colorFromName("home.png"));

  pv::Texture* boxTex = cache().addImage("box.png");
  ASSERT_NE(boxTex, nullptr);
  EXPECT_EQ(boxTex->getContentSize(), (pv::Size{10, 20}));
  EXPECT_EQ(boxTex->getPlaceholderColor(), (pv::Color3B{255, 0, 0}));

  pv::Sprite* s = pv::Sprite::create("box.png");
  // Compares pointers: the sprite must share the cached texture, not get an equal one.
  EXPECT_EQ(s->getTexture(), boxTex);
  EXPECT_EQ(s->getContentSize(), (pv::Size{10, 20}));
  EXPECT_EQ(s->getTextureRect(), (pv::Rect{0, 0, 10, 20}));
  EXPECT_EQ(s->getAnchorPoint(), (pv::Vec2{0.5f, 0.5f}));
  EXPECT_TRUE(s->isPlaceholder());
  // Drawn as a labelled box of the listed colour.
  RecordingRenderer r;
  s->draw(r, pv::AffineTransform::identity(), 255);
  ASSERT_EQ(r.items.size(), 1u);
  EXPECT_EQ(r.items[0].label, "box.png");

  // A named box shows its name, until it shows a picture with a label of its own.
  s->setName("lip");
  // The label is picked in order: the picture's own ("Lipstick 2"), then the sprite's name
  // ("lip"), then the file name, as in the first draw when the sprite had no name.
  s->setTexture("tag.png");
  EXPECT_EQ(s->getTexture()->getPlaceholderLabel(), "Lipstick 2");
  s->draw(r, pv::AffineTransform::identity(), 255);
  s->setTexture("box.png");
  s->draw(r, pv::AffineTransform::identity(), 255);
  // The recorder keeps adding to its list, so the first draw is still item 0 and the two new ones
  // are 1 and 2.
  ASSERT_EQ(r.items.size(), 3u);
  EXPECT_EQ(r.items[1].label, "Lipstick 2");
  EXPECT_EQ(r.items[2].label, "lip");
}

TEST_F(TextureTest, RealFilesGiveTheirOwnSize) {
  writePng("tiny.png", 3, 5);
  writePng("home.png", 4, 4);  // a real picture wins over its placeholder
  pv::Texture* tiny = cache().addImage("tiny.png");
  ASSERT_NE(tiny, nullptr);
  EXPECT_EQ(tiny->getContentSize(), (pv::Size{3, 5}));
  EXPECT_FALSE(tiny->isPlaceholder());
  EXPECT_EQ(tiny->getPath(), scratch_ + "/tiny.png");
  pv::Texture* home = cache().addImage("home.png");
  ASSERT_NE(home, nullptr);
  EXPECT_EQ(home->getContentSize(), (pv::Size{4, 4}));
  EXPECT_FALSE(home->isPlaceholder());

  pv::Sprite* s = pv::Sprite::create("box.png");
  s->setTexture("tiny.png");  // replacing the picture takes its size
  EXPECT_EQ(s->getContentSize(), (pv::Size{3, 5}));
  EXPECT_EQ(s->getFileName(), "tiny.png");
  EXPECT_FALSE(s->isPlaceholder());
}

TEST_F(TextureTest, UnknownPictureIsNullAndTracedMissing) {
  TraceRecorder trace;
  EXPECT_EQ(cache().addImage("nope.png"), nullptr);
  auto missing = trace.of("missing");
  ASSERT_EQ(missing.size(), 1u);
  EXPECT_EQ(missing[0]["kind"], "file");
  EXPECT_EQ(missing[0]["name"], "nope.png");

  // A sprite is made even without its picture: it has no texture and no size and draws nothing,
  // but it remembers the name.
  pv::Sprite* s = pv::Sprite::create("gone.png");
  EXPECT_EQ(s->getTexture(), nullptr);
  EXPECT_EQ(s->getContentSize(), (pv::Size{0, 0}));
  EXPECT_EQ(s->getFileName(), "gone.png");
  // The list is fetched anew and still holds the first event, so the new one is at index 1.
  missing = trace.of("missing");
  ASSERT_EQ(missing.size(), 2u);
  EXPECT_EQ(missing[1]["name"], "gone.png");
  RecordingRenderer r;
  s->draw(r, pv::AffineTransform::identity(), 255);
  EXPECT_TRUE(r.items.empty());

  // Names may not climb out of the asset folders.
  EXPECT_EQ(cache().addImage("../fixtures/pictures.json"), nullptr);
  // A refused path gives an empty string, not an error.
  EXPECT_EQ(pv::FileUtils::instance().fullPathForFilename("../core/fixtures/pictures.json"), "");
  EXPECT_EQ(cache().addImage(""), nullptr);
}

TEST_F(TextureTest, BrokenPictureFileIsLoggedNotFatal) {
  writeFile(scratch_ + "/bad.png", "this is not a picture\x01\x02\x03");
  TraceRecorder trace;
  EXPECT_EQ(cache().addImage("bad.png"), nullptr);
  // Any log line naming the file will do, so the wording of the message may change freely.
  bool mentioned = false;
  for (auto& e : trace.of("log"))
    if (e["text"].find("bad.png") != std::string::npos) mentioned = true;
  // A file that cannot be decoded ends like an unknown one, with null and one "missing" event. The
  // log line is what tells them apart.
  ASSERT_EQ(trace.of("missing").size(), 1u);
  EXPECT_EQ(trace.of("missing")[0]["name"], "bad.png");
  EXPECT_TRUE(mentioned);
}

TEST_F(TextureTest, BrokenPictureListIsLoggedAndSkipped) {
  struct Case {
    const char* name;
    const char* json;
    bool aListed, dListed;
  };
  // In "bad entries" a string, a one-number array, a negative side and a side of 1e9 are each
  // skipped alone. d.png has a good size and only a bad colour, so it stays listed at 4 x 6.
  const Case cases[] = {
      {"garbage", "{not json", false, false},
      {"not an object", "[1, 2]", false, false},
      {"bad entries", R"({"a.png": "x", "b.png": [1], "c.png": [-5, 3], "e.png": [1e9, 1], "d.png": [4, 6, "red"]})",
       false, true},
      {"good", R"({"a.png": [1, 2]})", true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string root = scratch_ + "/root";
    // The folder is already there from the second case on, which this call accepts. The list in it
    // is overwritten each time.
    std::filesystem::create_directories(root);
    writeFile(root + "/pictures.json", c.json);
    pv::FileUtils::instance().reset();
    pv::FileUtils::instance().setAssetRoot(root);
    // The new root must be set before the list is read again, and old textures must go, or the
    // d.png of the third case could still answer in the fourth.
    cache().removeAllTextures();
    cache().reloadPlaceholders();
    TraceRecorder trace;
    EXPECT_EQ(cache().addImage("a.png") != nullptr, c.aListed);
    bool logged = false;
    for (auto& e : trace.of("log"))
      if (e["text"].find("pictures.json") != std::string::npos) logged = true;
    // The three faulty lists are the ones without a.png, so a complaint is expected exactly when
    // a.png is missing. The good list must log nothing about itself.
    EXPECT_EQ(logged, !c.aListed);
    pv::Texture* d = cache().addImage("d.png");
    EXPECT_EQ(d != nullptr, c.dListed);
    // Non-null only for "bad entries", the one case that lists a usable d.png.
    if (d) {
      EXPECT_EQ(d->getContentSize(), (pv::Size{4, 6}));
      EXPECT_EQ(d->getPlaceholderColor(), pv::colorFromName("d.png"));  // "red" is not a colour here
    }
    EXPECT_EQ(cache().addImage("b.png"), nullptr);
    EXPECT_EQ(cache().addImage("c.png"), nullptr);
    EXPECT_EQ(cache().addImage("e.png"), nullptr);
  }
}

TEST_F(TextureTest, CacheSharesAndEmpties) {
  pv::Texture* home = cache().addImage("home.png");
  EXPECT_EQ(cache().addImage("home.png"), home);
  EXPECT_EQ(cache().getTextureForKey("home.png"), home);
  // getTextureForKey only looks up. The picture is in the list, but nobody has loaded it yet.
  EXPECT_EQ(cache().getTextureForKey("box.png"), nullptr);
  // The RefPtr keeps the sprite, and the sprite keeps its texture. That makes box.png used, while
  // home.png is held by the cache alone.
  pv::RefPtr<pv::Sprite> user(pv::Sprite::create("box.png"));
  EXPECT_EQ(cache().size(), 2u);
  // Only pictures nobody uses go.
  cache().removeUnusedTextures();
  EXPECT_EQ(cache().size(), 1u);
  EXPECT_EQ(cache().getTextureForKey("home.png"), nullptr);
  EXPECT_NE(cache().getTextureForKey("box.png"), nullptr);
  // Emptying the cache leaves the sprite's picture alive.
  cache().removeAllTextures();
  EXPECT_EQ(cache().size(), 0u);
  ASSERT_NE(user->getTexture(), nullptr);
  EXPECT_EQ(user->getTexture()->getContentSize(), (pv::Size{10, 20}));
  EXPECT_TRUE(pv::Ref::isAlive(user->getTexture(), user->getTexture()->objectId()));
}

TEST_F(TextureTest, PixelsOfAFileReadAgainAreSharedUntilTheFileChanges) {
  writePng("again.png", 6, 4);
  pv::Texture* first = cache().addImage("again.png");
  ASSERT_NE(first, nullptr);
  // The surface's address is the test's proof: the same pointer later means the pixels were
  // shared, not decoded a second time.
  SDL_Surface* pixels = first->getSurface();
  // Holding the old texture also makes the pointer comparison below sound, since a freed address
  // could be handed out again to the new one.
  pv::RefPtr<pv::Texture> kept(first);  // a sprite of the old scene still shows it
  cache().removeAllTextures();
  pv::Texture* second = cache().addImage("again.png");
  ASSERT_NE(second, nullptr);
  EXPECT_NE(second, first) << "a new texture, as the scene emptied the cache";
  EXPECT_EQ(second->getSurface(), pixels) << "the same file is not decoded again";
  // The surface must not die with the texture that first loaded it, so its width is read after
  // that texture is let go.
  kept = nullptr;  // the old texture goes; the shared pixels stay whole
  EXPECT_EQ(second->getSurface()->w, 6);

  // Written anew (another file in its place): read again, whatever the size.
  cache().removeAllTextures();
  const std::string path = scratch_ + "/again.png";
  // Removing the file first makes the next write create a new file instead of refilling the old
  // one.
  std::remove(path.c_str());
  writePng("again.png", 9, 2);
  pv::Texture* third = cache().addImage("again.png");
  ASSERT_NE(third, nullptr);
  EXPECT_EQ(third->getContentSize(), (pv::Size{9, 2}));
  // Pixels kept for reuse are bounded, so repeated loading cannot grow them past the limit.
  EXPECT_LE(cache().decodedBytes(), pv::TextureCache::kMaxDecodedBytes);
}
