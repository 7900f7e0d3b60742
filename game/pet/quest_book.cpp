// The quest book: the level's rows with their captions and counters, the common rule that
// advances a counter, the quest-done banner and the end-of-level test.
#include "game/pet/quest_book.h"

#include <cmath>
#include <cstdio>

#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/services.h"
#include "engine/core/time.h"
#include "engine/ui/label.h"
#include "game/pet/kockaskript.h"
#include "game/pet/quest_table.h"
#include "game/profile/language_tables.h"
#include "game/profile/profile_keys.h"

namespace game {

namespace {
// Seconds from a quest being done to the banner's hide.
constexpr float kBannerSeconds = 3.0f;
// Name of the child object that setup() hides and mark_row() switches by the quest's done flag; a
// row without such a child simply gets no tick.
constexpr std::string_view kTick = "Tick";

// Pairs an index into questyRU with the local position that object gets.
struct Place {
    int object;
    glm::vec3 position;
};
// The office captions are longer in Russian: smaller type and their counters moved clear.
constexpr int kOfficeSmall[] = {23, 24, 25, 26, 27, 28, 22};
constexpr float kOfficeSmallSize = 20.0f;
// Only the objects that show a counter are moved here, so these indices have to follow the
// ru_counter column of the offices' quests.
constexpr Place kOfficeCounters[] = {
    {0, {130, -70, 0}},  {1, {110, -120, 0}}, {2, {220, -170, 0}},
    {3, {210, -217, 0}}, {4, {150, -267, 0}}, {22, {190, -316, 0}},
};
// Also listed in kOfficeSmall, so its own size has to be applied after that loop.
constexpr int kWarehouse = 22;
constexpr float kWarehouseSize = 28.0f;
}  // namespace

levels::QuestSet QuestBook::set() const {
    return pet_.level().quests;
}

// Follows the member pointer in the quest's table entry to the field of this book. It returns a
// reference, so a write through it changes the real counter.
int& QuestBook::counter(Quest q) {
    return this->*quest_info(q).counter;
}
int QuestBook::counter(Quest q) const {
    return this->*quest_info(q).counter;
}
int QuestBook::max(Quest q) const {
    return this->*quest_info(q).max;
}
bool QuestBook::done(Quest q) const {
    return this->*quest_info(q).done;
}

// ============================================================================================
// Level start
// ============================================================================================

void QuestBook::setup() {
    using enum levels::QuestSet;
    const levels::QuestSet set = this->set();
    // A level without its own food count (0) keeps the value foodMax already has. This runs before
    // any row is written, so the first text shows the right maximum.
    if (pet_.level().food_max > 0) foodMax = pet_.level().food_max;
    // Ticks are hidden on the rows and the Russian objects alike, before the language is looked
    // at, because a scene may have left either kind visible.
    for (std::size_t row = 0; row < questy.size(); ++row)
        if (engine::Object* o = questy[row].get())
            if (engine::Object* tick = o->find_child(kTick)) tick->set_active(false);
    for (const engine::CompRef<engine::Label>& ru : questyRU)
        if (engine::Label* l = ru.get())
            if (engine::Object* tick = l->object().find_child(kTick)) tick->set_active(false);
    // A scene may author its rows shown (in one language); only the rows of this set and
    // language may show, or two texts print over each other.
    for (std::size_t row = 0; row < questy.size(); ++row)
        pet_.set_shown(questy, row, false);
    for (const engine::CompRef<engine::Label>& ru : questyRU)
        if (engine::Label* l = ru.get()) l->object().set_active(false);
    // The Christmas level has one row and no counters. It leaves before the language choice, and
    // christmas_countdown() replaces this text from the first frame on.
    if (set == Christmas) {
        pet_.set_shown(questy, 0, true);
        if (engine::Label* l = row_label(0)) l->set_text(std::string(lang::kChristmasStart));
        return;
    }
    // Russian does not build captions: its texts are prepared objects in the scene, so only their
    // counters are written.
    const int lang = pet_.lang;
    if (lang == lang::kRussian) {
        russian_rows();
        return;
    }
    // All rows were hidden above, so an unknown language leaves the level without visible rows,
    // while the counters still work.
    if (!lang::valid(lang)) return;  // no set of texts to write

    // Captions are gathered in row order because write_rows() pairs them with the quests by index
    // alone.
    std::vector<std::string> captions;
    for (int row = 0; row < lang::rows_of(set); ++row)
        captions.emplace_back(lang::start_caption(set, row, lang));
    switch (set) {
        case House:
            mimozahradu(captions);
            break;
        case Garden:
            vzahrade(captions);
            break;
        case Supermarket:
            vmarketu(captions);
            break;
        case Offices:
            vKancelari(captions);
            break;
        // Returned earlier; the case only keeps the switch complete.
        case Christmas:
            break;
    }
}

void QuestBook::mimozahradu(std::vector<std::string> captions) {
    write_rows(levels::QuestSet::House, captions);
}
void QuestBook::vzahrade(std::vector<std::string> captions) {
    write_rows(levels::QuestSet::Garden, captions);
}
void QuestBook::vmarketu(std::vector<std::string> captions) {
    write_rows(levels::QuestSet::Supermarket, captions);
}
void QuestBook::vKancelari(std::vector<std::string> captions) {
    write_rows(levels::QuestSet::Offices, captions);
}

// The position of a quest in quests_of() is the number of its row in questy. That order ties
// together the caption, the counter and the scene object.
void QuestBook::write_rows(levels::QuestSet set, const std::vector<std::string>& captions) {
    const std::span<const Quest> quests = quests_of(set);
    for (std::size_t row = 0; row < quests.size(); ++row) {
        pet_.set_shown(questy, row, true);
        // A short list from a scene binding leaves the caption off, not the counter.
        const std::string caption = row < captions.size() ? captions[row] : std::string();
        write_row(int(row), caption, counter(quests[row]), max(quests[row]));
    }
}

// Shows the set's prepared objects, then fills in the counters, for example "0 / 3". The offices
// also need their layout changed, which is why the other sets return halfway.
void QuestBook::russian_rows() {
    const levels::QuestSet set = this->set();
    for (int index : russian_objects_of(set))
        if (engine::Label* l = russian_label(index)) l->object().set_active(true);
    for (Quest q : quests_of(set))
        if (engine::Label* l = russian_label(quest_info(q).ru_counter))
            l->set_text(std::to_string(counter(q)) + " / " + std::to_string(max(q)));
    if (set != levels::QuestSet::Offices) return;
    for (int index : kOfficeSmall)
        if (engine::Label* l = russian_label(index)) l->font_size = kOfficeSmallSize;
    for (const Place& p : kOfficeCounters)
        if (engine::Label* l = russian_label(p.object)) l->object().set_local_position(p.position);
    // Has to come after the loop over kOfficeSmall: object 22 is in that list too and would
    // otherwise stay at 20 instead of 28.
    if (engine::Label* l = russian_label(kWarehouse)) l->font_size = kWarehouseSize;
}

// ============================================================================================
// Rows
// ============================================================================================

// An empty list is a scene without quest rows (a room map, a level still being built) and
// stays quiet; a listed row that is missing or has no Label is a scene mistake worth a line.
engine::Label* QuestBook::row_label(int row) {
    if (questy.empty()) return nullptr;
    // A negative or too large row number ends as null here, the same as an empty reference, and is
    // reported below.
    engine::Object* o =
        row >= 0 && std::size_t(row) < questy.size() ? questy[std::size_t(row)].get() : nullptr;
    engine::Label* l = o ? o->get_component<engine::Label>() : nullptr;
    if (!l) pet_.missing_once("quest row " + std::to_string(row) + " (questy) with a Label");
    return l;
}

engine::Label* QuestBook::russian_label(int index) {
    if (questyRU.empty()) return nullptr;
    engine::Label* l = index >= 0 && std::size_t(index) < questyRU.size()
                           ? questyRU[std::size_t(index)].get()
                           : nullptr;
    if (!l) pet_.missing_once("Russian quest object " + std::to_string(index) + " (questyRU)");
    return l;
}

// Nothing is put between caption and counter, so a caption has to bring its own colon or space:
// "Mice: " with 1 and 3 gives "Mice: 1 / 3".
void QuestBook::write_row(int row, std::string_view caption, int counter, int max) {
    if (engine::Label* l = row_label(row))
        l->set_text(std::string(caption) + std::to_string(counter) + " / " + std::to_string(max));
}

// Compares the quest with the one the current set has at its row number. Mysi has row 1: in the
// supermarket row 1 is Mysi, so true; in the garden it is Pop, so false. The Christmas set is
// empty and gives false for every quest.
bool QuestBook::row_is_its_own(Quest q) const {
    const std::span<const Quest> quests = quests_of(set());
    const int row = quest_info(q).row;
    return std::size_t(row) < quests.size() && quests[std::size_t(row)] == q;
}

void QuestBook::pulse_row(int row) {
    if (engine::Label* l = row_label(row)) l->highlight();
}

void QuestBook::rewrite_row(Quest q) {
    const QuestInfo& info = quest_info(q);
    // Outside single-player only quests flagged rows_in_rooms touch their text; the counter itself
    // has already moved in advance().
    if (!info.rows_in_rooms && pet_.typhry != profile::kGameSingle) return;
    const int lang = pet_.lang;
    if (lang == lang::kRussian) {
        // Two objects pulse in Russian, the counter and its highlight partner, but only the
        // counter gets new text. In the other languages caption and counter share one label, so
        // the whole line is written again.
        engine::Label* shown = russian_label(info.ru_counter);
        if (shown) shown->highlight();
        if (engine::Label* l = russian_label(info.ru_highlight)) l->highlight();
        if (shown) shown->set_text(std::to_string(counter(q)) + " / " + std::to_string(max(q)));
    } else if (lang::valid(lang)) {
        write_row(info.row, lang::update_caption(set(), info.row, lang), counter(q), max(q));
    }
}

// Sets the tick from the done flag, so the flag has to be changed before this is called.
void QuestBook::mark_row(Quest q) {
    const QuestInfo& info = quest_info(q);
    if (!info.rows_in_rooms && pet_.typhry != profile::kGameSingle) return;
    engine::Object* row = nullptr;
    if (pet_.lang == lang::kRussian) {
        if (questyRU.empty()) return;
        if (engine::Label* l = russian_label(info.ru_counter)) row = &l->object();
    } else if (info.row >= 0 && std::size_t(info.row) < questy.size()) {
        row = questy[std::size_t(info.row)].get();
    }
    if (!row) return;
    if (engine::Object* tick = row->find_child(kTick)) tick->set_active(done(q));
}

// ============================================================================================
// Counting
// ============================================================================================

void QuestBook::advance(Quest q) {
    // The references below point at the book's own fields, so rewrite_row() and mark_row(), which
    // look the quest up again, see each change made here at once.
    const QuestInfo& info = quest_info(q);
    int& counter = this->*info.counter;
    const int max = this->*info.max;
    bool& done = this->*info.done;

    // A done quest of these two kinds ignores the call entirely: no count, no pulse, no new text.
    if ((info.counting == Counting::WhileOpen || info.counting == Counting::Trampoline) && done)
        return;
    if (info.counting == Counting::Vases && counter > max) return;

    // Mice and spiders share a row slot with another set's quest in the other levels, so a
    // quest only touches its row where that row is its own (a mouse in the garden must not
    // overwrite the balloons).
    const bool own_row = row_is_its_own(q);
    ++counter;
    // The row is written before the done test and the counter is not cut back, so with a maximum
    // of 3 a fourth mouse shows "4 / 3".
    if (info.counting == Counting::Unlimited) {
        if (own_row) {
            pulse_row(info.row);
            rewrite_row(q);
        }
        // Tests for equality, so the banner comes once, on the step that reaches the maximum. A
        // counter has to start below its maximum to get done.
        if (counter == max && !done) {
            show_banner();
            done = true;
            if (own_row) {
                pulse_row(info.row);
                mark_row(q);
            }
        }
        return;
    }
    if (counter == max && !done) {
        show_banner();
        done = true;
        if (own_row) mark_row(q);
    }
    // A limited quest at 5 of 5 steps to 6 and is cut back to 5. This must precede the rewrite
    // below, or the row would print "6 / 5"; the row still pulses.
    if (info.counting != Counting::Trampoline && counter > max) counter = max;
    if (own_row) {
        pulse_row(info.row);
        rewrite_row(q);
    }
}

bool QuestBook::advance_quest(std::string_view counter_name) {
    // The name must match the field exactly, capitals included: "Cooler" is found, "cooler" is
    // not.
    const std::optional<Quest> q = quest_by_counter(counter_name);
    if (!q) return false;
    advance(*q);
    return true;
}

void QuestBook::advanceQuest(std::string counter_name) {
    if (!advance_quest(counter_name))
        engine::Log::write(pet_.object().path() + ": kockaskript: no quest counts \"" +
                           counter_name + "\"");
}

// ============================================================================================
// Banner
// ============================================================================================

void QuestBook::show_banner() {
    // An empty list stays quiet, as with the rows; only a listed but unset banner is reported.
    if (!middleGUI.empty() && !middleGUI[0])
        pet_.missing_once("the quest-done banner (middleGUI 0)");
    pet_.set_shown(middleGUI, 0, true);
    // One banner for every quest: the first pending hide takes it down, even when another
    // quest was done meanwhile.
    pet_.invoke("vypniMiddleTest", kBannerSeconds);
}

// show_banner() schedules this by its name as text, so renaming it means changing that string too.
void QuestBook::vypniMiddleTest() {
    pet_.set_shown(middleGUI, 0, false);
}

// ============================================================================================
// End of the level
// ============================================================================================

bool QuestBook::all_done(levels::QuestSet set) const {
    const std::span<const Quest> quests = quests_of(set);
    // Without this an empty set would pass the loop below and count as finished on the first
    // frame.
    if (quests.empty()) return false;
    for (Quest q : quests)
        if (!done(q)) return false;
    return true;
}

void QuestBook::end_when_done(levels::QuestSet set) {
    if (!konec && all_done(set)) pet_.level_end().ukazKonec();  // which sets konec: runs once
}

void QuestBook::every_frame() {
    using enum levels::QuestSet;
    // The first flag that is set decides. The set comes from the pet's flags here but from the
    // level's entry in setup(), so the two have to agree.
    if (pet_.zahrada)
        end_when_done(Garden);
    else if (pet_.market)
        end_when_done(Supermarket);
    else if (pet_.VanoceBool)
        christmas_countdown();
    else if (!pet_.kancly)
        end_when_done(House);  // rooms as well: they set none of the kinds
    else
        end_when_done(Offices);
}

void QuestBook::christmas_countdown() {
    // Whole seconds and minutes, fractions dropped: 125.7 s gives 5 and 2, shown as "2:05". The
    // full 240 s shows as "4:00".
    const int seconds = int(std::fmod(timer, 60.0f));
    const int minutes = int(std::fmod(timer / 60.0f, 60.0f));
    char text[32];
    std::snprintf(text, sizeof text, "%d:%02d", minutes, seconds);
    cass = text;
    if (engine::Label* l = row_label(0)) l->set_text(std::string(lang::kChristmasPrefix) + cass);

    // The text above shows the time before this frame's step is taken off.
    timer -= pet_.services().time().delta();
    // Keeps the next frame from formatting a negative time, such as "0:-1".
    if (timer < 0) timer = 0;
    if (timer <= 0 && !konec) pet_.level_end().ukazKonec();
}

}  // namespace game
