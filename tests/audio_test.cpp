// Sound: the synthesised clips, the silent and the dummy-driver device, the listener volume,
// and audio sources whose "playing" holds for their clip's length in frame time, headless or
// not; scenes refused for bad sound data.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <set>
#include <string>
#include <vector>

#include "animated_scene.h"
#include "engine/audio/audio.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/audio_synth.h"
#include "engine/audio/music_tracks.h"
#include "engine/core/class_db.h"
#include "engine/core/component.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/scene/scene_manager.h"

namespace {
using animated::PetScene;
using engine::Audio;
using engine::AudioClip;
using engine::AudioSource;
using engine::AudioSynth;

// Clip lengths come from one set of built-in clips, synthesised on the first call and kept in a
// static for later ones. An unknown name records a test failure but does not stop the test: the
// caller goes on with a length of 0.
double length_of(const char* clip) {
    static const std::vector<AudioClip> clips = AudioSynth::builtin();
    for (const AudioClip& c : clips)
        if (c.name == clip) return c.length();
    ADD_FAILURE() << "no clip " << clip;
    return 0;
}

// ---- Synthesis ----

TEST(AudioSynth, BuiltInClipsAreAudibleBoundedClickFreeAndRepeatable) {
    const std::vector<AudioClip> clips = AudioSynth::builtin();
    std::set<std::string> names;
    for (const AudioClip& c : clips) {
        SCOPED_TRACE(c.name);
        names.insert(c.name);
        ASSERT_FALSE(c.samples.empty());
        float peak = 0;
        for (float s : c.samples) {
            // This check has to come before the maximum: std::max(peak, NaN) keeps the old peak,
            // since comparing with NaN is false, so a broken sample would otherwise pass the peak
            // checks below.
            ASSERT_TRUE(std::isfinite(s));
            peak = std::max(peak, std::abs(s));
        }
        EXPECT_LE(peak, 1.0f);
        EXPECT_GT(peak, 0.3f);
        // A clip that starts or ends far from zero makes the speaker jump, which is heard as a
        // click; hence the tight limit on the first and last sample.
        EXPECT_LT(std::abs(c.samples.front()), 0.02f);
        EXPECT_LT(std::abs(c.samples.back()), 0.02f);
        EXPECT_EQ(c.loop_hint, c.name == "music");
        EXPECT_LT(c.length(), c.name == "music" ? 8.01 : 1.5);
    }
    EXPECT_EQ(names,
              (std::set<std::string>{"bark", "scratch", "pop", "crash", "coin", "jump", "buy",
                                     "choose", "refuse", "music"}));
    EXPECT_NEAR(length_of("music"), 8.0, 1e-3);  // eight bars at 120 beats a minute
    // Synthesising everything a second time and comparing sample by sample shows that no clip
    // depends on unseeded randomness or on state left by the first run.
    const std::vector<AudioClip> again = AudioSynth::builtin();
    // The loop below indexes both lists with one counter, so unequal sizes must end the test here.
    ASSERT_EQ(again.size(), clips.size());
    for (std::size_t i = 0; i < clips.size(); ++i)
        EXPECT_EQ(again[i].samples, clips[i].samples) << clips[i].name;
}

TEST(AudioSynth, TonesHaveTheirPitchAndPiecesTheirLengths) {
    // 440 Hz for one second crosses zero upwards 440 times.
    const AudioClip a = AudioSynth::chirp("a", 440, 440, 1.0f, AudioSynth::Wave::Sine);
    int ups = 0;
    // An upward crossing is a sample below zero followed by one at or above it, so the loop starts
    // at 1 to have a sample to look back on. A crossing at the very first sample cannot be
    // counted, which the tolerance of 1 allows for.
    for (std::size_t i = 1; i < a.samples.size(); ++i)
        ups += a.samples[i - 1] < 0 && a.samples[i] >= 0;
    EXPECT_NEAR(ups, 440, 1);
    EXPECT_NEAR(a.length(), 1.0, 1e-4);

    // The two clips differ only in the last argument, which selects the noise: the same value must
    // give identical samples, another value different ones.
    const AudioClip n1 = AudioSynth::noise("n", 0.1f, 3000, 5, 1),
                    n2 = AudioSynth::noise("n", 0.1f, 3000, 5, 2);
    EXPECT_EQ(n1.samples, AudioSynth::noise("n", 0.1f, 3000, 5, 1).samples);
    EXPECT_NE(n1.samples, n2.samples);

    // The third argument is a pause between the pieces: 1.0 s of tone, 0.5 s of gap and 0.1 s of
    // noise make 1.6 s. The result takes the name of the first piece.
    const AudioClip joined = AudioSynth::then(a, n1, 0.5f);
    EXPECT_NEAR(joined.length(), 1.6, 1e-4);
    EXPECT_EQ(joined.name, "a");
    // Here the number is the second clip's starting point: the tone begins at 0.2 s and lasts 1.0
    // s, so the mix ends at 1.2 s, long after the 0.1 s of noise.
    const AudioClip mixed = AudioSynth::mix(n1, a, 0.2f);
    EXPECT_NEAR(mixed.length(), 1.2, 1e-4);
    float peak = 0;
    for (float s : mixed.samples)
        peak = std::max(peak, std::abs(s));
    EXPECT_LE(peak, 1.0f);
}

TEST(AudioSynth, SilentEnginesKnowEveryBuiltInClipWithoutMakingIt) {
    // A silent engine times sounds by lengths worked out from the recipes alone: each must be
    // the synthesised clip's, and asking for the samples still gets the real ones.
    const std::vector<AudioClip> clips = AudioSynth::builtin();
    const auto lengths = AudioSynth::builtin_lengths();
    ASSERT_EQ(lengths.size(), clips.size());
    Audio silent(true);
    for (std::size_t i = 0; i < clips.size(); ++i) {
        SCOPED_TRACE(clips[i].name);
        EXPECT_EQ(lengths[i].first, clips[i].name);
        // Lengths are compared exactly, not within a tolerance, so a recipe's length must come to
        // the same number as the one taken from the finished samples.
        EXPECT_EQ(lengths[i].second, clips[i].length());
        EXPECT_TRUE(silent.has_clip(clips[i].name));
        EXPECT_EQ(silent.clip_length(clips[i].name), clips[i].length());
        const AudioClip* made = silent.find_clip(clips[i].name);
        ASSERT_NE(made, nullptr);
        EXPECT_EQ(made->samples, clips[i].samples);
    }
    // A clip added under a built-in name replaces it everywhere.
    AudioClip own{"bark", 44100, std::vector<float>(4410, 0.1f), false};
    silent.add_clip(own);
    // 4410 samples at 44100 a second last 0.1 s, so the length must now come from the added clip
    // and no longer from the recipe.
    EXPECT_DOUBLE_EQ(silent.clip_length("bark"), 0.1);
    EXPECT_EQ(silent.find_clip("bark")->samples, own.samples);
    // Replacing a clip adds no name: the count is still the built-in clips plus the music tracks.
    EXPECT_EQ(silent.clip_names().size(), clips.size() + engine::MusicTracks::kCount);
}

// ---- The device ----

TEST(AudioDevice, HeadlessIsSilentButEveryCallWorks) {
    Audio a(true);
    EXPECT_FALSE(a.device_open());
    EXPECT_EQ(a.driver(), "");
    EXPECT_EQ(a.clip_names().size(), AudioSynth::builtin().size() + engine::MusicTracks::kCount);
    // A silent engine still hands out a voice id. Zero is kept for a refused start, as for the
    // unknown clip below, which is not counted among the started voices either.
    const Audio::VoiceId v = a.start_voice("bark", 1, false, false);
    EXPECT_NE(v, 0u);
    EXPECT_EQ(a.start_voice("meow", 1, false, false), 0u);
    EXPECT_EQ(a.voices_started(), 1u);
    a.set_voice_volume(v, 0.5f, false);
    a.stop_voice(v);
    // Stopping an id that was never handed out must do no harm.
    a.stop_voice(12345);
    EXPECT_EQ(a.channels_playing(), 0);

    struct Case {
        float set, listener;
    };
    // The cases run in order on one Audio: the 0 expected for not-a-number is what the -1 before
    // it left behind, and the closing 0.25 is the listener volume that the gain checks below work
    // with.
    for (const Case c :
         {Case{0.5f, 0.5f}, Case{2, 1}, Case{-1, 0}, Case{std::nanf(""), 0}, Case{0.25f, 0.25f}}) {
        a.set_listener_volume(c.set);
        EXPECT_EQ(a.listener_volume(), c.listener) << c.set;  // not a number keeps the last
    }
    // The listener volume of 0.25 scales 0.5 to 0.125. With the flag set it is left out and 0.5
    // stays, and a volume that is not a number gives silence.
    EXPECT_FLOAT_EQ(a.gain(0.5f, false), 0.125f);
    EXPECT_FLOAT_EQ(a.gain(0.5f, true), 0.5f);
    EXPECT_EQ(a.gain(std::nanf(""), true), 0.0f);

    AudioClip woof = AudioSynth::chirp("bark", 300, 200, 0.1f, AudioSynth::Wave::Saw);
    a.add_clip(woof);
    EXPECT_NEAR(a.find_clip("bark")->length(), 0.1, 1e-4);
}

TEST(AudioDevice, DummyDriverPlaysVoicesAndOnlyOneAudioOwnsTheDevice) {
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    {
        Audio a(false);
        ASSERT_TRUE(a.device_open());
        EXPECT_EQ(a.driver(), "dummy");
        const Audio::VoiceId music = a.start_voice("music", 0.5f, true, true);
        EXPECT_EQ(a.channels_playing(), 1);
        a.set_listener_volume(0.2f);
        a.set_voice_volume(music, 1, false);
        Audio second(false);  // a second engine in the process plays silently
        EXPECT_FALSE(second.device_open());
        EXPECT_NE(second.start_voice("pop", 1, false, false), 0u);
        a.stop_voice(music);
        EXPECT_EQ(a.channels_playing(), 0);
        // The first new clip replaces the built-in one while no voice is using it. The voice is
        // then started on that clip, so the second replacement is the one that has to stop it.
        a.add_clip(AudioSynth::chirp("music", 200, 200, 0.5f, AudioSynth::Wave::Sine));
        a.start_voice("music", 1, true, false);
        a.add_clip(AudioSynth::chirp("music", 300, 300, 0.5f, AudioSynth::Wave::Sine));
        EXPECT_EQ(a.channels_playing(), 0);  // voices of a replaced clip stop
    }
    Audio again(false);  // the device is free once its owner is gone
    EXPECT_TRUE(again.device_open());
}

// An environment variable outlives the test that set it, so each test here that opens a device
// sets its driver first instead of relying on the order of the tests.
TEST(AudioDevice, ADriverThatCannotOpenFallsBackToTheDummyOne) {
    ::setenv("SDL_AUDIODRIVER", "no_such_driver", 1);
    Audio a(false);
    ASSERT_TRUE(a.device_open());
    EXPECT_EQ(a.driver(), "dummy");
}

// ---- Audio sources ----

class SourceTest : public PetScene {
  protected:
    // Both helpers look the component up again on each call and dereference it unchecked, so they
    // may only be used while the object exists.
    AudioSource& bark() { return *animated::comp<AudioSource>(w(), "Pet/Model"); }
    AudioSource& radio() { return *animated::comp<AudioSource>(w(), "Radio"); }
};

TEST_F(SourceTest, PlayingLastsTheClipsLengthInFrameTimeEvenWhilePaused) {
    const double len = length_of("bark");
    // Scale 0 is the paused game: the same positions and the same end must come out as at normal
    // speed.
    for (float scale : {1.0f, 0.0f}) {
        SCOPED_TRACE(scale);
        e().time().set_time_scale(scale);
        bark().play();
        EXPECT_TRUE(bark().is_playing());
        animated::run(e(), 0.1, 0.05);
        EXPECT_NEAR(bark().time(), 0.1f, 1e-6);
        // This brings the total to about 0.05 s short of the clip's end, where it must still play;
        // the next 0.1 s carries it past the end, and the position falls back to 0.
        animated::run(e(), len - 0.1 - 0.05, 0.05);
        EXPECT_TRUE(bark().is_playing());
        animated::run(e(), 0.1, 0.05);
        EXPECT_FALSE(bark().is_playing());
        EXPECT_EQ(bark().time(), 0.0f);
    }
}

TEST_F(SourceTest, LoopsPlayUntilStoppedAndOneShotsOverlap) {
    bark().loop = true;
    bark().play();
    animated::run(e(), 3 * length_of("bark") + 0.05, 0.05);
    EXPECT_TRUE(bark().is_playing());
    // After three full rounds and a little more the position must have wrapped, not grown past the
    // clip's length.
    EXPECT_LT(bark().time(), length_of("bark"));
    bark().play_one_shot("pop");
    bark().play_one_shot("coin", 0.5f);
    bark().play_one_shot("meow");  // unknown: nothing more plays
    EXPECT_EQ(bark().one_shots_playing(), 2);
    EXPECT_EQ(bark().sounding(), (std::vector<std::string>{"bark", "pop", "coin"}));
    // This relies on \"pop\" being shorter than \"coin\": just past the end of the first, the
    // second is still sounding.
    animated::run(e(), length_of("pop") + 0.02, 0.02);
    EXPECT_EQ(bark().one_shots_playing(), 1);
    EXPECT_EQ(bark().sounding(), (std::vector<std::string>{"bark", "coin"}));
    bark().stop();
    EXPECT_FALSE(bark().is_playing());
    EXPECT_EQ(bark().one_shots_playing(), 0);

    // A one-shot alone keeps the source playing for its own length.
    bark().play_one_shot("coin");
    // The loop flag is still set from above, yet the source must fall silent after the coin:
    // looping applies to the source's own clip, not to one-shots.
    EXPECT_TRUE(bark().is_playing());
    animated::run(e(), length_of("coin") + 0.02, 0.02);
    EXPECT_FALSE(bark().is_playing());
}

TEST_F(SourceTest, SwitchedOffOrDestroyedSourcesFallSilent) {
    for (const char* how : {"disable", "deactivate", "destroy"}) {
        SCOPED_TRACE(how);
        bark().loop = true;
        bark().play();
        ASSERT_TRUE(bark().is_playing());
        const std::string h = how;
        if (h == "destroy") {
            // The id is taken while the component still exists; after the frame it must resolve to
            // null. This case comes last and leaves the loop, because the later steps need a
            // living source.
            engine::ComponentId id = bark().id();
            obj("Pet/Model")->destroy();
            e().frame(1.0 / 60);
            EXPECT_EQ(engine::World::resolve(id), nullptr);
            break;
        }
        if (h == "disable") bark().set_enabled(false);
        if (h == "deactivate") obj("Pet/Model")->set_active(false);
        EXPECT_FALSE(bark().is_playing());
        // Remembering the log's size limits the search below to lines written by the two refused
        // calls.
        const std::size_t log = engine::Log::count();
        bark().play();
        bark().play_one_shot("pop");
        EXPECT_FALSE(bark().is_playing());
        EXPECT_TRUE(animated::logged(log, "cannot play while disabled"));
        // Both switches are turned back on whichever was used, so the next round starts from a
        // source that can play.
        bark().set_enabled(true);
        obj("Pet/Model")->set_active(true);
    }
}

TEST_F(SourceTest, VolumesClampAndTheListenerScalesAllButTheMusic) {
    EXPECT_TRUE(radio().is_playing());  // plays on awake, looping
    e().audio().set_listener_volume(0.5f);
    struct Case {
        float set, volume, effective;
    };
    // The effective volume is the clamped volume times the listener's 0.5: 0.8 gives 0.4, and 2 is
    // first cut to 1 and gives 0.5.
    for (const Case c :
         {Case{0.8f, 0.8f, 0.4f}, Case{2, 1, 0.5f}, Case{-1, 0, 0}, Case{std::nanf(""), 0, 0}}) {
        bark().set_volume(c.set);
        EXPECT_EQ(bark().volume(), c.volume) << c.set;
        EXPECT_FLOAT_EQ(bark().effective_volume(), c.effective) << c.set;
    }
    EXPECT_FLOAT_EQ(radio().effective_volume(), 0.5f);  // its own 0.5, the listener ignored
    e().audio().set_listener_volume(0.1f);
    EXPECT_FLOAT_EQ(radio().effective_volume(), 0.5f);
    radio().set_ignore_listener_volume(false);
    // Once the source follows the listener, its own 0.5 is scaled by 0.1 to 0.05.
    EXPECT_FLOAT_EQ(radio().effective_volume(), 0.05f);
}

// A component that plays its object's source from awake, before the source has woken.
class BarkOnAwake : public engine::Component {
  public:
    void awake() override { object().get_component<AudioSource>()->play(); }
};

TEST(AudioSourceWake, ANeighboursAwakeMayPlayTheSource) {
    // The static makes the registration run once per process, even when the test is repeated; the
    // comma expression only supplies a value to store.
    static const bool registered =
        (engine::ClassDb::global().add<BarkOnAwake>("BarkOnAwake"), true);
    ASSERT_TRUE(registered);
    auto e = animated::make_engine();
    engine::World& w = e->world();
    // Staging holds back the awake calls until activate, so both components and the clip name are
    // in place by then. BarkOnAwake is added first to put its awake ahead of the source's.
    w.begin_staging(1);
    engine::Object* dog = w.create_object("Dog");
    dog->add_component<BarkOnAwake>();
    auto* source = dog->add_component<AudioSource>();
    source->clip = "bark";
    w.end_staging();
    w.activate({dog});
    EXPECT_TRUE(source->is_playing());
}

TEST(AudioSourceWake, AWorldWithoutAnEngineHasNoSoundButDoesNotCrash) {
    engine::register_engine_types();
    engine::World w;
    auto* source = w.create_object("Dog")->add_component<AudioSource>();
    source->clip = "bark";
    source->play();
    source->play_one_shot("pop");
    source->set_volume(0.5f);
    EXPECT_FALSE(source->is_playing());
    // With no engine there is no listener to scale by, so the effective volume is the source's
    // own.
    EXPECT_EQ(source->effective_volume(), 0.5f);
}

TEST(AudioSourceDevice, PlayingReadsTheSameWithASoundDevice) {
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    auto e = animated::make_engine(false);
    ASSERT_TRUE(e->audio().device_open());
    std::string error;
    ASSERT_TRUE(e->scenes().load("pet", &error)) << error;
    e->frame(1.0 / 60);
    auto* bark = animated::comp<AudioSource>(e->world(), "Pet/Model");
    bark->play();
    EXPECT_EQ(e->audio().channels_playing(), 2);  // and the radio's music
    // The end is reached by advancing frame time, the same way as in the silent tests, so the
    // result does not hang on how far the device has got.
    animated::run(*e, length_of("bark") + 0.05, 0.05);
    EXPECT_FALSE(bark->is_playing());
}

TEST(AudioScenes, BadSoundDataIsRefusedWithFileAndPlace) {
    // No comma stands between the first two literals, so they join into one expected text giving
    // file, object, component and field; the reason is a separate text.
    animated::expect_refused("bad_audio_clip", {"bad_audio_clip.json: objects[0] \"Cat\" / "
                                                "components[0] (AudioSource) / fields.clip",
                                                "no sound clip \"meow\""});
    animated::expect_refused("bad_audio_volume",
                             {"(AudioSource) / fields.volume", "the volume runs from 0 to 1"});
}

}  // namespace
