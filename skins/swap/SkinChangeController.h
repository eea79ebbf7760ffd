#pragma once
// Puts a bike model and a rider model on one vehicle (the player's, a bot's, a chair seat) and keeps them current.
// The vehicle shows the fallback models from its first moment; a real skin model replaces each once the skin
// model cache has loaded it. Every request takes a fresh token per model kind, so only the latest request may
// install: an older result coming in later goes back to the cache unused.
//
// Installing a bike model binds it to the vehicle's BikeController and moves the rider, the bonus coil and
// rocket and the rider's inverse-kinematics targets onto the model's attachment points; installing a rider model
// points its rig at the vehicle's targets. Each real model holds one cache reference while it is installed.
//
// The player's vehicle follows the selection of the two skin stores (unless locked); any other vehicle shows
// the skins InstallSkins gives it, or the ids set on its template. Main thread only.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Task.h"
#include "engine/core/Transform.h"
#include "engine/data/ComponentRegistry.h"
#include "engine/data/SerializableDictionary.h"
#include "skins/assets/BikeSkinsConfig.h"
#include "skins/assets/PlatformPlayerSkinsConfig.h"

namespace engine {
class Animator;
class AudioSource;
}  // namespace engine

namespace game {

class BikeController;
class BikeSkinComponent;
class ISkin;
class ISkinStore;
class PlayerSkinComponent;
class SkinAssetProvider;
class SkinConfig;
class SkinManager;

class SkinChangeController : public engine::Component {
    ENGINE_COMPONENT(SkinChangeController)

public:
    ///@name Skins on show
    /// The bike skin id on show (for a vehicle without explicit skins, the one set on its template).
    std::string BikeSkinId;
    /// The rider skin id on show.
    std::string PlayerSkinId;

    /// Raised after a bike model is installed.
    engine::Event<> BikeSkinChanged;
    /// Raised after a rider model is installed.
    engine::Event<> PlayerSkinChanged;

    ///@name Operations
    /// Gives the vehicle explicit skins (bots, chairs, restored vehicles): the real models on show go back, the
    /// fallbacks show until the two skins' models arrive.
    void InstallSkins(ISkin* bike, ISkin* player);
    /// Hands the real models back to the cache once and shows the fallbacks (a bot being despawned); every load
    /// still running is handed back on arrival until InstallSkins is called again.
    void ReleaseCurrentSkins();
    /// The vehicle stops following the stores' selection.
    void LockSkinChange();
    /// Lifts the lock and shows the bike and rider the stores have selected now.
    void UnlockSkinChange();
    /// Requests a bike skin by id (not blocked by the lock).
    void UpdateBike(const std::string& id);
    /// Requests a rider skin by id (not blocked by the lock).
    void UpdatePlayerSkin(const std::string& id);

    ///@name Installed models (null until one is installed)
    PlayerSkinComponent* CurrentPlayer() const { return _currentPlayer.Get(); }
    /// The installed bike model (a death hides its object).
    BikeSkinComponent* CurrentBike() const { return _currentBike.Get(); }
    /// The installed rider's animator.
    engine::Animator* CurrentPlayerAnimator() const;
    /// True when the rider on show is a real skin model, not the fallback.
    bool IsRealSkinLoaded() const { return _isRealPlayerLoaded; }
    bool isPlayer() const { return _isPlayer; }

    ///@name Lifecycle
    /// Starts (if no operation did yet), then follows the stores (the player's vehicle) or requests the
    /// template's ids (any other vehicle without explicit skins).
    void Awake() override;
    /// Stops following the stores and gives back every real model.
    void OnDestroy() override;

private:
    void EnsureRuntimeInitialized();
    void TakeSkinAssetProvider();
    void SubscribeToStores();
    void UnsubscribeFromStores();
    void OnBikeSelected(ISkin* skin);
    void OnPlayerSelected(ISkin* skin);
    void FollowBike();
    void FollowPlayer();
    void UpdatePins();

