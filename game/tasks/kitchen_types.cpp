#include "game/tasks/kitchen_types.h"

#include "game/tasks/buy_food.h"
#include "game/tasks/carried_prop.h"
#include "game/tasks/cash_machine.h"
#include "game/tasks/kitchen_task.h"
#include "game/tasks/pick_me.h"
#include "game/tasks/pick_tray.h"
#include "game/tasks/reference.h"
#include "game/tasks/sit_here.h"
#include "game/tasks/wash_hands.h"

namespace fd {

void register_kitchen_types(TypeRegistry& registry) {
  registry.add<KitchenTask>("KitchenTask");
  registry.add<PickTray>("PickTray");
  registry.add<BuyFood>("BuyFood");
  registry.add<PickMe>("PickMe");
  registry.add<Reference>("Reference");
  registry.add<CashMachine>("CashMachine");
  registry.add<CarriedProp>("CarriedProp");
  registry.add<WashHands>("WashHands");
  registry.add<SitHere>("SitHere");
}

}  // namespace fd
