// One line of a script read into its command: the command's words, points,
// options and values checked and converted, or the first problem in them.
#include "engine/run/script_line.h"

#include <jansson.h>

#include <string>
#include <utility>

#include "engine/run/script_words.h"

namespace pv {
namespace {

using namespace scriptwords;

// Problems found in a line; the first one is reported.
struct LineError {
  std::string msg;
};

// Reads a line left to right with one cursor, pos_: each helper starts at the next unread word and
// moves past what it accepts. The first problem throws a LineError out of any depth, and
// parseScriptLine() turns it into the returned text. cmd_ is filled along the way, so after a
// failed line it holds whatever was read before the problem.
class LineParser {
 public:
  LineParser(const std::string& line, std::vector<Word> words, size_t commentAt, ScriptCommand* cmd)
      : line_(line), words_(std::move(words)), commentAt_(commentAt), cmd_(*cmd) {}

  // Takes the optional time prefix, then the command. There must be at least one word, since
  // words_[0] is read unchecked. For "at 2 tap 10 20" the time is 2, i ends at 2, the name is
  // "tap", args are "10" and "20", and pos_ starts at 3.
  void parse() {
    size_t i = 0;
    const std::string& first = words_[0].s;
    if (first == "at" || first == "after") {
      cmd_.timing = first == "at" ? ScriptTiming::At : ScriptTiming::After;
      if (words_.size() < 2) fail("'" + first + "' needs a time in seconds");
      // The range is tested only after parseNumber() has succeeded, because it can fail without
      // writing a value.
      if (!parseNumber(words_[1].s, &cmd_.time) || cmd_.time < 0 || cmd_.time > kScriptMaxSeconds)
        fail("bad time '" + words_[1].s + "' (seconds, 0 to " + secondsText(kScriptMaxSeconds) + ")");
      if (words_.size() < 3) fail("missing command after '" + first + " " + words_[1].s + "'");
      i = 2;
      if (words_[i].s == "at" || words_[i].s == "after") fail("only one 'at' or 'after' per line");
    }
    cmd_.name = words_[i].s;
    // These are the words as split; bridge() and kv() replace them where an argument may hold
    // spaces.
    for (size_t k = i + 1; k < words_.size(); ++k) cmd_.args.push_back(words_[k].s);
    pos_ = i + 1;
    command();
  }

 private:
  // Never returns, so the code after a failed check can rely on the value without an else branch.
  [[noreturn]] void fail(const std::string& msg) { throw LineError{msg}; }

  bool more() const { return pos_ < words_.size(); }
  // Reads words_ without a bounds check: call it only when more() is true.
  const std::string& peek() const { return words_[pos_].s; }

  // Commands with a fixed form finish here, so a surplus word is an error instead of being
  // ignored.
  void end() {
    if (more()) fail("unexpected '" + peek() + "' after " + cmd_.name);
  }

  // Takes one word for a path or two for coordinates; `which` only fills the messages. Whether the
  // path's node exists is not asked here, as that depends on the scene when the command runs.
  ScriptPoint point(const char* which) {
    ScriptPoint p;
    if (!more()) fail(cmd_.name + " needs " + which + " (X Y or @PATH)");
    const std::string& w = peek();
    if (w[0] == '@') {
      p.isPath = true;
      p.path = w.substr(1);
      if (p.path.empty()) fail("empty node path '@'");
      for (const std::string& seg : splitNodePath(p.path)) {
        int tag;
        if (seg.empty()) fail("empty segment in node path '" + w + "'");
        // The tag's value is dropped: the path is kept as text and segmentMatches() reads the tag
        // again. Checking it here reports a mistyped tag when the line is parsed, not as a node
        // that cannot be found.
        if (seg[0] == '#' && !tagSegment(seg, &tag)) fail("bad tag '" + seg + "' in node path '" + w + "' (#N, N an integer)");
      }
      ++pos_;
      return p;
    }
    double x, y;
    if (!parseNumber(w, &x)) fail(cmd_.name + ": expected " + which + " (X Y or @PATH), got '" + w + "'");
    ++pos_;
    if (!more()) fail(cmd_.name + ": missing Y after X '" + w + "'");
    if (!parseNumber(peek(), &y)) fail(cmd_.name + ": bad Y '" + peek() + "'");
    ++pos_;
    // parseNumber() refuses anything beyond FLT_MAX, so narrowing to float cannot overflow.
    p.xy = Vec2(static_cast<float>(x), static_cast<float>(y));
    return p;
  }

