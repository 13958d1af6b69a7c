// Input scripts: the text format that drives a run (see docs/scripts.md).
//
// parseScript() turns the text into commands with their timing and arguments
// already checked and converted; node paths stay strings and are resolved against
// the running scene when the command runs (resolveNodePath / resolveScriptPoint).
#pragma once
#include <string>
#include <vector>

#include "engine/core/geometry.h"

namespace pv {

class Node;

// A point argument: design pixels, or the centre of a node named by a path.
struct ScriptPoint {
  bool isPath = false;
  Vec2 xy;           // when !isPath
  std::string path;  // when isPath, without the leading '@'
};

enum class ScriptTiming {
  Now,    // same frame as the previous command
  At,     // `at T`: when game time reaches `time`
  After,  // `after D`: `time` seconds after the previous command ran
};

enum class ScriptOp {
  Tap, Down, Move, Up, Drag, Rub, KeyBack, Background, Foreground, Bridge, Kv, Shot, Screenshot, ExpectScene, Quit,
  Monkey, Nodes
};

enum class ScriptKvType { Bool, Int, String };

constexpr int kScriptDragDefaultSteps = 10;
// Upper bound of `steps` and `moves`: every move is built when the gesture starts.
constexpr int kScriptMaxMoves = 10000;
constexpr double kScriptDragDefaultOver = 0.5;

struct ScriptCommand {
  int line = 0;      // 1-based
  std::string text;  // the line as written, trimmed, for messages
  ScriptTiming timing = ScriptTiming::Now;
  double time = 0;   // seconds; 0 for Now
  ScriptOp op = ScriptOp::Quit;
  std::string name;               // the command word, e.g. "expect-scene"
  std::vector<std::string> args;  // the words after it, comment removed

  // tap, down, move: p1. drag, rub: p1 -> p2.
  ScriptPoint p1, p2;
  // drag: move events (default 10) spread over `over` seconds (default 0.5).
  int steps = kScriptDragDefaultSteps;
  // rub: alternating moves around p2; without `over` one frame per move.
  int moves = 0;
  bool hasOver = false;
  double over = kScriptDragDefaultOver;

  // bridge: message name and its parameter object as JSON text ("" when none).
  std::string bridgeName;
  std::string bridgeJson;
  // kv: the store write.
  std::string kvKey;
  ScriptKvType kvType = ScriptKvType::Bool;
  bool kvBool = false;
  int kvInt = 0;
  std::string kvString;
  // shot: the PNG file; screenshot: a plain file name in the screenshot folder;
  // expect-scene: the expected scene name.
  std::string file;
  std::string scene;
  // monkey: the stream's seed and how many events it plays.
  uint64_t seed = 0;
  int events = 0;
};

// The most events one monkey line may ask for (it makes them as it goes).
constexpr int kScriptMaxMonkeyEvents = 10000000;
// Bounds of what a script may ask for: the time of one `at` or `after` (an hour
// of game time, as --until), the length of one gesture (`over`), and the size of
// a script file.
constexpr double kScriptMaxSeconds = 3600;
constexpr double kScriptMaxGestureSeconds = 60;
constexpr size_t kScriptMaxBytes = 8u << 20;

struct ScriptParseResult {
  std::string fileName;
  std::vector<ScriptCommand> commands;  // the good lines, also when others failed
  std::vector<std::string> errors;      // one message per bad line, see scriptMessage()
  std::string error;                    // the errors joined by '\n'; empty when ok()
  bool ok() const { return errors.empty(); }
};

// Seconds from a gesture's first phase to its last on a clock of `frame`-second
// frames (tap, drag, rub); 0 for every other command.
double gestureLength(const ScriptCommand& c, double frame);

ScriptParseResult parseScript(const std::string& text, const std::string& fileName);
// Reads and parses a file; a file that cannot be read, is not a regular file (a
// FIFO, a device: refused without waiting on it) or is larger than
// kScriptMaxBytes is an error naming it.
ScriptParseResult loadScript(const std::string& path);

// "script.txt:12: <msg> (line: <text>)": the form of every script error, also the
// runner's own (a path that matches nothing, a failed expect); printable() text.
std::string scriptMessage(const std::string& fileName, int line, const std::string& text, const std::string& msg);
inline std::string scriptMessage(const std::string& fileName, const ScriptCommand& cmd, const std::string& msg) {
  return scriptMessage(fileName, cmd.line, cmd.text, msg);
}

// A node path's segments, split at each "/" ("a/#3/b": "a", "#3", "b").
std::vector<std::string> splitNodePath(const std::string& path);
// Whether a path segment "#N" names a tag, and which.
bool tagSegment(const std::string& seg, int* tag);

// The first node in breadth-first order from `root` (root included) whose name
// chain, read upwards, matches the path's segments read from its end. A segment
// "#N" matches tag N. Hidden nodes match. A leading '@' is ignored. Null when
// nothing matches or the path is empty.
Node* resolveNodePath(Node* root, const std::string& path);
// Design (world) coordinates of a point: the centre of the node's bounding box for
// paths. False when the path matches nothing.
bool resolveScriptPoint(const ScriptPoint& p, Node* root, Vec2* out);

}  // namespace pv
