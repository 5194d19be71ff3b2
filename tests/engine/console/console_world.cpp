/*
 * Fills a world with the small object tree that the console tests address by path, tag and
 * component, and serves it as a loadable scene. The HouseWorld constructor runs the whole chain:
 * it registers the component types, creates the world, installs the source and loads "House",
 * which reaches build_house through HouseBuild::instantiate. Scene "Empty" takes the same path but
 * adds nothing.
 */
#include "tests/engine/store/memory_store.h"
#include "tests/engine/console/console_world.h"

#include <cassert>

#include "engine/console/target_resolver.h"

namespace fd::probe_test {

int32_t Panel::Banner = 7;

void register_probe_types(TypeRegistry& registry) {
  registry.add<Lamp>("Lamp");
  registry.add<Panel>("Panel");
  registry.add<Ticker>("Ticker");
}

void build_house(World& world) {
  SceneObject& hall = world.create_object("Hall");
  SceneObject& door = world.create_object("Door", hall.id());
  door.set_local_position({1, 0, 0});
  door.add<Lamp>();
  SceneObject& closet = world.create_object("Closet", hall.id());
  SceneObject& shelf = world.create_object("Shelf", closet.id());
  shelf.add<Lamp>();
  shelf.set_tag("Dust");
  // Only the closet's own flag goes off. The shelf keeps its own flag on and becomes active in the
  // hierarchy again once the closet is.
  closet.set_active(false);
  SceneObject& window = world.create_object("Window", hall.id());
  window.set_tag("Glass");
  SceneObject& yard = world.create_object("Yard");
  yard.set_local_position({0, 0, 10});
  yard.set_tag("Glass");
  Lamp& yard_lamp = yard.add<Lamp>();
  yard.add<Ticker>();

  // The panel comes last because its fields store the ids of objects and of a lamp made above.
  Panel& panel = hall.add<Panel>();
  panel.Win = window.id();
  panel.Zones = {yard.id(), closet.id()};
  panel.Steps = {Step{{door.id()}, 0}, Step{{ObjectRef{}, shelf.id()}, 4}};
  panel.Light = yard_lamp.id();
}

namespace {

class HouseBuild : public SceneBuild {
 public:
  explicit HouseBuild(std::string name) : name_(std::move(name)) {
    // The build still reports itself done at once, so an unknown name shows only in status().
    if (name_ != "House" && name_ != "Empty") status_ = Status::error("scenes/" + name_ + ".json: no such file");
  }
  bool advance() override { return true; }
  float progress() const override { return 1; }
  const Status& status() const override { return status_; }
  Status instantiate(World& world) override {
    if (name_ == "House") build_house(world);
    return Status::ok();
  }

 private:
  std::string name_;
  Status status_;
};

}  // namespace

std::unique_ptr<SceneBuild> HouseSource::begin(World&, std::string_view scene_name) {
  return std::make_unique<HouseBuild>(std::string(scene_name));
}

HouseWorld::HouseWorld() {
  register_probe_types(types);
  world = std::make_unique<World>(types, test::with_memory_store());
  world->set_scene_source(&source);
  Status st = world->load_scene_now("House");
  // With NDEBUG the assert expands to nothing, and this keeps st from being an unused variable.
  assert(st);
  (void)st;
}

SceneObject& HouseWorld::at(std::string_view path) const {
  TargetResult r = TargetResolver(*world).resolve(path);
  assert(r.found());
  return *r.object;
}

}  // namespace fd::probe_test
