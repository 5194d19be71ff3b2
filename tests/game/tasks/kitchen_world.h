#pragma once
// The level-flow test scene with what the household tasks need on top: the family's animation
// controllers (the real parameter names, still clips), the Reference on the dialogue box's object,
// and helpers to make task points and walk bodies into them.
#include <string>
#include <vector>

#include "engine/anim/animation_controller.h"
#include "engine/anim/anim_system.h"
#include "engine/kits/map_marker.h"
#include "engine/nav/nav_agent.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigid_body.h"
#include "game/cutscenes/chat_box.h"
#include "game/npc/nav_mesh_test.h"
#include "game/tasks/reference.h"
#include "tests/game/core/level_flow_world.h"

namespace fd::level_flow_test {

class Household : public LevelFlow {
 protected:
  static constexpr const char* kStill = R"({"duration": 1, "loop": true, "tracks": {"hips": {"rotation": [[0, 0, 0, 0]]}}})";
  static constexpr const char* kController = R"({
    "parameters": ["walk", "run", "tray", "OneHand", "Tray", "Stand"],
    "states": [{"name": "Idle", "clip": "still"}, {"name": "Cooking", "clip": "still"},
               {"name": "SitDown", "clip": "still"}, {"name": "WashHands", "clip": "still"}],
    "default": "Idle", "transitions": []})";

  // Opens `level` and starts play, with controllers on the family and the Reference in place.
  void open(int level) {
    auto& anim = world().add_system<AnimSystem>();
    anim.library().add_text(AssetKind::AnimClip, "still", kStill);
    anim.library().add_text(AssetKind::AnimController, "fam", kController);
    open_level(level);
    for (const char* m : {"/Family/Father", "/Family/Mother", "/Family/Son", "/Family/Daughter"}) {
      at(m).add<AnimationController>().controller.name = "fam";
    }
    reference_ = &at("/References").add<Reference>();
    gm().StartOk();
    frames(1);
  }

  // A new object with component T on it, started (its first frame has run).
  template <class T>
  T& point(const std::string& name = "Point") {
    SceneObject& o = world().create_object(name);
    o.add<Collider>().is_trigger = true;
    T& c = o.add<T>();
    frames(1);
    return c;
  }
  SceneObject& thing(const std::string& name, bool active) {
    SceneObject& o = world().create_object(name);
    o.set_active(active);
    return o;
  }
  void enter(const Component& target, SceneObject& body) {
    world().dispatch_trigger(World::TriggerPhase::Enter, target.object().id(), body.id());
  }
  SceneObject& player() { return must(gm().controlled()); }
  AnimationController& anim_of(SceneObject& o) { return must(o.get<AnimationController>()); }
  bool param(SceneObject& o, const char* name) { return anim_of(o).get_bool(name); }
  ChatBox& chat() { return must(at("/References").get<ChatBox>()); }
  // A talk of `lines` lines for the current level.
  void give_talk(int lines) {
    LevelTalk talk;
    for (int i = 0; i < lines; ++i) talk.chatNum.push_back(Dialogues{.chat = "line " + std::to_string(i)});
    chat().Lvl_Num[size_t(gm().Level)].talk.push_back(talk);
  }
  bool talk_open() { return at("/References/DialogBox").active_self(); }
  Canvas& dashboard() { return must(world().get(gm().DashboardCanvas)); }
  RigidBody& car_body() { return must(at("/Car").get<RigidBody>()); }
  // A family member who can walk on its own: an agent and a walker, both off.
  SceneObject& walker(const char* path) {
    SceneObject& m = at(path);
    if (!m.get<NavAgent>()) m.add<NavAgent>().set_enabled(false);
    if (!m.get<NavMeshTest>()) m.add<NavMeshTest>().set_enabled(false);
    return m;
  }
  bool walking(SceneObject& m) { return must(m.get<NavAgent>()).enabled() && must(m.get<NavMeshTest>()).enabled(); }

  Reference* reference_ = nullptr;
};

}  // namespace fd::level_flow_test
