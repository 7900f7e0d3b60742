// The ENet link of the engine's room service: one client host, one peer, two channels.
#include "engine/device/enet_network_host.h"

#include <enet/enet.h>

#include <chrono>
#include <charconv>

#include "engine/core/log.h"

namespace engine {

namespace {
constexpr uint16_t kDefaultPort = 40700;
// send() puts reliable messages on channel 0 and the others on channel 1.
constexpr size_t kChannels = 2;

// The static runs enet_initialize once, on first use, and keeps the result: after a failure every
// later connect() fails as well.
bool enet_ready() {
    static const bool ok = enet_initialize() == 0;
    return ok;
}
// A steady clock, so setting the system time cannot shorten or stretch the goodbye wait in poll().
double seconds_now() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}
}  // namespace

// Splits at the last colon. "play:40800" gives "play" and 40800; "play" alone has no colon, so
// substr takes the whole text and the default port stands. `host` and `port` may already be
// written when it returns false.
bool split_address(std::string_view text, uint16_t default_port, std::string& host,
                   uint16_t& port, std::string& error) {
    const size_t colon = text.rfind(':');
    host = std::string(text.substr(0, colon));
    port = default_port;
    if (colon != std::string_view::npos) {
        const std::string_view p = text.substr(colon + 1);
        unsigned v = 0;
        auto [end, ec] = std::from_chars(p.data(), p.data() + p.size(), v);
        // The end check refuses trailing characters as in "80x". An empty port, as in "play:", is
        // a from_chars error, and 0 and 70000 fail the range test.
        if (ec != std::errc() || end != p.data() + p.size() || v == 0 || v > 65535) {
            error = "the port of \"" + std::string(text) + "\" is not a number from 1 to 65535";
            return false;
        }
        port = uint16_t(v);
    }
    if (host.empty()) {
        error = "\"" + std::string(text) + "\" names no host";
        return false;
    }
    return true;
}

// The link's state is held in three fields: no peer is idle, a peer without is_connected is an
// attempt under way, is_connected is an open link, and disconnecting marks one waiting for its
// goodbye to be answered.
struct EnetNetworkHost::Impl {
    EnetHostOptions options;
    ENetHost* host = nullptr;
    ENetPeer* peer = nullptr;
    bool is_connected = false;
    bool disconnecting = false;
    double disconnect_started = 0;
    std::string address;
    std::string local_server;  // the address of the server this host started, once started
    Receiver receiver;
    StatusListener listener;

    void tell(LinkStatus::Event e, uint32_t code, std::string reason) {
        if (listener) listener(LinkStatus{e, code, std::move(reason)});
    }
    // Clears only this side's record. The ENet peer must already be reset, or have delivered its
    // disconnect event.
    void forget_peer() {
        peer = nullptr;
        is_connected = false;
        disconnecting = false;
    }
};

EnetNetworkHost::EnetNetworkHost(EnetHostOptions options) : impl_(std::make_unique<Impl>()) {
    impl_->options = std::move(options);
}

// The peer belongs to the host, so the goodbye goes out first. It is sent without waiting for an
// answer, and the status listener is not told.
EnetNetworkHost::~EnetNetworkHost() {
    if (impl_->peer) enet_peer_disconnect_now(impl_->peer, 0);
    if (impl_->host) enet_host_destroy(impl_->host);
}

const std::string& EnetNetworkHost::address() const { return impl_->address; }

// True means only that an attempt has started. Its outcome reaches the status listener from
// poll(), which must keep being called. False means no attempt was started, and the listener hears
// nothing.
bool EnetNetworkHost::connect(std::string_view address, std::string_view game_version) {
    Impl& m = *impl_;
    if (m.peer) return false;  // one link at a time
    // The order of choice is the argument, then the configured address, then the local server.
    std::string target(address.empty() ? std::string_view(m.options.address) : address);
    if (target.empty()) {
        // The address of a started server is kept, so later calls reuse it. An empty answer is not
        // kept, and the next connect() asks again.
        if (m.local_server.empty() && m.options.start_local_server)
            m.local_server = m.options.start_local_server();
        target = m.local_server;
        if (target.empty()) {
            Log::write("network: no room server configured and none could be started");
            return false;
        }
    }
    std::string host_name, error;
    uint16_t port = 0;
    if (!split_address(target, kDefaultPort, host_name, port, error)) {
        Log::write("network: " + error);
        return false;
    }
    if (!enet_ready()) {
        Log::write("network: ENet could not start");
        return false;
    }
    ENetAddress a{};
    if (enet_address_set_host(&a, host_name.c_str()) != 0) {
        Log::write("network: cannot resolve \"" + host_name + "\"");
        return false;
    }
    a.port = port;
    // Created on the first attempt and kept for later ones. The null address makes it a client
    // that accepts no connections, and it has room for one peer.
    if (!m.host) m.host = enet_host_create(nullptr, 1, kChannels, 0, 0);
    if (!m.host) {
        Log::write("network: cannot open a socket");
        return false;
    }
    m.peer = enet_host_connect(m.host, &a, kChannels, 0);
    if (!m.peer) {
        Log::write("network: cannot start a connection to " + target);
        return false;
    }
    const auto timeout_ms = enet_uint32(m.options.connect_timeout * 1000);
    // Equal minimum and maximum make the attempt end after about connect_timeout, 5000 ms by
    // default. poll() sets other limits once the link is up.
    enet_peer_timeout(m.peer, 0, timeout_ms, timeout_ms);
    m.address = host_name + ":" + std::to_string(port);
    Log::write("network: connecting to " + m.address + " (game version " + std::string(game_version) + ")");
    // Sends the connection request now instead of at the next poll().
    enet_host_flush(m.host);
    return true;
}

