// Audio: the sound device (or silence when there is none) and the global listener volume.
#pragma once

namespace engine {

class Audio {
public:
    // headless: never opens a sound device; everything plays silently.
    explicit Audio(bool headless);
    ~Audio();
    Audio(const Audio&) = delete;
    Audio& operator=(const Audio&) = delete;
};

}  // namespace engine
