// The mixer device on SDL2_mixer: opening with the dummy-driver fallback, clips turned into
// mixer chunks on first use, voices mapped to mixer channels.
#include "engine/audio/audio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <mutex>
#include <set>

#include "engine/audio/audio_synth.h"
#include "engine/audio/music_tracks.h"
#include "engine/core/log.h"

namespace engine {

namespace {

// Plays named clips through the process-wide SDL mixer, or only keeps count of voices when there
// is no device. A name is looked up among added clips first, then the built-in sounds, then the
// music tracks. Starting a voice fetches the samples, converts them once to the device's format
// and puts them on a free channel, whose slot remembers the voice. Later calls find the channel
// through that slot. Loudness is the voice's own volume times the listener's, unless the voice
// ignores the listener.
constexpr int kFrequency = 44100;
constexpr int kChannels = 32;  // simultaneous voices on the device
bool g_device_taken = false;   // the mixer is process-wide: one owner

// Synthesised once per process, the first time a sound device or a caller wants samples:
// every engine (and test) shares them. Silent engines need only the names and lengths.
const std::vector<std::shared_ptr<const AudioClip>>& builtin_clips() {
    static const auto clips = [] {
        std::vector<std::shared_ptr<const AudioClip>> out;
        for (AudioClip& c : AudioSynth::builtin())
            out.push_back(std::make_shared<const AudioClip>(std::move(c)));
        return out;
    }();
    return clips;
}

const std::vector<std::pair<std::string, double>>& builtin_lengths() {
    static const auto lengths = AudioSynth::builtin_lengths();
    return lengths;
}

// The index also picks from builtin_clips(), so the synthesiser must list lengths and clips in the
// same order.
int builtin_index(std::string_view name) {
    const auto& all = builtin_lengths();
    for (std::size_t i = 0; i < all.size(); ++i)
        if (all[i].first == name) return int(i);
    return -1;
}

// A music track costs tens of milliseconds to make: only a sound device that plays one makes
// it, once for the whole process; headless engines time it by its score's length alone.
std::shared_ptr<const AudioClip> music_track(int index) {
    static std::once_flag once[MusicTracks::kCount];
    static std::shared_ptr<const AudioClip> made[MusicTracks::kCount];
    const auto i = std::size_t(index);
    // One flag per track, so making one does not hold up a caller that wants another. Callers of
    // the same track wait until it is made.
    std::call_once(once[i], [i, index] {
        made[i] = std::make_shared<const AudioClip>(MusicTracks::make(index));
    });
    return made[i];
}

// Maps 0..1 to the mixer's 0..128, so 0.5 becomes 64. Callers pass the result of gain(), which has
// already turned a NaN into 0.
int mixer_volume(float gain) {
    return int(std::lround(std::clamp(gain, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}

}  // namespace

// Owns the open mixer, the converted chunks and the table of what each channel plays. An instance
// exists only once the mixer is open, because its destructor closes it.
struct Audio::Device {
    struct Chunk {
        std::shared_ptr<const AudioClip> clip;
        std::vector<int16_t> pcm;  // the mixer reads it in place
        Mix_Chunk* chunk = nullptr;
    };
    // What was last started on the channel with the same index. It stays filled after the sound
    // ends, so readers also ask Mix_Playing.
    struct Slot {
        VoiceId voice = 0;
        float volume = 1.0f;
        bool ignore_listener = false;
        const Mix_Chunk* chunk = nullptr;
    };

    int frequency = kFrequency;
    int channels = 2;
    std::map<std::string, Chunk, std::less<>> chunks;
    std::vector<Slot> slots;

    ~Device() {
        // Channels stop before their chunks are freed, and chunks are freed while the mixer is
        // still open. The pcm buffers go last, with the members.
        Mix_HaltChannel(-1);
        for (auto& [name, c] : chunks)
            Mix_FreeChunk(c.chunk);
        Mix_CloseAudio();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }

    static std::unique_ptr<Device> open(std::string& driver) {
        // A machine without a sound card initialises SDL audio but cannot open the mixer:
        // the dummy driver then gives a working, silent device.
        for (const char* hint : {static_cast<const char*>(nullptr), "dummy"}) {
            if (hint) SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, hint, SDL_HINT_OVERRIDE);
            if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) continue;
            if (Mix_OpenAudioDevice(kFrequency, AUDIO_S16SYS, 2, 1024, nullptr, 0) == 0) {
                auto d = std::make_unique<Device>();
                Uint16 format = 0;
                // The device's real rate and channel count, which chunk_for converts to.
                Mix_QuerySpec(&d->frequency, &format, &d->channels);
                Mix_AllocateChannels(kChannels);
                d->slots.assign(kChannels, Slot{});
                const char* name = SDL_GetCurrentAudioDriver();
                driver = name ? name : "unknown";
                return d;
            }
            Log::write(std::string("Audio: cannot open the mixer: ") + Mix_GetError());
            // Undoes this round's initialisation so the next one picks its driver afresh under the
            // new hint.
            SDL_QuitSubSystem(SDL_INIT_AUDIO);
        }
        return nullptr;
    }

    // Returns the clip's chunk, converting it on first use, or null when the mixer refuses it. The
    // clip must have samples, since the clamped reads below use size() - 1.
    Mix_Chunk* chunk_for(const std::shared_ptr<const AudioClip>& clip) {
        auto it = chunks.find(clip->name);
        // Compares the clip itself and not just its name, so a different clip under a known name
        // is converted anew.
        if (it != chunks.end() && it->second.clip == clip) return it->second.chunk;
        if (it != chunks.end()) forget(it->second.clip->name);
        Chunk c;
        c.clip = clip;
        // Linear resampling from the clip's rate to the device's, mono copied to every channel.
        const double ratio = double(clip->sample_rate) / frequency;
        // A clip at 22050 Hz on a 44100 Hz device has ratio 0.5: 100 samples become 200 frames,
        // and frame 3 reads at 1.5, halfway between samples 1 and 2. Frame 199 reads at 99.5,
        // where the clamp repeats the last sample.
        const std::size_t frames = std::size_t(clip->samples.size() / ratio);
        c.pcm.resize(frames * std::size_t(channels));
        for (std::size_t f = 0; f < frames; ++f) {
            const double src = f * ratio;
            const std::size_t i = std::size_t(src);
            const float a = clip->samples[std::min(i, clip->samples.size() - 1)];
            const float b = clip->samples[std::min(i + 1, clip->samples.size() - 1)];
            const float v = a + (b - a) * float(src - double(i));
            const auto s = int16_t(std::lround(std::clamp(v, -1.0f, 1.0f) * 32767.0f));
            for (int ch = 0; ch < channels; ++ch)
                c.pcm[f * std::size_t(channels) + std::size_t(ch)] = s;
        }
        c.chunk = Mix_QuickLoad_RAW(reinterpret_cast<Uint8*>(c.pcm.data()),
                                    Uint32(c.pcm.size() * sizeof(int16_t)));
        Mix_Chunk* out = c.chunk;
        // Moving the vector keeps its heap buffer, so the chunk's pointer into pcm stays valid
        // inside the map.
        if (out) chunks[clip->name] = std::move(c);
        return out;
    }

    // Stops every channel playing the clip's chunk and frees it.
    void forget(std::string_view name) {
        auto it = chunks.find(name);
        if (it == chunks.end()) return;
        for (std::size_t ch = 0; ch < slots.size(); ++ch)
            if (slots[ch].chunk == it->second.chunk) {
                Mix_HaltChannel(int(ch));
                slots[ch] = Slot{};
            }
        Mix_FreeChunk(it->second.chunk);
        chunks.erase(it);
    }

    // Null once the voice has ended, even if its slot still names it. Callers turn away voice 0
    // first, as that marks an empty slot.
    Slot* slot_of(VoiceId voice) {
        for (std::size_t ch = 0; ch < slots.size(); ++ch)
            if (slots[ch].voice == voice && Mix_Playing(int(ch))) return &slots[ch];
        return nullptr;
    }
    int channel_of(const Slot* s) const { return int(s - slots.data()); }
};

Audio::Audio(bool headless) {
    if (headless) return;
    builtin_clips();  // made now rather than as the first sound plays
    if (g_device_taken) {
        Log::write("Audio: another engine holds the sound device; this one plays silently");
        return;
    }
    device_ = Device::open(driver_);
    if (device_) {
        g_device_taken = true;
        Log::write("Audio: sound device open on driver \"" + driver_ + "\"");
    } else {
        Log::write("Audio: no sound device; playing silently");
    }
}

Audio::~Audio() {
    if (device_) {
        // The mixer is closed before the flag is released, so the next owner opens it only after
        // this one is done.
        device_.reset();
        g_device_taken = false;
    }
}

void Audio::set_listener_volume(float volume) {
    if (std::isnan(volume)) return;
    // Kept even without a device, since gain() reads it. Playing voices are then rescaled from
    // their stored volume: 0.5 under a listener at 0.5 gives 0.25, mixer level 32.
    listener_ = std::clamp(volume, 0.0f, 1.0f);
    if (!device_) return;
    for (std::size_t ch = 0; ch < device_->slots.size(); ++ch) {
        const Device::Slot& s = device_->slots[ch];
        if (s.voice && !s.ignore_listener && Mix_Playing(int(ch)))
            Mix_Volume(int(ch), mixer_volume(gain(s.volume, false)));
    }
}

float Audio::gain(float volume, bool ignore_listener) const {
    if (std::isnan(volume)) return 0.0f;
    const float v = std::clamp(volume, 0.0f, 1.0f);
    return ignore_listener ? v : v * listener_;
}

// May synthesise samples on the first request; has_clip and clip_length answer without doing so.
// All three search in the same order, so an added clip hides a built-in one of the same name.
std::shared_ptr<const AudioClip> Audio::shared_clip(std::string_view name) const {
    if (auto it = clips_.find(name); it != clips_.end()) return it->second;
    if (const int b = builtin_index(name); b >= 0) return builtin_clips()[std::size_t(b)];
    const int track = MusicTracks::index_of(name);
    return track >= 0 ? music_track(track) : nullptr;
}

bool Audio::has_clip(std::string_view name) const {
    return clips_.find(name) != clips_.end() || builtin_index(name) >= 0 ||
           MusicTracks::index_of(name) >= 0;
}

double Audio::clip_length(std::string_view name) const {
    if (auto it = clips_.find(name); it != clips_.end()) return it->second->length();
    if (const int b = builtin_index(name); b >= 0) return builtin_lengths()[std::size_t(b)].second;
    const int track = MusicTracks::index_of(name);
    return track >= 0 ? double(MusicTracks::sample_count(track)) / AudioSynth::kRate : 0.0;
}

const AudioClip* Audio::find_clip(std::string_view name) const {
    return shared_clip(name).get();  // the registry or the process keeps it alive
}

void Audio::add_clip(AudioClip clip) {
    // Halts voices still playing the old clip of this name and drops its chunk, so the next start
    // converts the new samples.
    if (device_) device_->forget(clip.name);
    // Copied first because the clip, name included, is moved away in the next statement.
    std::string name = clip.name;
    clips_[name] = std::make_shared<const AudioClip>(std::move(clip));
}

std::vector<std::string> Audio::clip_names() const {
    std::set<std::string, std::less<>> named;
    for (const auto& [name, clip] : clips_)
        named.insert(name);
    for (const auto& [name, length] : builtin_lengths())
        named.insert(name);
    // Added and built-in names come sorted and without duplicates; music tracks follow in their
    // own order, minus names already listed.
    std::vector<std::string> out(named.begin(), named.end());
    for (int i = 0; i < MusicTracks::kCount; ++i)
        if (!named.count(MusicTracks::name(i))) out.push_back(MusicTracks::name(i));
    return out;
}

// An unknown name gives 0. A known one gets a voice id even if nothing is heard: no device, no
// samples, or every channel busy.
Audio::VoiceId Audio::start_voice(std::string_view clip, float volume, bool loop,
                                  bool ignore_listener) {
    if (!has_clip(clip)) return 0;
    const VoiceId voice = next_voice_++;
    if (!device_) return voice;
    const std::shared_ptr<const AudioClip> samples = shared_clip(clip);
    if (samples->samples.empty()) return voice;
    Mix_Chunk* chunk = device_->chunk_for(samples);
    if (!chunk) return voice;
    for (std::size_t ch = 0; ch < device_->slots.size(); ++ch) {
        if (Mix_Playing(int(ch))) continue;
        // Volume first, so the sound never starts at the channel's previous level.
        Mix_Volume(int(ch), mixer_volume(gain(volume, ignore_listener)));
        // The mixer counts repeats after the first play: -1 loops until halted, 0 plays once.
        if (Mix_PlayChannel(int(ch), chunk, loop ? -1 : 0) < 0) break;
        device_->slots[ch] = {voice, volume, ignore_listener, chunk};
        break;
    }
    return voice;
}

void Audio::stop_voice(VoiceId voice) {
    if (!device_ || voice == 0) return;
    if (Device::Slot* s = device_->slot_of(voice)) {
        Mix_HaltChannel(device_->channel_of(s));
        *s = Device::Slot{};
    }
}

void Audio::set_voice_volume(VoiceId voice, float volume, bool ignore_listener) {
    if (!device_ || voice == 0) return;
    if (Device::Slot* s = device_->slot_of(voice)) {
        // The volume is stored before the listener is applied, so a later listener change can
        // scale it again.
        s->volume = volume;
        s->ignore_listener = ignore_listener;
        Mix_Volume(device_->channel_of(s), mixer_volume(gain(volume, ignore_listener)));
    }
}

int Audio::channels_playing() const {
    return device_ ? Mix_Playing(-1) : 0;
}

}  // namespace engine
