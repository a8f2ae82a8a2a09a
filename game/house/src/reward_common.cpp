/*
 * Gives the reward code one place to ask for the visible area.
 */
#include "game/house/src/reward_common.h"

#include "framework/resolution/resolution_manager.h"

engine::Vec2 RewardVisibleHalf() {
    return Norvu::Module::Resolution::ResolutionManager::Instance().GameRealSize();
}
