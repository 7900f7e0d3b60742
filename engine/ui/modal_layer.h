// Modal layers: what a dialog drawn over the whole game needs from the interface: a root on a
// canvas above every other, with a clear sheet that takes the presses meant for the widgets
// below, and the back key heard before any component's update.
#pragma once

#include <functional>
#include <string>

#include "engine/core/handle.h"

namespace engine {

class Component;
class Engine;
class Input;
class Object;
class World;

// A new root `name` on a canvas of `sort_order`; widgets take presses before the
// immediate-mode pass, so the sheet keeps every press from the buttons and the stick below.
Object* create_modal_layer(World& world, std::string name, int sort_order);

// Runs `handler` with the owner before each frame's updates while the owner lives and the
// handler returns true; it may take the back key from `input`. Its hook then goes.
void add_back_key_handler(Engine& engine, ComponentId owner,
                          std::function<bool(Component& owner, Input& input)> handler);

}  // namespace engine
