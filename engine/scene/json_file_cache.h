// JsonFileCache: scene and template files parsed once a process and handed to every engine
// that loads them again, read anew whenever the file's size or modification time changed.
#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

namespace engine {

class JsonFileCache {
  public:
    enum class Status { Ok, CannotOpen, Bad };

    // The parsed file, or why not: CannotOpen, or Bad with `error` naming `shown_name`, the line
    // and the column (parse errors are not kept: the next read tries again).
    static Status read(const std::filesystem::path& file, const std::string& shown_name,
                       std::shared_ptr<const nlohmann::json>& out, std::string& error);

    // Every file read since; for tests that write files in place.
    static void clear();
};

}  // namespace engine
