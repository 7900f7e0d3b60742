// Loading: the start scene's loader. It loads the menu in the background at once and fills
// its bar with the load's progress; "Loading complete" goes to the log when the menu is built.
#pragma once

#include <memory>

#include "engine/core/class_db.h"
#include "engine/core/component.h"
#include "engine/core/refs.h"
#include "engine/core/routine.h"

namespace engine {
class Sprite;
struct SceneLoad;
}  // namespace engine

namespace game {

class Loading : public engine::Component {
  public:
    std::shared_ptr<const engine::SceneLoad> async;  // the running load
    engine::CompRef<engine::Sprite> loadingUI;       // the fill bar

    float progress() const;  // of the running load, 0 before it starts

    void start() override;
    void update() override;

    static void bind(engine::ClassBinder<Loading>& b);

  private:
    engine::Routine load_menu();
};

}  // namespace game
