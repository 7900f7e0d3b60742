// The three-way toggle group: the order of the switches is part of what listeners see.
#include "game/menu/select_difficulty.h"

#include <algorithm>
#include <vector>

#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/ui/toggle.h"

namespace game {

namespace {

// Null is accepted here because select_named passes on whatever find returned: a path that leads
// nowhere loses its own switch, and the other two toggles still change.
void set_toggle(engine::Object* o, bool on) {
    if (!o) return;
    if (auto* t = o->get_component<engine::Toggle>()) t->set_on(on);
}

}  // namespace

void SelectDifficulty::bind(engine::ClassBinder<SelectDifficulty>& b) {
    b.method("SelectEasy", &SelectDifficulty::easy_by_path)
        .method("SelectMed", &SelectDifficulty::med_by_path)
        .method("SelectHard", &SelectDifficulty::hard_by_path);
}

// The chosen toggle goes on before the others go off, so a listener called in between can see two
// toggles on. SelectHard does the opposite and has a moment with none on.
void SelectDifficulty::SelectEasy(engine::Object* easy, engine::Object* med, engine::Object* hard) {
    set_toggle(easy, true);
    set_toggle(med, false);
    set_toggle(hard, false);
}

void SelectDifficulty::SelectMed(engine::Object* easy, engine::Object* med, engine::Object* hard) {
    set_toggle(easy, false);
    set_toggle(med, true);
    set_toggle(hard, false);
}

void SelectDifficulty::SelectHard(engine::Object* easy, engine::Object* med, engine::Object* hard) {
    // Medium goes off before easy here, unlike the other two.
    set_toggle(med, false);
    set_toggle(easy, false);
    set_toggle(hard, true);
}

// A leading slash means a search of the world only, with the slash cut off. Any other path is
// tried below this object first, so a child wins over an object of the same path elsewhere.
engine::Object* SelectDifficulty::find(const std::string& path) const {
    if (path.empty()) return nullptr;
    if (path.front() == '/') return world().find(std::string_view(path).substr(1));
    if (engine::Object* o = object().find_child(path)) return o;
    return world().find(path);
}

void SelectDifficulty::select_named(Pick pick, const std::string& text) {
    std::vector<std::string> paths;
    std::size_t start = 0;
    for (;;) {
        // find gives npos after the last comma, and min turns that into the text's end. For "Easy,
        // Med, Hard" end is 4, 9 and then 15, the size, which stops the loop.
        const std::size_t end = std::min(text.find(',', start), text.size());
        std::string piece = text.substr(start, end - start);
        // A piece of blanks only becomes empty here, and the next erase then starts at npos + 1,
        // which is 0. An empty piece still counts towards the three, and find answers it with
        // null.
        piece.erase(0, piece.find_first_not_of(" \t"));
        piece.erase(piece.find_last_not_of(" \t") + 1);
        paths.push_back(std::move(piece));
        if (end == text.size()) break;
        start = end + 1;
    }
    if (paths.size() != 3) {
        world().log(object().path() +
                    ": SelectDifficulty: wants three toggles (easy, med, hard), got " +
                    std::to_string(paths.size()));
        return;
    }
    engine::Object* found[3];
    for (std::size_t i = 0; i < 3; ++i)
        if (!(found[i] = find(paths[i])))
            world().log(object().path() + ": SelectDifficulty: no object \"" + paths[i] + "\"");
    engine::Object *e = found[0], *m = found[1], *h = found[2];
    switch (pick) {
        case Pick::Easy:
            SelectEasy(e, m, h);
            break;
        case Pick::Med:
            SelectMed(e, m, h);
            break;
        case Pick::Hard:
            SelectHard(e, m, h);
            break;
    }
}

}  // namespace game
