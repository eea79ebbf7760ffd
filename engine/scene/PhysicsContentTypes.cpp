// The joints and the mesh collider as scene and template files name them, with the original engine's property
// names: every joint has "connectedBody" (an object of the same file), "anchor", "axis", "connectedAnchor",
// "autoConfigureConnectedAnchor", "enableCollision", "breakForce" and "breakTorque"; limits, springs, motors and
// drives are objects of their members ({"min": -45, "max": 45, "bounciness": 0}). A limit out of its range is
// logged and the joint keeps its default limit. MeshCollider takes "sharedMesh" (a built-in shape's name or a mesh
// asset) and "convex".

#include <limits>
#include <string>
#include <vector>

#include "engine/data/ComponentRegistry.h"
#include "engine/physics/CharacterJoint.h"
#include "engine/physics/ConfigurableJoint.h"
#include "engine/physics/FixedJoint.h"
#include "engine/physics/HingeJoint.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/MeshField.h"

namespace engine {

// Makes the joints and the mesh collider loadable from content and checks ranged values before a
// joint's setter receives them. CheckedProperty builds a property whose getter wraps the joint's
// current value together with a check function; ReadField on that wrapper reads the JSON, runs the
// check and stores the value only if it passes. Check functions return an empty string for a good
// value and otherwise the reason, which becomes the field's error. Joint types take in the common
// properties through FW_BASE(Joint), and the mesh collider takes in those of Collider.
FW_ENUM_NAMES(ConfigurableJointMotion, Locked, Limited, Free)
// Registered with the engine's colliders.
void FwDescribeFields(FieldTableBuilder<Collider>& table);

// The listed members are the JSON keys of these objects, so renaming one changes the content
// format, and a member left out of the list cannot be set from content.
FW_JSON_RECORD(SoftJointLimit, limit, bounciness, contactDistance)
FW_JSON_RECORD(JointLimits, min, max, bounciness)
FW_JSON_RECORD(JointSpring, spring, damper, targetPosition)
FW_JSON_RECORD(JointMotor, targetVelocity, force)
FW_JSON_RECORD(JointDrive, positionSpring, positionDamper)

namespace {

// Formats a number for error messages without padding: 45 gives "45" and 0.25 gives "0.25".
std::string Number(float v) {
    // Prints six decimals, so 180 becomes "180.000000". The point protects the whole part: the
    // next step stops there and cannot turn 180 into 18.
    std::string text = std::to_string(v);
    text.erase(text.find_last_not_of('0') + 1);
    // Whole numbers are left with a bare point, as in "45.", which is dropped here.
    if (!text.empty() && text.back() == '.') text.pop_back();
    return text;
}

/// A value with a range: read whole, then checked, so a value out of range leaves the joint's own untouched.
template <class V>
struct CheckedValue {
    // Starts as the joint's current value and changes only after a successful check.
    V value;
    // Must be set before ReadField, which calls it without testing for null; CheckedProperty
    // passes one in.
    std::string (*check)(const V&) = nullptr;

