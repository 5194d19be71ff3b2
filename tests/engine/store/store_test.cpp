/*
 * Exercises Store through its own calls and, from outside, through raw file bytes and separate
 * SQLite connections. The StoreFiles fixture supplies a private folder, opens the store in it
 * while collecting warnings, and lists what was moved aside. One shared table of writes feeds both
 * write_all and expect_all, so the in-memory and on-disk tests hold the store to the same result.
 * Damaged and foreign files come from small maker functions that a single parameterised test runs
 * in turn. Inner braces close a store before its file is read, altered or reopened, because an
 * open store may still have data in its log.
 */
#include "engine/store/store.h"

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <limits>
#include <map>

namespace fs = std::filesystem;

namespace fd {
namespace {

// A file that is missing or can't be opened reads as an empty string, not as an error. The
// bad-file test relies on this when it looks for a log that may not exist.
std::string read_bytes(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream bytes;  // not istreambuf_iterator: GCC 12 warns of a null dereference in it
  bytes << in.rdbuf();
  return bytes.str();
}

void write_bytes(const fs::path& file, const std::string& bytes) {
  std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
}

// Runs SQL on the file through a connection of its own, as another program would.
void run_sql(const fs::path& file, const char* sql) {
  sqlite3* db = nullptr;
  // A failed ASSERT returns from this helper only, so a caller that must not go on has to check
  // HasFatalFailure() itself.
  ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
  char* error = nullptr;
  EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, &error), SQLITE_OK) << (error ? error : "");
  sqlite3_free(error);
  sqlite3_close(db);
}

// A fresh folder per test, so files left by one case never meet another.
class StoreFiles : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::path(::testing::TempDir()) / "fd_store_XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    dir_ = pattern;
    path_ = (dir_ / "store.db").string();
  }
  void TearDown() override {
    std::error_code ec;
    // A permission test that stops early can leave the folder read-only, and then its files could
    // not be removed.
    fs::permissions(dir_, fs::perms::owner_all, ec);
    fs::remove_all(dir_, ec);
  }

  std::unique_ptr<Store> open_quietly() {
    // Starts as an error, so the check below passes only if open() itself reports success.
    Status status = Status::error("not set");
    auto store = Store::open(path_, &status, [this](const std::string& line) {
      warnings_.push_back(line);
    });
    EXPECT_TRUE(status.is_ok()) << status.message();
    return store;
  }

  // Everything in the folder that open() moved aside.
  std::vector<fs::path> set_aside() const {
    std::vector<fs::path> found;
    for (const auto& entry : fs::directory_iterator(dir_))
    {
      const std::string name = entry.path().filename().string();
      // A moved store may bring its log and shared-memory files along; leaving these out makes one
      // moved store count as one entry.
      if (name.find(".corrupt-") != std::string::npos && !name.ends_with("-wal") &&
          !name.ends_with("-shm"))
        found.push_back(entry.path());
    }
    std::sort(found.begin(), found.end());
    return found;
  }

  fs::path dir_;
  std::string path_;
  std::vector<std::string> warnings_;
};

// "store.db.corrupt-YYYYMMDD-HHMMSS", optionally followed by "-N".
bool is_aside_name(const std::string& name) {
  const std::string prefix = "store.db.corrupt-";
  if (!name.starts_with(prefix)) return false;
  const std::string rest = name.substr(prefix.size());
  // The length is tested before any character is read, so a short name gives false instead of
  // reading past the end.
  auto digits = [&](size_t from, size_t count) {
    return rest.size() >= from + count &&
           std::all_of(rest.begin() + from, rest.begin() + from + count,
                       [](unsigned char c) { return std::isdigit(c) != 0; });
  };
  // Eight digits, a dash and six digits make 15 characters. If only the eight digits are there,
  // rest[8] is the string's terminating zero and the name is refused.
  if (!digits(0, 8) || rest[8] != '-' || !digits(9, 6)) return false;
  if (rest.size() == 15) return true;
  // Here rest has at least 16 characters. A suffix "-2" gives 17 and checks one digit, while a
  // bare "-" gives 16 and is refused, since checking zero digits would succeed.
  return rest[15] == '-' && rest.size() > 16 && digits(16, rest.size() - 16);
}

