// The fuzz targets' main where clang's libFuzzer is not at hand (a g++ build): the same entry point
// (LLVMFuzzerTestOneInput), fed by a plain mutation loop instead of coverage guidance. It reads the
// options of libFuzzer that the project's scripts use, so one command line drives either build:
//
//   fuzz_<target> [-max_total_time=S] [-runs=N] [-seed=N] [-max_len=N] [-timeout=S]
//                 [-artifact_prefix=P] [-dict=FILE] CORPUS_DIR_OR_FILE...
//
// Folders are seed corpora; with files only, each file is run once (to replay a crash) and the
// program exits. On a crash (a sanitizer report, an abort, a signal) or an input running longer than
// -timeout seconds, the input is written to <artifact_prefix>crash-<iteration> and the run ends
// with a non-zero status.
#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);
// The sanitizers' runtime has it when the build is sanitized; weak, so other builds link without.
extern "C" void __sanitizer_set_death_callback(void (*callback)()) __attribute__((weak));

namespace {

using Bytes = std::vector<uint8_t>;

// The input being run, where the crash handlers can reach it without allocating.
const uint8_t* g_current = nullptr;
size_t g_current_size = 0;
char g_crash_path[4096] = "crash-input";

void write_current_input() {
  int fd = open(g_crash_path, O_WRONLY | O_CREAT | O_TRUNC, 0644);
  if (fd < 0) return;
  size_t done = 0;
  while (g_current && done < g_current_size) {
    ssize_t n = write(fd, g_current + done, g_current_size - done);
    if (n <= 0) break;
    done += size_t(n);
  }
  close(fd);
  const char note[] = "\nfuzz: the input is in ";
  [[maybe_unused]] ssize_t a = write(2, note, sizeof note - 1);
  [[maybe_unused]] ssize_t b = write(2, g_crash_path, strlen(g_crash_path));
  [[maybe_unused]] ssize_t c = write(2, "\n", 1);
}

void on_fatal_signal(int sig) {
  write_current_input();
  signal(sig, SIG_DFL);
  raise(sig);
}

void on_timeout(int) {
  const char note[] = "\nfuzz: an input ran past the time limit (a hang)";
  [[maybe_unused]] ssize_t n = write(2, note, sizeof note - 1);
  write_current_input();
  _exit(70);
}

struct Options {
  double max_total_time = 0;  // seconds; 0 is no limit
  long long runs = -1;        // inputs after the seeds; -1 is no limit
  uint64_t seed = 0;          // 0: from the clock
  size_t max_len = 64 * 1024;
  unsigned timeout = 20;  // seconds per input
  std::string artifact_prefix;
  std::vector<std::string> dict;
  std::vector<std::string> paths;
};

bool read_file(const std::filesystem::path& path, Bytes& out) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::ostringstream text;
  text << in.rdbuf();
  const std::string s = text.str();
  out.assign(s.begin(), s.end());
  return !in.bad();
}

// libFuzzer's dictionary format: one "quoted token" a line (an optional name= before it), with \xNN
// and \" escapes; other lines are comments.
void read_dict(const std::string& path, std::vector<std::string>& out) {
  std::ifstream in(path);
  std::string line;
  while (std::getline(in, line)) {
    size_t open_quote = line.find('"'), close_quote = line.rfind('"');
    if (line.empty() || line[0] == '#' || open_quote == std::string::npos || close_quote <= open_quote) continue;
    std::string token;
    for (size_t i = open_quote + 1; i < close_quote; ++i) {
      if (line[i] == '\\' && i + 1 < close_quote) {
        char next = line[i + 1];
        if (next == 'x' && i + 3 < close_quote) {
          token += char(std::stoi(line.substr(i + 2, 2), nullptr, 16));
          i += 3;
        } else {
          token += next;
          ++i;
        }
      } else {
        token += line[i];
      }
    }
    if (!token.empty()) out.push_back(token);
  }
}

