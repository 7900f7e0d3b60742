// LoadLinks: many room-service links over one ENet host, so one load thread serves hundreds
// of clients with one socket instead of hundreds of polled ones.
#pragma once

#include <memory>
#include <string>

#include "engine/device/network_host.h"

namespace loadtool {

class LoadLinks {
  public:
    explicit LoadLinks(size_t links);
    ~LoadLinks();
    bool ok() const;
    // A link of its own for one client; connect() takes "HOST:PORT". Owned by this.
    engine::NetworkHost& make_link();
    // Everything that arrived for every link; what was sent goes out.
    void poll();

  private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace loadtool
