// The in-process room server's thread.
#include "rooms/server/local_server.h"

namespace rooms {

std::unique_ptr<LocalServer> LocalServer::start(EnetServerOptions options, std::string* error) {
    std::unique_ptr<LocalServer> s(new LocalServer());
    s->server_ = std::make_unique<EnetServer>(std::move(options));
    if (!s->server_->ok()) {
        if (error) *error = s->server_->error();
        return nullptr;
    }
    s->port_ = s->server_->port();
    // The server's state belongs to this thread alone from here on.
    s->thread_ = std::thread([srv = s.get()] { srv->server_->run(srv->stop_); });
    return s;
}

LocalServer::~LocalServer() {
    stop_ = true;
    if (thread_.joinable()) thread_.join();
}

}  // namespace rooms
