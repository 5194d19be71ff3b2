#pragma once
// The steps on the member and the walking camera that the door manager's pass and a door's own pass
// share: taking the member over for a scripted walk and handing him back.
#include "engine/scene/refs.h"

namespace fd {

class Component;
class GameManager;
class RPGCamera;
class SceneObject;

// The walking camera of the level controller, if there is one.
RPGCamera* walking_camera(const Component& self, Ref<GameManager> gm);

// Root motion on, the walking set (PlayerMove, PlayerInputControllerC, PlayerAnimationC) off and
// the camera's turning stopped: the walk animation moves the member from here on.
void take_member(SceneObject& member, RPGCamera* camera);

// The scripted walk through the doorway: "walk" on, and a plain walk played at the playback that
// moves the member kPassPace m/s by its root motion, whatever the clip's own pace (the family's walk
// is authored for their 3.75 m/s); each pass is laid out for that stroll over its fixed time. The
// carrying walks keep their own pace (slower than that).
void walk_member_through(SceneObject& member);

// "Idle" played at playback 1, root motion off, "walk" false, the walking set on and the camera's
// turning at kTurnSpeedAfter.
void hand_member_back(SceneObject& member, RPGCamera* camera);

inline constexpr float kPassPace = 1.4f;  // m/s
inline constexpr float kTurnSpeedAfter = 120;  // degrees per unit of "Mouse X" per frame, times 0.02

}  // namespace fd
