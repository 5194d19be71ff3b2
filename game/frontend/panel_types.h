#pragma once
// Registration of the play scene's small screens: control-layout settings and promotional banner.
namespace fd {
class TypeRegistry;
void register_panel_types(TypeRegistry& registry);
}  // namespace fd
