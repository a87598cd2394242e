#pragma once
// The OpenGL the renderer draws with: desktop OpenGL 3.3 core through epoxy, or
// in a browser WebGL 2 (OpenGL ES 3.0). Every GL file includes this header, not
// a GL header of its own; the few calls that differ between the two are here.

#include <string>
#include <string_view>

#ifdef __EMSCRIPTEN__
#include <GLES3/gl3.h>
#else
#include <epoxy/gl.h>
#endif

namespace hw::gl {

#ifdef __EMSCRIPTEN__
inline constexpr bool kGlEs = true;
inline constexpr int kGlMajor = 3, kGlMinor = 0;
// ES needs default precisions; the shadow sampler has none of its own.
inline constexpr const char* kGlslHeader =
    "#version 300 es\n"
    "precision highp float;\n"
    "precision highp int;\n"
    "precision highp sampler2DShadow;\n";
// ES takes a 24-bit depth texture only as unsigned ints.
inline constexpr GLenum kDepthTextureType = GL_UNSIGNED_INT;

inline void ClearDepth(double depth) { glClearDepthf(static_cast<GLfloat>(depth)); }
inline void DrawNoColor() {
    const GLenum none = GL_NONE;
    glDrawBuffers(1, &none);
}
// The canvas is drawn at its CSS size, not at the screen's pixel ratio: a phone's
// 2.6 would fill seven times the pixels for a sharper picture of the same view.
inline constexpr bool kWindowDevicePixels = false;
// A WebGL 2 context is ES 3.0 by definition.
inline int ContextVersion() { return 30; }
// The anisotropic filter's names, which the ES 3.0 header leaves to its extension.
#ifndef GL_TEXTURE_MAX_ANISOTROPY_EXT
#define GL_TEXTURE_MAX_ANISOTROPY_EXT 0x84FE
#define GL_MAX_TEXTURE_MAX_ANISOTROPY_EXT 0x84FF
#endif
inline bool HasExtension(const char* name) {
    GLint count = 0;
    glGetIntegerv(GL_NUM_EXTENSIONS, &count);
    for (GLint i = 0; i < count; ++i) {
        const GLubyte* ext = glGetStringi(GL_EXTENSIONS, static_cast<GLuint>(i));
        if (ext && std::string_view(reinterpret_cast<const char*>(ext)) == name) return true;
    }
    return false;
}
#else
inline constexpr bool kGlEs = false;
inline constexpr int kGlMajor = 3, kGlMinor = 3;
inline constexpr const char* kGlslHeader = "#version 330 core\n";
inline constexpr GLenum kDepthTextureType = GL_FLOAT;
inline constexpr bool kWindowDevicePixels = true;

inline void ClearDepth(double depth) { glClearDepth(depth); }
inline void DrawNoColor() { glDrawBuffer(GL_NONE); }
inline int ContextVersion() { return epoxy_gl_version(); }
inline bool HasExtension(const char* name) { return epoxy_has_gl_extension(name); }
#endif

// The shaders are written once, for desktop GL, with "#version 330 core" as
// their first line: that line becomes this build's header when they compile.
inline std::string ShaderSource(const char* source) {
    static constexpr std::string_view kWritten = "#version 330 core\n";
    std::string_view text(source);
    if (text.substr(0, kWritten.size()) != kWritten) return std::string(text);
    return kGlslHeader + std::string(text.substr(kWritten.size()));
}

}  // namespace hw::gl
