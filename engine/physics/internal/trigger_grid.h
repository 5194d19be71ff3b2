#pragma once
// Where the triggers are, for the trigger space's questions "which triggers may meet this box?": a
// uniform grid of cells, hashed into one flat table over one flat list of items, rebuilt whole
// whenever a trigger changes. A bounding-volume tree answers the same with a walk down its levels,
// each a node somewhere on the heap; with thousands of triggers every level misses the cache and a
// query costs tens of misses. Here a query costs a probe and a read per cell, whatever the count.
// Our types only.
#include <cstdint>
#include <vector>

#include "engine/core/vec3.h"

namespace fd {

class TriggerGrid {
 public:
  // Edge of a cell, metres: about the size of a door or a small room, what triggers usually are.
  static constexpr float kCell = 4.0f;
  // An item over more cells than this (a trigger the size of a field) is kept aside and tested by
  // every query instead.
  static constexpr int kMaxItemCells = 64;

  // Forgets every item; add() them again, then build().
  void clear();
  void add(uint32_t id, Vec3 min, Vec3 max);
  void build();
  // Appends, each once, the ids whose bounds meet [min, max] (touching counts).
  void query(Vec3 min, Vec3 max, std::vector<uint32_t>& out);
  size_t size() const { return items_.size(); }

 private:
  struct Item {
    uint32_t id;
    Vec3 min, max;
  };
  struct Slot {
    uint64_t cell = 0;
    uint32_t begin = 0, count = 0;  // in members_; count 0 is an empty slot
  };
  struct CellRange {
    int32_t lo[3], hi[3];
    bool ok = false;  // finite bounds within the grid's reach
    uint64_t cells() const;
  };
  static CellRange range_of(Vec3 min, Vec3 max);
  static uint64_t key_of(int32_t x, int32_t y, int32_t z);
  size_t slot_of(uint64_t cell) const;
  const Slot* find(uint64_t cell) const;
  void consider(uint32_t item, Vec3 min, Vec3 max, std::vector<uint32_t>& out);

  std::vector<Item> items_;
  std::vector<uint32_t> aside_;                         // items over too many cells, or unplaceable
  std::vector<std::pair<uint64_t, uint32_t>> pending_;  // (cell, item) until build()
  std::vector<uint32_t> members_;                       // items, grouped by cell
  std::vector<Slot> table_;                             // open addressing, a power of two long
  std::vector<uint32_t> seen_;                          // per item: the query that last took it
  int shift_ = 60;
  uint32_t query_ = 0;
};

}  // namespace fd
