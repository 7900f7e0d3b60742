// RateDialog: the store-rating question drawn in the game, over everything else: title,
// message and three answers (rate now, remind me later, no thanks). While it shows, presses
// reach nothing below it and the back key (Escape) closes it, answering Closed.
#pragma once

#include <string>
#include <string_view>

#include "engine/core/class_db.h"
#include "engine/core/component.h"
#include "engine/device/device_host.h"
#include "engine/ui/gui_skin.h"

namespace engine {

class Engine;

class RateDialog : public Component {
  public:
    static constexpr std::string_view kRateNow = "Rate now";
    static constexpr std::string_view kRemindLater = "Remind me later";
    static constexpr std::string_view kNoThanks = "No, thanks";

    std::string title;
    std::string message;
    std::string store_link;

    // A dialog in `engine`'s running scene, going with it. `done` runs exactly once: with the
    // answer pressed, Closed on the back key, or Closed when the dialog goes unanswered.
    static RateDialog* show(Engine& engine, const RateDialogRequest& request, RatingDone done);

    // Closes with this answer; only the first answer counts.
    void answer(RatingResult r);
    bool answered() const { return answered_; }

    void on_gui() override;
    void on_destroy() override;

    static void bind(ClassBinder<RateDialog>& b);

  private:
    void make_skin();
    void finish(RatingResult r);

    RatingDone done_;
    bool answered_ = false;
    GuiSkin skin_;
    bool skinned_ = false;
};

}  // namespace engine
