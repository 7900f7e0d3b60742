// A runner engine's room client, its callbacks written down as event lines, and the values'
// JSON form.
#include "app/runner/room_session.h"

#include <cmath>

namespace runner {

using rooms::Value;
using nlohmann::json;

// The indent of -1 keeps the dump free of line breaks, and breaks inside texts are escaped, so one
// value stays one event or output line.
std::string json_line(const json& j) { return j.dump(-1, ' ', false, json::error_handler_t::replace); }

namespace {
std::string reason_of(rooms::Reason r) { return rooms::reason_text(r); }

// The enum's number is the index, so the names must stay in the order of `rooms::Operation`. A
// number past the end of the table gives `unknown`.
const char* operation_name(rooms::Operation op) {
    static const char* names[] = {"hello", "create_room", "join_room", "join_random", "rejoin_room",
                                  "leave_room", "set_properties", "rpc", "stream", "spawn",
                                  "destroy", "set_level", "set_name"};
    const auto i = size_t(op);
    return i < std::size(names) ? names[i] : "unknown";
}

const char* cause_name(rooms::Disconnection::Cause c) {
    switch (c) {
        case rooms::Disconnection::Cause::client: return "client";
        case rooms::Disconnection::Cause::connect_failed: return "connect_failed";
        case rooms::Disconnection::Cause::server_dropped: return "server_dropped";
        case rooms::Disconnection::Cause::lost: return "lost";
    }
    return "unknown";
}
}  // namespace

// Connects the client to the host and turns each of its callbacks into one line of `events_`.
// Scripts match these lines by their beginning with `rooms wait`, so changing a word or the order
// of fields breaks them.
RoomSession::RoomSession(engine::Engine& engine) : engine_(engine) {
    rooms::ClientOptions o;
    // The logger holds the engine by reference, as `engine_` does, so the engine must outlive the
    // session.
    o.log = [&engine](std::string_view line) { engine.log().write(line); };
    client_.attach(host_, std::move(o));
    auto& on = client_.on;
    on.connected = [this] { note("connected"); };
    on.connect_failed = [this](const rooms::Disconnection& d) { note("connect_failed " + d.text); };
    on.disconnected = [this](const rooms::Disconnection& d) {
        note(std::string("disconnected ") + cause_name(d.cause) + " " + reason_of(d.reason));
    };
    on.room_list = [this] { note("list " + std::to_string(client_.room_list().size())); };
    on.created = [this] { note("created " + client_.room().name); };
    on.joined = [this] {
        note("joined " + client_.room().name + " actor " + std::to_string(client_.local_actor()));
    };
    // The unnamed text argument is left out of the line; the reason is worded by `reason_text`
    // alone, which gives scripts the same words for the same reason.
    on.join_failed = [this](rooms::Operation op, rooms::Reason r, const std::string&) {
        note(std::string("join_failed ") + operation_name(op) + " " + reason_of(r));
    };
    on.refused = [this](rooms::Operation op, rooms::Reason r, const std::string&) {
        note(std::string("refused ") + operation_name(op) + " " + reason_of(r));
    };
    on.left = [this] { note("left"); };
    on.player_entered = [this](const rooms::Player& p) {
        note("player_entered " + std::to_string(p.actor) + " " + p.name);
    };
    on.player_left = [this](const rooms::Player& p, bool kept) {
        note("player_left " + std::to_string(p.actor) + (kept ? " kept" : ""));
    };
    on.master_switched = [this](uint16_t m) { note("master " + std::to_string(m)); };
    // Actor 0 means the room, the same convention as in `rooms set`, and is written as `room`.
    // Only the changed properties are listed.
    on.properties_changed = [this](uint16_t actor, const rooms::Properties& changed) {
        note("props " + (actor ? std::to_string(actor) : std::string("room")) + " " + json_line(props_to_json(changed)));
    };
    on.rpc = [this](const rooms::RpcCall& c) {
        note("rpc " + c.method + " " + std::to_string(c.object) + " from " + std::to_string(c.sender) + " " +
             json_line(values_to_json(c.args)));
    };
    on.stream = [this](uint16_t sender, uint32_t object, const rooms::Values& v) {
        note("stream " + std::to_string(object) + " from " + std::to_string(sender) + " " + json_line(values_to_json(v)));
    };
    on.spawned = [this](const rooms::NetObjectView& obj) {
        note("spawned " + std::to_string(obj.id) + " " + obj.template_name + " owner " + std::to_string(obj.owner));
    };
    on.destroyed = [this](uint32_t id) { note("destroyed " + std::to_string(id)); };
    on.load_level = [this](const std::string& scene) { note("load " + scene); };
    // Added last, when all handlers are in place, so that nothing the client receives in `service`
    // is missed. The lambda holds `this`, which is why the destructor must remove the hook.
    hook_ = engine_.add_frame_hook(engine::FramePoint::BetweenFrames, [this](engine::Engine&) { client_.service(); });
}

RoomSession::~RoomSession() {
    // The order matters: first the hook goes, so no frame services a session being torn down. Then
    // the handlers are cleared, so the disconnect can no longer add event lines, and the flush
    // comes last to send what the disconnect queued.
    engine_.remove_frame_hook(hook_);
    client_.on = {};
    client_.disconnect();
    host_.flush();
}

// Tests run from the narrower kind to the wider: whole numbers are also numbers to the JSON
// library, so `3` must be caught first to become an int, while `3.0` becomes a float. On failure
// `out` is left untouched.
bool value_from_json(const json& j, Value& out, std::string& error) {
    auto number = [](const json& x, float& f) {
        if (!x.is_number()) return false;
        // The value is narrowed to float before the test, so a number beyond float's range, such
        // as 1e39, is refused although it is valid JSON.
        f = x.get<float>();
        return std::isfinite(f);
    };
    if (j.is_null()) out = std::monostate{};
    else if (j.is_boolean()) out = j.get<bool>();
    else if (j.is_number_integer()) {
        const auto n = j.get<int64_t>();
        // 2147483647 is the largest whole number taken. A bigger one can be sent as `{"double":
        // 3000000000}`.
        if (n < INT32_MIN || n > INT32_MAX) return error = "integer " + json_line(j) + " is past 32 bits", false;
        out = int32_t(n);
    } else if (j.is_number()) {
        float f;
        if (!number(j, f)) return error = "number " + json_line(j) + " is not a finite float", false;
        out = f;
    } else if (j.is_string()) out = j.get<std::string>();
    else if (j.is_object() && j.size() == 1 && j.contains("double") && j["double"].is_number())
        out = j["double"].get<double>();
    else if (j.is_array() && j.size() >= 2 && j.size() <= 4) {
        float f[4] = {0, 0, 0, 1};
        // The length alone picks the type: two numbers make a Vec2, three a Vec3 and four a Quat
        // with w last. An array of one or of five falls through to the error below.
        for (size_t i = 0; i < j.size(); ++i)
            if (!number(j[i], f[i])) return error = "vector " + json_line(j) + " holds a non-number", false;
        if (j.size() == 2) out = rooms::Vec2{f[0], f[1]};
        else if (j.size() == 3) out = rooms::Vec3{f[0], f[1], f[2]};
        else out = rooms::Quat{f[0], f[1], f[2], f[3]};
    } else {
        return error = "value " + json_line(j) + " is none of number, text, bool, null, [x, y(, z(, w))], {\"double\": X}", false;
    }
    return true;
}

json value_to_json(const Value& v) {
    // Not an exact inverse of `value_from_json`: a double is written as a plain number, without
    // its `{"double": X}` wrapper, and would be read back as a float or refused. JSON has no
    // infinity or NaN, so those become null.
    return std::visit(
        [](const auto& x) -> json {
            using T = std::decay_t<decltype(x)>;
            if constexpr (std::is_same_v<T, std::monostate>) return nullptr;
            else if constexpr (std::is_same_v<T, rooms::Vec2>) return json::array({x.x, x.y});
            else if constexpr (std::is_same_v<T, rooms::Vec3>) return json::array({x.x, x.y, x.z});
            else if constexpr (std::is_same_v<T, rooms::Quat>) return json::array({x.x, x.y, x.z, x.w});
            else if constexpr (std::is_floating_point_v<T>) return std::isfinite(x) ? json(x) : json(nullptr);
            else return json(x);
        },
        v);
}

json props_to_json(const rooms::Properties& p) {
    // Starting from an explicit object makes an empty set print as `{}`; a default `json` would
    // print as `null`. `values_to_json` does the same with an array.
    json o = json::object();
    for (const auto& [k, v] : p) o[k] = value_to_json(v);
    return o;
}

json values_to_json(const rooms::Values& v) {
    json a = json::array();
    for (const Value& x : v) a.push_back(value_to_json(x));
    return a;
}

}  // namespace runner
