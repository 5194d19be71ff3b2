#pragma once
// Whether the internet can be reached, as far as the host can tell without sending anything: some
// interface other than loopback has a default route that is up. The game asks once, at start.
#include <optional>
#include <string>
#include <string_view>

namespace fd {

// Reads the text of the kernel's IPv4 route table (/proc/net/route): one header line, then one line
// per route of whitespace-separated fields Iface Destination Gateway Flags RefCnt Use Metric Mask ...
// in hex. True when a route to 0.0.0.0/0 is up and not a reject route, on an interface that is not "lo".
bool has_default_route(std::string_view route_table);

// The host's own table; false when it cannot be read (no /proc: treated as offline).
bool internet_reachable(const std::string& route_file = "/proc/net/route");

// The online flag a run starts with: as forced (--online / --offline), else offline for headless
// runs (every run repeats exactly), else what the route table says.
bool online_at_start(std::optional<bool> forced, bool headless);

}  // namespace fd
