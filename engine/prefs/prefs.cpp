// Prefs on SQLite: a hash map answers reads; every write goes straight into a WAL-mode database
// through reused prepared statements, so a killed process loses nothing it had written.
#include "engine/prefs/prefs.h"

#include <sqlite3.h>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <unordered_map>
#include <utility>
#include <variant>

#include "engine/core/log.h"
#include "engine/prefs/prefs_files.h"

namespace engine {
namespace fs = std::filesystem;
using prefs_files::file_uri;
using prefs_files::folder_of;
using prefs_files::has_pending_log;
using prefs_files::move_aside;
using prefs_files::private_copy;
using prefs_files::quoted;
using prefs_files::read_only;
using prefs_files::with_suffix;

namespace {

// Bump together with a migration step in open_file() when the table changes.
constexpr int kSchemaVersion = 1;
// A store closing in another process gets this long to let go of the file.
constexpr int kBusyTimeoutMs = 250;

const std::string kEmptyString;

// Alternative order matches Prefs::Type, and that index is what the type column stores.
using Value = std::variant<int32_t, float, std::string>;

struct KeyHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view s) const noexcept {
        return std::hash<std::string_view>{}(s);
    }
};
using ValueMap = std::unordered_map<std::string, Value, KeyHash, std::equal_to<>>;

bool same_value(const Value& a, const Value& b) {
    if (a.index() != b.index()) return false;
    if (const float* fa = std::get_if<float>(&a)) {
        // Bitwise, so -0.0 replaces 0.0 and a NaN compares equal to itself.
        const float fb = std::get<float>(b);
        return std::memcmp(fa, &fb, sizeof fb) == 0;
    }
    return a == b;
}

// Errors that mean the file's contents are bad, as opposed to the file being out of reach.
bool is_damage(int rc) {
    const int primary = rc & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT || primary == SQLITE_FORMAT;
}

// A default string_view has a null data(), which SQLite would bind as NULL rather than "".
const char* text_of(std::string_view s) {
    return s.data() ? s.data() : "";
}

// SQLite's check lists every problem; the log gets the first one.
std::string first_line(std::string text) {
    const std::size_t cut = text.find('\n', text.starts_with("***") ? text.find('\n') + 1 : 0);
    if (cut != std::string::npos) text.resize(cut);
    std::replace(text.begin(), text.end(), '\n', ' ');
    return text;
}

std::string quoted_key(std::string_view key) {
    return "\"" + std::string(key) + "\"";
}

enum class Outcome { Ok, Damaged, Unavailable };
struct OpenResult {
    Outcome outcome;
    std::string reason;
    bool in_use = false;  // another store holds the file: it is theirs, not ours to read
};

}  // namespace

struct Prefs::Impl {
    fs::path path;
    ValueMap values;

    sqlite3* db = nullptr;
    sqlite3_stmt* upsert = nullptr;
    sqlite3_stmt* erase = nullptr;
    sqlite3_stmt* begin = nullptr;
    sqlite3_stmt* commit = nullptr;
    sqlite3_stmt* rollback = nullptr;

    int batch_depth = 0;
    // The file is behind memory after a failed write; the next write rewrites the whole table.
    bool resync_needed = false;
    // One line per failing batch is enough; first_start alone writes ~170 keys.
    bool batch_failure_logged = false;

    ~Impl() {
        if (batch_depth > 0) {
            batch_depth = 1;
            end_batch();
        }
        close();
    }

    void close() {
        for (sqlite3_stmt** s : {&upsert, &erase, &begin, &commit, &rollback}) {
            sqlite3_finalize(*s);
            *s = nullptr;
        }
        sqlite3_close(db);
        db = nullptr;
    }

    std::string errmsg() const { return db ? sqlite3_errmsg(db) : "out of memory"; }

    OpenResult fail(int rc, std::string_view what) const {
        if ((rc & 0xff) == SQLITE_BUSY) {
            return {Outcome::Unavailable, "another store, maybe in another process, has it open",
                    true};
        }
        return {is_damage(rc) ? Outcome::Damaged : Outcome::Unavailable,
                std::string(what) + ": " + errmsg()};
    }

