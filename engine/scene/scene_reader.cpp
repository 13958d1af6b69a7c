/*
 * Turns JSON scene files into node trees and timeline data, collecting a file-and-place issue for
 * what it cannot use and carrying on with the rest. For trees, buildFile resolves and parses a
 * file and hands its "root" to buildNode, which creates the node, applies its fields and recurses
 * into children, going back to buildFile for a "file" node. One Builder travels through that
 * recursion, sharing parsed documents, the chain of open files and the node count. Timelines take
 * a separate path through parseTimeline, which copies everything out of the JSON.
 * SceneReader::check runs both paths on one document and then matches tracks against the tree.
 */
#include "engine/scene/scene_reader.h"

#include <jansson.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <span>
#include <string_view>
#include <unordered_set>

#include "engine/core/file_utils.h"
#include "engine/core/log.h"
#include "engine/core/node.h"
#include "engine/core/sprite.h"
#include "engine/core/trace.h"
#include "engine/core/widgets.h"

namespace pv {

namespace {

// Inclusive limits on the size of a value, either side of zero where negatives are allowed. They
// are shared: kMaxCoord also bounds rotation and z, kMaxScale also bounds anchors. kMaxFrame keeps
// a rounded frame well inside an int.
constexpr double kMaxCoord = 1e6, kMaxScale = 1e4, kMaxFrame = 1e6;

// Owns one reference to the parsed root. What json_object_get and json_array_get return is
// borrowed from it, so a JsonDoc has to outlive every json_t taken from its tree.
struct JsonDoc {
  json_t* root = nullptr;
  JsonDoc() = default;
  // A copy would hold the same root without a reference of its own, and the two destructors would
  // release it twice.
  JsonDoc(const JsonDoc&) = delete;
  JsonDoc& operator=(const JsonDoc&) = delete;
  ~JsonDoc() { if (root) json_decref(root); }
};

// Reads and parses the file at `path`; false (with the issue reported) when it is missing or not a JSON object.
bool loadDocument(const std::string& path, IssueSink& sink, JsonDoc& doc) {
  auto text = FileUtils::readFile(path);
  if (!text) {
    sink.error("", "cannot read " + path);
    return false;
  }
  json_error_t err;
  // With JSON_REJECT_DUPLICATES a repeated key is a parse error, so the whole file is refused
  // rather than one of the two values silently winning.
  doc.root = json_loadb(text->data(), text->size(), JSON_REJECT_DUPLICATES, &err);
  if (!doc.root) {
    sink.error("line " + std::to_string(err.line) + ", column " + std::to_string(err.column), err.text);
    return false;
  }
  // An array at the top parses without error, so it has to be turned away here. The root stays in
  // `doc` and is released by its destructor.
  if (!json_is_object(doc.root)) {
    sink.error("", "expected a JSON object at the top");
    return false;
  }
  return true;
}

// Where in a file a value sits ("root/children[2]/scale"); only spelled out for a report.
struct Place {
  // Points at the enclosing Place without owning it. A Place kept in a variable must therefore be
  // built in one step from another named Place; in a chain such as base / "marks" / name the
  // middle one is a temporary, which lives only to the end of the full expression.
  const Place* parent = nullptr;
  std::string_view key;  // empty for an array index
  long index = -1;
  // Walks up to the outermost place first and appends on the way back: "root", then "/children",
  // then "[2]", then "/scale". A Place with neither key nor index adds nothing, so a default one
  // gives an empty string.
  std::string str() const {
    std::string s = parent ? parent->str() : "";
    if (!key.empty()) {
      if (!s.empty()) s += '/';
      s += key;
    } else if (index >= 0) {
      s += "[" + std::to_string(index) + "]";
    }
    return s;
  }
  Place operator/(std::string_view k) const { return Place{this, k}; }
  Place operator[](size_t i) const { return Place{this, {}, static_cast<long>(i)}; }
};

// Words for the "found ..." half of a message. json_typeof reads through the pointer, so `v` must
// not be null; callers look a key up or check the array size first.
std::string kindOf(json_t* v) {
  switch (json_typeof(v)) {
    case JSON_OBJECT: return "an object";
    case JSON_ARRAY: return "an array";
    case JSON_STRING: return "a string";
    case JSON_INTEGER:
    case JSON_REAL: return "a number";
    case JSON_TRUE:
    case JSON_FALSE: return "a bool";
    case JSON_NULL: return "null";
  }
  return "something else";
}

// Both bounds are allowed values. `out` is written only on success, so a caller's default survives
// a bad value; the other read helpers keep the same rule.
bool readNumber(json_t* v, double lo, double hi, double& out, IssueSink& sink, const Place& place) {
  if (!json_is_number(v)) {
    sink.error(place.str(), "expected a number, found " + kindOf(v));
    return false;
  }
  double d = json_number_value(v);
  // NaN compares false with both bounds and would slip through them, hence the separate isfinite
  // test.
  if (!std::isfinite(d) || d < lo || d > hi) {
    sink.error(place.str(), "value " + std::to_string(d) + " out of range");
    return false;
  }
  out = d;
  return true;
}

bool readVec2(json_t* v, double lo, double hi, float& x, float& y, IssueSink& sink, const Place& place) {
  if (!json_is_array(v) || json_array_size(v) != 2) {
    sink.error(place.str(), "expected [x, y], found " + kindOf(v));
    return false;
  }
  // Read into locals first, so that [5, "a"] leaves both x and y as they were instead of changing
  // only x.
  double a = 0, b = 0;
  if (!readNumber(json_array_get(v, 0), lo, hi, a, sink, place[0])) return false;
  if (!readNumber(json_array_get(v, 1), lo, hi, b, sink, place[1])) return false;
  x = static_cast<float>(a);
  y = static_cast<float>(b);
  return true;
}

// A number for both, or [x, y].
bool readScale(json_t* v, float& x, float& y, IssueSink& sink, const Place& place) {
  // 2 gives (2, 2), while [2, -1] sets the axes apart. Negative factors are within range.
  if (json_is_number(v)) {
    double d = 0;
    if (!readNumber(v, -kMaxScale, kMaxScale, d, sink, place)) return false;
    x = y = static_cast<float>(d);
    return true;
  }
  return readVec2(v, -kMaxScale, kMaxScale, x, y, sink, place);
}

bool readString(json_t* v, std::string& out, IssueSink& sink, const Place& place) {
  if (!json_is_string(v)) {
    sink.error(place.str(), "expected a string, found " + kindOf(v));
    return false;
  }
  out.assign(json_string_value(v), json_string_length(v));
  return true;
}

// Fractions are rounded to the nearest frame, halves upwards: 12.4 gives 12 and 12.5 gives 13.
// Negative frames are refused by the range.
bool readFrame(json_t* v, int& out, IssueSink& sink, const Place& place) {
  double d = 0;
  if (!readNumber(v, 0, kMaxFrame, d, sink, place)) return false;
  out = static_cast<int>(std::lround(d));
  return true;
}

// ---------------------------------------------------------------- node trees

struct Builder {
  // Files read during this load, by path; a file included many times is parsed once
  // (null: it could not be read, and was reported when first met).
  std::map<std::string, std::shared_ptr<JsonDoc>> docs;
  std::vector<SceneIssue>* issues = nullptr;
  bool quiet = false;
  std::vector<std::string> stack;  // files being built, outermost first
  std::vector<std::string> paths;  // and where they were found
  // Counted over the whole load, included files too, and never lowered. A "file" node counts
  // twice, once for itself and once for the included root it turns into.
  size_t nodes = 0;
  // Once set it stays set: the error is reported a single time, the children loops stop, and
  // createNode throws the tree away.
  bool tooMany = false;
};

// Declared ahead because buildNode and buildFile call each other.
Node* buildFile(const std::string& file, Builder& b, IssueSink* parent, const Place& place);

using KeyList = std::span<const std::string_view>;
// Used only to decide which keys earn an "unknown field" warning. A field newly read in
// applyFields or buildNode has to be added here or to its kind's list below, or it would work and
// still be warned about.
constexpr std::string_view kCommonKeys[] = {"kind",  "name",     "tag",     "position", "anchor", "size",
                                            "scale", "rotation", "opacity", "visible",  "z",      "children",
                                            "spots"};
constexpr std::string_view kPictureKeys[] = {"picture"}, kButtonKeys[] = {"normal", "pressed"}, kFileKeys[] = {"file"};

bool listed(KeyList list, std::string_view key) { return std::find(list.begin(), list.end(), key) != list.end(); }

// Each field stands alone: an absent one leaves the node's value as it is, and a bad one is
// reported and does the same. On a "file" node this runs after the included root has been built,
// so a scale of 3 here replaces a scale of 2 set in the included file.
void applyFields(Node* node, json_t* obj, IssueSink& sink, const Place& place) {
  json_t* v;
  if ((v = json_object_get(obj, "name"))) {
    std::string name;
    if (readString(v, name, sink, place / "name")) node->setName(name);
  }
  double d = 0;
  float x = 0, y = 0;
  // The range is that of an int, so the cast cannot overflow; a fraction is cut off, 3.7 giving 3.
  if ((v = json_object_get(obj, "tag")) && readNumber(v, -2147483647.0, 2147483647.0, d, sink, place / "tag"))
    node->setTag(static_cast<int>(d));
  if ((v = json_object_get(obj, "position")) && readVec2(v, -kMaxCoord, kMaxCoord, x, y, sink, place / "position"))
    node->setPosition(x, y);
  if ((v = json_object_get(obj, "anchor")) && readVec2(v, -kMaxScale, kMaxScale, x, y, sink, place / "anchor"))
    node->setAnchorPoint({x, y});
  if ((v = json_object_get(obj, "size"))) {
    // A sprite that found its picture keeps the picture's size.
    auto* sprite = dynamic_cast<Sprite*>(node);
    // The size is read before the sprite is looked at, so a malformed one is reported even where
    // it would not be used.
    if (readVec2(v, 0, kMaxCoord, x, y, sink, place / "size") && !(sprite && sprite->getTexture()))
      node->setContentSize({x, y});
  }
  if ((v = json_object_get(obj, "scale")) && readScale(v, x, y, sink, place / "scale")) node->setScale(x, y);
  if ((v = json_object_get(obj, "rotation")) && readNumber(v, -kMaxCoord, kMaxCoord, d, sink, place / "rotation"))
    node->setRotation(static_cast<float>(d));
  // Rounded rather than cut off: 127.5 gives 128. The 0 to 255 range makes the cast to uint8_t
  // exact.
  if ((v = json_object_get(obj, "opacity")) && readNumber(v, 0, 255, d, sink, place / "opacity"))
    node->setOpacity(static_cast<uint8_t>(std::lround(d)));
  if ((v = json_object_get(obj, "visible"))) {
    if (json_is_boolean(v))
      node->setVisible(json_is_true(v));
    else
      sink.error((place / "visible").str(), "expected a bool, found " + kindOf(v));
  }
  if ((v = json_object_get(obj, "z")) && readNumber(v, -kMaxCoord, kMaxCoord, d, sink, place / "z"))
    node->setLocalZOrder(static_cast<int>(d));
  if ((v = json_object_get(obj, "spots"))) {
    if (!json_is_object(v)) {
      sink.error((place / "spots").str(), "expected an object, found " + kindOf(v));
    } else {
      const char* name;
      json_t* at;
      json_object_foreach(v, name, at) {
        if (readVec2(at, -kMaxCoord, kMaxCoord, x, y, sink, place / "spots" / name)) node->setSpot(name, {x, y});
      }
    }
  }
}

// Never returns null: whatever is wrong with the object, the caller gets a node it can add to its
// parent.
Node* buildNode(json_t* obj, IssueSink& sink, const Place& place, Builder& b) {
  // Counted before anything else, so entries that are not objects use up the limit too. With a
  // limit of 5000, the 5001st call trips it.
  if (++b.nodes > SceneReader::kMaxNodes) {
    if (!b.tooMany) sink.error(place.str(), "more than " + std::to_string(SceneReader::kMaxNodes) + " nodes; the file is refused");
    b.tooMany = true;
    return Node::create();
  }
  if (!json_is_object(obj)) {
    sink.error(place.str(), "expected a node object, found " + kindOf(obj));
    return Node::create();
  }
  std::string kind = "node";
  // A kind of the wrong type is reported, leaves the string alone, and the object is built as a
  // plain "node".
  if (json_t* k = json_object_get(obj, "kind")) readString(k, kind, sink, place / "kind");

  // False without a report when the key is absent, false with one when it is not a string. Callers
  // that need the value add their own error.
  auto stringField = [&](const char* key, std::string& out) {
    json_t* v = json_object_get(obj, key);
    return v && readString(v, out, sink, place / key);
  };

  Node* node = nullptr;
  KeyList extra;
  if (kind == "node") {
    node = Node::create();
  } else if (kind == "sprite") {
    extra = kPictureKeys;
    std::string picture;
    if (stringField("picture", picture) && !picture.empty()) {
      auto* s = Sprite::create(picture);
      // The sprite is kept without its picture, so its fields and children still load and the tree
      // keeps its shape.
      if (!s->getTexture()) {
        sink.warning((place / "picture").str(), "picture \"" + picture + "\" not found");
        s->setPlaceholder(true);
      }
      node = s;
    } else {
      auto* s = Sprite::create();
      s->setAnchorPoint({0.5f, 0.5f});
      s->setPlaceholder(true);
      node = s;
    }
  } else if (kind == "button") {
    extra = kButtonKeys;
    std::string normal, pressed;
    stringField("normal", normal);
    stringField("pressed", pressed);
    auto* btn = Button::create(normal, pressed);
    // Only a picture that was named and not found is warned about. A button with no "normal" and
    // no texture gets the placeholder silently.
    if (!normal.empty() && !btn->getTexture()) sink.warning((place / "normal").str(), "picture \"" + normal + "\" not found");
    if (!btn->getTexture()) btn->setPlaceholder(true);
    node = btn;
  } else if (kind == "particle") {
    extra = kFileKeys;
    std::string file;
    if (!stringField("file", file) || file.empty()) {
      sink.error(place.str(), "particle without a \"file\"");
      // Still a particle system, built from default settings, so the node has the type its kind
      // asked for.
      node = ParticleSystem::createWithConfig(ParticleConfig{});
    } else {
      // Checked here so that the issue carries the place in this scene file. The final `true`
      // keeps this error out of the log; it is still collected.
      if (!FileUtils::instance().isFileExist(file)) sink.error((place / "file").str(), "particle file \"" + file + "\" not found", true);
      node = ParticleSystem::create(file);
    }
  } else if (kind == "file") {
    extra = kFileKeys;
    std::string file;
    if (!stringField("file", file) || file.empty()) {
      sink.error(place.str(), "file node without a \"file\"");
      node = Node::create();
    } else {
      // This sink goes along so that trouble with the inclusion itself is reported at this place,
      // while trouble inside the included file is reported under that file's own name.
      node = buildFile(file, b, &sink, place / "file");
    }
  } else {
    sink.error((place / "kind").str(), "unknown kind \"" + kind + "\"");
    node = Node::create();
  }

  const char* key;
  json_t* value;
  // Keys starting with an underscore are passed over without a warning. Kind-specific keys count
  // only for their own kind, so "picture" on a button is warned about.
  json_object_foreach(obj, key, value) {
    if (key[0] != '_' && !listed(kCommonKeys, key) && !listed(extra, key))
      sink.warning((place / key).str(), "unknown field");
  }
  applyFields(node, obj, sink, place);

  if (json_t* children = json_object_get(obj, "children")) {
    if (!json_is_array(children)) {
      sink.error((place / "children").str(), "expected an array, found " + kindOf(children));
    } else {
      size_t i;
      json_t* c;
      const Place list = place / "children";
      json_array_foreach(children, i, c) {
        // Every level of the recursion tests this after its child returns, so the rest of an
        // oversized tree is not walked.
        if (b.tooMany) break;
        // The child comes back with its fields applied, so its "z" is already set when it is
        // passed to addChild. For a "file" node these children come after those the included root
        // brought with it.
        Node* child = buildNode(c, sink, list[i], b);
        node->addChild(child, child->getLocalZOrder());
      }
    }
  }
  return node;
}

// Spells out the include path for the message: with a and b open and a asked for again, "a -> b ->
// a".
std::string chain(const std::vector<std::string>& stack, const std::string& last) {
  std::string s;
  for (const auto& f : stack) s += f + " -> ";
  return s + last;
}

// The root of `file`, included from `parent` at `place` (or loaded on its own when null).
Node* buildFile(const std::string& file, Builder& b, IssueSink* parent, const Place& place) {
  // Names this file, so issues found inside it are not blamed on the file that includes it.
  IssueSink sink(file, b.issues, b.quiet);
  std::string path = FileUtils::instance().fullPathForFilename(file);
  if (path.empty()) {
    // The missing file is recorded in the trace here, and the error below is kept out of the log.
    traceMissing("file", file);
    (parent ? *parent : sink).error(parent ? place.str() : "", "file \"" + file + "\" not found", true);
    return Node::create();
  }
  // Compared by resolved path, so a file reached under two different names is still caught.
  // `parent` cannot be null here or in the depth test below: the one call that passes null starts
  // with nothing open, and the others come from buildNode, which runs with at least one file on
  // the stack.
  if (std::find(b.paths.begin(), b.paths.end(), path) != b.paths.end()) {
    parent->error(place.str(), "file \"" + file + "\" includes itself (" + chain(b.stack, file) + ")");
    return Node::create();
  }
  // With 32 files open the next is refused, so the longest chain is 32 files, the outermost
  // included.
  if (b.stack.size() >= SceneReader::kMaxIncludeDepth) {
    parent->error(place.str(), "files included more than " + std::to_string(SceneReader::kMaxIncludeDepth) + " deep");
    return Node::create();
  }
  // The entry starts out null and is filled only when loading succeeds. A broken file included ten
  // times is therefore read and reported once, and gives an empty node each time.
  auto [it, fresh] = b.docs.try_emplace(path);
  if (fresh) {
    auto doc = std::make_shared<JsonDoc>();
    if (loadDocument(path, sink, *doc)) it->second = doc;
  }
  if (!it->second) return Node::create();
  // Borrowed from the document, which the map in the Builder keeps alive until the load ends. A
  // file without a "root" gives an empty node and no issue.
  json_t* root = json_object_get(it->second->root, "root");
  if (!root) return Node::create();
  // On the stack only while its own tree is being built, so the same file may be included by two
  // siblings, but not by anything beneath itself.
  b.stack.push_back(file);
  b.paths.push_back(path);
  Node* node = buildNode(root, sink, Place{nullptr, "root"}, b);
  b.stack.pop_back();
  b.paths.pop_back();
  return node;
}

// ---------------------------------------------------------------- timelines

bool readKeyValue(TimelineProperty prop, json_t* v, TimelineKey& k, IssueSink& sink, const Place& place) {
  double d = 0;
  switch (prop) {
    case TimelineProperty::Position: return readVec2(v, -kMaxCoord, kMaxCoord, k.a, k.b, sink, place);
    case TimelineProperty::Scale: return readScale(v, k.a, k.b, sink, place);
    case TimelineProperty::Rotation:
      if (!readNumber(v, -kMaxCoord, kMaxCoord, d, sink, place)) return false;
      k.a = static_cast<float>(d);
      return true;
    case TimelineProperty::Opacity:
      if (!readNumber(v, 0, 255, d, sink, place)) return false;
      k.a = static_cast<float>(d);
      return true;
    case TimelineProperty::Visible:
      if (!json_is_boolean(v)) {
        sink.error(place.str(), "expected a bool, found " + kindOf(v));
        return false;
      }
      k.a = json_is_true(v) ? 1 : 0;
      return true;
    case TimelineProperty::Picture: return readString(v, k.picture, sink, place);
  }
  return false;
}

// Exact, case-sensitive match; `p` is left alone when the name is unknown.
bool propertyByName(const std::string& s, TimelineProperty& p) {
  static const std::pair<const char*, TimelineProperty> names[] = {
      {"position", TimelineProperty::Position}, {"scale", TimelineProperty::Scale},
      {"rotation", TimelineProperty::Rotation}, {"opacity", TimelineProperty::Opacity},
      {"visible", TimelineProperty::Visible},   {"picture", TimelineProperty::Picture}};
  for (auto& [n, v] : names)
    if (s == n) {
      p = v;
      return true;
    }
  return false;
}

// Never returns null: no "timeline" at all gives empty data without an issue. A bad animation,
// mark, track or key is reported and skipped by itself, and its neighbours are kept.
std::shared_ptr<TimelineData> parseTimeline(json_t* tl, IssueSink& sink) {
  auto data = std::make_shared<TimelineData>();
  if (!tl) return data;
  const Place base{nullptr, "timeline"};
  if (!json_is_object(tl)) {
    sink.error(base.str(), "expected an object, found " + kindOf(tl));
    return data;
  }
  // The file's figure is only a lower bound, raised by every animation end, mark and last key that
  // is accepted. A stated 60 with an animation ending at 90 and a mark at 120 gives 120.
  int duration = 0;
  if (json_t* v = json_object_get(tl, "duration")) readFrame(v, duration, sink, base / "duration");

  if (json_t* anims = json_object_get(tl, "animations")) {
    if (!json_is_array(anims)) {
      sink.error((base / "animations").str(), "expected an array, found " + kindOf(anims));
    } else {
      size_t i;
      json_t* a;
      std::unordered_set<std::string> seen;
      const Place list = base / "animations";
      json_array_foreach(anims, i, a) {
        const Place place = list[i];
        if (!json_is_object(a)) {
          sink.error(place.str(), "expected an object, found " + kindOf(a));
          continue;
        }
        AnimationInfo info;
        json_t* n = json_object_get(a, "name");
        json_t* s = json_object_get(a, "start");
        json_t* e = json_object_get(a, "end");
        if (!n || !s || !e) {
          sink.error(place.str(), "an animation needs \"name\", \"start\" and \"end\"");
          continue;
        }
        if (!readString(n, info.name, sink, place / "name") || !readFrame(s, info.start, sink, place / "start") ||
            !readFrame(e, info.end, sink, place / "end"))
          continue;
        // Equal start and end pass: an animation may be a single frame.
        if (info.start > info.end) {
          sink.error(place.str(), "start " + std::to_string(info.start) + " after end " + std::to_string(info.end));
          continue;
        }
        // The name is claimed only after the other checks, so a rejected entry does not block a
        // later good one of the same name.
        if (!seen.insert(info.name).second) {
          sink.error((place / "name").str(), "animation \"" + info.name + "\" defined twice; the first is kept");
          continue;
        }
        duration = std::max(duration, info.end);
        data->animations.push_back(std::move(info));
      }
    }
  }

  if (json_t* marks = json_object_get(tl, "marks")) {
    // Named frames: the still frames a level pauses on, named so the code never types the number.
    if (!json_is_object(marks)) {
      sink.error((base / "marks").str(), "expected an object, found " + kindOf(marks));
    } else {
      const char* name;
      json_t* v;
      json_object_foreach(marks, name, v) {
        // The name is copied into the mark, since the JSON key goes away with the document. No
        // test for repeats is needed, as duplicate keys already failed the parse.
        FrameMark mark{name, 0};
        if (!readFrame(v, mark.frame, sink, base / "marks" / name)) continue;
        duration = std::max(duration, mark.frame);
        data->marks.push_back(std::move(mark));
      }
    }
  }

  if (json_t* tracks = json_object_get(tl, "tracks")) {
    if (!json_is_array(tracks)) {
      sink.error((base / "tracks").str(), "expected an array, found " + kindOf(tracks));
    } else {
      size_t i;
      json_t* t;
      const Place list = base / "tracks";
      json_array_foreach(tracks, i, t) {
        const Place place = list[i];
        if (!json_is_object(t)) {
          sink.error(place.str(), "expected an object, found " + kindOf(t));
          continue;
        }
        TimelineTrack track;
        std::string prop;
        json_t* n = json_object_get(t, "node");
        json_t* p = json_object_get(t, "property");
        json_t* keys = json_object_get(t, "keys");
        if (!n || !p || !keys) {
          sink.error(place.str(), "a track needs \"node\", \"property\" and \"keys\"");
          continue;
        }
        if (!readString(n, track.node, sink, place / "node") || !readString(p, prop, sink, place / "property"))
          continue;
        // Settled before the keys are read, because the property decides what form each key's
        // value must have.
        if (!propertyByName(prop, track.property)) {
          sink.error((place / "property").str(), "unknown property \"" + prop + "\"");
          continue;
        }
        if (!json_is_array(keys)) {
          sink.error((place / "keys").str(), "expected an array, found " + kindOf(keys));
          continue;
        }
        size_t j;
        json_t* k;
        const Place keyList = place / "keys";
        json_array_foreach(keys, j, k) {
          const Place kp = keyList[j];
          if (!json_is_object(k)) {
            sink.error(kp.str(), "expected an object, found " + kindOf(k));
            continue;
          }
          TimelineKey key;
          json_t* f = json_object_get(k, "frame");
          json_t* v = json_object_get(k, "value");
          if (!f || !v) {
            sink.error(kp.str(), "a key needs \"frame\" and \"value\"");
            continue;
          }
          if (!readFrame(f, key.frame, sink, kp / "frame") || !readKeyValue(track.property, v, key, sink, kp / "value"))
            continue;
          if (json_t* e = json_object_get(k, "ease")) {
            std::string ease;
            if (readString(e, ease, sink, kp / "ease")) {
              // An unknown ease costs only the ease: the key is kept and stays at its default,
              // Linear.
              if (const TimelineEase* te = timelineEaseByName(ease))
                key.ease = *te;
              else
                sink.error((kp / "ease").str(), "unknown ease \"" + ease + "\"; linear is used");
            }
          }
          track.keys.push_back(std::move(key));
        }
        // A track whose keys were all missing or rejected is dropped, so every stored track has at
        // least one key, which back() below relies on.
        if (track.keys.empty()) continue;
        // Keys may stand in any order in the file, but TimelineTrack promises them sorted. A
        // stable sort keeps file order among equal frames: 30, 10, 10 becomes the first 10, the
        // second 10, then 30.
        std::stable_sort(track.keys.begin(), track.keys.end(),
                         [](const TimelineKey& x, const TimelineKey& y) { return x.frame < y.frame; });
        duration = std::max(duration, track.keys.back().frame);
        data->tracks.push_back(std::move(track));
      }
    }
  }
  data->duration = duration;
  return data;
}

// Gives empty data rather than null on every failure, since Timeline reads through the pointer
// without testing it. The document can go at the end because parseTimeline keeps nothing that
// points into it.
std::shared_ptr<TimelineData> timelineOf(const std::string& file, std::vector<SceneIssue>* issues, bool quiet) {
  IssueSink sink(file, issues, quiet);
  std::string path = FileUtils::instance().fullPathForFilename(file);
  if (path.empty()) {
    traceMissing("file", file);
    sink.error("", "file not found", true);
    return std::make_shared<TimelineData>();
  }
  JsonDoc doc;
  if (!loadDocument(path, sink, doc)) return std::make_shared<TimelineData>();
  return parseTimeline(json_object_get(doc.root, "timeline"), sink);
}

}  // namespace

Node* SceneReader::createNode(const std::string& file, std::vector<SceneIssue>* issues) {
  Builder b;
  b.issues = issues;
  // No parent sink and an empty place: this is the outermost file, so if it is missing the error
  // goes to its own sink.
  Node* node = buildFile(file, b, nullptr, Place{});
  if (!b.tooMany) return node;
  // Thousands of nodes would slow every lookup and every frame: nothing of it is kept.
  RefPtr<Node> dropped(node);
  return Node::create();
}

// Parses the file again on its own; nothing is shared with an earlier createNode for the same
// name.
Timeline* SceneReader::createTimeline(const std::string& file, std::vector<SceneIssue>* issues) {
  return Timeline::create(file, timelineOf(file, issues, false));
}

void SceneReader::check(const std::string& file, std::vector<SceneIssue>& issues) {
  // Quiet, as is the Builder below, so errors are collected in `issues` and not logged.
  IssueSink sink(file, &issues, true);
  std::string path = FileUtils::instance().fullPathForFilename(file);
  if (path.empty()) {
    sink.error("", "file not found");
    return;
  }
  // Loaded here instead of through buildFile so that one parse serves both the node tree and the
  // timeline, and its errors are reported once.
  JsonDoc doc;
  if (!loadDocument(path, sink, doc)) return;
  Builder b;
  b.issues = &issues;
  b.quiet = true;
  // buildFile would have done this for the outermost file. Without it, a file that includes itself
  // would not be caught at the first repeat, and the depth would be counted one short.
  b.stack.push_back(file);
  b.paths.push_back(path);
  json_t* rootJson = json_object_get(doc.root, "root");
  // Held for the rest of the function, because the track checks below search this tree.
  RefPtr<Node> root(rootJson ? buildNode(rootJson, sink, Place{nullptr, "root"}, b) : Node::create());
  auto data = parseTimeline(json_object_get(doc.root, "timeline"), sink);
  // Tracks are bound when the timeline runs; in its own file's tree they should find a node.
  if (root->getChildrenCount() == 0) return;
  for (size_t i = 0; i < data->tracks.size(); ++i) {
    const auto& t = data->tracks[i];
    // A name with a slash is followed as a path, any other is searched for breadth first. `false`
    // stops findChild from reporting the miss, which becomes a warning here instead.
    Node* n = t.node.find('/') != std::string::npos ? findChild(root.get(), t.node, false)
                                                    : findDescendant(root.get(), t.node);
    // Neither lookup considers the root itself, so a track that names the root is accepted by this
    // comparison.
    if (!n && root->getName() != t.node)
      sink.warning("timeline/tracks[" + std::to_string(i) + "]/node", "no node \"" + t.node + "\" in this file");
  }
}

}  // namespace pv
