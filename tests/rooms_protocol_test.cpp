// The room protocol's encoding: every message kind survives a round trip, and broken input
// (cut short, trailing bytes, bad type tags, impossible counts) is refused with its place.
#include <gtest/gtest.h>

#include "rooms/protocol/codec.h"

namespace {

using namespace rooms;

// Encodes sample messages and decodes them again, and holds both directions against bytes written
// by hand. sample_props() and one_of_each() supply the messages; the round-trip test compares
// message and bytes, and the cut-short test feeds the decoder parts of the same table. The other
// two tests pin the layout: one spells out what encode() must give, one names the offset and text
// of the error for bad bytes. The table and the Message variant have to change together.
Properties sample_props() {
    return {{"MapName", std::string("dum1MPZahrada")}, {"RoundDuration", int32_t(600)},
            {"RefTime", 12.5f}, {"Clock", 1234.000125}, {"Open", true},
            {"Aim", Vec2{1.5f, -2}}, {"Spot", Vec3{1, 2, 3}}, {"Turn", Quat{0, 0.7071f, 0, 0.7071f}},
            {"Gone", std::monostate{}}};
}

// One message of every kind, each with its fields away from their defaults.
std::vector<Message> one_of_each() {
    const Values args{int32_t(-7), std::string("skate1"), Vec3{0.5f, 0, -1}, false, 2.25f};
    const PlayerInfo player{3, "DOG 17", false, {{"Kills", int32_t(5)}, {"TeamName", std::string("TEAM A")}}};
    // The order is that of the Message variant, as the round-trip test compares each index with
    // its place here: SetProperties stands at 6, and 6 is its first byte on the wire.
    return {
        Hello{kProtocolVersion, "0.9", 0x0123456789abcdefULL, "DOG 42"},
        Ping{12.75},
        CreateRoom{"myRoom 5", 5, 5000, sample_props(), {"MapName", "GameMode"}},
        JoinRoom{"myRoom 5", true},
        JoinRandom{{{"MapName", std::string("dum1")}}},
        LeaveRoom{},
        SetProperties{4, {{"Kills", int32_t(11)}}, {{"Kills", int32_t(10)}}},
        SetName{"PLAYER 111"},
        Rpc{77, "doSkore", RpcTarget::master, true, args},
        StreamData{77, 0xfffffff0u, args},
        Spawn{9, "CatMeal", {1, 0, -1}, {0, 1, 0, 0}, args},
        Destroy{77},
        SetLevel{"dum1MPZahrada"},
        Welcome{kProtocolVersion, 42, 99.5},
        Pong{12.75, 100.125},
        LobbyState{11, 2, {{"a", {{"MapName", std::string("dum2")}}, 3, 5}, {"b", {}, 1, 4}}},
        RoomJoined{"a", 3, 1, 5, 5000, true, "dum2", sample_props(), {"MapName"}, {player, player}},
        OperationFailed{Operation::join_room, Reason::room_full, "room full"},
        PlayerEntered{player},
        PlayerLeft{3, true},
        MasterChanged{2},
        PropertiesChanged{0, 2, sample_props()},
        RpcEvent{2, 77, "SkateRPC", args},
        StreamEvent{2, 77, 5, args},
        Spawned{78, 2, 9, "CatMeal", {1, 0, -1}, {0, 0, 0, 1}, args},
        Destroyed{78},
        LevelChanged{"market"},
        RoomLeft{},
        Notice{Reason::rate_limit, "over the rate limit"},
    };
}

TEST(RoomsProtocol, EveryKindRoundTripsToTheSameMessageAndBytes) {
    const std::vector<Message> all = one_of_each();
    // A kind added to the variant but not to the table stops the test here, before the loop could
    // pass without it.
    ASSERT_EQ(all.size(), std::variant_size_v<Message>);
    for (size_t i = 0; i < all.size(); ++i) {
        SCOPED_TRACE(kind_name(i));
        ASSERT_EQ(all[i].index(), i) << "the table lists the kinds in their wire order";
        const std::vector<uint8_t> bytes = encode(all[i]);
        EXPECT_EQ(bytes[0], i);
        const Decoded d = decode(bytes);
        // d.message is dereferenced below, so a failed decode has to end the test.
        ASSERT_TRUE(d) << d.error.text();
        EXPECT_EQ(*d.message, all[i]);
        EXPECT_EQ(encode(*d.message), bytes);
    }
}

TEST(RoomsProtocol, NumbersAreLittleEndianAndTextsLengthPrefixed) {
    const std::vector<uint8_t> bytes = encode(SetProperties{0x0102, {{"k", int32_t(0x0a0b0c0d)}}, {}});
    // Counts and text lengths take two bytes, a value's type one: 3 bytes for kind and actor, 2
    // for the count, 3 for the key, 5 for the value and 2 for the empty expectations make 15.
    const std::vector<uint8_t> want{6,    0x02, 0x01,                    // kind, actor
                                    1,    0,                             // one property
                                    1,    0,    'k',                     // key
                                    2,    0x0d, 0x0c, 0x0b, 0x0a,        // int
                                    0,    0};                            // no expectations
    EXPECT_EQ(bytes, want);
}

TEST(RoomsProtocol, EveryCutShortMessageIsRefusedWithinItsLength) {
    for (const Message& m : one_of_each()) {
        const std::vector<uint8_t> bytes = encode(m);
        SCOPED_TRACE(kind_name(m.index()));
        for (size_t n = 0; n < bytes.size(); ++n) {
            // The rest of the message still lies in memory behind the span, so a decoder that read
            // past n would find it and succeed.
            const Decoded d = decode(std::span(bytes.data(), n));
            ASSERT_FALSE(d) << "prefix of " << n << " bytes decoded";
            // The offset may equal n, the place where the bytes ran out; for the empty input that
            // leaves 0.
            EXPECT_LE(d.error.offset, n);
            EXPECT_FALSE(d.error.what.empty());
        }
        std::vector<uint8_t> longer = bytes;
        longer.push_back(0);
        const Decoded d = decode(longer);
        ASSERT_FALSE(d);
        EXPECT_NE(d.error.what.find("1 bytes after the message"), std::string::npos) << d.error.text();
    }
}

TEST(RoomsProtocol, BadInputIsRefusedNamingTheFieldAndPlace) {
    struct Case {
        const char* what;
        std::vector<uint8_t> bytes;
        // A bad single byte is reported at its own index, a length or count that asks for too much
        // at the first byte after it, and a repeated key at its length prefix.
        size_t offset;
        const char* error;
    };
    // In the value type case, 6 is the kind, 0 0 the actor, 1 0 the property count and 1 0 'k' the
    // key, which puts the bad type 9 at index 8.
    const Case cases[] = {
        {"unknown kind", {200}, 0, "unknown message kind 200"},
        {"value type past the last", {6, 0, 0, 1, 0, 1, 0, 'k', 9}, 8, "SetProperties.props: unknown value type 9"},
        {"bool neither 0 nor 1", {6, 0, 0, 1, 0, 1, 0, 'k', 1, 2}, 9, "bool byte 2"},
        {"text longer than the message", {7, 0xff, 0xff, 'a'}, 3, "SetName.name: needs 65535 bytes"},
        {"more properties than bytes", {6, 0, 0, 0xff, 0xff, 0}, 5, "count 65535 cannot fit"},
        {"a key twice", {6, 0, 0, 2, 0, 1, 0, 'k', 0, 1, 0, 'k', 0}, 9, "key \"k\" twice"},
        {"remote call target out of range", {8, 1, 0, 0, 0, 1, 0, 'm', 3, 0, 0, 0}, 8, "Rpc.target: value 3"},
        {"failure reason out of range", {17, 1, 0xff, 0}, 2, "OperationFailed.reason"},
        {"more rooms than bytes", {15, 0, 0, 0, 0, 0, 0, 0, 0, 0x10, 0}, 11, "LobbyState.list: count 16"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Decoded d = decode(c.bytes);
        ASSERT_FALSE(d);
        EXPECT_NE(d.error.text().find(c.error), std::string::npos) << d.error.text();
        EXPECT_EQ(d.error.offset, c.offset) << d.error.text();
    }
}

}  // namespace
