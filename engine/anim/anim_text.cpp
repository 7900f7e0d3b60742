// Tokenising and number formatting for the authored animation text forms.
#include "engine/anim/anim_text.h"

#include <charconv>
#include <cmath>

namespace engine {

// Holds the token, name and number rules shared by the clip, parameter and state texts. Their
// parsers call split first, then key_value on a token, then number or vec3 on its value; quote and
// format serve the writing side. The number readers set their result only on success, whereas
// split clears its list at once and can leave it partly filled when a quote is not closed.
bool AnimText::split(std::string_view text, std::vector<std::string>& out, std::string& error) {
    out.clear();
    std::size_t i = 0;
    while (i < text.size()) {
        if (text[i] == ' ' || text[i] == '\t') {
            ++i;
            continue;
        }
        if (text[i] == '"') {
            std::size_t end = text.find('"', i + 1);
            if (end == std::string_view::npos) {
                error = "unterminated quote in \"" + std::string(text) + "\"";
                return false;
            }
            // Blanks inside the quotes are kept, and `""` yields an empty token, which callers can
            // then reject as a name.
            out.emplace_back(text.substr(i + 1, end - i - 1));
            i = end + 1;
            continue;
        }
        std::size_t end = i;
        while (end < text.size() && text[end] != ' ' && text[end] != '\t')
            ++end;
        out.emplace_back(text.substr(i, end - i));
        i = end;
    }
    return true;
}

std::string AnimText::quote(std::string_view name) {
    // An empty name has to be quoted, or split would produce no token for it.
    bool plain = !name.empty();
    for (char c : name)
        if (c == ' ' || c == '\t' || c == '"' || c == '=') plain = false;
    if (plain) return std::string(name);
    return "\"" + std::string(name) + "\"";
}

std::optional<std::pair<std::string_view, std::string_view>> AnimText::key_value(
    std::string_view token) {
    std::size_t eq = token.find('=');
    if (eq == std::string_view::npos) return std::nullopt;
    // Both views point into the caller's token, so they must not outlive it.
    return std::pair{token.substr(0, eq), token.substr(eq + 1)};
}

bool AnimText::number(std::string_view text, float& out) {
    if (text.empty()) return false;
    // from_chars does not accept a leading plus sign.
    if (text.front() == '+') text.remove_prefix(1);
    float v = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    // The whole text must be used, so `5s` fails; inf and nan, which from_chars can read, are
    // refused too.
    if (ec != std::errc() || end != text.data() + text.size() || !std::isfinite(v)) return false;
    out = v;
    return true;
}

bool AnimText::vec3(std::string_view text, glm::vec3& out) {
    glm::vec3 v{0.0f};
    for (int k = 0; k < 3; ++k) {
        std::size_t comma = text.find(',');
        // A comma must follow the first two numbers but not the third, so `1,2` and `1,2,3,4` both
        // fail.
        if ((k < 2) != (comma != std::string_view::npos)) return false;
        if (!number(text.substr(0, comma), v[k])) return false;
        text = k < 2 ? text.substr(comma + 1) : std::string_view{};
    }
    out = v;
    return true;
}

std::string AnimText::format(float v) {
    char buf[32];
    // Given no precision, to_chars writes the shortest digits that read back as the same float.
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, v);
    return ec == std::errc() ? std::string(buf, end) : std::string("0");
}

}  // namespace engine
