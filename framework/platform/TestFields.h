#pragma once
// Test support: fills a component's serialised fields from JSON the way a scene file does, so tests set up
// components through the same field names content uses. Add the component to an inactive object, fill it, then
// activate the object: its creation steps then see the fields, as in a scene load. Problems are logged as
// content errors (check the world's errors).
#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>

#include "engine/assets/LoadContext.h"
#include "engine/core/GameObject.h"
#include "engine/data/ComponentRegistry.h"
#include "engine/data/Json.h"

namespace game::testing {

/// Reads `fields` (a JSON object) into `component`; `locals` gives the local ids that reference fields name.
template <class T>
void SetFields(T& component, std::string_view fields,
               std::initializer_list<std::pair<int, engine::Object*>> locals = {}) {
    engine::LoadContext context("test fields");
    for (const auto& [id, object] : locals)
        context.AddLocal(engine::Json(id), object);
    const engine::SerializedType* type = engine::ComponentRegistry::Find<T>();
    context.ReadFields(*type, type->Cast(component), engine::ParseJson(fields));
}

/// A new object `name` with a T filled from `fields`, activated afterwards.
template <class T>
T* AddWithFields(std::string name, std::string_view fields,
                 std::initializer_list<std::pair<int, engine::Object*>> locals = {}) {
    engine::GameObject* object = engine::GameObject::Create(std::move(name));
    object->SetActive(false);
    T* component = object->AddComponent<T>();
    SetFields(*component, fields, locals);
    object->SetActive(true);
    return component;
}

}  // namespace game::testing
