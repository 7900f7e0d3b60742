// The rating prompt's rule, its dialog and answers, and the reminder in ten languages.
#include "game/menu/menu_rating.h"

#include <array>

#include "engine/core/component.h"
#include "engine/core/services.h"
#include "engine/device/device_host.h"
#include "engine/prefs/prefs.h"
#include "game/menu/store_links.h"
#include "game/profile/profile_keys.h"

namespace game {

namespace {

// Decides when to offer the store rating, shows the dialog, records the answer and schedules the
// comeback reminder. The profile links the steps: offer_due reads the values that OnRatePopUpClose
// writes once the dialog started by rate is answered. The reminder works apart from this and
// depends only on the stored language, whose index picks the text here, so the order must match
// MenuSettings::languages().
constexpr std::array<std::string_view, 10> kReminderTexts = {
    "Please come and play with puppy",
    "Пожалуйста, приходите и играть с щенком",
    "Por favor, venha e jogar com cao",
    "Por favor, venir a jugar con el perro",
    "Gelip kopegi ile oynamak Lutfen",
    "Prosze przyjsc i bawic sie z psem",
    "Si prega di venire a giocare con il cane",
    "Bitte kommen und mit dem Hund spielen",
    "Silakan datang dan bermain dengan anjing",
    "S'il vous plait venir jouer avec un chien",
};

}  // namespace

const std::string_view kRateMessage =
    "Do you like the game? Please support us and add 5 star rating in the store. THX!\n\n"
    " PT: Você gosta do jogo? Por favor, apoiem-nos e adicione classificação de 5 estrelas na "
    "loja. Obrigado!\n\n"
    " ID: Apakah Anda menyukai permainan? Kami mohon dukungan dan menambahkan rating bintang 5 "
    "di toko. Terima kasih!\n\n"
    " ES: Si te gusta nuestro juego se puede disfrutar de nuestros otros juegos. Por favor, "
    "intente nuestros otros juegos. GRACIAS\n\n"
    " FR: Si vous aimez notre jeu, vous pouvez profiter de nos autres jeux. S'il vous plaît "
    "essayer nos autres jeux. MERCI";

std::optional<std::string_view> reminder_text(int language) {
    // Tested while still signed: -1 cast to size_t would become a huge index. Both -1 and 10 give
    // no text.
    if (language < 0 || language >= int(kReminderTexts.size())) return std::nullopt;
    return kReminderTexts[std::size_t(language)];
}

std::string_view MenuRating::store_link() const {
    return amazon ? store_links::kAmazon : store_links::kAndroid;
}

bool MenuRating::offer_due() const {
    const engine::Prefs& prefs = menu_.services().prefs();
    const int32_t coins = prefs.get_int(profile::kCoins);
    // The coin bound is strict: 2500 coins give no offer, while 2501 do if "showToast" is 0 and
    // "remindValue" is at most 2500.
    return coins > kRatingOfferCoins && prefs.get_int(profile::kShowToast) == 0 &&
           prefs.get_int(profile::kRemindValue) < coins;
}

void MenuRating::rate() {
    engine::RateDialogRequest request{std::string(kRateTitle), std::string(kRateMessage),
                                      std::string(store_link())};
    // The callback holds a weak pointer because a shared one would keep the cell alive after this
    // part is destroyed, and lock would then yield a dangling MenuRating.
    std::weak_ptr<MenuRating*> self = self_;
    menu_.services().device().show_rate_dialog(request, [self](engine::RatingResult r) {
        if (auto alive = self.lock()) (*alive)->OnRatePopUpClose(int(r));
    });
}

void MenuRating::OnRatePopUpClose(int result) {
    engine::Prefs& prefs = menu_.services().prefs();
    // Rated and Declined both store 1, which makes offer_due false from then on. An unlisted
    // number falls to the default and writes nothing.
    switch (engine::RatingResult(result)) {
        case engine::RatingResult::Rated:
        case engine::RatingResult::Declined: prefs.set_int(profile::kShowToast, 1); break;
        case engine::RatingResult::Remind:
            prefs.set_int(profile::kShowToast, 0);
            prefs.set_int(profile::kRemindValue, kRemindCoins);
            break;
        default: break;  // yes, no, closed (and anything else): asked again at the next start
    }
}

void MenuRating::notifikace() {
    engine::DeviceHost& device = menu_.services().device();
    // Cancelling comes before the language check, so a language index without a text leaves no
    // reminder pending.
    device.cancel_all_notifications();
    const auto text = reminder_text(menu_.services().prefs().get_int(profile::kLanguage));
    if (!text) return;
    engine::Notification n;
    n.id = device.next_notification_id();
    n.title = kReminderTitle;
    n.text = *text;
    n.delay_seconds = kReminderDelaySeconds;
    n.sound = kReminderSound;
    n.icon = kReminderIcon;
    device.schedule_notification(n);
}

}  // namespace game