constexpr int32_t i32_min = std::numeric_limits<int32_t>::min();
constexpr int32_t i32_max = std::numeric_limits<int32_t>::max();

// Writes that together cover replacement, case, odd keys and the ends of the value range. The last
// write of a key wins, so "Level" must read 19.
const std::vector<std::pair<std::string, int32_t>> writes = {
    {"Level", 4},
    {"level", -7},
    {"LEVEL", 0},
    {"TotalScore", i32_min},
    {"GameScore", i32_max},
    {"CatTex", -1},
    {"", 42},
    {std::string(20000, 'k'), 9},
    {"Car\xc3\xa9 \xe2\x82\xac", 3},
    {"Level", 19},
};

std::vector<std::pair<std::string, int32_t>> expected_entries() {
  // The map keeps the last value per key and sorts by byte, so the ten writes become nine entries
  // with "Level" at 19, and "LEVEL" comes before "Level" before "level". Comparing entries() with
  // this also pins its order.
  std::map<std::string, int32_t> last;
  for (const auto& [key, value] : writes) last[key] = value;
  return {last.begin(), last.end()};
}

void write_all(Store& store) {
  for (const auto& [key, value] : writes) ASSERT_TRUE(store.set(key, value)) << key.substr(0, 20);
}

void expect_all(const Store& store) {
  for (const auto& [key, value] : expected_entries()) {
    EXPECT_EQ(store.get(key), value) << "key " << key.substr(0, 20);
    // "LEVEL" was written as 0, the value get() also gives for a missing key, so only has() tells
    // the two apart.
    EXPECT_TRUE(store.has(key)) << key.substr(0, 20);
  }
  EXPECT_EQ(store.entries(), expected_entries());
  // Apart from the first, these are near misses of real keys: one letter more, one less, and
  // another case. A prefix match or case-blind lookup would find them.
  for (const char* missing : {"Missing", "Levels", "Leve", "TOTALSCORE"}) {
    EXPECT_EQ(store.get(missing), 0) << missing;
    EXPECT_FALSE(store.has(missing)) << missing;
  }
}

TEST(Store, AnInMemoryStoreKeepsEveryWriteUntilItCloses) {
  Status status;
  auto store = Store::open(std::string(Store::in_memory_path), &status);
  ASSERT_NE(store, nullptr) << status.message();
  write_all(*store);
  expect_all(*store);
}

// A default string_view carries a null pointer; it must still name the empty key, not SQL NULL.
TEST(Store, ADefaultConstructedKeyIsTheEmptyKey) {
  auto store = Store::open(std::string(Store::in_memory_path));
  ASSERT_TRUE(store->set(std::string_view{}, 5));
  EXPECT_EQ(store->get(""), 5);
  EXPECT_EQ(store->get(std::string_view{}), 5);
  EXPECT_EQ(store->entries(), (std::vector<std::pair<std::string, int32_t>>{{"", 5}}));
}

TEST_F(StoreFiles, EveryWriteSurvivesClosingAndReopening) {
  {
    auto store = open_quietly();
    ASSERT_NE(store, nullptr);
    write_all(*store);
    expect_all(*store);
  }
  auto reopened = open_quietly();
  ASSERT_NE(reopened, nullptr);
  expect_all(*reopened);
  EXPECT_EQ(reopened->path(), path_);
  EXPECT_TRUE(warnings_.empty()) << warnings_.front();
}

TEST_F(StoreFiles, OpeningCreatesMissingFolders) {
  path_ = (dir_ / "a" / "b" / "store.db").string();
  auto store = open_quietly();
  ASSERT_NE(store, nullptr);
  ASSERT_TRUE(store->set("Level", 3));
  EXPECT_TRUE(fs::is_regular_file(path_));
}

