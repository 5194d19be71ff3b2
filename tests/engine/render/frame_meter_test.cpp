/*
 * Feeds made-up clock readings, in seconds, to the frame meter and checks the samples, averages,
 * log line and on-screen text against figures worked out by hand, so no test has to wait for real
 * frames. A meter's first reading only sets the starting point; a later one yields a sample that
 * goes to the sink and into the half-second average. The frame summary, the block glyphs and the
 * choice of render scale are tested apart from the meter, with plain inputs.
 */
#include "engine/render/frame_meter.h"

#include <gtest/gtest.h>

#include "engine/render/readout.h"
#include "engine/render/renderer.h"

namespace fd {
namespace {

TEST(FrameSummary, TakesTheMedianAndTheNearestRankPercentile) {
  struct Case {
    std::vector<float> ms;
    double median, p95, fps;
  };
  std::vector<float> twenty;
  for (int i = 1; i <= 20; ++i) twenty.push_back(float(i));  // shuffled below
  std::swap(twenty[0], twenty[19]);
  const Case cases[] = {
      {{}, 0, 0, 0},
      {{16}, 16, 16, 62.5},
      {{10, 30}, 20, 30, 50},
      {{40, 10, 20}, 20, 40, 3000.0 / 70},
      // The 95th of 20 frames is the 19th longest, whatever order they came in.
      {twenty, 10.5, 19, 20000.0 / 210},
  };
  // For {40, 10, 20} the sorted middle is 20, where the middle as given would be 10. The rate is
  // frames over total time, 3 * 1000 / 70, not the mean of the single rates.
  for (const Case& c : cases) {
    FrameSummary s = summarise_frames(c.ms);
    EXPECT_EQ(s.frames, c.ms.size());
    EXPECT_DOUBLE_EQ(s.median_ms, c.median) << c.ms.size();
    EXPECT_DOUBLE_EQ(s.p95_ms, c.p95) << c.ms.size();
    EXPECT_NEAR(s.fps, c.fps, 1e-9) << c.ms.size();
  }
}

TEST(FrameMeter, TimesEachFrameFromTheSwapBeforeAndAveragesOverHalfASecond) {
  FrameMeter m;
  std::vector<FrameSample> seen;
  m.set_sink([&](const FrameSample& s) { seen.push_back(s); });
  m.frame_shown_at(100.0, 5.0, 1, 2, 1);  // starts the clocks only
  EXPECT_FALSE(m.has_sample());
  EXPECT_TRUE(seen.empty());
  // 0.02 s frames with 0.005 s of CPU each, then a slow one.
  for (int i = 1; i <= 30; ++i) m.frame_shown_at(100.0 + 0.02 * i, 5.0 + 0.005 * i, 40, 9000, 0.5f);
  // The loop ended at 100.6 s and 5.15 s of CPU, so this frame took 100 ms and 50 ms of CPU.
  m.frame_shown_at(100.6 + 0.1, 5.15 + 0.05, 41, 9001, 0.5f);
  ASSERT_EQ(seen.size(), 31u);
  EXPECT_NEAR(seen[0].frame_ms, 20, 1e-3);
  EXPECT_NEAR(seen[0].cpu_ms, 5, 1e-3);
  EXPECT_NEAR(seen[0].time, 0.02, 1e-9);
  EXPECT_NEAR(m.last().frame_ms, 100, 1e-3);
  EXPECT_NEAR(m.last().cpu_ms, 50, 1e-3);
  EXPECT_EQ(m.last().draw_calls, 41);
  // The window closed at 0.5 s holds the 25 frames of 20 ms (the first frame's own figures
  // show until then).
  EXPECT_NEAR(m.fps(), 50, 0.01);
  // The slow frame does not show here: with the five 20 ms frames before it, it fills only 0.2 s
  // of the next window.
  EXPECT_NEAR(m.mean_frame_ms(), 20, 0.01);
  EXPECT_NEAR(m.mean_cpu_ms(), 5, 0.01);
}

TEST(FrameMeter, ACpuClockThatStepsBackCountsAsNoTime) {
  FrameMeter m;
  m.frame_shown_at(1.0, 2.0, 0, 0, 1);
  // The difference is -0.5 s; it is held at exactly 0 instead of showing as -500 ms.
  m.frame_shown_at(1.016, 1.5, 0, 0, 1);
  EXPECT_EQ(m.last().cpu_ms, 0);
}

TEST(FrameLog, WritesTimeFrameCpuDrawsAndTrianglesOnOneLine) {
  FrameSample s;
  s.time = 1.25;
  s.frame_ms = 16.6667f;
  s.cpu_ms = 3.5f;
  s.draw_calls = 120;
  s.triangles = 45210;
  EXPECT_EQ(frame_log_line(s), "1.2500 16.667 3.500 120 45210");
}

TEST(Readout, ShowsTheRateTimesCountsAndScale) {
  FrameMeter m;
  EXPECT_EQ(readout_text(m), "-- FPS");
  m.frame_shown_at(0, 0, 0, 0, 1);
  m.frame_shown_at(0.025, 0.004, 310, 1234567, 0.5f);
  EXPECT_EQ(readout_text(m), "40.0 FPS  25.0 MS  CPU 4.0 MS  DRAWS 310  TRIS 1.23M  SCALE 0.50");
  // Counts and scale follow the newest frame at once, without waiting for the half-second window
  // to close.
  m.frame_shown_at(0.05, 0.008, 3, 45210, 1);
  EXPECT_NE(readout_text(m).find("TRIS 45.2K  SCALE 1.00"), std::string::npos) << readout_text(m);
}

TEST(Readout, BlockTextLightsTheGlyphsCellsInsideItsBacking) {
  UiDrawList list;
  // "8" lights 13 of its 15 cells; the lower-case letter uses the capital's glyph; '?' is a space.
  int width = draw_block_text(list, "8x?", 10, 20, 2, Color{1, 1, 1, 1});
  // At 2 pixels a cell, a glyph takes three cells and a gap, 8 pixels, and the backing adds one
  // more cell. The space takes width but adds no quads.
  EXPECT_EQ(width, 3 * 8 + 2);
  ASSERT_EQ(list.commands.size(), 1u);
  EXPECT_EQ(list.commands[0].index_count, list.indices.size());
  size_t quads = list.vertices.size() / 4;
  EXPECT_EQ(quads, 1u + 13u + 9u);  // the backing, "8", "X"
  for (const UiVertex& v : list.vertices) {
    EXPECT_GE(v.x, 10);
    EXPECT_LE(v.x, 10 + width);
    EXPECT_GE(v.y, 20);
    EXPECT_LE(v.y, 20 + 14);
  }
}

TEST(RenderScale, SoftwareRenderersDrawAtHalfScaleUnlessAsked) {
  // A request of 0 means no choice was made, so the renderer kind decides; other requests are held
  // to 0.1..1.
  EXPECT_FLOAT_EQ(pick_render_scale(0, true), 0.5f);
  EXPECT_FLOAT_EQ(pick_render_scale(0, false), 1.0f);
  EXPECT_FLOAT_EQ(pick_render_scale(0.75f, true), 0.75f);
  EXPECT_FLOAT_EQ(pick_render_scale(1, true), 1.0f);
  EXPECT_FLOAT_EQ(pick_render_scale(0.01f, false), 0.1f);
  EXPECT_FLOAT_EQ(pick_render_scale(3, false), 1.0f);
}

}  // namespace
}  // namespace fd
