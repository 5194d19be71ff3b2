/*
 * Loads the same small wall scene several times and checks from the reports whether its navigation
 * mesh was baked, read from a cache file or taken from a shipped folder. Each load runs in a world
 * of its own, so what passes from one to the next is the folder on disk: an earlier load has to
 * write a file before a later one can find it. The damage tests spoil that file between two loads,
 * and the ShippedMeshes tests set a second folder beside the cache.
 */
#include "engine/nav/nav_cache.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "tests/engine/nav/nav_test_support.h"

namespace fd {
namespace {

namespace fs = std::filesystem;

// A file that cannot be opened gives an empty string, just as an empty file does.
std::string read_bytes(const std::string& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream bytes;  // not istreambuf_iterator: GCC 12 warns of a null dereference in it
  bytes << in.rdbuf();
  return bytes.str();
}

// The stream is a temporary, so it is flushed and closed when the statement ends, before the next
// load reads the file.
void write_bytes(const std::string& file, const std::string& bytes) {
  std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
}

// Bakes the wall scene in a fresh world, as a scene load would, and gives that world's report.
NavBakeReport load_wall_scene(const std::string& cache_dir, size_t* bakes = nullptr) {
  // The world dies on return, so two calls share nothing but the folder.
  test::NavWorld w(cache_dir);
  w.build_wall_scene();
  w.frames(1);
  EXPECT_TRUE(w.nav->mesh());
  // The counter belongs to this world's NavSystem, so it covers this load alone and not the ones
  // before it.
  if (bakes) *bakes = w.nav->bake_count();
  return w.nav->last_bake();
}

TEST(NavCache, SecondLoadOfTheSameGeometryTakesTheMeshFromTheCache) {
  test::TempDir dir;
  size_t bakes = 0;
  NavBakeReport first = load_wall_scene(dir.path(), &bakes);
  EXPECT_EQ(first.source, NavBakeReport::Source::Baked);
  EXPECT_EQ(bakes, 1u);
  EXPECT_TRUE(first.cache_written);
  EXPECT_TRUE(fs::exists(NavCache(dir.path()).path_of(first.key)));

  NavBakeReport second = load_wall_scene(dir.path(), &bakes);
  EXPECT_EQ(second.source, NavBakeReport::Source::Cache);
  EXPECT_EQ(bakes, 0u) << "Recast ran again";
  EXPECT_EQ(second.key, first.key);
  EXPECT_EQ(second.polygons, first.polygons);
  EXPECT_TRUE(second.cache_note.empty()) << second.cache_note;
}

TEST(NavCache, CachedMeshAnswersQueriesLikeTheBakedOne) {
  test::TempDir dir;
  test::NavWorld baked(dir.path()), cached(dir.path());
  baked.build_wall_scene();
  cached.build_wall_scene();
  // The order matters: this frame writes the file that the other world must find in its own frame.
  baked.frames(1);
  cached.frames(1);
  ASSERT_EQ(cached.nav->last_bake().source, NavBakeReport::Source::Cache);
  std::vector<Vec3> a, b;
  ASSERT_EQ(baked.nav->mesh()->find_path(test::kStart, test::kTarget, a), NavStatus::Ok);
  ASSERT_EQ(cached.nav->mesh()->find_path(test::kStart, test::kTarget, b), NavStatus::Ok);
  // Fatal on purpose, since the loop below indexes b with a's indices.
  ASSERT_EQ(a.size(), b.size());
  for (size_t i = 0; i < a.size(); ++i) EXPECT_EQ(a[i], b[i]);
}

TEST(NavCache, ChangedGeometryOrSettingsBakeAgain) {
  NavGeometry g = test::wall_geometry();
  NavBakeSettings s;
  uint64_t key = g.hash(s);
  EXPECT_EQ(test::wall_geometry().hash(s), key) << "equal input, equal key";
  NavGeometry moved;
  moved.add_box({0, -0.5f, 0}, {20, 1, 20}, NavArea::Walkable);
  // The same two boxes as wall_geometry(), with the wall moved half a metre along x.
  moved.add_box({0.5f, 1, 0}, {6, 2, 2}, NavArea::Obstacle);
  EXPECT_NE(moved.hash(s), key);
  NavGeometry relabelled;
  relabelled.add_box({0, -0.5f, 0}, {20, 1, 20}, NavArea::Walkable);
  relabelled.add_box({0, 1, 0}, {6, 2, 2}, NavArea::Walkable);
  EXPECT_NE(relabelled.hash(s), key);
  // Changed last, so that the two hashes above differ from the key through geometry or area and
  // not through settings.
  s.agent_radius = 0.4f;
  EXPECT_NE(g.hash(s), key);
}

// What is done to a good cache file: cut it to `size` bytes (negative: that many fewer), append
// bytes, or flip bits of the byte at `at` (negative: from the end; the header is 40 bytes: magic 0,
// version 8, key 16, payload size 24, checksum 32).
struct CacheDamage {
  const char* name;
  enum Kind { Cut, Append, Flip } kind;
  // For Append this is the number of bytes to add, so it must not be negative there.
  long at;
  // Read by Flip alone; a Flip that leaves it at 0 would not change the file.
  unsigned char bits = 0;
};

std::string damaged(std::string bytes, const CacheDamage& d) {
  // With -100 and a file of 1000 bytes this gives 900. The file must be at least that long, or the
  // subtraction wraps round: Cut would then keep the whole file and Flip would throw from at().
  size_t at = d.at < 0 ? bytes.size() - size_t(-d.at) : size_t(d.at);
  switch (d.kind) {
    case CacheDamage::Cut: bytes.resize(std::min(at, bytes.size())); break;
    case CacheDamage::Append: bytes.append(size_t(d.at), 'x'); break;
    case CacheDamage::Flip: bytes.at(at) = char(bytes.at(at) ^ d.bits); break;
  }
  return bytes;
}

class NavCacheDamage : public ::testing::TestWithParam<CacheDamage> {};

TEST_P(NavCacheDamage, DamagedFileIsIgnoredAndBakedAgain) {
  test::TempDir dir;
  NavBakeReport first = load_wall_scene(dir.path());
  std::string file = NavCache(dir.path()).path_of(first.key);
  // The second load has the same geometry and settings, hence the same key and path, and so meets
  // the damaged file.
  write_bytes(file, damaged(read_bytes(file), GetParam()));

  size_t bakes = 0;
  NavBakeReport second = load_wall_scene(dir.path(), &bakes);
  EXPECT_EQ(second.source, NavBakeReport::Source::Baked);
  EXPECT_EQ(bakes, 1u);
  EXPECT_NE(second.cache_note.find(file), std::string::npos) << "the note names the file: " << second.cache_note;
  EXPECT_EQ(second.polygons, first.polygons);
  // The bake rewrote the file whole.
  EXPECT_EQ(load_wall_scene(dir.path()).source, NavBakeReport::Source::Cache);
}

// HalfTheHeader ends in the middle of the key. KeyOfOtherGeometry changes the stored key while the
// file name still carries the right one. Byte 27 is the fourth byte of the payload size, so in
// little-endian order the bit 0x40 there is worth 2^30 bytes. The flip at -700 leaves the header
// as it was if the payload is at least 700 bytes long.
INSTANTIATE_TEST_SUITE_P(Files, NavCacheDamage,
                         ::testing::Values(CacheDamage{"Empty", CacheDamage::Cut, 0},
                                           CacheDamage{"HalfTheHeader", CacheDamage::Cut, 20},
                                           CacheDamage{"Truncated", CacheDamage::Cut, -100},
                                           CacheDamage{"TrailingBytes", CacheDamage::Append, 5},
                                           CacheDamage{"WrongMagic", CacheDamage::Flip, 0, 0x20},
                                           CacheDamage{"OtherFormatVersion", CacheDamage::Flip, 8, 0x01},
                                           CacheDamage{"KeyOfOtherGeometry", CacheDamage::Flip, 16, 0x01},
                                           CacheDamage{"SizeClaimsAGigabyte", CacheDamage::Flip, 27, 0x40},
                                           CacheDamage{"FlippedPayloadByte", CacheDamage::Flip, -700, 0x40}),
                         [](const auto& param_info) { return std::string(param_info.param.name); });

TEST(NavCache, WithoutAFolderNothingIsKept) {
  size_t bakes = 0;
  load_wall_scene("", &bakes);
  // The first load would have filled a cache had there been one, so baking again shows that
  // nothing was kept.
  NavBakeReport again = load_wall_scene("", &bakes);
  EXPECT_EQ(again.source, NavBakeReport::Source::Baked);
  EXPECT_FALSE(again.cache_written);
}

TEST(NavCache, UnwritableFolderStillGivesAMesh) {
  test::TempDir dir;
  std::string blocked = dir.path() + "/file";
  // A regular file stands where a parent folder is needed, so creating the folder fails even for
  // root, whom permission bits would not stop.
  write_bytes(blocked, "not a folder");
  NavBakeReport report = load_wall_scene(blocked + "/navmesh");
  EXPECT_EQ(report.source, NavBakeReport::Source::Baked);
  EXPECT_FALSE(report.cache_written);
  EXPECT_FALSE(report.cache_note.empty());
}

// The meshes a build bakes: a folder read before the player's cache, never written.
struct ShippedMeshes : ::testing::Test {
  // Google Test makes a new fixture object for each test, so both folders start out empty.
  test::TempDir shipped, cache;
  // Bakes the wall scene (with the island or not) into the shipped folder, as the build does.
  uint64_t ship_wall_scene() {
    // Uses the shipped folder as an ordinary cache, so the file gets the same format and name as a
    // player's.
    NavBakeReport baked = load_wall_scene(shipped.path());
    EXPECT_TRUE(baked.cache_written);
    return baked.key;
  }
  NavBakeReport load(bool with_island, size_t* bakes = nullptr) {
    // The order is bake settings, cache folder, shipped folder; swapping the two paths would still
    // compile. The settings stay at their defaults, as in ship_wall_scene(), because they are part
    // of the key.
    test::NavWorld w(NavSystemOptions{{}, cache.path(), shipped.path()});
    w.build_wall_scene(with_island);
    w.frames(1);
    EXPECT_TRUE(w.nav->mesh());
    if (bakes) *bakes = w.nav->bake_count();
    return w.nav->last_bake();
  }
  size_t files_in(const test::TempDir& dir) const {
    size_t n = 0;
    // Adds 1 for a regular file and 0 for other entries, without going into subfolders.
    for (const auto& e : fs::directory_iterator(dir.path())) n += e.is_regular_file();
    return n;
  }
};

TEST_F(ShippedMeshes, TheSameSceneTakesTheShippedMeshAndWritesNothing) {
  uint64_t key = ship_wall_scene();
  size_t bakes = 0;
  NavBakeReport r = load(false, &bakes);
  EXPECT_EQ(r.source, NavBakeReport::Source::Shipped);
  EXPECT_EQ(r.key, key);
  EXPECT_EQ(bakes, 0u);
  EXPECT_FALSE(r.cache_written);
  EXPECT_TRUE(r.cache_note.empty()) << r.cache_note;
  EXPECT_EQ(files_in(cache), 0u) << "a shipped mesh is not copied into the player's cache";
  EXPECT_GT(r.polygons, 0u);
}

TEST_F(ShippedMeshes, AnEditedSceneBakesIntoTheCacheAndLeavesTheShippedOnesAlone) {
  // Shipped without the island, while the load below has it, so the keys differ and the shipped
  // file does not match.
  std::string shipped_file = NavCache(shipped.path()).path_of(ship_wall_scene());
  std::string shipped_bytes = read_bytes(shipped_file);
  size_t bakes = 0;
  NavBakeReport edited = load(true, &bakes);
  EXPECT_EQ(edited.source, NavBakeReport::Source::Baked);
  EXPECT_EQ(bakes, 1u);
  EXPECT_TRUE(edited.cache_written);
  EXPECT_EQ(files_in(shipped), 1u);
  // The count above would miss a file rewritten in place; comparing the bytes catches that.
  EXPECT_EQ(read_bytes(shipped_file), shipped_bytes);
  // The next load of the edited scene comes from the cache.
  EXPECT_EQ(load(true).source, NavBakeReport::Source::Cache);
}

TEST_F(ShippedMeshes, ADamagedShippedFileIsNamedAndTheSceneStillGetsItsMesh) {
  uint64_t key = ship_wall_scene();
  std::string file = NavCache(shipped.path()).path_of(key);
  write_bytes(file, damaged(read_bytes(file), CacheDamage{"Flip", CacheDamage::Flip, -700, 0x40}));
  // The player's cache is still empty here, so once the shipped file is refused only a bake can
  // give the mesh.
  NavBakeReport first = load(false);
  EXPECT_EQ(first.source, NavBakeReport::Source::Baked);
  EXPECT_NE(first.cache_note.find(file), std::string::npos) << first.cache_note;
  // The player's cache then serves it; the shipped file is still reported, still not trusted.
  NavBakeReport second = load(false);
  EXPECT_EQ(second.source, NavBakeReport::Source::Cache);
  EXPECT_NE(second.cache_note.find(file), std::string::npos) << second.cache_note;
}

// Sets an environment variable for one scope.
class ScopedEnv {
 public:
  // A null value removes the variable. The name is kept as a pointer and must outlive the object,
  // as a literal does.
  ScopedEnv(const char* name, const char* value) : name_(name) {
    // Copied into a string, because setenv may invalidate what getenv returned.
    if (const char* old = std::getenv(name)) old_ = old;
    if (value) setenv(name, value, 1);
    else unsetenv(name);
  }
  ~ScopedEnv() {
    if (old_) setenv(name_, old_->c_str(), 1);
    else unsetenv(name_);
  }

 private:
  const char* name_;
  // Empty when the variable was not set, which the destructor keeps apart from one set to an empty
  // string.
  std::optional<std::string> old_;
};

TEST(NavCache, DefaultFolderFollowsTheXdgCacheHomeWhenItIsAbsolute) {
  ScopedEnv home("HOME", "/home/player");
  {
    ScopedEnv xdg("XDG_CACHE_HOME", "/var/cache/player");
    EXPECT_EQ(NavCache::default_dir(), "/var/cache/player/familydays/navmesh");
  }
  {
    // A relative path is passed over in favour of .cache under HOME.
    ScopedEnv xdg("XDG_CACHE_HOME", "relative/cache");
    EXPECT_EQ(NavCache::default_dir(), "/home/player/.cache/familydays/navmesh");
  }
  // Unset explicitly, so that the result does not depend on the environment the tests run in.
  ScopedEnv xdg("XDG_CACHE_HOME", nullptr);
  EXPECT_EQ(NavCache::default_dir(), "/home/player/.cache/familydays/navmesh");
}

}  // namespace
}  // namespace fd