TEST_F(StoreFiles, WipeClearsEveryKeyForGoodAndTheStoreStaysWritable) {
  {
    auto store = open_quietly();
    write_all(*store);
    ASSERT_TRUE(store->wipe());
    for (const auto& [key, value] : writes) EXPECT_EQ(store->get(key), 0);
    EXPECT_TRUE(store->entries().empty());
    EXPECT_FALSE(store->has("Level"));
  }
  auto reopened = open_quietly();
  EXPECT_TRUE(reopened->entries().empty());
  ASSERT_TRUE(reopened->set("FirstRun", 3));
  EXPECT_EQ(reopened->get("FirstRun"), 3);
}

TEST_F(StoreFiles, AKeyWithANulByteIsRefusedAndTouchesNoOtherKey) {
  auto store = open_quietly();
  ASSERT_TRUE(store->set("Car", 5));
  // The explicit length 5 keeps the zero byte and the "1" after it. The literal is split because
  // "\01" would be read as a single octal escape.
  const std::string nul_key("Car\0" "1", 5);
  Status refused = store->set(nul_key, 3);
  EXPECT_FALSE(refused);
  EXPECT_NE(refused.message().find("NUL"), std::string::npos) << refused.message();
  EXPECT_EQ(store->get(nul_key), 0);
  EXPECT_FALSE(store->has(nul_key));
  // Cut at the zero byte, the key would be "Car" and the refused write would have turned 5 into 3.
  EXPECT_EQ(store->get("Car"), 5);
  EXPECT_EQ(store->entries().size(), 1u);
}

// A damaged or foreign file at the store's path, made by a function of the test folder's path.
struct BadFile {
  const char* name;
  void (*make)(const fs::path& path);
};

// GoogleTest finds this by name and uses it to print the parameter; otherwise it would dump the
// struct's bytes, pointers included.
void PrintTo(const BadFile& bad, std::ostream* out) { *out << bad.name; }

void make_garbage(const fs::path& path) {
  std::string bytes;
  for (int i = 0; i < 5000; ++i) bytes += static_cast<char>((i * 7919) % 251);
  write_bytes(path, bytes);
}
void make_text(const fs::path& path) { write_bytes(path, "Level=3\nSavedLevel=4\n"); }
void make_directory(const fs::path& path) {
  fs::create_directory(path);
  write_bytes(path / "keep.txt", "still here");
}
void make_foreign_database(const fs::path& path) {
  run_sql(path, "CREATE TABLE scores(name TEXT, points REAL); INSERT INTO scores VALUES('a', 1.5)");
}
void make_wrong_columns(const fs::path& path) {
  run_sql(path, "CREATE TABLE store(key TEXT PRIMARY KEY, value TEXT)");
}
// 4294967296 is 2^32, which would become 0 if cut to 32 bits. The valid "Level" row beside it
// isn't rescued: the test expects the fresh store to have no entries.
void make_value_too_wide(const fs::path& path) {
  run_sql(path,
          "CREATE TABLE store(key TEXT PRIMARY KEY, value INTEGER NOT NULL);"
          "INSERT INTO store VALUES('Level', 3), ('TotalScore', 4294967296)");
}
// SQLite keeps text that isn't a number as text even in an INTEGER column, so the table definition
// is right and only the row is wrong.
void make_text_value(const fs::path& path) {
  run_sql(path,
          "CREATE TABLE store(key TEXT PRIMARY KEY, value INTEGER NOT NULL);"
          "INSERT INTO store VALUES('Level', 'three')");
}
// A real store whose table pages are overwritten: the header still says SQLite.
void make_damaged_pages(const fs::path& path) {
  {
    auto store = Store::open(path.string());
    for (int i = 0; i < 2000; ++i) ASSERT_TRUE(store->set("key" + std::to_string(i), i));
  }
  std::string bytes = read_bytes(path);
  ASSERT_GT(bytes.size(), 4u * 4096);
  // Bytes 4096 to 12287 are replaced, and the first 4096, with the SQLite header, stay as they
  // were.
  for (size_t i = 4096; i < 3 * 4096; ++i) bytes[i] = static_cast<char>(0xA5 ^ (i & 0xff));
  write_bytes(path, bytes);
}

