// The parser of one script line (engine/run/script.cpp reads a script with it).
#pragma once
#include <string>
#include <vector>

#include "engine/run/script.h"
#include "engine/run/script_words.h"

namespace pv {

// Fills `cmd` from the line's words (up to its comment at `commentAt`); the line's
// first problem, or "" when it is a good command.
std::string parseScriptLine(const std::string& line, std::vector<scriptwords::Word> words, size_t commentAt,
                            ScriptCommand* cmd);

}  // namespace pv
