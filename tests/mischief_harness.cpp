/*
 * Gives each test a throwaway copy of the game's data with the fixture scenes mixed in, runs an
 * engine on it, and reports the pet's state as differences a test can assert on. SetUp registers
 * the component types and writes the catalogue before it creates the session. load() has to come
 * next, because it fills pet_, k_ and rec_, which the reading methods use. heard(), counted() and
 * scored() consume what they report, so a second call in a row returns nothing new.
 */
#include "mischief_harness.h"

#include <fstream>

#include "engine/core/class_db.h"
#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/prefs/prefs.h"
#include "game/pet/kockaskript.h"
#include "game/pet/quest_table.h"
#include "game/register_types.h"
#include "probe_components.h"

namespace mischief {
namespace fs = std::filesystem;

void Recorder::bind(engine::ClassBinder<Recorder>& b) {
    b.method("prenos", &Recorder::prenos)
        .method("odmena", &Recorder::odmena)
        .method("odmenaTV", &Recorder::odmenaTV)
        .method("a1", &Recorder::a1);
}
void FakeSpiderLife::bind(engine::ClassBinder<FakeSpiderLife>& b) {
    b.field("life", &FakeSpiderLife::life)
        .field("deadBool", &FakeSpiderLife::deadBool)
        .method("Damage", &FakeSpiderLife::Damage);
}
void FakeBalloon::bind(engine::ClassBinder<FakeBalloon>& b) {
    b.field("flown", &FakeBalloon::flown)
        .field("burst", &FakeBalloon::burst)
        .method("uleti", &FakeBalloon::uleti)
        .method("vybuchh", &FakeBalloon::vybuchh);
}
void FakeMachine::bind(engine::ClassBinder<FakeMachine>& b) {
    b.field("runs", &FakeMachine::runs).method("funkce", &FakeMachine::funkce);
}

MischiefData::MischiefData() {
    // mkdtemp replaces the X characters in place, so the template must be a writable string, and
    // dir is taken from it only afterwards.
    std::string t = (fs::temp_directory_path() / "bh-mischief-XXXXXX").string();
    EXPECT_NE(::mkdtemp(t.data()), nullptr);
    dir = t;
    fs::copy(BH_DATA_DIR, dir, fs::copy_options::recursive);
    const fs::path fixtures = fs::path(BH_FIXTURE_DIR) / "scenes" / "mischief";
    fs::copy(fixtures, dir / "mischief", fs::copy_options::recursive);
    // Merges the fixture's templates into the game's own folder; without overwrite_existing a
    // template of the same name would make the copy throw.
    fs::copy(fixtures / "templates", dir / "templates",
             fs::copy_options::recursive | fs::copy_options::overwrite_existing);
}

// MischiefTest declares data_ before game_, so the session is destroyed first and the folder is
// removed only after it.
MischiefData::~MischiefData() {
    fs::remove_all(dir);
}

void MischiefTest::SetUp() {
    engine::register_engine_types();
    game::register_types();
    probe::register_probe_types();
    static bool registered = false;
    if (!registered) {
        registered = true;
        auto& db = engine::ClassDb::global();
        db.add<Recorder>("MischiefRecorder");
        db.add<FakeSpiderLife>("FakeSpiderLife");
        db.add<FakeBalloon>("FakeBalloon");
        db.add<FakeMachine>("FakeMachine");
    }
    // The level names whose scene kind the code reacts to all show the test's fixture.
    const std::string f = "mischief/" + fixture() + ".json";
    // The temporary stream closes at the end of this statement, so the catalogue is complete on
    // disk before GameSession is given the folder.
    std::ofstream(data_.dir / "catalogue.json")
        << R"({ "start": "dum1", "scenes": { "dum1": ")" << f << R"(", "kancelare": ")" << f
        << R"(", "market": ")" << f << R"(", "dum1MPZahrada": ")" << f << R"(" } })";
    game_ = std::make_unique<testkit::GameSession>(data_.dir);
    engine_ = &game_->engine();
}

std::vector<std::string> MischiefTest::ok(const std::string& script) {
    return game_->ok(script);
}

void MischiefTest::load(const std::string& scene, bool single) {
    engine_->prefs().set_int("single", single ? 1 : 0);
    ok("load " + scene + "\nframes 10");
    pet_ = engine_->world().find_with_tag("Player");
    ASSERT_NE(pet_, nullptr);
    k_ = pet_->get_component<game::kockaskript>();
    ASSERT_NE(k_, nullptr);
    // Added after the ten settling frames, so nothing sent during them is recorded. The two calls
    // below discard their results and only move the baselines to this pet.
    rec_ = pet_->add_component<Recorder>();
    counted();
    scored();
}

void MischiefTest::frames(int n) {
    for (int i = 0; i < n; ++i)
        engine_->frame(kFrame);
}

engine::Object* MischiefTest::find(const std::string& path) const {
    return engine_->world().find(path);
}

void MischiefTest::touch(const std::string& path) {
    ok("teleport #Player " + path + "\nframes 2");
}

engine::Object* MischiefTest::any(const std::string& path) const {
    for (engine::Object* x : engine_->world().all_objects())
        if (x->path() == path && !x->destroying()) return x;
    ADD_FAILURE() << "no object " << path;
    return nullptr;
}

bool MischiefTest::shown(const std::string& path) const {
    engine::Object* o = any(path);
    return o && o->active_in_hierarchy();
}

std::vector<std::string> MischiefTest::heard() {
    std::vector<std::string> out;
    out.swap(rec_->heard);
    return out;
}

// Read through the class database, under the names scenes and scripts use.
std::vector<std::string> MischiefTest::counted() {
    const engine::ClassInfo& info = k_->class_info();
    std::vector<std::string> out;
    std::vector<int> now;
    for (const game::QuestInfo& q : game::quest_table()) {
        const engine::FieldInfo* f = info.field(q.counter_name);
        EXPECT_NE(f, nullptr) << q.counter_name;
        now.push_back(f ? int(f->get(*k_).get_int()) : 0);
        // Before the first full reading there is no baseline, so a counter is compared with itself
        // and reports nothing. Later, a counter going from 1 to 3 adds its name twice, and one
        // that fell, as after a reload, adds none.
        const int before =
            counters_.size() == game::quest_table().size() ? counters_[now.size() - 1] : now.back();
        for (int i = before; i < now.back(); ++i)
            out.emplace_back(q.counter_name);
    }
    counters_ = std::move(now);
    return out;
}

int MischiefTest::scored() {
    const int now = int(k_->class_info().field("skore")->get(*k_).get_int());
    const int gained = now - score_;
    score_ = now;
    return gained;
}

bool MischiefTest::quiet() {
    // Both lists are read into variables first, because && would stop at the first false and leave
    // the other baselines stale.
    const bool nothing_heard = heard().empty();
    const bool nothing_counted = counted().empty();
    return scored() == 0 && nothing_heard && nothing_counted;
}

}  // namespace mischief
