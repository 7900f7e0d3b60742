// Mischief: what touching things does (the rows of the contact tables call these), the
// scratch and open sequences with their action buttons, and the operations props call when
// they break, fall or burn.
#pragma once

#include <cstddef>
#include <vector>

#include "engine/core/refs.h"

namespace engine {
class Object;
}

namespace game {

class kockaskript;

class Mischief {
  public:
    explicit Mischief(kockaskript& pet) : pet_(pet) {}

    engine::ObjectRef kolidujiciObjekt;  // what the armed action will act on
    bool koberec = false;                // a carpet is armed for scratching
    bool kreslo = false;                 // an armchair is armed for scratching
    bool kopirkaTrigger = false;         // a printer is armed for scratching
    bool pokladna = false;               // a cash register is armed for opening
    bool CoolerTrigger = false;          // a water cooler is armed for opening
    bool cooldownNaLidi = false;         // a townsperson just reacted; the others keep quiet

    void skrabani();          // the scratch button: start scratching what is armed
    void skrabani2();         // 5 s later: count it and give the controls back
    void zrhaniZvuk();        // every 2 s while scratching
    void otevreniPokladny();  // the open button at a cash register
    void zavreniPokladny();
    void otevreniVody();  // the open button at a water cooler (offices only)
    void zavreniVody();
    void lidiZnova();  // the townspeople may react again
    // Called by props that break, fall or burn.
    void Food();
    void pridatVazy();
    void cedulee();
    void rozbitMonitor();
    void zapalitSklad();

    // What an action button can act on. The pet may touch several at once (a carpet and the
    // armchair standing on it), so each is kept until the pet leaves it or an action uses it.
    enum class Armable : unsigned char { Carpet, Armchair, Printer, Register, Cooler };
    void arm(Armable kind, engine::Object& what);
    void disarm(Armable kind, engine::Object& what);
    bool acting() const { return acting_; }  // a scratch or an opening runs

    // Contact rows.
    void squeaky_toy(engine::Object& toy);
    void touch_spider(engine::Object& spider);
    void eat_meal(engine::Object& meal);
    void catch_chicken(engine::Object& chicken);
    void catch_mouse(engine::Object& mouse);
    void townsperson(engine::Object& person);
    void touch_balloon(engine::Object& part);
    void floor_object_hit(engine::Object& thing);
    void knock_trash_can(engine::Object& can);
    void knock_pole(engine::Object& pole);

  private:
    struct Armed {
        Armable kind;
        engine::ObjectRef object;  // a handle: a destroyed thing reads as gone
    };
    static bool scratched(Armable kind);  // the scratch button's kinds, not the open button's
    bool& flag_of(Armable kind);
    // Flags, buttons and kolidujiciObjekt from what is still armed or being acted on.
    void refresh_armed();
    void start_opening(Armable kind, const char* finish);  // the register's and cooler's half
    void finish_action();  // idle, normal camera, movement controls back
    engine::Object* acted_on(Armable kind) const;
    void close_up(bool on);                         // the close-up camera instead of the normal one
    void show_controls(bool on, std::size_t last);  // ovladani 0 (or 1) to last

    kockaskript& pet_;
    std::vector<Armed> armed_;     // touched, not left, not yet used by an action
    std::vector<Armed> acted_on_;  // what the running scratch renamed, or the opening's one
    bool acting_ = false;          // a scratch or an opening runs; its controls stay as it set
};

}  // namespace game
