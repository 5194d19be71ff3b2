/*
 * Passes each triangle count to add() and calls glFlush when it returns true.
 */
#include "engine/render/internal/flush_pacer.h"

#include <epoxy/gl.h>

namespace fd {

void FlushPacer::drew(uint64_t triangles) {
  if (add(triangles)) glFlush();
}

}  // namespace fd
