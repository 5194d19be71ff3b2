#pragma once
// Registration of the selection screen's classes: the screen's controller and its coin balance.
namespace fd {
class TypeRegistry;
void register_selection_types(TypeRegistry& registry);
}  // namespace fd
