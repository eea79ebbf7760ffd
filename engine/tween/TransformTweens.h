#pragma once
// Tween shortcuts on transforms. Each tween targets the transform (for DOTween::Kill(transform) and IsTweening)
// and is killed, without callbacks, once the transform's object is destroyed. "Local" variants work in the
// parent's space; scales are always local. Rotations take Euler angles in degrees.
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenTypes.h"

namespace engine {

class Transform;

///@name Position
/// World position to `endValue` over `duration` seconds.
Tween DOMove(Transform* target, Vector3 endValue, float duration);
/// One axis of the world position.
Tween DOMoveX(Transform* target, float endValue, float duration);
Tween DOMoveY(Transform* target, float endValue, float duration);
Tween DOMoveZ(Transform* target, float endValue, float duration);
/// Local position to `endValue`.
Tween DOLocalMove(Transform* target, Vector3 endValue, float duration);
/// One axis of the local position.
Tween DOLocalMoveX(Transform* target, float endValue, float duration);
Tween DOLocalMoveY(Transform* target, float endValue, float duration);
Tween DOLocalMoveZ(Transform* target, float endValue, float duration);

///@name Rotation
/// World rotation to the Euler angles `endValue` (or by them, with the add modes).
Tween DORotate(Transform* target, Vector3 endValue, float duration, RotateMode mode = RotateMode::Fast);
/// Local rotation to the Euler angles `endValue` (or by them, with the add modes).
Tween DOLocalRotate(Transform* target, Vector3 endValue, float duration, RotateMode mode = RotateMode::Fast);
/// World rotation to `endValue` the shortest way.
Tween DORotateQuaternion(Transform* target, Quaternion endValue, float duration);
/// Local rotation to `endValue` the shortest way.
Tween DOLocalRotateQuaternion(Transform* target, Quaternion endValue, float duration);

///@name Scale (local)
Tween DOScale(Transform* target, Vector3 endValue, float duration);
/// Uniform scale.
Tween DOScale(Transform* target, float endValue, float duration);
Tween DOScaleX(Transform* target, float endValue, float duration);
Tween DOScaleY(Transform* target, float endValue, float duration);
Tween DOScaleZ(Transform* target, float endValue, float duration);

///@name Punches: out by `punch` and back to rest, swinging about `vibrato` times a second; `elasticity` (0..1) is
/// how far the back swings pass the rest value (0: never)
Tween DOPunchPosition(Transform* target, Vector3 punch, float duration, int vibrato = 10, float elasticity = 1.0f);
Tween DOPunchScale(Transform* target, Vector3 punch, float duration, int vibrato = 10, float elasticity = 1.0f);
/// `punch` in Euler degrees about the object's own axes.
Tween DOPunchRotation(Transform* target, Vector3 punch, float duration, int vibrato = 10, float elasticity = 1.0f);

}  // namespace engine
