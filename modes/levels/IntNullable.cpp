/*
 * Reading an empty value throws here instead of passing `_value` off as real.
 */
#include "modes/levels/IntNullable.h"

#include "engine/core/Errors.h"

namespace game {

int IntNullable::Value() const {
    if (!HasValue) throw engine::InvalidOperationError("Serializable nullable object must have a value.");
    return _value;
}

}  // namespace game
