// familydays-bench: prints the engine's figures (--soak [MINUTES] runs the walkers' soak alone). Not a test: nothing here passes or fails; the targets
// are printed beside the figures for a person to read.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

#include "bench/car_bench.h"
#include "bench/frame_loop_bench.h"
#include "bench/level_bench.h"
#include "bench/nav_bake_bench.h"
#include "bench/peer_workload.h"
#include "bench/physics_bench.h"
#include "bench/render_bench.h"
#include "bench/ui_bench.h"
#include "bench/walkers_bench.h"
#include "bench/scene_load_bench.h"
#include "bench/startup_bench.h"

namespace {

// Printed as it stands by --help. An option added here also needs an entry in known_option and a
// branch in main, or it is refused or ignored.
const char kUsage[] = R"(usage: familydays-bench [OPTIONS]

Prints the engine's figures beside their targets. Without options every benchmark runs (a few
minutes, optimised build: make bench).

  --help              show this text and exit
  --frames N          frames of the frame-loop benchmark (default 1200)
  --startup           the start-up figures alone (launches the game in a window)
  --car               the family car's driving figures alone
  --peer N            the peer workload with N objects alone, its checks, then its JSON line
  --soak [MINUTES]    the walkers of every level played for that long (default 10), alone
  --level N           with --soak: level N (0 to 19) only
)";

// Every option the loop below reads; anything else is refused before a benchmark starts.
bool known_option(const char* a) {
  // Names must match whole, so a value joined on with an equals sign, as in --frames=300, is
  // refused.
  for (const char* o : {"--help", "--frames", "--startup", "--car", "--peer", "--soak", "--level"}) {
    if (std::strcmp(a, o) == 0) return true;
  }
  return false;
}

}  // namespace

