// ShaderProgram: a linked GL program from GLSL sources with #define lines put in front.
// Needs a current GL context; GL names are kept as plain integers so no GL header leaks.
#pragma once

#include <cstdint>
#include <string>

namespace engine {

class ShaderProgram {
  public:
    ShaderProgram() = default;
    // Compiles and links; throws std::runtime_error with the driver's log when that fails.
    ShaderProgram(const std::string& defines, const char* vertex, const char* fragment);
    ~ShaderProgram();
    ShaderProgram(ShaderProgram&& o) noexcept : id_(o.id_) { o.id_ = 0; }
    ShaderProgram& operator=(ShaderProgram&& o) noexcept;
    ShaderProgram(const ShaderProgram&) = delete;
    ShaderProgram& operator=(const ShaderProgram&) = delete;

    bool valid() const { return id_ != 0; }
    void use() const;
    // -1 for a uniform the program does not use (setting it is then a no-op in GL).
    int location(const char* name) const;

  private:
    uint32_t id_ = 0;
};

}  // namespace engine