// A store caught mid-session with a write still in its log, whose main file then lost pages. The
// log belongs to the old bytes: left in place it would be replayed into the fresh store.
void make_damaged_with_log(const fs::path& path) {
  // The store is built under another name, so closing its connection later can't touch the copied
  // log.
  const fs::path live = path.string() + ".live";
  {
    auto store = Store::open(live.string());
    for (int i = 0; i < 2000; ++i) ASSERT_TRUE(store->set("key" + std::to_string(i), i));
  }
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(live.c_str(), &db), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(db, "UPDATE store SET value = -1 WHERE key = 'key999'", nullptr, nullptr,
                         nullptr),
            SQLITE_OK);
  // Both files are copied while db is still open: closing the last connection folds the log into
  // the main file and deletes it, which would leave no log to copy.
  fs::copy_file(live, path);
  fs::copy_file(live.string() + "-wal", path.string() + "-wal");
  sqlite3_close(db);
  fs::remove(live);
  std::string bytes = read_bytes(path);
  for (size_t i = 4096; i < 3 * 4096; ++i) bytes[i] = static_cast<char>(0x5A ^ (i & 0xff));
  write_bytes(path, bytes);
}

// A sound store table plus schema the game never makes. A trigger or view runs SQL of the file's
// author inside every write: this one deletes each value as it is written, so acknowledged writes vanish.
void make_store_with(const fs::path& path, const std::string& extra) {
  // The table is the same as the one the locked-store test reopens successfully, so whatever extra
  // adds is the sole reason for moving this file aside.
  const std::string sql = "CREATE TABLE store(key TEXT PRIMARY KEY, value INTEGER NOT NULL);"
                          "INSERT INTO store VALUES('Level', 3);" + extra;
  run_sql(path, sql.c_str());
}
void make_deleting_trigger(const fs::path& path) {
  make_store_with(path, "CREATE TRIGGER forget AFTER INSERT ON store BEGIN DELETE FROM store; END");
}
void make_view(const fs::path& path) { make_store_with(path, "CREATE VIEW levels AS SELECT value FROM store"); }
void make_extra_table(const fs::path& path) { make_store_with(path, "CREATE TABLE notes(text TEXT)"); }
void make_extra_index(const fs::path& path) { make_store_with(path, "CREATE INDEX by_value ON store(value)"); }

class StoreBadFiles : public StoreFiles, public ::testing::WithParamInterface<BadFile> {};

TEST_P(StoreBadFiles, AreMovedAsideWithTheirBytesAndAFreshStoreWorks) {
  GetParam().make(path_);
  // The makers use ASSERT, which ends only the maker, so a failed setup has to be caught here.
  if (HasFatalFailure()) return;
  const bool is_dir = fs::is_directory(path_);
  const std::string before = is_dir ? "" : read_bytes(path_);
  // Read before open(), which moves the log away. Where there is no log this is empty and the log
  // check below is skipped.
  const std::string log_before = read_bytes(path_ + "-wal");

  {
    auto store = open_quietly();
    ASSERT_NE(store, nullptr);
    EXPECT_EQ(store->get("Level"), 0);
    EXPECT_TRUE(store->entries().empty());
    ASSERT_TRUE(store->set("Level", 2));
  }

  auto aside = set_aside();
  ASSERT_EQ(aside.size(), 1u);
  EXPECT_TRUE(is_aside_name(aside[0].filename().string())) << aside[0];
  if (is_dir) {
    EXPECT_EQ(read_bytes(aside[0] / "keep.txt"), "still here");
  } else {
    EXPECT_TRUE(read_bytes(aside[0]) == before) << "the bytes moved aside differ";
  }
  if (!log_before.empty()) {
    EXPECT_TRUE(read_bytes(aside[0].string() + "-wal") == log_before)
        << "the log moved aside differs";
  }

  // One bad file gives one warning, on a single line, naming both the old place and the new one.
  ASSERT_EQ(warnings_.size(), 1u);
  EXPECT_NE(warnings_[0].find(path_), std::string::npos) << warnings_[0];
  EXPECT_NE(warnings_[0].find(aside[0].string()), std::string::npos) << warnings_[0];
  EXPECT_EQ(warnings_[0].find('\n'), std::string::npos) << warnings_[0];

  // The fresh store is a sound one: it reopens without complaint and kept its write.
  auto reopened = open_quietly();
  ASSERT_NE(reopened, nullptr);
  EXPECT_EQ(reopened->get("Level"), 2);
  EXPECT_EQ(warnings_.size(), 1u);
}

