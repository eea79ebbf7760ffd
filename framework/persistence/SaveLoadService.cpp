/*
 * Keyed values pass straight through to the preferences store, with a counter kept beside them. A
 * write advances the counter in memory, stores the value, then stores the counter. Initialize has
 * to run before the first write: it loads the saved counter, and without it counting would restart
 * from 0 and overwrite the stored number.
 */
#include "framework/persistence/SaveLoadService.h"

#include <cstdint>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/StringFormat.h"
#include "engine/prefs/PlayerPrefs.h"

namespace game {

using engine::PlayerPrefs;

void SaveLoadService::Initialize() {
    _loadFromGP = false;
    _saveId = PlayerPrefs::GetInt(SAVE_ID, 0);
    engine::Debug::Log(engine::Format("load from GP: {0} save ID: {1}", _loadFromGP, _saveId));
    engine::GameObject* holder = engine::GameObject::Create("CoroutineContext");
    engine::GameObject::DontDestroyOnLoad(holder);
    _coroutineContext = holder->AddComponent<CoroutineContext>();
    // Raised last, so listeners find the counter loaded and the persistent object in place.
    onInitialized.Invoke();
}

std::string SaveLoadService::GetString(std::string_view key) const {
    return PlayerPrefs::GetString(key, "");
}

int SaveLoadService::GetInt(std::string_view key, int defaultValue) const {
    return PlayerPrefs::GetInt(key, defaultValue);
}

bool SaveLoadService::GetBool(std::string_view key, bool defaultValue) const {
    // A stored 2 reads as false even when the default is true; the default matters just for an
    // absent key.
    return PlayerPrefs::GetInt(key, defaultValue ? 1 : 0) == 1;
}

// The counter wraps like a 32-bit int, without the undefined signed overflow.
void SaveLoadService::NextSaveId() {
    // After 2147483647 comes -2147483648.
    _saveId = static_cast<int>(static_cast<uint32_t>(_saveId) + 1u);
}

void SaveLoadService::CountSave() {
    PlayerPrefs::SetInt(SAVE_ID, _saveId);
}

void SaveLoadService::Set(std::string_view key, std::string_view value) {
    NextSaveId();
    PlayerPrefs::SetString(key, value);
    CountSave();
}

void SaveLoadService::Set(std::string_view key, int value) {
    NextSaveId();
    PlayerPrefs::SetInt(key, value);
    CountSave();
}

void SaveLoadService::Set(std::string_view key, bool value) {
    NextSaveId();
    PlayerPrefs::SetInt(key, value ? 1 : 0);
    CountSave();
}

}  // namespace game
