// kockaskript: the player's pet, the one component the level scenes see. It owns typed parts
// (motion, quests, mischief, rides, level end, labels) that call each other directly; all of
// their fields and operations are bound under flat names in kockaskript_bindings.cpp.
#pragma once

#include <string>
#include <vector>

#include "engine/core/class_db.h"
#include "engine/core/component.h"
#include "engine/core/refs.h"
#include "engine/core/routine.h"
#include "game/pet/level_end.h"
#include "game/pet/mischief.h"
#include "game/pet/pet_labels.h"
#include "game/pet/pet_motion.h"
#include "game/pet/quest_book.h"
#include "game/pet/rides.h"
#include "game/profile/level_info.h"

namespace game {

class kockaskript : public engine::Component {
  public:
    kockaskript();

    // ---- Scene references shared by the parts --------------------------------------------------
    engine::ObjectRef controls;  // control overlay, hidden at the level's end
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
    engine::ObjectRef UIRoot;     // the level's interface, detached from the pet at start
    engine::ObjectRef rootKocka;  // rooms only: the top of the pet's hierarchy
    // Clip names the pet's own audio source plays: 0 catch and kill, 1 scratching, 2 score
    // doubling, 3 and 4 opening, 5 chicken.
    std::vector<std::string> klipy;

    // ---- The level ---------------------------------------------------------------------------
    int typhry = 0;  // "single": 1 single-player, 0 room
    int lang = 0;    // language index 0 to 9
    bool zahrada = false, market = false, kancly = false, VanoceBool = false;
    int qualityLevel = 0;  // quality level found when the supermarket starts

    // ---- Scene flow (kockaskript_levels.cpp) ---------------------------------------------------
    void NextLevel();  // load the level that follows this scene in the chain, if any
    // Loads a scene in the background; logs "load done" once it is built.
    engine::Routine PlayLoading(std::string NameLevel);
    void tomenu();  // start loading the menu and return

    // ---- The parts ----------------------------------------------------------------------------
    PetMotion& motion() { return motion_; }
    const PetMotion& motion() const { return motion_; }
    QuestBook& quests() { return quests_; }
    const QuestBook& quests() const { return quests_; }
    Mischief& mischief() { return mischief_; }
    const Mischief& mischief() const { return mischief_; }
    Rides& rides() { return rides_; }
    const Rides& rides() const { return rides_; }
    LevelEnd& level_end() { return level_end_; }
    const LevelEnd& level_end() const { return level_end_; }
    PetLabels& labels() { return labels_; }
    const PetLabels& labels() const { return labels_; }
    // The scene's row of the level table, read when the pet was created.
    const levels::LevelInfo& level() const { return level_; }

    // Operations props call on the pet directly.
    void Food() { mischief_.Food(); }
    void pridatVazy() { mischief_.pridatVazy(); }
    void rozbitMonitor() { mischief_.rozbitMonitor(); }

    // The controller and animator found at creation and start (nullptr when missing).
    engine::CharacterController* controller() const;
    engine::Animator* animation() const;

    void awake() override;
    void start() override;
    void update() override;
    void late_update() override;  // the back key, after open windows had their turn
    void on_trigger_enter(engine::Object& other) override;
    void on_trigger_exit(engine::Object& other) override;
    void on_collision_enter(const engine::Collision& c) override;
    void on_collision_stay(const engine::Collision& c) override;

    static void bind(engine::ClassBinder<kockaskript>& b);

    // ---- What the parts share -------------------------------------------------------------------
    bool single_player() const;  // "single" read now, as every use does
    void set_shown(const std::vector<engine::ObjectRef>& list, std::size_t i, bool on);
    void play_clip(std::size_t index);
    // One log line per kind of scene mistake: "missing <what>", or the text as it is.
    void missing_once(const std::string& what);
    void scene_mistake_once(const std::string& what);

  private:
    // ---- Dressing (kockaskript.cpp) -----------------------------------------------------------
    // Shows the accessory at `index` of `list`; an index outside the list shows nothing and
    // is logged once per kind (a hand-edited profile must not crash the level).
    void show_at(const std::vector<engine::ObjectRef>& list, int index, const char* kind);
    // The texture at `index`, or "" (logged once per kind) when outside the list.
    std::string texture_at(const std::vector<std::string>& list, int index, const char* kind);
    void out_of_range_once(const char* kind, int index, std::size_t size);
    void dress_clothes();
    void dress_coat();
    void find_scene_kind(bool single);

    PetMotion motion_{*this};
    QuestBook quests_{*this};
    Mischief mischief_{*this};
    Rides rides_{*this};
    LevelEnd level_end_{*this};
    PetLabels labels_{*this};
    levels::LevelInfo level_ = levels::level_info("");  // an unlisted scene's until created
    std::vector<std::string> warned_;                   // kinds already logged
};

}  // namespace game
