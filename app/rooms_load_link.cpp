// The load tool's shared ENet host: one peer per client link.
#include "app/rooms_load_link.h"

#include <enet/enet.h>

#include <vector>

#include "engine/device/enet_network_host.h"

namespace loadtool {

namespace {
// Runs many client links over a single ENet host, with one ENet peer per link. LoadLinks creates
// the host, make_link hands out Link objects that borrow it, and connect ties a peer to its Link
// through peer->data. Link::poll does nothing: LoadLinks::poll services the host for all of them,
// finds the Link behind each event and updates its state before calling its listener or receiver.
// A link sends only between the connect and disconnect events seen there.
struct Link final : engine::NetworkHost {
    ENetHost* host = nullptr;
    ENetPeer* peer = nullptr;
    bool up = false;
    Receiver receiver;
    StatusListener listener;

    bool connect(std::string_view address, std::string_view) override {
        std::string name, error;
        uint16_t port = 0;
        // A peer that is set means an attempt is pending or the link is up, so a second connect is
        // refused until poll clears it.
        if (peer || !engine::split_address(address, 40700, name, port, error)) return false;
        ENetAddress a{};
        if (enet_address_set_host(&a, name.c_str()) != 0) return false;
        a.port = port;
        peer = enet_host_connect(host, &a, 2, 0);
        if (!peer) return false;
        peer->data = this;
        return true;
    }
    void disconnect() override {
        if (peer && up) enet_peer_disconnect(peer, 0);
    }
    bool connected() const override { return up; }
    void send(std::span<const uint8_t> m, bool reliable) override {
        if (!up) return;
        ENetPacket* p = enet_packet_create(m.data(), m.size(), reliable ? ENET_PACKET_FLAG_RELIABLE : 0);
        // ENet owns the packet once it is queued; after a failed send it is still ours to destroy.
        if (enet_peer_send(peer, reliable ? 0 : 1, p) < 0) enet_packet_destroy(p);
    }
    void set_receiver(Receiver r) override { receiver = std::move(r); }
    void set_status_listener(StatusListener l) override { listener = std::move(l); }
    void poll() override {}
};
}  // namespace

struct LoadLinks::Impl {
    ENetHost* host = nullptr;
    std::vector<std::unique_ptr<Link>> links;
};

LoadLinks::LoadLinks(size_t links) : impl_(std::make_unique<Impl>()) {
    static const bool ready = enet_initialize() == 0;
    if (ready) impl_->host = enet_host_create(nullptr, links, 2, 0, 0);
    if (impl_->host) {
        enet_socket_set_option(impl_->host->socket, ENET_SOCKOPT_RCVBUF, 4 << 20);
        enet_socket_set_option(impl_->host->socket, ENET_SOCKOPT_SNDBUF, 4 << 20);
    }
}

LoadLinks::~LoadLinks() {
    if (impl_->host) enet_host_destroy(impl_->host);
}

bool LoadLinks::ok() const { return impl_->host != nullptr; }

engine::NetworkHost& LoadLinks::make_link() {
    auto l = std::make_unique<Link>();
    l->host = impl_->host;
    // The vector holds pointers, so its growth moves no Link: the references handed out and the
    // peer->data pointers stay valid.
    impl_->links.push_back(std::move(l));
    return *impl_->links.back();
}

void LoadLinks::poll() {
    ENetHost* host = impl_->host;
    if (!host) return;
    ENetEvent ev;
    while (enet_host_service(host, &ev, 0) > 0) {
        Link* l = ev.peer ? static_cast<Link*>(ev.peer->data) : nullptr;
        if (!l) {
            if (ev.type == ENET_EVENT_TYPE_RECEIVE) enet_packet_destroy(ev.packet);
            continue;
        }
        using E = engine::LinkStatus::Event;
        switch (ev.type) {
            case ENET_EVENT_TYPE_CONNECT:
                l->up = true;
                // With a deceleration of 0, ENet does not lower the throttle when round trips get
                // slower, which would make it drop unreliable packets.
                enet_peer_throttle_configure(ev.peer, ENET_PEER_PACKET_THROTTLE_INTERVAL, 0, 0);
                enet_peer_ping_interval(ev.peer, engine::kRoomLinkPingMs);  // as the game's link
                if (l->listener) l->listener({E::connected, 0, ""});
                break;
            case ENET_EVENT_TYPE_RECEIVE:
                // The span points into the packet destroyed next, so a receiver must copy what it
                // keeps.
                if (l->receiver) l->receiver(std::span<const uint8_t>(ev.packet->data, ev.packet->dataLength));
                enet_packet_destroy(ev.packet);
                break;
            case ENET_EVENT_TYPE_DISCONNECT: {
                // ENet reports a failed attempt and a lost link with the same event; the old flag
                // tells them apart. State is cleared before the listener runs, so it may call
                // connect again.
                const bool was = l->up;
                l->up = false;
                l->peer = nullptr;
                if (l->listener) l->listener({was ? E::disconnected : E::connect_failed, ev.data, "load link"});
                break;
            }
            case ENET_EVENT_TYPE_NONE: break;
        }
    }
    enet_host_flush(host);
}

}  // namespace loadtool
