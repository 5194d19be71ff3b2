#pragma once
// How the front end's loading bars show a background load: its progress, and a full bar from 0.9 on
// (the last share of a load is the scene replacing the old one, which a bar would never show).
namespace fd {

inline constexpr float kFullBarFrom = 0.9f;

inline float shown_progress(float progress) { return progress >= kFullBarFrom ? 1.0f : progress; }

}  // namespace fd