    // Runs a statement and gives the first column of its rows joined by commas.
    int query(const char* sql, std::string& out) {
        sqlite3_stmt* st = nullptr;
        out.clear();
        int rc = sqlite3_prepare_v2(db, sql, -1, &st, nullptr);
        while (rc == SQLITE_OK && (rc = sqlite3_step(st)) == SQLITE_ROW) {
            if (!out.empty()) out += ',';
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
            out += text ? text : "";
            rc = SQLITE_OK;
        }
        sqlite3_finalize(st);
        return rc == SQLITE_DONE ? SQLITE_OK : rc;
    }

    OpenResult open_file();
    OpenResult open_read_only();
    OpenResult check_shape(bool& has_table);
    OpenResult read_rows();
    bool load_row(sqlite3_stmt* st);

    int bind_and_step_upsert(std::string_view key, const Value& v);
    int step_erase(std::string_view key);
    void store(std::string_view key, const Value* v);
    void report_failure(const std::string& what, const std::string& message);
    bool resync();
    void begin_batch();
    void end_batch();

    template <class T>
    void set(std::string_view key, T&& v);
};

OpenResult Prefs::Impl::open_file() {
    std::error_code ec;
    const fs::file_status st = fs::status(path, ec);
    if (fs::exists(st) && !fs::is_regular_file(st)) {
        return {Outcome::Unavailable, "something other than a file is in the way"};
    }
    int rc =
        sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc != SQLITE_OK) return fail(rc, "open");
    sqlite3_busy_timeout(db, kBusyTimeoutMs);
    // The running game owns its profile: holding the lock from the first read to close spares
    // every commit its lock round trips and the shared-memory index (about half of a commit's
    // cost), and keeps a second game process from writing under our feet.
    rc = sqlite3_exec(db, "PRAGMA locking_mode = EXCLUSIVE", nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) return fail(rc, "locking mode");

    bool has_table = false;
    if (OpenResult shape = check_shape(has_table); shape.outcome != Outcome::Ok) return shape;

    std::string text;
    rc = query("PRAGMA user_version", text);
    if (rc != SQLITE_OK) return fail(rc, "user_version");
    const int version = std::atoi(text.c_str());
    if (version > kSchemaVersion) {
        Log::write("prefs: " + quoted(path) + " was written by a newer build (version " + text +
                   "); reading it as version " + std::to_string(kSchemaVersion));
    }

    if (!has_table) {
        // The whole profile is a few kilobytes; small pages make each commit's WAL frame small.
        rc = sqlite3_exec(db, "PRAGMA page_size = 1024", nullptr, nullptr, nullptr);
        if (rc != SQLITE_OK) return fail(rc, "page size");
    }

    // WAL with synchronous=NORMAL: a commit is an append without fsync, yet survives a killed
    // process (only a power cut can lose the last commits). A read-only file stays in its mode.
    rc = query("PRAGMA journal_mode = WAL", text);
    if (rc != SQLITE_OK && is_damage(rc)) return fail(rc, "journal mode");
    rc = sqlite3_exec(db, "PRAGMA synchronous = NORMAL", nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK && is_damage(rc)) return fail(rc, "synchronous");

    if (!has_table) {
        rc = sqlite3_exec(db,
                          "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT "
                          "NULL, value) WITHOUT ROWID; PRAGMA user_version = 1",
                          nullptr, nullptr, nullptr);
        if (rc != SQLITE_OK) return fail(rc, "create table");
    } else if (version == 0) {
        // A table of the right shape from before versions were stamped; adopt it.
        sqlite3_exec(db, "PRAGMA user_version = 1", nullptr, nullptr, nullptr);
    }

    const std::pair<sqlite3_stmt**, const char*> statements[] = {
        {&upsert,
         "INSERT INTO prefs(key, type, value) VALUES(?1, ?2, ?3) "
         "ON CONFLICT(key) DO UPDATE SET type = excluded.type, value = excluded.value"},
        {&erase, "DELETE FROM prefs WHERE key = ?1"},
        {&begin, "BEGIN IMMEDIATE"},
        {&commit, "COMMIT"},
        {&rollback, "ROLLBACK"},
    };
    for (const auto& [stmt, sql] : statements) {
        rc = sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, stmt, nullptr);
        if (rc != SQLITE_OK) return fail(rc, "prepare");
    }

    return read_rows();
}

