#include "engine/run/script_words.h"

#include <cerrno>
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

// Accepts a leading '+' as people write it; from_chars does not.
const char* skipPlus(const char* b, const char* e) { return e - b > 1 && b[0] == '+' && b[1] != '-' ? b + 1 : b; }

bool parseNumber(const std::string& s, double* out) {
  const char* e = s.data() + s.size();
  const char* b = skipPlus(s.data(), e);
#ifdef __EMSCRIPTEN__
  // This C++ library has no from_chars for doubles; strtod read as strictly (no
  // blanks, sign or hex in front, the whole text), in the "C" locale the game runs in.
  if (b == e || isBlank(*b) || *b == '+') return false;
  const char* digits = *b == '-' ? b + 1 : b;
  if (e - digits > 1 && digits[0] == '0' && (digits[1] == 'x' || digits[1] == 'X')) return false;
  std::string text(b, e);
  char* end = nullptr;
  errno = 0;
  *out = std::strtod(text.c_str(), &end);
  return errno == 0 && end == text.c_str() + text.size() && std::isfinite(*out);
#else
  auto r = std::from_chars(b, e, *out);
  return r.ec == std::errc() && r.ptr == e && std::isfinite(*out);
#endif
}

bool parseInt(const std::string& s, int* out) {
  const char* e = s.data() + s.size();
  const char* b = skipPlus(s.data(), e);
  auto r = std::from_chars(b, e, *out);
  return r.ec == std::errc() && r.ptr == e;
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
