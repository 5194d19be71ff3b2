#pragma once
namespace fd {

class TypeRegistry;

// The component classes of the application services (the ad network's page).
void register_service_types(TypeRegistry& registry);

}  // namespace fd
