#include "game/player/walker_link.h"

#include "engine/nav/nav_agent.h"
#include "engine/scene/world.h"

namespace fd {
namespace {

constexpr std::string_view kWalkerClass = "NavMeshTest";
constexpr std::string_view kDestinationField = "Destination";

Component* walker_of(SceneObject& character) {
  const TypeInfo* walker = character.world().registry().find(kWalkerClass);
  if (!walker) return nullptr;
  for (const auto& c : character.components()) {
    if (&c->type() == walker) return c.get();
  }
  return nullptr;
}

}  // namespace

void set_walking_on_own(SceneObject& character, bool enabled) {
  if (auto* agent = character.get<NavAgent>()) agent->set_enabled(enabled);
  if (Component* walker = walker_of(character)) walker->set_enabled(enabled);
}

bool send_walking_to(SceneObject& character, ObjectRef destination) {
  SceneObject* target = character.world().get(destination);
  if (!target) return false;
  if (Component* walker = walker_of(character)) {
    const FieldInfo* f = walker->type().find_field(kDestinationField);
    if (f && !f->class_wide && f->type->kind == ValueKind::Object) {
      *static_cast<ObjectRef*>(f->access(walker)) = destination;
      return true;
    }
  }
  auto* agent = character.get<NavAgent>();
  if (!agent) return false;
  agent->set_destination(target->position());
  return true;
}

}  // namespace fd
