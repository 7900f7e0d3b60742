// kockaskript: the player's pet. It sits on the pet's model object, moves the parent's
// character controller under the joystick, runs the charged jump and gravity, drives the
// animator, dresses the pet from the profile at level start and pauses the level.
#pragma once

#include <string>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "engine/core/class_db.h"
#include "engine/core/component.h"
#include "engine/core/refs.h"
#include "engine/core/routine.h"
#include "game/pet/duration_timer.h"
#include "game/profile/level_catalogue.h"

namespace engine {
class Animator;
class CharacterController;
class Collider;
class Joystick;
class MeshRenderer;
class Label;
class Slider;
class Sprite;
}  // namespace engine

namespace game {

enum class Quest : int;

class kockaskript : public engine::Component {
  public:
    static constexpr float kBaseJumpSpeed = 6.0f;  // m/s, before a jump's charge adds to it

    kockaskript();

    // ---- Scene references ---------------------------------------------------------------------
    engine::CompRef<engine::Joystick> joystick;  // its forward-axis speed is set here
    engine::CompRef<engine::Slider> skokSlider;  // shows the jump charge 0 to 1
    engine::CompRef<engine::Slider> SliderSkok;  // optional second display of the charge
    engine::ObjectRef controls;                  // control overlay, hidden at the level's end
    // Action buttons: 0 scratch, 1 and 2 the movement controls, 3 open.
    std::vector<engine::ObjectRef> ovladani;
    std::vector<engine::ObjectRef> kamery;    // 0 normal camera, 1 close-up camera
    std::vector<engine::ObjectRef> pauseObj;  // 0 pause window, 1 pause button
    std::vector<engine::ObjectRef> reklamy;   // the level's three ad objects, found at start
    // Coat textures of the first and second pet model, by "skin".
    std::vector<std::string> textury, noveTextury;
    // Clothes and socks of the second model, by "clothes".
    std::vector<std::string> TexturyOblecky, TexturyPonozky;
    // Accessories on the model, all hidden in the scene; the stored index picks the one shown.
    std::vector<engine::ObjectRef> Cepice, brejle, Vlajky, obojky, privesky;
    engine::ObjectRef parentObj;  // carries the slides' animator
    engine::ObjectRef kocka;      // re-parented on the carousel
    engine::ObjectRef UIRoot;     // the level's interface, detached from the pet at start
    engine::ObjectRef rootKocka;  // rooms only: the top of the pet's hierarchy
    // 0 the board under the pet while riding, 1 the level's skateboard.
    std::vector<engine::ObjectRef> skateObjekty;
    engine::ObjectRef skluzavkaObjekt;                 // the slide, for predniCollider
    engine::CompRef<engine::Collider> predniKollider;  // front collider, off near the slide

    // ---- Movement and jump ------------------------------------------------------------------
    float gravity = 2.0f;            // scenes may set another strength
    float jumpSpeedNew = 0.0f;       // m/s upward launch of the next jump; 6 after creation
    glm::vec3 moveDirection{0.0f};   // m/s, the pet's own velocity (vertical part, launch)
    float speedCoefficient = 0.0f;   // forward multiplier, 1 to 2.7 after the first frame
    float accelerationSpeed = 0.6f;  // change of speedCoefficient per second
    float silaSkoku = 0.0f;          // jump charge 0 to 1
    bool skokk = false;              // a jump was released and is under way
    bool skokkk = false;             // jump locked until landing
    bool skakani = false;            // jumping (the networked pet reads it)
    bool skakani2 = false;           // landed while still in the jump-idle state
    bool movement = false;           // the joystick is touched (the networked pet reads it)
    DurationTimer Jumptimer;         // shortest time from release to landing

    // ---- Level --------------------------------------------------------------------------------
    int typhry = 0;  // "single": 1 single-player, 0 room
    int lang = 0;    // language index 0 to 9
    bool zahrada = false, market = false, kancly = false, VanoceBool = false;
    bool naSkatu = false, trampoline = false, kolotoc = false, skluzavka = false;
    bool SkateRPCStart = false;  // the pet woke less than 0.5 s ago
    bool Reklama = false;        // ad cool-down running
    bool reklama2 = true;        // the first pause still starts the cool-down
    bool pauzaBool = false;
    int qualityLevel = 0;  // quality level found when the supermarket starts

