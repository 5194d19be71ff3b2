#pragma once
// The game's identity on the store, in one place: the rate button, the menu and the ad controller all
// build their links from these.
#include <string>
#include <string_view>

namespace fd::store_links {

inline constexpr std::string_view kPackageId = "com.familydays.game";
inline constexpr std::string_view kPublisher = "Family Days Studio";

// The game's own store page.
inline std::string own_page() { return "market://details?id=" + std::string(kPackageId); }
// Every game of the publisher.
inline std::string publisher_games() { return "market://search?q=pub:" + std::string(kPublisher); }

}  // namespace fd::store_links
