// The process-wide table of parsed data files: checked by size and modification time at every
// read, the least recently used dropped past a few megabytes of source text.
#include "engine/scene/json_file_cache.h"

#include <fstream>
#include <list>
#include <mutex>
#include <sstream>

#include "engine/scene/json_reader.h"

namespace engine {

namespace {

// Above a whole data folder's worth (about 4 MB of text today): a session's loads stay parsed.
constexpr std::uintmax_t kKeptBytes = 8u << 20;

struct Entry {
    std::filesystem::path file;
    std::uintmax_t size = 0;
    std::filesystem::file_time_type time;
    std::shared_ptr<const nlohmann::json> doc;
};

struct Table {
    std::mutex mutex;          // engines of tests and the runner may load on several threads
    std::list<Entry> entries;  // most recently used first
    std::uintmax_t bytes = 0;
};

Table& table() {
    static Table t;
    return t;
}

}  // namespace

JsonFileCache::Status JsonFileCache::read(const std::filesystem::path& file,
                                          const std::string& shown_name,
                                          std::shared_ptr<const nlohmann::json>& out,
                                          std::string& error) {
    std::error_code ec;
    const std::uintmax_t size = std::filesystem::file_size(file, ec);
    const bool stated = !ec;
    const auto time = stated ? std::filesystem::last_write_time(file, ec) : decltype(Entry::time){};
    Table& t = table();
    if (stated && !ec) {
        std::lock_guard lock(t.mutex);
        for (auto it = t.entries.begin(); it != t.entries.end(); ++it) {
            if (it->file != file) continue;
            if (it->size == size && it->time == time) {
                t.entries.splice(t.entries.begin(), t.entries, it);
                out = it->doc;
                return Status::Ok;
            }
            t.bytes -= it->size;
            t.entries.erase(it);  // changed on disk: read below
            break;
        }
    }
    std::ifstream in(file, std::ios::binary);
    if (!in) return Status::CannotOpen;
    std::stringstream text;
    text << in.rdbuf();
    auto doc = std::make_shared<nlohmann::json>();
    if (!parse_json_text(text.str(), shown_name, *doc, error)) return Status::Bad;
    out = doc;
    if (!stated || ec) return Status::Ok;  // nothing to check it by later: not kept
    std::lock_guard lock(t.mutex);
    for (auto it = t.entries.begin(); it != t.entries.end(); ++it)
        if (it->file == file) {  // another thread read it meanwhile
            t.bytes -= it->size;
            t.entries.erase(it);
            break;
        }
    t.entries.push_front({file, size, time, out});
    t.bytes += size;
    while (t.bytes > kKeptBytes && t.entries.size() > 1) {
        t.bytes -= t.entries.back().size;
        t.entries.pop_back();
    }
    return Status::Ok;
}

void JsonFileCache::clear() {
    Table& t = table();
    std::lock_guard lock(t.mutex);
    t.entries.clear();
    t.bytes = 0;
}

}  // namespace engine
