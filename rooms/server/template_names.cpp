// Template names from the game's template folder.
#include "rooms/server/template_names.h"

namespace rooms {

bool read_template_names(const std::filesystem::path& folder, std::set<std::string, std::less<>>& names,
                         std::string& error) {
    std::error_code ec;
    std::filesystem::directory_iterator it(folder, ec), end;
    if (ec) {
        error = "cannot read the template folder " + folder.string() + ": " + ec.message();
        return false;
    }
    for (; it != end; it.increment(ec)) {
        if (ec) break;
        if (it->path().extension() == ".json") names.insert(it->path().stem().string());
    }
    // ServerOptions::templates reads an empty set as "any well-formed name", so a folder without
    // templates has to fail here.
    if (names.empty()) {
        error = "the template folder " + folder.string() + " holds no NAME.json";
        return false;
    }
    return true;
}

}  // namespace rooms
