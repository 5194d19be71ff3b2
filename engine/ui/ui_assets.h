#pragma once
// Asset names the interface provides without files in the assets folder, so that scene files may
// name them: the built-in pictures ("builtin:lock", ...) and the system's DejaVu fonts
// ("DejaVuSans", "DejaVuSans-Bold").
namespace fd {

class AssetRegistry;

void add_ui_assets(AssetRegistry& assets);

}  // namespace fd