  // Called with the cursor on the option's own word, which the first step skips; leaves it after
  // the value. The || order matters: v is unset until parseInt() succeeds.
  int count(const std::string& option, int min) {
    ++pos_;
    int v;
    if (!more() || !parseInt(peek(), &v) || v < min || v > kScriptMaxMoves)
      fail(cmd_.name + ": '" + option + "' needs an integer from " + std::to_string(min) + " to " +
           std::to_string(kScriptMaxMoves));
    ++pos_;
    return v;
  }

  double seconds(const std::string& option) {
    ++pos_;
    double v;
    if (!more() || !parseNumber(peek(), &v) || v < 0 || v > kScriptMaxGestureSeconds)
      fail(cmd_.name + ": '" + option + "' needs seconds (0 to " + secondsText(kScriptMaxGestureSeconds) + ")");
    ++pos_;
    return v;
  }

  // The text from word `k` to the comment, as written.
  std::string restFrom(size_t k) const {
    // No word at `k` is a valid case: "kv KEY string" gives an empty value.
    if (k >= words_.size()) return "";
    // Cut from the line and not joined from words, so the spacing between words survives: from "kv
    // title string a  b # note" comes "a  b", with both inner spaces.
    return trimRight(line_.substr(words_[k].pos, commentAt_ - words_[k].pos));
  }

  void command() {
    const std::string& n = cmd_.name;
    if (n == "tap" || n == "down" || n == "move") {
      cmd_.op = n == "tap" ? ScriptOp::Tap : n == "down" ? ScriptOp::Down : ScriptOp::Move;
      cmd_.p1 = point("a point");
      end();
    } else if (n == "up") {
      cmd_.op = ScriptOp::Up;
      end();
    } else if (n == "drag") {
      cmd_.op = ScriptOp::Drag;
      cmd_.p1 = point("a start point");
      cmd_.p2 = point("an end point");
      // The command has no flag for steps as it has hasOver for over, hence this local. The two
      // options may come in either order, but a repeated one fails its condition and ends in the
      // error branch.
      bool haveSteps = false;
      while (more()) {
        if (peek() == "steps" && !haveSteps) {
          cmd_.steps = count("steps", 1);
          haveSteps = true;
        } else if (peek() == "over" && !cmd_.hasOver) {
          cmd_.over = seconds("over");
          cmd_.hasOver = true;
        } else {
          fail("drag: unexpected '" + peek() + "' (options: steps N, over S)");
        }
      }
    } else if (n == "rub") {
      cmd_.op = ScriptOp::Rub;
      cmd_.p1 = point("a start point");
      cmd_.p2 = point("a rub point");
      // Unlike drag's options, these have a fixed order: "moves N" is required and comes first,
      // then an optional "over S". A count of 0 is allowed.
      if (!more() || peek() != "moves") fail("rub needs 'moves N'");
      cmd_.moves = count("moves", 0);
      if (more() && peek() == "over") {
        cmd_.over = seconds("over");
        cmd_.hasOver = true;
      }
      end();
    } else if (n == "key") {
      cmd_.op = ScriptOp::KeyBack;
      if (!more()) fail("key needs a key name (back)");
      if (peek() != "back") fail("unknown key '" + peek() + "' (only 'back')");
      ++pos_;
      end();
    } else if (n == "background" || n == "foreground" || n == "quit") {
      cmd_.op = n == "background" ? ScriptOp::Background : n == "foreground" ? ScriptOp::Foreground : ScriptOp::Quit;
      end();
    } else if (n == "monkey") {
      cmd_.op = ScriptOp::Monkey;
      int seed, events;
      if (!more() || !parseInt(peek(), &seed) || seed < 0) fail("monkey needs SEED EVENTS (a seed of 0 or more)");
      // Negative seeds are already refused, so the cast cannot wrap; the seed's upper limit is
      // that of an int.
      cmd_.seed = static_cast<uint64_t>(seed);
      ++pos_;
      if (!more() || !parseInt(peek(), &events) || events < 1 || events > kScriptMaxMonkeyEvents)
        fail("monkey needs SEED EVENTS (1 to " + std::to_string(kScriptMaxMonkeyEvents) + " events)");
      cmd_.events = events;
      ++pos_;
      end();
    } else if (n == "bridge") {
      bridge();
    } else if (n == "kv") {
      kv();
    } else if (n == "screenshot") {
      cmd_.op = ScriptOp::Screenshot;
      if (!more()) fail("screenshot needs a file name");
      cmd_.file = peek();
      if (!plainFileName(cmd_.file))
        fail("screenshot: '" + cmd_.file + "' is not a plain file name (letters, digits, '.', '_', '-'; no folders)");
      ++pos_;
      end();
    } else if (n == "nodes") {
      cmd_.op = ScriptOp::Nodes;
      end();
    } else if (n == "shot" || n == "expect-scene") {
      bool shot = n == "shot";
      cmd_.op = shot ? ScriptOp::Shot : ScriptOp::ExpectScene;
      if (!more()) fail(n + (shot ? " needs a file name" : " needs a scene name"));
      (shot ? cmd_.file : cmd_.scene) = peek();
      ++pos_;
      end();
    } else {
      fail("unknown command '" + n + "'");
    }
  }

