/*
 * Plays a camera shot by editing it in place: SceneOn switches to the shot's camera, update steers
 * that camera while wearing the shot's speeds down, and for a self-ending shot two timed calls,
 * StartingCutScene and then StartingSceneFader, fade and switch back. All of them find the shot
 * through the level and SceneNumber, so neither may change while one plays. TempCam carries the
 * gameplay camera from SceneOn to the fader. The start speeds copied in start set how fast each
 * motion slows, so they must be read before update begins to use the shot's speeds up.
 */
#include "game/cutscenes/cut_scene_manager.h"


#include "engine/scene/world.h"

namespace fd {

namespace {
// Seconds from the start of the fade to the moment it covers the screen.
constexpr float kUnderCover = 1.0f;

bool is_active(World& world, ObjectRef ref) {
  SceneObject* o = world.get(ref);
  return o && o->active_self();
}
}  // namespace

void CameraClass::describe(RecordBuilder<CameraClass>& r) {
  r.field("Camera", &CameraClass::Camera).field("Target", &CameraClass::Target).field("Status", &CameraClass::Status);
  r.field("StartingScene", &CameraClass::StartingScene).field("SceneTime", &CameraClass::SceneTime);
  r.field("right", &CameraClass::right).field("left", &CameraClass::left).field("up", &CameraClass::up);
  r.field("down", &CameraClass::down).field("Forward", &CameraClass::Forward).field("Back", &CameraClass::Back);
  r.field("rightSpeed", &CameraClass::rightSpeed).field("leftSpeed", &CameraClass::leftSpeed);
  r.field("upSpeed", &CameraClass::upSpeed).field("downSpeed", &CameraClass::downSpeed);
  r.field("forwardSpeed", &CameraClass::forwardSpeed).field("backSpeed", &CameraClass::backSpeed);
  r.field("LookTarget", &CameraClass::LookTarget);
}

GameManager* CutSceneManager::game() {
  // SceneOn comes in the same call that enables the sequencer, before its first frame has found the
  // level controller: look it up then rather than fail the first showing.
  if (!get(GM)) {
    if (auto* gm = world().find_first<GameManager>(true)) GM = gm->id();
  }
  return get(GM);
}

// Returns a pointer into CamNo, not a copy, which is what lets update wear down the stored speeds.
// update asks quietly because it would otherwise report a missing shot on every frame.
CameraClass* CutSceneManager::shot(bool quiet) {
  GameManager* gm = game();
  if (!gm) return nullptr;
  if (gm->Level < 0 || size_t(gm->Level) >= CamNo.size() || SceneNumber < 0 ||
      size_t(SceneNumber) >= CamNo[size_t(gm->Level)].Cam.size()) {
    if (!quiet) report_problem("CamNo has no shot " + std::to_string(SceneNumber) + " for level " + std::to_string(gm->Level));
    return nullptr;
  }
  return &CamNo[size_t(gm->Level)].Cam[size_t(SceneNumber)];
}

void CutSceneManager::start() {
  game();
  const CameraClass* s = shot();
  if (!s) return;
  downSpeed = s->downSpeed;
  upSpeed = s->upSpeed;
  BackSpeed = s->backSpeed;
  ForwardSpeed = s->forwardSpeed;
  RightSpeed = s->rightSpeed;
  LeftSpeed = s->leftSpeed;
}

void CutSceneManager::SceneOn() {
  SceneNumber = 0;
  CameraClass* s = shot();
  if (!s) return;
  set_active(s->Camera, true);
  s->Status = "On";
  if (s->StartingScene) invoke("StartingCutScene", s->SceneTime);
  GameManager& gm = *game();
  // Remembers whichever gameplay camera is on, so a level that opens in the car returns to the car
  // camera. If both are on, the main one is taken.
  if (is_active(world(), gm.MainCamera)) TempCam = gm.MainCamera;
  else if (is_active(world(), gm.CarCamera)) TempCam = gm.CarCamera;
  set_active(TempCam, false);
}

void CutSceneManager::update() {
  CameraClass* s = shot(true);
  SceneObject* camera = s ? get(s->Camera) : nullptr;
  if (!camera) return;
  if (SceneObject* target = get(s->Target)) camera->look_at(target->position());
  const float dt = world().time().delta;
  // A shot without a length has no time to slow down in: its motions stand still.
  if (s->SceneTime <= 0) return;
  // The share of the shot that passes in this frame, 0.005 for a 0.02 s frame of a 4 s shot. A
  // motion starting at 2 m/s then loses 0.01 m/s in that frame and reaches zero after 4 s.
  const float per_second = dt / s->SceneTime;
  auto move = [&](bool on, float& speed, float start_speed, Vec3 local_axis) {
    if (!on) return;
    speed -= per_second * start_speed;
    // The axis is turned into world space after look_at has aimed the camera, so a sideways motion
    // bends around the target.
    camera->translate(camera->rotation().rotate(local_axis) * (speed * dt));
  };
  move(s->down, s->downSpeed, downSpeed, Vec3{0, -1, 0});
  move(s->up, s->upSpeed, upSpeed, Vec3{0, 1, 0});
  move(s->right, s->rightSpeed, RightSpeed, Vec3{1, 0, 0});
  move(s->left, s->leftSpeed, LeftSpeed, Vec3{-1, 0, 0});
  move(s->Back, s->backSpeed, BackSpeed, Vec3{0, 0, -1});
  move(s->Forward, s->forwardSpeed, ForwardSpeed, Vec3{0, 0, 1});
}

void CutSceneManager::StartingCutScene() {
  if (GameManager* gm = game()) gm->ImageFade();
  invoke("StartingSceneFader", kUnderCover);
}

void CutSceneManager::StartingSceneFader() {
  GameManager* gm = game();
  CameraClass* s = shot();
  if (!gm || !s) return;
  set_active(s->Camera, false);
  set_active(TempCam, true);
  if (gm->Level != 0 || SceneNumber != 0) {
    gm->LevelInstructions();
    world().log().info("abc");
  } else {
    if (Canvas* popup = get(gm->PopupCanvas)) popup->object().set_active(true);
    set_active(gm->TutorialPanel, true);
  }
  set_enabled(false);
  // Moves on only when the level has another shot, so SceneNumber stays valid. It comes after the
  // test above, which needs the number of the shot that just ended.
  if (size_t(SceneNumber) + 1 < CamNo[size_t(gm->Level)].Cam.size()) ++SceneNumber;
}

void CutSceneManager::describe(TypeBuilder<CutSceneManager>& t) {
  t.field("CamNo", &CutSceneManager::CamNo).field("GM", &CutSceneManager::GM);
  t.field("SceneNumber", &CutSceneManager::SceneNumber).field("TempCam", &CutSceneManager::TempCam);
  t.field("downSpeed", &CutSceneManager::downSpeed).field("upSpeed", &CutSceneManager::upSpeed);
  t.field("BackSpeed", &CutSceneManager::BackSpeed).field("ForwardSpeed", &CutSceneManager::ForwardSpeed);
  t.field("RightSpeed", &CutSceneManager::RightSpeed).field("LeftSpeed", &CutSceneManager::LeftSpeed);
  t.op("SceneOn", &CutSceneManager::SceneOn)
      .op("StartingCutScene", &CutSceneManager::StartingCutScene)
      .op("StartingSceneFader", &CutSceneManager::StartingSceneFader);
}

}  // namespace fd
