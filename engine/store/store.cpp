#include "engine/store/store.h"

#include <sqlite3.h>

#include <ctime>
#include <filesystem>
#include <system_error>

namespace fs = std::filesystem;

namespace fd {
namespace {

// Long enough for another instance's write to finish, short enough that a wedged lock reads as an
// error rather than a frozen game.
constexpr int busy_timeout_ms = 2000;

// The one table. Values are kept as INTEGER; open() refuses files whose rows are anything other
// than a text key and a 32-bit value, so get() never has to narrow or guess.
constexpr const char* create_table_sql =
    "CREATE TABLE IF NOT EXISTS store(key TEXT PRIMARY KEY, value INTEGER NOT NULL)";

// Why a connection could not be made, and so whether moving the file aside can help.
enum class Failure { none, unusable_file, busy, other };

struct Outcome {
  Failure failure = Failure::none;
  std::string reason;
};

Outcome fail(Failure failure, std::string reason) {
  for (char& c : reason)
    if (c == '\n' || c == '\r') c = ' ';  // the warning must stay one line
  return {failure, std::move(reason)};
}

// Result codes that say the file itself is the problem, as opposed to the machine (memory, disk
// space) or another process holding it (busy), where moving a store aside would only hide live data.
Failure classify(int rc) {
  switch (rc & 0xff) {
    case SQLITE_BUSY:
    case SQLITE_LOCKED: return Failure::busy;
    case SQLITE_NOTADB:
    case SQLITE_CORRUPT:
    case SQLITE_CANTOPEN:
    case SQLITE_READONLY:
    case SQLITE_IOERR:
    case SQLITE_FORMAT:
    case SQLITE_PERM: return Failure::unusable_file;
    default: return Failure::other;
  }
}

std::string reason_of(sqlite3* db, int rc) {
  return db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
}

Outcome fail_sqlite(sqlite3* db, int rc) { return fail(classify(rc), reason_of(db, rc)); }

// For failures once the file has passed every check: the fault then lies with the folder or the
// machine, never a reason to move a sound store aside.
Outcome fail_sound_file(sqlite3* db, int rc) {
  const Failure failure = classify(rc) == Failure::busy ? Failure::busy : Failure::other;
  return fail(failure, reason_of(db, rc));
}

// A key as it appears in a message: quoted, and cut short so a huge key cannot flood the log.
std::string quoted(std::string_view key) {
  constexpr size_t shown = 60;
  std::string text = "'" + std::string(key.substr(0, shown)) + "'";
  if (key.size() > shown) text += "...";
  return text;
}

// Resets a statement when a call leaves, whatever path it takes, so the next call starts clean
// and no binding outlives the caller's key.
class ResetOnExit {
 public:
  explicit ResetOnExit(sqlite3_stmt* stmt) : stmt_(stmt) {}
  ~ResetOnExit() {
    sqlite3_reset(stmt_);
    sqlite3_clear_bindings(stmt_);
  }
  ResetOnExit(const ResetOnExit&) = delete;
  ResetOnExit& operator=(const ResetOnExit&) = delete;

 private:
  sqlite3_stmt* stmt_;
};

// Binds key as text. An empty string_view may carry a null data pointer, which SQLite would bind
// as NULL rather than as the empty key; NULL is even accepted by a TEXT primary key.
int bind_key(sqlite3_stmt* stmt, std::string_view key) {
  const char* data = key.data() ? key.data() : "";
  return sqlite3_bind_text64(stmt, 1, data, key.size(), SQLITE_STATIC, SQLITE_UTF8);
}

// Runs a statement that yields at most one integer (count, pragma value) into *out.
int query_int(sqlite3* db, const char* sql, int64_t* out) {
  sqlite3_stmt* stmt = nullptr;
  int rc = sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr);
  if (rc == SQLITE_OK) {
    rc = sqlite3_step(stmt);
    if (rc == SQLITE_ROW) {
      *out = sqlite3_column_int64(stmt, 0);
      rc = SQLITE_OK;
    } else if (rc == SQLITE_DONE) {
      rc = SQLITE_OK;
    }
  }
  sqlite3_finalize(stmt);
  return rc;
}

// Runs a statement that yields at most one text (the first column of its first row) into *out.
int query_text(sqlite3* db, const char* sql, std::string* out) {
  sqlite3_stmt* stmt = nullptr;
  int rc = sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr);
  if (rc == SQLITE_OK) {
    rc = sqlite3_step(stmt);
    if (rc == SQLITE_ROW) {
      const unsigned char* text = sqlite3_column_text(stmt, 0);
      out->assign(text ? reinterpret_cast<const char*>(text) : "");
      rc = SQLITE_OK;
    } else if (rc == SQLITE_DONE) {
      rc = SQLITE_OK;
    }
  }
  sqlite3_finalize(stmt);
  return rc;
}

