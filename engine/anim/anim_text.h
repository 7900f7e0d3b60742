// AnimText: the small text forms in which scenes author animator states, transitions,
// parameters and clips ("A_run loop length=0.8"). Shared by their parsers and printers.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec3.hpp>

namespace engine {

class AnimText {
  public:
    // Splits on blanks; a token in double quotes may hold blanks ("A_idle 0").
    // False (with `error`) for an unterminated quote.
    static bool split(std::string_view text, std::vector<std::string>& out, std::string& error);
    // A name as a token again: quoted when it holds a blank, a quote or nothing at all.
    static std::string quote(std::string_view name);
    // "key=value" -> key and value; nullopt when the token has no '='.
    static std::optional<std::pair<std::string_view, std::string_view>> key_value(
        std::string_view token);
    // A whole-token number; false when there are trailing characters or none at all.
    static bool number(std::string_view text, float& out);
    // "x,y,z".
    static bool vec3(std::string_view text, glm::vec3& out);
    // Shortest text that reads back as the same float.
    static std::string format(float v);
};

}  // namespace engine
