#pragma once
#include <string>

namespace fd {

// Where the store lives when the command line names none: $XDG_DATA_HOME/familydays/store.db, else
// $HOME/.local/share/familydays/store.db, else the same under the account's home directory. A relative
// XDG_DATA_HOME is ignored, as the XDG base-directory rules require.
std::string default_store_path();

}  // namespace fd
