/*
 * Applies process-wide input, tween and server settings from the first instance created.
 */
#include "shell/startup/data_initializer.h"

#include "engine/core/engine.h"
#include "engine/input/input.h"
#include "engine/tween/tween_manager.h"
#include "services/native/native_manager.h"
#include "services/native/native_message_bridge.h"
#include "services/server/server_manager.h"

void DataInitializer::OnCreate() {
    if (_init) return;
    // Set before the work, so later instances return early, even when the input service was absent
    // and its setting was skipped.
    _init = true;
    engine::Engine& engine = GetEngine();
    if (auto* input = engine.FindService<engine::Input>()) input->SetMultiTouchEnabled(false);
    engine.Tweens().SetCapacity(kTweenCapacity, kSequenceCapacity);
    Norvu::Module::Server::ServerManager::Instance().VersionCode =
        Norvu::Module::Native::NativeManager::NativeBridge().GetVersionCode();
}
