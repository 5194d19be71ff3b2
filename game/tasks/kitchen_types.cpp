#include "game/tasks/kitchen_types.h"

#include "game/tasks/buy_food.h"
#include "game/tasks/carried_prop.h"
#include "game/tasks/cash_machine.h"
#include "game/tasks/kitchen_task.h"
#include "game/tasks/pick_me.h"
#include "game/tasks/pick_tray.h"
#include "game/tasks/reference.h"

namespace fd {

void register_kitchen_types(TypeRegistry& registry) {
  registry.add<KitchenTask>("KitchenTask");
  registry.add<PickTray>("PickTray");
  registry.add<BuyFood>("BuyFood");
  registry.add<PickMe>("PickMe");
  registry.add<Reference>("Reference");
  registry.add<CashMachine>("CashMachine");
  registry.add<CarriedProp>("CarriedProp");
  // The hand-washing point and the seats that levels 2 and 14 use are home care's (home_care_types.cpp).
}

}  // namespace fd
