// Asset lookup through search paths, and the writable folder.
#pragma once
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace pv {

class FileUtils {
 public:
  static FileUtils& instance();
  // Asset root; search paths are relative to it.
  void setAssetRoot(const std::string& dir);
  const std::string& getAssetRoot() const { return root_; }
  // Appended at the end of the search list, not in front.
  void addSearchPath(const std::string& dir);
  const std::vector<std::string>& getSearchPaths() const { return paths_; }
  // Absolute path of an asset: the root first, then each search path in order.
  // An absolute name is taken as it is. Empty when nothing is found.
  std::string fullPathForFilename(const std::string& name) const;
  bool isFileExist(const std::string& name) const { return !fullPathForFilename(name).empty(); }
  std::optional<std::string> getStringFromFile(const std::string& name) const;

  // Writable folder, absolute (a relative one is taken from the current folder
  // now), with a trailing slash; created on first use.
  void setWritablePath(const std::string& dir);
  std::string getWritablePath() const;
  // Reads a whole regular file by path; at most `limit` bytes. A FIFO, device or
  // folder is refused without waiting on it.
  static std::optional<std::string> readFile(const std::string& path, size_t limit = 64u << 20);
  // Writes `path` through a fresh temporary file in the same folder (`write` fills
  // it by its path), renamed over `path` at the end: a reader never sees half a
  // file, and only a regular file or nothing is replaced. A folder, link, FIFO,
  // device or socket at `path` is refused. False with the reason in `why`.
  static bool writeReplacing(const std::string& path, const std::function<bool(const std::string& temp)>& write,
                             std::string* why);
  // A fresh empty file beside `path`, "<path>.partXXXXXX", for a file written in
  // steps and renamed into place. The descriptor (-1 with the reason in `why`)
  // holds a lock on it while open: removeStaleTemporaries() leaves it alone.
  static int createTemporary(const std::string& path, std::string* temp, std::string* why);
  // Removes from `dir` (not below it) the temporary files that runs killed or ended
  // while writing left behind: ours ("*.partXXXXXX") and those of earlier versions
  // ("*.part", "*.tmpXXXXXX"). One being written by a running process is locked and
  // stays. Returns how many were removed.
  static int removeStaleTemporaries(const std::string& dir);

  // A file made for the player (the photo). On a desktop it already sits in their
  // pictures folder and nothing more happens; a browser offers it as a download.
  static void offerToUser(const std::string& path);

  void reset();

 private:
  std::string root_;
  std::vector<std::string> paths_;
  std::string writable_;
};

}  // namespace pv
