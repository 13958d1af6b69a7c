/*
 * Formats a problem as one line of text and collects the problems of a single load. Errors are
 * counted, then logged and stored where wanted; warnings are only stored, so errors() does not
 * include them.
 */
#include "engine/scene/scene_issue.h"

#include "engine/core/log.h"
#include "engine/core/text.h"

namespace pv {

std::string SceneIssue::text() const {
  std::string s = file;
  if (!place.empty()) s += ": " + place;
  s += ": ";
  if (level == Level::Warning) s += "warning: ";
  s += message;
  return s;
}

void IssueSink::error(const std::string& place, const std::string& message, bool quiet) {
  ++errors_;
  SceneIssue issue{SceneIssue::Level::Error, file_, place, message};
  // Has to come before the move below, which empties the issue.
  if (!quiet && !quiet_) log("%s", printable(issue.text()).c_str());
  if (out_) out_->push_back(std::move(issue));
}

void IssueSink::warning(const std::string& place, const std::string& message) {
  if (out_) out_->push_back({SceneIssue::Level::Warning, file_, place, message});
}

}  // namespace pv
