// The process's registry of shared objects and a thread's front of recent ones:
// which objects each keeps, and which it hands back.
#include "base/shared_registry.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using datetimelib::RecentShares;
using datetimelib::SharedRegistry;

std::shared_ptr<const int> Make(int value) { return std::make_shared<const int>(value); }

auto Is(int value) {
  return [value](const int& object) { return object == value; };
}

TEST(SharedRegistry, KeepsTheMostRecentlyUsed) {
  SharedRegistry<int> registry(2);
  const std::shared_ptr<const int> one = registry.Add(Make(1), Is(1));
  registry.Add(Make(2), Is(2));
  registry.Find(Is(1));          // 1 is now the most recent
  registry.Add(Make(3), Is(3));  // so 2 leaves
  EXPECT_EQ(registry.Find(Is(2)), nullptr);
  EXPECT_NE(registry.Find(Is(3)), nullptr);
  // An object made twice: the one already there is shared, the new one dropped.
  EXPECT_EQ(registry.Add(Make(1), Is(1)), one);
  registry.Remove(Is(3));
  EXPECT_EQ(registry.Find(Is(3)), nullptr);
  EXPECT_EQ(registry.Find(Is(1)), one);
}

TEST(RecentShares, KeepsTheLastUsedOfEach) {
  RecentShares<int, 2> front;
  const auto one = Make(1);
  EXPECT_EQ(front.Put(one), one);
  front.Put(Make(2));
  ASSERT_NE(front.Find(Is(1)), nullptr);  // 1 is now the most recent
  front.Put(Make(3));                     // so 2 leaves
  EXPECT_EQ(front.Find(Is(2)), nullptr);
  EXPECT_NE(front.Find(Is(3)), nullptr);
  EXPECT_EQ(*front.Find(Is(1)), one);
}

}  // namespace
