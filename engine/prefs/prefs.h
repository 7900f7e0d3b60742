// The engine's persistent preferences: typed values under case-sensitive keys, read from memory
// and written through to an SQLite file so a write survives the process being killed right after.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Prefs {
  public:
    enum class Type { Int, Float, String };

    // Opens or creates the store at `path`, creating missing parent folders. A file that is not a
    // database, fails SQLite's quick check or holds tables of another shape is renamed to
    // "<path>.corrupt-YYYYMMDD-HHMMSS" (local time; "-2", "-3"... appended if that name is taken;
    // its -wal/-shm/-journal files follow it), a warning naming both paths is logged and a fresh
    // store starts. A file that may not be written (its mode or its folder's lets nobody write,
    // or this user may not) or that cannot be opened for writing is read without being touched:
    // its values serve this run, changes stay in memory, and the log says once that they will
    // not be saved. A location that cannot be used at all (a folder in the way, a read-only
    // folder with no file yet, a file another store holds: an open store keeps its file locked
    // until destroyed) is left untouched: the store then lives in memory for this run and says so
    // in the log.
    // Never throws for any of this. An empty path gives an in-memory store.
    explicit Prefs(std::filesystem::path path);
    // A store kept only in memory (tests, benchmarks); nothing is ever written to disk.
    static std::unique_ptr<Prefs> in_memory();
    // $XDG_DATA_HOME/barkhollow/profile.db (when set to an absolute path), else
    // $HOME/.local/share/barkhollow/profile.db, else ./profile.db.
    static std::filesystem::path default_path();

    Prefs(const Prefs&) = delete;
    Prefs& operator=(const Prefs&) = delete;
    // Commits a batch still open (there should be none) and closes the file.
    ~Prefs();

    // Reads never touch the disk and never allocate.
    int32_t get_int(std::string_view key) const;  // 0 when missing or stored with another type
    float get_float(std::string_view key) const;  // 0.0f when missing or of another type
    // "" when missing or of another type. The reference stays valid until `key` is next written
    // or deleted, or the store is destroyed.
    const std::string& get_string(std::string_view key) const;

    // Each write replaces any value, of any type, under `key`, is seen by later reads at once and
    // is committed to disk before returning (or with the enclosing Batch). A disk failure is logged
    // and the value stays in memory; the next write retries saving the whole store.
    void set_int(std::string_view key, int32_t v);
    void set_float(std::string_view key, float v);  // stored bit-exact, NaN payloads included
    void set_string(std::string_view key, std::string_view v);  // any bytes, NULs included

    bool has_key(std::string_view key) const;                 // a value of any type
    void delete_key(std::string_view key);                    // no-op for a missing key
    std::optional<Type> type_of(std::string_view key) const;  // nullopt when missing
    std::vector<std::string> keys() const;                    // sorted by byte value
    const std::filesystem::path& path() const;                // empty for in-memory

    // While a Batch lives, writes go to disk in one transaction committed when it ends; a kill
    // before then loses all of them and none of the earlier data. Nested batches join the
    // outermost one. A Batch must not outlive its Prefs.
    class [[nodiscard]] Batch {
      public:
        Batch(Batch&& other) noexcept : prefs_(other.prefs_) { other.prefs_ = nullptr; }
        Batch(const Batch&) = delete;
        Batch& operator=(const Batch&) = delete;
        Batch& operator=(Batch&&) = delete;
        ~Batch();

      private:
        friend class Prefs;
        explicit Batch(Prefs* prefs);
        Prefs* prefs_;
    };
    [[nodiscard]] Batch batch();

  private:
    struct Impl;
    struct MemoryOnly {};
    explicit Prefs(MemoryOnly);

    std::unique_ptr<Impl> impl_;
};

}  // namespace engine