    ///@name Configuration lookup (throw when none matches)
    const SkinConfig* FindBikeConfig(const std::string& id) const;
    const SkinConfig* FindPlayerConfig(const std::string& id) const;

    ///@name Requests
    void RequestBike(const std::string& id);
    void RequestPlayer(const std::string& id);
    static void OnBikeLoaded(engine::Ref<SkinChangeController> self, SkinAssetProvider* provider, const SkinConfig* cfg,
                             const std::string& id, int32_t token, const engine::Task<engine::GameObject*>& load);
    static void OnPlayerLoaded(engine::Ref<SkinChangeController> self, SkinAssetProvider* provider,
                               const SkinConfig* cfg, const std::string& id, int32_t token,
                               const engine::Task<engine::GameObject*>& load);

    ///@name Installing (false when the model was already on show)
    bool InstallBikeModel(engine::GameObject* prefab, const std::string& id, const SkinConfig* cfg, bool isReal);
    bool InstallPlayerModel(engine::GameObject* prefab, const std::string& id, const SkinConfig* cfg, bool isReal);
    void InstallFallbackModels();
    void PlacePlayer();
    /// An inactive copy of `prefab` under `parent`, made so that nothing of it runs before it is activated.
    static engine::GameObject* MakeInactiveInstance(const engine::GameObject& prefab, engine::Transform* parent,
                                                    bool worldPositionStays);

    ///@name Releasing
    void ReleaseSkins(bool withFallbacks);
    void DropModels();

    ///@name Set on the template
    bool _isPlayer = false;
    engine::Ref<engine::Transform> _playersContainer;
    engine::Ref<engine::Transform> _hipTarget;
    engine::Ref<engine::Transform> _leftFootTarget;
    engine::Ref<engine::Transform> _rightFootTarget;
    engine::Ref<engine::Transform> _leftHandTarget;
    engine::Ref<engine::Transform> _rightHandTarget;
    std::vector<engine::Ref<engine::Transform>> _IKTargets;
    engine::Ref<engine::Transform> _bikeContainer;
    engine::Ref<engine::AudioSource> _bikePedalingAudioSource;
    engine::Ref<BikeController> _ownerBikeController;
    engine::Ref<engine::Transform> _coil;
    engine::Ref<engine::Transform> _rocket;
    engine::Ref<PlatformPlayerSkinsConfig> _playerPrefabsConfig;
    engine::Ref<BikeSkinsConfig> _bikeSkinsConfig;
    SkinModelReferences _bikeModels;
    float _handInnerOffset = 50;

    ///@name Installed models
    engine::Ref<PlayerSkinComponent> _currentPlayer;
    engine::Ref<BikeSkinComponent> _currentBike;
    engine::Ref<engine::GameObject> _currentPlayerPrefab;
    engine::Ref<engine::GameObject> _currentBikePrefab;
    const SkinConfig* _currentPlayerConfig = nullptr;
    const SkinConfig* _currentBikeConfig = nullptr;
    bool _isRealPlayerLoaded = false;
    bool _isRealBikeLoaded = false;
    const SkinConfig* _pinnedPlayerConfig = nullptr;
    const SkinConfig* _pinnedBikeConfig = nullptr;

    ///@name Services (they outlive every vehicle)
    SkinManager* _skinManager = nullptr;
    ISkinStore* _bikeStore = nullptr;
    ISkinStore* _playerStore = nullptr;
    SkinAssetProvider* _skinAssetProvider = nullptr;

    ///@name Requests and state
    ISkin* _installedBike = nullptr;
    ISkin* _installedPlayer = nullptr;
    int32_t _playerLoadToken = 0;
    int32_t _bikeLoadToken = 0;
    bool _releasedCurrentSkins = false;
    bool _isDestroyed = false;
    bool _runtimeInitialized = false;
    bool _awakeInitialized = false;
    bool _explicitSkinsInstalled = false;
    bool _lockSkinChange = false;
};

}  // namespace game