std::string timestamp_now() {
  std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char text[32];
  std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
  return text;
}

bool path_exists(const fs::path& p) {
  std::error_code ec;
  return fs::exists(fs::symlink_status(p, ec));
}

// "<path>.corrupt-YYYYMMDD-HHMMSS", with "-2", "-3", ... when an earlier one from the same second
// is still there.
std::string aside_name(const std::string& path) {
  const std::string base = path + ".corrupt-" + timestamp_now();
  std::string name = base;
  for (int n = 2; path_exists(name); ++n) name = base + "-" + std::to_string(n);
  return name;
}

// Moves the file and its write-ahead log aside together: the log holds committed writes that belong
// to the old bytes, and left in place it would be replayed into the fresh store.
Status move_aside(const std::string& path, const std::string& aside) {
  std::error_code ec;
  fs::rename(path, aside, ec);
  if (ec) return Status::error("cannot move " + path + " aside to " + aside + ": " + ec.message());
  for (const char* suffix : {"-wal", "-shm"}) {
    if (!path_exists(path + suffix)) continue;
    fs::rename(path + suffix, aside + suffix, ec);
    if (ec) return Status::error("cannot move " + path + suffix + " aside: " + ec.message());
  }
  return Status::ok();
}

}  // namespace

struct Store::Impl {
  std::string path;
  sqlite3* db = nullptr;
  sqlite3_stmt* get_stmt = nullptr;
  sqlite3_stmt* set_stmt = nullptr;

  ~Impl() {
    sqlite3_finalize(get_stmt);
    sqlite3_finalize(set_stmt);
    sqlite3_close_v2(db);
  }

  Outcome connect();
  Outcome check_contents();
  Outcome configure();
};

// Opens the file and proves it is a sound store of ours before anything is written to it.
Outcome Store::Impl::connect() {
  const bool in_memory = path == Store::in_memory_path;
  int rc = sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  if (rc != SQLITE_OK) return fail_sqlite(db, rc);
  sqlite3_extended_result_codes(db, 1);
  sqlite3_busy_timeout(db, busy_timeout_ms);
  // Closing the last connection folds the log into the main file. Until the file is proven sound
  // that must not happen: a file about to be moved aside keeps exactly the bytes it had.
  sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
  // SQLite quietly falls back to read-only for a file it may not write; every set() would fail.
  if (!in_memory && sqlite3_db_readonly(db, "main") == 1)
    return fail(Failure::unusable_file, "the file is read-only");
  if (Outcome checked = check_contents(); checked.failure != Failure::none) return checked;
  sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
  return configure();
}

