// `rooms SUBCOMMAND ...`: one row in the command table, its subcommands listed here. Each
// engine gets its own RoomSession on its first `rooms` line.
#include "app/runner/room_commands.h"

#include <chrono>
#include <thread>

#include "app/runner/command_text.h"
#include "app/runner/room_session.h"
#include "app/runner/script_runner.h"
#include "rooms/protocol/scene_name.h"

namespace runner {

namespace {

using nlohmann::json;
using Args = std::vector<std::string_view>;

constexpr const char* kUsage = "rooms connect|create|join|list|set|rpc|spawn|wait|... (see README)";

// The session is kept in `call.at`, so later lines for the same engine find the same client,
// unread events and wait limit.
RoomSession& session(const CommandCall& call) {
    if (!call.at.rooms) call.at.rooms = std::make_shared<RoomSession>(call.engine());
    return *call.at.rooms;
}

// Puts exactly one space between words, whatever separated them in the line. A `from` at or past
// the end gives an empty string, which `json_values` reads as no values.
std::string joined(const Args& w, size_t from) {
    std::string s;
    for (size_t i = from; i < w.size(); ++i) s += (i > from ? " " : "") + std::string(w[i]);
    return s;
}

bool parse_json(std::string_view text, json& out, std::string& error) {
    // The `false` turns exceptions off, so malformed text comes back as a discarded value and is
    // reported through `error`.
    out = json::parse(text, nullptr, false);
    if (out.is_discarded()) return error = "not JSON: " + std::string(text), false;
    return true;
}

// Both bounds are inclusive. Callers pass the limits of the type they cast to afterwards, so the
// cast cannot change the number.
bool number_arg(std::string_view s, int64_t lo, int64_t hi, int64_t& out) {
    return parse_int(s, out) && out >= lo && out <= hi;
}

// Blank text succeeds and leaves `out` as it was, which is how optional JSON arguments are left
// out. Values are appended one by one, so after a failure `out` may hold those that came before
// the bad one.
bool json_values(std::string_view text, rooms::Values& out, std::string& error) {
    if (trim(text).empty()) return true;
    json j;
    if (!parse_json(text, j, error)) return false;
    if (!j.is_array()) return error = "values are a JSON array, not " + std::string(text), false;
    for (const json& x : j) {
        rooms::Value v;
        if (!value_from_json(x, v, error)) return false;
        out.push_back(std::move(v));
    }
    return true;
}

// Gives an array whose entries carry the actor number as a field, since that number is the key of
// the `players` map.
json players_json(const rooms::RoomView& room) {
    json a = json::array();
    for (const auto& [n, p] : room.players)
        a.push_back({{"actor", n}, {"name", p.name}, {"active", p.active}, {"props", props_to_json(p.props)}});
    return a;
}

// Each subcommand: its words after the name; false with the reason.
using Sub = bool (*)(const CommandCall&, RoomSession&, const Args&, std::string&);

// The lambdas in the table capture nothing, so each converts to the plain function pointer in
// `run`. Anything a subcommand must remember between lines has to live in the RoomSession.
struct SubCommand {
    const char* name;
    const char* usage;
    Sub run;
};

// Passes `ok` through and writes `error` only on failure. Success means the client took the
// request; what the server makes of it comes later as an event line such as `joined`,
// `join_failed` or `refused`.
bool sent_or(bool ok, const char* what, std::string& error) {
    if (!ok) error = std::string(what) + ": the client cannot send that now (not connected, or not in a room)";
    return ok;
}

// `cmd_rooms` searches this table from the top by exact name, and its message for an unknown
// subcommand lists the names in this order.
const SubCommand kSubs[] = {
    {"connect", "rooms connect HOST:PORT [VERSION]",
     [](const CommandCall&, RoomSession& s, const Args& w, std::string& e) {
         if (w.size() < 1 || w.size() > 2) return e = "rooms connect HOST:PORT [VERSION]", false;
         const std::string version = w.size() == 2 ? std::string(w[1]) : "dev";
         // Success here does not yet mean a connection: the session notes `connected` or
         // `connect_failed` as event lines, and a script can wait for either.
         if (!s.client().connect(w[0], version)) return e = "rooms connect: cannot connect to " + std::string(w[0]), false;
         return true;
     }},
    {"disconnect", "rooms disconnect",
     [](const CommandCall&, RoomSession& s, const Args& w, std::string& e) {
         if (!w.empty()) return e = "rooms disconnect takes nothing", false;
         s.client().disconnect();
         // Pushes out what the disconnect queued at once, without waiting for the client's next
         // turn between frames. The session's destructor ends in the same way.
         s.host().flush();
         return true;
     }},
    {"name", "rooms name NAME",
     [](const CommandCall&, RoomSession& s, const Args& w, std::string& e) {
         if (w.empty()) return e = "rooms name NAME", false;
         // A player name may contain spaces because all the words are joined, while `create` and
         // `join` take the room name as a single word.
         s.client().set_player_name(joined(w, 0));
         return true;
     }},
    {"create", "rooms create NAME [MAX_PLAYERS] [TTL_MS]",
     [](const CommandCall&, RoomSession& s, const Args& w, std::string& e) {
         if (w.empty() || w.size() > 3) return e = "rooms create NAME [MAX_PLAYERS] [TTL_MS]", false;
         // Options that are not given keep the defaults of `RoomOptions`; only the words present
         // overwrite them.
         rooms::RoomOptions o;
         int64_t n = 0;
         if (w.size() > 1) {
             // The upper limit is what fits the `uint8_t` below: 255 is accepted, while 256 would
             // wrap to 0 and so is refused here.
             if (!number_arg(w[1], 0, 255, n)) return e = "rooms create: players 0 to 255, not " + std::string(w[1]), false;
             o.max_players = uint8_t(n);
         }
         if (w.size() > 2) {
             if (!number_arg(w[2], 0, INT32_MAX, n)) return e = "rooms create: TTL_MS a whole number, not " + std::string(w[2]), false;
             o.player_ttl_ms = int32_t(n);
         }
         return sent_or(s.client().create_room(std::string(w[0]), std::move(o)), "rooms create", e);
     }},
    {"join", "rooms join NAME",
     [](const CommandCall&, RoomSession& s, const Args& w, std::string& e) {
         if (w.size() != 1) return e = "rooms join NAME", false;
         return sent_or(s.client().join_room(std::string(w[0])), "rooms join", e);
     }},
    {"rejoin", "rooms rejoin NAME",
     [](const CommandCall&, RoomSession& s, const Args& w, std::string& e) {
         if (w.size() != 1) return e = "rooms rejoin NAME", false;
         return sent_or(s.client().rejoin_room(std::string(w[0])), "rooms rejoin", e);
     }},
    {"random", "rooms random [JSON_PROPERTIES]",
     [](const CommandCall&, RoomSession& s, const Args& w, std::string& e) {
         // Without an argument this stays empty and the request goes out with no expected
         // properties.
         rooms::Properties expected;
         if (!w.empty()) {
             json j;
             // The object may contain spaces and so be split over several words; they are joined
             // again before parsing.
             if (!parse_json(joined(w, 0), j, e)) return false;
             if (!j.is_object()) return e = "rooms random: properties are a JSON object", false;
             for (const auto& [k, x] : j.items()) {
                 rooms::Value v;
                 if (!value_from_json(x, v, e)) return false;
                 expected[k] = std::move(v);
             }
         }
         return sent_or(s.client().join_random(std::move(expected)), "rooms random", e);
     }},
    {"leave", "rooms leave",
     [](const CommandCall&, RoomSession& s, const Args& w, std::string& e) {
         if (!w.empty()) return e = "rooms leave takes nothing", false;
         return sent_or(s.client().leave_room(), "rooms leave", e);
     }},
    {"list", "rooms list",
     [](const CommandCall& call, RoomSession& s, const Args& w, std::string& e) {
         if (!w.empty()) return e = "rooms list takes nothing", false;
         json list = json::array();
         for (const rooms::RoomInfo& r : s.client().room_list())
             list.push_back({{"name", r.name}, {"players", r.players}, {"max", r.max_players}, {"props", props_to_json(r.props)}});
         call.print(json_line({{"players_online", s.client().players_online()}, {"rooms", s.client().rooms_online()}, {"list", list}}));
         return true;
     }},
    {"state", "rooms state",
     [](const CommandCall& call, RoomSession& s, const Args& w, std::string& e) {
         if (!w.empty()) return e = "rooms state takes nothing", false;
         const rooms::RoomClient& c = s.client();
         json j = {{"state", rooms::state_name(c.state())}, {"paused", c.messages_paused()}};
         // The room, actor and player fields are added only while in a room. Otherwise the line
         // holds just `state` and `paused`, so a script should check `state` before reading the
         // others.
         if (c.in_room())
             j.update({{"room", c.room().name}, {"actor", c.local_actor()}, {"master", c.room().master},
                       {"is_master", c.is_master()}, {"level", c.room().level}, {"max", c.room().max_players},
                       {"ttl_ms", c.room().player_ttl_ms}, {"props", props_to_json(c.room().props)},
                       {"players", players_json(c.room())}});
         call.print(json_line(j));
         return true;
     }},
    {"clock", "rooms clock",
     [](const CommandCall& call, RoomSession& s, const Args& w, std::string& e) {
         if (!w.empty()) return e = "rooms clock takes nothing", false;
         call.print(json_line({{"server_time", s.client().server_time()}, {"round_trip_ms", s.client().round_trip_ms()}}));
         return true;
     }},
    {"set", "rooms set room|player|ACTOR KEY JSON_VALUE",
     [](const CommandCall&, RoomSession& s, const Args& w, std::string& e) {
         constexpr const char* usage = "rooms set room|player|ACTOR KEY JSON_VALUE";
         // Actor 0 stands for the room itself, so `room` leaves this as it is. Typed actor numbers
         // start at 1, which means a literal `0` gets the usage text and cannot reach the room's
         // properties by accident.
         int64_t actor = 0;
         if (w.size() < 3) return e = usage, false;
         if (w[0] == "player") actor = s.client().local_actor();
         else if (w[0] != "room" && !number_arg(w[0], 1, UINT16_MAX, actor)) return e = usage, false;
         json j;
         rooms::Value v;
         // The key is one word and everything after it is the value, so `rooms set player pos [1,
         // 2, 3]` joins the last three words and sends a Vec3.
         if (!parse_json(joined(w, 2), j, e) || !value_from_json(j, v, e)) return e = "rooms set: " + e, false;
         // Another player's are sent too: the server is the one to refuse them.
         return sent_or(s.client().set_properties(uint16_t(actor), {{std::string(w[1]), std::move(v)}}), "rooms set", e);
     }},
    {"rpc", "rooms rpc OBJECT METHOD all|others|master [buffered] [JSON_ARGS]",
     [](const CommandCall&, RoomSession& s, const Args& w, std::string& e) {
         constexpr const char* usage = "rooms rpc OBJECT METHOD all|others|master [buffered] [JSON_ARGS]";
         int64_t object = 0;
         if (w.size() < 3 || !number_arg(w[0], 1, UINT32_MAX, object)) return e = usage, false;
         rooms::RpcTarget target;
         if (w[2] == "all") target = rooms::RpcTarget::all;
         else if (w[2] == "others") target = rooms::RpcTarget::others;
         else if (w[2] == "master") target = rooms::RpcTarget::master;
         else return e = usage, false;
         // The word `buffered` counts as the flag only in fourth place, and it moves the start of
         // the arguments. `rooms rpc 1 bark all buffered [3]` reads JSON from word 4, and `rooms
         // rpc 1 bark all [3]` from word 3; with neither, the call carries no arguments.
         const bool buffered = w.size() > 3 && w[3] == "buffered";
         rooms::Values args;
         if (!json_values(joined(w, buffered ? 4 : 3), args, e)) return e = "rooms rpc: " + e, false;
         return sent_or(s.client().rpc(uint32_t(object), std::string(w[1]), target, std::move(args), buffered), "rooms rpc", e);
     }},
    {"stream", "rooms stream OBJECT JSON_VALUES",
     [](const CommandCall&, RoomSession& s, const Args& w, std::string& e) {
         int64_t object = 0;
         if (w.size() < 2 || !number_arg(w[0], 1, UINT32_MAX, object)) return e = "rooms stream OBJECT JSON_VALUES", false;
         rooms::Values values;
         if (!json_values(joined(w, 1), values, e)) return e = "rooms stream: " + e, false;
         // Ownership is checked before sending so that the script gets this exact reason and not
         // the general one from `sent_or`.
         if (!s.client().is_mine(uint32_t(object)))
             return e = "rooms stream: object " + std::string(w[0]) + " is not this engine's", false;
         return sent_or(s.client().write_stream(uint32_t(object), std::move(values)), "rooms stream", e);
     }},
    {"spawn", "rooms spawn TEMPLATE [X Y Z] [JSON_DATA]",
     [](const CommandCall& call, RoomSession& s, const Args& w, std::string& e) {
         constexpr const char* usage = "rooms spawn TEMPLATE [X Y Z] [JSON_DATA]";
         if (w.empty()) return e = usage, false;
         rooms::Vec3 at;
         size_t next = 1;
         // A position is read only if at least three words follow the template and the first is a
         // number. `rooms spawn crate 1 2 3 [5]` gives a position and the data `[5]`, while `rooms
         // spawn crate [5]` goes straight to the data. `rooms spawn crate 1 2` is too short for a
         // position, so `1 2` is tried as data and fails as not JSON.
         if (w.size() >= 4 && parse_float(w[1], at.x)) {
             if (!parse_float(w[2], at.y) || !parse_float(w[3], at.z)) return e = usage, false;
             next = 4;
         }
         rooms::Values data;
         if (!json_values(joined(w, next), data, e)) return e = "rooms spawn: " + e, false;
         const uint32_t request = s.client().spawn(std::string(w[0]), at, {}, std::move(data));
         // A request number of 0 means that nothing was sent. Any other number is printed, so a
         // script can look for it in the `request` field of `rooms objects`.
         if (!request) return sent_or(false, "rooms spawn", e);
         call.print(json_line({{"request", request}}));
         return true;
     }},
    {"destroy", "rooms destroy OBJECT",
     [](const CommandCall&, RoomSession& s, const Args& w, std::string& e) {
         int64_t object = 0;
         if (w.size() != 1 || !number_arg(w[0], 1, UINT32_MAX, object)) return e = "rooms destroy OBJECT", false;
         return sent_or(s.client().destroy(uint32_t(object)), "rooms destroy", e);
     }},
    {"objects", "rooms objects",
     [](const CommandCall& call, RoomSession& s, const Args& w, std::string& e) {
         if (!w.empty()) return e = "rooms objects takes nothing", false;
         json a = json::array();
         for (const auto& [id, o] : s.client().objects())
             a.push_back({{"id", id}, {"owner", o.owner}, {"template", o.template_name}, {"request", o.request},
                          {"position", value_to_json(o.position)}, {"data", values_to_json(o.data)},
                          {"latest", values_to_json(o.latest)}});
         call.print(json_line(a));
         return true;
     }},
    {"level", "rooms level SCENE",
     [](const CommandCall&, RoomSession& s, const Args& w, std::string& e) {
         if (w.size() != 1) return e = "rooms level SCENE", false;
         // The name is checked before the master role, so a bad name is reported as such to every
         // player. `is_catalogue_name` decides; the text in brackets only describes its rule and
         // must be kept in step with it.
         if (!rooms::is_catalogue_name(w[0]))
             return e = "rooms level: \"" + std::string(w[0]) + "\" is not a catalogue name (letters, digits, _, - and spaces)", false;
         if (!s.client().is_master()) return e = "rooms level: only the room's master sets the level", false;
         return sent_or(s.client().load_level(std::string(w[0])), "rooms level", e);
     }},
    {"sync", "rooms sync on|off",
     [](const CommandCall&, RoomSession& s, const Args& w, std::string& e) {
         if (w.size() != 1 || (w[0] != "on" && w[0] != "off")) return e = "rooms sync on|off", false;
         s.client().set_automatic_scene_sync(w[0] == "on");
         return true;
     }},
    {"pause", "rooms pause",
     [](const CommandCall&, RoomSession& s, const Args& w, std::string& e) {
         if (!w.empty()) return e = "rooms pause takes nothing", false;
         s.client().pause_messages();
         return true;
     }},
    {"resume", "rooms resume",
     [](const CommandCall&, RoomSession& s, const Args& w, std::string& e) {
         if (!w.empty()) return e = "rooms resume takes nothing", false;
         s.client().resume_messages();
         return true;
     }},
    {"events", "rooms events",
     [](const CommandCall& call, RoomSession& s, const Args& w, std::string& e) {
         if (!w.empty()) return e = "rooms events takes nothing", false;
         json a = json::array();
         for (const std::string& line : s.events()) a.push_back(line);
         // Reading empties the queue, so each line is printed once. `rooms wait` leaves lines in
         // place, which makes this the way to drop old ones before waiting for another of the same
         // kind.
         s.events().clear();
         call.print(json_line(a));
         return true;
     }},
    {"timeout", "rooms timeout SECONDS",
     [](const CommandCall&, RoomSession& s, const Args& w, std::string& e) {
         double t = 0;
         // Zero is refused and 600 is the largest value taken. The limit stays with the session
         // and holds for each later `rooms wait` until it is set again.
         if (w.size() != 1 || !parse_seconds(w[0], t) || t <= 0 || t > 600) return e = "rooms timeout SECONDS (up to 600)", false;
         s.wait_seconds = t;
         return true;
     }},
    {"wait", "rooms wait TEXT...",
     [](const CommandCall& call, RoomSession& s, const Args& w, std::string& e) {
         if (w.empty()) return e = "rooms wait TEXT...", false;
         const std::string text = joined(w, 0);
         // Matches the start of any unread line, including those that came before the wait began.
         // The match is on plain text, so `player_entered 2` also accepts `player_entered 20 B`;
         // add the following space and name to tell them apart.
         auto arrived = [&] {
             for (const std::string& line : s.events())
                 if (line.starts_with(text)) return true;
             return false;
         };
         // A steady clock keeps the deadline in real time even if the system clock is changed
         // during the wait.
         const auto give_up = std::chrono::steady_clock::now() + std::chrono::duration<double>(s.wait_seconds);
         // The events are looked at before the deadline, so a line that is already there returns
         // without a step, and one that came in the last step still counts after time has run out.
         while (!arrived()) {
             // A request to quit ends the wait early through the same failure, so a script does
             // not hold up an engine that is closing.
             if (std::chrono::steady_clock::now() > give_up || call.engine().quit_requested()) {
                 std::string seen;
                 for (const std::string& line : s.events()) seen += (seen.empty() ? "" : "; ") + line;
                 return e = "rooms wait: no \"" + text + "\" within " + float_text(s.wait_seconds) +
                            " s (unread: " + (seen.empty() ? "nothing" : seen) + ")",
                        false;
             }
             // The session services its client from a hook between frames, so new lines arrive
             // only if the engine keeps stepping. Waiting without this call would run to the time
             // limit.
             call.runner.step_all(1);
             // The short sleep keeps the loop from using a whole core while real time passes for
             // the network.
             std::this_thread::sleep_for(std::chrono::milliseconds(1));
         }
         return true;
     }},
};

// The session is made only once a subcommand name has matched, but before its arguments are
// checked. An unknown name therefore creates nothing, while `rooms connect` with no address
// already does. An empty line gets the usage text, any other unknown name the list of subcommands.
bool cmd_rooms(const CommandCall& call, std::string_view args, std::string& error) {
    std::string_view rest;
    const std::string_view name = first_word(args, rest);
    for (const SubCommand& sub : kSubs)
        if (name == sub.name) return sub.run(call, session(call), words(rest), error);
    std::string names;
    for (const SubCommand& sub : kSubs) names += (names.empty() ? "" : ", ") + std::string(sub.name);
    error = name.empty() ? std::string(kUsage) : "rooms: no subcommand \"" + std::string(name) + "\" (" + names + ")";
    return false;
}

}  // namespace

void add_room_commands(CommandTable& table) {
    table.add({"rooms", kUsage,
               "this engine's seat in the room service: connect, create, join, list, set, rpc, "
               "stream, spawn, destroy, level, pause, resume, events, wait...",
               cmd_rooms});
}

}  // namespace runner