// The first read of the file, whichever way it is open: a file of garbage fails here with "not
// a database", a file of another program's tables is no profile.
OpenResult Prefs::Impl::check_shape(bool& has_table) {
    std::string text;
    int rc = query("PRAGMA quick_check", text);
    if (rc != SQLITE_OK) return fail(rc, "quick check");
    if (text != "ok") return {Outcome::Damaged, "quick check: " + first_line(text)};

    std::string tables;
    rc = query(
        "SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite\\_%' "
        "ESCAPE '\\' ORDER BY name",
        tables);
    if (rc != SQLITE_OK) return fail(rc, "schema");
    has_table = ("," + tables + ",").find(",prefs,") != std::string::npos;
    if (!has_table && !tables.empty()) {
        return {Outcome::Damaged, "it holds other tables (" + tables + ") and no prefs table"};
    }
    if (has_table) {
        std::string columns;
        rc =
            query("SELECT name || ':' || pk FROM pragma_table_info('prefs') ORDER BY cid", columns);
        if (rc != SQLITE_OK) return fail(rc, "schema");
        if (columns != "key:1,type:0,value:0") {
            return {Outcome::Damaged, "its prefs table has the columns " + columns};
        }
    }
    return {Outcome::Ok, {}};
}

OpenResult Prefs::Impl::read_rows() {
    sqlite3_stmt* select = nullptr;
    int rc = sqlite3_prepare_v2(db, "SELECT key, type, value FROM prefs", -1, &select, nullptr);
    while (rc == SQLITE_OK && (rc = sqlite3_step(select)) == SQLITE_ROW) {
        load_row(select);
        rc = SQLITE_OK;
    }
    sqlite3_finalize(select);
    if (rc != SQLITE_DONE) return fail(rc, "read");
    return {Outcome::Ok, {}};
}

// Reads a profile we may not write, then lets go of it: the values live in memory for the run
// and nothing, not even a lock or an index file, is made next to it. Without a write-ahead log
// the file is opened as immutable, which needs no companion files. Commits a killed run left in
// the log are read from a private copy of both files: reading the log in place would need an
// index file beside it, which a read-only folder cannot take.
OpenResult Prefs::Impl::open_read_only() {
    std::string uri = file_uri(path, "immutable=1");
    int flags = SQLITE_OPEN_READONLY | SQLITE_OPEN_URI;
    fs::path copy;
    if (has_pending_log(path)) {
        std::string error;
        copy = private_copy(path, error);
        if (copy.empty()) return {Outcome::Unavailable, "cannot copy it to read its log: " + error};
        uri = file_uri(copy, "mode=rw");
        flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_URI;
    }
    OpenResult result{Outcome::Ok, {}};
    bool has_table = false;
    if (const int rc = sqlite3_open_v2(uri.c_str(), &db, flags, nullptr); rc != SQLITE_OK) {
        result = fail(rc, "open read-only");
    } else {
        sqlite3_busy_timeout(db, kBusyTimeoutMs);
        result = check_shape(has_table);
        if (result.outcome == Outcome::Ok && has_table) result = read_rows();
    }
    close();
    std::error_code ec;
    if (!copy.empty()) fs::remove_all(copy.parent_path(), ec);
    if (result.outcome != Outcome::Ok) values.clear();
    return result;
}

