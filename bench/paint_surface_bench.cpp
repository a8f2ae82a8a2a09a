// The paint surface's plain algorithm against SketchSurface on a 1024 x 1024 picture with a
// 141 x 141 round brush along the same stroke: time per Draw (with its upload into the texture's
// CPU copy) and per completion check, and the ratios. Then the masks' per-frame work: the
// toilet's top-down fill (3000 pixels a frame) and the iron's fade, each frame with its upload
// (the changed rectangle for the fast core, the whole layer for the plain one).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/image.h"
#include "engine/render/texture.h"
#include "game/core/paint_mask.h"
#include "game/core/paint_masks.h"
#include "game/core/sketch_book_plain.h"
#include "game/core/sketch_surface.h"

namespace {

using engine::Image;
using engine::Rgba8;
using engine::Vec2;

constexpr int kSize = 1024;
constexpr int kBrush = 141;

// Built on the first call, which the benchmarks make while the clock is stopped or before their
// loop, so making the picture is not timed.
const Image& Picture() {
    static const Image image = [] {
        Image p(kSize, kSize);
        // Red and green repeat every 256 pixels. Alpha stays within 128 to 255, so no pixel is
        // transparent: x = 5, y = 3 gives 5 ^ 3 = 6 and alpha 134.
        for (int y = 0; y < kSize; ++y)
            for (int x = 0; x < kSize; ++x)
                p.At(x, y) = {static_cast<uint8_t>(x), static_cast<uint8_t>(y), 90,
                              static_cast<uint8_t>(128 + (x ^ y) % 128)};
        return p;
    }();
    return image;
}

const Image& Brush() {
    static const Image image = [] {
        Image b(kBrush, kBrush);
        // r is 70.5 and the test keeps pixel centres closer than 69.5. On the middle row x = 0
        // lies 70 away and is left out, x = 1 lies 69 away and is set, so the disc is 139 pixels
        // wide with a one-pixel rim around it.
        const float r = kBrush / 2.0f;
        for (int y = 0; y < kBrush; ++y)
            for (int x = 0; x < kBrush; ++x)
                if (std::hypot(x + 0.5f - r, y + 0.5f - r) < r - 1)
                    b.At(x, y) = {255, 255, 255, 255};
        return b;
    }();
    return image;
}

// A wavy stroke across the picture in 24-pixel steps (about what a finger moves per frame).
const std::vector<Vec2>& Stroke() {
    static const std::vector<Vec2> points = [] {
        std::vector<Vec2> p;
        // The 160 points run from x = 60 to x = 960, with y between 132 and 892. The brush
        // therefore hangs slightly over the left and right edges at the ends of the stroke, but
        // stays inside at the top and bottom.
        for (int i = 0; i < 160; ++i) {
            const float t = static_cast<float>(i) / 159.0f;
            p.push_back({60 + t * 900, 512 + 380 * std::sin(t * 12.0f)});
        }
        return p;
    }();
    return points;
}

// A rate is count divided by time, and kInvert turns it over, which leaves seconds per draw: 159
// draws in 0.318 s show as 0.002.
void PerDraw(benchmark::State& state, int64_t draws) {
    state.counters["s_per_draw"] = benchmark::Counter(
        static_cast<double>(draws), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

const SketchSurface::Settings& RowSettings(EPaintMaskRow row) {
    return GetPaintMaskRow(row).surface;
}

// The stroke benchmarks' argument: -1 the sofa's surface, otherwise a mask row.
SketchSurface::Settings StrokeSettings(const benchmark::State& state) {
    // The sign is tested before the cast, so -1 is never turned into a mask row.
    return state.range(0) < 0 ? SketchSurface::Settings{}
                              : RowSettings(static_cast<EPaintMaskRow>(state.range(0)));
}

void BM_PlainDraw(benchmark::State& state) {
    int64_t draws = 0;
    for (auto _ : state) {
        state.PauseTiming();
        // Drawing changes the surface, so each iteration gets a fresh one and repeats the same
        // work. It is built with the clock stopped.
        auto plain = std::make_unique<SketchBookPlain>(Picture(), Brush(), StrokeSettings(state));
        // The first point goes to DrawStart, so the timed loop begins at index 1 and a stroke of
        // 160 points counts as 159 draws.
        plain->DrawStart(Stroke().front());
        state.ResumeTiming();
        for (size_t i = 1; i < Stroke().size(); ++i)
            benchmark::DoNotOptimize(plain->Draw(Stroke()[i]));
        draws += static_cast<int64_t>(Stroke().size()) - 1;
    }
    PerDraw(state, draws);
}

void BM_FastDraw(benchmark::State& state) {
    int64_t draws = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto fast = std::make_unique<SketchSurface>(Picture(), Brush(), StrokeSettings(state));
        auto texture = engine::Texture::Create(Image(kSize, kSize));
        // The changes collected so far are then taken and dropped, still untimed, so the first
        // timed upload does not include them.
        fast->DrawStart(Stroke().front());
        (void)fast->TakeDirty();
        state.ResumeTiming();
        for (size_t i = 1; i < Stroke().size(); ++i) {
            benchmark::DoNotOptimize(fast->Draw(Stroke()[i]));
            UploadChanged(*fast, *texture);
        }
        draws += static_cast<int64_t>(Stroke().size()) - 1;
    }
    PerDraw(state, draws);
}

// The stroke is painted once before the loop. The loop just asks for the result, so every
// iteration checks the same partly painted surface.
void BM_PlainCheck(benchmark::State& state) {
    SketchBookPlain plain(Picture(), Brush(), SketchSurface::Settings{});
    plain.DrawStart(Stroke().front());
    for (const Vec2 p : Stroke())
        plain.Draw(p);
    for (auto _ : state) {
        benchmark::DoNotOptimize(plain.IsClear());
        benchmark::DoNotOptimize(plain.GetRate());
    }
}

void BM_FastCheck(benchmark::State& state) {
    SketchSurface fast(Picture(), Brush(), SketchSurface::Settings{});
    fast.DrawStart(Stroke().front());
    for (const Vec2 p : Stroke())
        fast.Draw(p);
    for (auto _ : state) {
        // This is the fast counterpart of IsClear, done with a product so that no division by zero
        // can occur. With 1 unmatched pixel, 98 matched ones are not enough and 99 are; with none
        // unmatched, a single matched pixel is enough.
        benchmark::DoNotOptimize(fast.Matched() > 98 * fast.Unmatched());
        benchmark::DoNotOptimize(fast.Rate());
        // Makes the compiler assume that memory has changed, so the counts are read again in each
        // iteration instead of once before the loop.
        benchmark::ClobberMemory();
    }
}

// Frame counters: seconds per frame and pixels uploaded per frame.
void PerFrame(benchmark::State& state, int64_t frames, int64_t uploaded) {
    state.counters["s_per_frame"] = benchmark::Counter(
        static_cast<double>(frames), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    // The lower bound of 1 avoids dividing by zero when no frame was counted.
    state.counters["px_uploaded_per_frame"] =
        static_cast<double>(uploaded) / static_cast<double>(std::max<int64_t>(frames, 1));
}

constexpr float kFrame = 1.0f / 60.0f;

// The iron's levels: 1 lowered by half the frame time before each frame, until at or below 0.
std::vector<float> IronLevels() {
    std::vector<float> levels;
    // The step is 1/120, so the list starts near 0.992 and has about 120 entries, two seconds of
    // frames. The level that reaches 0 or less is stored before the loop ends, so the fade is run
    // to its end.
    for (float level = 1 - 0.5f * kFrame;; level -= 0.5f * kFrame) {
        levels.push_back(level);
        if (level <= 0)
            break;
    }
    return levels;
}

void BM_PlainToiletFill(benchmark::State& state) {
    int64_t frames = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto plain =
            std::make_unique<SketchBookPlain>(Picture(), Brush(), RowSettings(EPaintMaskRow::Toilet));
        plain->BeginWalk();
        state.ResumeTiming();
        // The body runs before the test, so the step that finishes the walk counts as a frame too.
        do
            ++frames;
        while (!plain->StepWalk(ToiletStain::kFillPixelsPerFrame));
    }
    // This upload figure is calculated, not measured: a whole layer of 1,048,576 pixels for each
    // frame. Starting the product with the 64-bit frames keeps it out of int range limits.
    PerFrame(state, frames, frames * kSize * kSize);
}

void BM_FastToiletFill(benchmark::State& state) {
    int64_t frames = 0, uploaded = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto fast = std::make_unique<SketchSurface>(Picture(), Brush(), RowSettings(EPaintMaskRow::Toilet));
        auto texture = engine::Texture::Create(Image(kSize, kSize));
        (void)fast->TakeDirty();
        fast->BeginWalk();
        state.ResumeTiming();
        bool done = false;
        while (!done) {
            // The upload follows even the step that reports the end, so the last changed pixels
            // are included in the time and in the count.
            done = fast->StepWalk(ToiletStain::kFillPixelsPerFrame);
            uploaded += UploadChanged(*fast, *texture);
            ++frames;
        }
    }
    PerFrame(state, frames, uploaded);
}

void BM_PlainIronFade(benchmark::State& state) {
    // The levels are computed once, outside the loop, and BM_FastIronFade uses the same list, so
    // both fades run the same number of frames.
    const std::vector<float> levels = IronLevels();
    int64_t frames = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto plain = std::make_unique<SketchBookPlain>(Picture(), Brush(), RowSettings(EPaintMaskRow::Iron));
        plain->DrawStart(Stroke().front());
        for (const Vec2 p : Stroke())
            plain->Draw(p);
        plain->BeginFade();
        state.ResumeTiming();
        for (const float level : levels)
            plain->ApplyFadeLevel(level);
        frames += static_cast<int64_t>(levels.size());
    }
    PerFrame(state, frames, frames * kSize * kSize);
}

