// The whole game played by touch as in the whole-house playthrough: prints the peak resident
// memory, the simulated seconds (from the walk) and, per scene, the median and worst steady-clock
// time of the headless engine step. Not run by ctest; a failing walk exits non-zero.
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "tests/shell/content/whole_house_walk.h"

namespace {

using Durations = std::vector<std::chrono::nanoseconds>;

struct SceneFrames {
    std::vector<std::string> order;  // first appearance
    std::map<std::string, Durations> steps;
};

SceneFrames& Frames() {
    static SceneFrames frames;
    return frames;
}

class WholeHouseRun : public lumeko::testing::WholeHouseWalk {};

TEST_F(WholeHouseRun, PlaysTheWholeHouse) {
    engine_.ObserveFrames([](const std::string& scene, std::chrono::nanoseconds step) {
        auto [at, added] = Frames().steps.try_emplace(scene);
        if (added)
            Frames().order.push_back(scene);
        at->second.push_back(step);
    });
    ASSERT_NO_FATAL_FAILURE(PlayWholeHouse());
    engine_.ObserveFrames(nullptr);
}

double Milliseconds(std::chrono::nanoseconds d) {
    return std::chrono::duration<double, std::milli>(d).count();
}

void PrintFrameTable() {
    std::printf("\n| scene | frames | median | worst |\n|---|---|---|---|\n");
    for (const std::string& scene : Frames().order) {
        Durations steps = Frames().steps[scene];
        std::sort(steps.begin(), steps.end());
        // The engine starts in an unnamed empty scene until the first load.
        const std::string name = scene.empty() ? "(before the first load)" : "`" + scene + "`";
        std::printf("| %s | %zu | %.3f ms | %.2f ms |\n", name.c_str(), steps.size(),
                    Milliseconds(steps[steps.size() / 2]), Milliseconds(steps.back()));
    }
}

}  // namespace

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    const int failed = RUN_ALL_TESTS();
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    std::printf("peak resident memory: %.1f MB\n", static_cast<double>(usage.ru_maxrss) / 1024.0);
    PrintFrameTable();
    return failed;
}
