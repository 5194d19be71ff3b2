/*
 * Two things run side by side here: update steers the camera every frame, while the SceneEndFade
 * routine times the camera swaps, the object lists and the ending. They share only the authored
 * fields and do not wait for each other, so the glide ends when the routine destroys the object,
 * not when the camera arrives. The level controller is looked up again after the waits wherever it
 * is still needed.
 */
#include "game/cutscenes/updated_cut_scene.h"

#include <algorithm>

#include "engine/scene/world.h"

namespace fd {

namespace {
// Seconds from the start of the fade to the moment it covers the screen.
constexpr float kUnderCover = 1.0f;
// The glide's body outlasts its time constant by this many seconds.
constexpr float kHold = 4.0f;
}  // namespace

// This and the next three set a fixed state rather than toggle, so an ending that calls the same
// pair twice gets the same result as calling it once.
void UpdatedCutScene::EnableStart() {
  set_active(EnableSt, true);
}
void UpdatedCutScene::DisableStart() {
  set_active(DisableSt, false);
}
void UpdatedCutScene::EnableLast() {
  set_active(EnableEnd, true);
}
void UpdatedCutScene::DisableLast() {
  set_active(DisableEnd, false);
}

void UpdatedCutScene::start() {
  if (auto* gm = world().find_first<GameManager>(true)) GM = gm->id();
  // A MiddleScene leaves the gameplay cameras on until its fade covers the swap. Otherwise they go
  // off here and nothing switches Camera on, so it must already be active.
  if (GameManager* gm = get(GM); gm && !MiddleScene) {
    set_active(gm->MainCamera, false);
    set_active(gm->CarCamera, false);
  }
  start_routine(SceneEndFade());
}

void UpdatedCutScene::update() {
  SceneObject* camera = get(Camera);
  if (!camera) return;
  // Aims from the position before this frame's step, and still does so without a FinalPoint or
  // while time stands still.
  if (SceneObject* subject = get(CameraLookAt)) camera->look_at(subject->position());
  SceneObject* end = get(FinalPoint);
  if (!end) return;
  const float dt = world().time().delta;
  // Without this, a SceneTime of 0 would make the share 1 and jump the camera to its end even in a
  // pause.
  if (dt <= 0) return;
  // An exponential approach: each frame covers dt / SceneTime of what is left, never more than all.
  const float share = SceneTime > 0 ? std::min(1.0f, dt / SceneTime) : 1.0f;
  const Vec3 from = camera->position();
  // With SceneTime 2 and a 0.02 s frame this covers 1% of the remaining way; after the body's 6 s
  // about 5% of the distance is left.
  camera->set_position(from + (end->position() - from) * share);
}

Routine UpdatedCutScene::SceneEndFade() {
  GameManager* gm = get(GM);
  // Without a controller the routine stops before any switch, while update goes on moving the
  // camera.
  if (!gm) co_return;
  if (MiddleScene) {
    gm->ImageFade();
    co_await wait(kUnderCover);
    if (!(gm = get(GM))) co_return;
    set_active(gm->MainCamera, false);
    set_active(gm->CarCamera, false);
    set_active(Camera, true);
  }
  // Enabling comes first, so an object named in both lists ends up off.
  EnableStart();
  DisableStart();
  co_await wait(SceneTime + kHold);
  if (!(gm = get(GM))) co_return;
  if (MergeScene) {
    gm->ImageFade();
    co_await wait(kUnderCover);
    // The controller is not looked up again because nothing after this wait uses it.
    set_active(MergedScene, true);
    EnableLast();
    DisableLast();
    world().destroy(object().id());
  } else if (StartSceneInstruction) {
    gm->ImageFade();
    co_await wait(kUnderCover);
    if (!(gm = get(GM))) co_return;
    EnableLast();
    DisableLast();
    set_active(Camera, false);
    if (PersonCam) {
      set_active(gm->MainCamera, true);
      gm->LevelInstructions();
      gm->LevelPositions();
      EnableLast();
      DisableLast();
      world().destroy(object().id());
    }
    if (CarCam) {
      set_active(gm->CarCamera, true);
      EnableLast();
      DisableLast();
      gm->LevelInstructions();
      world().destroy(object().id());
    }
  } else if (MiddleScene) {
    gm->ImageFade();
    co_await wait(kUnderCover);
    if (!(gm = get(GM))) co_return;
    if (PersonCam) set_active(gm->MainCamera, true);
    if (CarCam) set_active(gm->CarCamera, true);
    EnableLast();
    DisableLast();
    world().destroy(object().id());
  }
}

void UpdatedCutScene::describe(TypeBuilder<UpdatedCutScene>& t) {
  t.field("GM", &UpdatedCutScene::GM).field("Camera", &UpdatedCutScene::Camera);
  t.field("FinalPoint", &UpdatedCutScene::FinalPoint).field("CameraLookAt", &UpdatedCutScene::CameraLookAt);
  t.field("SceneTime", &UpdatedCutScene::SceneTime);
  t.field("MergeScene", &UpdatedCutScene::MergeScene).field("MergedScene", &UpdatedCutScene::MergedScene);
  t.field("StartSceneInstruction", &UpdatedCutScene::StartSceneInstruction);
  t.field("MiddleScene", &UpdatedCutScene::MiddleScene);
  t.field("CarCam", &UpdatedCutScene::CarCam).field("PersonCam", &UpdatedCutScene::PersonCam);
  t.field("EnableSt", &UpdatedCutScene::EnableSt).field("DisableSt", &UpdatedCutScene::DisableSt);
  t.field("EnableEnd", &UpdatedCutScene::EnableEnd).field("DisableEnd", &UpdatedCutScene::DisableEnd);
  t.field("InitialPoint", &UpdatedCutScene::InitialPoint);
  t.field("Initial", &UpdatedCutScene::Initial).field("Final", &UpdatedCutScene::Final);
  t.op("EnableStart", &UpdatedCutScene::EnableStart).op("DisableStart", &UpdatedCutScene::DisableStart);
  t.op("EnableLast", &UpdatedCutScene::EnableLast).op("DisableLast", &UpdatedCutScene::DisableLast);
}

}  // namespace fd
