/*
 * Works out the statuses from the current world, the saved best times and the world pass, and
 * keeps them in one vector that also sets the range GoToWorld accepts. A travel runs from
 * GoToWorld, which hands the new world to the level service, to ReloadWorld, which asks the loader
 * for the mode's scene and then raises onChangeWorld. Awake has to take the services first,
 * because the statuses are counted and compared through them.
 */
#include "modes/worlds/WorldSelector.h"

#include "engine/assets/Localization.h"
#include "engine/core/StringFormat.h"
#include "framework/persistence/Constants.h"
#include "framework/persistence/SaveLoadService.h"
#include "framework/scenes/SceneLoadingService.h"
#include "framework/startup/ServiceLocator.h"
#include "modes/levels/LevelService.h"
#include "modes/switching/GameModeManager.h"
#include "modes/table/CapybaraMode.h"
#include "modes/table/ClassicObbyMode.h"
#include "monetization/iap/IIAPService.h"

namespace game {

FW_REGISTER_COMPONENT(WorldSelector, FW_FIELD(onChangeWorld), FW_FIELD(onStatusesUpdated), FW_FIELD(_offerPopup),
                      FW_FIELD(_offerTitle), FW_FIELD(_yesButton), FW_METHOD(GoToWorld), FW_METHOD(ReloadWorld),
                      FW_METHOD(UpdateStatuses), FW_METHOD(ActivateWorldPass), FW_METHOD(ShowOfferToGoToWorld),
                      FW_METHOD(HidefferToGoToWorld))

void WorldSelector::Awake() {
    TakeServices();
    if (ServiceLocator::HasService<IIAPService>())
        _haveWorldPass = ServiceLocator::GetService<IIAPService>().ProductIsBought(std::string(WORLD_PASS_PRODUCT));
    // Comes after the pass is read, since an owned pass turns every world but the current one to
    // Teleport.
    UpdateStatuses();
}

void WorldSelector::TakeServices() {
    if (ServiceLocator::HasService<SaveLoadService>()) _saveLoad = &ServiceLocator::GetService<SaveLoadService>();
    if (ServiceLocator::HasService<GameModeManager>())
        _gameModeManager = &ServiceLocator::GetService<GameModeManager>();
    if (ServiceLocator::HasService<SceneLoadingService>())
        _sceneLoadingService = &ServiceLocator::GetService<SceneLoadingService>();
    if (ServiceLocator::HasService<LevelService>()) _levelService = &ServiceLocator::GetService<LevelService>();
}

void WorldSelector::GoToWorld(int world) {
    if (world < 1 || world > int(_worldStatuses.size())) return;
    // Checked before anything is written: a travel refused only in ReloadWorld would already have
    // reset the world's progress and moved the current world.
    if (!_levelService || !_gameModeManager || !_sceneLoadingService || _sceneLoadingService->IsLoading()) return;
    const GameModeType mode = _gameModeManager->CurrentModeType();
    _levelService->ResetWorldProgress(mode, world);
    _levelService->SetCurrentWorldByGameMode(mode, world);
    ReloadWorld();
}

void WorldSelector::ReloadWorld() {
    // The loader drops a request while another load runs; only a taken one is a change of world.
    if (!_sceneLoadingService || _sceneLoadingService->IsLoading()) return;
    const bool capybara = _gameModeManager && _gameModeManager->CurrentModeType() == GameModeType::Capybara;
    _sceneLoadingService->LoadScene(capybara ? CapybaraMode::SCENE_NAME : ClassicObbyMode::SCENE_NAME);
    onChangeWorld.Invoke();
}

void WorldSelector::UpdateStatuses() {
    const int count = _levelService ? _levelService->GetLevelCountInCurrentMode() : 0;
    // A current world beyond the count, such as 25 of 20, matches no entry, so no world is marked
    // Current.
    const int current = _levelService ? _levelService->GetCurrentWorld() : 0;
    _worldStatuses.assign(size_t(count), WorldButtonStatus::Locked);
    for (int w = 1; w <= count; ++w) {
        WorldButtonStatus& status = _worldStatuses[size_t(w - 1)];
        if (w == current) {
            status = WorldButtonStatus::Current;
            continue;
        }
        // World w opens through a best time on world w - 1: times on worlds 1 and 4 open worlds 2
        // and 5. A missing key reads as NINE_NINES, which counts as no time.
        const bool previousHasBestTime =
            w > 1 && _saveLoad &&
            _saveLoad->GetInt(std::string(Constants::BEST_TIME_WORLD) + std::to_string(w - 1), Constants::NINE_NINES) !=
                Constants::NINE_NINES;
        if (w == 1 || _haveWorldPass || previousHasBestTime) status = WorldButtonStatus::Teleport;
    }
    onStatusesUpdated.Invoke();
}

bool WorldSelector::IsCurrentWorld(int world) const {
    return _levelService && world == _levelService->GetCurrentWorld();
}

void WorldSelector::ActivateWorldPass() {
    _haveWorldPass = true;
    UpdateStatuses();
}

WorldButtonStatus WorldSelector::StatusOf(int world) const {
    if (world < 1 || world > int(_worldStatuses.size())) return WorldButtonStatus::Locked;
    return _worldStatuses[size_t(world - 1)];
}

void WorldSelector::ShowOfferToGoToWorld(int world) {
    if (engine::GameObject* popup = _offerPopup.Get()) popup->SetActive(true);
    if (engine::Text* title = _offerTitle.Get())
        title->SetText(engine::Format(engine::Localization::Get(std::string(GO_TO_WORLD_KEY)), world));
    if (engine::Button* yes = _yesButton.Get()) {
        // Without this, the listener of an earlier offer would stay on the button and travel to
        // its own world first.
        yes->onClick.RemoveAllListeners();
        yes->onClick.Add(this, [this, world] { GoToWorld(world); });
    }
}

void WorldSelector::HidefferToGoToWorld() {
    if (engine::GameObject* popup = _offerPopup.Get()) popup->SetActive(false);
}

}  // namespace game
