// Steady-state cost of the tween manager with the game's reserved load: 1250 looping tweens
// and 312 looping sequences of three children each, advanced one 60 Hz frame at a time.

#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <memory>
#include <new>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/object.h"
#include "engine/tween/builders.h"
#include "engine/tween/object_tweens.h"
#include "engine/tween/tween_manager.h"

namespace {

// Every heap allocation of the process, so the frame loop can show it makes none.
std::atomic<long long> allocations{0};

void* Allocate(std::size_t size) {
    allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
    throw std::bad_alloc();
}

// Out of line so the compiler does not pair the replaced operators with malloc/free itself.
[[gnu::noinline]] void Release(void* p) noexcept { std::free(p); }

}  // namespace

void* operator new(std::size_t size) { return Allocate(size); }
void* operator new[](std::size_t size) { return Allocate(size); }
void operator delete(void* p) noexcept { Release(p); }
void operator delete[](void* p) noexcept { Release(p); }
void operator delete(void* p, std::size_t) noexcept { Release(p); }
void operator delete[](void* p, std::size_t) noexcept { Release(p); }

namespace {

constexpr int kTweens = 1250;
constexpr int kSequences = 312;
constexpr int kChildren = 3;
constexpr float kFrame = 1.0f / 60;

struct Load {
    engine::Engine engine;
    std::vector<float> values = std::vector<float>(kTweens);
    std::vector<engine::Object*> objects;

    Load() {
        using namespace engine;
        TweenManager& m = engine.Tweens();
        m.SetCapacity(kTweens + kSequences * kChildren, kSequences);
        for (int i = 0; i < kTweens; ++i) {
            const float duration = 0.5f + static_cast<float>(i % 7) * 0.25f;
            if (i % 2 == 0) {
                float* v = &values[static_cast<size_t>(i)];
                tween::ToFloat(m, [v] { return *v; }, [v](float x) { *v = x; }, 1, duration)
                    .SetLoops(-1, LoopType::Yoyo);
            } else {
                Object& o = engine.CreateObject("mover");
                objects.push_back(&o);
                tween::Move(m, o, {static_cast<float>(i % 13), 2, 0}, duration).SetLoops(-1, LoopType::Yoyo);
            }
        }
        for (int i = 0; i < kSequences; ++i) {
            Object& o = engine.CreateObject("pulse");
            objects.push_back(&o);
            tween::Sequence(m)
                .Append(tween::Scale(m, o, 1.1f, 0.3f))
                .Append(tween::Scale(m, o, 1.0f, 0.3f))
                .Join(tween::LocalRotateZ(m, o, 15, 0.3f))
                .AppendCallback([] {})
                .AppendInterval(0.2f + static_cast<float>(i % 5) * 0.1f)
                .SetLoops(-1);
        }
    }
};

void BM_TweenFrame(benchmark::State& state) {
    Load load;
    engine::TweenManager& m = load.engine.Tweens();
    for (int i = 0; i < 240; ++i) m.Update(kFrame, kFrame);  // warm up: every loop has wrapped
    const long long before = allocations.load();
    for (auto _ : state) m.Update(kFrame, kFrame);
    const long long made = allocations.load() - before;
    state.counters["allocs_per_frame"] =
        benchmark::Counter(static_cast<double>(made) / static_cast<double>(state.iterations()));
    state.counters["alive"] = m.ActiveCount();
}
BENCHMARK(BM_TweenFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
