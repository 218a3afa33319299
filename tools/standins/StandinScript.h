#pragma once

// What a test can ask of a stand-in vendor library, through its exported `standinScript`:
//   "fail"     the k-th call of an entry point (from 1) fails; 0 none
//   "ready"    1 frames are ready (default), 0 none
//   "walking"  1 the patient steps over the plate, 0 stands (default)
//   "busy"     how many image reads answer -2 (interface box)
//   "rate"     frames per second of the patient's time (default: the plate's scan rate); a test
//              sets the pace at which the engine reads, since the stand-ins see no clock
//   "reset"    back to the defaults and to frame 0
//   "calls"    only reads: how many entry calls were made
#include <cstdint>

namespace standin {

struct Script
{
    int fail = 0;
    int ready = 1;
    int walking = 0;
    int busy = 0;
    int rate = 0;
    int calls = 0;
    int64_t frame = 0;

    // Counts a call; true when this one must fail.
    bool call() { return ++calls == fail; }
    int set(const char *key, int value);
};

Script &script();

} // namespace standin

extern "C" __attribute__((visibility("default"))) int standinScript(const char *key, int value);
