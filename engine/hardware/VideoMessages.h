#pragma once

#include <cstdint>

namespace karvel {

// The program records video beside a recording the user asked video for: the engine tells it
// when each foot starts, at which tick, and when it ends.
void postVideoStart(int foot);
void postVideoTiming(int foot);
void postVideoEnd();
// The foot a posturography recording's messages name.
inline constexpr int kPosturoVideoFoot = 1;

// The program's files of the previous recording ("_left.asf", "_right.asf" in the home folder),
// deleted as every acquisition starts.
void deleteVideoFiles();

} // namespace karvel
