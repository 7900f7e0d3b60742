// Writes the fuzz target's seed corpus into a folder: every sample message alone from each
// of the four peers, and all of them in a row.
#include <cstdio>
#include <filesystem>
#include <fstream>

#include "core_driver.h"

// Frames each sample encoding as the fuzz target reads its input and writes the records out as
// numbered files, plus one file that joins them.
int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s FOLDER\n", argv[0]);
        return 2;
    }
    const std::filesystem::path dir = argv[1];
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    if (ec) {
        std::fprintf(stderr, "cannot make %s: %s\n", dir.c_str(), ec.message().c_str());
        return 1;
    }
    const roomfuzz::CoreDriver d;
    std::vector<uint8_t> all;
    // A record is the peer byte, the length with its low byte first, then the message: 300 bytes
    // give 2c 01. The target adds 1 to the peer byte modulo 4, so 0 to 3 here reach peers 1 to 4.
    auto record = [](std::vector<uint8_t>& out, uint8_t peer, const std::vector<uint8_t>& m) {
        out.insert(out.end(), {peer, uint8_t(m.size()), uint8_t(m.size() >> 8)});
        out.insert(out.end(), m.begin(), m.end());
    };
    int n = 0;
    for (const std::vector<uint8_t>& m : roomfuzz::sample_encodings(d)) {
        for (uint8_t peer = 0; peer < 4; ++peer) {
            std::vector<uint8_t> one;
            record(one, peer, m);
            std::ofstream(dir / ("seed_" + std::to_string(n++)), std::ios::binary)
                .write(reinterpret_cast<const char*>(one.data()), std::streamsize(one.size()));
        }
        // n has already grown by four, so the peer byte runs 1, 2, 0 and repeats; the joined run
        // never speaks as kStranger.
        record(all, uint8_t(n % 3), m);
    }
    std::ofstream(dir / "seed_all", std::ios::binary)
        .write(reinterpret_cast<const char*>(all.data()), std::streamsize(all.size()));
    std::printf("%d seeds in %s\n", n + 1, dir.c_str());
    return 0;
}