    // ---- Operations -------------------------------------------------------------------------
    void zacatekSkok();  // charge the jump (held control, space key)
    void skok();         // release the jump
    void skok3();        // clear the jump lock
    void pohyb();        // joystick touched
    void pohyb2();       // joystick let go
    void pauza();        // toggle the pause
    void RPCSkate();     // end of the skateboard start window
    void predniCollider();
    void reklama();  // start the 30 s ad cool-down unless one runs
    void ReklamaFalse();

    // ---- Scene flow ---------------------------------------------------------------------------
    void NextLevel();  // load the level that follows this scene in the chain, if any
    // Loads a scene in the background; logs "load done" once it is built.
    engine::Routine PlayLoading(std::string NameLevel);
    void tomenu();  // start loading the menu and return

    // ---- Quests and counters ------------------------------------------------------------------
    // (kockaskript_quests.cpp; what each counter means is in quest_table.cpp)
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
    void advanceQuest(std::string counter_name);  // bound form; an unknown name is logged

    // ---- Mischief: contacts and their sequences -----------------------------------------------
    // (kockaskript_mischief.cpp)
    engine::ObjectRef kolidujiciObjekt;  // what the armed action will act on
    bool koberec = false;                // a carpet is armed for scratching
    bool kreslo = false;                 // an armchair is armed for scratching
    bool kopirkaTrigger = false;         // a printer is armed for scratching
    bool pokladna = false;               // a cash register is armed for opening
    bool CoolerTrigger = false;          // a water cooler is armed for opening
    bool cooldownNaLidi = false;         // a townsperson just reacted; the others keep quiet
    // Clip names the pet's own audio source plays: 0 catch and kill, 1 scratching, 2 score
    // doubling, 3 and 4 opening, 5 chicken.
    std::vector<std::string> klipy;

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

    void on_trigger_enter(engine::Object& other) override;
    void on_trigger_exit(engine::Object& other) override;
    void on_collision_enter(const engine::Collision& c) override;

    // ---- Level end and rewards ----------------------------------------------------------------
    // (kockaskript_end.cpp)
    int skore = 0;                                        // the level score
    engine::CompRef<engine::Label> scoreLabel;            // shows skore; pulses on each award
    std::vector<engine::CompRef<engine::Sprite>> hvezdy;  // the end screen's three stars
    engine::ObjectRef label;                              // shown at the end without a star

    void addScore(int points);  // points drawn elsewhere (mischief): pulse, add, show
    void odmena();              // a knocked prop: 5 to 14 points in the supermarket, else 10 to 29
    void odmenaTV();            // a fallen television: 50 to 149
    void odmenaVanoce();        // 5 to 59, for the Christmas scene to use
    // Adds random lo to hi points (both included), pulses and rewrites the score label; returns
    // the points.
    int award(int lo, int hi);
    void show_score();  // skore on scoreLabel
    void ukazKonec();   // ends the level: end screen, coins, stars, unlocking
    // Records `c` stars for the running level (they only rise) and unlocks the next one.
    void setPlayerprefs(int c);
    void doubleSkore();   // pays the score a second time and doubles it
    void showAdReward();  // asks for a rewarded ad unless the cool-down runs
    void updateLabel();   // the reward line: the language's word and skore

    // ---- Labels and languages -----------------------------------------------------------------
    // (kockaskript_labels.cpp)
    // One set per language, position k the same piece of interface; labelyENG 12 is the end
    // screen's reward line.
    std::vector<engine::CompRef<engine::Label>> labelyENG, labelyRU, labelyESP, labelyBRA,
        labelyTUR, labelyPOL, labelyITA, labelyGER, labelyIND, labelyFRA;
    void nastavitJazyky();  // shows the set of lang, hides the nine others

    // The controller and animator found at creation and start (nullptr when missing).
    engine::CharacterController* controller() const { return controller_; }
    engine::Animator* animation() const { return animation_; }

    void awake() override;
    void start() override;
    void update() override;
    void late_update() override;  // the back key, after open windows had their turn

    static void bind(engine::ClassBinder<kockaskript>& b);

  private:
    // Each area binds its own fields and operations, next to their code.
    static void bind_quests(engine::ClassBinder<kockaskript>& b);
    static void bind_mischief(engine::ClassBinder<kockaskript>& b);
    static void bind_level_end(engine::ClassBinder<kockaskript>& b);
    static void bind_labels(engine::ClassBinder<kockaskript>& b);
    // Level start, single-player: the level's quests and their rows; the labels' language.
    void setup_quests();
    void apply_language();
    // Every frame: the end-of-level test and the Christmas countdown.
    void quests_every_frame();

