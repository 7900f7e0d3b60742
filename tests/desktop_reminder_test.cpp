// The desktop's reminders over a private session bus with a fake notification service and a
// fake service manager: a reminder due now is posted, one due later becomes a timer whose
// command really posts it, cancelling stops only this game's timers, and without the
// services the reminder is logged and the game goes on.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <spawn.h>
#include <sys/wait.h>

#include "engine/core/class_db.h"
#include "engine/core/component.h"
#include "engine/core/log.h"
#include "engine/device/desktop/desktop_device_host.h"
#include "engine/device/desktop/desktop_notifier.h"
#include "engine/engine.h"
#include "engine/prefs/prefs.h"
#include "fake_session_bus.h"
#include "game/menu/menu_rating.h"
#include "game/register_types.h"
#include "test_options.h"

namespace {

using Strings = std::vector<std::string>;

// After the id come title, text, delay in seconds, sound name and icon name; the tests below look
// for "pes" as the sound and "pes64" as the icon.
engine::Notification reminder(int id, std::string text, double delay) {
    return {id, "Barkhollow", std::move(text), delay, "pes", "pes64"};
}

// Where `part` starts inside `whole`, or npos.
std::size_t find_run(const Strings& whole, const Strings& part) {
    // Looks for the parts as neighbours in the flat list of a call's values, so a property name
    // counts just when its value follows directly.
    auto it = std::search(whole.begin(), whole.end(), part.begin(), part.end());
    return it == whole.end() ? std::string::npos : std::size_t(it - whole.begin());
}

// The caller takes `before` from Log::count() ahead of the action; otherwise a line left by an
// earlier step could satisfy the check.
bool logged_since(std::size_t before, std::string_view text) {
    const auto lines = engine::Log::since(before);
    return std::any_of(lines.begin(), lines.end(),
                       [&](const std::string& l) { return l.find(text) != std::string::npos; });
}

class DesktopReminders : public ::testing::Test {
  protected:
    void SetUp() override {
        // Skipping in SetUp keeps the test body from running, so a machine that cannot start a
        // private bus reports a skip and not a failure.
        if (!bus_.running()) GTEST_SKIP() << "no private bus: " << bus_.why_not();
    }
    engine::DesktopNotifier notifier() {
        engine::DesktopNotifierOptions o;
        // The address is passed explicitly so that the reminders go to the private bus and not to
        // the desktop of whoever runs the tests.
        o.bus_address = bus_.address();
        return engine::DesktopNotifier(o);
    }
    testkit::FakeSessionBus bus_;
};

TEST_F(DesktopReminders, AReminderDueNowGoesToTheNotificationService) {
    ASSERT_TRUE(bus_.serve(true, false));
    // The notifier is a temporary and gone at the end of this statement, so the message has to be
    // delivered by the time schedule() returns.
    notifier().schedule(reminder(3, "Prosze przyjsc i bawic sie z psem", 0));
    const auto calls = bus_.calls("Notify");
    ASSERT_EQ(calls.size(), 1u);
    // The values follow the Notify call of the desktop notification standard: application, 0 for
    // replacing nothing, icon, title, text, the sound hint, and -1 to leave the display time to
    // the service. The list of actions is empty and so adds no value.
    EXPECT_EQ(calls[0].values, (Strings{"Barkhollow", "0", "pes64", "Barkhollow",
                                        "Prosze przyjsc i bawic sie z psem", "sound-name", "pes",
                                        "-1"}));
}

TEST_F(DesktopReminders, ALaterReminderIsATimerWhoseCommandPostsItWithTheTextsIntact) {
    ASSERT_TRUE(bus_.serve(true, true));
    // Looks like an option at the start and holds both kinds of quotes, a command substitution,
    // backticks, a semicolon and Cyrillic. A shell or an option parser anywhere on the way would
    // change it.
    const std::string text = "-n 'Pies' \"psem\" $(id); `ls` Пожалуйста";
    const engine::Notification n = reminder(41, text, 172800);
    engine::DesktopNotifier desk = notifier();
    const std::size_t before = engine::Log::count();
    desk.schedule(n);
    const auto calls = bus_.calls("StartTransientUnit");
    ASSERT_EQ(calls.size(), 1u);
    const Strings& v = calls[0].values;
    ASSERT_GE(v.size(), 2u);
    EXPECT_EQ(v[0], "barkhollow-reminder-41.timer");
    // The job mode of systemd: the request is refused if it would clash with a job already queued
    // for the unit.
    EXPECT_EQ(v[1], "fail");
    // The delay is counted from the moment the timer starts and is given in microseconds: 172800 s
    // * 1000000.
    EXPECT_NE(find_run(v, {"TimersMonotonic", "OnActiveSec", "172800000000"}), std::string::npos);
    // Lets systemd drop the timer once it has fired, so spent reminders do not pile up.
    EXPECT_NE(find_run(v, {"RemainAfterElapse", "0"}), std::string::npos);
    EXPECT_NE(find_run(v, {"barkhollow-reminder-41.service"}), std::string::npos);
    // Makes systemd unload the service even after a failed run; a failed unit would otherwise stay
    // loaded and keep its name taken.
    EXPECT_NE(find_run(v, {"CollectMode", "inactive-or-failed"}), std::string::npos);
    // ExecStart: the program, then the whole command as the argument vector, no shell.
    const Strings command = desk.post_command(n);
    const std::size_t exec = find_run(v, {"ExecStart"});
    ASSERT_NE(exec, std::string::npos);
    // The program appears twice in a row: first as the path to execute, then as the first entry of
    // its own argument vector.
    Strings run(command.begin(), command.begin() + 1);
    run.insert(run.end(), command.begin(), command.end());
    EXPECT_EQ(find_run(v, run), exec + 1);
    // The text has to be one whole argument, neither split at its spaces nor quoted.
    EXPECT_EQ(std::count(command.begin(), command.end(), text), 1);
    EXPECT_TRUE(logged_since(before, "barkhollow-reminder-41.timer posts notification 41"));

    // What the timer runs when due, run now against the fake service: the texts arrive whole.
    if (!std::filesystem::exists(command[0])) GTEST_SKIP() << "no " << command[0];
    std::vector<char*> argv;
    // The pointers borrow from the strings in `command`, which must stay alive and unchanged until
    // the process is started. posix_spawn does not write through them, hence the cast.
    for (const std::string& a : command)
        argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    std::string env = "DBUS_SESSION_BUS_ADDRESS=" + bus_.address();
    // The child gets nothing but the private bus address, so it cannot reach the real desktop or
    // depend on other settings of the test's environment.
    char* envp[] = {env.data(), nullptr};
    pid_t pid = 0;
    ASSERT_EQ(posix_spawn(&pid, command[0].c_str(), nullptr, nullptr, argv.data(), envp), 0);
    int status = 0;
    // The recorded calls may be read just after the process has ended; before that the message
    // might still be on its way.
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    const auto posted = bus_.calls("Notify");
    ASSERT_EQ(posted.size(), 1u);
    EXPECT_EQ(posted[0].values,
              (Strings{"Barkhollow", "0", "pes64", "Barkhollow", text, "sound-name", "pes", "-1"}));
}

TEST_F(DesktopReminders, CancellingStopsEveryReminderOfTheGameAndNothingElse) {
    // The manager starts with two timers already in place: one of another game and one of this
    // game that this notifier did not set.
    ASSERT_TRUE(bus_.serve(true, true, {"other-game-1.timer", "barkhollow-reminder-2.timer"}));
    engine::DesktopNotifier desk = notifier();
    desk.schedule(reminder(5, "a", 60));
    desk.schedule(reminder(6, "b", 60));
    // The two timers from the start plus the two just scheduled.
    ASSERT_EQ(bus_.units().size(), 4u);
    desk.cancel_all();
    const auto listed = bus_.calls("ListUnitsByPatterns");
    ASSERT_EQ(listed.size(), 1u);
    EXPECT_EQ(listed[0].values, Strings{"barkhollow-reminder-*"});
    // Timers 2, 5 and 6. Number 2 is stopped although this notifier never scheduled it, because
    // the names come from the manager's own list and not from memory.
    EXPECT_EQ(bus_.calls("StopUnit").size(), 3u);
    EXPECT_EQ(bus_.units(), std::set<std::string>{"other-game-1.timer"});
}

TEST_F(DesktopReminders, WithoutTheServicesTheReminderIsLoggedAndTheGameGoesOn) {
    ASSERT_TRUE(bus_.serve(false, false));
    engine::DesktopNotifier desk = notifier();
    std::size_t before = engine::Log::count();
    desk.cancel_all();
    desk.schedule(reminder(8, "Bitte kommen und mit dem Hund spielen", 172800));
    EXPECT_TRUE(logged_since(before, "no user service manager to cancel reminders"));
    // The opening bracket matters: without it, the line logged by cancel_all() would also match
    // and hide a missing line from schedule().
    EXPECT_TRUE(logged_since(before, "no user service manager ("));
    EXPECT_TRUE(logged_since(before, "\"Bitte kommen und mit dem Hund spielen\" in 172800 s"));
    // A text that is not UTF-8 cannot travel over the bus: refused with a line, nothing sent.
    before = engine::Log::count();
    // The bytes ff and fe cannot occur in UTF-8, and D-Bus strings have to be UTF-8.
    desk.schedule(reminder(9, "bad \xff\xfe text", 172800));
    EXPECT_TRUE(logged_since(before, "cannot build the timer for notification 9"));
    // No bus at all.
    engine::DesktopNotifierOptions none;
    // Nothing listens at this path, so the connection itself fails, a step earlier than the
    // missing services above.
    none.bus_address = "unix:path=/nonexistent/bus";
    before = engine::Log::count();
    engine::DesktopNotifier(none).schedule(reminder(10, "x", 172800));
    EXPECT_TRUE(logged_since(before, "no session bus"));
}

// The menu's reminder through the desktop device: each start stops the earlier timer and
// sets a new one in the profile's language.
class ReminderMenu : public engine::Component {
  public:
    game::MenuRating rating{*this};
    void start() override { rating.notifikace(); }
};

TEST_F(DesktopReminders, EachMenuStartReplacesTheTimerInTheProfilesLanguage) {
    ASSERT_TRUE(bus_.serve(true, true));
    game::register_types();
    // The class database is shared by the process, so the class is added once even if the test is
    // repeated in the same run.
    static bool once = [] {
        engine::ClassDb::global().add<ReminderMenu>("ReminderMenu");
        return true;
    }();
    (void)once;
    engine::DesktopOptions d;
    d.notifier.bus_address = bus_.address();
    // Declared before the engine, so it is destroyed after it; the engine's options hold a plain
    // pointer to this host.
    engine::DesktopDeviceHost host(d);
    engine::EngineOptions o = testkit::engine_options();
    o.device = &host;
    engine::Engine e(o);
    host.attach(e);
    // Has to be set before the frame below, in which the component's start() picks the text by
    // language.
    e.prefs().set_int("language", 5);
    for (int start = 0; start < 2; ++start) {
        e.world().create_object("Menu")->add_component<ReminderMenu>();
        e.frame(1.0 / 60);
    }
    const auto started = bus_.calls("StartTransientUnit");
    ASSERT_EQ(started.size(), 2u);
    for (const auto& c : started) {
        // In the command the Notify arguments are spelled out with their counts: 0 actions, then 1
        // hint named sound-name of type s with the value pes.
        EXPECT_NE(find_run(c.values, {"Barkhollow", "0", "pes64", "Barkhollow",
                                      "Prosze przyjsc i bawic sie z psem", "0", "1", "sound-name",
                                      "s", "pes", "-1"}),
                  std::string::npos);
        EXPECT_NE(find_run(c.values, {"OnActiveSec", "172800000000"}), std::string::npos);
    }
    // The two timers have different names, so the stop in the order below can be tied to the first
    // one.
    EXPECT_NE(started[0].values[0], started[1].values[0]);
    // The second start stopped the first start's timer before it set its own.
    const auto all = bus_.calls();
    Strings order;
    for (const auto& c : all)
        order.push_back(c.member == "StopUnit" ? "StopUnit " + c.values[0] : c.member);
    // The first start finds nothing to stop and goes straight from listing to setting. In the
    // second the stop comes before the new timer, so the new one cannot be caught by its own
    // cleanup.
    EXPECT_EQ(order, (Strings{"ListUnitsByPatterns", "StartTransientUnit", "ListUnitsByPatterns",
                              "StopUnit " + started[0].values[0], "StartTransientUnit"}));
    EXPECT_EQ(bus_.units(), std::set<std::string>{started[1].values[0]});

    // Language 12: the pending one goes, none comes.
    e.prefs().set_int("language", 12);
    e.world().create_object("Menu")->add_component<ReminderMenu>();
    e.frame(1.0 / 60);
    // The count covers the whole test, so it stays at the 2 from before.
    EXPECT_EQ(bus_.calls("StartTransientUnit").size(), 2u);
    EXPECT_TRUE(bus_.units().empty());
}

}  // namespace
