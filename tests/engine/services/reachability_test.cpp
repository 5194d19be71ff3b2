/*
 * Checks when a route table counts as being online. The first test hands has_default_route a
 * header plus rows as text, so the rules can be tried without touching the machine's own routes.
 * The second covers the optional forced answer of online_at_start and lets internet_reachable read
 * a real file.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "engine/services/reachability.h"

namespace fd {
namespace {

const char* const kHeader =
    "Iface\tDestination\tGateway \tFlags\tRefCnt\tUse\tMetric\tMask\t\tMTU\tWindow\tIRTT\n";

TEST(Reachability, ADefaultRouteThatIsUpOnARealInterfaceMeansOnline) {
  struct Case {
    const char* what;
    std::string routes;  // lines after the header
    bool online;
  };
  // A row has to pass several checks at once. Flags 0003 and 0001 have the low bit set and count
  // as up, 0002 does not, and 0201 has it but is still refused as a reject route. A zero
  // destination is not enough either: with mask 000000FF the row is an ordinary route.
  const std::vector<Case> cases = {
      {"default via eth0",
       "eth0\t00000000\t010200C0\t0003\t0\t0\t0\t00000000\t0\t0\t0\n"
       "eth0\t000200C0\t00000000\t0001\t0\t0\t0\t00FFFFFF\t0\t0\t0\n",
       true},
      {"default after other routes, on wlan0",
       "docker0\t000011AC\t00000000\t0001\t0\t0\t0\t0000FFFF\t0\t0\t0\n"
       "wlan0\t00000000\t0101A8C0\t0003\t0\t0\t600\t00000000\t0\t0\t0\n",
       true},
      {"a point-to-point default without gateway",
       "tun0\t00000000\t00000000\t0001\t0\t0\t0\t00000000\t0\t0\t0\n", true},
      {"only loopback", "lo\t00000000\t00000000\t0001\t0\t0\t0\t00000000\t0\t0\t0\n", false},
      {"no default route", "eth0\t000200C0\t00000000\t0001\t0\t0\t0\t00FFFFFF\t0\t0\t0\n", false},
      {"a default route that is down", "eth0\t00000000\t010200C0\t0002\t0\t0\t0\t00000000\t0\t0\t0\n", false},
      {"a reject route", "eth0\t00000000\t00000000\t0201\t0\t0\t0\t00000000\t0\t0\t0\n", false},
      {"a zero destination with a mask is not the default",
       "eth0\t00000000\t010200C0\t0003\t0\t0\t0\t000000FF\t0\t0\t0\n", false},
      {"a damaged line", "eth0\t0000zz00\t010200C0\t0003\t0\t0\t0\t00000000\n", false},
      {"a truncated line", "eth0\t00000000\t010200C0\t0003\n", false},
      {"an empty table", "", false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(has_default_route(kHeader + c.routes), c.online) << c.what;
  }
}

TEST(Reachability, AForcedFlagWinsAndAMissingRouteFileIsOffline) {
  EXPECT_TRUE(online_at_start(true, true));
  EXPECT_FALSE(online_at_start(false, false));
  EXPECT_FALSE(online_at_start(std::nullopt, true));  // headless runs repeat exactly: offline
  EXPECT_FALSE(internet_reachable("/nonexistent/route"));

  // The process id in the name keeps test runs going on at the same time from sharing a file.
  auto file = std::filesystem::temp_directory_path() / ("fd_route_" + std::to_string(getpid()));
  // The temporary stream closes at the end of this statement, so the row is in the file before the
  // next line reads it.
  std::ofstream(file) << kHeader << "eth0\t00000000\t010200C0\t0003\t0\t0\t0\t00000000\t0\t0\t0\n";
  EXPECT_TRUE(internet_reachable(file.string()));
  std::filesystem::remove(file);
}

}  // namespace
}  // namespace fd