// The last argument turns each case's name into the end of its test name, so names must be unique
// and free of spaces and punctuation.
INSTANTIATE_TEST_SUITE_P(
    Store, StoreBadFiles,
    ::testing::Values(BadFile{"Garbage", make_garbage}, BadFile{"Text", make_text},
                      BadFile{"Directory", make_directory},
                      BadFile{"ForeignDatabase", make_foreign_database},
                      BadFile{"WrongColumns", make_wrong_columns},
                      BadFile{"ValueTooWide", make_value_too_wide},
                      BadFile{"TextValue", make_text_value},
                      BadFile{"DamagedPages", make_damaged_pages},
                      BadFile{"DamagedWithLog", make_damaged_with_log},
                      BadFile{"TriggerThatDeletesWrites", make_deleting_trigger},
                      BadFile{"View", make_view}, BadFile{"ExtraTable", make_extra_table},
                      BadFile{"ExtraIndex", make_extra_index}),
    [](const auto& param_info) { return std::string(param_info.param.name); });

TEST_F(StoreFiles, EachDamagedFileGetsItsOwnNameAside) {
  write_bytes(path_, "first damaged file");
  // The returned store is a temporary and closes within this statement, before the next write
  // replaces the file.
  ASSERT_NE(open_quietly(), nullptr);
  write_bytes(path_, "second damaged file");
  ASSERT_NE(open_quietly(), nullptr);

  auto aside = set_aside();
  // Both moves can fall in the same second and so get the same timestamp; the second must not
  // replace the first.
  ASSERT_EQ(aside.size(), 2u);
  std::vector<std::string> kept = {read_bytes(aside[0]), read_bytes(aside[1])};
  std::sort(kept.begin(), kept.end());
  EXPECT_EQ(kept, (std::vector<std::string>{"first damaged file", "second damaged file"}));
  EXPECT_EQ(warnings_.size(), 2u);
}

TEST_F(StoreFiles, AnEmptyFileIsTakenAsANewStore) {
  write_bytes(path_, "");
  auto store = open_quietly();
  ASSERT_NE(store, nullptr);
  EXPECT_TRUE(store->set("Level", 1));
  EXPECT_TRUE(warnings_.empty());
  EXPECT_TRUE(set_aside().empty());
}

// Permissions do not bind root, so these run only as an ordinary user.
TEST_F(StoreFiles, AFileItMayNotReadOrWriteIsMovedAsideRatherThanFailingEveryWrite) {
  if (geteuid() == 0) GTEST_SKIP() << "root may read and write any file";
  for (fs::perms perms : {fs::perms::owner_read, fs::perms::none}) {
    SCOPED_TRACE(perms == fs::perms::none ? "unreadable" : "read-only");
    {
      auto store = open_quietly();
      // On the second pass this puts 5 back over the 6 left by the first.
      ASSERT_TRUE(store->set("Level", 5));
    }
    fs::permissions(path_, perms);
    auto store = open_quietly();
    ASSERT_NE(store, nullptr);
    EXPECT_TRUE(store->set("Level", 6));
    EXPECT_EQ(warnings_.size(), 1u);
    warnings_.clear();
    for (const fs::path& aside : set_aside()) {
      // The file keeps its restricted permissions when moved, so they're lifted before it can be
      // opened.
      fs::permissions(aside, fs::perms::owner_all);
      EXPECT_EQ(Store::open(aside.string())->get("Level"), 5) << "the old store lost its value";
      fs::remove(aside);
    }
  }
}

