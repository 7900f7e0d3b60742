// The modal layer's canvas and sheet, and the back key's early hook.
#include "engine/ui/modal_layer.h"

#include <memory>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/engine.h"
#include "engine/ui/canvas.h"
#include "engine/ui/sprite.h"

namespace engine {

// Builds a canvas root with a fully transparent sheet stretched beneath it, and separately ties a
// per-frame handler to the life of a component. The two functions share no state.
Object* create_modal_layer(World& world, std::string name, int sort_order) {
    Object* root = world.create_object(std::move(name));
    auto* canvas = root->add_component<Canvas>();
    canvas->sort_order = sort_order;
    Object* sheet = world.create_object("Sheet", root);
    auto* catcher = sheet->add_component<Sprite>();
    catcher->anchor = "stretch";
    catcher->width = catcher->height = 0;
    catcher->color = {0, 0, 0, 0};
    return root;
}

void add_back_key_handler(Engine& engine, ComponentId owner,
                          std::function<bool(Component&, Input&)> handler) {
    // The hook must know its own id to remove itself, but the id exists only once add_frame_hook
    // returns; the shared pointer lets it be filled in afterwards.
    auto hook = std::make_shared<FrameHookId>(0);
    *hook = engine.add_frame_hook(FramePoint::BeforeUpdate,
                                  [owner, hook, handler = std::move(handler)](Engine& e) {
                                      Component* c = World::resolve(owner);
                                      if (!c || !handler(*c, e.input())) e.remove_frame_hook(*hook);
                                  });
}

}  // namespace engine
