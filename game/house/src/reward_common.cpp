#include "game/house/src/reward_common.h"

#include "framework/resolution/resolution_manager.h"
#include "framework/sound/sound_extension.h"
#include "framework/sound/sound_manager.h"

engine::Vec2 RewardVisibleHalf() { return Norvu::Module::Resolution::ResolutionManager::Instance().GameRealSize(); }

void PlayRewardSound(const char* key) { Norvu::Module::Sound::SoundManager::Instance().GetExtension().Play(key); }
