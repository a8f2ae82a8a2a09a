#include "framework/core/back_key.h"

#include <algorithm>

#include "engine/core/engine.h"
#include "engine/core/object.h"
#include "engine/input/input.h"

namespace Norvu::Module::Core {
namespace {

/// The frame whose back key was already read, per engine.
struct BackKeyFrame {
    int64_t frame = -1;
};

}  // namespace

void BackKey::AddBackKey() {
    _backButton = Owner().GetComponent<CustomUIButton>();
    if (_backButton) _backKeys.push_back(_backButton);
}

void BackKey::RemoveBackKey() {
    if (!_backButton) return;
    auto it = std::find(_backKeys.begin(), _backKeys.end(), _backButton);
    if (it != _backKeys.end()) _backKeys.erase(it);
}

void BackKey::OnFrame() {
    engine::Engine& engine = GetEngine();
    // Whichever BackKey runs first this frame reads the key for all of them.
    auto* read = engine.FindService<BackKeyFrame>();
    if (read == nullptr) read = &engine.SetService(std::make_unique<BackKeyFrame>());
    const int64_t frame = engine.Time().FrameCount();
    if (read->frame == frame) return;
    read->frame = frame;
    if (!engine::Input::Get(engine).GetKeyUp(engine::Key::Escape)) return;
    std::erase_if(_backKeys, [](const engine::Ref<CustomUIButton>& b) { return !b; });
    if (_backKeys.empty()) return;
    engine::Ref<CustomUIButton> top = _backKeys.back();
    top->OnComplete();
}

}  // namespace Norvu::Module::Core
