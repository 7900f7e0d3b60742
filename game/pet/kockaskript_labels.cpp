// The level's label sets in the ten languages and their switching, and the prepared Russian
// quest objects, whose captions are authored and whose counters the code writes.
#include <algorithm>
#include <array>

#include "engine/engine.h"
#include "engine/ui/label.h"
#include "game/pet/kockaskript.h"
#include "game/pet/quest_table.h"
#include "game/profile/language_tables.h"

namespace game {

namespace {

// Hides all ten language label sets and then shows the one the pet's language selects, and
// separately fills the Russian quest rows. The sets come from the scene through the bound fields,
// while the quest rows follow the active scene's quest set and take their numbers from the pet's
// own counters. Office scenes get an extra layout pass from the tables below. Null labels are
// skipped throughout, so a gap in the scene costs only that label.
struct Place {
    int object;
    glm::vec3 position;
};
// The office captions are longer in Russian: smaller type and their counters moved clear.
constexpr int kOfficeSmall[] = {23, 24, 25, 26, 27, 28, 22};
constexpr float kOfficeSmallSize = 20.0f;
constexpr Place kOfficeCounters[] = {
    {0, {130, -70, 0}},  {1, {110, -120, 0}}, {2, {220, -170, 0}},
    {3, {210, -217, 0}}, {4, {150, -267, 0}}, {22, {190, -316, 0}},
};
constexpr int kWarehouse = 22;
constexpr float kWarehouseSize = 28.0f;

void show_label(const engine::CompRef<engine::Label>& ref, bool on) {
    if (engine::Label* l = ref.get()) l->object().set_active(on);
}

}  // namespace

void kockaskript::bind_labels(engine::ClassBinder<kockaskript>& b) {
    b.field("labelyENG", &kockaskript::labelyENG)
        .field("labelyRU", &kockaskript::labelyRU)
        .field("labelyESP", &kockaskript::labelyESP)
        .field("labelyBRA", &kockaskript::labelyBRA)
        .field("labelyTUR", &kockaskript::labelyTUR)
        .field("labelyPOL", &kockaskript::labelyPOL)
        .field("labelyITA", &kockaskript::labelyITA)
        .field("labelyGER", &kockaskript::labelyGER)
        .field("labelyIND", &kockaskript::labelyIND)
        .field("labelyFRA", &kockaskript::labelyFRA)
        .method("nastavitJazyky", &kockaskript::nastavitJazyky);
}

void kockaskript::apply_language() {
    nastavitJazyky();
}

void kockaskript::nastavitJazyky() {
    using Set = std::vector<engine::CompRef<engine::Label>>;
    const std::array<const Set*, 10> hide_order = {&labelyENG, &labelyBRA, &labelyESP, &labelyRU,
                                                   &labelyTUR, &labelyPOL, &labelyITA, &labelyGER,
                                                   &labelyIND, &labelyFRA};
    // The position here is the language number: 1 picks labelyRU, though the same slot in
    // hide_order holds labelyBRA. Reordering this array changes which language appears, while
    // reordering hide_order does not.
    const std::array<const Set*, 10> by_index = {&labelyENG, &labelyRU,  &labelyBRA, &labelyESP,
                                                 &labelyTUR, &labelyPOL, &labelyITA, &labelyGER,
                                                 &labelyIND, &labelyFRA};
    // Sets of unequal length are a scene mistake; every position of every set still goes dark
    // rather than reading past the shorter ones.
    std::size_t longest = 0;
    for (const Set* s : hide_order) {
        if (s->size() != labelyENG.size())
            scene_mistake_once("the label sets differ in length; every one should match labelyENG");
        longest = std::max(longest, s->size());
    }
    // Hiding finishes before anything is shown, so a label listed in two sets still ends up
    // visible if the chosen set contains it.
    for (std::size_t k = 0; k < longest; ++k)
        for (const Set* s : hide_order)
            if (k < s->size()) show_label((*s)[k], false);
    // An invalid language leaves every set dark, and the check also guards the array index below.
    if (!lang::valid(lang)) return;
    for (const engine::CompRef<engine::Label>& l : *by_index[std::size_t(lang)])
        show_label(l, true);
}

// Compares the whole text with what this pet has already logged, so several sets of the wrong
// length still give one line.
void kockaskript::scene_mistake_once(const std::string& what) {
    if (std::find(warned_.begin(), warned_.end(), what) != warned_.end()) return;
    warned_.push_back(what);
    engine::Log::write(object().path() + ": kockaskript: " + what);
}

void kockaskript::russian_rows() {
    const levels::QuestSet set = levels::quest_set(engine().scenes().active_scene());
    for (int index : russian_objects_of(set))
        if (engine::Label* l = russian_label(index)) l->object().set_active(true);
    // The counter and maximum are member pointers read from this pet, so the text is a snapshot: 3
    // of 10 reads "3 / 10" until this runs again.
    for (Quest q : quests_of(set)) {
        const QuestInfo& info = quest_info(q);
        if (engine::Label* l = russian_label(info.ru_counter))
            l->set_text(std::to_string(this->*info.counter) + " / " +
                        std::to_string(this->*info.max));
    }
    if (set != levels::QuestSet::Offices) return;
    for (int index : kOfficeSmall)
        if (engine::Label* l = russian_label(index)) l->font_size = kOfficeSmallSize;
    for (const Place& p : kOfficeCounters)
        if (engine::Label* l = russian_label(p.object)) l->object().set_local_position(p.position);
    // Object 22 is also in kOfficeSmall, so this must come after that loop: its size goes to 20
    // there and ends at 28 here.
    if (engine::Label* l = russian_label(kWarehouse)) l->font_size = kWarehouseSize;
}

}  // namespace game
