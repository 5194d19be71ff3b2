/*
 * Hides the object through a delayed call made by name, so the string in start must match the name
 * CloseThisObject keeps.
 */
#include "game/world/close_object.h"

#include "engine/scene/world.h"

namespace fd {

void CloseObject::start() { invoke("CloseThisObject", float(CloseinGivenTime)); }

void CloseObject::CloseThisObject() { object().set_active(false); }

void CloseObject::describe(TypeBuilder<CloseObject>& t) {
  t.field("CloseinGivenTime", &CloseObject::CloseinGivenTime);
  t.op("CloseThisObject", &CloseObject::CloseThisObject);
}

}  // namespace fd
