// The banner strip's start-up, its rotation through the profile, taps and the back key. Stored
// numbers are trusted only as far as the banners go: an edited profile or scene ends in a log
// line and a banner of the list (or none), never outside it.
#include "game/ads/poutac.h"

#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/services.h"
#include "engine/device/device_host.h"
#include "engine/input/input.h"
#include "engine/prefs/prefs.h"
#include "engine/scene/scene_manager.h"
#include "game/menu/store_links.h"
#include "game/profile/level_catalogue.h"
#include "game/profile/profile_keys.h"

namespace game {

namespace pk = profile;

namespace {
constexpr std::string_view kNext = "NextReklama";
}  // namespace

Poutac::Poutac() : amazon(store_links::kAmazonBuild) {}

void Poutac::bind(engine::ClassBinder<Poutac>& b) {
    b.field("poutac", &Poutac::poutac)
        .field("ID_hry", &Poutac::ID_hry)
        .field("Index", &Poutac::Index)
        .field("Index2", &Poutac::Index2)
        .field("PocetPoutacu", &Poutac::PocetPoutacu)
        .field("PoutacIndex", &Poutac::PoutacIndex)
        .field("amazon", &Poutac::amazon)
        .field("reset", &Poutac::reset)
        .field("cislo", &Poutac::cislo)
        .method("NextReklama", &Poutac::NextReklama)
        .method("Odkliknuto", &Poutac::Odkliknuto)
        .method("ShowAd", &Poutac::ShowAd)
        .method("Kontrola", &Poutac::Kontrola)
        .method("poutacRandom", &Poutac::poutacRandom)
        .method("invisible", &Poutac::invisible);
}

void Poutac::start() {
    // The Amazon build promotes nothing, and touches none of the banner's keys.
    if (amazon) return;
    PocetPoutacu = int(poutac.size());
    if (PocetPoutacu == 0) {
        complain("poutac lists no banners; the strip hides");
        invisible();
        return;
    }
    if (ID_hry.size() < poutac.size())
        complain("ID_hry has " + std::to_string(ID_hry.size()) + " packages for " +
                 std::to_string(poutac.size()) + " banners; a tap on the others opens no store");

    engine::Prefs& prefs = services().prefs();
    reset = prefs.get_int(pk::kFirstStart) == 0;
    if (reset) {
        prefs.set_int(pk::kFirstStart, 1);
        prefs.delete_key(pk::kFirstStartGame);
        for (int i = 0; i < PocetPoutacu; ++i)
            prefs.set_int(pk::family_key(pk::kVypnoutPrefix, i), 0);
        prefs.set_int(pk::kPoutac, 0);
        prefs.set_int(pk::kIndex, 0);
        prefs.set_int(pk::kIndexNahoda, 0);
    }

    if (all_switched_off()) return;
    // A start that lasts a second counts: the next one moves on instead of repeating banner 0.
    invoke("poutacRandom", kSettledSeconds);

    PoutacIndex = prefs.get_int(pk::kPoutac);
    if (PoutacIndex == 0) {
        Index = 0;
        prefs.set_int(pk::kIndex, 0);
    } else if (PoutacIndex == 1) {
        const int64_t stored = prefs.get_int(pk::kIndexNahoda);
        if (stored < 0 || stored > kHiddenStart)
            complain("stored indexNahoda " + std::to_string(stored) +
                     " is outside 0..2; the count starts again at 0");
        const int32_t n = stored < 0 || stored + 1 > kHiddenStart ? 0 : int32_t(stored + 1);
        prefs.set_int(pk::kIndexNahoda, n);
        Index2 = n;
        if (n == kHiddenStart) {
            invisible();
            return;
        }
        advance_from_stored();
    }
    clear_switched_off();
    Kontrola();
    if (services().scenes().active_scene() == levels::kMenu) ShowAd();
}

void Poutac::update() {
    // Read, not taken: the menu's own windows still answer the same press. A dialog that took
    // the key before this update (the rating question) keeps the banner where it is.
    if (services().input().back()) NextReklama();
}

void Poutac::NextReklama() {
    if (amazon) return;
    cancel_invoke(kNext);
    cislo = 0;
    PocetPoutacu = int(poutac.size());
    show_banner(Index, false);
    if (all_switched_off()) return;
    advance_from_stored();
    clear_switched_off();
    Kontrola();
    if (services().scenes().active_scene() == levels::kMenu) ShowAd();
}

void Poutac::Odkliknuto() {
    if (amazon) return;
    invoke("invisible", kTapHideSeconds);
    if (Index < 0 || std::size_t(Index) >= poutac.size()) {
        complain("Index " + std::to_string(Index) + " is no banner of poutac; nothing opened");
        return;
    }
    const std::size_t i = std::size_t(Index);
    if (i < ID_hry.size() && !ID_hry[i].empty())
        services().device().open_url(std::string(kStoreLinkPrefix) + ID_hry[i]);
    else
        complain("ID_hry has no package for banner " + std::to_string(i) +
                 "; no store page opened");
    // Switched off all the same, as when the phone has no store to open the page in.
    services().prefs().set_int(pk::family_key(pk::kVypnoutPrefix, Index), pk::kYes);
}

void Poutac::ShowAd() {
    if (amazon) return;
    // Kontrola does not look at banner 0 again after wrapping, so it may take a second turn;
    // a list with nothing left to show (empty entries in the scene) must not turn for ever.
    for (std::size_t turn = 0; ; ++turn) {
        invoke(kNext, kPeriodSeconds);
        keep_index_in_range();
        if (banner(Index)) break;
        if (turn > poutac.size()) {
            complain("no banner of poutac is left to show");
            invisible();
            return;
        }
        Kontrola();
    }
    show_banner(Index, true);
}

void Poutac::Kontrola() {
    keep_index_in_range();
    for (int i = 0; i < int(poutac.size()); ++i)
        if (!banner(i) && i == Index) Index = i + 1;
    if (Index == int(poutac.size())) Index = 0;
    services().prefs().set_int(pk::kIndex, Index);
}

void Poutac::poutacRandom() {
    services().prefs().set_int(pk::kPoutac, 1);
}

void Poutac::invisible() {
    engine::Log::write("invisible");
    cancel_invoke(kNext);
    object().set_active(false);
}

bool Poutac::all_switched_off() {
    for (int i = 0; i < PocetPoutacu; ++i) {
        if (!switched_off(i)) continue;
        if (++cislo == PocetPoutacu) {
            invisible();
            engine::Log::write("vypnuto");
            return true;
        }
    }
    return false;
}

void Poutac::clear_switched_off() {
    for (int i = 0; i < int(poutac.size()); ++i)
        if (switched_off(i)) poutac[std::size_t(i)] = engine::ObjectRef();
}

void Poutac::advance_from_stored() {
    const int64_t stored = services().prefs().get_int(pk::kIndex);
    int64_t next = stored + 1 >= int64_t(poutac.size()) ? 0 : stored + 1;
    if (next < 0) {
        complain("stored index " + std::to_string(stored) + " is no banner; banner 0 follows");
        next = 0;
    }
    Index = int(next);
    services().prefs().set_int(pk::kIndex, Index);
}

void Poutac::keep_index_in_range() {
    if (Index >= 0 && Index <= int(poutac.size())) return;
    complain("Index " + std::to_string(Index) + " is no banner of poutac; banner 0 follows");
    Index = 0;
}

bool Poutac::switched_off(int i) const {
    return services().prefs().get_int(pk::family_key(pk::kVypnoutPrefix, i)) == pk::kYes;
}

engine::Object* Poutac::banner(int i) const {
    if (i < 0 || std::size_t(i) >= poutac.size()) return nullptr;
    return poutac[std::size_t(i)].get();
}

void Poutac::show_banner(int i, bool on) {
    if (engine::Object* o = banner(i)) o->set_active(on);
}

void Poutac::complain(const std::string& what) const {
    engine::Log::write("Poutac on " + object().path() + ": " + what);
}

}  // namespace game
