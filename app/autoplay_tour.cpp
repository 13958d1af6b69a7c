#include "app/autoplay_tour.h"

#include <algorithm>
#include <cstdio>
#include <map>
#include <sstream>

#include "app/level_table.h"
#include "engine/core/file_utils.h"
#include "engine/core/log.h"
#include "engine/run/runner.h"
#include "engine/run/script.h"

namespace {

// The game's frame; gestures last whole frames.
constexpr double kFrame = 1.0 / 30;

bool isInput(pv::ScriptOp op) {
  return op == pv::ScriptOp::Tap || op == pv::ScriptOp::Down || op == pv::ScriptOp::Drag || op == pv::ScriptOp::Rub ||
         op == pv::ScriptOp::KeyBack;
}

// A file-name piece from a word: letters and digits, the rest dropped.
std::string slug(const std::string& word) {
  std::string out;
  for (char ch : word) {
    bool ok = (ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z') || (ch >= '0' && ch <= '9');
    if (ok) out += ch;
  }
  return out;
}

std::string describe(const pv::ScriptPoint& p) {
  if (!p.isPath) return std::to_string(static_cast<int>(p.xy.x)) + "-" + std::to_string(static_cast<int>(p.xy.y));
  auto slash = p.path.rfind('/');
  return slug(slash == std::string::npos ? p.path : p.path.substr(slash + 1));
}

std::string whatItDoes(const pv::ScriptCommand& c) {
  std::string s = c.name;
  if (c.op == pv::ScriptOp::KeyBack) return "key-back";
  if (c.op == pv::ScriptOp::Screenshot) return slug(c.file.substr(0, c.file.rfind('.')));
  s += "-" + describe(c.p1);
  if (c.op == pv::ScriptOp::Drag || c.op == pv::ScriptOp::Rub) s += "-" + describe(c.p2);
  return s.substr(0, 60);
}

// The command as written, without its `at`/`after` words.
std::string withoutTiming(const std::string& text, const pv::ScriptCommand& c) {
  if (c.timing == pv::ScriptTiming::Now) return text;
  std::istringstream in(text);
  std::string word;
  in >> word >> word;  // "at T" / "after D"
  std::string rest;
  std::getline(in, rest);
  size_t start = rest.find_first_not_of(" \t");
  return start == std::string::npos ? "" : rest.substr(start);
}

std::string seconds(double s) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.3f", std::max(0.0, s));
  return buf;
}

}  // namespace

std::vector<TourPart> loadTourParts() {
  auto& files = pv::FileUtils::instance();
  std::vector<TourPart> parts;
  auto text = files.getStringFromFile("autoplay/tour.txt");
  if (!text) {
    pv::log("autoplay: no autoplay/tour.txt in the asset pack");
    return parts;
  }
  parts.push_back({"menus", "autoplay/tour.txt", *text, false});
  for (unsigned level : dayLevels()) {
    std::string file = "autoplay/level" + std::to_string(level) + ".txt";
    auto script = files.getStringFromFile(file);
    if (!script) break;  // the tour goes as far as the levels have scripts, in a row
    parts.push_back({"level" + std::to_string(level), file, *script, true, levelAt(level - 1).className});
  }
  return parts;
}

std::string joinTour(const std::vector<TourPart>& parts) {
  std::ostringstream out;
  out << "# The autoplay tour: " << parts.size() << " parts, a screenshot before every input.\n";
  int shots = 0;
  auto shotName = [&shots](const std::string& part, const std::string& what) {
    char n[16];
    std::snprintf(n, sizeof n, "%03d", ++shots);
    return std::string(n) + "-" + part + (what.empty() ? "" : "-" + what) + ".png";
  };
  double lastStart = 0, lastEnd = 0;  // tour clock: when the previous command began and when it was done
  for (const TourPart& part : parts) {
    pv::ScriptParseResult parsed = pv::parseScript(part.text, part.file);
    for (const std::string& e : parsed.errors) std::fprintf(pv::gameStderr(), "%s\n", e.c_str());
    std::map<int, const pv::ScriptCommand*> byLine;
    for (const pv::ScriptCommand& c : parsed.commands) byLine[c.line] = &c;

    out << "# --- " << part.file << "\n";
    // A level counts from its start, the fade after the tap that opened it; the menus from the launch.
    const double base = part.isLevel ? lastStart + kLevelStartDelay : 0;
    double localEnd = 0;  // the part's own clock: when its previous command was done
    bool checked = part.scene.empty();
    std::istringstream in(part.text);
    std::string raw;
    for (int lineNo = 1; std::getline(in, raw); ++lineNo) {
      if (!raw.empty() && raw.back() == '\r') raw.pop_back();
      auto it = byLine.find(lineNo);
      if (it == byLine.end()) {
        out << raw << "\n";  // comments, blank lines, and lines that do not parse (the run reports them)
        continue;
      }
      const pv::ScriptCommand& c = *it->second;
      if (c.op == pv::ScriptOp::Quit) continue;  // the tour ends once, at its end
      double when = c.timing == pv::ScriptTiming::At ? c.time
                    : c.timing == pv::ScriptTiming::After ? localEnd + c.time
                                                           : localEnd;
      double start = std::max(base + when, lastEnd);
      if (!checked) {
        out << "after " << seconds(start - lastEnd) << " expect-scene " << part.scene << "  # " << part.name
            << " has not begun: the part before it did not finish\n";
        lastEnd = start;
        checked = true;
      }
      out << "after " << seconds(start - lastEnd) << " ";
      std::string command = withoutTiming(c.text, c);
      if (c.op == pv::ScriptOp::Screenshot) {
        out << "screenshot " << shotName(part.name, whatItDoes(c)) << "\n";
      } else {
        if (isInput(c.op)) out << "screenshot " << shotName(part.name, whatItDoes(c)) << "\n";
        out << command << "\n";
      }
      localEnd = when + pv::gestureLength(c, kFrame);
      lastStart = start;
      lastEnd = start + pv::gestureLength(c, kFrame);
    }
  }
  out << "# --- the end\n";
  out << "after " << seconds(kTourEndWait) << " screenshot " << shotName("end", "") << "\n";
  out << "quit\n";
  return out.str();
}

void registerAutoplayTour() {
  std::vector<TourPart> parts = loadTourParts();
  if (parts.empty()) return;
  pv::setAutoplayScript(joinTour(parts), "autoplay tour");
}
