// LevelEnd: the level's score and its awards, the end screen with coins and stars, the level
// keys of the profile, the doubled reward, the rewarded-ad request with its reward line, and
// the level's ad cool-down.
#pragma once

#include <vector>

#include "engine/core/refs.h"

namespace engine {
class Label;
class Sprite;
}  // namespace engine

namespace game {

class kockaskript;

class LevelEnd {
  public:
    explicit LevelEnd(kockaskript& pet) : pet_(pet) {}

    int skore = 0;                                        // the level score
    engine::CompRef<engine::Label> scoreLabel;            // shows skore; pulses on each award
    std::vector<engine::CompRef<engine::Sprite>> hvezdy;  // the end screen's three stars
    engine::ObjectRef label;                              // shown at the end without a star
    bool Reklama = false;                                 // ad cool-down running

    void addScore(int points);  // points drawn elsewhere (mischief): pulse, add, show
    void odmena();              // a knocked prop: the level's award (10 to 29 in most)
    void odmenaTV();            // a fallen television: 50 to 149
    void odmenaVanoce();        // 5 to 59, for the Christmas scene to use
    // Adds random lo to hi points (both included), pulses and rewrites the score label; returns
    // the points.
    int award(int lo, int hi);
    void ukazKonec();  // ends the level: end screen, coins, stars, unlocking
    // Records `c` stars for the running level (they only rise) and unlocks the next one.
    void setPlayerprefs(int c);
    void doubleSkore();   // pays the score a second time and doubles it
    void showAdReward();  // asks for a rewarded ad unless the cool-down runs
    void updateLabel();   // the reward line: the language's word and skore
    void reklama();       // start the 30 s ad cool-down unless one runs
    void ReklamaFalse();

  private:
    void show_score();  // skore on scoreLabel

    kockaskript& pet_;
    bool doubled_ = false;  // the end screen pays the double once
};

}  // namespace game
