#include "game/tasks/kitchen_task.h"

#include "engine/anim/animation_controller.h"
#include "engine/kits/map_marker.h"
#include "engine/nav/nav_agent.h"
#include "engine/physics/rigid_body.h"
#include "engine/scene/world.h"
#include "game/core/game_manager.h"
#include "game/cutscenes/chat_box.h"
#include "game/npc/nav_mesh_test.h"
#include "game/tasks/reference.h"

namespace fd {

namespace {
// Linear drag of the car's body, per second: braked at the window, rolling freely again after.
constexpr float kBrakingDrag = 6.0f;
constexpr float kRidingDrag = 0.05f;
// Seconds the car stands at a task done from the car.
constexpr float kStandingTime = 2.0f;

bool level_keeps_tray(int32_t level) { return level == 2 || level == 5; }
}  // namespace

void KitchenTask::start() {
  if (GameManager* found = world().find_first<GameManager>(true)) GM = found->id();
  if (Reference* found = world().find_first<Reference>(true)) Ref = found->id();
}

GameManager* KitchenTask::gm() {
  GameManager* g = get(GM);
  if (!g) report_problem("no level controller in the scene, so the task cannot run");
  return g;
}

ChatBox* KitchenTask::chat_box() const {
  Reference* reference = get(Ref);
  return reference ? reference->chat_box() : nullptr;
}

AnimationController* KitchenTask::member_animator() const {
  const GameManager* g = get(GM);
  SceneObject* member = g ? g->controlled() : nullptr;
  return member ? member->get<AnimationController>() : nullptr;
}

void KitchenTask::on_trigger_enter(SceneObject& other) {
  if (!other.compare_tag("Player")) return;
  GameManager* g = gm();
  if (!g) return;
  // 1. An earlier carry pose ends, except in the two levels that carry on through a task.
  if (!level_keeps_tray(g->Level)) {
    if (AnimationController* a = member_animator()) a->set_bool("tray", false);
  }
  // 2., 3. The joystick goes while the task runs; the first wave follows after waitTime.
  set_active(g->Joystick, false);
  start_routine(TaskSequence());
  // 4., 5.
  if (fade) g->ImageFade();
  invoke("LateEnables", LateWaitTime);
  invoke("LateDisables", LateWaitTime);
  // 6. This point is done with on the minimap.
  if (auto* marker = get_component<MapMarker>()) marker->set_enabled(false);
  // 7.
  talk_and_walk();
  // 8. The task's clip plays on whoever arrived (the car has no controller and plays nothing).
  if (!TaskAnim.is_none()) {
    if (auto* a = other.get<AnimationController>()) {
      stand_at(other);
      a->play_clip(TaskAnim.name);
      a->root_motion = true;
    }
  }
}

void KitchenTask::stand_at(SceneObject& member) const {
  if (SceneObject* mark = get(StandAt)) member.set_position_and_rotation(mark->position(), mark->rotation());
}

void KitchenTask::talk_and_walk() {
  ChatBox* talk = nullptr;  // the chat box, once it shows a talk of this level
  if (Dialogue) {
    if (ChatBox* box = chat_box()) {
      box->LevelStatements();
      SceneObject* panel = get(box->DialogBox);
      if (panel && panel->active_in_hierarchy()) talk = box;
    }
    if (!talk) report_problem("Dialogue is set but no talk of this level was left to show");
  }
  awaits_talk_ = talk != nullptr;
  if (!WalkAfterTalk) return;
  if (talk) {
    // They set off when the talk closes.
    talk->WalkAfterChat = true;
    if (talk->Models.size() < WalkModels.size()) talk->Models.resize(WalkModels.size());
    for (size_t i = 0; i < WalkModels.size(); ++i) talk->Models[i] = WalkModels[i].Model;
    send_walkers(false);
  } else {
    send_walkers(true);
  }
}

void KitchenTask::send_walkers(bool at_once) const {
  for (const AIWalk& walk : WalkModels) {
    SceneObject* model = get(walk.Model);
    if (!model) continue;
    auto* steps = model->get<NavMeshTest>();
    if (!steps) {
      report_problem("walker '" + model->name() + "' has no NavMeshTest, so it stays where it is");
      continue;
    }
    steps->Destination = walk.Destination;
    if (!at_once) continue;
    if (auto* agent = model->get<NavAgent>()) agent->set_enabled(true);
    steps->set_enabled(true);
  }
}

Routine KitchenTask::TaskSequence() {
  co_await wait(waitTime);
  if (OnCar) {
    GameManager* g = get(GM);
    if (SceneObject* car = g ? g->get(g->Car) : nullptr) {
      if (auto* body = car->get<RigidBody>()) body->drag = kBrakingDrag;
    }
    if (Canvas* dashboard = g ? g->get(g->DashboardCanvas) : nullptr) dashboard->set_enabled(false);
    invoke("RideAgain", kStandingTime);
  }
  Enable();
  Disable();
}

void KitchenTask::RideAgain() {
  GameManager* g = get(GM);
  if (!g) return;
  if (SceneObject* car = g->get(g->Car)) {
    if (auto* body = car->get<RigidBody>()) body->drag = kRidingDrag;
  }
  // A talk held in the car gives the dashboard back when it closes.
  if (ChatBox* box = chat_box()) {
    SceneObject* panel = get(box->DialogBox);
    if (box->InCar && panel && panel->active_in_hierarchy()) return;
  }
  if (Canvas* dashboard = g->get(g->DashboardCanvas)) dashboard->set_enabled(true);
}

void KitchenTask::Enable() { set_active(EnableObjects, true); }

void KitchenTask::Disable() { set_active(DisableObject, false); }

void KitchenTask::LateEnables() {
  // With a talk open, its close gives the controls back.
  GameManager* g = get(GM);
  if (!awaits_talk_ && g) set_active(g->Joystick, true);
  if (AnimationController* a = member_animator()) a->root_motion = false;
  set_active(LateEnableObjects, true);
}

void KitchenTask::LateDisables() {
  if (AnimationController* a = member_animator()) a->root_motion = false;
  set_active(LateDisableObject, false);
}

void KitchenTask::describe(TypeBuilder<KitchenTask>& t) {
  t.field("GM", &KitchenTask::GM)
      .field("Ref", &KitchenTask::Ref)
      .field("EnableObjects", &KitchenTask::EnableObjects)
      .field("DisableObject", &KitchenTask::DisableObject)
      .field("LateEnableObjects", &KitchenTask::LateEnableObjects)
      .field("LateDisableObject", &KitchenTask::LateDisableObject)
      .field("Dialogue", &KitchenTask::Dialogue)
      .field("TaskAnim", &KitchenTask::TaskAnim)
      .field("OnCar", &KitchenTask::OnCar)
      .field("waitTime", &KitchenTask::waitTime)
      .field("LateWaitTime", &KitchenTask::LateWaitTime)
      .field("WalkAfterTalk", &KitchenTask::WalkAfterTalk)
      .field("fade", &KitchenTask::fade)
      .field("WalkModels", &KitchenTask::WalkModels)
      .field("StandAt", &KitchenTask::StandAt);
  t.op("Enable", &KitchenTask::Enable)
      .op("Disable", &KitchenTask::Disable)
      .op("LateEnables", &KitchenTask::LateEnables)
      .op("LateDisables", &KitchenTask::LateDisables)
      .op("RideAgain", &KitchenTask::RideAgain);
}

}  // namespace fd
