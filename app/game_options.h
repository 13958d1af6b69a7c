// The game's own options on the command line: where it starts, the promotion
// server, the links. Registered with the engine's before the command line is read.
#pragma once

void registerGameOptions();
