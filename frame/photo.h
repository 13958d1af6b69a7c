// The photo's file: every capture goes to the same file in the writable folder,
// and whatever reads it back (the print, the photo scene) reads it afresh.
#pragma once
#include <string>

namespace pv {
class Sprite;
}

namespace photo {

inline constexpr const char* kFileName = "GalleryImageName.png";
inline constexpr const char* kCameraSound = "sounds/camera.mp3";

// The writable folder + kFileName.
std::string filePath();
// A sprite of the file as it is now on disk (not a copy cached from an earlier
// capture); null, with a log line, when it cannot be read.
pv::Sprite* readBack();

}  // namespace photo
