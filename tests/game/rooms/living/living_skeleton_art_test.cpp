#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/core/object.h"
#include "engine/skeleton/skeleton_animation.h"
#include "engine/skeleton/skeleton_data.h"
#include "engine/skeleton/skeleton_pose.h"
#include "tests/support/test_engine.h"

// The living room's skeletons: every name the game's code plays is in the data, every name the
// data uses is defined, and the animations that carry an activity's feedback visibly change.
namespace {

using engine::Vec2;
using nlohmann::json;

const std::string kPot = "game01_livingroom/source/01_pot/";
const std::string kExport = "game01_livingroom/source/export/";
const std::string kSofa = "game01_livingroom/source/02_sofa/";
const std::string kFrame = "game01_livingroom/source/03_frame/";
const std::string kHub = "game01_livingroom/source/00_contents/";
const char* const kKinds[] = {"pansy", "tulip", "white"};

std::string DataRoot() {
    return std::string(LUMEKO_SOURCE_DIR) + "/data/";
}

std::string ReadData(const std::string& path) {
    std::ifstream file(DataRoot() + path + ".json");
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

std::shared_ptr<const engine::SkeletonData> Load(const std::string& path) {
    std::vector<std::string> problems;
    auto data = engine::ParseSkeletonData(ReadData(path), &problems);
    EXPECT_NE(data, nullptr) << path;
    for (const auto& problem : problems)
        ADD_FAILURE() << path << ": " << problem;
    return data;
}

struct Box {
    Vec2 min{1e9f, 1e9f}, max{-1e9f, -1e9f};
    float Width() const { return max.x - min.x; }
    float Height() const { return max.y - min.y; }
    float Area() const { return Width() > 0 && Height() > 0 ? Width() * Height() : 0; }
};

/// One skeleton posed the way a scene poses it: a skin, then an animation held at a time
/// (none: the set-up pose, as a skeleton that nothing has played yet).
class Posed {
public:
    explicit Posed(const std::string& path)
        : skeleton_(object_.AddComponent<engine::SkeletonAnimation>(Load(path))) {
        skeleton_.SetTimeScale(0);
    }

    Posed& Skin(const std::string& skin) {
        EXPECT_TRUE(skeleton_.SetSkin(skin)) << skin;
        return *this;
    }
    Posed& Attach(const std::string& slot, const std::string& attachment) {
        EXPECT_TRUE(skeleton_.SetAttachment(slot, attachment)) << slot;
        return *this;
    }
    Posed& At(const std::string& animation, float time) {
        skeleton_.SetAnimation(0, animation, false).SetTrackTime(time);
        return *this;
    }

    /// The corners of what the slot draws now; empty when it draws nothing.
    std::vector<Vec2> Quad(const std::string& slot) const {
        const int index = skeleton_.Data().FindSlot(slot);
        EXPECT_GE(index, 0) << slot;
        const engine::SkeletonPose& pose = skeleton_.CurrentPose();
        if (index < 0 || !Drawn(pose, index))
            return {};
        Vec2 corners[4];
        pose.Corners(index, corners);
        return {corners, corners + 4};
    }
    /// What the slots draw (none named: every slot), in the object's space.
    Box Bounds(const std::vector<std::string>& slots = {}) const {
        Box box;
        const engine::SkeletonPose& pose = skeleton_.CurrentPose();
        for (int i = 0; i < static_cast<int>(pose.slots.size()); ++i) {
            const std::string& name = skeleton_.Data().slots[i].name;
            if (!slots.empty() && std::find(slots.begin(), slots.end(), name) == slots.end())
                continue;
            if (!Drawn(pose, i))
                continue;
            Vec2 corners[4];
            pose.Corners(i, corners);
            for (Vec2 c : corners) {
                box.min = {std::min(box.min.x, c.x), std::min(box.min.y, c.y)};
                box.max = {std::max(box.max.x, c.x), std::max(box.max.y, c.y)};
            }
        }
        return box;
    }

private:
    /// Something visible: a picture, not transparent, not scaled to nothing.
    static bool Drawn(const engine::SkeletonPose& pose, int slot) {
        if (pose.slots[slot].attachment == nullptr || pose.slots[slot].color.a <= 0.01f)
            return false;
        Vec2 c[4];
        pose.Corners(slot, c);
        const float area =
            std::abs((c[1].x - c[0].x) * (c[3].y - c[0].y) - (c[1].y - c[0].y) * (c[3].x - c[0].x));
        return area > 1e-4f;
    }

    lumeko::testing::TestEngine engine_;
    engine::Object& object_ = engine_->CreateObject("skeleton");
    engine::SkeletonAnimation& skeleton_;
};

float Gap(const std::vector<Vec2>& a, const std::vector<Vec2>& b) {
    if (a.empty() != b.empty())
        return 1;  // shown at one time only
    float gap = 0;
    for (size_t i = 0; i < a.size(); ++i)
        gap = std::max(gap, std::hypot(a[i].x - b[i].x, a[i].y - b[i].y));
    return gap;
}

float EdgeAngle(const std::vector<Vec2>& quad) {
    return std::atan2(quad[1].y - quad[0].y, quad[1].x - quad[0].x) * 57.29578f;
}

// ---- names -------------------------------------------------------------------------------------

struct NamesCase {
    std::string path;
    std::string name;  // the data's name, which scenes and tests compare
    std::vector<std::string> animations, skins, slots, attachments;
};

std::vector<NamesCase> NamesTheCodeUses() {
    std::vector<NamesCase> cases;
    for (const char* kind : kKinds) {
        cases.push_back({kPot + "pot_grow_" + kind + "_SkeletonData",
                         std::string("pot_grow_") + kind,
                         {"pot/grow"},
                         {},
                         {},
                         {}});
        cases.push_back({kPot + "pot_seed_" + kind + "_SkeletonData",
                         std::string("pot_seed_") + kind,
                         {"idle", "plant"},
                         {},
                         {},
                         {}});
        cases.push_back({kExport + "pot_e_flower_" + kind + "_SkeletonData",
                         std::string("pot_") + kind,
                         {"living_contents/clean", "living_contents/dirty", "pot/bloom", "pot/ending"},
                         {"default", "old_1"},
                         {},
                         {}});
    }
    cases.push_back({kPot + "pot_bug_SkeletonData", "pot_bug", {"idle", "touch"}, {}, {}, {}});
    cases.push_back({kPot + "sun_SkeletonData",
                     "sun",
                     {"game01_livingroom/idle", "game01_livingroom/light"},
                     {},
                     {},
                     {}});
    cases.push_back({kPot + "sun_rainbow_SkeletonData", "rainbow", {"rainbow", "ending"}, {}, {}, {}});
    cases.push_back({kFrame + "frame_SkeletonData",
                     "frame",
                     {"frame/move", "frame/sparkle"},
                     {"default", "family", "party", "winter"},
                     {"glass"},
                     {"glass"}});
    cases.push_back({kHub + "living_contents_frame_SkeletonData",
                     "frame",
                     {"living_contents/clean", "living_contents/dirty"},
                     {"default", "family", "party", "winter"},
                     {},
                     {}});
    cases.push_back({kSofa + "sofa_vacuum", "sofa_vacuum", {"idle", "on"}, {}, {}, {}});
    cases.push_back({kSofa + "sofa_roller", "sofa_roller", {"idle", "move_01"}, {}, {}, {}});
    return cases;
}

std::set<std::string> Names(const json& list) {
    std::set<std::string> names;
    for (const auto& entry : list)
        names.insert(entry.value("name", ""));
    return names;
}

TEST(LivingSkeletonArt, EveryNameTheCodePlaysIsInTheData) {
    for (const NamesCase& c : NamesTheCodeUses()) {
        SCOPED_TRACE(c.path);
        const json data = json::parse(ReadData(c.path), nullptr, false);
        ASSERT_FALSE(data.is_discarded());
        EXPECT_EQ(data.value("name", ""), c.name);
        const auto animations = Names(data["animations"]);
        for (const auto& name : c.animations)
            EXPECT_TRUE(animations.count(name)) << "animation " << name;
        const auto skins = Names(data["skins"]);
        for (const auto& name : c.skins)
            EXPECT_TRUE(skins.count(name)) << "skin " << name;
        const auto slots = Names(data["slots"]);
        for (const auto& name : c.slots)
            EXPECT_TRUE(slots.count(name)) << "slot " << name;
        for (const auto& name : c.attachments)
            EXPECT_TRUE(data["attachments"].contains(name)) << "attachment " << name;
    }
}

bool PictureExists(const std::string& picture) {
    for (const char* ext : {".svg", ".png"})
        if (std::filesystem::exists(DataRoot() + picture + ext))
            return true;
    return false;
}

// An unknown name draws nothing at run time (logged once); here it fails by name.
TEST(LivingSkeletonArt, EveryNameTheDataUsesIsDefined) {
    for (const NamesCase& c : NamesTheCodeUses()) {
        SCOPED_TRACE(c.path);
        const json data = json::parse(ReadData(c.path), nullptr, false);
        ASSERT_FALSE(data.is_discarded());
        ASSERT_TRUE(data.contains("attachments")) << "drawn in parts";
        const json& attachments = data["attachments"];
        const auto bones = Names(data["bones"]);
        const auto slots = Names(data["slots"]);
        auto defined = [&](const json& name, const json& skinPictures) {
            return name.is_null() || attachments.contains(name.get<std::string>()) ||
                   skinPictures.contains(name.get<std::string>());
        };
        const json none = json::object();
        for (const auto& [name, a] : attachments.items())
            EXPECT_TRUE(PictureExists(a.value("picture", ""))) << name << ": " << a.value("picture", "");
        for (const auto& slot : data["slots"]) {
            EXPECT_TRUE(bones.count(slot.value("bone", ""))) << slot;
            EXPECT_TRUE(defined(slot["attachment"], none)) << slot;
        }
        for (const auto& skin : data["skins"]) {
            const json& pictures = skin.contains("pictures") ? skin["pictures"] : none;
            for (const auto& [name, p] : pictures.items())
                EXPECT_TRUE(PictureExists(p.value("picture", ""))) << name;
            if (!skin.contains("attachments"))
                continue;
            for (const auto& [slot, name] : skin["attachments"].items()) {
                EXPECT_TRUE(slots.count(slot)) << skin["name"] << ": " << slot;
                EXPECT_TRUE(defined(name, pictures)) << skin["name"] << ": " << name;
            }
        }
        for (const auto& animation : data["animations"]) {
            SCOPED_TRACE(animation.value("name", ""));
            if (animation.contains("bones"))
                for (const auto& [bone, timelines] : animation["bones"].items())
                    EXPECT_TRUE(bones.count(bone)) << bone;
            if (!animation.contains("slots"))
                continue;
            for (const auto& [slot, timelines] : animation["slots"].items()) {
                EXPECT_TRUE(slots.count(slot)) << slot;
                if (timelines.contains("attachment"))
                    for (const auto& key : timelines["attachment"])
                        EXPECT_TRUE(defined(key["name"], none)) << key;
            }
        }
    }
}

// ---- motion ------------------------------------------------------------------------------------

struct MotionCase {
    std::string path, skin, animation, slot;
    float from, to;
};

// A part that must look different between two moments of the animation that carries the
// feedback (the old placeholder showed one still picture all along).
TEST(LivingSkeletonArt, FeedbackAnimationsMoveTheirParts) {
    std::vector<MotionCase> cases = {
        {kPot + "pot_bug_SkeletonData", "", "idle", "leg0", 0, 0.25f},
        {kPot + "pot_bug_SkeletonData", "", "idle", "body", 0, 0.25f},
        {kPot + "pot_bug_SkeletonData", "", "touch", "leg1", 0, 0.05f},
        {kPot + "pot_bug_SkeletonData", "", "touch", "wing", 0, 0.05f},
        {kPot + "sun_SkeletonData", "", "game01_livingroom/idle", "rays", 0, 1.0f},
        {kPot + "sun_SkeletonData", "", "game01_livingroom/idle", "eyeL", 0, 1.28f},
        {kPot + "sun_SkeletonData", "", "game01_livingroom/light", "rays", 0, 0.25f},
        {kPot + "sun_rainbow_SkeletonData", "", "rainbow", "wedge5", 0.3f, 1.0f},
        {kPot + "sun_rainbow_SkeletonData", "", "rainbow", "wedge2", 0.3f, 0.6f},
        {kPot + "sun_rainbow_SkeletonData", "", "ending", "star0", 0.1f, 0.3f},
        {kFrame + "frame_SkeletonData", "party", "frame/move", "body", 0.22f, 0.6f},
        {kFrame + "frame_SkeletonData", "party", "frame/move", "photo", 0.22f, 0.6f},
        {kFrame + "frame_SkeletonData", "party", "frame/sparkle", "shine", 0.2f, 0.5f},
        {kHub + "living_contents_frame_SkeletonData", "party", "living_contents/clean", "glint", 0, 0.5f},
        {kHub + "living_contents_frame_SkeletonData", "", "living_contents/dirty", "body", 0, 1.0f},
        {kSofa + "sofa_vacuum", "", "on", "body", 0, 0.05f},
        {kSofa + "sofa_vacuum", "", "on", "nozzle", 0, 0.05f},
        {kSofa + "sofa_vacuum", "", "on", "swirl", 0, 0.1f},
        {kSofa + "sofa_roller", "", "move_01", "stripe2", 0, 0.25f},
    };
    for (const char* kind : kKinds) {
        cases.push_back({kPot + "pot_seed_" + kind + "_SkeletonData", "", "plant", "body", 0, 0.2f});
        cases.push_back({kPot + "pot_seed_" + kind + "_SkeletonData", "", "plant", "seed1", 0, 0.3f});
        cases.push_back({kPot + "pot_seed_" + kind + "_SkeletonData", "", "idle", "body", 0, 0.15f});
        cases.push_back({kPot + "pot_grow_" + kind + "_SkeletonData", "", "pot/grow", "leaf2", 0.4f, 1.8f});
        cases.push_back(
            {kExport + "pot_e_flower_" + kind + "_SkeletonData", "", "pot/ending", "petal0", 0, 0.75f});
        cases.push_back({kExport + "pot_e_flower_" + kind + "_SkeletonData", "old_1", "living_contents/dirty",
                         "stink1", 0, 1});
    }
    for (const MotionCase& c : cases) {
        SCOPED_TRACE(c.path + " " + c.animation + " " + c.slot);
        Posed a(c.path), b(c.path);
        if (!c.skin.empty()) {
            a.Skin(c.skin);
            b.Skin(c.skin);
        }
        const auto early = a.At(c.animation, c.from).Quad(c.slot);
        const auto late = b.At(c.animation, c.to).Quad(c.slot);
        EXPECT_FALSE(early.empty() && late.empty()) << "drawn at neither time";
        EXPECT_GT(Gap(early, late), 0.02f) << "still between " << c.from << " s and " << c.to << " s";
    }
}

TEST(LivingSkeletonArt, TheNewPaneRocksWithTheFrame) {
    for (float t : {0.08f, 0.22f, 0.36f}) {
        SCOPED_TRACE(t);
        Posed frame(kFrame + "frame_SkeletonData");
        frame.Skin("party").Attach("glass", "glass").At("frame/move", t);
        const auto body = frame.Quad("body"), glass = frame.Quad("glass");
        ASSERT_FALSE(glass.empty()) << "the pane the scene puts in is drawn by the frame";
        EXPECT_GT(std::abs(EdgeAngle(body)), 0.5f) << "the frame is tilted";
        EXPECT_NEAR(EdgeAngle(glass), EdgeAngle(body), 0.05f) << "and its glass with it";
    }
}

// ---- growth and bloom --------------------------------------------------------------------------

// Watering scrubs the growth from 0 to its end; the plant must come up gradually.
TEST(LivingSkeletonArt, SproutsAreSmallEarlyAndNearlyFullLate) {
    for (const char* kind : kKinds) {
        SCOPED_TRACE(kind);
        const std::string path = kPot + "pot_grow_" + kind + "_SkeletonData";
        const Box early = Posed(path).At("pot/grow", 0.2f * 2).Bounds();
        const Box late = Posed(path).At("pot/grow", 0.9f * 2).Bounds();
        const Box full = Posed(path).At("pot/grow", 2).Bounds();
        EXPECT_GT(early.Area(), 0) << "a sprout shows from the first watering";
        EXPECT_LT(early.Height(), 0.5f * full.Height());
        EXPECT_LT(early.Area(), 0.35f * late.Area());
        EXPECT_GT(late.Height(), 0.9f * full.Height());
        EXPECT_FALSE(Posed(path).At("pot/grow", 0.9f * 2).Quad("leaf3").empty())
            << "every leaf is out by 90 %";
        EXPECT_TRUE(Posed(path).At("pot/grow", 0.2f * 2).Quad("leaf3").empty()) << "leaf by leaf";
    }
}

// The sun scene shows each flower with nothing played and its time frozen until the beam
// lights it; "pot/bloom" is then scrubbed, and "pot/ending" follows the finished bloom.
TEST(LivingSkeletonArt, FlowersAreClosedBudsUntilTheBeamOpensThem) {
    for (const char* kind : kKinds) {
        SCOPED_TRACE(kind);
        const std::string path = kExport + "pot_e_flower_" + kind + "_SkeletonData";
        std::vector<std::string> head = {"sepals", "budcase", "centre"};
        for (int i = 0; i < 8; ++i)
            head.push_back("petal" + std::to_string(i));
        head.resize(3 + (std::string(kind) == "white" ? 8 : 5));
        Posed waiting(path);
        const Box bud = waiting.Bounds(head);
        const Box open = Posed(path).At("pot/bloom", 1).Bounds(head);
        EXPECT_FALSE(waiting.Quad("budcase").empty()) << "the green bud case";
        EXPECT_TRUE(waiting.Quad("centre").empty()) << "no open heart yet";
        EXPECT_LT(bud.Width(), 0.8f * open.Width());
        EXPECT_LT(bud.Height(), open.Height());

        Posed first(path);
        EXPECT_LT(Gap(first.At("pot/bloom", 0).Quad("petal0"), waiting.Quad("petal0")), 1e-3f)
            << "the first lit frame starts from the bud";
        for (const char* after : {"pot/ending", "living_contents/clean"}) {
            Posed bloomed(path);
            bloomed.At(after, 0);
            EXPECT_TRUE(bloomed.Quad("budcase").empty()) << after;
            EXPECT_FALSE(bloomed.Quad("centre").empty()) << after;
            EXPECT_GT(bloomed.Bounds(head).Width(), 0.9f * open.Width()) << after << " keeps the bloom open";
        }
        Posed old(path);
        old.Skin("old_1").At("living_contents/dirty", 1);
        EXPECT_FALSE(old.Quad("old").empty());
        EXPECT_TRUE(old.Quad("petal0").empty()) << "the dead plant only";
    }
}

}  // namespace
