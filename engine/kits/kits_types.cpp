#include "engine/kits/kits_types.h"

#include "engine/kits/car_controller.h"
#include "engine/kits/dashboard.h"

namespace fd {

void register_kits_types(TypeRegistry& registry) {
  // Vehicle kit.
  registry.add<CarController>("CarController");
  registry.add<Dashboard>("Dashboard");
}

}  // namespace fd
