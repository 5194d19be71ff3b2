#pragma once
// The scene module. The scene host: objects, transforms, components and their lifecycle, the frame
// loop, time, timed sequences and delayed calls, scene changes, type reflection, the device-neutral
// input state, the app's standing (online, foreground, links) and the problem channel.
//
// Public headers: app_state.h, component.h, frame_time.h, handle.h, input_state.h,
//   iteration_guard.h, link_check.h, links.h, log.h, problems.h, random.h, refs.h, routine.h,
//   scene_object.h, scene_source.h, scheduler.h, type_info.h, value_copy.h, world.h.
// Modules it may use, and the libraries it wraps: engine/modules.txt.
