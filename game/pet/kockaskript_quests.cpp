// The pet's quests: the quest sets of the levels, their counters and rows, the common rule
// that advances them, the quest-done banner and the end-of-level test.
#include <cmath>
#include <cstdio>

#include "engine/engine.h"
#include "engine/ui/label.h"
#include "game/pet/kockaskript.h"
#include "game/pet/quest_table.h"
#include "game/profile/language_tables.h"
#include "game/profile/profile_keys.h"

namespace game {

namespace {
constexpr float kBannerSeconds = 3.0f;
constexpr int kGardenAndMarketFood = 19;
}  // namespace

void kockaskript::bind_quests(engine::ClassBinder<kockaskript>& b) {
    for (const QuestInfo& q : quest_table())
        b.field(std::string(q.counter_name), q.counter)
            .field(std::string(q.max_name), q.max)
            .field(std::string(q.done_name), q.done);
    b.field("questy", &kockaskript::questy)
        .field("questyRU", &kockaskript::questyRU)
        .field("middleGUI", &kockaskript::middleGUI)
        .field("konec", &kockaskript::konec)
        .field("timer", &kockaskript::timer)
        .field("cass", &kockaskript::cass)
        .method("mimozahradu", &kockaskript::mimozahradu)
        .method("vzahrade", &kockaskript::vzahrade)
        .method("vmarketu", &kockaskript::vmarketu)
        .method("vKancelari", &kockaskript::vKancelari)
        .method("vypniMiddleTest", &kockaskript::vypniMiddleTest)
        .method("advanceQuest", &kockaskript::advanceQuest);
}

// ============================================================================================
// Level start
// ============================================================================================

void kockaskript::setup_quests() {
    using enum levels::QuestSet;
    const levels::QuestSet set = levels::quest_set(engine().scenes().active_scene());
    if (set == Garden || set == Supermarket) foodMax = kGardenAndMarketFood;
    // A scene may author its rows shown (in one language); only the rows of this set and
    // language may show, or two texts print over each other.
    for (std::size_t row = 0; row < questy.size(); ++row)
        set_shown(questy, row, false);
    for (const engine::CompRef<engine::Label>& ru : questyRU)
        if (engine::Label* l = ru.get()) l->object().set_active(false);
    if (set == Christmas) {
        set_shown(questy, 0, true);
        if (engine::Label* l = row_label(0)) l->set_text(std::string(lang::kChristmasStart));
        return;
    }
    if (lang == lang::kRussian) {
        russian_rows();
        return;
    }
    if (!lang::valid(lang)) return;  // no set of texts to write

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
        case Christmas:
            break;
    }
}

void kockaskript::mimozahradu(std::vector<std::string> captions) {
    write_rows(levels::QuestSet::House, captions);
}
void kockaskript::vzahrade(std::vector<std::string> captions) {
    write_rows(levels::QuestSet::Garden, captions);
}
void kockaskript::vmarketu(std::vector<std::string> captions) {
    write_rows(levels::QuestSet::Supermarket, captions);
}
void kockaskript::vKancelari(std::vector<std::string> captions) {
    write_rows(levels::QuestSet::Offices, captions);
}

void kockaskript::write_rows(levels::QuestSet set, const std::vector<std::string>& captions) {
    const std::span<const Quest> quests = quests_of(set);
    for (std::size_t row = 0; row < quests.size(); ++row) {
        const QuestInfo& q = quest_info(quests[row]);
        set_shown(questy, row, true);
        // A short list from a scene binding leaves the caption off, not the counter.
        const std::string caption = row < captions.size() ? captions[row] : std::string();
        write_row(int(row), caption, this->*q.counter, this->*q.max);
    }
}

// ============================================================================================
// Rows
// ============================================================================================

// An empty list is a scene without quest rows (a room map, a level still being built) and
// stays quiet; a listed row that is missing or has no Label is a scene mistake worth a line.
engine::Label* kockaskript::row_label(int row) {
    if (questy.empty()) return nullptr;
    engine::Object* o =
        row >= 0 && std::size_t(row) < questy.size() ? questy[std::size_t(row)].get() : nullptr;
    engine::Label* l = o ? o->get_component<engine::Label>() : nullptr;
    if (!l) missing_once(("quest row " + std::to_string(row) + " (questy) with a Label").c_str());
    return l;
}

engine::Label* kockaskript::russian_label(int index) {
    if (questyRU.empty()) return nullptr;
    engine::Label* l = index >= 0 && std::size_t(index) < questyRU.size()
                           ? questyRU[std::size_t(index)].get()
                           : nullptr;
    if (!l) missing_once(("Russian quest object " + std::to_string(index) + " (questyRU)").c_str());
    return l;
}