// Takes one stored row into memory, or logs why a hand-edited row is skipped.
bool Prefs::Impl::load_row(sqlite3_stmt* st) {
    const auto* key_text = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
    std::string key(key_text ? key_text : "", key_text ? sqlite3_column_bytes(st, 0) : 0);
    const int value_type = sqlite3_column_type(st, 2);
    const auto skip = [&](std::string_view why) {
        Log::write("prefs: skipped the stored value of \"" + key + "\" in " + quoted(path) + ": " +
                   std::string(why));
        return false;
    };
    if (sqlite3_column_type(st, 1) != SQLITE_INTEGER) return skip("its type is not a number");

    const sqlite3_int64 type = sqlite3_column_int64(st, 1);
    Value v;
    if (type == static_cast<int>(Type::Int)) {
        if (value_type != SQLITE_INTEGER) return skip("an int that is not an integer");
        const sqlite3_int64 i = sqlite3_column_int64(st, 2);
        if (i < INT32_MIN || i > INT32_MAX) return skip("an int outside 32 bits");
        v = static_cast<int32_t>(i);
    } else if (type == static_cast<int>(Type::Float)) {
        if (value_type == SQLITE_FLOAT) {
            const double d = sqlite3_column_double(st, 2);
            if (std::isfinite(d) && std::fabs(d) > FLT_MAX) return skip("a float out of range");
            v = static_cast<float>(d);
        } else if (value_type == SQLITE_BLOB && sqlite3_column_bytes(st, 2) == sizeof(float)) {
            float f;
            std::memcpy(&f, sqlite3_column_blob(st, 2), sizeof f);
            v = f;
        } else {
            return skip("a float that is not a real number");
        }
    } else if (type == static_cast<int>(Type::String)) {
        if (value_type != SQLITE_TEXT) return skip("a string that is not text");
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(st, 2));
        v = std::string(text, sqlite3_column_bytes(st, 2));
    } else {
        return skip("unknown type " + std::to_string(type));
    }
    values.insert_or_assign(std::move(key), std::move(v));
    return true;
}

int Prefs::Impl::bind_and_step_upsert(std::string_view key, const Value& v) {
    sqlite3_bind_text(upsert, 1, text_of(key), static_cast<int>(key.size()), SQLITE_STATIC);
    sqlite3_bind_int(upsert, 2, static_cast<int>(v.index()));
    if (const int32_t* i = std::get_if<int32_t>(&v)) {
        sqlite3_bind_int(upsert, 3, *i);
    } else if (const float* f = std::get_if<float>(&v)) {
        // A double holds every finite float and infinity exactly; SQLite turns NaN into NULL,
        // so NaN keeps its exact bits as a 4-byte blob.
        if (std::isnan(*f)) {
            sqlite3_bind_blob(upsert, 3, f, sizeof *f, SQLITE_TRANSIENT);
        } else {
            sqlite3_bind_double(upsert, 3, static_cast<double>(*f));
        }
    } else {
        const std::string& s = std::get<std::string>(v);
        sqlite3_bind_text(upsert, 3, s.data(), static_cast<int>(s.size()), SQLITE_STATIC);
    }
    const int rc = sqlite3_step(upsert);
    sqlite3_reset(upsert);
    return rc;
}

int Prefs::Impl::step_erase(std::string_view key) {
    sqlite3_bind_text(erase, 1, text_of(key), static_cast<int>(key.size()), SQLITE_STATIC);
    const int rc = sqlite3_step(erase);
    sqlite3_reset(erase);
    return rc;
}

// `what` is a quoted key or a description of the batch.
void Prefs::Impl::report_failure(const std::string& what, const std::string& message) {
    resync_needed = true;
    if (batch_depth > 0) {
        if (batch_failure_logged) return;
        batch_failure_logged = true;
    }
    Log::write("prefs: could not save " + what + " to " + quoted(path) + ": " + message +
               "; the values stay in memory and saving is retried on the next write");
}

