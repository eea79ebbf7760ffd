/*
 * Reads a texture override, giving an empty reference unless the id's entry is a texture.
 */
#include "engine/render/MaterialPropertyBlock.h"

namespace engine {

TextureRef MaterialPropertyBlock::GetTexture(int id) const {
    const auto* v = values_.Find(id);
    return v && v->type == ShaderPropertyType::Texture ? v->texture : TextureRef();
}

}  // namespace engine
