// Every field and operation of the pet, bound in one place under the flat names scenes,
// props and the runner use ("#Player.kockaskript.koberce"), whichever part holds it.
#include "engine/core/class_db.h"
#include "engine/core/object.h"
#include "engine/physics/collider.h"
#include "engine/ui/joystick.h"
#include "engine/ui/label.h"
#include "engine/ui/slider.h"
#include "engine/ui/sprite.h"
#include "game/pet/kockaskript.h"
#include "game/pet/quest_table.h"

namespace game {

// Ties each public name to the place that holds it. A field or method of the pet itself takes one
// member pointer; one held by a part takes two, first the part and then its member, so "gravity"
// goes through motion_ to PetMotion::gravity. A member can move to another part or be renamed in
// C++ if its string stays the same, since scenes and invoke() go by the string. Names differing
// only in case or a digit, such as "Reklama", "reklama" and "reklama2", are separate entries.
// Being a member lets bind() reach the private parts.
void kockaskript::bind(engine::ClassBinder<kockaskript>& b) {
    using K = kockaskript;
    using M = PetMotion;
    using R = Rides;
    // The pet, its scene references and the level.
    b.field("joystick", &K::motion_, &M::joystick)
        .field("skokSlider", &K::motion_, &M::skokSlider)
        .field("SliderSkok", &K::motion_, &M::SliderSkok)
        .field("controls", &K::controls)
        .field("ovladani", &K::ovladani)
        .field("kamery", &K::kamery)
        .field("pauseObj", &K::pauseObj)
        .field("reklamy", &K::reklamy)
        .field("textury", &K::textury)
        .field("noveTextury", &K::noveTextury)
        .field("TexturyOblecky", &K::TexturyOblecky)
        .field("TexturyPonozky", &K::TexturyPonozky)
        .field("Cepice", &K::Cepice)
        .field("brejle", &K::brejle)
        .field("Vlajky", &K::Vlajky)
        .field("obojky", &K::obojky)
        .field("privesky", &K::privesky)
        .field("parentObj", &K::rides_, &R::parentObj)
        .field("kocka", &K::rides_, &R::kocka)
        .field("UIRoot", &K::UIRoot)
        .field("rootKocka", &K::rootKocka)
        .field("skateObjekty", &K::rides_, &R::skateObjekty)
        .field("skluzavkaObjekt", &K::rides_, &R::skluzavkaObjekt)
        .field("predniKollider", &K::rides_, &R::predniKollider)
        // Movement and jump.
        .field("gravity", &K::motion_, &M::gravity)
        .field("jumpSpeedNew", &K::motion_, &M::jumpSpeedNew)
        .field("moveDirection", &K::motion_, &M::moveDirection)
        .field("speedCoefficient", &K::motion_, &M::speedCoefficient)
        .field("accelerationSpeed", &K::motion_, &M::accelerationSpeed)
        .field("silaSkoku", &K::motion_, &M::silaSkoku)
        .field("skokk", &K::motion_, &M::skokk)
        .field("skokkk", &K::motion_, &M::skokkk)
        .field("skakani", &K::motion_, &M::skakani)
        .field("skakani2", &K::motion_, &M::skakani2)
        .field("movement", &K::motion_, &M::movement)
        .field("typhry", &K::typhry)
        .field("lang", &K::lang)
        .field("zahrada", &K::zahrada)
        .field("market", &K::market)
        .field("kancly", &K::kancly)
        .field("VanoceBool", &K::VanoceBool)
        // Rides.
        .field("naSkatu", &K::rides_, &R::naSkatu)
        .field("trampoline", &K::rides_, &R::trampoline)
        .field("kolotoc", &K::rides_, &R::kolotoc)
        .field("skluzavka", &K::rides_, &R::skluzavka)
        .field("SkateRPCStart", &K::rides_, &R::SkateRPCStart)
        .field("bezOdmeny", &K::rides_, &R::bezOdmeny)
        .field("mic", &K::rides_, &R::mic)
        .field("parentMic", &K::rides_, &R::parentMic)
        .field("konecS", &K::rides_, &R::konecS)
        .field("SkateName", &K::rides_, &R::SkateName)
        .field("PoziceSkatuVector", &K::rides_, &R::PoziceSkatuVector)
        .field("yRotaceSkate", &K::rides_, &R::yRotaceSkate)
        .field("skateTlacitka", &K::rides_, &R::skateTlacitka)
        .field("Reklama", &K::level_end_, &LevelEnd::Reklama)
        .field("reklama2", &K::motion_, &M::reklama2)
        .field("pauzaBool", &K::motion_, &M::pauzaBool)
        .field("qualityLevel", &K::qualityLevel)
        .method("zacatekSkok", &K::motion_, &M::zacatekSkok)
        .method("skok", &K::motion_, &M::skok)
        .method("skok3", &K::motion_, &M::skok3)
        .method("pohyb", &K::motion_, &M::pohyb)
        .method("pohyb2", &K::motion_, &M::pohyb2)
        .method("pauza", &K::motion_, &M::pauza)
        .method("RPCSkate", &K::rides_, &R::RPCSkate)
        .method("predniCollider", &K::rides_, &R::predniCollider)
        .method("skluzavkaKonec", &K::rides_, &R::skluzavkaKonec)
        .method("konecScoreKolotoc", &K::rides_, &R::konecScoreKolotoc)
        .method("kolotocVypnuto", &K::rides_, &R::kolotocVypnuto)
        .method("trampolineKonec", &K::rides_, &R::trampolineKonec)
        .method("nasednoutNaSkate", &K::rides_, &R::nasednoutNaSkate)
        .method("sesednoutZeSkate", &K::rides_, &R::sesednoutZeSkate)
        .method("nasednoutNaSkate2", &K::rides_, &R::nasednoutNaSkate2)
        .method("sesednoutZeSkate2", &K::rides_, &R::sesednoutZeSkate2)
        .method("nasednoutNaSkateRPC", &K::rides_, &R::nasednoutNaSkateRPC)
        .method("sesednoutZeSkateRPC", &K::rides_, &R::sesednoutZeSkateRPC)
        .method("BallSlide", &K::rides_, &R::BallSlide)
        .method("BallFontana", &K::rides_, &R::BallFontana)
        .method("reklama", &K::level_end_, &LevelEnd::reklama)
        .method("ReklamaFalse", &K::level_end_, &LevelEnd::ReklamaFalse)
        .method("NextLevel", &K::NextLevel)
        .method("PlayLoading", &K::PlayLoading)
        .method("tomenu", &K::tomenu);

    // Quests and counters.
    using Q = QuestBook;
    // Each row of the quest table carries three names and three pointers to QuestBook members, so
    // one pass binds a quest's counter, its maximum and its done flag; a table of four rows would
    // give twelve fields. A quest added to the table is therefore bound with no change here. The
    // pointers say where in QuestBook a number lives, not what it is now. Since all names share
    // one flat space, a row must not reuse a name bound elsewhere in this function.
    for (const QuestInfo& q : quest_table())
        b.field(std::string(q.counter_name), &K::quests_, q.counter)
            .field(std::string(q.max_name), &K::quests_, q.max)
            .field(std::string(q.done_name), &K::quests_, q.done);
    // These belong to the quest book as a whole, so they are written out by hand, while numbers
    // kept for a single quest come from the table loop above. State added for one quest belongs in
    // its table row; state shared by the quests belongs in this chain. Binding a method here only
    // makes it callable by name: the pet's own start() and update() reach the quest book through
    // setup() and every_frame(), which are not bound.
    b.field("questy", &K::quests_, &Q::questy)
        .field("questyRU", &K::quests_, &Q::questyRU)
        .field("middleGUI", &K::quests_, &Q::middleGUI)
        .field("konec", &K::quests_, &Q::konec)
        .field("timer", &K::quests_, &Q::timer)
        .field("cass", &K::quests_, &Q::cass)
        .method("mimozahradu", &K::quests_, &Q::mimozahradu)
        .method("vzahrade", &K::quests_, &Q::vzahrade)
        .method("vmarketu", &K::quests_, &Q::vmarketu)
        .method("vKancelari", &K::quests_, &Q::vKancelari)
        .method("vypniMiddleTest", &K::quests_, &Q::vypniMiddleTest)
        .method("advanceQuest", &K::quests_, &Q::advanceQuest);

    // Mischief.
    using X = Mischief;
    // "klipy" sits among the mischief names but is a field of the pet, hence its single member
    // pointer; play_clip() reads it there for whichever part asks. "Food", "pridatVazy" and
    // "rozbitMonitor" lead straight to Mischief, not to the pet's forwarding methods of the same
    // names. Both ways end in the same function, so a change in behaviour must be made in
    // Mischief: code added to a forwarder would be skipped by callers that use the bound name.
    b.field("kolidujiciObjekt", &K::mischief_, &X::kolidujiciObjekt)
        .field("koberec", &K::mischief_, &X::koberec)
        .field("kreslo", &K::mischief_, &X::kreslo)
        .field("kopirkaTrigger", &K::mischief_, &X::kopirkaTrigger)
        .field("pokladna", &K::mischief_, &X::pokladna)
        .field("CoolerTrigger", &K::mischief_, &X::CoolerTrigger)
        .field("cooldownNaLidi", &K::mischief_, &X::cooldownNaLidi)
        .field("klipy", &K::klipy)
        .method("skrabani", &K::mischief_, &X::skrabani)
        .method("skrabani2", &K::mischief_, &X::skrabani2)
        .method("zrhaniZvuk", &K::mischief_, &X::zrhaniZvuk)
        .method("otevreniPokladny", &K::mischief_, &X::otevreniPokladny)
        .method("zavreniPokladny", &K::mischief_, &X::zavreniPokladny)
        .method("otevreniVody", &K::mischief_, &X::otevreniVody)
        .method("zavreniVody", &K::mischief_, &X::zavreniVody)
        .method("lidiZnova", &K::mischief_, &X::lidiZnova)
        .method("Food", &K::mischief_, &X::Food)
        .method("pridatVazy", &K::mischief_, &X::pridatVazy)
        .method("cedulee", &K::mischief_, &X::cedulee)
        .method("rozbitMonitor", &K::mischief_, &X::rozbitMonitor)
        .method("zapalitSklad", &K::mischief_, &X::zapalitSklad);

    // Level end and rewards.
    using E = LevelEnd;
    // "skore" is bound as plain data, so writing it by name changes the number alone and runs
    // neither addScore() nor updateLabel(); a caller that needs their effects must call them.
    // Three more names of this part, "Reklama", "reklama" and "ReklamaFalse", are already bound in
    // the first chain, so look there before adding one, to keep each name bound once.
    b.field("skore", &K::level_end_, &E::skore)
        .field("scoreLabel", &K::level_end_, &E::scoreLabel)
        .field("hvezdy", &K::level_end_, &E::hvezdy)
        .field("label", &K::level_end_, &E::label)
        .method("addScore", &K::level_end_, &E::addScore)
        .method("odmena", &K::level_end_, &E::odmena)
        .method("odmenaTV", &K::level_end_, &E::odmenaTV)
        .method("odmenaVanoce", &K::level_end_, &E::odmenaVanoce)
        .method("ukazKonec", &K::level_end_, &E::ukazKonec)
        .method("setPlayerprefs", &K::level_end_, &E::setPlayerprefs)
        .method("doubleSkore", &K::level_end_, &E::doubleSkore)
        .method("showAdReward", &K::level_end_, &E::showAdReward)
        .method("updateLabel", &K::level_end_, &E::updateLabel);

    // Labels and languages.
    using L = PetLabels;
    // One list for each of the ten languages, found by its name, so the order of these lines does
    // not decide which number in "lang" selects which list. That number is a field of the pet,
    // bound in the first chain, and start() fills it from the profile before it calls
    // nastavitJazyky(). It makes that call in single-player only; the bound method lets a scene
    // ask for the labels at other times too.
    b.field("labelyENG", &K::labels_, &L::labelyENG)
        .field("labelyRU", &K::labels_, &L::labelyRU)
        .field("labelyESP", &K::labels_, &L::labelyESP)
        .field("labelyBRA", &K::labels_, &L::labelyBRA)
        .field("labelyTUR", &K::labels_, &L::labelyTUR)
        .field("labelyPOL", &K::labels_, &L::labelyPOL)
        .field("labelyITA", &K::labels_, &L::labelyITA)
        .field("labelyGER", &K::labels_, &L::labelyGER)
        .field("labelyIND", &K::labels_, &L::labelyIND)
        .field("labelyFRA", &K::labels_, &L::labelyFRA)
        .method("nastavitJazyky", &K::labels_, &L::nastavitJazyky);
}

}  // namespace game
