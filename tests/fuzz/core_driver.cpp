// The hand-fed room server core of the fuzz target and the mutation tests.
#include "core_driver.h"

#include "rooms/protocol/codec.h"

namespace roomfuzz {

using namespace rooms;

// Runs a ServerCore in process by hand: a message is encoded, handed to the core as bytes, and
// whatever the core sends or drops collects in the outbox. Two cursors walk that outbox, one for
// sent messages still to be checked and one for drops still to be answered. The set-up order
// matters: peers are greeted before they enter the room, the room exists before it is joined, and
// the objects are spawned before their ids can be read. Eight messages go in here, so without
// drops the clock ends near 100.04.
CoreDriver::CoreDriver() {
    ServerOptions o;
    o.templates = {"pet", "CatMeal"};
    o.seed = 7;
    // The lambda captures this, so the core reads the driver's current clock; the driver must stay
    // at its address while the core lives.
    core_ = std::make_unique<ServerCore>(std::move(o), out, [this] { return clock; });
    for (PeerId p : {kMaster, kGuest, kLobby}) greet(p);
    feed(kMaster, CreateRoom{kRoom, 4, 60000, {{"MapName", std::string("dum1")}}, {"MapName"}});
    feed(kGuest, JoinRoom{kRoom, false});
    feed(kMaster, Spawn{1, "pet", {1, 0, 0}, {}, {int32_t(3)}});
    feed(kGuest, Spawn{2, "CatMeal", {0, 0, 2}, {}, {}});
    // The object ids are read back from the core's Spawned messages by owner, and the call below
    // needs master_object; an id not found stays 0.
    for (const Sent& s : out.sent)
        if (Decoded d = decode(s.bytes); d)
            if (const auto* sp = std::get_if<Spawned>(&*d.message)) {
                if (sp->owner == 1) master_object = sp->object;
                if (sp->owner == 2) guest_object = sp->object;
            }
    feed(kMaster, Rpc{master_object, "bark", RpcTarget::all, true, {std::string("woof")}});
    core_->connected(kStranger);
}

void CoreDriver::greet(PeerId peer) {
    core_->connected(peer);
    // The user id depends on the peer alone, so peer 2 returns as user 1002 after every
    // reconnection.
    feed(peer, Hello{kProtocolVersion, kVersion, user_of(peer), "dog " + std::to_string(peer)});
}

void CoreDriver::bring_back(PeerId peer) {
    if (peer == kStranger) return core_->connected(peer);
    greet(peer);
    if (peer != kLobby) feed(peer, JoinRoom{kRoom, true});
}

void CoreDriver::advance() {
    clock += 0.005;
    core_->tick();
}

void CoreDriver::feed(PeerId peer, std::span<const uint8_t> bytes) {
    // drops_seen_ goes up before bring_back runs, because bring_back feeds messages and so
    // re-enters this loop; otherwise the nested call would handle the same drop again.
    core_->received(peer, bytes);
    while (drops_seen_ < out.drops.size()) bring_back(out.drops[drops_seen_++].first);
}

void CoreDriver::feed(PeerId peer, const Message& m) {
    advance();
    const std::vector<uint8_t> bytes = encode(m);
    feed(peer, bytes);
}

// Stops at the first bad message without moving checked_ past it, so another call reports the same
// one.
std::string CoreDriver::check_sent() {
    for (; checked_ < out.sent.size(); ++checked_) {
        const Sent& s = out.sent[checked_];
        const Decoded d = decode(s.bytes);
        if (!d) return "to peer " + std::to_string(s.peer) + ": " + d.error.text();
        if (d.message->index() < kFirstServerKind)
            return std::string("a client's message to a client: ") + kind_name(d.message->index());
        // Equal flags mean a mismatch: a kind meant for the unreliable channel went out reliably,
        // or the other way round.
        if (goes_unreliable(*d.message) == s.reliable)
            return std::string(kind_name(d.message->index())) + " on the wrong channel";
    }
    return "";
}

// The ids come from the driver, so the calls, streams and destroys name objects it saw spawned,
// not made-up ones.
std::vector<std::vector<uint8_t>> sample_encodings(const CoreDriver& d) {
    const uint32_t mine = d.master_object, theirs = d.guest_object;
    // Nine values of different types, so a single message that carries them takes mutations
    // through many value decoders.
    const Values args{int32_t(-7), std::string("skate1"), Vec3{0.5f, 0, -1}, false, 2.25f, 1.5, Vec2{1, 2},
                      Quat{0, 0.7071f, 0, 0.7071f}, std::monostate{}};
    const Properties props{{"MapName", std::string("dum2")}, {"Score", int32_t(5)}, {"Gone", std::monostate{}}};
    const PlayerInfo player{2, "dog 2", true, props};
    const std::vector<Message> all = {
        Hello{kProtocolVersion, kVersion, d.user_of(kGuest), "dog 2"},
        Ping{12.75},
        CreateRoom{"kennel", 3, 5000, props, {"MapName", "Mode"}},
        JoinRoom{kRoom, false},
        JoinRoom{kRoom, true},
        JoinRandom{{{"MapName", std::string("dum1")}}},
        LeaveRoom{},
        SetProperties{0, props, {}},
        SetProperties{0, {{"Score", int32_t(6)}}, {{"Score", int32_t(5)}}},
        SetProperties{1, {{"Kills", int32_t(11)}}, {}},
        SetProperties{2, {{"Kills", int32_t(11)}}, {{"Kills", std::monostate{}}}},
        SetName{"PLAYER 111"},
        Rpc{mine, "doSkore", RpcTarget::master, false, args},
        Rpc{theirs, "SkateRPC", RpcTarget::others, true, args},
        Rpc{mine, "bark", RpcTarget::all, true, {}},
        StreamData{mine, 5, args},
        StreamData{theirs, 0xfffffff0u, {Vec3{1, 2, 3}}},
        Spawn{9, "CatMeal", {1, 0, -1}, {0, 1, 0, 0}, args},
        Destroy{mine},
        Destroy{theirs},
        SetLevel{"dum1MPZahrada"},
        Welcome{kProtocolVersion, 42, 99.5},
        Pong{12.75, 100.125},
        LobbyState{11, 2, {{"a", props, 3, 5}, {"b", {}, 1, 4}}},
        RoomJoined{"a", 3, 1, 5, 5000, true, "dum2", props, {"MapName"}, {player, player}},
        OperationFailed{Operation::join_room, Reason::room_full, "room full"},
        PlayerEntered{player},
        PlayerLeft{3, true},
        MasterChanged{2},
        PropertiesChanged{0, 2, props},
        RpcEvent{2, mine, "SkateRPC", args},
        StreamEvent{2, mine, 5, args},
        Spawned{78, 2, 9, "CatMeal", {1, 0, -1}, {0, 0, 0, 1}, args},
        Destroyed{78},
        LevelChanged{"market"},
        RoomLeft{},
        Notice{Reason::rate_limit, "over the rate limit"},
    };
    std::vector<std::vector<uint8_t>> out;
    for (const Message& m : all) out.push_back(encode(m));
    return out;
}

}  // namespace roomfuzz
