/*
 * Calls ResetData for rooms 0 to kRoomCount - 1 when the scene starts.
 */
#include "shell/startup/room_reset_splash.h"

#include "game/core/data_mng.h"

void SplashScene::OnStart() {
    for (int room = 0; room < kRoomCount; ++room) DataMNG::Instance().ResetData(room);
}
