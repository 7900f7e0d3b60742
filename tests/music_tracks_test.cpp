// The six music tracks: each its own tune (pitch content), about as loud as the others, bounded,
// looping without a jump where the end meets the start; known to the registry by name and length
// before (and without) their samples being made.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/audio/audio.h"
#include "engine/audio/audio_synth.h"
#include "engine/audio/music_tracks.h"

namespace {
using engine::AudioClip;
using engine::MusicTracks;

const std::vector<AudioClip>& tracks() {
    static const std::vector<AudioClip> all = [] {
        std::vector<AudioClip> out;
        for (int i = 0; i < MusicTracks::kCount; ++i)
            out.push_back(MusicTracks::make(i));
        return out;
    }();
    return all;
}

// Energy of each pitch class (C to B) over four octaves from C3, by Goertzel filters on the
// clip averaged down to a quarter of its rate (the notes of interest stay well below that).
std::array<double, 12> chroma(const AudioClip& c) {
    std::vector<float> low;
    for (std::size_t i = 0; i + 4 <= c.samples.size(); i += 4)
        low.push_back(0.25f *
                      (c.samples[i] + c.samples[i + 1] + c.samples[i + 2] + c.samples[i + 3]));
    const double rate = c.sample_rate / 4.0;
    std::array<double, 12> out{};
    for (int midi = 48; midi < 96; ++midi) {
        const double f = 440.0 * std::pow(2.0, (midi - 69) / 12.0);
        const double k = 2.0 * std::cos(6.283185307179586 * f / rate);
        double s1 = 0, s2 = 0;
        for (float x : low) {
            const double s0 = x + k * s1 - s2;
            s2 = s1;
            s1 = s0;
        }
        out[std::size_t(midi % 12)] += std::sqrt(std::max(0.0, s1 * s1 + s2 * s2 - k * s1 * s2));
    }
    return out;
}

double cosine(const std::array<double, 12>& a, const std::array<double, 12>& b) {
    double ab = 0, aa = 0, bb = 0;
    for (std::size_t i = 0; i < 12; ++i) {
        ab += a[i] * b[i];
        aa += a[i] * a[i];
        bb += b[i] * b[i];
    }
    return ab / std::sqrt(aa * bb);
}

double rms(const AudioClip& c) {
    double sum = 0;
    for (float v : c.samples)
        sum += double(v) * v;
    return std::sqrt(sum / double(c.samples.size()));
}

TEST(MusicTracks, SixTunesOfTheirOwnAboutEquallyLoud) {
    ASSERT_EQ(tracks().size(), 6u);
    std::vector<std::array<double, 12>> pitch;
    double loudest = 0, softest = 1;
    for (const AudioClip& c : tracks()) {
        SCOPED_TRACE(c.name);
        EXPECT_TRUE(c.loop_hint);
        EXPECT_EQ(c.samples.size(), MusicTracks::sample_count(MusicTracks::index_of(c.name)));
        EXPECT_GT(c.length(), 12.0);  // long enough not to nag
        float peak = 0;
        for (float v : c.samples) {
            ASSERT_TRUE(std::isfinite(v));
            peak = std::max(peak, std::abs(v));
        }
        EXPECT_LT(peak, 1.0f);
        loudest = std::max(loudest, rms(c));
        softest = std::min(softest, rms(c));
        pitch.push_back(chroma(c));
    }
    EXPECT_GT(softest, 0.1);
    EXPECT_LT(loudest / softest, 1.25) << "one track is much louder than another";
    for (std::size_t i = 0; i < pitch.size(); ++i)
        for (std::size_t j = i + 1; j < pitch.size(); ++j)
            EXPECT_LT(cosine(pitch[i], pitch[j]), 0.9)
                << tracks()[i].name << " and " << tracks()[j].name << " have the same notes";
    // Made the same each time: every engine of a process shares one copy.
    EXPECT_EQ(MusicTracks::make(2).samples, tracks()[2].samples);
}

// Played looping, the last sample runs into the first: the step there is no bigger than the
// steps the tune makes around it, so a note that still sounds at the end goes on at the start.
TEST(MusicTracks, LoopWithoutAJumpAtTheSeam) {
    for (const AudioClip& c : tracks()) {
        SCOPED_TRACE(c.name);
        const std::vector<float>& s = c.samples;
        const std::size_t n = s.size();
        float around = 0;
        for (std::size_t i = 1; i < 16; ++i) {
            around = std::max(around, std::abs(s[i] - s[i - 1]));
            around = std::max(around, std::abs(s[n - i] - s[n - i - 1]));
        }
        const float seam = std::abs(s.front() - s.back());
        EXPECT_LE(seam, std::max(0.01f, 2.0f * around)) << "around it " << around;
    }
}

// The registry knows the tracks by name and length, and a silent device plays them.
TEST(MusicTracks, TheRegistryTimesThemWithoutTheirSamples) {
    engine::Audio a(true);
    for (int i = 0; i < MusicTracks::kCount; ++i) {
        const std::string name = "music" + std::to_string(i);
        SCOPED_TRACE(name);
        EXPECT_EQ(MusicTracks::index_of(name), i);
        EXPECT_TRUE(a.has_clip(name));
        EXPECT_DOUBLE_EQ(a.clip_length(name), double(MusicTracks::sample_count(i)) / 44100.0);
        EXPECT_NE(a.start_voice(name, 1, true, true), 0u);
    }
    for (const char* not_one : {"music6", "music", "musicA", "music00", ""})
        EXPECT_EQ(MusicTracks::index_of(not_one), -1) << not_one;
    EXPECT_TRUE(a.has_clip("music"));  // the older single tune stays
    EXPECT_FALSE(a.has_clip("music9"));
    EXPECT_EQ(a.clip_length("music9"), 0.0);
    const std::vector<std::string> names = a.clip_names();
    EXPECT_NE(std::find(names.begin(), names.end(), "music5"), names.end());
    // A clip added under a track's name takes its place.
    a.add_clip(engine::AudioSynth::chirp("music1", 300, 300, 0.5f, engine::AudioSynth::Wave::Sine));
    EXPECT_NEAR(a.clip_length("music1"), 0.5, 1e-4);
    EXPECT_EQ(a.find_clip("music1")->samples.size(), 22050u);
}

// On a sound device a track's samples are made when it first plays, and it plays.
TEST(MusicTracks, ASoundDevicePlaysOne) {
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    engine::Audio a(false);
    ASSERT_TRUE(a.device_open());
    const engine::Audio::VoiceId v = a.start_voice("music3", 0.5f, true, true);
    EXPECT_NE(v, 0u);
    EXPECT_EQ(a.channels_playing(), 1);
    EXPECT_EQ(a.find_clip("music3")->samples, tracks()[3].samples);
    a.stop_voice(v);
    EXPECT_EQ(a.channels_playing(), 0);
}

}  // namespace
