// Materials as props name them: a swatch is an object (usually inactive) whose MeshRenderer
// shows the look; wearing it copies that look onto another renderer.
#pragma once

#include <string_view>

namespace engine {
class MeshRenderer;
class Object;
}  // namespace engine

namespace game::props {

// Gives `target` the swatch's colour, textures, tiling, shine and glow; the shape stays. A
// swatch without a renderer changes nothing and logs a line naming `who`.
void wear_swatch(engine::MeshRenderer& target, const engine::Object& swatch, std::string_view who);

}  // namespace game::props
