// Large blocks under AddressSanitizer: the bytes past the size asked for, and a block given back and
// kept for the next, are poisoned, so that a use of them is reported as one of heap memory would be.
#include <gtest/gtest.h>

#include <cstddef>

#include "LargeMemory.h"

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/asan_interface.h>
#endif

namespace {

TEST(pembraLargeMemory, BytesNoCallerMayUseArePoisoned) {
#if !defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "only an AddressSanitizer build tells poisoned bytes";
#else
  // A block new to the process, then the same block kept and taken again for fewer bytes (of the
  // same pages), zeroed; a size no other block of the tests rounds to.
  constexpr std::size_t kBytes = 37 * pembra_private::kSmallPage + 300;
  const struct {
    std::size_t bytes;
    bool zeroed, fresh;
  } kRounds[] = {{kBytes, false, true}, {kBytes - 200, true, false}};
  char* first = nullptr;
  for (const auto& round : kRounds) {
    bool fresh = !round.fresh;
    auto* block = static_cast<char*>(pembra_private::AllocateLarge(round.bytes, round.zeroed, fresh));
    ASSERT_NE(block, nullptr) << round.bytes;
    if (first == nullptr) first = block;
    EXPECT_EQ(block, first) << round.bytes;
    EXPECT_EQ(fresh, round.fresh) << round.bytes;
    EXPECT_EQ(__asan_region_is_poisoned(block, round.bytes), nullptr) << round.bytes;
    EXPECT_NE(__asan_address_is_poisoned(block + round.bytes), 0) << round.bytes << ": past the size asked for";
    pembra_private::FreeLarge(block, round.bytes);
    EXPECT_NE(__asan_address_is_poisoned(block), 0) << round.bytes << ": kept for the next";
    EXPECT_NE(__asan_address_is_poisoned(block + round.bytes - 1), 0) << round.bytes << ": kept for the next";
  }
#endif
}

}  // namespace
