#include "tools/standins/StandinScript.h"

#include <cstring>

namespace standin {

Script &script()
{
    static Script s;
    return s;
}

int Script::set(const char *key, int value)
{
    // The call count is kept: after 3 calls, a "fail" of 2 cannot match until a reset.
    if (std::strcmp(key, "fail") == 0)
        fail = value;
    else if (std::strcmp(key, "ready") == 0)
        ready = value;
    else if (std::strcmp(key, "walking") == 0)
        walking = value;
    else if (std::strcmp(key, "busy") == 0)
        busy = value;
    else if (std::strcmp(key, "rate") == 0)
        rate = value;
    else if (std::strcmp(key, "reset") == 0)
        *this = Script{};
    else if (std::strcmp(key, "calls") == 0)
        return calls;
    else
        return -1;
    return 0;
}

} // namespace standin

int standinScript(const char *key, int value) { return standin::script().set(key, value); }
