/*
 * Builds the small scene that the door tests run in, adds bodies to it and steps it frame by
 * frame. SetUp registers the types, creates the world with its physics, sound and animation
 * systems, loads the clips and controllers, lays out the scene and then adds the two door volumes.
 * It keeps the ids of the leaf, manager, level controller and camera in members; volume() and
 * member() read them, so both depend on that layout having run. TearDown drops the world and then
 * its temporary sound folder.
 */
#include "tests/game/world/door_world.h"

#include <stdlib.h>

#include <fstream>
#include <sstream>

#include "app/all_types.h"
#include "engine/anim/anim_system.h"
#include "engine/audio/sound_player.h"
#include "engine/core/quat.h"
#include "engine/kits/minimap_controller.h"
#include "engine/physics/character_mover.h"
#include "engine/physics/physics_world.h"
#include "game/player/player_animation_c.h"
#include "game/player/player_input_controller_c.h"
#include "game/player/player_move.h"
#include "tests/engine/audio/audio_test_support.h"
#include "tests/engine/store/memory_store.h"

namespace fd::door_test {
namespace {

constexpr const char* kIdle = R"({"duration": 1, "loop": true, "tracks": {"body": {"rotation": [[0, 0, 0, 0]]}}})";
constexpr const char* kWalk =
    R"({"duration": 1, "loop": true, "root_speed": 1.4, "tracks": {"body": {"rotation": [[0, 0, 0, 0]]}}})";
constexpr const char* kMemberController = R"({
  "parameters": ["walk", "run"],
  "states": [ {"name": "Idle", "clip": "idle"}, {"name": "Walk", "clip": "walk"} ],
  "default": "Idle",
  "transitions": [ {"from": ["Idle", "Walk"], "to": "Walk", "when": {"walk": true}, "fade": 0.2},
                   {"from": ["Idle", "Walk"], "to": "Idle", "fade": 0.2} ]
})";

// Reads the whole file through the stream buffer. A file that cannot be opened gives an empty
// string here, not an error.
std::string asset_text(const std::string& relative) {
  std::ifstream in(std::filesystem::path(FD_DEFAULT_ASSET_DIR) / relative);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

SceneObject& solid(World& w, const std::string& name, Vec3 centre, Vec3 size, const std::string& tag) {
  SceneObject& o = w.create_object(name);
  o.set_position(centre);
  o.set_tag(tag);
  o.add<Collider>().size = size;
  return o;
}

}  // namespace

void DoorWorld::SetUp() {
  // mkdtemp writes the final name over the X characters, so this must be a writable array and not
  // a pointer to a literal.
  char pattern[] = "/tmp/fd_doors_XXXXXX";
  ASSERT_NE(mkdtemp(pattern), nullptr);
  sounds_ = pattern;
  test::write_wav(sounds_ / "door.wav", 0.1);

  register_all_types(registry);
  world = std::make_unique<World>(registry, test::with_memory_store());
  world->add_system<PhysicsWorld>();
  auto& audio = world->add_system<AudioSystem>(sounds_.string());
  audio.set_report([](const std::string&) {});
  auto& anim = world->add_system<AnimSystem>();
  anim.library().add_text(AssetKind::AnimClip, "idle", kIdle);
  anim.library().add_text(AssetKind::AnimClip, "walk", kWalk);
  anim.library().add_text(AssetKind::AnimController, "member", kMemberController);
  for (const char* clip : {"door_open_in", "door_open_out"}) {
    anim.library().add_text(AssetKind::AnimClip, clip, asset_text(std::string("anim/clips/") + clip + ".json"));
  }
  anim.library().add_text(AssetKind::AnimController, "door", asset_text("anim/controllers/door.json"));

  World& w = *world;
  w.begin_construction();
  solid(w, "Floor", {0, -0.5f, 0}, {40, 1, 40}, "Ground");
  // The wall along x = 0 with a 1 m opening between z = -0.5 and 0.5.
  solid(w, "WallNorth", {0, 1.5f, 5.5f}, {0.2f, 3, 10}, "Wall");
  solid(w, "WallSouth", {0, 1.5f, -5.5f}, {0.2f, 3, 10}, "Wall");
  SceneObject& door = w.create_object("Door");
  // The quarter turn lays the leaf's local x along the wall: its 1 m wide blocker then spans z =
  // -0.5 to 0.5 and fills the opening.
  door.set_rotation(Quat::from_heading(90));
  leaf_ = door.add<AnimationController>().id();
  must(world->get(leaf_)).controller.name = "door";
  door.add<SoundPlayer>();
  door.add<Collider>().size = {1, 2, 0.1f};  // the doorway's blocker
  must(door.get<Collider>()).center = {0, 1, 0};
  // At heading 90 local -x points to +z, so the hinge ends up at z = 0.45, 5 cm inside the
  // opening's edge.
  w.create_object("hinge", door.id()).set_local_position({-0.45f, 0, 0});

  SceneObject& gm_object = w.create_object("GameManager");
  auto& gm = gm_object.add<GameManager>();
  gm.set_enabled(false);  // only its references are used
  gm_ = gm.id();
  gm.Joystick = w.create_object("Joystick").id();
  SceneObject& cam = w.create_object("MainCamera");
  camera_ = cam.add<RPGCamera>().id();
  gm.MainCamera = cam.id();
  SceneObject& map = w.create_object("Map");
  map.add<MinimapController>();
  gm.Map = map.id();

  SceneObject& dm_object = w.create_object("DoorManager");
  auto& dm = dm_object.add<DoorManager>();
  manager_ = dm.id();
  SceneObject& b = w.create_object("OpenDoorButton");
  b.set_active(false);
  dm.outsideDoorOpenButton = b.id();
  w.end_construction();

  front = &volume<OutsideDoor>(1, "Front");
  back = &volume<InsideDoor>(-1, "Back");
}