void kockaskript::write_row(int row, std::string_view caption, int counter, int max) {
    if (engine::Label* l = row_label(row))
        l->set_text(std::string(caption) + std::to_string(counter) + " / " + std::to_string(max));
}

bool kockaskript::row_is_its_own(Quest q) const {
    const std::span<const Quest> quests =
        quests_of(levels::quest_set(engine().scenes().active_scene()));
    const int row = quest_info(q).row;
    return std::size_t(row) < quests.size() && quests[std::size_t(row)] == q;
}

void kockaskript::pulse_row(int row) {
    if (engine::Label* l = row_label(row)) l->highlight();
}

void kockaskript::rewrite_row(Quest q) {
    const QuestInfo& info = quest_info(q);
    if (!info.rows_in_rooms && typhry != profile::kGameSingle) return;
    const int counter = this->*info.counter, max = this->*info.max;
    if (lang == lang::kRussian) {
        engine::Label* shown = russian_label(info.ru_counter);
        if (shown) shown->highlight();
        if (engine::Label* l = russian_label(info.ru_highlight)) l->highlight();
        if (shown) shown->set_text(std::to_string(counter) + " / " + std::to_string(max));
    } else if (lang::valid(lang)) {
        const levels::QuestSet set = levels::quest_set(engine().scenes().active_scene());
        write_row(info.row, lang::update_caption(set, info.row, lang), counter, max);
    }
}

// ============================================================================================
// Counting
// ============================================================================================

void kockaskript::advance(Quest q) {
    const QuestInfo& info = quest_info(q);
    int& counter = this->*info.counter;
    const int max = this->*info.max;
    bool& done = this->*info.done;

    if ((info.counting == Counting::WhileOpen || info.counting == Counting::Trampoline) && done)
        return;
    if (info.counting == Counting::Vases && counter > max) return;

    // Mice and spiders share a row slot with another set's quest in the other levels, so a
    // quest only touches its row where that row is its own (a mouse in the garden must not
    // overwrite the balloons).
    const bool own_row = row_is_its_own(q);
    ++counter;
    if (info.counting == Counting::Unlimited) {
        if (own_row) {
            pulse_row(info.row);
            rewrite_row(q);
        }
        if (counter == max && !done) {
            show_banner();
            done = true;
            if (own_row) pulse_row(info.row);
        }
        return;
    }
    if (counter == max && !done) {
        show_banner();
        done = true;
    }
    if (info.counting != Counting::Trampoline && counter > max) counter = max;
    if (own_row) {
        pulse_row(info.row);
        rewrite_row(q);
    }
}

bool kockaskript::advance_quest(std::string_view counter_name) {
    const std::optional<Quest> q = quest_by_counter(counter_name);
    if (!q) return false;
    advance(*q);
    return true;
}

void kockaskript::advanceQuest(std::string counter_name) {
    if (!advance_quest(counter_name))
        engine::Log::write(object().path() + ": kockaskript: no quest counts \"" + counter_name +
                           "\"");
}

// ============================================================================================
// Banner
// ============================================================================================

void kockaskript::show_banner() {
    if (!middleGUI.empty() && !middleGUI[0]) missing_once("the quest-done banner (middleGUI 0)");
    set_shown(middleGUI, 0, true);
    // One banner for every quest: the first pending hide takes it down, even when another
    // quest was done meanwhile.
    invoke("vypniMiddleTest", kBannerSeconds);
}

void kockaskript::vypniMiddleTest() {
    set_shown(middleGUI, 0, false);
}

// ============================================================================================
// End of the level
// ============================================================================================

bool kockaskript::all_done(levels::QuestSet set) const {
    const std::span<const Quest> quests = quests_of(set);
    if (quests.empty()) return false;
    for (Quest q : quests)
        if (!(this->*quest_info(q).done)) return false;
    return true;
}

void kockaskript::end_when_done(levels::QuestSet set) {
    if (!konec && all_done(set)) ukazKonec();  // which sets konec: the test runs once
}

void kockaskript::quests_every_frame() {
    using enum levels::QuestSet;
    if (zahrada)
        end_when_done(Garden);
    else if (market)
        end_when_done(Supermarket);
    else if (VanoceBool)
        christmas_countdown();
    else if (!kancly)
        end_when_done(House);  // rooms as well: they set none of the kinds
    else
        end_when_done(Offices);
}

void kockaskript::christmas_countdown() {
    const int seconds = int(std::fmod(timer, 60.0f));
    const int minutes = int(std::fmod(timer / 60.0f, 60.0f));
    char text[32];
    std::snprintf(text, sizeof text, "%d:%02d", minutes, seconds);
    cass = text;
    if (engine::Label* l = row_label(0)) l->set_text(std::string(lang::kChristmasPrefix) + cass);

    timer -= engine().time().delta();
    if (timer < 0) timer = 0;
    if (timer <= 0 && !konec) ukazKonec();
}

}  // namespace game
