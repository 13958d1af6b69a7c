// Problems found while reading scene and particle files.
#pragma once
#include <string>
#include <vector>

namespace pv {

struct SceneIssue {
  enum class Level { Error, Warning };
  Level level = Level::Error;
  std::string file;   // as the game named it
  std::string place;  // "line 3, column 7", "root/children[2]/scale", "key maxParticles"
  std::string message;
  std::string text() const;
};

// Collects issues for one load; each error also goes to the log unless `quiet`.
class IssueSink {
 public:
  IssueSink(std::string file, std::vector<SceneIssue>* out, bool quiet = false)
      : file_(std::move(file)), out_(out), quiet_(quiet) {}
  void error(const std::string& place, const std::string& message, bool quiet = false);
  void warning(const std::string& place, const std::string& message);
  const std::string& file() const { return file_; }
  std::vector<SceneIssue>* out() const { return out_; }
  bool quiet() const { return quiet_; }
  int errors() const { return errors_; }

 private:
  std::string file_;
  std::vector<SceneIssue>* out_;
  bool quiet_;
  int errors_ = 0;
};

}  // namespace pv
