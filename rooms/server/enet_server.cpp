// The ENet side of the server: peers to ids, packets to the core and back, drops with a
// reason code the client's disconnect event carries.
#include "rooms/server/enet_server.h"

#include <enet/enet.h>

#include <chrono>
#include <unordered_map>
#include <vector>

namespace rooms {

namespace {
constexpr size_t kChannels = 2;
// ENet's keep-alive ping, ms: longer than a room client's clock pings (a second apart).
constexpr enet_uint32 kPingMs = 1500;

struct EnetInit {
    EnetInit() { ok = enet_initialize() == 0; }
    bool ok = false;
};
bool enet_ready() {
    static EnetInit init;  // enet_deinitialize does nothing on this platform; never called
    return init.ok;
}
}  // namespace

struct EnetServer::Impl final : Outbox {
    EnetServerOptions options;
    ENetHost* host = nullptr;
    std::string error;
    std::chrono::steady_clock::time_point start = std::chrono::steady_clock::now();
    std::unordered_map<PeerId, ENetPeer*> peers;
    PeerId next_peer = 1;
    std::unique_ptr<ServerCore> core;

    static void* id_data(PeerId id) { return reinterpret_cast<void*>(uintptr_t(id)); }

    double now() const {
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }

    // Streams sent in a round wait here until the round ends and go to ENet then: ENet packs
    // everything queued for a peer into as few datagrams as fit, but sends what it holds each
    // time it looks at its socket, so streams handed over at once would leave nearly one
    // datagram each. A datagram on loopback costs several microseconds of kernel time, a
    // command inside one a fraction of that. The ordered channel goes at once (a reply then
    // shares a datagram with ENet's acknowledgement; ENet keeps no order across channels).
    struct Pending {
        PeerId id;
        ENetPeer* peer;  // still `id`'s while its data says so: ENet reuses the slot
        ENetPacket* packet;
    };
    std::vector<Pending> pending;
    // Stream packets made this round; each holds one reference of ours until handed over.
    std::vector<ENetPacket*> made;

    static constexpr uint8_t channel(bool reliable) { return reliable ? 0 : 1; }
    void send(PeerId peer, std::span<const uint8_t> bytes, bool reliable) override {
        send_many(std::span<const PeerId>(&peer, 1), bytes, reliable);
    }
    void send_many(std::span<const PeerId> to, std::span<const uint8_t> bytes, bool reliable) override {
        ENetPacket* p = enet_packet_create(bytes.data(), bytes.size(), reliable ? ENET_PACKET_FLAG_RELIABLE : 0);
        if (!p) return;
        ++p->referenceCount;
        for (PeerId id : to) {
            auto it = peers.find(id);
            if (it == peers.end()) continue;
            if (reliable) enet_peer_send(it->second, channel(true), p);
            else pending.push_back({id, it->second, p});
        }
        if (!reliable) return made.push_back(p);
        release(p);
    }
    // ENet frees a packet once its last peer has sent it; one nobody took is ours to free.
    static void release(ENetPacket* p) {
        if (--p->referenceCount == 0) enet_packet_destroy(p);
    }
    void drop(PeerId peer, Reason reason) override {
        auto it = peers.find(peer);
        if (it != peers.end()) enet_peer_disconnect_later(it->second, enet_uint32(reason));
    }
    // Gives ENet the round's streams; a peer gone meanwhile (ids are never reused) gets none.
    void hand_over() {
        for (const Pending& q : pending)
            if (q.peer->data == id_data(q.id)) enet_peer_send(q.peer, channel(false), q.packet);
        pending.clear();
        for (ENetPacket* p : made) release(p);
        made.clear();
    }
    size_t queued(PeerId peer) const override {
        auto it = peers.find(peer);
        if (it == peers.end()) return 0;
        return enet_list_size(&it->second->outgoingCommands) +
               enet_list_size(&it->second->sentReliableCommands);
    }

