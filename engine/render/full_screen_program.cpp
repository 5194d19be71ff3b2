/*
 * Draws three vertices without vertex attributes, with one texture bound. begin() builds the
 * program on first use and sets the GL state; draw() relies on that state and unbinds the texture
 * afterwards, so each draw() needs a successful begin() before it.
 */
#include "engine/render/internal/full_screen_program.h"

#include <epoxy/gl.h>

namespace fd {

void FullScreenProgram::destroy() {
  program_.destroy();
  error_.clear();
  if (vao_) glDeleteVertexArrays(1, &vao_);
  vao_ = 0;
}

Status FullScreenProgram::begin(int width, int height, unsigned texture) {
  // A failed build is remembered and reported again without another try, until destroy() clears
  // it.
  if (!error_.empty()) return Status::error(error_);
  if (!program_.valid()) {
    if (Status s = program_.build(name_, vertex_, fragment_); !s) {
      error_ = s.message();
      return s;
    }
    glGenVertexArrays(1, &vao_);  // core profiles draw nothing without one, even with no attributes
  }
  glViewport(0, 0, width, height);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_BLEND);
  glDisable(GL_SCISSOR_TEST);
  glDisable(GL_CULL_FACE);
  glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
  program_.use();
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, texture);
  return Status::ok();
}

void FullScreenProgram::draw() {
  glBindVertexArray(vao_);
  glDrawArrays(GL_TRIANGLES, 0, 3);
  glBindVertexArray(0);
  glBindTexture(GL_TEXTURE_2D, 0);
}

}  // namespace fd
