#include "engine/run/script.h"

#include <algorithm>
#include <cstdio>
#include <sstream>

#include "engine/core/text.h"
#include "engine/run/script_line.h"
#include "engine/run/script_words.h"

namespace pv {

using namespace scriptwords;

std::vector<std::string> splitNodePath(const std::string& path) {
  std::vector<std::string> segs;
  size_t start = 0;
  while (true) {
    size_t slash = path.find('/', start);
    segs.push_back(path.substr(start, slash == std::string::npos ? std::string::npos : slash - start));
    if (slash == std::string::npos) break;
    start = slash + 1;
  }
  return segs;
}

// A path segment "#N" names a tag; anything else is a node name.
bool tagSegment(const std::string& seg, int* tag) { return seg.size() > 1 && seg[0] == '#' && parseInt(seg.substr(1), tag); }

std::string scriptMessage(const std::string& fileName, int line, const std::string& text, const std::string& msg) {
  // The line is outside text: escaped whole, a NUL in it included.
  return printable(fileName + ":" + std::to_string(line) + ": " + msg + " (line: " + text + ")");
}

// A headless run's frame: gestures last whole frames of it.
constexpr double kHeadlessFrame = 1.0 / 30;

ScriptParseResult parseScript(const std::string& text, const std::string& fileName) {
  ScriptParseResult res;
  res.fileName = fileName;
  std::istringstream in(text);
  std::string raw;
  int lineNo = 0;
  // When each command starts, on headless frames: `after` counts from the end of the
  // command before it. The whole script fits in the hour one `at` may ask for.
  double clock = 0;
  bool pastTheHour = false;
  while (std::getline(in, raw)) {
    ++lineNo;
    if (lineNo == 1 && raw.compare(0, 3, "\xEF\xBB\xBF") == 0) raw.erase(0, 3);
    size_t commentAt;
    std::vector<Word> words = splitWords(raw, &commentAt);
    if (words.empty()) continue;
    ScriptCommand cmd;
    cmd.line = lineNo;
    cmd.text = trim(raw);
    std::string error = parseScriptLine(raw, std::move(words), commentAt, &cmd);
    if (error.empty()) {
      double start = cmd.timing == ScriptTiming::At      ? std::max(cmd.time, clock)
                     : cmd.timing == ScriptTiming::After ? clock + cmd.time
                                                         : clock;
      clock = start + gestureLength(cmd, kHeadlessFrame);
      if (start > kScriptMaxSeconds + 1e-9 && !pastTheHour) {
        pastTheHour = true;
        char at[32];
        std::snprintf(at, sizeof at, "%.2f", start);
        error = std::string("starts at ") + at + " s: a script's times add up to " + secondsText(kScriptMaxSeconds) +
                " s at most";
      }
    }
    if (error.empty()) res.commands.push_back(std::move(cmd));
    else res.errors.push_back(scriptMessage(fileName, lineNo, cmd.text, error));
  }
  for (const std::string& e : res.errors) res.error += (res.error.empty() ? "" : "\n") + e;
  return res;
}

}  // namespace pv
