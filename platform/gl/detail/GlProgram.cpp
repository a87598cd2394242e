/*
 * Compiles and links a vertex and a fragment shader into one program and sets its uniforms by
 * name. Build comes first, then Use, then the Set calls, since those write to whichever program is
 * current. Locations are remembered per name until the next successful Build.
 */
#include "platform/gl/detail/GlProgram.h"

#include "platform/gl/GlApi.h"

#include <glm/gtc/type_ptr.hpp>

namespace hw::gl {

namespace {

// Returns 0 on failure with the compiler's log in error, cut to fit 2048 bytes; no shader object
// is left behind then.
unsigned Compile(GLenum kind, const char* source, std::string& error) {
    GLuint s = glCreateShader(kind);
    std::string text = ShaderSource(source);
    const char* lines = text.c_str();
    glShaderSource(s, 1, &lines, nullptr);
    glCompileShader(s);
    GLint ok = 0;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char log[2048] = {};
        glGetShaderInfoLog(s, sizeof log, nullptr, log);
        error = log;
        glDeleteShader(s);
        return 0;
    }
    return s;
}

}  // namespace

GlProgram::~GlProgram() {
    if (id_) glDeleteProgram(id_);
}

bool GlProgram::Build(const char* name, const char* vertex, const char* fragment, std::string& error) {
    std::string why;
    unsigned vs = Compile(GL_VERTEX_SHADER, vertex, why);
    if (!vs) {
        error = std::string(name) + " vertex shader: " + why;
        return false;
    }
    unsigned fs = Compile(GL_FRAGMENT_SHADER, fragment, why);
    if (!fs) {
        glDeleteShader(vs);
        error = std::string(name) + " fragment shader: " + why;
        return false;
    }
    GLuint p = glCreateProgram();
    glAttachShader(p, vs);
    glAttachShader(p, fs);
    glLinkProgram(p);
    // Attached shaders are only marked for deletion here and go away together with the program.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(p, GL_LINK_STATUS, &ok);
    if (!ok) {
        char log[2048] = {};
        glGetProgramInfoLog(p, sizeof log, nullptr, log);
        error = std::string(name) + " link: " + log;
        glDeleteProgram(p);
        return false;
    }
    // The old program is replaced only after the new one has linked, so a failed rebuild leaves it
    // usable. Its locations are dropped because a new link may number uniforms differently.
    if (id_) glDeleteProgram(id_);
    id_ = p;
    locations_.clear();
    return true;
}

void GlProgram::Use() const { glUseProgram(id_); }

// A name the program does not use gives -1, which is remembered as well. GL ignores writes to -1,
// so a misspelt or optimised-out uniform fails silently.
int GlProgram::Location(const char* uniform) {
    auto it = locations_.find(uniform);
    if (it != locations_.end()) return it->second;
    int loc = glGetUniformLocation(id_, uniform);
    locations_.emplace(uniform, loc);
    return loc;
}

void GlProgram::Set(const char* u, int v) { glUniform1i(Location(u), v); }
void GlProgram::Set(const char* u, float v) { glUniform1f(Location(u), v); }
void GlProgram::Set(const char* u, const glm::vec2& v) { glUniform2fv(Location(u), 1, glm::value_ptr(v)); }
void GlProgram::Set(const char* u, const glm::vec3& v) { glUniform3fv(Location(u), 1, glm::value_ptr(v)); }
void GlProgram::Set(const char* u, const glm::vec4& v) { glUniform4fv(Location(u), 1, glm::value_ptr(v)); }
void GlProgram::Set(const char* u, const glm::mat3& m) {
    glUniformMatrix3fv(Location(u), 1, GL_FALSE, glm::value_ptr(m));
}
void GlProgram::Set(const char* u, const glm::mat4& m) {
    glUniformMatrix4fv(Location(u), 1, GL_FALSE, glm::value_ptr(m));
}
// An empty array is skipped before v[0] is touched, so v may be null when count is 0.
void GlProgram::SetArray(const char* u, const glm::vec4* v, int count) {
    if (count > 0) glUniform4fv(Location(u), count, glm::value_ptr(v[0]));
}

void GlProgram::SetArray(const char* u, const glm::mat4* m, int count) {
    if (count > 0) glUniformMatrix4fv(Location(u), count, GL_FALSE, glm::value_ptr(m[0]));
}

}  // namespace hw::gl
