/*
 * Turns a button tag into one image move of the given slot; a tag outside 1 to 3 shows the global
 * image.
 */
#include "app/shell/analysis/Navigation.h"

#include "app/shell/main/Mesures.h"

namespace shell {

void stepImage(TMesures &m, int n, int tag)
{
    switch (tag) {
    case 1: m.FirstImage(n); break;
    case 2: m.PreviousImage(n); break;
    case 3: m.NextImage(n); break;
    default: m.GlobalImage(n); break;
    }
}

} // namespace shell