void parse_options(int argc, char** argv, Options& o) {
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    const size_t eq = a.find('=');
    const std::string name = a.starts_with("-") && eq != std::string::npos ? a.substr(0, eq) : a;
    const char* v = eq != std::string::npos ? a.c_str() + eq + 1 : "";
    if (name == "-max_total_time") o.max_total_time = std::atof(v);
    else if (name == "-runs") o.runs = std::atoll(v);
    else if (name == "-seed") o.seed = std::strtoull(v, nullptr, 10);
    else if (name == "-max_len") o.max_len = std::max<size_t>(1, std::strtoull(v, nullptr, 10));
    else if (name == "-timeout") o.timeout = unsigned(std::atoi(v));
    else if (name == "-artifact_prefix") o.artifact_prefix = v;
    else if (name == "-dict") read_dict(v, o.dict);
    else if (a.starts_with("-")) std::cerr << "fuzz: ignoring the option " << a << " (libFuzzer's only)\n";
    else o.paths.push_back(a);
  }
}

// Tokens every loader here reads: JSON's punctuation and the numbers at the edges of float and int.
const char* const kBuiltinTokens[] = {
    "{", "}", "[", "]", "\"", ":", ",", "null", "true", "false", "0", "-1", "1e15", "-1e15", "1e38",
    "1e39", "-1e308", "1e308", "3.4028235e38", "NaN", "Infinity", "2147483647", "-2147483648",
    "4294967296", "18446744073709551616", "0.0000001", "\\u0000", "\\\"", "/*", "*/", "//", "\n", " ",
    "\"ref\"", "\"id\"", "\"prefab\"", "\"objects\"", "\"include\"", "\"children\"", "\"components\"",
    "\"type\"", "\"position\"", "\"scale\"", "\"rotation\"", "\"overrides\""};

class Mutator {
 public:
  Mutator(uint64_t seed, size_t max_len, const std::vector<Bytes>& pool, const std::vector<std::string>& dict)
      : random_(seed), max_len_(max_len), pool_(pool), dict_(dict) {
    for (const char* t : kBuiltinTokens) dict_.push_back(t);
  }

  Bytes next() {
    Bytes b = pool_.empty() ? Bytes{} : pool_[pick(pool_.size())];
    size_t steps = 1 + pick(8);
    for (size_t s = 0; s < steps; ++s) mutate(b);
    if (b.size() > max_len_) b.resize(max_len_);
    return b;
  }

 private:
  size_t pick(size_t n) { return n == 0 ? 0 : size_t(random_() % n); }

  void mutate(Bytes& b) {
    switch (pick(9)) {
      case 0:  // flip a bit
        if (!b.empty()) b[pick(b.size())] ^= uint8_t(1u << pick(8));
        break;
      case 1:  // any byte
        if (!b.empty()) b[pick(b.size())] = uint8_t(random_());
        break;
      case 2: {  // insert random bytes
        size_t at = pick(b.size() + 1), n = 1 + pick(8);
        Bytes ins(n);
        for (auto& c : ins) c = uint8_t(random_());
        b.insert(b.begin() + long(at), ins.begin(), ins.end());
        break;
      }
      case 3: {  // erase a range
        if (b.empty()) break;
        size_t at = pick(b.size()), n = 1 + pick(std::min<size_t>(b.size() - at, 64));
        b.erase(b.begin() + long(at), b.begin() + long(at + n));
        break;
      }
      case 4: {  // copy a range elsewhere (repeats an object, a key, a quote)
        if (b.empty()) break;
        size_t from = pick(b.size()), n = 1 + pick(std::min<size_t>(b.size() - from, 256));
        Bytes piece(b.begin() + long(from), b.begin() + long(from + n));
        b.insert(b.begin() + long(pick(b.size() + 1)), piece.begin(), piece.end());
        break;
      }
      case 5:
      case 6: {  // a token, inserted or over a digit run
        const std::string& t = dict_[pick(dict_.size())];
        size_t at = pick(b.size() + 1);
        if (pick(2) == 0) {
          size_t end = at;
          while (end < b.size() && (std::isdigit(b[end]) || b[end] == '.' || b[end] == '-')) ++end;
          b.erase(b.begin() + long(at), b.begin() + long(end));
        }
        b.insert(b.begin() + long(at), t.begin(), t.end());
        break;
      }
      case 7: {  // splice with another seed
        if (pool_.empty()) break;
        const Bytes& other = pool_[pick(pool_.size())];
        size_t cut = pick(b.size() + 1), from = pick(other.size() + 1);
        b.resize(cut);
        b.insert(b.end(), other.begin() + long(from), other.end());
        break;
      }
      default: {  // change a number by a power of ten
        if (b.empty()) break;
        size_t at = pick(b.size());
        while (at < b.size() && !std::isdigit(b[at])) ++at;
        if (at < b.size()) {
          static const char* const grow[] = {"000", "0000000", "e30", "e-30", "e400"};
          const char* g = grow[pick(std::size(grow))];
          b.insert(b.begin() + long(at) + 1, g, g + strlen(g));
        }
        break;
      }
    }
  }

