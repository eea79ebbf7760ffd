/*
 * Builds the three bonuses from their configuration assets and drives them from the frame
 * callback. A grant goes to the bonus itself first, and the service then adds what concerns the
 * whole set: switching a new bonus on and reporting that the number of owned ones changed. The
 * lists are worked out from the map on every call, so they follow ownership without any
 * bookkeeping.
 */
#include "player/bonuses/BonusService.h"

#include <string>

#include "engine/assets/Resources.h"
#include "engine/core/Debug.h"
#include "framework/startup/ServiceLocator.h"
#include "framework/startup/UpdateContext.h"
#include "player/bonuses/BonusConfig.h"
#include "player/bonuses/GhostBonus.h"
#include "player/bonuses/RocketBonus.h"
#include "player/bonuses/RocketBonusConfig.h"
#include "player/bonuses/SpingBonusConfig.h"
#include "player/bonuses/SpringBonus.h"
#include "player/registry/PlayerService.h"

namespace game {

namespace {

// A missing asset leaves a bonus that works but changes nothing, so grants from anywhere still land.
template <class T>
T& LoadConfig(const char* path, BonusTag tag) {
    T* config = engine::Resources::Load<T>(path);
    if (!config) {
        engine::Debug::LogError(std::string("BonusService: no bonus configuration at \"") + path +
                                "\"; the bonus has no effect");
        config = engine::ScriptableObject::CreateInstance<T>();
        config->bonusTag = tag;
    }
    return *config;
}

}  // namespace

BonusService::BonusService(UpdateContext& updateContext, PlayerBikeStats& playerBikeStats)
    : _updateContext(&updateContext), _bikeStats(playerBikeStats) {}

BonusService::~BonusService() = default;

void BonusService::Initialize() {
    // Looked up once, so the player service has to be registered before this runs. With null the
    // bonuses still keep time and change stats, but find no scene effects to switch.
    PlayerService* players =
        ServiceLocator::HasService<PlayerService>() ? &ServiceLocator::GetService<PlayerService>() : nullptr;
    auto& springConfig = LoadConfig<SpingBonusConfig>(SPRING_CONFIG_PATH, BonusTag::Spring);
    auto& ghostConfig = LoadConfig<BonusConfig>(GHOST_CONFIG_PATH, BonusTag::Ghost);
    auto& rocketConfig = LoadConfig<RocketBonusConfig>(ROCKET_CONFIG_PATH, BonusTag::Rocket);

    _bonuses[BonusTag::Spring] = std::make_unique<SpringBonus>(springConfig, players, _bikeStats);
    _bonuses[BonusTag::Ghost] = std::make_unique<GhostBonus>(ghostConfig, players);
    _bonuses[BonusTag::Rocket] = std::make_unique<RocketBonus>(rocketConfig, players, _bikeStats);

    // Bonus clears its total before raising this event, so listeners that ask for the owned
    // bonuses no longer find the one that ran out.
    for (auto& [tag, bonus] : _bonuses)
        bonus->onTimeIsUp.Add(_lifetime, [this] { onAvalableBonusesCountChanged.Invoke(); });
    if (UpdateContext* context = _updateContext.Get()) context->onUpdate.Add(_lifetime, [this] { Tick(); });
    // Raised last, so that listeners find the bonuses made and ticking.
    onInitialized.Invoke();
}

Bonus* BonusService::GetBonus(BonusTag bonusTag) const {
    auto it = _bonuses.find(bonusTag);
    return it == _bonuses.end() ? nullptr : it->second.get();
}

std::vector<Bonus*> BonusService::GetAvailableBonuses() const {
    std::vector<Bonus*> owned;
    for (const auto& [tag, bonus] : _bonuses)
        if (bonus->HasBonus()) owned.push_back(bonus.get());
    return owned;
}

std::vector<Bonus*> BonusService::GetUnavailableBonuses() const {
    std::vector<Bonus*> missing;
    for (const auto& [tag, bonus] : _bonuses)
        if (!bonus->HasBonus()) missing.push_back(bonus.get());
    return missing;
}

std::array<Bonus*, 3> BonusService::GetAllBonuses() const {
    return {GetBonus(BonusTag::Spring), GetBonus(BonusTag::Ghost), GetBonus(BonusTag::Rocket)};
}

int BonusService::GetAvailableBonusIndex(const Bonus* bonus) const {
    int index = 0;
    for (const Bonus* owned : GetAvailableBonuses()) {
        // Only owned bonuses are counted: with spring and rocket owned but not ghost, the rocket's
        // index is 1, not its tag number 2.
        if (owned == bonus) return index;
        ++index;
    }
    return NOT_AVAILABLE_INDEX;
}

void BonusService::AddBonus(BonusTag bonusTag, int timeInSeconds) {
    Bonus* bonus = GetBonus(bonusTag);
    if (!bonus) {
        engine::Debug::LogError("BonusService: a bonus was granted before the bonuses were made");
        return;
    }
    // Read before the grant, which itself makes the bonus owned.
    const bool wasOwned = bonus->HasBonus();
    bonus->AddBonus(timeInSeconds);
    // An extension leaves the switch alone: a bonus turned off with 100 s left that is granted 50
    // stays off with 150.
    if (wasOwned) return;
    bonus->SetActive(true);
    onAvalableBonusesCountChanged.Invoke();
}

void BonusService::SetActiveBonus(BonusTag bonusTag, bool active) {
    if (Bonus* bonus = GetBonus(bonusTag)) bonus->SetActive(active);
}

void BonusService::DisableAllBonuses() {
    for (auto& [tag, bonus] : _bonuses)
        bonus->SetActiveWithoutEffectInScene(false);
}

void BonusService::Tick() {
    for (auto& [tag, bonus] : _bonuses)
        bonus->Tick();
}

}  // namespace game
