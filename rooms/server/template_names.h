// The object templates a room server lets clients spawn: the game's own, read from its data.
#pragma once

#include <filesystem>
#include <functional>
#include <set>
#include <string>

namespace rooms {

// Adds the NAME of every NAME.json in `folder`; false with `error` set when it is no folder.
bool read_template_names(const std::filesystem::path& folder, std::set<std::string, std::less<>>& names,
                         std::string& error);

}  // namespace rooms
