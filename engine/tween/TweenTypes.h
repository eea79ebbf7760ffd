#pragma once
// Small option types of the tweening library.
#include <cstdint>

namespace engine {

/// How a tween with more than one loop starts its next loop.
enum class LoopType : uint8_t {
    Restart,  ///< every loop plays from the start value to the end value
    Yoyo,     ///< every other loop plays backwards, from the end value to the start value
};

/// Which part of the frame advances a tween.
enum class UpdateType : uint8_t {
    Normal,  ///< with the frame's update, after components' Update
    Late,    ///< with the frame's late update, after components' LateUpdate
    Fixed,   ///< on every physics step, before the physics simulation step
};

/// How a rotation tween goes from its start to its end.
enum class RotateMode : uint8_t {
    Fast,           ///< to the end Euler angles, each axis the short way (never more than 180° per axis)
    FastBeyond360,  ///< to the end Euler angles as given, so 360 makes a full turn
    WorldAxisAdd,   ///< adds the angles about the axes of the rotation's space (world, or the parent's for local)
    LocalAxisAdd,   ///< adds the angles about the object's own axes
};

}  // namespace engine
