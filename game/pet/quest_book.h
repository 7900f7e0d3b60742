// QuestBook: the level's quests. The counters, maximums and done flags of every quest set,
// the rows that show them (and the prepared Russian objects) with a tick beside a done one, the
// one rule that advances a counter, the quest-done banner, the end-of-level test and the
// Christmas countdown.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/refs.h"
#include "game/profile/level_catalogue.h"

namespace engine {
class Label;
}

namespace game {

class kockaskript;
enum class Quest : int;

class QuestBook {
  public:
    explicit QuestBook(kockaskript& pet) : pet_(pet) {}

    // What each counter means is in quest_table.cpp.
    // Houses.
    int koberce = 0, koberceMax = 3;
    bool koberceDone = false;
    int mysi = 0, mysiMax = 3;
    bool mysiDone = false;
    int vases = 0, maxVases = 6;
    bool vaseDone = false;
    int food = 0, foodMax = 7;  // 19 in the garden and the supermarket
    bool foodDone = false;
    int armchair = 0, armchairMax = 4;
    bool armChairDone = false;
    // Garden.
    int ballActual = 0, ballMax = 4;
    bool ballDone = false;
    int popActual = 0, popMax = 15;
    bool popDone = false;
    int rideActual = 0, rideMax = 3;
    bool rideDone = false;
    int trampolineActual = 0, trampolineMax = 3;
    bool trampolineDone = false;
    int ballPoolActual = 0, ballPoolMax = 6;
    bool ballPoolDone = false;
    // Supermarket.
    int pokladnyCount = 0, pokladnyCountMax = 5;
    bool pokladnyDone = false;
    int cedule = 0, ceduleMax = 5;
    bool ceduleDone = false;
    int kose = 0, koseMax = 6;
    bool koseDone = false;
    int tyce = 0, tyceMax = 5;
    bool tyceDone = false;
    int secretFood = 0, secretFoodMax = 8;
    bool secretFoodDone = false;
    // Offices.
    int Cooler = 0, CoolerMax = 5;
    bool CoolerDone = false;
    int pavouci = 0, pavouciMax = 8;
    bool pavouciDone = false;
    int monitor = 0, monitorMax = 10;
    bool monitorDone = false;
    int kopirka = 0, kopirkaMax = 3;
    bool kopirkaDone = false;
    int sklad = 0, skladMax = 2;
    bool skladDone = false;

    std::vector<engine::ObjectRef> questy;                 // quest rows 0 to 5, a Label each
    std::vector<engine::CompRef<engine::Label>> questyRU;  // prepared Russian rows (29 or more)
    std::vector<engine::ObjectRef> middleGUI;  // 0 quest-done banner, 1 end screen, 2 double
    bool konec = false;                        // the level has ended; the end test runs no more
    float timer = 240.0f;                      // s left in the Christmas level
    std::string cass;                          // the last countdown text, "4:00"

    // Level start: the set's rows with their captions and counters, in row order.
    void mimozahradu(std::vector<std::string> captions);  // houses, rows 0 to 4
    void vzahrade(std::vector<std::string> captions);     // garden, rows 0 to 5
    void vmarketu(std::vector<std::string> captions);     // supermarket, rows 0 to 5
    void vKancelari(std::vector<std::string> captions);   // offices, rows 0 to 5
    void vypniMiddleTest();                               // hides the quest-done banner
    // Counts one more for a quest by its own rule (mischief, rides and props call these).
    void advance(Quest q);
    // The same by the counter's field name ("koberce", "popActual"); false when unknown.
    bool advance_quest(std::string_view counter_name);
    void advanceQuest(std::string counter_name);  // bound form for props; unknown names are logged

    int& counter(Quest q);
    int counter(Quest q) const;
    int max(Quest q) const;
    bool done(Quest q) const;

    // Level start, single-player: the food needed here, the level's rows and their captions.
    void setup();
    // Every frame: the end-of-level test and the Christmas countdown.
    void every_frame();

  private:
    levels::QuestSet set() const;
    void write_rows(levels::QuestSet set, const std::vector<std::string>& captions);
    void write_row(int row, std::string_view caption, int counter, int max);
    void pulse_row(int row);
    void rewrite_row(Quest q);
    // The tick beside the quest's row (a child "Tick" of the row, or of the Russian counter)
    // shows whether the quest is done.
    void mark_row(Quest q);
    void show_banner();
    bool all_done(levels::QuestSet set) const;
    void end_when_done(levels::QuestSet set);
    bool row_is_its_own(Quest q) const;  // the scene's row of that number shows this quest
    void christmas_countdown();
    void russian_rows();  // the set's prepared Russian objects and their first counters
    engine::Label* row_label(int row);
    engine::Label* russian_label(int index);

    kockaskript& pet_;
};

}  // namespace game
