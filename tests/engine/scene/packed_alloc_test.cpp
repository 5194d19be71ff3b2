#include "engine/scene/packed_alloc.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

namespace fd {
namespace {

bool aligned16(const void* p) { return reinterpret_cast<uintptr_t>(p) % 16 == 0; }

TEST(PackedAllocation, BlocksOfEverySizeAreAlignedDistinctAndHoldTheirBytes) {
  // Sizes at the edges of the classes, the largest class, and beyond it (the general heap).
  const size_t sizes[] = {1, 15, 16, 17, 200, 1023, 1024, 1025, 5000};
  for (size_t bytes : sizes) {
    SCOPED_TRACE(bytes);
    std::vector<unsigned char*> blocks;
    // Enough of them to need a second 2 MB run for the larger sizes.
    const size_t count = (size_t(3) << 20) / bytes + 2;
    for (size_t i = 0; i < std::min<size_t>(count, 4000); ++i) {
      auto* p = static_cast<unsigned char*>(packed::allocate(bytes));
      ASSERT_NE(p, nullptr);
      EXPECT_TRUE(aligned16(p));
      std::memset(p, int(i & 0xff), bytes);
      blocks.push_back(p);
    }
    // No block overlaps another: each still holds what was written into it.
    for (size_t i = 0; i < blocks.size(); ++i) {
      ASSERT_EQ(blocks[i][0], (unsigned char)(i & 0xff));
      ASSERT_EQ(blocks[i][bytes - 1], (unsigned char)(i & 0xff));
    }
    for (unsigned char* p : blocks) packed::release(p, bytes);
  }
}

TEST(PackedAllocation, AReleasedBlockIsGivenAgainToItsOwnSizeOnly) {
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "under AddressSanitizer every block comes from the general heap, which reuses none at once";
#endif
  void* small = packed::allocate(48);
  packed::release(small, 48);
  void* other = packed::allocate(96);  // another class: not the block just freed
  EXPECT_NE(other, small);
  void* again = packed::allocate(40);  // same class as 48
  EXPECT_EQ(again, small);
  packed::release(again, 40);
  packed::release(other, 96);
  packed::release(nullptr, 48);  // as delete of a null pointer: nothing
}

}  // namespace
}  // namespace fd
