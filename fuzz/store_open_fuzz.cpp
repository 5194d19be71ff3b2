// The store's open: any bytes as the store file. Open either refuses with a reason or gives a store
// that works: a write acknowledged there reads back, also after the store is opened again. A file it
// cannot use is moved aside (with a line saying so), never used as it is.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/store/store.h"
#include "fuzz/fuzz_check.h"

namespace {

// A folder of this process, removed when it exits.
struct Folder {
  std::string path = (std::filesystem::temp_directory_path() / "fd_fuzz_store_XXXXXX").string();
  Folder() { FD_FUZZ_REQUIRE(mkdtemp(path.data()) != nullptr, "no temporary folder"); }
  ~Folder() {
    std::error_code ec;
    std::filesystem::remove_all(path, ec);
  }
};

const std::string& folder() {
  static const Folder f;
  return f.path;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace fd;
  namespace fs = std::filesystem;
  std::error_code ec;
  for (const auto& e : fs::directory_iterator(folder(), ec)) fs::remove_all(e.path(), ec);
  const std::string path = folder() + "/store.db";
  {
    std::ofstream file(path, std::ios::binary);
    file.write(reinterpret_cast<const char*>(data), std::streamsize(size));
  }
  std::vector<std::string> warnings;
  auto warn = [&](const std::string& line) { warnings.push_back(line); };
  Status st;
  std::unique_ptr<Store> store = Store::open(path, &st, warn);
  if (!store) {
    FD_FUZZ_REQUIRE(!st.message().empty(), "a refusal without a reason");
    fuzz::show_refusal(st.message());
    return 0;
  }
  for (const std::string& w : warnings) FD_FUZZ_REQUIRE(!w.empty(), "an empty warning");
  // Whatever the file held, reading it never fails loudly; then two writes must hold.
  (void)store->entries();
  (void)store->get("Level");
  FD_FUZZ_REQUIRE(store->set("Level", 7).is_ok(), "a store that opened refuses a write");
  FD_FUZZ_REQUIRE(store->set("fuzz", -12345).is_ok(), "a store that opened refuses a write");
  FD_FUZZ_REQUIRE(store->get("Level") == 7 && store->get("fuzz") == -12345, "an acknowledged write reads back wrong");
  store.reset();
  warnings.clear();
  store = Store::open(path, &st, warn);
  FD_FUZZ_REQUIRE(store != nullptr, "a store written a moment ago does not open");
  FD_FUZZ_REQUIRE(warnings.empty(), "a store written a moment ago is moved aside");
  FD_FUZZ_REQUIRE(store->get("Level") == 7 && store->get("fuzz") == -12345, "an acknowledged write was lost on reopen");
  return 0;
}
