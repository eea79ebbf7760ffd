#pragma once
// For tests: adds a component with its serialised fields filled from JSON, the way a scene file makes it, so the
// component is created (Awake, OnEnable) with its fields already set. Reference fields name the given locals by id:
//
//     auto* pulse = TestComponents::Add<PulseAnimation>(*go, R"({"_duration": 0.5, "_endValue": 1.2})");
//     auto* fade = TestComponents::Add<AlphaAnimation>(*go, R"({"_image": 1})", {{1, image}});
#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>

#include "engine/assets/LoadContext.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/data/ComponentRegistry.h"
#include "engine/data/Json.h"

namespace game {

class TestComponents {
public:
    using Local = std::pair<int, engine::Object*>;

    /// Adds T to `object` with the fields of `json`; content errors go to the log as a scene load's would.
    template <class T>
    static T* Add(engine::GameObject& object, std::string_view json, std::initializer_list<Local> locals = {}) {
        engine::Application& app = engine::Application::Require();
        app.BeginConstruction();
        T* component = object.AddComponent<T>();
        Fill(*component, json, locals);
        app.NoteConstructed(object);
        app.EndConstruction();
        return component;
    }

    /// Sets fields of an existing component (no lifecycle steps).
    template <class T>
    static void Fill(T& component, std::string_view json, std::initializer_list<Local> locals = {}) {
        const engine::SerializedType* type = engine::ComponentRegistry::Find<T>();
        if (!type) throw engine::InvalidOperationError(std::string(engine::TypeName<T>()) + " is not registered");
        engine::LoadContext context("test fields");
        for (const Local& local : locals)
            context.AddLocal(engine::Json(local.first), local.second);
        context.ReadFields(*type, type->Cast(component), engine::ParseJson(json));
    }
};

}  // namespace game
