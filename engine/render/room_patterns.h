// Tiled surfaces for interiors and gardens, generated like the other patterns: light enough
// that a renderer's colour tints them, seamless at every edge, no detail finer than a few
// texels so their mip levels stay calm.
#pragma once

#include "engine/render/image.h"

namespace engine::patterns {

Image wallpaper_stripes(int size);  // cream with broad rose and thin gold stripes along v
Image wallpaper_flowers(int size);  // cream with small five-petal flowers on a staggered grid
Image wallpaper_dots(int size);     // pale mint with white polka dots
Image parquet(int size);            // basket weave of honey-coloured oak blocks
Image planks(int size);             // three wide pale boards with staggered end joints
Image tiles_kitchen(int size);      // small white tiles, a few sky-blue, pale grout
Image carpet_weave(int size);       // fine beige weave of crossing threads
Image carpet_rug(int size);         // a rug: deep red field, a cream medallion, a gold border
Image grass_lawn(int size);         // a mown lawn: light and dark bands with blades
Image paving(int size);             // warm grey stones in a running bond with dark joints
Image brick(int size);              // red bricks of varied tone in a running bond
Image fabric(int size);             // soft gingham check, red on cream

}  // namespace engine::patterns
