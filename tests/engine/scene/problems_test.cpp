// Problems reach the sink once per component and text, name the object and the class, and a
// component that goes takes its report-once memory with it.
#include <gtest/gtest.h>

#include "tests/engine/scene/scene_test_support.h"

namespace fd::test {
namespace {

class Picky : public Component {
 public:
  int index = 0;
  int size = 2;
  // Returns -1 for an index past the list, as a component does with bad authored data.
  int checked() const {
    FD_CHECK_OR_REPORT(index < size, "no entry " + std::to_string(index) + "; give the list more entries", -1);
    return index;
  }
};

TEST(Problems, AComponentReportsEachProblemOnceWithItsPathAndClass) {
  TypeRegistry registry;
  registry.add<Picky>("Picky");
  World world(registry);
  std::vector<std::string> sunk;
  world.problems().set_sink([&](const std::string& line) { sunk.push_back(line); });
  SceneObject& parent = world.create_object("Room");
  SceneObject& child = world.create_object("Shelf", parent.id());
  Picky& p = child.add<Picky>();

  EXPECT_EQ(p.checked(), 0);
  p.index = 5;
  EXPECT_EQ(p.checked(), -1);
  EXPECT_EQ(p.checked(), -1);  // the same text again is not repeated
  p.index = 6;
  EXPECT_EQ(p.checked(), -1);
  ASSERT_EQ(sunk.size(), 2u);
  EXPECT_EQ(sunk[0], "/Room/Shelf: Picky: no entry 5; give the list more entries");
  EXPECT_TRUE(world.problems().contains("no entry 6"));
  EXPECT_FALSE(world.problems().contains("no entry 7"));
}

TEST(Problems, ANewComponentReportsAgainWhatAGoneOneReported) {
  TypeRegistry registry;
  registry.add<Picky>("Picky");
  World world(registry);
  int sunk = 0;
  world.problems().set_sink([&](const std::string&) { ++sunk; });
  SceneObject& o = world.create_object("Shelf");
  Picky& first = o.add<Picky>();
  first.index = 9;
  first.checked();
  world.destroy(first);
  world.frame(0.02f);
  Picky& second = o.add<Picky>();
  second.index = 9;
  second.checked();
  EXPECT_EQ(sunk, 2);
}

TEST(Problems, OnlyTheNewestLinesAreKeptAndAMarkStillFindsWhatCameAfterIt) {
  Problems problems;
  problems.set_sink({});
  problems.report("before");
  const size_t mark = problems.count();
  EXPECT_TRUE(problems.since(mark).empty());
  problems.report("after");
  EXPECT_EQ(problems.since(mark), std::vector<std::string>{"after"});
  for (size_t i = 0; i < Problems::kKept + 10; ++i) problems.report("line " + std::to_string(i));
  EXPECT_LE(problems.lines().size(), Problems::kKept);
  EXPECT_EQ(problems.lines().back(), "line " + std::to_string(Problems::kKept + 9));
  EXPECT_NE(problems.lines().front(), "line 0");
  // The mark counts problems, not kept lines: what went is not handed back, and what is newer is.
  const size_t late = problems.count();
  problems.report("latest");
  EXPECT_EQ(problems.since(late), std::vector<std::string>{"latest"});
  EXPECT_EQ(problems.since(mark).size(), problems.lines().size());
  problems.clear();
  EXPECT_TRUE(problems.since(late).empty());
}

}  // namespace
}  // namespace fd::test