void BM_FastIronFade(benchmark::State& state) {
    const std::vector<float> levels = IronLevels();
    int64_t frames = 0, uploaded = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto fast = std::make_unique<SketchSurface>(Picture(), Brush(), RowSettings(EPaintMaskRow::Iron));
        auto texture = engine::Texture::Create(Image(kSize, kSize));
        // The stroke gives the fade something to work on. Its own changes are dropped before the
        // clock starts, so they are not charged to the first fade frame.
        fast->DrawStart(Stroke().front());
        for (const Vec2 p : Stroke())
            fast->Draw(p);
        (void)fast->TakeDirty();
        state.ResumeTiming();
        // Timed here, while BM_PlainIronFade calls it with the clock stopped. It is not counted in
        // frames, so its cost is spread over the levels.
        fast->BeginFade();  // the fade's start frame
        for (const float level : levels) {
            fast->ApplyFadeLevel(level);
            uploaded += UploadChanged(*fast, *texture);
        }
        fast->EndFade();
        frames += static_cast<int64_t>(levels.size());
    }
    PerFrame(state, frames, uploaded);
}

// -1 the sofa's surface, 1 the table's stain (cleared pixels), 5 the foam (revealed pixels).
BENCHMARK(BM_PlainDraw)->Arg(-1)->Arg(1)->Arg(5)->Unit(benchmark::kMillisecond);
// Keep these arguments the same as for BM_PlainDraw, and in step with the list in Finalize, which
// finds both runs by name and argument.
BENCHMARK(BM_FastDraw)->Arg(-1)->Arg(1)->Arg(5)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlainCheck)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FastCheck)->Unit(benchmark::kNanosecond);
BENCHMARK(BM_PlainToiletFill)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FastToiletFill)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlainIronFade)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FastIronFade)->Unit(benchmark::kMillisecond);

