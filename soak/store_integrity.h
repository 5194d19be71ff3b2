#pragma once
// SQLite's own verdict on a store file after a writer was killed: "ok" when the file is sound.
#include <sqlite3.h>

#include <string>

namespace fd::soak {

// Opened read-write: after a kill the write-ahead log may still hold commits, and reading them in (as
// any open does) needs to write the shared-memory index beside the file.
inline std::string integrity_of(const std::string& path) {
  sqlite3* db = nullptr;
  std::string verdict = "cannot open";
  if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK) {
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &stmt, nullptr) == SQLITE_OK &&
        sqlite3_step(stmt) == SQLITE_ROW)
      verdict = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
    else
      verdict = sqlite3_errmsg(db);
    sqlite3_finalize(stmt);
  }
  sqlite3_close(db);
  return verdict;
}

}  // namespace fd::soak
