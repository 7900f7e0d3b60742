// The quest tables.
#include "game/pet/quest_table.h"

namespace game {

namespace {

using enum Quest;
// Trampoline and Vases get no short form because the quests of the same names are already visible
// here; the table spells them out as Counting::Trampoline and Counting::Vases.
constexpr Counting Limited = Counting::Limited, Unlimited = Counting::Unlimited,
                   WhileOpen = Counting::WhileOpen;
using k = QuestBook;

// Fills the first seven fields of a QuestInfo. The field names also become text, so renaming a
// counter in QuestBook changes the name that quest_by_counter() accepts.
#define BH_QUEST(q, c, m, d) q, #c, #m, #d, &k::c, &k::m, &k::d

// After the macro come the row, the Russian counter object, its highlight partner, the counting
// rule and rows_in_rooms. Sklad, for example, has row 5, shows its count on object 22 and pulses
// 28 with it.
constexpr std::array<QuestInfo, 20> kQuests = {{
    {BH_QUEST(Koberce, koberce, koberceMax, koberceDone), 0, 0, 5, Limited, false},
    {BH_QUEST(Mysi, mysi, mysiMax, mysiDone), 1, 1, 6, Unlimited, false},
    {BH_QUEST(Vases, vases, maxVases, vaseDone), 2, 2, 7, Counting::Vases, true},
    {BH_QUEST(Food, food, foodMax, foodDone), 3, 3, 8, Limited, false},
    {BH_QUEST(Armchair, armchair, armchairMax, armChairDone), 4, 4, 9, Limited, false},
    {BH_QUEST(BallSlide, ballActual, ballMax, ballDone), 0, 0, 10, Limited, true},
    {BH_QUEST(Pop, popActual, popMax, popDone), 1, 1, 11, Limited, true},
    {BH_QUEST(Ride, rideActual, rideMax, rideDone), 2, 2, 12, Limited, true},
    {BH_QUEST(Trampoline, trampolineActual, trampolineMax, trampolineDone), 4, 4, 14,
     Counting::Trampoline, true},
    {BH_QUEST(BallPool, ballPoolActual, ballPoolMax, ballPoolDone), 5, 16, 15, Limited, true},
    {BH_QUEST(Pokladny, pokladnyCount, pokladnyCountMax, pokladnyDone), 0, 0, 17, Limited, false},
    {BH_QUEST(Cedule, cedule, ceduleMax, ceduleDone), 2, 2, 19, Limited, false},
    {BH_QUEST(Kose, kose, koseMax, koseDone), 3, 3, 20, WhileOpen, false},
    {BH_QUEST(Tyce, tyce, tyceMax, tyceDone), 4, 4, 21, WhileOpen, false},
    {BH_QUEST(SecretFood, secretFood, secretFoodMax, secretFoodDone), 5, 16, 22, Limited, false},
    {BH_QUEST(Cooler, Cooler, CoolerMax, CoolerDone), 0, 0, 23, Limited, false},
    {BH_QUEST(Pavouci, pavouci, pavouciMax, pavouciDone), 1, 1, 24, Unlimited, false},
    {BH_QUEST(Monitor, monitor, monitorMax, monitorDone), 2, 2, 25, Limited, true},
    {BH_QUEST(Kopirka, kopirka, kopirkaMax, kopirkaDone), 3, 3, 27, Limited, false},
    {BH_QUEST(Sklad, sklad, skladMax, skladDone), 5, 22, 28, Limited, true},
}};

#undef BH_QUEST

// The index in these lists must equal the quest's row in the table, or row_is_its_own() fails and
// the row never updates. Armchair can serve two sets because it stands at index 4 in both.
constexpr Quest kHouse[] = {Koberce, Mysi, Vases, Food, Armchair};
constexpr Quest kGarden[] = {BallSlide, Pop, Ride, Food, Trampoline, BallPool};
constexpr Quest kMarket[] = {Pokladny, Mysi, Cedule, Kose, Tyce, SecretFood};
constexpr Quest kOffices[] = {Cooler, Pavouci, Monitor, Kopirka, Armchair, Sklad};

// In the houses objects 0 to 4 show the counters and 5 to 9 pulse with them.
constexpr int kRuHouse[] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9};
constexpr int kRuGarden[] = {0, 1, 2, 3, 4, 10, 11, 12, 13, 14, 15, 16};
constexpr int kRuMarket[] = {0, 1, 2, 3, 4, 16, 17, 18, 19, 20, 21, 22};
// An object may change its role between sets: 22 shows the count of Sklad here, but pulses for
// SecretFood in the supermarket.
constexpr int kRuOffices[] = {0, 1, 2, 3, 4, 22, 23, 24, 25, 26, 27, 28};

// The table is indexed by the enum; a row out of place would count the wrong quest.
constexpr bool in_enum_order() {
    for (std::size_t i = 0; i < kQuests.size(); ++i)
        if (int(kQuests[i].quest) != int(i)) return false;
    return true;
}
// Also catches an entry left out at the end, which would be zero-filled and read as Koberce. A new
// quest needs the array size raised as well.
static_assert(in_enum_order());

}  // namespace

const std::array<QuestInfo, 20>& quest_table() {
    return kQuests;
}

const QuestInfo& quest_info(Quest q) {
    // No range check: q has to be one of the enumerators.
    return kQuests[std::size_t(q)];
}

std::optional<Quest> quest_by_counter(std::string_view counter_name) {
    for (const QuestInfo& q : kQuests)
        if (q.counter_name == counter_name) return q.quest;
    return std::nullopt;
}

// The spans view constant arrays that live as long as the program, so callers may keep them.
std::span<const Quest> quests_of(levels::QuestSet set) {
    switch (set) {
        case levels::QuestSet::House:
            return kHouse;
        case levels::QuestSet::Garden:
            return kGarden;
        case levels::QuestSet::Supermarket:
            return kMarket;
        case levels::QuestSet::Offices:
            return kOffices;
        case levels::QuestSet::Christmas:
            return {};
    }
    // Reached only by a value outside the enumerators, which then acts like a set without quests.
    return {};
}

std::span<const int> russian_objects_of(levels::QuestSet set) {
    switch (set) {
        case levels::QuestSet::House:
            return kRuHouse;
        case levels::QuestSet::Garden:
            return kRuGarden;
        case levels::QuestSet::Supermarket:
            return kRuMarket;
        case levels::QuestSet::Offices:
            return kRuOffices;
        case levels::QuestSet::Christmas:
            // The countdown uses row 0 of questy in every language, so there is nothing to show
            // here.
            return {};
    }
    return {};
}

}  // namespace game
