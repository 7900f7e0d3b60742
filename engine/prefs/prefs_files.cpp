// Moving damaged databases aside, telling read-only profiles, and SQLite file names.
#include "engine/prefs/prefs_files.h"

#include <unistd.h>

#include <cctype>
#include <cstdlib>
#include <ctime>
#include <system_error>

#include "engine/core/log.h"

namespace engine::prefs_files {
namespace fs = std::filesystem;

namespace {

// Builds on one naming rule: a companion's name is the database's full name plus a suffix, so
// with_suffix serves the search for a free name, the move, the log check and the copy alike. A
// damaged database takes a dated name that is free for it and its companions, and they follow it
// there. The functions share no state; file-system failures come back as results or error text, or
// go to the log, through error codes.
std::string timestamp_now() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y%m%d-%H%M%S", &local);
    return buf;
}

// Looks at the link itself, so a dangling symlink also counts as taken. Companion names must be
// free too, since a rename would replace a file already there.
bool name_taken(const fs::path& base) {
    std::error_code ec;
    if (fs::exists(fs::symlink_status(base, ec))) return true;
    for (std::string_view c : kCompanions) {
        if (fs::exists(fs::symlink_status(with_suffix(base, c), ec))) return true;
    }
    return false;
}

}  // namespace

std::string quoted(const fs::path& p) {
    return "\"" + p.string() + "\"";
}

fs::path with_suffix(const fs::path& p, std::string_view suffix) {
    return fs::path(p.native() + std::string(suffix));
}

fs::path move_aside(const fs::path& path, std::string& error) {
    const std::string base = path.native() + ".corrupt-" + timestamp_now();
    fs::path dest = base;
    // The plain dated name is tried first, then "-2" up to "-1000"; if that is taken as well, n is
    // 1001 and the search gives up.
    for (int n = 2; name_taken(dest); ++n) {
        if (n > 1000) {
            error = "no free name next to it";
            return {};
        }
        dest = base + "-" + std::to_string(n);
    }
    std::error_code ec;
    // The database goes first: if this fails, its companions are still beside it.
    fs::rename(path, dest, ec);
    if (ec) {
        error = ec.message();
        return {};
    }
    for (std::string_view c : kCompanions) {
        const fs::path from = with_suffix(path, c);
        if (!fs::exists(fs::symlink_status(from, ec))) continue;
        fs::rename(from, with_suffix(dest, c), ec);
        // The database has already moved, so a companion left behind is only logged and the new
        // name is still returned.
        if (ec) {
            Log::write("prefs: warning: could not move " + quoted(from) +
                       " aside: " + ec.message());
        }
    }
    return dest;
}

bool read_only(const fs::path& p) {
    std::error_code ec;
    const fs::file_status st = fs::status(p, ec);
    if (ec || !fs::exists(st)) return false;
    constexpr fs::perms kWrite =
        fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write;
    return ::access(p.c_str(), W_OK) != 0 || (st.permissions() & kWrite) == fs::perms::none;
}

fs::path folder_of(const fs::path& p) {
    return p.has_parent_path() ? p.parent_path() : fs::path(".");
}

std::string file_uri(const fs::path& p, std::string_view query) {
    static const char kHex[] = "0123456789ABCDEF";
    std::string out = "file:";
    // Unsigned, so bytes above 127 give a valid index into kHex. A '?' (0x3F) becomes "%3F" and
    // cannot start the query early.
    for (unsigned char c : p.native()) {
        if (std::isalnum(c) || c == '/' || c == '-' || c == '.' || c == '_' || c == '~') {
            out += char(c);
        } else {
            out += '%';
            out += kHex[c >> 4];
            out += kHex[c & 15];
        }
    }
    out += '?';
    out += query;
    return out;
}

bool has_pending_log(const fs::path& db) {
    std::error_code ec;
    const fs::path wal = with_suffix(db, "-wal");
    if (!fs::is_regular_file(wal, ec)) return false;
    const auto size = fs::file_size(wal, ec);
    return !ec && size > 0;
}

fs::path private_copy(const fs::path& db, std::string& error) {
    std::error_code ec;
    // mkdtemp writes the unique name over the X's in place, so dir then names the real folder.
    std::string dir = (fs::temp_directory_path(ec) / "barkhollow-profile-XXXXXX").string();
    if (ec || !::mkdtemp(dir.data())) {
        error = "no private folder for it";
        return {};
    }
    const fs::path copy = fs::path(dir) / "profile.db";
    // The empty suffix copies the database itself. Both copies must succeed.
    for (std::string_view suffix : {std::string_view(), std::string_view("-wal")}) {
        fs::copy_file(with_suffix(db, suffix), with_suffix(copy, suffix), ec);
        // The copies keep the originals' read-only modes; SQLite must write to read the log.
        if (!ec)
            fs::permissions(with_suffix(copy, suffix),
                            fs::perms::owner_read | fs::perms::owner_write, ec);
        if (ec) {
            // Taken before remove_all, which overwrites ec.
            error = ec.message();
            fs::remove_all(dir, ec);
            return {};
        }
    }
    return copy;
}

}  // namespace engine::prefs_files