    void handle(const ENetEvent& ev) {
        switch (ev.type) {
            case ENET_EVENT_TYPE_CONNECT: {
                const PeerId id = next_peer++;
                ev.peer->data = id_data(id);
                // A silent peer is gone after 3 to 10 seconds rather than ENet's 30, counted
                // from ENet's keep-alive ping: a client's clock pings and the answers'
                // acknowledgements keep the link alive, so ENet pings only a quiet one.
                enet_peer_timeout(ev.peer, 0, 3000, 10000);
                enet_peer_ping_interval(ev.peer, kPingMs);
                // ENet's throttle would drop stream packets at random whenever round trips
                // waver; the streams keep their own rate, and a peer that cannot keep up is
                // dropped by the queue limit instead.
                enet_peer_throttle_configure(ev.peer, ENET_PEER_PACKET_THROTTLE_INTERVAL, 0, 0);
                peers[id] = ev.peer;
                core->connected(id);
                break;
            }
            case ENET_EVENT_TYPE_RECEIVE: {
                const PeerId id = PeerId(reinterpret_cast<uintptr_t>(ev.peer->data));
                core->received(id, std::span<const uint8_t>(ev.packet->data, ev.packet->dataLength));
                enet_packet_destroy(ev.packet);
                break;
            }
            case ENET_EVENT_TYPE_DISCONNECT: {
                const PeerId id = PeerId(reinterpret_cast<uintptr_t>(ev.peer->data));
                peers.erase(id);
                ev.peer->data = nullptr;
                core->disconnected(id);
                break;
            }
            case ENET_EVENT_TYPE_NONE: break;
        }
    }
};

EnetServer::EnetServer(EnetServerOptions options) : impl_(std::make_unique<Impl>()) {
    Impl& m = *impl_;
    m.options = std::move(options);
    m.core = std::make_unique<ServerCore>(m.options.core, m, [this] { return impl_->now(); });
    if (!enet_ready()) {
        m.error = "ENet could not start";
        return;
    }
    ENetAddress address{};
    if (enet_address_set_host_ip(&address, m.options.bind.c_str()) != 0 &&
        enet_address_set_host(&address, m.options.bind.c_str()) != 0) {
        m.error = "cannot read the address \"" + m.options.bind + "\"";
        return;
    }
    address.port = m.options.port;
    // Room for a few more peers than clients, so the one too many hears why it is refused.
    const size_t peers = std::min<size_t>(m.options.core.max_clients + 16, ENET_PROTOCOL_MAXIMUM_PEER_ID);
    m.host = enet_host_create(&address, peers, kChannels, 0, 0);
    if (!m.host) {
        m.error = "cannot listen on " + m.options.bind + ":" + std::to_string(m.options.port) +
                  " (in use, or not an address of this machine)";
        return;
    }
    // Room for bursts while the loop is busy sending (the kernel caps it at rmem_max).
    enet_socket_set_option(m.host->socket, ENET_SOCKOPT_RCVBUF, 4 << 20);
    enet_socket_set_option(m.host->socket, ENET_SOCKOPT_SNDBUF, 4 << 20);
    if (m.options.core.log)
        m.options.core.log("serving on " + m.options.bind + ":" + std::to_string(port()));
}

EnetServer::~EnetServer() {
    impl_->pending.clear();
    impl_->hand_over();  // frees the packets still waiting
    if (impl_->host) {
        for (auto& [id, peer] : impl_->peers) enet_peer_disconnect_now(peer, enet_uint32(Reason::server_shutdown));
        enet_host_destroy(impl_->host);
    }
}

bool EnetServer::ok() const { return impl_->host != nullptr; }
const std::string& EnetServer::error() const { return impl_->error; }
uint16_t EnetServer::port() const { return impl_->host ? impl_->host->address.port : 0; }
const ServerCore& EnetServer::core() const { return *impl_->core; }
double EnetServer::now() const { return impl_->now(); }

void EnetServer::service(int timeout_ms) {
    Impl& m = *impl_;
    if (!m.host) return;
    ENetEvent ev;
    // A round takes what arrives for up to `round_us`, then sends it all: the messages a peer
    // gets in that time share datagrams. It is bounded in events too, so a flood cannot keep
    // the timers from running. An event is handled as soon as it is taken (one taken and
    // left would be lost for good); one still in ENet's queue waits for the next round.
    const auto until = std::chrono::steady_clock::now() + std::chrono::microseconds(m.options.round_us);
    int r = enet_host_service(m.host, &ev, enet_uint32(timeout_ms));
    for (int n = 0; r > 0;) {
        m.handle(ev);
        if (++n >= m.options.events_per_round) break;
        r = enet_host_check_events(m.host, &ev);  // what ENet has read already
        if (r != 0) continue;
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(until - std::chrono::steady_clock::now());
        if (left.count() < 0) break;
        r = enet_host_service(m.host, &ev, enet_uint32(left.count()));
    }
    m.core->tick();
    m.hand_over();
    enet_host_flush(m.host);
}

void EnetServer::run(const std::atomic<bool>& stop) {
    while (!stop.load(std::memory_order_relaxed)) service(5);
}

}  // namespace rooms
