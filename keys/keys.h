// Every name the game keeps in the key-value store. Code uses these constants,
// never the strings, so a typo is a compile error instead of a silent new key.
// The spelling of a few names ("laodingImages", "...Responce") is what earlier
// releases stored on players' devices; do not "fix" it.
#pragma once

namespace keys {

// Start-up and flow.
inline constexpr char isAdLoaded[] = "isAdLoaded";      // bool, cleared at every launch
inline constexpr char firstStart[] = "firstStart";      // bool
inline constexpr char currScene[] = "currScene";        // int, last level entered (0 from the menu)
inline constexpr char colorVal[] = "colorVal";          // int, written by level 1
inline constexpr char styleVal[] = "styleVal";          // int, written by levels 8-10
inline constexpr char isOnMain[] = "isOnMain";          // bool, the main menu is showing
inline constexpr char isAdShowing[] = "isAdShowing";    // bool, the start-up popup's ad is up

// Touch gate.
inline constexpr char touchState[] = "touchState";      // bool, default true

// Sound.
inline constexpr char soundState[] = "soundState";      // bool, background music on
inline constexpr char effectState[] = "effectState";    // bool, sound effects on

// Banner.
inline constexpr char bannerAllowed[] = "bannerAllowed";  // bool, a banner may be requested
inline constexpr char scaleY[] = "scaleY";                // bool, a banner is on screen
inline constexpr char adData[] = "adData";                // int, banner height in device pixels

// Interstitial card and its pacing.
inline constexpr char isOnLoading[] = "isOnLoading";  // bool, the card is up
inline constexpr char useCase[] = "useCase";          // int, 1-3
inline constexpr char load[] = "load";                // int, seconds the bar takes
inline constexpr char show[] = "show";                // int, seconds before the ad is asked for

// Promotion catalogue.
inline constexpr char rulesMetaResponce[] = "rulesMetaResponce";
inline constexpr char rulesExitMetaResponce[] = "rulesExitMetaResponce";
inline constexpr char exitImagePath[] = "exitImagePath";
inline constexpr char adImagePath[] = "adImagePath";
inline constexpr char newImagePath[] = "newImagePath";
inline constexpr char laodingImages[] = "laodingImages";
inline constexpr char downloadAdImageComplete[] = "downloadAdImageComplete";
inline constexpr char downloadExitImageComplete[] = "downloadExitImageComplete";
inline constexpr char downloadThumbImageComplete[] = "downloadThumbImageComplete";

}  // namespace keys
