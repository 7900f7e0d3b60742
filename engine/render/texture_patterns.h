// The pattern generators behind the texture library: coats, overlays and level surfaces.
// Each is a pure function of its arguments, so a name always gives the same pixels.
#pragma once

#include "engine/render/image.h"

namespace engine::patterns {

// The first pet's coat 0 to 8: plain, spots, stripes or patches in warm dog colours.
Image pet_coat(int index, int size);
// The second pet's coat 0 to 8: softer two-tone coats with a pale belly.
Image pet2_coat(int index, int size);
// Overlays for the second pet, transparent where they do not cover: a jumper over the body
// (clothes, 0 to 5) and socks at the feet (0 to 5).
Image pet2_clothes(int index, int size);
Image pet2_socks(int index, int size);

// Level surfaces that tile seamlessly.
Image checker(int size);
Image wood(int size);
Image tiles(int size);
Image carpet(int size);
Image grass(int size);

}  // namespace engine::patterns
