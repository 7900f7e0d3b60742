// SelectDifficulty: three toggles that act as one choice (easy, medium, hard). Each operation
// switches one on and the other two off, in a fixed order that listeners of the toggles see.
#pragma once

#include <string>

#include "engine/core/class_db.h"
#include "engine/core/component.h"

namespace engine {
class Object;
}

namespace game {

class SelectDifficulty : public engine::Component {
  public:
    // Each argument is an object carrying a Toggle; a missing one (or one without a toggle)
    // is skipped.
    void SelectEasy(engine::Object* easy, engine::Object* med, engine::Object* hard);
    void SelectMed(engine::Object* easy, engine::Object* med, engine::Object* hard);
    void SelectHard(engine::Object* easy, engine::Object* med, engine::Object* hard);

    static void bind(engine::ClassBinder<SelectDifficulty>& b);

  private:
    // By name (a button's argument, the runner) the operations take one text: the three
    // toggles' objects as paths separated by commas, each from a root ("/Menu/Easy") or
    // below this object ("Easy"): "Easy, Med, Hard".
    enum class Pick { Easy, Med, Hard };
    void easy_by_path(std::string paths) { select_named(Pick::Easy, paths); }
    void med_by_path(std::string paths) { select_named(Pick::Med, paths); }
    void hard_by_path(std::string paths) { select_named(Pick::Hard, paths); }
    void select_named(Pick pick, const std::string& paths);
    engine::Object* find(const std::string& path) const;
};

}  // namespace game