  std::mt19937_64 random_;
  size_t max_len_;
  const std::vector<Bytes>& pool_;
  std::vector<std::string> dict_;
};

void run_one(const Bytes& input, unsigned timeout) {
  // A copy of exactly its size, so that a read one past the end is caught by the sanitizer.
  auto* copy = new uint8_t[std::max<size_t>(input.size(), 1)];
  if (!input.empty()) std::memcpy(copy, input.data(), input.size());
  g_current = copy;
  g_current_size = input.size();
  alarm(timeout);
  LLVMFuzzerTestOneInput(copy, input.size());
  alarm(0);
  g_current = nullptr;
  delete[] copy;
}

}  // namespace

int main(int argc, char** argv) {
  Options o;
  parse_options(argc, argv, o);
  for (int sig : {SIGSEGV, SIGABRT, SIGBUS, SIGFPE, SIGILL}) signal(sig, on_fatal_signal);
  signal(SIGALRM, on_timeout);
  if (__sanitizer_set_death_callback) __sanitizer_set_death_callback(write_current_input);

  std::vector<Bytes> pool;
  bool any_folder = false;
  for (const std::string& p : o.paths) {
    std::error_code ec;
    if (std::filesystem::is_directory(p, ec)) {
      any_folder = true;
      std::vector<std::filesystem::path> files;
      for (const auto& e : std::filesystem::recursive_directory_iterator(p, ec))
        if (e.is_regular_file()) files.push_back(e.path());
      std::sort(files.begin(), files.end());  // the same order each run, so a seed replays
      for (const auto& f : files) {
        Bytes b;
        if (read_file(f, b) && b.size() <= o.max_len) pool.push_back(std::move(b));
      }
    } else {
      Bytes b;
      if (!read_file(p, b)) {
        std::cerr << "fuzz: cannot read " << p << "\n";
        return 2;
      }
      std::snprintf(g_crash_path, sizeof g_crash_path, "%s", (o.artifact_prefix + "crash-replay").c_str());
      run_one(b, o.timeout);
      std::cerr << "fuzz: ran " << p << " (" << b.size() << " bytes): no crash\n";
    }
  }
  if (!any_folder && !o.paths.empty()) return 0;

  if (o.seed == 0) o.seed = uint64_t(std::chrono::steady_clock::now().time_since_epoch().count()) | 1u;
  std::cerr << "fuzz: mutation loop (no libFuzzer in this build), seed " << o.seed << ", " << pool.size()
            << " seed inputs\n";
  const auto start = std::chrono::steady_clock::now();
  auto elapsed = [&] { return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(); };
  long long iteration = 0;
  std::snprintf(g_crash_path, sizeof g_crash_path, "%s", (o.artifact_prefix + "crash-seed").c_str());
  for (const Bytes& b : pool) run_one(b, o.timeout), ++iteration;
  Mutator mutator(o.seed, o.max_len, pool, o.dict);
  long long mutated = 0;
  while ((o.runs < 0 || mutated < o.runs) && (o.max_total_time <= 0 || elapsed() < o.max_total_time)) {
    Bytes b = mutator.next();
    std::snprintf(g_crash_path, sizeof g_crash_path, "%scrash-%llu-%lld", o.artifact_prefix.c_str(),
                  static_cast<unsigned long long>(o.seed), iteration);
    run_one(b, o.timeout);
    ++iteration;
    ++mutated;
  }
  std::cerr << "fuzz: done: " << iteration << " inputs (" << pool.size() << " seeds, " << mutated
            << " mutated) in " << elapsed() << " s, no crash\n";
  return 0;
}
