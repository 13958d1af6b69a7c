// Opening outside links (store pages, the privacy page). Every request is
// traced and logged; a check installed by the game (the grown-up check) stands
// between the request and the desktop, and a link reaches the desktop's opener
// only when allowed.
#pragma once
#include <functional>
#include <string>

namespace pv {

class UrlOpener {
 public:
  // Whether a link may reach the desktop at all; off by default, so test runs
  // and demos never pop up a browser.
  static void setEnabled(bool on);
  static bool isEnabled();
  // Links off entirely: a request is traced and goes no further, no check shows.
  static void setLinksOff(bool off);
  static bool linksOff();
  // Asked with every request instead of opening it; it calls handOnURL() for a
  // link it lets through. None (the default): requests go straight on.
  using Gate = std::function<void(const std::string& url)>;
  static void setGate(Gate gate);
  // Schemes that may be handed on: http, https and market.
  static bool isAllowedScheme(const std::string& url);
  // The store's web page for the same app or search as a market:// link; empty
  // for any other link.
  static std::string storeWebPage(const std::string& url);
  // Children that have exited are collected here (and on every open()).
  static void reap();
  // The program started for a link, and the one asked whether the desktop has a
  // handler for market links; tests point them at stand-ins.
  static void setOpenerProgram(const std::string& program);
  static void setHandlerQueryProgram(const std::string& program);
};

// Traces `url`, logs the link and hands it to the gate, or without one to handOnURL().
// True when it was handed on at once.
bool openURL(const std::string& url);
// A link that may leave the game: when enabled and the scheme is allowed, starts
// the opener with the link as its single argument (no shell involved). A market
// link goes to the store's web page instead when the desktop has no handler for
// market links or its opener fails on it. True when an opener was started; then
// `done`, when given, hears from the frame loop whether the desktop opened the
// link in the end (the last opener exited with 0) or not.
using OpenDone = std::function<void(bool opened)>;
bool handOnURL(const std::string& url, OpenDone done = {});

}  // namespace pv
