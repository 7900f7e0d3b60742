// The wardrobe's table of kinds, browsing, buying and choosing, the worn look, and the camera
// flights of the close-up and the house view.
#include "game/menu/wardrobe.h"

#include "engine/anim/animator.h"
#include "engine/anim/legacy_animation.h"
#include "engine/audio/audio_source.h"
#include "engine/core/object.h"
#include "engine/core/services.h"
#include "engine/prefs/prefs.h"
#include "engine/render/mesh_renderer.h"
#include "game/menu/mainmenu.h"
#include "game/profile/profile_keys.h"

namespace game {

namespace {
namespace pk = profile;
using W = Wardrobe;

// Rows are indexed by Kind. The numbers are the pair, the entry count, the free entries and the
// price: hats have entries 0 to 17, of which only 0 is free, and the others cost 500 each. Skins
// have no item list because their look is a texture.
constexpr std::array<WardrobeKind, W::kKinds> kTable = {{
    {W::kSkin, "skin", 9, 2, 2000, "", pk::kSkin, &W::index, nullptr, "A_cry"},
    {W::kHat, "hat", 18, 1, 500, pk::kCepicePrefix, pk::kCepice, &W::index2, &W::klobouky,
     "A_cry"},
    {W::kHouse, "house", 5, 0, 5000, pk::kDomecekPrefix, "", &W::index3, &W::kociciDomecky, ""},
    {W::kGlasses, "glasses", 34, 1, 500, pk::kBrejlePrefix, pk::kBrejle, &W::index4, &W::brejle,
     "B_cry"},
    {W::kFlag, "flag", 28, 1, 500, pk::kFlagsPrefix, pk::kFlags, &W::index5, &W::flags, "A_cry"},
    {W::kCollar, "collar", 26, 1, 500, pk::kCollarPrefix, pk::kCollar, &W::index6, &W::collars,
     "B_cry"},
    {W::kPendant, "pendant", 17, 1, 500, pk::kPendantPrefix, pk::kPendant, &W::index7,
     &W::pendants, "B_cry"},
}};

// Runs at compile time. Code here looks rows up by Kind and derives button and arrow numbers from
// pair, so a row out of place would give one kind the keys, price and buttons of another.
constexpr bool table_in_order() {
    for (std::size_t k = 0; k < kTable.size(); ++k)
        if (kTable[k].pair != k || kTable[k].free_entries >= kTable[k].entries ||
            kTable[k].price <= 0)
            return false;
    return true;
}
static_assert(table_in_order(), "kinds sit at their pair's place, each with a paid entry");
// The last entries agree with the owned keys the first start writes (Part of the profile).
static_assert(kTable[W::kSkin].last() == pk::kLastBoughtCoat &&
              kTable[W::kSkin].free_entries == pk::kFirstBoughtCoat);
static_assert(kTable[W::kHat].last() == pk::kLastBoughtHat);
static_assert(kTable[W::kHouse].last() == pk::kLastHouseFlag);
// The profile's last glasses number is 34, one beyond the table's last entry, 33. Collars differ
// in the same way, 26 against 25. Changing either count means changing both sides.
static_assert(kTable[W::kGlasses].last() == pk::kLastGlassesFlag - 1);
static_assert(kTable[W::kFlag].last() == pk::kLastFlagFlag);
static_assert(kTable[W::kCollar].last() == pk::kLastCollarFlag - 1);
static_assert(kTable[W::kPendant].last() == pk::kLastPendantFlag);
static_assert(kTable[W::kHouse].chosen.empty() && kTable[W::kHouse].cry.empty(),
              "houses are bought, never worn");
static_assert(2 * W::kKinds == 14, "seven pairs of buttons and of arrows");

constexpr std::size_t kAllButtons = 2 * W::kKinds;  // "no button" for only_button
}  // namespace

const std::array<WardrobeKind, Wardrobe::kKinds>& Wardrobe::kinds() {
    return kTable;
}

// ---- Small pieces ---------------------------------------------------------------------------

std::string Wardrobe::owned_key(Kind k, int n) const {
    return pk::family_key(kTable[k].owned, n);
}

int Wardrobe::stored(std::string_view key) const {
    return menu_.services().prefs().get_int(key);
}

void Wardrobe::store(std::string_view key, int value) {
    menu_.services().prefs().set_int(key, value);
}

// The free check comes first, so a free entry needs no owned key: skins 0 and 1 are available at
// once, while skin 2 depends on its key.
bool Wardrobe::available(Kind k, int n) const {
    return n < kTable[k].free_entries || stored(owned_key(k, n)) != 0;
}

// Null tells the callers that the kind has no stage objects, so show_item and show_all_items do
// nothing for skins.
std::vector<engine::ObjectRef>* Wardrobe::items(Kind k) {
    return kTable[k].items ? &(this->*kTable[k].items) : nullptr;
}

void Wardrobe::show_item(Kind k, int n, bool on) {
    std::vector<engine::ObjectRef>* list = items(k);
    if (!list) return;
    // Stored positions are used as they are; one a hand-edited profile put out of range shows
    // nothing rather than something else.
    if (n < 0 || std::size_t(n) >= list->size()) {
        menu_.missing_once(std::string(kTable[k].name) + " " + std::to_string(n));
        return;
    }
    if (engine::Object* o = (*list)[std::size_t(n)].get()) o->set_active(on);
}

void Wardrobe::show_all_items(Kind k, bool on) {
    if (std::vector<engine::ObjectRef>* list = items(k))
        for (engine::ObjectRef& r : *list)
            if (engine::Object* o = r.get()) o->set_active(on);
}

// Either failure is reported and leaves the pet in the coat it had.
void Wardrobe::set_coat(int n) {
    engine::MeshRenderer* pet = menu_.kocka.get();
    if (!pet) {
        menu_.missing_once("kocka");
        return;
    }
    if (n < 0 || std::size_t(n) >= menu_.textury.size()) {
        menu_.missing_once("textury " + std::to_string(n));
        return;
    }
    pet->main_texture = menu_.textury[std::size_t(n)];
}

void Wardrobe::show_button(std::size_t i, bool on) {
    if (i < tlacitkaBuy.size() && tlacitkaBuy[i])
        tlacitkaBuy[i]->set_active(on);
    else
        menu_.missing_once("tlacitkaBuy " + std::to_string(i));
}

void Wardrobe::show_arrow(std::size_t i, bool on) {
    if (i < tlacitkaSipky.size() && tlacitkaSipky[i])
        tlacitkaSipky[i]->set_active(on);
    else
        menu_.missing_once("tlacitkaSipky " + std::to_string(i));
}

void Wardrobe::only_arrows(std::size_t kind) {
    // Halving the index gives the pair: for hats, kind 1, arrows 2 and 3 show and the other twelve
    // hide. kKinds, 7, matches none, since 13 / 2 is 6.
    for (std::size_t i = 0; i < kAllButtons; ++i)
        show_arrow(i, i / 2 == kind);
}

void Wardrobe::only_button(std::size_t button) {
    for (std::size_t i = 0; i < kAllButtons; ++i)
        show_button(i, i == button);
}

// Exactly one button of the pair is left showing, so an entry offers either choosing or buying.
// Buttons of other kinds are not touched.
void Wardrobe::choose_or_buy(Kind k, bool can_choose) {
    show_button(kTable[k].choose_button(), can_choose);
    show_button(kTable[k].buy_button(), !can_choose);
}

void Wardrobe::play_clip(Clip c) {
    engine::AudioSource* source = clipSource.get();
    if (!source || c >= klipy.size()) {
        menu_.missing_once("clip " + std::to_string(c) + " (klipy) or its clipSource");
        return;
    }
    source->play_one_shot(klipy[c]);
}

void Wardrobe::set_stand_up(bool on) {
    if (engine::Animator* a = menu_.kockaAnimPostavi.get())
        a->set_bool(mainmenu::kStandUp, on);
    else
        menu_.missing_once("kockaAnimPostavi");
}

// Null covers both a missing component and a missing clip. Callers then skip only the animation
// and still change controls, flags and screen, so the menu does not wait for a flight that cannot
// play.
engine::LegacyAnimation* Wardrobe::camera(std::string_view clip) {
    engine::LegacyAnimation* a = AnimaceNaKamere.get();
    if (!a) {
        menu_.missing_once("AnimaceNaKamere");
        return nullptr;
    }
    if (a->has_clip(clip)) return a;
    menu_.missing_once("camera clip " + std::string(clip));
    return nullptr;
}

// ---- The menu's start -----------------------------------------------------------------------

void Wardrobe::restore_from_profile() {
    // Houses have no worn key, so index3 keeps the value it has.
    for (std::size_t k = 0; k < kKinds; ++k)
        if (!kTable[k].chosen.empty()) position(Kind(k)) = stored(kTable[k].chosen);
    for (Kind k : {kHat, kFlag, kGlasses, kCollar})
        show_item(k, stored(kTable[k].chosen), true);
    // Collar 0 stands for no collar, and a pendant is shown only with one.
    if (stored(pk::kCollar) != 0) show_item(kPendant, stored(pk::kPendant), true);
    set_coat(stored(pk::kSkin));
}

void Wardrobe::hide_skin_buy() {
    show_button(kTable[kSkin].buy_button(), false);
}

// ---- Browsing, buying, choosing -------------------------------------------------------------

void Wardrobe::browse(Kind k, int step) {
    // The pendant sits on the collar: without one there is nothing to browse.
    if (k == kPendant && index6 == 0) return;
    // A reference to the index field itself, so the steps below move the stored position. For
    // collars it is the same variable as index6, which the pendant check further down reads after
    // the move.
    int& at = position(k);
    if (k != kSkin) show_item(k, at, false);
    const int last = kTable[k].last();
    // Browsing wraps at both ends: from hat 17 a step right gives 0, and from 0 a step left gives
    // 17. Using >= and <= also brings a position restored from outside the range back into it.
    if (step > 0)
        at = at >= last ? 0 : at + 1;
    else
        at = at <= 0 ? last : at - 1;
    choose_or_buy(k, available(k, at));
    // Stepping onto collar 0 hides the pendant, and stepping off it brings back the browsed
    // pendant.
    if (k == kCollar) show_item(kPendant, index7, index6 != 0);
    if (k == kSkin)
        set_coat(at);
    else
        show_item(k, at, true);
}

void Wardrobe::buy(Kind k) {
    const WardrobeKind& kind = kTable[k];
    // Having exactly the price is enough: 500 coins buy a hat and leave 0. A refusal changes
    // nothing but the sound.
    if (stored(pk::kCoins) < kind.price) {
        play_clip(kClipRefuse);
        return;
    }
    // Only the owned key is written. The item becomes the worn one later, through choose_item or
    // nastavitZpet.
    store(owned_key(k, position(k)), pk::kYes);
    pk::add_coins(menu_.services().prefs(), -kind.price);
    // Has to follow the deduction, as the label would otherwise be refreshed from the old balance.
    menu_.nastavCoiny();
    choose_or_buy(k, true);
    play_clip(kClipBuy);
}

void Wardrobe::choose_item(Kind k) {
    const WardrobeKind& kind = kTable[k];
    if (kind.chosen.empty()) return;  // houses
    menu_.play_pet_state(kind.cry);
    if (k == kSkin) store(kind.chosen, index);
    pomocnaNaChoose();
    if (k != kSkin) store(kind.chosen, position(k));
    // Comes after the stores above, because it redraws the pet from the profile; run earlier, it
    // would put the previous item back on the stage.
    nastavitZpet();
}

void Wardrobe::nastavitZpet() {
    // A browsed skin is adopted only when its owned key holds kYes. Otherwise the stored skin
    // stays, and the next line takes the tried-on coat off the pet.
    if (stored(owned_key(kSkin, index)) == pk::kYes) store(pk::kSkin, index);
    set_coat(stored(pk::kSkin));
    // Clears the stage first, so an item that was only being tried on does not stay next to the
    // worn one.
    for (Kind k : {kHat, kGlasses, kFlag, kCollar, kPendant})
        show_all_items(k, false);
    // Goes through all five kinds, not just the open category: a collar bought earlier but never
    // chosen is put on when the hats are left, if it is still the browsed one. The loop below
    // reads these keys, so the order matters.
    for (Kind k : {kHat, kGlasses, kFlag, kCollar, kPendant})
        if (stored(owned_key(k, position(k))) == pk::kYes) store(kTable[k].chosen, position(k));
    for (Kind k : {kHat, kFlag, kGlasses, kCollar})
        show_item(k, stored(kTable[k].chosen), true);
    if (stored(pk::kCollar) != 0) show_item(kPendant, stored(pk::kPendant), true);
    menu_.show_control(kStageButtons, true);
}

// ---- Categories -----------------------------------------------------------------------------

void Wardrobe::spolecnyProChoose() {
    menu_.show_controls({kPanelLeft, kPanelRight, kPanelBottom}, true);
    menu_.show_controls({kMainButtons, kLanguageButtons}, false);
    menu_.show_quality_slider(false);
    // back() depends on this: in Category it closes the panels opened here through
    // pomocnaNaChoose.
    screen_ = Screen::Category;
}

void Wardrobe::far_view() {
    // Does nothing unless the close-up is on, so skins, hats and flags can call it whichever
    // category was open before.
    odZoomovatKamerou();
}

void Wardrobe::choose() {
    spolecnyProChoose();
    menu_.restart_idle_timer(1.0f, 8.0f);
    // Shows the browsed skin, which can differ from the worn one after an earlier visit.
    set_coat(index);
    menu_.show_particles(false);
    for (std::size_t c : kSkinExtras)
        menu_.show_control(c, true);
    menu_.show_controls({kMenuRow, kOptionsPanel, kStageButtons}, false);
    only_arrows(kSkin);
    only_button(kTable[kSkin].choose_button());
    far_view();
}

void Wardrobe::choose2() {
    spolecnyProChoose();
    menu_.restart_idle_timer(1.0f, 8.0f);
    // The worn hat may be another entry than the browsed one, so all are hidden before one is
    // shown. The other item categories do the same.
    show_all_items(kHat, false);
    show_item(kHat, index2, true);
    only_arrows(kHat);
    only_button(kTable[kHat].choose_button());
    far_view();
}

void Wardrobe::choose3() {
    spolecnyProChoose();
    menu_.cancel_idle_timer();
    na2();
    // Has no effect when the camera is already close, so going from glasses to collars or pendants
    // does not replay the flight.
    zaZoomovatKamerou();
    show_all_items(kGlasses, false);
    show_item(kGlasses, index4, true);
    only_arrows(kGlasses);
    only_button(kTable[kGlasses].choose_button());
}

void Wardrobe::choose4() {
    spolecnyProChoose();
    menu_.cancel_idle_timer();
    na4();
    show_all_items(kFlag, false);
    show_item(kFlag, index5, true);
    only_arrows(kFlag);
    only_button(kTable[kFlag].choose_button());
    far_view();
}

void Wardrobe::choose5() {
    spolecnyProChoose();
    menu_.cancel_idle_timer();
    na2();
    zaZoomovatKamerou();
    show_all_items(kCollar, false);
    show_item(kCollar, index6, true);
    // The pendant is hidden only when the browsed collar is 0; otherwise its state is left alone.
    if (index6 == 0) show_item(kPendant, index7, false);
    only_arrows(kCollar);
    only_button(kTable[kCollar].choose_button());
}

void Wardrobe::choose6() {
    spolecnyProChoose();
    menu_.cancel_idle_timer();
    na2();
    zaZoomovatKamerou();
    show_all_items(kPendant, false);
    // Without a collar the pendant has nothing to hang on, so none shows (as on a level).
    if (index6 != 0) show_item(kPendant, index7, true);
    only_arrows(kPendant);
    // Without a collar, kAllButtons matches no index and both pendant buttons stay hidden. browse
    // refuses to step in that case too.
    only_button(index6 != 0 ? kTable[kPendant].choose_button() : kAllButtons);
}

// Closes whichever category is open, so the skin extras are hidden even if another kind was
// showing. The camera is not moved: a close-up lasts until odZoomovatKamerou runs. back() comes
// through here as well, so it also plays the choice sound.
void Wardrobe::pomocnaNaChoose() {
    menu_.show_particles(true);
    menu_.show_controls({kPanelLeft, kPanelRight, kPanelBottom, kLanguageButtons}, false);
    for (std::size_t c : kSkinExtras)
        menu_.show_control(c, false);
    menu_.show_controls({kMainButtons, kCoinBar, kMenuRow}, true);
    play_clip(kClipChoose);
    menu_.show_quality_slider(true);
    screen_ = Screen::Main;
}

void Wardrobe::na2() {
    menu_.idle_pose(2);  // "menu_idle2"
}

void Wardrobe::na4() {
    menu_.idle_pose(1);  // "menu_idle1"
}

// ---- The camera ---------------------------------------------------------------------------

void Wardrobe::zaZoomovatKamerou() {
    if (zazoomovany) return;
    set_stand_up(true);
    // Set before the clip is looked up, so the flag follows the stand-up pose even when the
    // animation is missing.
    zazoomovany = true;
    if (engine::LegacyAnimation* a = camera(kCloseUpClip)) {
        // The last flight out left the clip at speed -1, so speed and time are both reset for it
        // to run forwards from its start.
        a->stop(kCloseUpClip);
        a->set_speed(kCloseUpClip, 1.0f);
        a->set_time(kCloseUpClip, 0.0f);
        a->play(kCloseUpClip);
    }
}

void Wardrobe::odZoomovatKamerou() {
    if (!zazoomovany) return;
    set_stand_up(false);
    if (engine::LegacyAnimation* a = camera(kCloseUpClip)) {
        a->set_speed(kCloseUpClip, -1.0f);
        // Played backwards, the clip has to begin at its end; from time 0 there would be nothing
        // left to run.
        a->set_time(kCloseUpClip, a->length(kCloseUpClip));
        a->play(kCloseUpClip);
    }
    zazoomovany = false;
}

// ---- The house view -----------------------------------------------------------------------

void Wardrobe::Kocicidum() {
    menu_.show_particles(false);
    menu_.show_all_controls(false);
    // Sets neither speed nor time, and relies on Kocicidumzpatky2 having left the clip at speed 1
    // and time 0 after an earlier visit.
    if (engine::LegacyAnimation* a = camera(kHouseClip)) a->play(kHouseClip);
    // The controls return after a fixed five seconds, not on a signal from the clip, so a clip of
    // another length needs kFlightSeconds changed with it.
    menu_.invoke("zapniOvladani", kFlightSeconds);
    screen_ = Screen::HouseFlight;
}

void Wardrobe::zapniOvladani() {
    // Clears all seven pairs, since a category visited earlier may have left its own showing. Only
    // the houses' pair, numbers 4 and 5, is switched on again below.
    for (std::size_t i = 0; i < kAllButtons; ++i) {
        show_arrow(i, false);
        show_button(i, false);
    }
    menu_.show_quality_slider(false);
    // House 0's ownership, whichever house is browsed: the view opens on its buttons.
    choose_or_buy(kHouse, stored(owned_key(kHouse, 0)) == pk::kYes);
    show_arrow(kTable[kHouse].left_arrow(), true);
    show_arrow(kTable[kHouse].right_arrow(), true);
    menu_.show_controls({kPanelLeft, kPanelRight, kPanelBottom, kHouseBack, kHouseTitle,
                         kHouseCoins},
                        true);
    menu_.show_control(kMenuRow, false);
    screen_ = Screen::House;
}

void Wardrobe::Kocicidumzpatky() {
    // Prepares the same clip to run from its end back to the start, so the return flight needs no
    // clip of its own.
    if (engine::LegacyAnimation* a = camera(kHouseClip)) {
        a->set_speed(kHouseClip, -1.0f);
        a->set_time(kHouseClip, a->length(kHouseClip));
    }
    menu_.show_all_controls(false);
    if (engine::LegacyAnimation* a = camera(kHouseClip)) a->play(kHouseClip);
    menu_.invoke("Kocicidumzpatky2", kFlightSeconds);
    // Until Kocicidumzpatky2 runs, back() swallows the key, so a second press cannot start another
    // flight.
    screen_ = Screen::FlightBack;
}

void Wardrobe::Kocicidumzpatky2() {
    menu_.show_particles(true);
    // Undoes the reversal, as Kocicidum plays the clip with whatever speed and time it finds.
    if (engine::LegacyAnimation* a = camera(kHouseClip)) {
        a->stop(kHouseClip);
        a->set_speed(kHouseClip, 1.0f);
        a->set_time(kHouseClip, 0.0f);
    }
    // Everything is shown first and the exceptions are hidden after it; the other way round, the
    // exceptions would reappear. The side and bottom panels and the house back button are not
    // among them, and put_away deals with those.
    menu_.show_all_controls(true);
    for (std::size_t c : kAfterHouse)
        menu_.show_control(c, false);
    menu_.show_control(kMenuRow, true);
    show_button(kTable[kHouse].choose_button(), false);
    show_button(kTable[kHouse].buy_button(), false);
    show_arrow(kTable[kHouse].left_arrow(), false);
    show_arrow(kTable[kHouse].right_arrow(), false);
    menu_.show_quality_slider(true);
    screen_ = Screen::Main;
}

bool Wardrobe::put_away() {
    bool any = false;
    // The control is asked first and the result is kept, so one shown control is enough to have
    // all four hidden. With none shown, back() reports false on the main screen.
    for (std::size_t c : kWardrobeOnly)
        any = menu_.control_shown(c) || any;
    if (any)
        for (std::size_t c : kWardrobeOnly)
            menu_.show_control(c, false);
    return any;
}

bool Wardrobe::back() {
    switch (screen_) {
        case Screen::Category:
            // As leaving by a choice, without wearing anything new that was not bought.
            pomocnaNaChoose();
            // Unlike choose_item, nothing is stored beforehand, so a browsed entry is kept only if
            // its owned key says it was bought.
            nastavitZpet();
            return true;
        case Screen::House:
            Kocicidumzpatky();
            return true;
        case Screen::HouseFlight:
        case Screen::FlightBack:
            return true;  // the flight finishes first
        case Screen::Main:
            return put_away();
    }
    // Each Screen value returns inside the switch, so this only gives the function an ending for a
    // value outside the enumeration.
    return false;
}

}  // namespace game