Outcome Store::Impl::check_contents() {
  sqlite3_stmt* stmt = nullptr;
  int rc = sqlite3_prepare_v2(db, "PRAGMA integrity_check(1)", -1, &stmt, nullptr);
  if (rc == SQLITE_OK) rc = sqlite3_step(stmt);
  std::string verdict;
  if (rc == SQLITE_ROW) {
    const unsigned char* text = sqlite3_column_text(stmt, 0);
    verdict = text ? reinterpret_cast<const char*>(text) : "";
  }
  sqlite3_finalize(stmt);
  if (rc != SQLITE_ROW) return fail_sqlite(db, rc);
  if (verdict != "ok") return fail(Failure::unusable_file, "integrity check failed: " + verdict);

  int64_t objects = 0, columns = 0, good_columns = 0, bad_rows = 0;
  rc = query_int(db, "SELECT count(*) FROM sqlite_schema", &objects);
  if (rc == SQLITE_OK)
    rc = query_int(db, "SELECT count(*) FROM pragma_table_info('store')", &columns);
  if (rc != SQLITE_OK) return fail_sqlite(db, rc);
  if (columns == 0) {
    if (objects == 0) return {};  // a new or empty file: configure() creates the table
    return fail(Failure::unusable_file, "it is a database without a store table");
  }
  rc = query_int(db,
                 "SELECT count(*) FROM pragma_table_info('store') WHERE "
                 "(name = 'key' AND upper(type) = 'TEXT' AND pk = 1) OR "
                 "(name = 'value' AND upper(type) = 'INTEGER' AND \"notnull\" = 1 AND pk = 0)",
                 &good_columns);
  if (rc != SQLITE_OK) return fail_sqlite(db, rc);
  if (columns != 2 || good_columns != 2)
    return fail(Failure::unusable_file, "its store table is not (key TEXT, value INTEGER)");
  // Anything else in the schema was put there by someone else: a trigger or a view runs its own SQL
  // inside our writes (one that deletes each row written makes acknowledged writes vanish), and an
  // extra table or index is no store of ours. Our table brings only its primary key's index.
  std::string foreign;
  rc = query_text(db,
                  "SELECT type || ' ' || quote(substr(name, 1, 60)) FROM sqlite_schema WHERE NOT "
                  "((type = 'table' AND name = 'store') OR (type = 'index' AND name = 'sqlite_autoindex_store_1')) "
                  "LIMIT 1",
                  &foreign);
  if (rc != SQLITE_OK) return fail_sqlite(db, rc);
  if (!foreign.empty()) return fail(Failure::unusable_file, "it holds a " + foreign + " the game did not make");
  rc = query_int(db,
                 "SELECT count(*) FROM store WHERE typeof(key) <> 'text' OR "
                 "typeof(value) <> 'integer' OR value NOT BETWEEN -2147483648 AND 2147483647",
                 &bad_rows);
  if (rc != SQLITE_OK) return fail_sqlite(db, rc);
  if (bad_rows > 0)
    return fail(Failure::unusable_file,
                std::to_string(bad_rows) + " rows are not a text key with a 32-bit value");
  return {};
}

Outcome Store::Impl::configure() {
  // WAL appends each commit to the log instead of rewriting pages in place, so a kill mid-write
  // leaves the previous commit intact, and a reader in another process never blocks the game.
  // synchronous=FULL makes WAL fsync the log at every commit: NORMAL would survive a killed
  // process but could drop the last few acknowledged writes on power loss, and set() promises
  // that a write it acknowledged is kept. Writes are rare (a level won, a purchase), so the cost
  // of one fsync each is nothing the player notices.
  const char* setup[] = {"PRAGMA journal_mode=WAL", "PRAGMA synchronous=FULL", create_table_sql};
  for (const char* sql : setup) {
    int rc = sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) return fail_sound_file(db, rc);
  }
  int rc = sqlite3_prepare_v3(db, "SELECT value FROM store WHERE key = ?1", -1,
                              SQLITE_PREPARE_PERSISTENT, &get_stmt, nullptr);
  if (rc == SQLITE_OK)
    rc = sqlite3_prepare_v3(db, "INSERT OR REPLACE INTO store(key, value) VALUES(?1, ?2)", -1,
                            SQLITE_PREPARE_PERSISTENT, &set_stmt, nullptr);
  if (rc != SQLITE_OK) return fail_sound_file(db, rc);
  return {};
}

