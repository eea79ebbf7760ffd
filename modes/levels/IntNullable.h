#pragma once
// A saved int that may be absent (a world's lives when lives are in use). Saved as {"_value":..,"HasValue":..}.
#include "engine/data/JsonRecord.h"

namespace game {

struct IntNullable {
    int _value = 0;
    bool HasValue = false;

    /// Empty: HasValue is false.
    IntNullable() = default;
    /// Holds `value`.
    IntNullable(int value) : _value(value), HasValue(true) {}  // implicit, as a nullable int converts

    /// The held value; throws engine::InvalidOperationError when there is none.
    int Value() const;

    bool operator==(const IntNullable&) const = default;
};
FW_JSON_RECORD(IntNullable, _value, HasValue)

}  // namespace game
