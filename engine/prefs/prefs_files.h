// The files around a prefs database: its companions, moving a damaged one aside under a dated
// name, telling a profile that must not be written, and naming a file for SQLite's URI form.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace engine::prefs_files {

// The files SQLite may keep next to the database; they belong to it and move with it.
inline constexpr std::string_view kCompanions[] = {"-wal", "-shm", "-journal"};

std::string quoted(const std::filesystem::path& p);
std::filesystem::path with_suffix(const std::filesystem::path& p, std::string_view suffix);

// Renames a damaged database (and its companions) to "<path>.corrupt-YYYYMMDD-HHMMSS", with
// "-2", "-3"... when taken. Returns the new name, or an empty path with `error` set.
std::filesystem::path move_aside(const std::filesystem::path& path, std::string& error);

// True when this user may not write `p`, or its mode lets nobody write it: root may write
// anything, yet a profile made read-only on purpose stays so. False when `p` does not exist.
bool read_only(const std::filesystem::path& p);
// The folder a file name lives in ("." for a bare name).
std::filesystem::path folder_of(const std::filesystem::path& p);

// True when a write-ahead log with commits lies next to `db` (a run was killed).
bool has_pending_log(const std::filesystem::path& db);
// Copies a database and its write-ahead log into a fresh folder of our own, so that the log can
// be read without a file being made next to the original. Returns the copy (remove its folder
// when done), or an empty path with `error` set.
std::filesystem::path private_copy(const std::filesystem::path& db, std::string& error);

// "file:" and the name, everything but unreserved characters percent-encoded, then "?query".
std::string file_uri(const std::filesystem::path& p, std::string_view query);

}  // namespace engine::prefs_files
