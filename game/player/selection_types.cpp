/*
 * Adds the selection screen's two components to the type registry, each under its own class name.
 */
#include "game/player/selection_types.h"

#include "engine/scene/type_info.h"
#include "game/player/in_app_purchase.h"
#include "game/player/money_management.h"

namespace fd {

void register_selection_types(TypeRegistry& registry) {
  registry.add<InAppPurchase>("InAppPurchase");
  registry.add<MoneyManagement>("MoneyManagement");
}

}  // namespace fd
