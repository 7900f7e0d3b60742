// The switching of the level's label sets to the chosen language.
#include "game/pet/pet_labels.h"

#include <algorithm>
#include <array>

#include "engine/core/object.h"
#include "engine/ui/label.h"
#include "game/pet/kockaskript.h"
#include "game/profile/language_tables.h"

namespace game {

namespace {
constexpr std::size_t kRewardLine = 12;  // in labelyENG

void show_label(const engine::CompRef<engine::Label>& ref, bool on) {
    if (engine::Label* l = ref.get()) l->object().set_active(on);
}
}  // namespace

engine::Label* PetLabels::reward_line() const {
    return kRewardLine < labelyENG.size() ? labelyENG[kRewardLine].get() : nullptr;
}

void PetLabels::nastavitJazyky() {
    using Set = std::vector<engine::CompRef<engine::Label>>;
    const std::array<const Set*, 10> hide_order = {&labelyENG, &labelyBRA, &labelyESP, &labelyRU,
                                                   &labelyTUR, &labelyPOL, &labelyITA, &labelyGER,
                                                   &labelyIND, &labelyFRA};
    const std::array<const Set*, 10> by_index = {&labelyENG, &labelyRU,  &labelyBRA, &labelyESP,
                                                 &labelyTUR, &labelyPOL, &labelyITA, &labelyGER,
                                                 &labelyIND, &labelyFRA};
    // Sets of unequal length are a scene mistake; every position of every set still goes dark
    // rather than reading past the shorter ones.
    std::size_t longest = 0;
    for (const Set* s : hide_order) {
        if (s->size() != labelyENG.size())
            pet_.scene_mistake_once(
                "the label sets differ in length; every one should match labelyENG");
        longest = std::max(longest, s->size());
    }
    for (std::size_t k = 0; k < longest; ++k)
        for (const Set* s : hide_order)
            if (k < s->size()) show_label((*s)[k], false);
    const int lang = pet_.lang;
    if (!lang::valid(lang)) return;
    for (const engine::CompRef<engine::Label>& l : *by_index[std::size_t(lang)])
        show_label(l, true);
}

}  // namespace game
