/*
 * Draws a texture over the bound framebuffer with a single three-vertex draw. Build must succeed
 * before Draw. The vertex array holds no attributes, so the vertex shader has to produce the
 * corners itself.
 */
#include "platform/gl/detail/PresentPass.h"

#include "platform/gl/GlApi.h"

#include "platform/gl/detail/GlShaders.h"

namespace hw::gl {

PresentPass::~PresentPass() {
    if (vao_) glDeleteVertexArrays(1, &vao_);
}

bool PresentPass::Build(std::string& error) {
    if (!program_.Build("present", shaders::kPresentVertex, shaders::kPresentFragment, error)) return false;
    glGenVertexArrays(1, &vao_);
    program_.Use();
    program_.Set("uTex", 0);
    return vao_ != 0;
}

void PresentPass::Draw(unsigned texture, int width, int height) {
    glViewport(0, 0, width, height);
    // Any of these left on by an earlier pass could hide, blend or cut the copy.
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    glDisable(GL_SCISSOR_TEST);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    program_.Use();
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, texture);
    glBindVertexArray(vao_);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glBindVertexArray(0);
    glEnable(GL_DEPTH_TEST);
}

}  // namespace hw::gl
