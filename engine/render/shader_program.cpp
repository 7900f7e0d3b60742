// Compiling and linking GLSL.
#include "engine/render/shader_program.h"

#include <epoxy/gl.h>

#include <stdexcept>

namespace engine {

namespace {

// GL joins the two strings into one source, and `#version` has to come first in it, so the defines
// go between that line and the body. On failure the log is copied out before the shader is
// deleted, and the exception carries it.
GLuint compile(GLenum kind, const std::string& defines, const char* body) {
    const std::string head = "#version 330 core\n" + defines;
    const char* parts[] = {head.c_str(), body};
    GLuint s = glCreateShader(kind);
    glShaderSource(s, 2, parts, nullptr);
    glCompileShader(s);
    GLint ok = 0;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char log[2048] = {};
        glGetShaderInfoLog(s, sizeof log, nullptr, log);
        glDeleteShader(s);
        throw std::runtime_error(std::string(kind == GL_VERTEX_SHADER ? "vertex" : "fragment") +
                                 " shader: " + log);
    }
    return s;
}

}  // namespace

ShaderProgram::ShaderProgram(const std::string& defines, const char* vertex, const char* fragment) {
    const GLuint vs = compile(GL_VERTEX_SHADER, defines, vertex);
    GLuint fs = 0;
    try {
        fs = compile(GL_FRAGMENT_SHADER, defines, fragment);
    } catch (...) {
        // `vs` is a bare GL name that no destructor frees, so it is deleted before the exception
        // goes on.
        glDeleteShader(vs);
        throw;
    }
    id_ = glCreateProgram();
    glAttachShader(id_, vs);
    glAttachShader(id_, fs);
    glLinkProgram(id_);
    // Attached shaders are only marked for deletion here; GL frees them when the program that
    // holds them goes.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(id_, GL_LINK_STATUS, &ok);
    if (!ok) {
        char log[2048] = {};
        glGetProgramInfoLog(id_, sizeof log, nullptr, log);
        // The destructor does not run for an object whose constructor throws, so the program has
        // to be deleted here.
        glDeleteProgram(id_);
        id_ = 0;
        throw std::runtime_error(std::string("shader link: ") + log);
    }
}

ShaderProgram::~ShaderProgram() {
    if (id_) glDeleteProgram(id_);
}

ShaderProgram& ShaderProgram::operator=(ShaderProgram&& o) noexcept {
    if (this != &o) {
        if (id_) glDeleteProgram(id_);
        id_ = o.id_;
        o.id_ = 0;
    }
    return *this;
}

void ShaderProgram::use() const {
    glUseProgram(id_);
}

int ShaderProgram::location(const char* name) const {
    return glGetUniformLocation(id_, name);
}

}  // namespace engine
