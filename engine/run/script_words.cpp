#include "engine/run/script_words.h"

#include <cerrno>
#include <cfloat>
#include <charconv>
#include <cmath>
#include <cstdlib>

namespace pv::scriptwords {

bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f'; }


// Words of a line up to its comment: a '#' that begins a word starts the comment,
// a '#' inside a word ("@Grid/#4") is part of it. `commentAt` is the comment's
// offset, or the line's length.
std::vector<Word> splitWords(const std::string& line, size_t* commentAt) {
  std::vector<Word> words;
  size_t i = 0, n = line.size();
  while (i < n) {
    while (i < n && isBlank(line[i])) ++i;
    if (i >= n) break;
    if (line[i] == '#') {
      *commentAt = i;
      return words;
    }
    size_t start = i;
    while (i < n && !isBlank(line[i])) ++i;
    words.push_back({line.substr(start, i - start), start});
  }
  *commentAt = n;
  return words;
}

// End of a JSON text starting at `from`: like splitWords, but a '#' inside a
// double-quoted string is text.
size_t jsonCommentAt(const std::string& line, size_t from) {
  bool inString = false, escaped = false;
  for (size_t i = from; i < line.size(); ++i) {
    char c = line[i];
    if (inString) {
      if (escaped) escaped = false;
      else if (c == '\\') escaped = true;
      else if (c == '"') inString = false;
    } else if (c == '"') {
      inString = true;
    } else if (c == '#' && (i == from || isBlank(line[i - 1]))) {
      return i;
    }
  }
  return line.size();
}

std::string trimRight(std::string s) {
  while (!s.empty() && isBlank(s.back())) s.pop_back();
  return s;
}

std::string trim(const std::string& s) {
  size_t a = 0;
  while (a < s.size() && isBlank(s[a])) ++a;
  return trimRight(s.substr(a));
}

// Plain decimals, as the command line takes them: an optional '-' (a point may lie
// off the screen), digits with at most one decimal point ("12", "0.25", ".5");
// no '+', exponent, hex, inf or nan, and nothing beyond a float's range.
bool parseNumber(const std::string& s, double* out) {
  size_t i = s.size() > 1 && s[0] == '-' ? 1 : 0, digits = 0;
  bool point = false;
  for (; i < s.size(); ++i) {
    if (s[i] >= '0' && s[i] <= '9')
      ++digits;
    else if (s[i] == '.' && !point)
      point = true;
    else
      return false;
  }
  if (digits == 0) return false;
  *out = std::strtod(s.c_str(), nullptr);  // the game runs in the "C" locale
  return std::isfinite(*out) && std::fabs(*out) <= FLT_MAX;
}

bool parseInt(const std::string& s, int* out) {
  const char* b = s.data();
  const char* e = b + s.size();
  auto r = std::from_chars(b, e, *out);
  return b != e && r.ec == std::errc() && r.ptr == e;
}

std::string secondsText(double s) { return std::to_string(static_cast<long long>(s)); }



// A name that stays inside the folder it is written to.
bool plainFileName(const std::string& name) {
  if (name.empty() || name.size() > 200 || name[0] == '.') return false;
  for (char c : name)
    if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' || c == '_' || c == '-'))
      return false;
  return true;
}

}  // namespace pv::scriptwords