Store::Store(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
Store::~Store() = default;

std::unique_ptr<Store> Store::open(const std::string& path, Status* status, const Warn& warn) {
  auto give = [&](Status s) {
    if (status) *status = std::move(s);
  };
  if (path.empty()) {
    give(Status::error("no store path was given"));
    return nullptr;
  }
  if (path != in_memory_path) {
    fs::path folder = fs::path(path).parent_path();
    std::error_code ec;
    if (!folder.empty() && !fs::is_directory(folder, ec) && !fs::create_directories(folder, ec)) {
      give(Status::error("cannot create folder " + folder.string() + " for the store: " +
                         (ec ? ec.message() : "it is not a directory")));
      return nullptr;
    }
  }

  auto impl = std::make_unique<Impl>();
  impl->path = path;
  Outcome first = impl->connect();
  if (first.failure == Failure::none) {
    give(Status::ok());
    return std::unique_ptr<Store>(new Store(std::move(impl)));
  }
  impl.reset();  // the file must be closed before it can be moved
  std::error_code ec;
  if (fs::is_directory(path, ec)) first.reason = "it is a directory";
  if (first.failure != Failure::unusable_file || path == in_memory_path || !path_exists(path)) {
    give(Status::error("cannot open the store " + path + ": " + first.reason));
    return nullptr;
  }

  const std::string aside = aside_name(path);
  if (Status moved = move_aside(path, aside); !moved) {
    give(Status::error("cannot open the store " + path + " (" + first.reason + ") and " +
                       moved.message()));
    return nullptr;
  }
  const std::string line = "Store " + path + " could not be used (" + first.reason +
                           "); moved it to " + aside + " and started a fresh store.";
  if (warn) warn(line);

  impl = std::make_unique<Impl>();
  impl->path = path;
  Outcome fresh = impl->connect();
  if (fresh.failure != Failure::none) {
    give(Status::error("cannot create a fresh store at " + path + ": " + fresh.reason));
    return nullptr;
  }
  give(Status::ok());
  return std::unique_ptr<Store>(new Store(std::move(impl)));
}

int32_t Store::get(std::string_view key) const {
  if (key.find('\0') != std::string_view::npos) return 0;
  sqlite3_stmt* stmt = impl_->get_stmt;
  ResetOnExit reset(stmt);
  if (bind_key(stmt, key) != SQLITE_OK || sqlite3_step(stmt) != SQLITE_ROW) return 0;
  // open() guarantees every stored value fits 32 bits.
  return static_cast<int32_t>(sqlite3_column_int64(stmt, 0));
}

bool Store::has(std::string_view key) const {
  if (key.find('\0') != std::string_view::npos) return false;
  sqlite3_stmt* stmt = impl_->get_stmt;
  ResetOnExit reset(stmt);
  return bind_key(stmt, key) == SQLITE_OK && sqlite3_step(stmt) == SQLITE_ROW;
}

Status Store::set(std::string_view key, int32_t value) {
  const std::string what = "cannot store " + quoted(key) + " in " + impl_->path + ": ";
  if (key.find('\0') != std::string_view::npos)
    return Status::error(what + "the key contains a NUL byte");
  sqlite3_stmt* stmt = impl_->set_stmt;
  ResetOnExit reset(stmt);
  int rc = bind_key(stmt, key);
  if (rc == SQLITE_OK) rc = sqlite3_bind_int64(stmt, 2, value);
  if (rc == SQLITE_OK) rc = sqlite3_step(stmt);
  if (rc != SQLITE_DONE) return Status::error(what + reason_of(impl_->db, rc));
  return Status::ok();
}

Status Store::wipe() {
  int rc = sqlite3_exec(impl_->db, "DELETE FROM store", nullptr, nullptr, nullptr);
  if (rc != SQLITE_OK)
    return Status::error("cannot wipe the store " + impl_->path + ": " + reason_of(impl_->db, rc));
  return Status::ok();
}

std::vector<std::pair<std::string, int32_t>> Store::entries() const {
  std::vector<std::pair<std::string, int32_t>> out;
  sqlite3_stmt* stmt = nullptr;
  // BINARY collation compares bytes, the same order as std::string's operator<.
  if (sqlite3_prepare_v2(impl_->db, "SELECT key, value FROM store ORDER BY key", -1, &stmt,
                         nullptr) == SQLITE_OK) {
    while (sqlite3_step(stmt) == SQLITE_ROW) {
      const char* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
      std::string key(text ? text : "", static_cast<size_t>(sqlite3_column_bytes(stmt, 0)));
      out.emplace_back(std::move(key), static_cast<int32_t>(sqlite3_column_int64(stmt, 1)));
    }
  }
  sqlite3_finalize(stmt);
  return out;
}

const std::string& Store::path() const { return impl_->path; }

}  // namespace fd