  // A name alone is complete: bridgeJson is then left untouched and args keeps the single word
  // from parse().
  void bridge() {
    cmd_.op = ScriptOp::Bridge;
    if (!more()) fail("bridge needs a message name");
    cmd_.bridgeName = peek();
    ++pos_;
    if (!more()) return;
    // The JSON is the rest of the line; a '#' inside its strings is not a comment.
    size_t from = words_[pos_].pos;
    // commentAt_ cannot be used here, as the word split knows nothing of quotes. In bridge log
    // {"t":"a #b"} # x it points at "#b", while jsonCommentAt() goes on to the second '#' and the
    // JSON stays whole.
    std::string json = trimRight(line_.substr(from, jsonCommentAt(line_, from) - from));
    json_error_t err;
    // JSON_DECODE_ANY lets a bare value such as 5 parse, so it gets the message about needing an
    // object, not a syntax error.
    json_t* v = json_loadb(json.data(), json.size(), JSON_DECODE_ANY, &err);
    bool isObject = v && json_is_object(v);
    // Released before either fail(), which would throw past it and leak the value. Afterwards v is
    // only compared with null, and isObject was taken while the value was still alive;
    // json_decref() accepts null.
    json_decref(v);
    if (!v) fail("bridge " + cmd_.bridgeName + ": bad JSON (" + err.text + ")");
    if (!isObject) fail("bridge " + cmd_.bridgeName + ": parameters must be a JSON object");
    cmd_.bridgeJson = json;
    // args: the name and the JSON as one argument, whatever its spaces.
    cmd_.args = {cmd_.bridgeName, json};
  }

  void kv() {
    cmd_.op = ScriptOp::Kv;
    if (!more()) fail("kv needs KEY bool|int|string VALUE");
    cmd_.kvKey = peek();
    ++pos_;
    if (!more()) fail("kv " + cmd_.kvKey + ": missing type (bool, int or string)");
    std::string type = peek();
    ++pos_;
    if (type == "string") {
      cmd_.kvType = ScriptKvType::String;
      // Rest of the line, inner spaces kept; may be empty.
      cmd_.kvString = restFrom(pos_);
      std::vector<std::string> args = {cmd_.kvKey, type};
      // An empty value adds no argument, so args then has two entries, not three.
      if (!cmd_.kvString.empty()) args.push_back(cmd_.kvString);
      cmd_.args = args;
      return;
    }
    if (type != "bool" && type != "int") fail("kv " + cmd_.kvKey + ": unknown type '" + type + "' (bool, int or string)");
    if (!more()) fail("kv " + cmd_.kvKey + ": missing " + type + " value");
    const std::string& v = peek();
    if (type == "bool") {
      cmd_.kvType = ScriptKvType::Bool;
      if (v != "true" && v != "false") fail("kv " + cmd_.kvKey + ": bool value must be true or false, got '" + v + "'");
      cmd_.kvBool = v == "true";
    } else {
      cmd_.kvType = ScriptKvType::Int;
      // The whole word must be an integer within int's range: "12x" and "+5" are refused.
      if (!parseInt(v, &cmd_.kvInt)) fail("kv " + cmd_.kvKey + ": bad int value '" + v + "'");
    }
    ++pos_;
    end();
  }

  // line_ and cmd_ refer to the caller's objects, so the parser must not outlive the call that
  // made it.
  const std::string& line_;
  std::vector<Word> words_;
  size_t commentAt_;
  ScriptCommand& cmd_;
  // Index of the next unread word; parse() sets it before command() runs.
  size_t pos_ = 0;
};

}  // namespace

// `words` must come from this same `line`, since their offsets are used to cut text out of it, and
// must not be empty. Only LineError is caught; other exceptions, such as a failed allocation, pass
// through. Use `cmd` only when the result is "".
std::string parseScriptLine(const std::string& line, std::vector<scriptwords::Word> words, size_t commentAt,
                            ScriptCommand* cmd) {
  try {
    LineParser(line, std::move(words), commentAt, cmd).parse();
  } catch (const LineError& e) {
    return e.msg;
  }
  return "";
}

}  // namespace pv
