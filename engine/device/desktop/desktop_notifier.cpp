// The session-bus calls behind the desktop's reminders, on libsystemd's sd-bus: Notify for a
// reminder due now, StartTransientUnit (a timer and the one-shot service it starts) for one
// due later, ListUnitsByPatterns and StopUnit to cancel.
#include "engine/device/desktop/desktop_notifier.h"

#include <cmath>
#include <cstring>
#include <filesystem>
#include <memory>

#include <systemd/sd-bus.h>

#include "engine/core/log.h"
#include "engine/device/logging_device_host.h"

namespace engine {

namespace {

// The notification service uses one name for both bus name and interface, so kNotifyName is passed
// twice in each Notify call; the service manager has a separate interface name.
constexpr const char* kNotifyName = "org.freedesktop.Notifications";
constexpr const char* kNotifyPath = "/org/freedesktop/Notifications";
constexpr const char* kManagerName = "org.freedesktop.systemd1";
constexpr const char* kManagerPath = "/org/freedesktop/systemd1";
constexpr const char* kManagerIface = "org.freedesktop.systemd1.Manager";
// Ten years: a monotonic timer further out is surely a mistake in the delay.
constexpr double kLongestDelay = 10.0 * 365 * 24 * 3600;

// Flushes what is still queued before closing the connection and dropping the reference. A BusPtr
// therefore has to outlive every call made through it.
struct BusCloser {
    void operator()(sd_bus* b) const { sd_bus_flush_close_unref(b); }
};
// Drops one reference. The strings read out of a message point into it, so they die with the last
// reference.
struct MessageUnref {
    void operator()(sd_bus_message* m) const { sd_bus_message_unref(m); }
};
using BusPtr = std::unique_ptr<sd_bus, BusCloser>;
using MessagePtr = std::unique_ptr<sd_bus_message, MessageUnref>;

// An error's text: the bus error's message when there is one, else the errno's.
std::string reason(int r, const sd_bus_error& e) {
    // sd-bus calls return a negative errno, so the fallback negates r. A set bus error always has
    // a name, but its message may be null.
    if (sd_bus_error_is_set(&e)) return std::string(e.name) + ": " + (e.message ? e.message : "");
    return std::strerror(-r);
}

// Connects to the configured address, or to the user's session bus when the address is empty. On
// failure the result is null and `why` holds the errno's text.
BusPtr open_bus(const DesktopNotifierOptions& o, std::string& why) {
    sd_bus* raw = nullptr;
    int r = 0;
    if (o.bus_address.empty()) {
        r = sd_bus_open_user(&raw);
    } else if ((r = sd_bus_new(&raw)) >= 0) {
        // The bus-client flag must be set before the start: it makes the connection register
        // itself with the bus daemon, which a plain peer-to-peer connection does not do.
        if ((r = sd_bus_set_address(raw, o.bus_address.c_str())) >= 0 &&
            (r = sd_bus_set_bus_client(raw, 1)) >= 0)
            r = sd_bus_start(raw);
    }
    // Takes ownership before r is checked, so a connection that was created but failed to get its
    // address or to start is released too.
    BusPtr bus(raw);
    if (r < 0) {
        why = std::strerror(-r);
        return nullptr;
    }
    // The timeout is in microseconds: 2.0 seconds becomes 2000000. It covers every later call on
    // this bus that passes 0 as its own timeout, as call() does.
    sd_bus_set_method_call_timeout(bus.get(), uint64_t(o.call_timeout_seconds * 1e6));
    return bus;
}

// Runs `m`; the reply or nullptr with the reason.
MessagePtr call(sd_bus* bus, sd_bus_message* m, std::string& why) {
    sd_bus_error e = SD_BUS_ERROR_NULL;
    sd_bus_message* reply = nullptr;
    // `m` stays the caller's. An error reply from the service also comes back as a negative r,
    // with its name and message in `e`.
    const int r = sd_bus_call(bus, m, 0, &e, &reply);
    // The text is copied into `why` before `e` is freed, since reason() reads the error's own
    // strings.
    if (r < 0) why = reason(r, e);
    sd_bus_error_free(&e);
    return MessagePtr(reply);
}

// Uses the first path that exists, else the bare name. The error_code overload keeps an unreadable
// directory from throwing; it counts as not found.
std::string find_busctl() {
    for (const char* p : {"/usr/bin/busctl", "/bin/busctl"}) {
        std::error_code ec;
        if (std::filesystem::exists(p, ec)) return p;
    }
    return "busctl";
}

// Appends (name, variant of one string) to an open a(sv).
int append_string_property(sd_bus_message* m, const char* name, const std::string& value) {
    return sd_bus_message_append(m, "(sv)", name, "s", value.c_str());
}

}  // namespace

// The test reads options_, not the parameter, which has been moved from. After this post_command()
// has a program name to put first.
DesktopNotifier::DesktopNotifier(DesktopNotifierOptions options) : options_(std::move(options)) {
    if (options_.busctl.empty()) options_.busctl = find_busctl();
}

// With the default prefix, id 7 and ".timer" this gives "barkhollow-reminder-7.timer". A timer
// that names no unit starts the service of the same name, so both units of a reminder must differ
// in the suffix only. The dash after the prefix is also what the pattern in cancel_all() matches.
std::string DesktopNotifier::unit_name(int id, const char* suffix) const {
    return options_.unit_prefix + "-" + std::to_string(id) + suffix;
}

// The Notify call as busctl arguments, with the signature followed by its values. An array is
// written as its count and then its items: the first "0" is the id of a notification to replace
// (none), the second an empty action list, "1" a single hint, sound-name, of type s. The closing
// "-1" leaves the display time to the service. schedule() makes the same call directly for a
// reminder due now, so change both together.
std::vector<std::string> DesktopNotifier::post_command(const Notification& n) const {
    // "--" before the call: a text that starts with '-' stays a text.
    return {options_.busctl,
            "--user",
            "--",
            "call",
            kNotifyName,
            kNotifyPath,
            kNotifyName,
            "Notify",
            "susssasa{sv}i",
            options_.app_name,
            "0",
            n.icon,
            n.title,
            n.text,
            "0",
            "1",
            "sound-name",
            "s",
            n.sound,
            "-1"};
}

// Asks the service manager itself which units carry the prefix, so reminders left by earlier runs
// are found as well. Failures are logged and not reported to the caller.
void DesktopNotifier::cancel_all() {
    std::string why;
    BusPtr bus = open_bus(options_, why);
    if (!bus) {
        Log::write("reminder: no session bus (" + why + "); nothing to cancel");
        return;
    }
    sd_bus_message* raw = nullptr;
    const std::string pattern = options_.unit_prefix + "-*";
    int r = sd_bus_message_new_method_call(bus.get(), &raw, kManagerName, kManagerPath,
                                           kManagerIface, "ListUnitsByPatterns");
    MessagePtr m(raw);
    // The first array filters by unit state; left empty, it lets units in every state through. The
    // second holds the single name pattern.
    if (r >= 0) r = sd_bus_message_append(m.get(), "as", 0);
    if (r >= 0) r = sd_bus_message_append(m.get(), "as", 1, pattern.c_str());
    MessagePtr reply = r >= 0 ? call(bus.get(), m.get(), why) : nullptr;
    if (!reply) {
        // A negative r means the request could not be built and call() never ran, so `why` is
        // still empty. Otherwise call() has filled it.
        if (r < 0) why = std::strerror(-r);
        Log::write("reminder: no user service manager to cancel reminders (" + why + ")");
        return;
    }
    std::vector<std::string> units;
    // Each unit arrives as a struct of ten fields, of which only the first, the name, is used. All
    // ten must still be read to match the signature.
    if (sd_bus_message_enter_container(reply.get(), 'a', "(ssssssouso)") >= 0) {
        const char *name, *desc, *load, *active, *sub, *following, *path, *job_type, *job_path;
        uint32_t job = 0;
        // The read gives a positive value per unit and 0 at the end of the array. The pointers
        // refer to memory of the reply, so the name is copied into `units`.
        while (sd_bus_message_read(reply.get(), "(ssssssouso)", &name, &desc, &load, &active, &sub,
                                   &following, &path, &job, &job_type, &job_path) > 0)
            units.emplace_back(name);
        sd_bus_message_exit_container(reply.get());
    }
    for (const std::string& unit : units) {
        sd_bus_error e = SD_BUS_ERROR_NULL;
        // "replace" lets the stop job take the place of a conflicting queued job. A unit that
        // cannot be stopped is logged and the loop goes on with the rest.
        r = sd_bus_call_method(bus.get(), kManagerName, kManagerPath, kManagerIface, "StopUnit", &e,
                               nullptr, "ss", unit.c_str(), "replace");
        if (r < 0) Log::write("reminder: cannot stop " + unit + ": " + reason(r, e));
        sd_bus_error_free(&e);
    }
}

// A delay of zero or less is posted straight away with Notify; a positive one becomes a timer unit
// and a service unit, sent together in one StartTransientUnit call. Each failure ends in a log
// line that includes describe(n).
void DesktopNotifier::schedule(const Notification& n) {
    std::string why;
    BusPtr bus = open_bus(options_, why);
    if (!bus) {
        Log::write("reminder: no session bus (" + why + "); " + describe(n) + " not scheduled");
        return;
    }
    // NaN and infinity become 0, so such a reminder is posted at once.
    const double delay = std::isfinite(n.delay_seconds) ? n.delay_seconds : 0.0;
    if (delay <= 0) {
        sd_bus_error e = SD_BUS_ERROR_NULL;
        // These are variadic arguments, so each must have exactly the C type its signature letter
        // asks for: 0u for u, plain ints for the two array counts and for the final i.
        const int r = sd_bus_call_method(
            bus.get(), kNotifyName, kNotifyPath, kNotifyName, "Notify", &e, nullptr,
            "susssasa{sv}i", options_.app_name.c_str(), 0u, n.icon.c_str(), n.title.c_str(),
            n.text.c_str(), 0, 1, "sound-name", "s", n.sound.c_str(), -1);
        if (r < 0)
            Log::write("reminder: the notification service did not take " + describe(n) + " (" +
                       reason(r, e) + ")");
        sd_bus_error_free(&e);
        return;
    }

    const std::string timer = unit_name(n.id, ".timer"), service = unit_name(n.id, ".service");
    // The cap comes before the conversion: ten years are 315360000 s, or 3.1536e14 microseconds,
    // well within uint64_t. A delay of 90.5 s gives 90500000.
    const uint64_t usec = uint64_t(std::min(delay, kLongestDelay) * 1e6);
    const std::vector<std::string> command = post_command(n);
    // Holds pointers into the strings of `command`, which must stay alive and unchanged until the
    // message has been built.
    std::vector<const char*> argv;
    for (const std::string& a : command)
        argv.push_back(a.c_str());
    // sd_bus_message_append_strv finds the end of the list by this null.
    argv.push_back(nullptr);
    const std::string description = options_.app_name + " reminder";

    sd_bus_message* raw = nullptr;
    int r = sd_bus_message_new_method_call(bus.get(), &raw, kManagerName, kManagerPath,
                                           kManagerIface, "StartTransientUnit");
    MessagePtr m(raw);
    sd_bus_message* mm = m.get();
    // Stores each result in r and says whether to go on, so the && chain stops at the first
    // failure and r keeps its error. If the message could not be created, ok(r) ends the chain
    // before the null mm is used. Containers close in reverse order of opening: the seven closes
    // at the end match the service list, its struct, its property list, the ExecStart property,
    // its variant, the command list and the command. The program appears twice there, as the path
    // and as argv[0].
    auto ok = [&r](int v) { return (r = v) >= 0; };
    // The timer: once, `delay` after it starts, then it goes away.
    ok(r) && ok(sd_bus_message_append(mm, "ss", timer.c_str(), "fail")) &&
        ok(sd_bus_message_open_container(mm, 'a', "(sv)")) &&
        ok(append_string_property(mm, "Description", description)) &&
        ok(sd_bus_message_append(mm, "(sv)", "TimersMonotonic", "a(st)", 1, "OnActiveSec",
                                 usec)) &&
        ok(sd_bus_message_append(mm, "(sv)", "RemainAfterElapse", "b", 0)) &&
        ok(sd_bus_message_close_container(mm)) &&
        // The service it starts: the post command, collected even when it fails.
        ok(sd_bus_message_open_container(mm, 'a', "(sa(sv))")) &&
        ok(sd_bus_message_open_container(mm, 'r', "sa(sv)")) &&
        ok(sd_bus_message_append(mm, "s", service.c_str())) &&
        ok(sd_bus_message_open_container(mm, 'a', "(sv)")) &&
        ok(append_string_property(mm, "Description", description)) &&
        ok(append_string_property(mm, "Type", "oneshot")) &&
        ok(append_string_property(mm, "CollectMode", "inactive-or-failed")) &&
        ok(sd_bus_message_open_container(mm, 'r', "sv")) &&
        ok(sd_bus_message_append(mm, "s", "ExecStart")) &&
        ok(sd_bus_message_open_container(mm, 'v', "a(sasb)")) &&
        ok(sd_bus_message_open_container(mm, 'a', "(sasb)")) &&
        ok(sd_bus_message_open_container(mm, 'r', "sasb")) &&
        ok(sd_bus_message_append(mm, "s", command.front().c_str())) &&
        ok(sd_bus_message_append_strv(mm, const_cast<char**>(argv.data()))) &&
        ok(sd_bus_message_append(mm, "b", 0)) && ok(sd_bus_message_close_container(mm)) &&
        ok(sd_bus_message_close_container(mm)) && ok(sd_bus_message_close_container(mm)) &&
        ok(sd_bus_message_close_container(mm)) && ok(sd_bus_message_close_container(mm)) &&
        ok(sd_bus_message_close_container(mm)) && ok(sd_bus_message_close_container(mm));
    if (r < 0) {
        // Texts that are not UTF-8 cannot go over the bus.
        Log::write("reminder: cannot build the timer for " + describe(n) + " (" +
                   std::strerror(-r) + ")");
        return;
    }
    // The "fail" mode in the request makes the manager refuse the timer rather than replace a
    // conflicting queued job; that refusal also ends here.
    if (!call(bus.get(), mm, why)) {
        Log::write("reminder: no user service manager (" + why + "); " + describe(n) +
                   " kept in the log only");
        return;
    }
    Log::write("reminder: " + timer + " posts " + describe(n));
}

}  // namespace engine
