/*
 * Adds four options to the engine's command line, each with a handler that writes into the run's
 * options. A handler returns a message only when it refuses a value. The registration has to come
 * before the command line is parsed, which is the order main keeps.
 */
#include "app/game_options.h"

#include <string>

#include "app/level_table.h"
#include "engine/run/runner.h"

void registerGameOptions() {
  pv::addOption({"--level", "N", "start at level N (1-" + std::to_string(levelCount()) + ")", false, [](const char* v, pv::RunOptions& o) -> std::string {
                   unsigned long long n = 0;
                   // Zero is refused because level 0 in the run options means that no level was
                   // asked for.
                   if (!pv::parseWholeNumber(v, levelCount(), n) || n < 1)
                     return "--level takes a level number from 1 to " + std::to_string(levelCount());
                   o.level = static_cast<int>(n);
                   return "";
                 }});
  pv::addOption({"--promo-host", "URL", "promotion server (no requests without it)", true,
                 [](const char* v, pv::RunOptions& o) -> std::string {
                   // Trailing slashes are dropped, so "host//" is kept as "host".
                   o.promoHost = v;
                   while (!o.promoHost.empty() && o.promoHost.back() == '/') o.promoHost.pop_back();
                   return "";
                 }});
  pv::addOption({"--open-links", "", "headless: hand links passed by the check to the desktop", true,
                 [](const char*, pv::RunOptions& o) -> std::string {
                   o.openLinks = true;
                   return "";
                 }});
  pv::addOption({"--no-links", "", "never open a link, not even after the grown-up check", false,
                 [](const char*, pv::RunOptions& o) -> std::string {
                   o.noLinks = true;
                   return "";
                 }});
}
