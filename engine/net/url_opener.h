// Opening outside links (store pages, the privacy page). Every request is
// traced and logged; it reaches the desktop's opener only when allowed.
#pragma once
#include <string>

namespace pv {

class UrlOpener {
 public:
  // Off by default, so test runs and demos never pop up a browser.
  static void setEnabled(bool on);
  static bool isEnabled();
  // Schemes that may be handed on: http, https and market.
  static bool isAllowedScheme(const std::string& url);
  // Children that have exited are collected here (and on every open()).
  static void reap();
  // The program started for a link; tests point it at a stand-in.
  static void setOpenerProgram(const std::string& program);
};

// Traces `url`, logs the link and, when enabled and the scheme is allowed,
// starts the opener with the link as its single argument (no shell involved).
// True when it was handed on.
bool openURL(const std::string& url);

}  // namespace pv
