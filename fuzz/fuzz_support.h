// Shared set-up of the fuzz targets: quiet logs, and the input as text.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

namespace pvfuzz {

inline std::string text(const uint8_t* data, size_t size) { return std::string(reinterpret_cast<const char*>(data), size); }

// Stops the run at once: a broken promise is a finding, like a crash.
[[noreturn]] inline void broken() { __builtin_trap(); }

// Logs go to the trace only, which is not open: a fuzzer prints findings, not log lines.
void quiet();

}  // namespace pvfuzz
