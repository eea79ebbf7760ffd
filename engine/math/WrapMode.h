#pragma once
// What a curve or animation does outside its key range; values as in the original engine.

namespace engine {

/// Behaviour before the first key (pre) or after the last (post).
enum class WrapMode {
    Default = 0,       ///< as ClampForever for curves
    Once = 1,          ///< hold the end value
    Clamp = 1,         ///< same as Once
    Loop = 2,          ///< start over from the first key
    PingPong = 4,      ///< run back and forth between the first and the last key
    ClampForever = 8,  ///< hold the end value
};

}  // namespace engine