// Prints the runs as usual and then the plain / fast ratios.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        // The adjusted time is per iteration in the run's own unit, so it is brought to seconds
        // before it is stored. A later run with the same name replaces the earlier one.
        for (const Run& run : runs)
            times_[run.benchmark_name()] = run.GetAdjustedRealTime() * Scale(run.time_unit);
        ConsoleReporter::ReportRuns(runs);
    }
    void Finalize() override {
        ConsoleReporter::Finalize();
        // The stored times cover a whole stroke, but both sides make 159 draws, so the ratio also
        // holds for one step.
        for (const char* arg : {"-1", "1", "5"})
            Ratio((std::string("Draw (a stroke step with its upload), surface ") + arg).c_str(),
                  std::string("BM_PlainDraw/") + arg, std::string("BM_FastDraw/") + arg);
        Ratio("completion check (IsClear + GetRate)", "BM_PlainCheck", "BM_FastCheck");
        Ratio("toilet fill (a whole walk, every frame uploaded)", "BM_PlainToiletFill", "BM_FastToiletFill");
        Ratio("iron fade (the whole fade, every frame uploaded)", "BM_PlainIronFade", "BM_FastIronFade");
    }

private:
    // Needed because paired runs may use different units: 40 microseconds against 20 nanoseconds
    // become 4e-5 and 2e-8, a ratio of 2000.
    static double Scale(benchmark::TimeUnit unit) {
        switch (unit) {
            case benchmark::kNanosecond:
                return 1e-9;
            case benchmark::kMicrosecond:
                return 1e-6;
            case benchmark::kMillisecond:
                return 1e-3;
            default:
                return 1;
        }
    }
    void Ratio(const char* what, const std::string& plain, const std::string& fast) {
        // A benchmark left out by a filter has no time, and its ratio is skipped silently. The
        // count tests come first because operator[] would add a missing name with time 0.
        if (!times_.count(plain) || !times_.count(fast) || times_[fast] <= 0)
            return;
        std::printf("ratio %s: %.1fx\n", what, times_[plain] / times_[fast]);
    }
    std::map<std::string, double> times_;
};

}  // namespace

int main(int argc, char** argv) {
    // Takes the library's own flags out of argv and has to run before the benchmarks start. This
    // main exists to pass in the RatioReporter.
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
