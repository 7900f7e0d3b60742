// MenuRating: the main menu's rating prompt and its reminder. At the menu's start the store
// rating dialog is offered to players with many coins until they rate or decline, and a
// reminder to come back is set 48 hours ahead, replacing the one before.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "game/menu/store_links.h"

namespace engine {
class Component;
}

namespace game {

class MenuRating {
  public:
    // `menu`: the component that owns this part; its services reach the profile and the device.
    explicit MenuRating(engine::Component& menu) : menu_(menu) {}
    MenuRating(const MenuRating&) = delete;
    MenuRating& operator=(const MenuRating&) = delete;

    // The Amazon store's build (the build's flavour unless the scene says): its store page
    // instead of the Android one.
    bool amazon = store_links::kAmazonBuild;

    // The start of the menu: "coins" above 2500, "showToast" 0 and "remindValue" below "coins".
    bool offer_due() const;
    void rate();  // the rating dialog, answered through OnRatePopUpClose
    // The dialog's answer, numbered as the device's RatingResult.
    void OnRatePopUpClose(int result);
    void notifikace();  // cancels every reminder, then sets the language's one 48 hours ahead

    std::string_view store_link() const;

  private:
    engine::Component& menu_;
    // Answers that arrive after the menu has gone find this expired and store nothing.
    std::shared_ptr<MenuRating*> self_ = std::make_shared<MenuRating*>(this);
};

inline constexpr int kRatingOfferCoins = 2500;  // the prompt needs more than this
inline constexpr int kRemindCoins = 600;        // "remindValue" after the remind answer
inline constexpr double kReminderDelaySeconds = 172800;  // 48 hours
inline constexpr std::string_view kReminderTitle = "Barkhollow";
inline constexpr std::string_view kReminderSound = "pes";
inline constexpr std::string_view kReminderIcon = "pes64";
inline constexpr std::string_view kRateTitle = "Rate Us";
extern const std::string_view kRateMessage;

// The reminder's text for a language index; none outside 0..9.
std::optional<std::string_view> reminder_text(int language);

}  // namespace game
