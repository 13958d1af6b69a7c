// The photo gallery of the desktop stand-in: each saved photo is copied under
// "Pennyvale/" in the player's pictures folder, named by the date and time it was
// saved, and never over an earlier one.
#pragma once
#include <ctime>
#include <string>

class DesktopGallery {
 public:
  // PV_PICTURES_DIR when set, else the XDG pictures folder, else ~/Pictures.
  static std::string picturesFolder();
  // Copies `source` into `folder`/Pennyvale/ as "YYYY-MM-DD_HH-MM-SS.png" (local time
  // `when`; "..._2.png" and on when that name is taken). The new file's path, or
  // empty with a log line when the photo cannot be read or the folder written.
  static std::string save(const std::string& source, const std::string& folder, std::time_t when);
};
