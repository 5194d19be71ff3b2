#pragma once
namespace fd {

class TypeRegistry;

// The front end's components: splash, main menu, loader, music object, level selection, and the
// notices and self-hiding alert panels of every scene.
void register_frontend_types(TypeRegistry& registry);

}  // namespace fd