void EnetNetworkHost::disconnect() {
    Impl& m = *impl_;
    if (!m.peer || m.disconnecting) return;
    if (!m.is_connected) {
        // Still connecting: nobody to say goodbye to.
        enet_peer_reset(m.peer);
        m.forget_peer();
        m.tell(LinkStatus::Event::disconnected, 0, "closed by the client");
        return;
    }
    // From here connected() is false and send() drops messages, but the peer remains, so connect()
    // refuses until poll() sees the answer or gives up waiting.
    m.disconnecting = true;
    m.disconnect_started = seconds_now();
    enet_peer_disconnect(m.peer, 0);
    enet_host_flush(m.host);
}

bool EnetNetworkHost::connected() const { return impl_->is_connected && !impl_->disconnecting; }

void EnetNetworkHost::send(std::span<const uint8_t> message, bool reliable) {
    Impl& m = *impl_;
    // Messages outside an open link are dropped silently, not queued for later.
    if (!m.peer || !m.is_connected || m.disconnecting) return;
    ENetPacket* p = enet_packet_create(message.data(), message.size(), reliable ? ENET_PACKET_FLAG_RELIABLE : 0);
    // ENet owns the packet once the send is accepted; after a refusal it must be destroyed here.
    if (enet_peer_send(m.peer, reliable ? 0 : 1, p) < 0) enet_packet_destroy(p);
}

void EnetNetworkHost::set_receiver(Receiver receiver) { impl_->receiver = std::move(receiver); }
void EnetNetworkHost::set_status_listener(StatusListener listener) { impl_->listener = std::move(listener); }

void EnetNetworkHost::flush() {
    if (impl_->host) enet_host_flush(impl_->host);
}

// Receiver and status callbacks for network events run inside this call, on the caller's thread.
void EnetNetworkHost::poll() {
    Impl& m = *impl_;
    if (!m.host) return;
    ENetEvent ev;
    // A timeout of 0 never waits; the loop goes on until no event is left.
    while (m.host && enet_host_service(m.host, &ev, 0) > 0) {
        switch (ev.type) {
            case ENET_EVENT_TYPE_CONNECT:
                m.is_connected = true;
                enet_peer_timeout(m.peer, 0, 3000, 10000);
                enet_peer_ping_interval(m.peer, kRoomLinkPingMs);
                // No random drops of stream packets when round trips waver (ENet's throttle).
                enet_peer_throttle_configure(m.peer, ENET_PEER_PACKET_THROTTLE_INTERVAL, 0, 0);
                m.tell(LinkStatus::Event::connected, 0, "connected to " + m.address);
                break;
            case ENET_EVENT_TYPE_RECEIVE:
                // The span points into the packet destroyed on the next line, so a receiver must
                // copy what it wants to keep.
                if (m.receiver) m.receiver(std::span<const uint8_t>(ev.packet->data, ev.packet->dataLength));
                enet_packet_destroy(ev.packet);
                break;
            case ENET_EVENT_TYPE_DISCONNECT: {
                // Read before forget_peer() clears both flags. Forgetting comes before telling, so
                // a listener may call connect() right away.
                const bool was_connected = m.is_connected, asked = m.disconnecting;
                m.forget_peer();
                if (!was_connected)
                    m.tell(LinkStatus::Event::connect_failed, ev.data, "no answer from " + m.address);
                else
                    m.tell(LinkStatus::Event::disconnected, ev.data,
                           asked ? "closed by the client" : ev.data ? "closed by the server" : "lost the server");
                break;
            }
            case ENET_EVENT_TYPE_NONE: break;
        }
    }
    // A server that never answers the goodbye is left all the same.
    if (m.disconnecting && seconds_now() - m.disconnect_started > 1.0) {
        // A reset raises no ENet event, so the listener is told here by hand.
        enet_peer_reset(m.peer);
        m.forget_peer();
        m.tell(LinkStatus::Event::disconnected, 0, "closed by the client");
    }
}

}  // namespace engine
