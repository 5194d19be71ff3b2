#pragma once
// The core module. Small value types every module shares: vectors, quaternions, colours and the
// Status of an operation that can fail. No dependencies.
//
// Public headers: color.h, quat.h, status.h, vec3.h, world_bounds.h.
// Modules it may use, and the libraries it wraps: engine/modules.txt.