// Rewrites the whole table from memory in one transaction; true when the file caught up.
bool Prefs::Impl::resync() {
    int rc = sqlite3_step(begin);
    sqlite3_reset(begin);
    if (rc == SQLITE_DONE) {
        rc = sqlite3_exec(db, "DELETE FROM prefs", nullptr, nullptr, nullptr);
        rc = rc == SQLITE_OK ? SQLITE_DONE : rc;
        for (auto it = values.begin(); rc == SQLITE_DONE && it != values.end(); ++it) {
            rc = bind_and_step_upsert(it->first, it->second);
        }
        if (rc == SQLITE_DONE) {
            rc = sqlite3_step(commit);
            sqlite3_reset(commit);
        }
        if (rc != SQLITE_DONE && !sqlite3_get_autocommit(db)) {
            sqlite3_step(rollback);
            sqlite3_reset(rollback);
        }
    }
    if (rc != SQLITE_DONE) return false;
    resync_needed = false;
    Log::write("prefs: " + quoted(path) + " is saved again after the earlier failure");
    return true;
}

void Prefs::Impl::store(std::string_view key, const Value* v) {
    if (!db) return;
    if (resync_needed && batch_depth == 0) {
        // The rewrite includes this key, whatever it holds now.
        if (!resync()) report_failure(quoted_key(key), errmsg());
        return;
    }
    const int rc = v ? bind_and_step_upsert(key, *v) : step_erase(key);
    if (rc != SQLITE_DONE) report_failure(quoted_key(key), errmsg());
}

template <class T>
void Prefs::Impl::set(std::string_view key, T&& v) {
    auto it = values.find(key);
    if (it == values.end()) {
        it = values.emplace(std::string(key), Value(std::forward<T>(v))).first;
    } else {
        Value next(std::forward<T>(v));
        if (!resync_needed && same_value(it->second, next)) return;
        it->second = std::move(next);
    }
    store(it->first, &it->second);
}

void Prefs::Impl::begin_batch() {
    if (batch_depth++ > 0 || !db) return;
    batch_failure_logged = false;
    if (resync_needed) resync();
    const int rc = sqlite3_step(begin);
    sqlite3_reset(begin);
    if (rc != SQLITE_DONE) report_failure("a batch of changes", errmsg());
}

void Prefs::Impl::end_batch() {
    if (--batch_depth > 0 || !db) return;
    // A failed write may already have rolled the transaction back on its own.
    if (!sqlite3_get_autocommit(db)) {
        const int rc = sqlite3_step(commit);
        sqlite3_reset(commit);
        if (rc != SQLITE_DONE) {
            const std::string message = errmsg();
            sqlite3_step(rollback);
            sqlite3_reset(rollback);
            ++batch_depth;  // report as part of the batch: one line at most
            report_failure("a batch of changes", message);
            --batch_depth;
        }
    }
    if (resync_needed) resync();
}

Prefs::Prefs(MemoryOnly) : impl_(std::make_unique<Impl>()) {}

std::unique_ptr<Prefs> Prefs::in_memory() {
    return std::unique_ptr<Prefs>(new Prefs(MemoryOnly{}));
}

