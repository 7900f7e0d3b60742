// One list of every game component class, so that a scene file can name them.
#include "game/register_types.h"

#include "engine/behaviour/behaviour_registry.h"
#include "engine/core/class_db.h"
#include "game/ads/chart_boost_c.h"
#include "game/ads/house_ad_card.h"
#include "game/ads/music_player.h"
#include "game/ads/poutac.h"
#include "game/ads/poutac_id.h"
#include "game/ads/show_ad.h"
#include "game/menu/button_click.h"
#include "game/menu/canvas_slider_colors.h"
#include "game/menu/get_memory.h"
#include "game/menu/help_panel.h"
#include "game/menu/hide_after_active.h"
#include "game/menu/loading.h"
#include "game/menu/mainmenu.h"
#include "game/menu/play_anim_on_ui_button.h"
#include "game/menu/pokud_mp.h"
#include "game/menu/quit_on_escape_or_back.h"
#include "game/menu/screenshots.h"
#include "game/menu/select_difficulty.h"
#include "game/menu/skriptnahvezdy.h"
#include "game/menu/typhry.h"
#include "game/pet/kockaskript.h"
#include "game/props/animation_on_off.h"
#include "game/props/balonek_bum.h"
#include "game/props/burn_effect.h"
#include "game/props/change_animation.h"
#include "game/props/current_p_trigger.h"
#include "game/props/current_position.h"
#include "game/props/destructible.h"
#include "game/props/hide_show_render.h"
#include "game/props/horeni2.h"
#include "game/props/in_same_layer_trigger.h"
#include "game/props/kamera.h"
#include "game/props/leftovers.h"
#include "game/props/material_change.h"
#include "game/props/mic_trigger.h"
#include "game/props/movement.h"
#include "game/props/optimal.h"
#include "game/props/padajici_cedule.h"
#include "game/props/pavouk_life.h"
#include "game/props/player.h"
#include "game/props/pohyblivy_objekty.h"
#include "game/props/puff.h"
#include "game/props/quest_cue.h"
#include "game/props/random_rotate.h"
#include "game/props/rotace_z.h"
#include "game/props/rotate.h"
#include "game/props/rozbita_tv.h"
#include "game/props/score_object.h"
#include "game/props/set_patrol_points.h"
#include "game/props/shard_life.h"
#include "game/props/simple_face_camera.h"
#include "game/props/spadnutinazem.h"
#include "game/props/swich_state_ai.h"
#include "game/props/test_mera_ch.h"
#include "game/props/third_person_camera2.h"
#include "game/props/trigger_skeleton.h"
#include "game/props/voda.h"
#include "game/props/voda_nadrz.h"

namespace game {

// Fills two engine registries: components go into ClassDb under a written name, behaviour triggers
// into BehaviourRegistry without one. No component is created here; the calls only make the types
// known. It has to run before a scene that names these classes is loaded. A new component needs
// its header included above and one add line below.
void register_types() {
    // The flag is a function static, so it lasts for the whole run, and it is set before the first
    // add. A second call therefore returns at once, and the duplicate check in the class database
    // is not set off by registering the same list twice.
    static bool done = false;
    if (done) return;
    done = true;
    // A reference to the one shared database, not a copy: the adds below have to reach the
    // instance the engine reads from.
    auto& db = engine::ClassDb::global();
    // The template argument picks the C++ type and the string is the name scene files use. The
    // compiler does not compare the two, so a class can be renamed in C++ while its string stays,
    // and existing scenes still find it. Changing a string breaks the scenes that use the old one.
    // Upper and lower case are kept as the class has them, as in "mainmenu" beside "MusicPlayer".
    db.add<GetMemory>("GetMemory");
    db.add<HideAfterActive>("HideAfterActive");
    db.add<HelpPanel>("HelpPanel");
    db.add<mainmenu>("mainmenu");
    db.add<Loading>("Loading");
    db.add<skriptnahvezdy>("skriptnahvezdy");
    db.add<typhry>("typhry");
    db.add<PokudMp>("PokudMp");
    db.add<MusicPlayer>("MusicPlayer");
    db.add<ShowAD>("ShowAD");
    db.add<ChartBoostC>("ChartBoostC");
    db.add<HouseAdCard>("HouseAdCard");
    db.add<SelectDifficulty>("SelectDifficulty");
    db.add<play_anim_on_ui_button>("play_anim_on_ui_button");
    db.add<CanvasSliderColors>("CanvasSliderColors");
    db.add<ButtonClick>("ButtonClick");
    db.add<QuitOnEscapeOrBack>("QuitOnEscapeOrBack");
    db.add<screenshots>("screenshots");
    db.add<kockaskript>("kockaskript");
    db.add<Destructible>("Destructible");
    // Code may also depend on these classes by the method names they bind: Spadnutinazem schedules
    // its own "nacteni" and "najitHrace" by string, so those bindings must stay in step with the
    // calls.
    db.add<Spadnutinazem>("Spadnutinazem");
    db.add<rozbitaTV>("rozbitaTV");
    db.add<ShardLife>("ShardLife");
    db.add<Puff>("Puff");
    db.add<Leftovers>("Leftovers");
    db.add<QuestCue>("QuestCue");
    db.add<balonekBum>("balonekBum");
    db.add<voda>("voda");
    db.add<micTrigger>("micTrigger");
    db.add<ScoreObject>("ScoreObject");
    db.add<pohyblivyObjekty>("pohyblivyObjekty");
    db.add<horeni2>("horeni2");
    db.add<padajiciCedule>("padajiciCedule");
    db.add<PavoukLife>("PavoukLife");
    db.add<BurnEffect>("BurnEffect");
    db.add<vodaNadrz>("vodaNadrz");
    db.add<animationON_Off>("animationON_Off");
    db.add<Poutac>("Poutac");
    db.add<poutacID>("poutacID");
    db.add<SwichStateAi>("SwichStateAi");
    db.add<CurrentPosition>("CurrentPosition");
    db.add<CurrentPTrigger>("CurrentPTrigger");
    db.add<ChangeAnimation>("ChangeAnimation");
    db.add<SetPatrolPoints>("SetPatrolPoints");
    db.add<Player>("Player");
    // Conditions the townspeople's state machines may wait for, by their display names.
    auto& behaviours = engine::BehaviourRegistry::global();
    // No string is passed here because a trigger supplies its own name: TriggerSkeleton returns
    // "Skeleton" from default_name, so a state machine asks for "Skeleton" and not for the class
    // name. Changing default_name therefore changes what the machines' data must say.
    behaviours.add_trigger<InSameLayerTrigger>();
    behaviours.add_trigger<TriggerSkeleton>();
    // The cameras and view components of the levels.
    db.add<kamera>("kamera");
    db.add<Optimal>("Optimal");
    db.add<HideShowRender>("HideShowRender");
    db.add<SimpleFaceCamera>("SimpleFaceCamera");
    db.add<ThirdPersonCamera2>("ThirdPersonCamera2");
    db.add<test_mera_ch>("test_mera_ch");
    db.add<Rotate>("Rotate");
    db.add<randomRotate>("randomRotate");
    db.add<movement>("movement");
    db.add<MaterialChange>("MaterialChange");
    db.add<rotace_z>("rotace_z");
}

}  // namespace game
