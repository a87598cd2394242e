#pragma once
// Inside the renderer only: a linked GLSL program with its uniform locations
// looked up once by name.

#include <string>
#include <unordered_map>

#include <glm/glm.hpp>

namespace hw::gl {

class GlProgram {
public:
    GlProgram() = default;
    ~GlProgram();
    GlProgram(const GlProgram&) = delete;
    GlProgram& operator=(const GlProgram&) = delete;

    // False with the compiler's message in `error`.
    bool Build(const char* name, const char* vertex, const char* fragment, std::string& error);
    void Use() const;
    unsigned id() const { return id_; }

    int Location(const char* uniform);
    void Set(const char* uniform, int v);
    void Set(const char* uniform, float v);
    void Set(const char* uniform, const glm::vec2& v);
    void Set(const char* uniform, const glm::vec3& v);
    void Set(const char* uniform, const glm::vec4& v);
    void Set(const char* uniform, const glm::mat3& m);
    void Set(const char* uniform, const glm::mat4& m);
    void SetArray(const char* uniform, const glm::vec4* v, int count);
    void SetArray(const char* uniform, const glm::mat4* m, int count);

private:
    unsigned id_ = 0;
    std::unordered_map<std::string, int> locations_;
};

}  // namespace hw::gl
