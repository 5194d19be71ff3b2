#pragma once
namespace fd {

class TypeRegistry;

// The ad controller, its identifiers and the analytics start-up.
void register_services_types(TypeRegistry& registry);

}  // namespace fd
