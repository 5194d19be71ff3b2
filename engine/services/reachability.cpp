/*
 * Decides whether a run starts online by looking for a usable default route in the kernel's route
 * table. A forced choice or a headless run settles the answer before the table is opened.
 * Otherwise the file is read whole and its lines are tested in turn until one qualifies.
 */
#include "engine/services/reachability.h"

#include <charconv>
#include <fstream>
#include <sstream>
#include <vector>

namespace fd {
namespace {

// Flags of a route (linux/route.h).
constexpr unsigned kRouteUp = 0x0001;
constexpr unsigned kRouteReject = 0x0200;

bool parse_hex(std::string_view text, unsigned* value) {
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), *value, 16);
  return ec == std::errc() && end == text.data() + text.size();
}

// The views point into line, so they last only as long as its text.
std::vector<std::string_view> fields_of(std::string_view line) {
  std::vector<std::string_view> fields;
  size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && (line[i] == ' ' || line[i] == '\t' || line[i] == '\r')) ++i;
    size_t start = i;
    while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r') ++i;
    if (i > start) fields.push_back(line.substr(start, i - start));
  }
  return fields;
}

// Field 7, the mask, is the last one read, hence the minimum of 8. With destination and mask
// 00000000, flags 0003 pass while 0203 fail on the reject bit.
bool is_default_route(std::string_view line) {
  std::vector<std::string_view> f = fields_of(line);
  if (f.size() < 8 || f[0] == "Iface" || f[0] == "lo") return false;
  unsigned destination = 0, flags = 0, mask = 0;
  if (!parse_hex(f[1], &destination) || !parse_hex(f[3], &flags) || !parse_hex(f[7], &mask)) return false;
  return destination == 0 && mask == 0 && (flags & kRouteUp) && !(flags & kRouteReject);
}

}  // namespace

bool has_default_route(std::string_view table) {
  size_t start = 0;
  while (start < table.size()) {
    size_t end = table.find('\n', start);
    if (end == std::string_view::npos) end = table.size();
    if (is_default_route(table.substr(start, end - start))) return true;
    start = end + 1;
  }
  return false;
}

bool internet_reachable(const std::string& route_file) {
  std::ifstream in(route_file);
  if (!in) return false;
  std::ostringstream text;
  text << in.rdbuf();
  return has_default_route(text.str());
}

bool online_at_start(std::optional<bool> forced, bool headless) {
  if (forced) return *forced;
  return !headless && internet_reachable();
}

}  // namespace fd
