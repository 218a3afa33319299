#pragma once

namespace shell {

class TMesures;

// The image buttons' tags: 1 first image, 2 previous, 3 next, 4 the global image.
void stepImage(TMesures &mesures, int slot, int tag);

} // namespace shell