// Reads the arguments twice: the first pass answers --help and refuses unknown options, so a
// typing mistake costs no benchmark time; the second acts on them. In the second pass --frames
// only changes a number, while --startup, --car, --peer and --soak each run alone and return, so
// the first of these on the command line decides. Exit codes are 2 for bad usage, 1 for a single
// benchmark that failed and 0 otherwise.
int main(int argc, char** argv) {
  int frames = 1200;
  for (int i = 1; i < argc; ++i) {
    // The short form -h is caught here because known_option does not list it and would refuse it.
    if (std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "-h") == 0) {
      std::fputs(kUsage, stdout);
      return 0;
    }
    // Option values (numbers) are skipped; a word that is neither is a mistake.
    if (argv[i][0] == '-' && !known_option(argv[i]) && !(argv[i][1] >= '0' && argv[i][1] <= '9')) {
      std::fprintf(stderr, "familydays-bench: unknown option %s (--help lists them)\n", argv[i]);
      return 2;
    }
  }
  for (int i = 1; i < argc; ++i) {
    // --startup: the start-up figures alone.
    if (std::strcmp(argv[i], "--startup") == 0) {
      fd::bench::StartupFigures s = fd::bench::run_startup_bench(5);
      fd::bench::print_startup_figures(s);
      return s.error.empty() ? 0 : 1;
    }
    // --car: the family car's driving figures alone.
    if (std::strcmp(argv[i], "--car") == 0) {
      fd::bench::print_car_figures(fd::bench::run_car_bench());
      return 0;
    }
    // The increment steps over the value. A word that is no number reads as 0 and is raised to 1,
    // so the benchmark has at least one frame to divide by.
    if (std::strcmp(argv[i], "--frames") == 0 && i + 1 < argc) frames = std::max(1, std::atoi(argv[++i]));
    // --peer N: the peer workload alone (shared/bench/workload.md), its checks, then its JSON line.
    if (std::strcmp(argv[i], "--peer") == 0 && i + 1 < argc) {
      int n = std::atoi(argv[++i]);
      // atoi gives 0 for text that is no number, so this one test refuses words as well as zero
      // and negative counts.
      if (n < 1) {
        std::fprintf(stderr, "familydays-bench: --peer needs a whole number above zero\n");
        return 2;
      }
      fd::bench::PeerResult r = fd::bench::run_peer_workload(n);
      std::fputs(r.checks.c_str(), stdout);
      // The JSON line is empty when the workload stopped early, as after a failed navigation bake;
      // the checks text printed above then holds the reason.
      if (!r.json.empty()) std::printf("%s\n", r.json.c_str());
      return r.valid ? 0 : 1;
    }
    // --soak [MINUTES] [--level N]: the walkers of every level (or of level N) played for that long
    // (10 unless given), alone.
    if (std::strcmp(argv[i], "--soak") == 0) {
      // The minutes may be left out: in "--soak --level 3" the next word reads as 0, which the
      // following line turns into the default 10.
      float minutes = i + 1 < argc ? float(std::atof(argv[i + 1])) : 10.0f;
      if (minutes <= 0) minutes = 10;
      // The value -1 stands for every level. The search covers only the arguments after --soak,
      // and the last --level found wins.
      int only = -1;
      for (int j = i + 1; j + 1 < argc; ++j)
        if (std::strcmp(argv[j], "--level") == 0) only = std::atoi(argv[j + 1]);
      if (only > 19) {
        std::fprintf(stderr, "familydays-bench: --level takes a level from 0 to 19\n");
        return 2;
      }
      fd::bench::SoakFigures s = fd::bench::run_walker_soak(minutes, only);
      fd::bench::print_soak_figures(s);
      if (!s.error.empty()) return 1;
      // One stuck walker level is enough to give exit code 1, so a script can tell a bad soak
      // without reading the figures.
      for (const auto& l : s.levels)
        if (l.stuck) return 1;
      return 0;
    }
  }
  // First, so that the peak memory it reads is the play scene's alone.
  fd::bench::print_level_figures(fd::bench::run_level_bench(600));
  fd::bench::print_walker_figures(fd::bench::run_walker_bench(0, 600));
  fd::bench::FrameLoopFigures f = fd::bench::run_frame_loop_bench(frames);
  std::printf("frame loop: %zu objects, %zu running sequences, %zu pending delayed calls, %d frames\n", f.objects,
              f.sequences, f.calls, frames);
  // The target of 20 ns per component equals 0.2 ms per frame, as the frame time is shared out
  // over 10,000 components.
  std::printf("  %.3f ms per frame, %.1f ns per component per frame (target: at most 20 ns)\n", f.ms_per_frame,
              f.ns_per_component);
  fd::bench::SceneLoadFigures s = fd::bench::run_scene_load_bench(5);
  std::printf("scene load: %zu objects from a %.1f MB file\n", s.objects, double(s.bytes) / 1e6);
  std::printf("  %.1f ms median of 5 loads, best %.1f ms (target: at most 150 ms)\n", s.median_ms, s.best_ms);
  fd::bench::print_physics_figures(fd::bench::run_physics_bench(1500));
  fd::bench::print_car_figures(fd::bench::run_car_bench());
  fd::bench::UiFigures u = fd::bench::run_ui_bench(600);
  std::printf("interface: %d elements at 1280x720 with a finger moving over them, %d frames\n", u.elements, u.frames);
  std::printf("  %.3f ms per frame for input, layout and triangles (%d vertices, %d draw commands)\n",
              u.ms_per_frame, u.vertices, u.commands);
  fd::bench::RenderFigures r = fd::bench::run_render_bench(120);
  // A render error is reported in place of the figures, and the benchmarks after it still run.
  if (!r.error.empty()) {
    std::printf("render: not measured: %s\n", r.error.c_str());
  } else {
    std::printf("render: %d objects at %dx%d on %s, %d frames\n", r.objects, r.width, r.height, r.device.c_str(),
                r.frames);
    // The target is one frame's share of a second: 1000 ms / 60 is about 16.7 ms.
    std::printf("  static %.1f ms per frame (%d draw calls, %d triangles), moving %.1f ms (%d draw calls)\n"
                "  (target: at most 16.7 ms, 60 frames per second); static with 4x multisampling forced %.1f ms\n",
                r.static_ms_per_frame, r.static_draw_calls, r.triangles, r.dynamic_ms_per_frame,
                r.dynamic_draw_calls, r.static_msaa_ms_per_frame);
  }
  fd::bench::print_startup_figures(fd::bench::run_startup_bench(5));
  fd::bench::NavBakeFigures n = fd::bench::run_nav_bake_bench(5);
  std::printf("navigation mesh: a town of %zu boxes (%zu triangles), %zu polygons\n", n.boxes, n.triangles, n.polygons);
  std::printf("  path across the town: %s, %zu corners; up a ramp onto a raised square: %s\n", n.across,
              n.across_corners, n.up_ramp);
  std::printf("  bake %.1f ms median of 5, best %.1f ms (target: at most 1000 ms)\n", n.bake_median_ms, n.bake_best_ms);
  // The suffix warns that the cached times are not to be compared with the target, because at
  // least one of those runs did not read the file.
  std::printf("  cached load %.1f ms median of 5, best %.1f ms%s (target: at most 50 ms)\n", n.cached_median_ms,
              n.cached_best_ms, n.cache_used ? "" : " (NOT FROM THE CACHE)");
  // The full run returns 0 whatever the figures say, even when a benchmark above reported an
  // error.
  return 0;
}