    bool ReadField(const Json& json, FieldReader& reader) {
        // Reads into a copy that starts from the current value. Members that content omits keep
        // their old setting, and the check sees the merged result: limits of -45 to 45 given
        // {"min": 60} become 60 to 45 and are refused.
        V read = value;
        // Notes whether an error was already recorded, so that one found after the read can be put
        // down to this read.
        const bool clean = reader.error.empty();
        FieldCodec<V>::Read(json, read, reader);
        // A malformed value has its own message by now; stopping here keeps the range check from
        // adding another about a half-read value.
        if (clean && !reader.error.empty()) return false;
        // An empty reason means the value is accepted. Otherwise the reason goes to the reader and
        // the stored value stays as it was.
        if (const std::string why = check(read); !why.empty()) return reader.Fail(why);
        value = read;
        return true;
    }
};

// Shared by the soft limits; the caller supplies the range. Rules are tested in order and only the
// first broken one is reported.
std::string CheckSoft(const SoftJointLimit& l, float lo, float hi) {
    // Both ends are allowed: with 0 to 180, a limit of 180 passes and 181 gives "the limit 181 is
    // outside 0 to 180". The largest float as hi means there is no practical upper bound, and the
    // message then says "is negative" instead of printing a 39-digit number.
    if (l.limit < lo || l.limit > hi)
        return "the limit " + Number(l.limit) +
               (hi == std::numeric_limits<float>::max() ? " is negative"
                                                        : " is outside " + Number(lo) + " to " + Number(hi));
    if (l.bounciness < 0 || l.bounciness > 1) return "the bounciness " + Number(l.bounciness) + " is outside 0 to 1";
    if (l.contactDistance < 0) return "the contact distance " + Number(l.contactDistance) + " is negative";
    return {};
}
// Used for the low and the high side of a twist, so negative angles must be allowed.
std::string CheckTwist(const SoftJointLimit& l) {
    return CheckSoft(l, -180, 180);
}
// A swing is given as one angle without a sign, so the range starts at 0. The configurable joint's
// angularZLimit uses this check too.
std::string CheckSwing(const SoftJointLimit& l) {
    return CheckSoft(l, 0, 180);
}
// Narrower than the swing check: 120 is accepted for angularZLimit but refused for angularYLimit.
std::string CheckAngularY(const SoftJointLimit& l) {
    return CheckSoft(l, 0, 90);
}
// A distance has no natural maximum, so only the lower end matters.
std::string CheckDistance(const SoftJointLimit& l) {
    return CheckSoft(l, 0, std::numeric_limits<float>::max());
}
std::string CheckHinge(const JointLimits& l) {
    // Three comparisons keep both ends within the range, because min may not exceed max. 30 to 30
    // passes, while 50 to 20 is refused although each number alone would be allowed.
    if (l.min < -180 || l.max > 180 || l.min > l.max)
        return "the limits " + Number(l.min) + " to " + Number(l.max) + " are not a range within -180 to 180";
    if (l.bounciness < 0 || l.bounciness > 1) return "the bounciness " + Number(l.bounciness) + " is outside 0 to 1";
    return {};
}
// Takes a reference because CheckedProperty expects a check on const V&, with V being float here.
// Zero is accepted.
std::string CheckForce(const float& f) {
    return f < 0 ? "a break force or torque of " + Number(f) + " is negative" : std::string();
}

/// A property whose value is checked before the joint's setter sees it.
template <class T, class V, class S>
auto CheckedProperty(const char* name, V (T::*get)() const, S set, std::string (*check)(const V&)) {
    // V is deduced from both the getter and the check, so pairing a getter with a check for
    // another type does not compile. The setter has its own type parameter and may take its
    // argument by value or by reference.
    return PropertySpec{name,
                        [get, check](const T& j) {
                            // The member pointer and the check are captured by value, so the
                            // property stays usable after this function returns.
                            return CheckedValue<V>{(j.*get)(), check};
                        },
                        [set](T& j, const CheckedValue<V>& c) { (j.*set)(c.value); }};
}

void SetColliderMesh(MeshCollider& c, const MeshField& source) {
    // No mesh leaves the collider's triangles alone; a default MeshField, such as the "sharedMesh"
    // getter returns, ends here.
    if (!source.mesh) return;
    const std::vector<uint32_t>& indices = source.mesh->GetIndices();
    // The mesh stores unsigned indices and SetMesh is given ints, so the range constructor
    // converts them one by one into a new vector.
    std::vector<int> triangles(indices.begin(), indices.end());
    c.SetMesh(source.mesh->GetVertices(), triangles);
}

}  // namespace

// The common part of every joint below. Only the two break values are checked here; the other
// properties go straight to their setters. Break is registered as a method rather than as a
// property.
FW_REGISTER_COMPONENT(Joint, FW_PROPERTY("connectedBody", &Joint::GetConnectedBody, &Joint::SetConnectedBody),
                      FW_PROPERTY("anchor", &Joint::GetAnchor, &Joint::SetAnchor),
                      FW_PROPERTY("axis", &Joint::GetAxis, &Joint::SetAxis),
                      FW_PROPERTY("connectedAnchor", &Joint::GetConnectedAnchor, &Joint::SetConnectedAnchor),
                      FW_PROPERTY("autoConfigureConnectedAnchor", &Joint::GetAutoConfigureConnectedAnchor,
                                  &Joint::SetAutoConfigureConnectedAnchor),
                      FW_PROPERTY("enableCollision", &Joint::GetEnableCollision, &Joint::SetEnableCollision),
                      CheckedProperty("breakForce", &Joint::GetBreakForce, &Joint::SetBreakForce, &CheckForce),
                      CheckedProperty("breakTorque", &Joint::GetBreakTorque, &Joint::SetBreakTorque, &CheckForce),
                      FW_METHOD(Break))
FW_REGISTER_COMPONENT(FixedJoint, FW_BASE(Joint))
FW_REGISTER_COMPONENT(HingeJoint, FW_BASE(Joint),
                      FW_PROPERTY("useLimits", &HingeJoint::GetUseLimits, &HingeJoint::SetUseLimits),
                      CheckedProperty("limits", &HingeJoint::GetLimits, &HingeJoint::SetLimits, &CheckHinge),
                      FW_PROPERTY("useSpring", &HingeJoint::GetUseSpring, &HingeJoint::SetUseSpring),
                      FW_PROPERTY("spring", &HingeJoint::GetSpring, &HingeJoint::SetSpring),
                      FW_PROPERTY("useMotor", &HingeJoint::GetUseMotor, &HingeJoint::SetUseMotor),
                      FW_PROPERTY("motor", &HingeJoint::GetMotor, &HingeJoint::SetMotor))
FW_REGISTER_COMPONENT(
    CharacterJoint, FW_BASE(Joint),
    FW_PROPERTY("swingAxis", &CharacterJoint::GetSwingAxis, &CharacterJoint::SetSwingAxis),
    CheckedProperty("lowTwistLimit", &CharacterJoint::GetLowTwistLimit, &CharacterJoint::SetLowTwistLimit, &CheckTwist),
    CheckedProperty("highTwistLimit", &CharacterJoint::GetHighTwistLimit, &CharacterJoint::SetHighTwistLimit,
                    &CheckTwist),
    CheckedProperty("swing1Limit", &CharacterJoint::GetSwing1Limit, &CharacterJoint::SetSwing1Limit, &CheckSwing),
    CheckedProperty("swing2Limit", &CharacterJoint::GetSwing2Limit, &CharacterJoint::SetSwing2Limit, &CheckSwing))
FW_REGISTER_COMPONENT(
    ConfigurableJoint, FW_BASE(Joint),
    FW_PROPERTY("secondaryAxis", &ConfigurableJoint::GetSecondaryAxis, &ConfigurableJoint::SetSecondaryAxis),
    FW_PROPERTY("xMotion", &ConfigurableJoint::GetXMotion, &ConfigurableJoint::SetXMotion),
    FW_PROPERTY("yMotion", &ConfigurableJoint::GetYMotion, &ConfigurableJoint::SetYMotion),
    FW_PROPERTY("zMotion", &ConfigurableJoint::GetZMotion, &ConfigurableJoint::SetZMotion),
    FW_PROPERTY("angularXMotion", &ConfigurableJoint::GetAngularXMotion, &ConfigurableJoint::SetAngularXMotion),
    FW_PROPERTY("angularYMotion", &ConfigurableJoint::GetAngularYMotion, &ConfigurableJoint::SetAngularYMotion),
    FW_PROPERTY("angularZMotion", &ConfigurableJoint::GetAngularZMotion, &ConfigurableJoint::SetAngularZMotion),
    CheckedProperty("linearLimit", &ConfigurableJoint::GetLinearLimit, &ConfigurableJoint::SetLinearLimit,
                    &CheckDistance),
    CheckedProperty("lowAngularXLimit", &ConfigurableJoint::GetLowAngularXLimit,
                    &ConfigurableJoint::SetLowAngularXLimit, &CheckTwist),
    CheckedProperty("highAngularXLimit", &ConfigurableJoint::GetHighAngularXLimit,
                    &ConfigurableJoint::SetHighAngularXLimit, &CheckTwist),
    CheckedProperty("angularYLimit", &ConfigurableJoint::GetAngularYLimit, &ConfigurableJoint::SetAngularYLimit,
                    &CheckAngularY),
    CheckedProperty("angularZLimit", &ConfigurableJoint::GetAngularZLimit, &ConfigurableJoint::SetAngularZLimit,
                    &CheckSwing),
    FW_PROPERTY("xDrive", &ConfigurableJoint::GetXDrive, &ConfigurableJoint::SetXDrive),
    FW_PROPERTY("yDrive", &ConfigurableJoint::GetYDrive, &ConfigurableJoint::SetYDrive),
    FW_PROPERTY("zDrive", &ConfigurableJoint::GetZDrive, &ConfigurableJoint::SetZDrive),
    FW_PROPERTY("angularXDrive", &ConfigurableJoint::GetAngularXDrive, &ConfigurableJoint::SetAngularXDrive),
    FW_PROPERTY("angularYZDrive", &ConfigurableJoint::GetAngularYZDrive, &ConfigurableJoint::SetAngularYZDrive),
    FW_PROPERTY("targetPosition", &ConfigurableJoint::GetTargetPosition, &ConfigurableJoint::SetTargetPosition),
    FW_PROPERTY("targetAngles", &ConfigurableJoint::GetTargetAngles, &ConfigurableJoint::SetTargetAngles))

// The collider copies the mesh's triangles when it is read; later changes of the mesh do not reach it.
FW_REGISTER_COMPONENT(MeshCollider, FW_BASE(Collider),
                      FW_PROPERTY(
                          "sharedMesh", [](const MeshCollider&) { return MeshField{}; }, &SetColliderMesh),
                      FW_PROPERTY("convex", &MeshCollider::IsConvex, &MeshCollider::SetConvex))

}  // namespace engine