Prefs::Prefs(fs::path path) : impl_(std::make_unique<Impl>()) {
    Impl& s = *impl_;
    s.path = std::move(path);
    if (s.path.empty()) return;

    std::error_code ec;
    if (s.path.has_parent_path()) fs::create_directories(s.path.parent_path(), ec);

    // A profile that may not be written is only read; one that cannot be opened for writing
    // (SQLite quietly falling back to reading, a journal it cannot make) is read as well.
    const bool exists = fs::is_regular_file(s.path, ec);
    const bool writable = !read_only(folder_of(s.path)) && !(exists && read_only(s.path));
    OpenResult result{Outcome::Unavailable, exists ? "it is read-only" : "its folder is read-only"};
    if (writable) {
        result = s.open_file();
        if (result.outcome == Outcome::Ok && sqlite3_db_readonly(s.db, "main") == 1)
            result = {Outcome::Unavailable, "it opened for reading only"};
    }
    if (result.outcome == Outcome::Damaged) {
        s.close();
        s.values.clear();
        std::string error;
        const fs::path dest = move_aside(s.path, error);
        if (dest.empty()) {
            result = {Outcome::Unavailable,
                      result.reason + ", and it could not be moved aside: " + error};
        } else {
            Log::write("prefs: warning: " + quoted(s.path) + " is damaged (" + result.reason +
                       "); moved it to " + quoted(dest) + " and started a fresh store");
            result = s.open_file();
        }
    }
    // Another store's file is left to it; any other file out of reach is read if it can be.
    if (exists && result.outcome == Outcome::Unavailable && !result.in_use) {
        s.close();
        s.values.clear();
        const OpenResult read = s.open_read_only();
        if (read.outcome == Outcome::Ok) {
            Log::write("prefs: " + quoted(s.path) +
                       " cannot be written: this run uses the values it holds, but changes will "
                       "not be saved");
            return;
        }
        result.reason += ", and reading it failed: " + read.reason;
    }
    if (result.outcome != Outcome::Ok) {
        s.close();
        s.values.clear();
        Log::write("prefs: cannot use " + quoted(s.path) + " (" + result.reason +
                   "); preferences of this run are kept in memory only");
    }
}

Prefs::~Prefs() = default;

fs::path Prefs::default_path() {
    const char* xdg = std::getenv("XDG_DATA_HOME");
    // Relative values are invalid by the XDG rules and are ignored.
    if (xdg && *xdg && fs::path(xdg).is_absolute()) {
        return fs::path(xdg) / "barkhollow" / "profile.db";
    }
    const char* home = std::getenv("HOME");
    if (home && *home) return fs::path(home) / ".local" / "share" / "barkhollow" / "profile.db";
    return "profile.db";
}

int32_t Prefs::get_int(std::string_view key) const {
    const auto it = impl_->values.find(key);
    if (it == impl_->values.end()) return 0;
    const int32_t* v = std::get_if<int32_t>(&it->second);
    return v ? *v : 0;
}

float Prefs::get_float(std::string_view key) const {
    const auto it = impl_->values.find(key);
    if (it == impl_->values.end()) return 0.0f;
    const float* v = std::get_if<float>(&it->second);
    return v ? *v : 0.0f;
}

const std::string& Prefs::get_string(std::string_view key) const {
    const auto it = impl_->values.find(key);
    if (it == impl_->values.end()) return kEmptyString;
    const std::string* v = std::get_if<std::string>(&it->second);
    return v ? *v : kEmptyString;
}

void Prefs::set_int(std::string_view key, int32_t v) {
    impl_->set(key, v);
}
void Prefs::set_float(std::string_view key, float v) {
    impl_->set(key, v);
}
void Prefs::set_string(std::string_view key, std::string_view v) {
    impl_->set(key, std::string(v));
}

bool Prefs::has_key(std::string_view key) const {
    return impl_->values.contains(key);
}

void Prefs::delete_key(std::string_view key) {
    const auto it = impl_->values.find(key);
    if (it != impl_->values.end()) impl_->values.erase(it);
    // Also reached for a key missing in memory: a skipped, hand-edited row goes from disk too.
    impl_->store(key, nullptr);
}

std::optional<Prefs::Type> Prefs::type_of(std::string_view key) const {
    const auto it = impl_->values.find(key);
    if (it == impl_->values.end()) return std::nullopt;
    return static_cast<Type>(it->second.index());
}

std::vector<std::string> Prefs::keys() const {
    std::vector<std::string> out;
    out.reserve(impl_->values.size());
    for (const auto& entry : impl_->values)
        out.push_back(entry.first);
    std::sort(out.begin(), out.end());
    return out;
}

const fs::path& Prefs::path() const {
    return impl_->path;
}

Prefs::Batch::Batch(Prefs* prefs) : prefs_(prefs) {
    prefs_->impl_->begin_batch();
}

Prefs::Batch::~Batch() {
    if (prefs_) prefs_->impl_->end_batch();
}

Prefs::Batch Prefs::batch() {
    return Batch(this);
}

}  // namespace engine
