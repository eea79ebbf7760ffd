#pragma once
// Base of the few scene managers that the game reaches statically: one instance per type, kept across scene loads.
//
//   class AudioManager : public Singleton<AudioManager> { ... };
//   AudioManager::Instance()->PlayMusic(...);
//
// Instance() answers null once the app is quitting. Otherwise it gives the cached instance, else the first active
// component of type T in the loaded scenes, else a new object named after T with a T on it. A component of type T
// created while another instance is set destroys its own object; the one found first stays the instance, even
// when Instance() cached it before its own creation step ran. Derived types put their creation work in
// OnSingletonAwake (it runs only on the instance that stays) and their quit work in OnSingletonQuit.
#include <string>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/TypeName.h"

namespace game {

namespace detail {
/// Marks the application whose quit the singletons have seen, so that a later application in the same process
/// (tests) starts with fresh flags. It takes no part in the frame.
struct SingletonQuitMarker : engine::EngineSystem {};
}  // namespace detail

template <class T>
class Singleton : public engine::Component {
public:
    /// The instance; null once the app is quitting (then nothing is created).
    static T* Instance() {
        if (IsQuitting()) return nullptr;
        if (T* cached = _instance.Get()) return cached;
        if (!engine::Application::Current()) return nullptr;
        if (T* found = engine::GameObject::FindObjectOfType<T>()) {
            _instance = found;
            return found;
        }
        auto* object = engine::GameObject::Create(std::string(engine::TypeName<T>()));
        T* created = object->AddComponent<T>();
        // Inside a construction batch the creation step runs later; it then finds itself already cached.
        if (!_instance.Get()) _instance = created;
        return created;
    }

    /// Keeps the first instance and makes it survive scene loads; any later one destroys its own object.
    void Awake() final {
        T* self = static_cast<T*>(this);
        if (T* current = _instance.Get(); current && current != self) {
            engine::Object::Destroy(GetGameObject());
            return;
        }
        _instance = self;
        engine::GameObject::DontDestroyOnLoad(GetGameObject());
        OnSingletonAwake();
    }

    /// Marks the type as quitting, so that Instance() answers null from now on.
    void OnApplicationQuit() final {
        _isApplicationQuitting = true;
        engine::Application::Require().GetOrAddSystem<detail::SingletonQuitMarker>();
        OnSingletonQuit();
    }

protected:
    /// Creation work of the instance that stays.
    virtual void OnSingletonAwake() {}
    /// Work at quit.
    virtual void OnSingletonQuit() {}

private:
    static bool IsQuitting() {
        if (!_isApplicationQuitting) return false;
        engine::Application* app = engine::Application::Current();
        if (app && app->GetSystem<detail::SingletonQuitMarker>()) return true;
        _isApplicationQuitting = false;  // a new application run
        return false;
    }

    static inline engine::Ref<T> _instance;
    static inline bool _isApplicationQuitting = false;
};

}  // namespace game