void DoorWorld::TearDown() {
  // The world goes first, because its audio system was given the folder that is removed next.
  world.reset();
  std::filesystem::remove_all(sounds_);
}

template <class T>
T& DoorWorld::volume(float side, const std::string& name) {
  world->begin_construction();
  SceneObject& v = world->create_object(name);
  // With a 1 m box the front volume covers x = 0.3 to 1.3 and the back one x = -1.3 to -0.3, which
  // leaves 0.6 m between them at the door.
  v.set_position({0.8f * side, 1, 0});
  auto& box = v.add<Collider>();
  box.is_trigger = true;
  box.size = {1, 2, 1};
  SceneObject& mark = world->create_object("Mark", v.id());
  // Measured from the volume's centre: 0.8 - 0.1 puts the front mark at x = 0.7, and -1 brings it
  // down to the floor.
  mark.set_local_position({-0.1f * side, -1, 0});
  // Each mark faces the door: 270 looks towards -x from the front, 90 towards +x from the back.
  mark.set_rotation(Quat::from_heading(side > 0 ? 270 : 90));
  auto& door = v.add<T>();
  door.DoorAnim = leaf_;
  door.ObjPosition = mark.id();
  door.DM = manager_;
  world->end_construction();
  return door;
}

// The template's body is in this source file, so tests elsewhere can link just the instantiations
// named here; another volume type needs its own line.
template OutsideDoor& DoorWorld::volume<OutsideDoor>(float, const std::string&);
template InsideDoor& DoorWorld::volume<InsideDoor>(float, const std::string&);

SceneObject& DoorWorld::member(Vec3 feet, float heading) {
  world->begin_construction();
  SceneObject& m = world->create_object("Member");
  m.set_tag("Player");
  m.set_position(feet);
  m.set_rotation(Quat::from_heading(heading));
  // The child's name has to match the body track in the idle and walk clips.
  world->create_object("body", m.id()).set_local_position({0, 1, 0});
  auto& capsule = m.add<CharacterMover>();
  capsule.radius = 0.3f;
  capsule.height = 1.8f;
  // Half of 1.8 m as the centre height puts the capsule's bottom at the feet.
  capsule.center = {0, 0.9f, 0};
  m.add<AnimationController>().controller.name = "member";
  m.add<PlayerMove>();
  m.add<PlayerInputControllerC>();
  m.add<PlayerAnimationC>().b_Animator = true;
  world->end_construction();
  camera().target = m.id();
  minimap().target = m.id();
  return m;
}

SceneObject& DoorWorld::walker(Vec3 feet, const std::string& tag) {
  world->begin_construction();
  SceneObject& o = world->create_object("Walker");
  o.set_tag(tag);
  o.set_position(feet);
  auto& capsule = o.add<CharacterMover>();
  capsule.radius = 0.3f;
  capsule.height = 1.8f;
  capsule.center = {0, 0.9f, 0};
  world->end_construction();
  return o;
}

void DoorWorld::frames(int n) {
  for (int i = 0; i < n; ++i) world->frame(kFrame);
}

int DoorWorld::door_sounds() const {
  int n = 0;
  for (const PlayedSound& s : world->system<AudioSystem>()->played()) n += s.clip == "door";
  return n;
}

}  // namespace fd::door_test
