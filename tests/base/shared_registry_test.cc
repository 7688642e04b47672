// A thread's front of recent shared objects: which it keeps, and which it hands
// back. (The process's registry is held by the shared zones' tests: sharing,
// the bound, and removal.)
#include "base/shared_registry.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using datetimelib::base::RecentShares;

std::shared_ptr<const int> Make(int value) { return std::make_shared<const int>(value); }

auto Is(int value) {
  return [value](const int& object) { return object == value; };
}

TEST(RecentShares, KeepsTheLastUsedOfEach) {
  RecentShares<int, 2> front;
  const auto one = Make(1);
  EXPECT_EQ(front.Put(one), one);
  front.Put(Make(2));
  ASSERT_NE(front.Find(Is(1)), nullptr);  // 1 is now the most recent
  front.Put(Make(3));                     // so 2 leaves
  EXPECT_EQ(front.Find(Is(2)), nullptr);
  EXPECT_EQ(*front.Find(Is(1)), one);
}

}  // namespace
