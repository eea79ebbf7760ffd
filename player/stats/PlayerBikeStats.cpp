#include "player/stats/PlayerBikeStats.h"

namespace game {

PlayerBikeStats::PlayerBikeStats(IRemoteConfig& remoteConfig) : _remoteConfig(remoteConfig) {}

void PlayerBikeStats::Initialize() {
    onInitialized.Invoke();
}

}  // namespace game
