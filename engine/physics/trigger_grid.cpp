/*
 * Finds the items whose bounds meet a queried box without looking at them all. Each item is listed
 * under the grid cells it covers, and build packs those lists into one array reached through a
 * hash table. The order is clear, add for each item, build, then any number of queries; items
 * added later need another build. Items that are too large or outside the grid's reach are set
 * aside and tested by the queries that go by cells.
 */
#include "engine/physics/internal/trigger_grid.h"

#include <algorithm>
#include <bit>
#include <cmath>

namespace fd {
namespace {
// Cell coordinates stay within +-2^20 (4,000 km at 4 m a cell): three fit one 64-bit key.
constexpr double kReach = double(1 << 20);
// A query over more cells than this walks the items instead.
constexpr uint64_t kMaxQueryCells = 512;

// Bounds that just touch do meet, and a NaN on either side makes the answer false.
bool meet(Vec3 amin, Vec3 amax, Vec3 bmin, Vec3 bmax) {
  return amin.x <= bmax.x && bmin.x <= amax.x && amin.y <= bmax.y && bmin.y <= amax.y && amin.z <= bmax.z &&
         bmin.z <= amax.z;
}
}  // namespace

// Only for a range that is ok: an axis then has at most 2^21 cells, so the product is at most 2^63
// and fits.
uint64_t TriggerGrid::CellRange::cells() const {
  uint64_t n = 1;
  for (int a = 0; a < 3; ++a) n *= uint64_t(int64_t(hi[a]) - lo[a] + 1);
  return n;
}

// Both ends are included. With 4 m cells, -1 to 5 covers cells -1 to 1; rounding towards zero
// instead of down would lose cell -1.
TriggerGrid::CellRange TriggerGrid::range_of(Vec3 min, Vec3 max) {
  CellRange r;
  const float lo[3] = {min.x, min.y, min.z}, hi[3] = {max.x, max.y, max.z};
  for (int a = 0; a < 3; ++a) {
    double l = std::floor(double(lo[a]) / kCell), h = std::floor(double(hi[a]) / kCell);
    // NaN fails both comparisons, and so lands here too.
    if (!(l >= -kReach && h < kReach && l <= h)) return r;
    r.lo[a] = int32_t(l);
    r.hi[a] = int32_t(h);
  }
  r.ok = true;
  return r;
}

// Adding 2^20 makes a coordinate non-negative and at most 21 bits wide, so different cells within
// reach never share a key.
uint64_t TriggerGrid::key_of(int32_t x, int32_t y, int32_t z) {
  auto bits = [](int32_t v) { return uint64_t(int64_t(v) + (1 << 20)) & ((uint64_t(1) << 21) - 1); };
  return bits(x) | bits(y) << 21 | bits(z) << 42;
}

void TriggerGrid::clear() {
  items_.clear();
  aside_.clear();
  pending_.clear();
}

void TriggerGrid::add(uint32_t id, Vec3 min, Vec3 max) {
  auto item = uint32_t(items_.size());
  items_.push_back({id, min, max});
  CellRange r = range_of(min, max);
  // cells() is read only once the range is known to be ok.
  if (!r.ok || r.cells() > uint64_t(kMaxItemCells)) {
    aside_.push_back(item);
    return;
  }
  for (int32_t x = r.lo[0]; x <= r.hi[0]; ++x)
    for (int32_t y = r.lo[1]; y <= r.hi[1]; ++y)
      for (int32_t z = r.lo[2]; z <= r.hi[2]; ++z) pending_.emplace_back(key_of(x, y, z), item);
}

void TriggerGrid::build() {
  // Sorting brings the entries of one cell together, so each cell becomes one unbroken run in
  // members_.
  std::sort(pending_.begin(), pending_.end());
  members_.clear();
  size_t distinct = 0;
  for (size_t i = 0; i < pending_.size(); ++i) distinct += i == 0 || pending_[i].first != pending_[i - 1].first;
  // A power of two lets a mask wrap the probe: 9 cells ask for 18 slots and get 32.
  table_.assign(std::bit_ceil(std::max<size_t>(2 * distinct, 16)), Slot{});
  // Leaves as many top bits as the table size needs: 16 slots give a shift of 60, and so 4 bits.
  shift_ = 64 - std::countr_zero(table_.size());
  const size_t mask = table_.size() - 1;
  for (size_t i = 0; i < pending_.size();) {
    size_t j = i;
    while (j < pending_.size() && pending_[j].first == pending_[i].first) members_.push_back(pending_[j++].second);
    size_t at = slot_of(pending_[i].first);
    while (table_[at].count) at = (at + 1) & mask;
    table_[at] = {pending_[i].first, uint32_t(members_.size() - (j - i)), uint32_t(j - i)};
    i = j;
  }
  pending_.clear();
  // Stamps start at 0 and the first query is number 1, so no item looks seen.
  seen_.assign(items_.size(), 0);
  query_ = 0;
}

// The product's top bits mix all three coordinates; its low bits would depend on x alone.
size_t TriggerGrid::slot_of(uint64_t cell) const { return size_t((cell * 0x9E3779B97F4A7C15ull) >> shift_); }

const TriggerGrid::Slot* TriggerGrid::find(uint64_t cell) const {
  const size_t mask = table_.size() - 1;
  for (size_t at = slot_of(cell);; at = (at + 1) & mask) {
    const Slot& s = table_[at];
    if (!s.count) return nullptr;  // at most half full: an empty slot ends every probe
    if (s.cell == cell) return &s;
  }
}

void TriggerGrid::consider(uint32_t item, Vec3 min, Vec3 max, std::vector<uint32_t>& out) {
  // An item covering several of the queried cells turns up once for each; the stamp lets it be
  // tested and reported once.
  if (seen_[item] == query_) return;
  seen_[item] = query_;
  const Item& it = items_[item];
  if (meet(it.min, it.max, min, max)) out.push_back(it.id);
}

// Appends to out without clearing it. It writes the shared stamps, so two queries must not run at
// once.
void TriggerGrid::query(Vec3 min, Vec3 max, std::vector<uint32_t>& out) {
  if (items_.empty() || table_.empty()) return;
  if (++query_ == 0) {  // wrapped: no stamp may look taken by this query
    std::fill(seen_.begin(), seen_.end(), 0);
    query_ = 1;
  }
  CellRange r = range_of(min, max);
  if (!r.ok || r.cells() > kMaxQueryCells) {
    // items_ also holds those set aside, so this path needs no second walk.
    for (uint32_t i = 0; i < items_.size(); ++i) consider(i, min, max, out);
    return;
  }
  for (int32_t x = r.lo[0]; x <= r.hi[0]; ++x)
    for (int32_t y = r.lo[1]; y <= r.hi[1]; ++y)
      for (int32_t z = r.lo[2]; z <= r.hi[2]; ++z) {
        const Slot* s = find(key_of(x, y, z));
        if (!s) continue;
        for (uint32_t k = s->begin; k < s->begin + s->count; ++k) consider(members_[k], min, max, out);
      }
  for (uint32_t i : aside_) consider(i, min, max, out);
}

}  // namespace fd
