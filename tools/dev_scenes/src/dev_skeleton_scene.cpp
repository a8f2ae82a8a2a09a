/*
 * Draws a contact sheet of one skeleton file: a row per animation, with a column for each sampled
 * fraction of its duration. Build works in two passes. It first creates every posed skeleton at
 * the origin and measures the poses, then derives one common scale and moves each skeleton into
 * its cell. The rows and names vectors run in parallel, so whatever adds a row must add a name
 * too. The skeleton path and the skin can be replaced through the application's extra settings.
 */
#include "tools/dev_scenes/dev_skeleton_scene.h"

#include <algorithm>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/image.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/platform/application.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"
#include "engine/skeleton/skeleton_animation.h"
#include "engine/skeleton/skeleton_renderer.h"
#include "engine/text/text_renderer.h"

namespace tools {
namespace {

using engine::Color;
using engine::Vec2;
using engine::Vec3;

// Column k shows the pose at kFractions[k] of the duration. The header loop indexes this table up
// to kColumns, so the two must change together.
constexpr float kFractions[] = {0, 0.25f, 0.5f, 0.75f, 1};
constexpr int kColumns = 5;
// World units. Half of the height becomes the camera's orthographic size, and the width fits a
// 16:9 picture.
constexpr float kViewWidth = 12.8f, kViewHeight = 7.2f;
constexpr float kLabelWidth = 2.2f;    // the animation names' column
constexpr float kHeaderHeight = 0.7f;  // file name and the percentages
constexpr float kMargin = 0.15f;
constexpr float kFill = 0.88f;  // of a cell the skeleton may cover

// Falls back both when no Application service is registered and when the key has no value. A
// setting that is present but empty is returned as it is.
std::string Setting(engine::Scene& scene, const char* key, std::string fallback) {
    auto* application = scene.GetEngine().FindService<engine::Application>();
    if (application == nullptr)
        return fallback;
    std::optional<std::string> value = application->ExtraSetting(key);
    return value ? *value : fallback;
}

// Returns the renderer so that a caller can still move the pivot; the left-aligned labels do this
// to make their position mean the left edge.
engine::TextRenderer& AddLabel(engine::Scene& scene, const std::string& text, Vec2 at, Vec2 size, int px,
                               engine::HorizontalAlign align) {
    engine::Object& o = scene.CreateObject("label");
    o.SetPosition(Vec3(at));
    auto& label = o.AddComponent<engine::TextRenderer>();
    engine::TextStyle style;
    style.font = "NotoSans-Bold";
    style.sizePx = px;
    style.bestFit = true;  // long animation names shrink instead of running out of the column
    style.bestFitMinPx = 10;
    // The upper limit equals the requested size, so best fit can shrink a label down to 10 px but
    // not enlarge it.
    style.bestFitMaxPx = px;
    style.color = {0.2f, 0.22f, 0.3f, 1};
    style.horizontal = align;
    style.vertical = engine::VerticalAlign::Middle;
    label.SetStyle(style);
    label.SetSize(size);
    label.SetText(text);
    label.SetSortingOrder(30);
    return label;
}

void AddCellBackground(engine::Scene& scene, const std::shared_ptr<engine::Texture>& white, Vec2 centre,
                       Vec2 size) {
    engine::Object& o = scene.CreateObject("cell");
    o.SetPosition(Vec3(centre));
    // The one-pixel sprite is made to span one unit, so the scale is directly the cell's size in
    // world units.
    o.SetLocalScale({size.x, size.y, 1});
    auto& r = o.AddComponent<engine::SpriteRenderer>(engine::Sprite::FromTexture(white, 1));
    r.SetColor({1, 1, 1, 0.55f});
    // Far below the labels at 30, so the translucent panel does not cover the text.
    r.SetSortingOrder(-10);
}

// Two decimals, so a duration of 1.5 reads "1.50 s".
std::string Seconds(float seconds) {
    char text[32];
    std::snprintf(text, sizeof text, "%.2f s", static_cast<double>(seconds));
    return text;
}

void Build(engine::Scene& scene) {
    auto& camera = scene.CreateObject("Main Camera").AddComponent<engine::Camera>();
    camera.Owner().SetPosition({0, 0, -10});
    camera.SetOrthographicSize(kViewHeight * 0.5f);
    camera.SetBackground({0.86f, 0.88f, 0.9f, 1});

    const std::string path = Setting(scene, "skeleton", kDevSkeletonDefaultData);
    const std::string skin = Setting(scene, "skin", "");

    // One skeleton per cell, all frozen (time scale 0) at their moment.
    struct Cell {
        engine::Object* object;
        engine::SkeletonRenderer* renderer;
    };
    // rows[r] holds the cells of names[r]. The cells point at objects created in the scene and are
    // used only while Build runs.
    std::vector<std::vector<Cell>> rows;
    std::vector<std::string> names;
    // Creates one posed skeleton, still at the origin with its scale untouched. The measuring pass
    // below depends on that, so placing must not happen here.
    auto addCell = [&](std::vector<Cell>& row, const std::shared_ptr<const engine::SkeletonData>& data,
                       const std::string& animation, float time) {
        engine::Object& o = scene.CreateObject(animation.empty() ? "setup" : animation);
        auto& skeleton = o.AddComponent<engine::SkeletonAnimation>(data);
        if (!skin.empty())
            skeleton.SetSkin(skin);
        // With time standing still, the track time set next remains the displayed moment.
        skeleton.SetTimeScale(0);
        if (!animation.empty())
            skeleton.SetAnimation(0, animation, false).SetTrackTime(time);
        row.push_back({&o, &o.AddComponent<engine::SkeletonRenderer>()});
    };

    // This object only loads the file and gets no renderer. Its data pointer is handed to each
    // cell, so the path is set once however many cells there are.
    engine::Object& loader = scene.CreateObject("data");
    auto& first = loader.AddComponent<engine::SkeletonAnimation>();
    first.SetDataPath(path);
    const std::shared_ptr<const engine::SkeletonData> data = first.DataPtr();
    for (const auto& animation : data->animations) {
        names.push_back(animation.name + "\n" + Seconds(animation.duration));
        rows.emplace_back();
        // An animation of 2 s gives cells at 0, 0.5, 1, 1.5 and 2 s.
        for (float f : kFractions)
            addCell(rows.back(), data, animation.name, f * animation.duration);
    }
    // A file without animations still gets one row with a single cell. This also keeps rows.size()
    // above zero for the division that yields cellHeight.
    if (rows.empty()) {
        names.push_back("(set-up pose:\nno animations)");
        rows.emplace_back();
        addCell(rows.back(), data, "", 0);
    }

    // Every cell at the same scale and with its origin at the same place in the cell: the union
    // of all poses' bounds, measured with the objects at the origin.
    engine::Rect all{};
    bool any = false;
    for (const auto& row : rows)
        for (const Cell& c : row) {
            const engine::Rect b = c.renderer->WorldBounds();
            // Only a box empty in both directions is skipped; a flat pose with some width or
            // height still counts.
            if (b.width <= 0 && b.height <= 0)
                continue;
            // The first box replaces the zero rectangle instead of being joined with it, since a
            // union would drag the origin into the result.
            all = any ? engine::Union(all, b) : b;
            any = true;
        }
    // With nothing measurable, a unit box standing on the origin keeps the scale and the offsets
    // finite.
    if (!any)
        all = {-0.5f, 0, 1, 1};

    // (12.8 - 2.2 - 0.3) / 5 gives columns 2.06 wide. With three rows the height is (7.2 - 0.7 -
    // 0.15) / 3, about 2.12.
    const float cellWidth = (kViewWidth - kLabelWidth - kMargin * 2) / kColumns;
    const float cellHeight = (kViewHeight - kHeaderHeight - kMargin) / static_cast<float>(rows.size());
    // The tighter direction decides. For bounds of 2 by 4 in those cells, the width allows 0.91
    // and the height 0.47, so 0.47 is used for all. The lower limit of 1e-3 prevents a division by
    // zero for flat bounds.
    const float scale = std::min(cellWidth * kFill / std::max(all.width, 1e-3f),
                                 cellHeight * kFill / std::max(all.height, 1e-3f));
    // The grid starts at x = -6.4 + 0.15 + 2.2 = -4.05, right after the name column, and its top
    // is at y = 3.6 - 0.7 = 2.9.
    const float left = -kViewWidth * 0.5f + kMargin + kLabelWidth;
    const float top = kViewHeight * 0.5f - kHeaderHeight;

    auto white = engine::Texture::Create(engine::Image(1, 1, {255, 255, 255, 255}));
    AddLabel(scene, path + (skin.empty() ? "" : "  (skin " + skin + ")"),
             {-kViewWidth * 0.5f + kMargin, top + 0.45f}, {kViewWidth - 2 * kMargin, 0.4f}, 24,
             engine::HorizontalAlign::Left)
        .SetPivot({0, 0.5f});
    for (int column = 0; column < kColumns; ++column)
        AddLabel(scene, std::to_string(static_cast<int>(kFractions[column] * 100)) + " %",
                 {left + (static_cast<float>(column) + 0.5f) * cellWidth, top + 0.15f}, {cellWidth, 0.3f}, 20,
                 engine::HorizontalAlign::Center);
    for (size_t r = 0; r < rows.size(); ++r) {
        // Rows run downwards from the header, each centred half a cell below its upper edge.
        const float centreY = top - (static_cast<float>(r) + 0.5f) * cellHeight;
        AddLabel(scene, names[r], {-kViewWidth * 0.5f + kMargin, centreY},
                 {kLabelWidth - kMargin, std::min(cellHeight * 0.9f, 0.8f)}, 22,
                 engine::HorizontalAlign::Left)
            .SetPivot({0, 0.5f});
        // Runs over the row's own size rather than kColumns, because the set-up pose row has just
        // one cell.
        for (size_t column = 0; column < rows[r].size(); ++column) {
            const Vec2 centre{left + (static_cast<float>(column) + 0.5f) * cellWidth, centreY};
            AddCellBackground(scene, white, centre, {cellWidth - 0.06f, cellHeight - 0.06f});
            engine::Object& o = *rows[r][column].object;
            o.SetLocalScale({scale, scale, 1});
            // Puts the centre of the scaled common bounds on the cell's centre. With a bounds
            // centre of (0, 2) and scale 0.47, the origin lands 0.94 below it, the same in every
            // cell, so movement between poses stays visible.
            o.SetPosition(Vec3(centre - all.Center() * scale));
        }
    }
    engine::LogInfo("dev_skeleton: " + path + ", " + std::to_string(data->animations.size()) +
                    " animations, scale " + std::to_string(scale));
}

}  // namespace

void RegisterDevSkeletonScene(engine::Engine& engine) {
    engine.RegisterScene("dev_skeleton", Build);
}

}  // namespace tools
