#pragma once
namespace fd {

class TypeRegistry;

// The front end's components: splash, main menu, loader, music object and level selection.
void register_frontend_types(TypeRegistry& registry);

}  // namespace fd
