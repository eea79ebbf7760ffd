#pragma once
// A serialised reference to one asset of the catalogue: its GUID (the runtime key) and, for messages, the address
// it was written with. In content a reference is written as an address ("Icons/Coin"), as {"address": ..} or as
// {"guid": ..} (with an optional "subObject"); an address resolves to its entry's GUID when the file is read.
#include <string>
#include <string_view>

#include "engine/core/TypeName.h"
#include "engine/data/FieldReader.h"
#include "engine/data/Json.h"

namespace engine {

class AudioClip;
class GameObject;
class Sprite;
class Texture2D;

class AssetReference {
public:
    AssetReference() = default;
    /// A reference to the asset with this GUID.
    explicit AssetReference(std::string guid) : guid_(std::move(guid)) {}
    virtual ~AssetReference() = default;

    ///@name Identity
    /// The asset's GUID (text), empty when unset.
    const std::string& AssetGUID() const { return guid_; }
    /// The name of a sub-asset (a sprite of an atlas), empty for the main asset.
    const std::string& SubObjectName() const { return subObject_; }
    void SetSubObjectName(std::string name) { subObject_ = std::move(name); }
    /// The key the catalogue loads it by: the GUID, with "[sub]" for a sub-asset.
    std::string RuntimeKey() const { return subObject_.empty() ? guid_ : guid_ + "[" + subObject_ + "]"; }
    /// True when the GUID is 32 hexadecimal digits.
    bool RuntimeKeyIsValid() const;
    /// The address the reference was written with (for messages; may be empty).
    const std::string& Address() const { return address_; }
    /// The type name of the reference, for messages ("AssetReferenceSprite").
    virtual std::string TypeName() const { return "AssetReference"; }

    friend bool operator==(const AssetReference& a, const AssetReference& b) {
        return a.guid_ == b.guid_ && a.subObject_ == b.subObject_;
    }

    ///@name Content
    /// Reads an address, {"address": ..} or {"guid": ..}; an unknown address is reported and leaves it unset.
    bool ReadField(const Json& json, FieldReader& reader);

private:
    std::string guid_;
    std::string subObject_;
    std::string address_;
};

/// A reference to an asset of type T (the catalogue checks the type when it loads).
template <class T>
class AssetReferenceT : public AssetReference {
public:
    using AssetReference::AssetReference;
    std::string TypeName() const override { return "AssetReferenceT<" + std::string(engine::TypeName<T>()) + ">"; }
};

/// A reference to an object template.
class AssetReferenceGameObject : public AssetReferenceT<GameObject> {
public:
    using AssetReferenceT::AssetReferenceT;
    std::string TypeName() const override { return "AssetReferenceGameObject"; }
};

/// A reference to a sprite.
class AssetReferenceSprite : public AssetReferenceT<Sprite> {
public:
    using AssetReferenceT::AssetReferenceT;
    std::string TypeName() const override { return "AssetReferenceSprite"; }
};

/// A reference to an audio clip.
class AssetReferenceAudioClip : public AssetReferenceT<AudioClip> {
public:
    using AssetReferenceT::AssetReferenceT;
    std::string TypeName() const override { return "AssetReferenceAudioClip"; }
};

/// A reference to a texture.
class AssetReferenceTexture2D : public AssetReferenceT<Texture2D> {
public:
    using AssetReferenceT::AssetReferenceT;
    std::string TypeName() const override { return "AssetReferenceTexture2D"; }
};

}  // namespace engine