TEST_F(StoreFiles, AFolderItMayNotWriteGivesNoStoreAndLeavesTheOldOneAlone) {
  if (geteuid() == 0) GTEST_SKIP() << "root may write any folder";
  {
    auto store = open_quietly();
    ASSERT_TRUE(store->set("SavedLevel", 9));
  }
  // Without write permission on the folder, files in it can be opened but none created or renamed,
  // so nothing can be moved aside either.
  fs::permissions(dir_, fs::perms::owner_read | fs::perms::owner_exec);
  Status status;
  auto store = Store::open(path_, &status, [this](const std::string& l) { warnings_.push_back(l); });
  fs::permissions(dir_, fs::perms::owner_all);
  EXPECT_EQ(store, nullptr);
  EXPECT_FALSE(status);
  EXPECT_NE(status.message().find(path_), std::string::npos) << status.message();
  EXPECT_TRUE(warnings_.empty());
  EXPECT_TRUE(set_aside().empty());
  EXPECT_EQ(open_quietly()->get("SavedLevel"), 9);
}

TEST_F(StoreFiles, WhenNoStoreCanBeMadeOpenReturnsNothingAndAReason) {
  write_bytes(dir_ / "blocker", "a file where a folder should be");
  // A regular file stands where the path needs a folder, so the missing folders can't be made.
  path_ = (dir_ / "blocker" / "store.db").string();
  Status status;
  auto store = Store::open(path_, &status, [this](const std::string& l) { warnings_.push_back(l); });
  EXPECT_EQ(store, nullptr);
  EXPECT_FALSE(status);
  EXPECT_NE(status.message().find("blocker"), std::string::npos) << status.message();
  EXPECT_EQ(read_bytes(dir_ / "blocker"), "a file where a folder should be");
  EXPECT_TRUE(warnings_.empty());

  EXPECT_EQ(Store::open("", &status), nullptr);
  EXPECT_FALSE(status);
}

// Another program holding the write lock: the write waits out the busy timeout, then fails
// without changing anything, and succeeds once the lock is gone.
TEST_F(StoreFiles, AWriteBlockedByAnotherConnectionFailsAndLosesNothing) {
  auto store = open_quietly();
  ASSERT_TRUE(store->set("Level", 7));

  sqlite3* other = nullptr;
  ASSERT_EQ(sqlite3_open(path_.c_str(), &other), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
  Status blocked = store->set("Level", 8);
  EXPECT_FALSE(blocked);
  EXPECT_NE(blocked.message().find("Level"), std::string::npos) << blocked.message();
  // The lock keeps out writers only, so the old value can still be read.
  EXPECT_EQ(store->get("Level"), 7);
  sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
  sqlite3_close(other);

  EXPECT_TRUE(store->set("Level", 8));
  EXPECT_EQ(store->get("Level"), 8);
}

// A store that another process has locked is live data: open() must report it, not replace it.
TEST_F(StoreFiles, AStoreLockedByAnotherProgramIsReportedAndNeverMovedAside) {
  // With a rollback journal, BEGIN EXCLUSIVE shuts out readers as well; in WAL mode they could
  // still get in, and open() might not meet the lock.
  run_sql(path_,
          "PRAGMA journal_mode=DELETE;"
          "CREATE TABLE store(key TEXT PRIMARY KEY, value INTEGER NOT NULL);"
          "INSERT INTO store VALUES('SavedLevel', 12)");
  sqlite3* other = nullptr;
  ASSERT_EQ(sqlite3_open(path_.c_str(), &other), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE; INSERT INTO store VALUES('Level', 1)", nullptr,
                         nullptr, nullptr),
            SQLITE_OK);

  Status status;
  auto store = Store::open(path_, &status, [this](const std::string& l) { warnings_.push_back(l); });
  EXPECT_EQ(store, nullptr);
  EXPECT_FALSE(status);
  EXPECT_NE(status.message().find("locked"), std::string::npos) << status.message();
  EXPECT_TRUE(set_aside().empty());
  EXPECT_TRUE(warnings_.empty());

  sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
  sqlite3_close(other);
  auto reopened = open_quietly();
  ASSERT_NE(reopened, nullptr);
  EXPECT_EQ(reopened->get("SavedLevel"), 12);
}

}  // namespace
}  // namespace fd
