// The words of a script line and the numbers and names in them: the pieces the
// script parser (engine/run/script.cpp) reads a line with.
#pragma once
#include <string>
#include <vector>

namespace pv::scriptwords {

struct Word {
  std::string s;
  size_t pos;  // offset in the line
};

bool isBlank(char c);
// Words of a line up to its comment: a '#' that begins a word starts the comment,
// a '#' inside a word ("@Grid/#4") is part of it. `commentAt` is the comment's
// offset, or the line's length.
std::vector<Word> splitWords(const std::string& line, size_t* commentAt);
// End of a JSON text starting at `from`: like splitWords, but a '#' inside a
// double-quoted string is text.
size_t jsonCommentAt(const std::string& line, size_t from);
std::string trimRight(std::string s);
std::string trim(const std::string& s);
// Numbers as the command line writes them, plain decimal: digits with at most one
// decimal point and an optional '-' in front; no '+', exponent, hex, inf or nan. A
// decimal is within a float's range.
bool parseNumber(const std::string& s, double* out);
bool parseInt(const std::string& s, int* out);
std::string secondsText(double s);
// A name that stays inside the folder it is written to.
bool plainFileName(const std::string& name);

}  // namespace pv::scriptwords
