/*
 * Makes a web stretch and give way stage by stage by moving the centre vertex of its mesh. While
 * held, the centre follows the given point; each time that point passes the hold radius the web
 * slips free and one pull is counted. Pulls against maxDistance give a ratio that picks the stage
 * picture, and a ratio of 1 hides the web.
 */
#include <algorithm>
#include <string>

#include "engine/core/log.h"
#include "engine/core/object.h"
#include "framework/sound/sound_manager.h"
#include "game/core/game_sounds.h"
#include "game/rooms/garden/dog_in_tools.h"

using engine::Vec2;
using engine::Vec3;

void SpiderWeb::Init(std::function<void()> action) {
    if (!initialised_) {
        initialised_ = true;
        for (Vec3& v : vertices)
            v = v * size;
        if (!renderer)
            renderer = Owner().GetComponent<engine::MeshRenderer>();
        mesh = std::make_shared<engine::Mesh>();
        mesh->SetVertices(vertices);
        mesh->SetTriangles(triangles);
        mesh->SetUvs(uvs);
        if (renderer)
            renderer->SetMesh(mesh);
        ChangeMaterial(0);
    }
    isMove = false;
    distance = 0;
    ratio = 0;
    callback = std::move(action);
}

// Counts the stages whose start lies below the ratio. With 4 pictures, 0 gives 0, 0.25 gives 1 and
// 0.3 gives 2.
int SpiderWeb::StageIndex() const {
    const int n = static_cast<int>(material.size());
    int index = 0;
    for (int i = 0; i < n; ++i)
        if (static_cast<float>(i) / static_cast<float>(n) < ratio)
            ++index;
    return index;
}

void SpiderWeb::Relax() {
    if (vertices.size() > kCentre)
        vertices[kCentre] = vertices[kCentre] + vertices[kCentre] * -kRelax;
}

void SpiderWeb::WriteMesh() {
    if (mesh && vertices.size() > kCentre)
        mesh->SetVertex(kCentre, vertices[kCentre]);
}

void SpiderWeb::MoveWeb(Vec2 point, const std::function<void()>& action) {
    if (ratio >= 1 || vertices.size() <= kCentre)
        return;
    const Vec3 rest = Owner().Position();
    const Vec3 at{point.x, point.y, 0};
    const float away = (at - Vec3{rest.x, rest.y, 0}).Length();
    // The web objects stand unscaled and unrotated, so a world offset is a local one.
    const Vec3 offset{at.x - rest.x, at.y - rest.y, 0};
    if (!isMove) {
        if (away <= kGrabRadius) {
            vertices[kCentre] = offset;
            isMove = true;
        } else {
            Relax();
        }
    } else if (away <= kHoldRadius) {
        vertices[kCentre] = offset;
    } else {
        isMove = false;
        distance += 1;
        Relax();
    }

    // A maxDistance of zero or less removes the web on its first move.
    ratio = maxDistance > 0 ? distance / maxDistance : 1;
    const int index = StageIndex();
    if (ratio < 1) {
        // Asked for on every drag: one alive at a time, so the clip does not stack up.
        Norvu::Module::Sound::SoundManager::Instance().PlayEffectByKey("yard_1_web_pull", 1, false, 0);
        ChangeMaterial(index);
        if (index <= _maxIndex) {
            WriteMesh();
            return;
        }
        GameSounds::RowSound("yard_1_web_remove");
        // Stored before the action runs, because the duster's action calls MoveWeb again and must
        // not set off the same stage twice.
        _maxIndex = index;
    } else {
        GameSounds::RowSound("yard_1_web_remove");
        RemoveThis();
    }
    if (action)
        action();
    // Written after the action, so the mesh shows the centre the action left behind.
    WriteMesh();
}

// With 3 pictures a ratio of 0.75 gives index 3, one past the end: the last picture is kept and
// the error is logged once per web.
void SpiderWeb::ChangeMaterial(int index) {
    if (!renderer || material.empty())
        return;
    const int last = static_cast<int>(material.size()) - 1;
    if (index > last && !shortLogged_) {
        shortLogged_ = true;
        engine::LogError("SpiderWeb: " + Owner().Name() + "'s material list has no stage " +
                         std::to_string(index));
    }
    renderer->SetTexture(material[static_cast<size_t>(std::clamp(index, 0, last))]);
}

void SpiderWeb::RemoveThis() {
    Owner().SetActive(false);
    if (callback)
        callback();
}
