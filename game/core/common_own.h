#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/math.h"
#include "engine/render/sprite.h"
#include "engine/render/texture.h"
#include "engine/tween/tween.h"
#include "framework/sound/sound_source_data.h"
#include "framework/sound/sound_types.h"

namespace engine {
class Object;
}

/// The scene loader, the scene tables and the motions every room shares. Every motion builds
/// a new sequence from the object's state at the call and returns it; it plays at once unless
/// nested into the caller's own sequence. Main thread only.
class CommonOwn {
public:
    CommonOwn() = delete;

    static inline float HORIZONTAL_MOVE_TIME = 0.5f;
    static inline float VERTICAL_MOVE_TIME = 0.5f;
    static inline float POSTITION_UNSET_MOVE_TIME = 0.8f;
    /// A scene change is under way; further LoadScene calls are ignored.
    static inline bool SCENE_LOADING = false;
    /// Counts the loads LoadScene has begun, so a scene can tell that it is being left.
    static inline unsigned SCENE_LOADS_BEGUN = 0;
    /// The scene the change under way is heading for.
    static inline std::string SCENE_LOADING_TARGET;

    // Scene loader and tables
    /// Starts the change to `sceneName` (loading screen or 1 s white fade by the scene kinds);
    /// ignored while a change runs, and (logged) for a scene the engine does not know.
    static void LoadScene(const std::string& sceneName, bool back);
    /// 2 house hub, sticker book, intro; 1 a name containing "_contents", or any scene on a back
    /// load; 0 every other scene.
    static int GetSceneType(std::string_view sceneName, bool back);
    /// 0..17 an activity's last scene, 100 the house hub, 101..106 the room hubs, -2 the intro,
    /// -1 any other name.
    static int GetSceneIndex(std::string_view sceneName);

    // Motions (durations in seconds, world coordinates unless Local)
    /// Idle pulse between `scale` and `scale` x 1.1, twice (0.8 s).
    static engine::Tween NontouchScale(engine::Object& tr, engine::Vec3 scale = engine::Vec3::One());
    /// Punch scales of 0.1 (0.5 s each), the i-th starting at i x 0.25 s.
    static engine::Tween NontouchBounce(const std::vector<engine::Object*>& listTr);
    static engine::Tween MakePunchScaleOnce(engine::Object& tr, float fSize);
    /// Punch scale (fY, fY), or the squash (fY, -fY) when bGgulung; 0.5 s.
    static engine::Tween Scaling(engine::Object& tr, bool bGgulung, float fY);
    /// Refusal shake about z by -20/+20 degrees from the rotation at the call (0.5 s).
    static engine::Tween WrongAction(engine::Object& tr);
    /// Hop of `trIn` into `trParent` with an empty middle, size 1 and height 2.
    static engine::Tween PutInItem(engine::Object& trParent, engine::Object& trIn);
    /// Hop to the midpoint + `height` (0.2 s), `seqTop` (taken over), then into the container (0.2 s).
    static engine::Tween PutInItem(engine::Object& trParent, engine::Object& trIn, engine::Tween seqTop,
                                   float size, float height);
    /// Arc to `posMove` (fTime when below, 1.4 x fTime over a top 0.5 above the higher y otherwise).
    static engine::Tween MoveParabola(engine::Object& transform, engine::Vec3 posMove, float fTime);
    /// The same arc in local coordinates, decided by the local y.
    static engine::Tween LocalMoveParabola(engine::Object& transform, engine::Vec3 posMove, float fTime);
    /// y by +fPower (OutBack) when bIn, else -fPower (InBack), 0.5 s.
    static engine::Tween InOutVertical(engine::Object& tr, bool bIn, float fPower);
    /// x by -distance (OutBack) when bIn, else +distance (InBack), in `time`.
    static engine::Tween InOutHorizontal(engine::Object& tr, bool bIn, float distance, float time);
    /// x to the visible half width -/+ `additional` in HORIZONTAL_MOVE_TIME.
    static engine::Tween InOutStickerbar(engine::Object& tr, bool bIn, float additional);
    /// To `to` in distance / speed s (OutBack, InBack when isBackward); fPower unused; speed <= 0: 0 s.
    static engine::Tween Move(engine::Object& tr, engine::Vec3 to, bool isBackward, float fPower,
                              float speed);

    // Other operations
    /// Quadratic Bezier point at `time` (clamped to 0..1).
    static engine::Vec3 GetCurve(engine::Vec3 startPos, engine::Vec3 centerPos, engine::Vec3 endPos,
                                 float time);
    /// A uniformly random element (engine's seeded source); an empty list logs and gives none.
    template <class T>
    static std::optional<T> GetRandomOne(const std::vector<T>& list) {
        if (list.empty()) {
            engine::LogError("리스트 개수가 0이다");
            return std::nullopt;
        }
        return list[static_cast<size_t>(
            engine::Engine::Current().RandomRange(0, static_cast<int>(list.size())))];
    }
    /// Same size; pixels with alpha above 0 copied, the rest transparent black; uploaded.
    static std::shared_ptr<engine::Texture> GetClone(const engine::Texture& t, bool applyImmediately = true);
    /// The whole texture, centre pivot.
    static engine::Sprite ToSprite(std::shared_ptr<engine::Texture> t, float pixelsPerUnit);
    /// Box-filter resize to floor(size.x) x floor(size.y) (windows centred on c x W / size.x,
    /// counted from the bottom row); uploaded.
    static std::shared_ptr<engine::Texture> ResizeTexture(const engine::Texture& source, engine::Vec2 size);
    /// Stickers: 42 ids, id = category x 6 + index (categories table, wall, floor, bed, toy,
    /// window, walldeco; six names each). The resource path of the won sticker shown in the
    /// award box; any id outside 0..41 gives the folder alone, which names no picture.
    static std::string GetGettingStickerPath(int index);
    /// The sticker-book sticker of an id ("" outside 0..41).
    static std::string GetRewardStickerPath(int index);
    /// The same for id = type x 6 + index (index not limited to 0..5).
    static std::string GetRewardStickerPath(int type, int index);
    /// The decoration the sticker puts into the sticker book's room picture ("" outside 0..41).
    static std::string GetRewardObjectPath(int index);
    static std::string GetRewardObjectPath(int type, int index);

    /// Adds a row (key and fileName `key`) with one clip from the resource `path`.
    static void AddSoundSourceData(Norvu::Module::Sound::SoundSourceData& soundSourceData,
                                   const std::string& key, const std::string& path,
                                   Norvu::Module::Sound::ESoundType type, bool localize);
};