    // ---- Quests: private -----------------------------------------------------------------------
    void write_rows(levels::QuestSet set, const std::vector<std::string>& captions);
    void write_row(int row, std::string_view caption, int counter, int max);
    void pulse_row(int row);
    void rewrite_row(Quest q);
    void show_banner();
    bool all_done(levels::QuestSet set) const;
    void end_when_done(levels::QuestSet set);
    bool row_is_its_own(Quest q) const;  // the scene's row of that number shows this quest
    void christmas_countdown();
    engine::Label* row_label(int row);
    engine::Label* russian_label(int index);

    // ---- Mischief: private ---------------------------------------------------------------------
    // Counters, done flags and the score live with the quests and the level end; they are
    // reached by name so that this side only needs the names (see kockaskript_mischief.cpp).
    void count_quest(const char* counter);  // through "advanceQuest", which props may answer too
    bool quest_done(const char* flag) const;
    void add_score(int points);
    bool single_player() const;
    void close_up(bool on);                         // the close-up camera instead of the normal one
    void show_controls(bool on, std::size_t last);  // ovladani 0 (or 1) to last
    // What an action button can act on. The pet may touch several at once (a carpet and the
    // armchair standing on it), so each is kept until the pet leaves it or an action uses it.
    enum class Armable : unsigned char { Carpet, Armchair, Printer, Register, Cooler };
    struct Armed {
        Armable kind;
        engine::ObjectRef object;  // a handle: a destroyed thing reads as gone
    };
    static bool scratched(Armable kind);  // the scratch button's kinds, not the open button's
    bool& flag_of(Armable kind);
    void arm(Armable kind, engine::Object& what);
    void disarm(Armable kind, engine::Object& what);
    // Flags, buttons and kolidujiciObjekt from what is still armed or being acted on.
    void refresh_armed();
    void start_opening(Armable kind, const char* finish);  // the register's and cooler's half
    void finish_action();  // idle, normal camera, movement controls back
    engine::Object* acted_on(Armable kind) const;

    std::vector<Armed> armed_;     // touched, not left, not yet used by an action
    std::vector<Armed> acted_on_;  // what the running scratch renamed, or the opening's one
    bool acting_ = false;          // a scratch or an opening runs; its controls stay as it set
    void touch_spider(engine::Object& spider);
    void touch_balloon(engine::Object& part);

    // ---- Level end: private --------------------------------------------------------------------
    void play_clip(std::size_t index);
    bool doubled_ = false;  // the end screen pays the double once

    // ---- Labels: private -----------------------------------------------------------------------
    void russian_rows();  // the set's prepared Russian objects and their first counters
    void scene_mistake_once(const std::string& what);  // one log line per kind of mistake

    // ---- Movement and dressing ------------------------------------------------------------------
    // Shows the accessory at `index` of `list`; an index outside the list shows nothing and
    // is logged once per kind (a hand-edited profile must not crash the level).
    void show_at(const std::vector<engine::ObjectRef>& list, int index, const char* kind);
    // The texture at `index`, or "" (logged once per kind) when outside the list.
    std::string texture_at(const std::vector<std::string>& list, int index, const char* kind);
    void out_of_range_once(const char* kind, int index, std::size_t size);
    void set_shown(const std::vector<engine::ObjectRef>& list, std::size_t i, bool on);
    void set_both_sliders(float v);
    void missing_once(const char* what);
    bool grounded() const;
    // The back key: pauses a running level, resumes a paused one (as its two buttons would),
    // and does nothing once the pause button is gone (the level's end).
    void back_key();
    // A pet below the level's lowest floor returns to where it started, at rest.
    void remember_start();
    void return_to_start();

    glm::vec3 start_position_{0.0f};  // the controller's object at level start
    glm::quat start_rotation_{1.0f, 0.0f, 0.0f, 0.0f};
    float fall_limit_ = 0.0f;  // m; a pet lower than this has fallen off the level

    engine::CharacterController* controller_ = nullptr;
    engine::Animator* animation_ = nullptr;
    std::vector<std::string> warned_;  // kinds already logged
};

}  // namespace game
