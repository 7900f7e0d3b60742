// Every field and operation of the menu, bound in one place under the flat names the menu
// scene's buttons and sliders and the runner use, whichever part holds it.
#include <string>
#include <utility>

#include "engine/anim/animator.h"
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
    [&b]<std::size_t... I>(std::index_sequence<I...>) {
        (b.method(std::string(S::languages()[I].button), &K::settings_, &S::pick_language<int(I)>),
         ...);
    }
    (std::make_index_sequence<10>());

    // Level selection and loading.
    using L = LevelSelect;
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
        .method("play3", &K::levels_, &L::play3)
        .method("checkbox", &K::levels_, &L::checkbox);
    // a1 .. a19 in the catalogue's order, and the seven room maps' toggles.
    [&b]<std::size_t... I>(std::index_sequence<I...>) {
        (b.method("a" + std::to_string(I + 1), &K::levels_, &L::a<int(I + 1)>), ...);
    }
    (std::make_index_sequence<19>());
    [&b]<std::size_t... I>(std::index_sequence<I...>) {
        (b.method("checkbox" + std::to_string(I + 1), &K::levels_, &L::checkbox_n<int(I + 1)>),
         ...);
    }
    (std::make_index_sequence<7>());

    // wardrobe part: the wardrobe's fields and operations (choose, right, left, buy...).
    // The rating dialog and the reminder.
    b.field("amazon", &K::rating_, &MenuRating::amazon)
        .method("rate", &K::rating_, &MenuRating::rate)
        .method("OnRatePopUpClose", &K::rating_, &MenuRating::OnRatePopUpClose)
        .method("notifikace", &K::rating_, &MenuRating::notifikace);
}

}  // namespace game
