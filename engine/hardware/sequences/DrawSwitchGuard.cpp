/*
 * Saves the draw options and the positioner, clears those that an acquisition must not show, and
 * restores them when the guard leaves scope, on early returns too.
 */
#include "engine/hardware/sequences/DrawSwitchGuard.h"

#include "engine/frame/Engine.h"
#include "engine/include/karvel.h"

namespace karvel {

DrawSwitchGuard::DrawSwitchGuard(int kind) : m_options(engine().drawOptions), m_positioner(engine().settings.positioner)
{
    DrawOptions &o = engine().drawOptions;
    if (kind == KV_KIND_DYNAMIC) {
        for (int code : {KV_OPT_HEEL_LINES, KV_OPT_GUIDE_LINES, KV_OPT_FORE_REAR_SHARES})
            o.set(code, 0);
        engine().settings.positioner = 0;
    }
    o.set(KV_OPT_GAIT_LINE, 0);
    o.set(KV_OPT_MAXIMA_LINE, 0);
}

DrawSwitchGuard::~DrawSwitchGuard()
{
    DrawOptions &o = engine().drawOptions;
    // These five switches are restored one by one, so other draw options changed during the
    // acquisition keep their new values.
    for (int code : {KV_OPT_GAIT_LINE, KV_OPT_MAXIMA_LINE, KV_OPT_HEEL_LINES, KV_OPT_GUIDE_LINES,
                     KV_OPT_FORE_REAR_SHARES})
        o.set(code, m_options.isOn(code));
    engine().settings.positioner = m_positioner;
}

} // namespace karvel
