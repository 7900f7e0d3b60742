// Every field and operation of the menu, bound in one place under the flat names the menu
// scene's buttons and sliders and the runner use, whichever part holds it.
#include <string>
#include <utility>

#include "engine/anim/animator.h"
#include "engine/anim/legacy_animation.h"
#include "engine/audio/audio_source.h"
#include "engine/core/class_db.h"
#include "engine/core/object.h"
#include "engine/render/mesh_renderer.h"
#include "engine/ui/label.h"
#include "engine/ui/slider.h"
#include "game/menu/mainmenu.h"

namespace game {

namespace {
using K = mainmenu;
}  // namespace

// Registers the menu with the engine's class binder, pairing each string name with a member
// pointer. Members of mainmenu itself bind directly; those of a part bind through two pointers,
// first the part inside the menu, then the member inside the part, so callers need to know only
// the menu component. Being a static member, bind can name the private parts, and it touches no
// menu instance. Numbered families of names are expanded at compile time from index sequences. The
// strings are also what invoke and cancel_invoke receive elsewhere in the menu, so renaming one
// here means changing those calls too.
void mainmenu::bind(engine::ClassBinder<mainmenu>& b) {
    // The scene's references and the menu's own state.
    b.field("tlacitka", &K::tlacitka)
        .field("okno", &K::okno)
        .field("kocka", &K::kocka)
        .field("textury", &K::textury)
        .field("kockaAnimator", &K::kockaAnimator)
        .field("kockaAnimPostavi", &K::kockaAnimPostavi)
        .field("SetQualityLevelSlider", &K::SetQualityLevelSlider)
        .field("SetSoundLevelSlider", &K::SetSoundLevelSlider)
        .field("SetMusicLevelSlider", &K::SetMusicLevelSlider)
        .field("MusicPlayerObject", &K::MusicPlayerObject)
        .field("labelyENG", &K::labelyENG)
        .field("labelyRU", &K::labelyRU)
        .field("labelyBRA", &K::labelyBRA)
        .field("labelyESP", &K::labelyESP)
        .field("labelyTUR", &K::labelyTUR)
        .field("labelyPOL", &K::labelyPOL)
        .field("labelyITA", &K::labelyITA)
        .field("labelyGER", &K::labelyGER)
        .field("labelyIND", &K::labelyIND)
        .field("labelyFRA", &K::labelyFRA)
        .field("labelyProRu", &K::labelyProRu)
        .field("partikly", &K::partikly)
        .field("options", &K::options)
        .field("memory", &K::memory)
        .field("roomName", &K::roomName)
        .field("playerName", &K::playerName)
        .field("poleNAzvuLevelu", &K::poleNAzvuLevelu)
        .method("nastavCoiny", &K::nastavCoiny)
        .method("updateLabel", &K::nastavCoiny);

    // Start-up, settings and languages.
    using S = MenuSettings;
    // Some of these names are used by timers as well as by buttons: start_up schedules
    // "nastavitJazyk" 15 seconds ahead on a first run and nastavitJazyk cancels it by the same
    // string, while google reaches google2 one second later by name. The slider handlers take no
    // value; they read their own slider, which lets start_up call them directly after restoring
    // the stored positions.
    b.method("QualityLevelSlider", &K::settings_, &S::QualityLevelSlider)
        .method("QualitySoundSlider", &K::settings_, &S::QualitySoundSlider)
        .method("QualityMusicSlider", &K::settings_, &S::QualityMusicSlider)
        .method("Options", &K::settings_, &S::Options)
        .method("showLanguages", &K::settings_, &S::showLanguages)
        .method("nastavitJazyk", &K::settings_, &S::nastavitJazyk)
        .method("jinaAnim", &K::settings_, &S::jinaAnim)
        .method("exit", &K::settings_, &S::exit)
        .method("google", &K::settings_, &S::google)
        .method("google2", &K::settings_, &S::google2)
        .method("moregames", &K::settings_, &S::moregames)
        .method("facebook", &K::settings_, &S::facebook)
        .method("youtube", &K::settings_, &S::youtube);
    // The button names come from the language table, so row 0 binds "USA" to pick_language<0> and
    // row 9 binds "FRA" to pick_language<9>. The row number is also the language index kept in the
    // profile, so reordering the table would change what saved profiles mean. The literal 10 has
    // to follow the table's size: a smaller count leaves the last buttons unbound, a larger one
    // reads past the end.
    [&b]<std::size_t... I>(std::index_sequence<I...>) {
        (b.method(std::string(S::languages()[I].button), &K::settings_, &S::pick_language<int(I)>),
         ...);
    }
    (std::make_index_sequence<10>());

    // Level selection and loading.
    using L = LevelSelect;
    // The parts share one flat set of names on the same binder, so a name added here must not
    // repeat one from another part; the wardrobe, for instance, already uses "index". The
    // unnumbered "checkbox" is a method of its own, apart from the numbered ones generated further
    // down.
    b.field("levelyy", &K::levels_, &L::levelyy)
        .field("indexLevely", &K::levels_, &L::indexLevely)
        .field("zamky", &K::levels_, &L::zamky)
        .field("PlayTlacitka", &K::levels_, &L::PlayTlacitka)
        .field("loadingUI", &K::levels_, &L::loadingUI)
        .field("indexCheckboxu", &K::levels_, &L::indexCheckboxu)
        .field("odpocet", &K::levels_, &L::odpocet)
        .field("cas", &K::levels_, &L::cas)
        .field("cas2", &K::levels_, &L::cas2)
        .method("play", &K::levels_, &L::play)
        .method("back", &K::levels_, &L::back)
        .method("nextLevels", &K::levels_, &L::nextLevels)
        .method("PlayLoading", &K::levels_, &L::PlayLoading)
        .method("play2", &K::levels_, &L::play2)
        .method("play3", &K::levels_, &L::play3)
        .method("checkbox", &K::levels_, &L::checkbox);
    // a1 .. a19 in the catalogue's order, and the seven room maps' toggles.
    [&b]<std::size_t... I>(std::index_sequence<I...>) {
        (b.method("a" + std::to_string(I + 1), &K::levels_, &L::a<int(I + 1)>), ...);
    }
    (std::make_index_sequence<19>());
    // The pack counts from 0 while the names and the template arguments count from 1, so both are
    // shifted together: I = 0 binds "checkbox1" to checkbox_n<1>, and I = 6 binds "checkbox7" to
    // checkbox_n<7>. Shifting only one of them would send every toggle to its neighbour's handler.
    [&b]<std::size_t... I>(std::index_sequence<I...>) {
        (b.method("checkbox" + std::to_string(I + 1), &K::levels_, &L::checkbox_n<int(I + 1)>),
         ...);
    }
    (std::make_index_sequence<7>());

    // The wardrobe and shop.
    using W = Wardrobe;
    // Buying and choosing are templates over the item kind, and each instance gets a name of its
    // own. The names do not follow the enumerators: "chooseCat" is the kSkin instance, and
    // "buyBrejle" the kGlasses one. Seven kinds have a buy operation but only six a choose_item
    // one, as kHouse has none here. The numbered "choose" to "choose6" are separate methods, not
    // instances of that template.
    b.field("klobouky", &K::wardrobe_, &W::klobouky)
        .field("kociciDomecky", &K::wardrobe_, &W::kociciDomecky)
        .field("brejle", &K::wardrobe_, &W::brejle)
        .field("flags", &K::wardrobe_, &W::flags)
        .field("collars", &K::wardrobe_, &W::collars)
        .field("pendants", &K::wardrobe_, &W::pendants)
        .field("tlacitkaBuy", &K::wardrobe_, &W::tlacitkaBuy)
        .field("tlacitkaSipky", &K::wardrobe_, &W::tlacitkaSipky)
        .field("klipy", &K::wardrobe_, &W::klipy)
        .field("AnimaceNaKamere", &K::wardrobe_, &W::AnimaceNaKamere)
        .field("clipSource", &K::wardrobe_, &W::clipSource)
        .field("zazoomovany", &K::wardrobe_, &W::zazoomovany)
        .field("index", &K::wardrobe_, &W::index)
        .field("index2", &K::wardrobe_, &W::index2)
        .field("index3", &K::wardrobe_, &W::index3)
        .field("index4", &K::wardrobe_, &W::index4)
        .field("index5", &K::wardrobe_, &W::index5)
        .field("index6", &K::wardrobe_, &W::index6)
        .field("index7", &K::wardrobe_, &W::index7)
        .method("choose", &K::wardrobe_, &W::choose)
        .method("choose2", &K::wardrobe_, &W::choose2)
        .method("choose3", &K::wardrobe_, &W::choose3)
        .method("choose4", &K::wardrobe_, &W::choose4)
        .method("choose5", &K::wardrobe_, &W::choose5)
        .method("choose6", &K::wardrobe_, &W::choose6)
        .method("Kocicidum", &K::wardrobe_, &W::Kocicidum)
        .method("buy", &K::wardrobe_, &W::buy<W::kSkin>)
        .method("buyHat", &K::wardrobe_, &W::buy<W::kHat>)
        .method("buyHouse", &K::wardrobe_, &W::buy<W::kHouse>)
        .method("buyBrejle", &K::wardrobe_, &W::buy<W::kGlasses>)
        .method("buyFlags", &K::wardrobe_, &W::buy<W::kFlag>)
        .method("buyCollar", &K::wardrobe_, &W::buy<W::kCollar>)
        .method("buyPendant", &K::wardrobe_, &W::buy<W::kPendant>)
        .method("chooseCat", &K::wardrobe_, &W::choose_item<W::kSkin>)
        .method("chooseHat", &K::wardrobe_, &W::choose_item<W::kHat>)
        .method("chooseGlasses", &K::wardrobe_, &W::choose_item<W::kGlasses>)
        .method("chooseFlag", &K::wardrobe_, &W::choose_item<W::kFlag>)
        .method("chooseCollar", &K::wardrobe_, &W::choose_item<W::kCollar>)
        .method("choosePendant", &K::wardrobe_, &W::choose_item<W::kPendant>)
        .method("nastavitZpet", &K::wardrobe_, &W::nastavitZpet)
        .method("zaZoomovatKamerou", &K::wardrobe_, &W::zaZoomovatKamerou)
        .method("odZoomovatKamerou", &K::wardrobe_, &W::odZoomovatKamerou)
        .method("Kocicidumzpatky", &K::wardrobe_, &W::Kocicidumzpatky)
        .method("spolecnyProChoose", &K::wardrobe_, &W::spolecnyProChoose)
        .method("pomocnaNaChoose", &K::wardrobe_, &W::pomocnaNaChoose)
        .method("na2", &K::wardrobe_, &W::na2)
        .method("na4", &K::wardrobe_, &W::na4)
        .method("zapniOvladani", &K::wardrobe_, &W::zapniOvladani)
        .method("Kocicidumzpatky2", &K::wardrobe_, &W::Kocicidumzpatky2)
        // The wardrobe's back button, as the back key: the main screen, or the flight back.
        .method("closeWardrobe", &K::wardrobe_, &W::close);
    // right, right2 .. right7 and left, left2 .. left7 in the kinds' order.
    [&b]<std::size_t... I>(std::index_sequence<I...>) {
        // Kind 0 gets no number and the later ones count from 2: k = 0 gives "right", k = 1 gives
        // "right2" and k = 6 gives "right7", so there is no "right1". The number comes from the
        // enumerator's value in W::Kind, so inserting or reordering kinds would silently move the
        // arrow buttons to other items.
        const auto suffix = [](std::size_t k) { return k ? std::to_string(k + 1) : ""; };
        (b.method("right" + suffix(I), &K::wardrobe_, &W::right<W::Kind(I)>), ...);
        (b.method("left" + suffix(I), &K::wardrobe_, &W::left<W::Kind(I)>), ...);
    }(std::make_index_sequence<W::kKinds>());
    // The rating dialog and the reminder.
    b.field("amazon", &K::rating_, &MenuRating::amazon)
        .method("rate", &K::rating_, &MenuRating::rate)
        .method("OnRatePopUpClose", &K::rating_, &MenuRating::OnRatePopUpClose)
        .method("notifikace", &K::rating_, &MenuRating::notifikace);
    // The rewarded coins, the ad panel and the menu's ad cool-down.
    using A = MenuAds;
    // "Reklama" the field and "reklama" the method differ only in the case of the first letter, so
    // spelling matters when wiring either. "ReklamaFalse" has to stay bound: reklama schedules it
    // by name 60 seconds ahead, and without it the flag would stay true and each later call to
    // reklama would return at once.
    b.field("AD", &K::ads_, &A::AD)
        .field("Reklama", &K::ads_, &A::Reklama)
        .method("Get250Coins", &K::ads_, &A::Get250Coins)
        .method("ReklamaRewards", &K::ads_, &A::ReklamaRewards)
        .method("OffADPlane", &K::ads_, &A::OffADPlane)
        .method("reklama", &K::ads_, &A::reklama)
        .method("ReklamaFalse", &K::ads_, &A::ReklamaFalse);
}

}  // namespace game
