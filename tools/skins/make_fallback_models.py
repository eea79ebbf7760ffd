#!/usr/bin/env python3
"""Writes the fallback skin models: content/templates/Skins/Fallback Bike Gameplay.json and
content/templates/Skins/Fallback Player Gameplay.json.

A vehicle shows these while its real skin models load, or when a skin has none. Every bike model follows the bike's
structure (root with BikeSkinComponent, BikeAnimation and PedalingSound; flip pivot; lean frame holding the parts,
the rider container, the player, coil and rocket points and the limb containers: grips, then pedals), and every
rider model the rider's (root with PlayerSkinComponent and an animator; bones of primitives; the hip constraint
and four two-bone limbs with their knee and elbow hints).

Model space is the vehicle's: its origin is the bike body's centre, the ground 0.67 m below. Run by hand from the
checkout's root when the models change; the output is committed.
"""
import json
import os

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..")
OUT = os.path.join(ROOT, "content", "templates", "Skins")

FRAME = "#7A7A7A"
DARK = "#3A3A3A"
RIDER = "#B4B4B4"
SKIN = "#CFCFCF"


def mesh(name, pos, scale, color, shape="Cube", rot=None):
    transform = {"position": pos, "scale": scale}
    if rot:
        transform["rotation"] = rot
    return {"name": name, "transform": transform,
            "components": [{"type": "MeshFilter", "fields": {"mesh": shape}},
                           {"type": "MeshRenderer", "fields": {"color": color}}]}


def node(name, pos, children=None, id=None, components=None, rot=None):
    o = {}
    if id:
        o["id"] = id
    o["name"] = name
    transform = {"position": pos}
    if rot:
        transform["rotation"] = rot
    o["transform"] = transform
    if components:
        o["components"] = components
    if children:
        o["children"] = children
    return o


# ---------------------------------------------------------------------------------------------------------------
# The bike. Inside the lean frame, whose origin is the ground under the body's centre.

def wheel(name, id, z):
    # The pivot turns about x; the tyre is laid on its side under it.
    return node(name, [0, 0.3, z], id=id, children=[
        mesh("Tyre", [0, 0, 0], [0.6, 0.05, 0.6], DARK, "Cylinder", [0, 0, 90]),
        mesh("Hub", [0, 0, 0], [0.12, 0.07, 0.12], FRAME, "Cylinder", [0, 0, 90])])


def pedal(name, id, container_id, x, y):
    return node(name, [x, y, 0], id=id, children=[
        mesh("Pedal Block", [0, 0, 0], [0.1, 0.025, 0.07], DARK),
        node(name + " Container", [0, 0, 0], id=container_id)])


def bike():
    lean = node("Lean Frame", [0, -0.67, 0], id="leanFrame", children=[
        node("Frame", [0, 0, 0], children=[
            mesh("Top Tube", [0, 0.575, 0.105], [0.07, 0.07, 0.7], FRAME, rot=[-4, 0, 0]),
            mesh("Down Tube", [0, 0.39, 0.235], [0.07, 0.07, 0.52], FRAME, rot=[-25, 0, 0]),
            mesh("Seat Tube", [0, 0.425, -0.13], [0.07, 0.4, 0.07], FRAME, rot=[-42, 0, 0]),
            mesh("Chain Stay", [0, 0.29, -0.3], [0.05, 0.05, 0.6], FRAME),
            mesh("Fork", [0, 0.4, 0.54], [0.05, 0.25, 0.05], FRAME, rot=[-31, 0, 0])]),
        wheel("Back Wheel", "backWheel", -0.6),
        wheel("Front Wheel", "frontWheel", 0.6),
        node("Crank", [0, 0.28, 0], id="crank", children=[
            mesh("Left Crank Arm", [-0.07, -0.065, 0], [0.03, 0.15, 0.04], DARK),
            mesh("Right Crank Arm", [0.07, 0.065, 0], [0.03, 0.15, 0.04], DARK),
            pedal("Left Pedal", "lPedal", "lPedalContainer", -0.12, -0.13),
            pedal("Right Pedal", "rPedal", "rPedalContainer", 0.12, 0.13)]),
        node("Handlebar", [0, 0.7, 0.42], id="handlebar", children=[
            mesh("Stem", [0, -0.08, 0.03], [0.04, 0.16, 0.04], FRAME),
            mesh("Bar", [0, 0, 0], [0.5, 0.04, 0.04], DARK),
            node("Left Grip", [-0.22, 0, 0], id="lGrip"),
            node("Right Grip", [0.22, 0, 0], id="rGrip")]),
        mesh("Seat", [0, 0.59, -0.28], [0.18, 0.06, 0.28], DARK),
        # Raised by the model's player offset (0.19) when installed: the rider then sits on the seat.
        node("Player Point", [0, 0.43, -0.28], id="playerPoint"),
        node("Rider Container", [0, 0, 0], id="riderContainer"),
        node("Coil Point", [0, 0.05, 0], id="coilPoint"),
        node("Rocket Point", [0, 0.7, -0.7], id="rocketPoint")])
    return {"objects": [{"name": "Fallback Bike Gameplay", "components": [
        {"type": "BikeSkinComponent", "fields": {
            "_IKTargetContainers": ["lGrip", "rGrip", "lPedalContainer", "rPedalContainer"],
            "_playerPoint": "playerPoint", "_coilPoint": "coilPoint", "_rocketPoint": "rocketPoint",
            "_playerModelContainer": "riderContainer", "_pedalingSound": "pedalingSound",
            "_bikeAnimation": "bikeAnimation"}},
        {"type": "BikeAnimation", "id": "bikeAnimation", "fields": {
            "_crank": "crank", "_lPedal": "lPedal", "_rPedal": "rPedal", "_handlebar": "handlebar",
            "_backWheel": "backWheel", "_frontWheel": "frontWheel", "_bicycleTransform": "leanFrame",
            "_pedalingSpeed": 540, "_maxSteerAngle": 30, "_turnSmoothing": 8, "_leanSmoothing": 5,
            "_maxLayingAngle": 20}},
        # Quiet when crawling, near full at max speed, a little more under a boost.
        {"type": "PedalingSound", "id": "pedalingSound", "fields": {
            "_moveSound": {"file": "sounds/pedaling.wav"},
            "_volumeFactorFromSpeedPercentage": [[0, 0, 0, 1.5], [1, 0.8, 0.4, 0.4], [2, 1, 0, 0]],
            "_stopInAir": True}}],
        "children": [node("Flip Pivot", [0, 0, 0], children=[lean])]}]}


# ---------------------------------------------------------------------------------------------------------------
# The rider. Its origin sits on the seat; limbs hang down and the two-bone constraints bend them to the targets.
# Drawn at full size and shrunk by RIDER_SCALE, so bike and rider stand about 1.1 m high.

RIDER_SCALE = 0.8


def scaled(o, factor):
    transform = o.get("transform")
    if transform:
        for key in ("position", "scale"):
            if key in transform:
                transform[key] = [round(v * factor, 4) for v in transform[key]]
    for child in o.get("children", []):
        scaled(child, factor)
    return o

def limbs(sx):
    side = "Left" if sx < 0 else "Right"
    key = side.lower()
    arm = node(side + " Upper Arm", [0.19 * sx, 0, 0], id=key + "UpperArm", children=[
        mesh("Upper Arm Mesh", [0, -0.17, 0], [0.08, 0.17, 0.08], RIDER, "Capsule"),
        node(side + " Forearm", [0, -0.34, 0], id=key + "Forearm", children=[
            mesh("Forearm Mesh", [0, -0.165, 0.03], [0.07, 0.165, 0.07], RIDER, "Capsule"),
            node(side + " Hand", [0, -0.33, 0.06], id=key + "Hand", children=[
                mesh("Hand Mesh", [0, 0, 0], [0.09, 0.09, 0.09], SKIN, "Sphere")])])])
    leg = node(side + " Thigh", [0.1 * sx, 0, 0], id=key + "Thigh", children=[
        mesh("Thigh Mesh", [0, -0.18, 0], [0.11, 0.18, 0.11], RIDER, "Capsule"),
        node(side + " Shin", [0, -0.36, 0.03], id=key + "Shin", children=[
            mesh("Shin Mesh", [0, -0.18, 0], [0.09, 0.18, 0.09], RIDER, "Capsule"),
            node(side + " Foot", [0, -0.36, 0], id=key + "Foot", children=[
                mesh("Foot Mesh", [0, -0.12, 0.05], [0.09, 0.08, 0.2], SKIN)])])])
    return arm, leg


def ik(name, id, root, mid, tip, hint):
    return {"name": name, "components": [{"type": "TwoBoneIKConstraint", "id": id,
                                          "fields": {"root": root, "mid": mid, "tip": tip, "hint": hint}}]}


def rider():
    left_arm, left_leg = limbs(-1)
    right_arm, right_leg = limbs(1)
    model = {"name": "Fallback Player Gameplay", "components": [
        {"type": "PlayerSkinComponent", "fields": {
            "_animator": "animator", "Hip": "hipConstraint", "LeftFoot": "ikLeftFoot", "RightFoot": "ikRightFoot",
            "LeftHand": "ikLeftHand", "RightHand": "ikRightHand"}},
        {"type": "Animator", "id": "animator", "fields": {"controller": {"file": "animation/Rider.controller"}}}],
        "children": [
            node("Hips", [0, 0.08, 0], id="hips", components=[
                # Its source is the vehicle's hip target once installed; the model's own stands in until then.
                {"type": "MultiParentConstraint", "id": "hipConstraint", "fields": {
                    "sources": [{"transform": "hipSource", "weight": 1}], "maintainOffset": False}}],
                children=[
                    mesh("Pelvis", [0, 0, 0], [0.26, 0.16, 0.2], RIDER, "Sphere"),
                    node("Spine", [0, 0.05, 0], rot=[55, 0, 0], id="spine", children=[
                        mesh("Torso", [0, 0.2, 0], [0.26, 0.2, 0.18], RIDER, "Capsule"),
                        node("Chest", [0, 0.4, 0], id="chest", children=[
                            node("Head", [0, 0.2, 0], id="head", children=[
                                mesh("Head Mesh", [0, 0, 0], [0.22, 0.22, 0.22], SKIN, "Sphere")]),
                            left_arm, right_arm])]),
                    left_leg, right_leg]),
            node("Hip Source", [0, 0.08, 0], id="hipSource"),
            node("Left Knee Hint", [-0.14, 0.15, 0.6], id="leftKneeHint"),
            node("Right Knee Hint", [0.14, 0.15, 0.6], id="rightKneeHint"),
            node("Left Elbow Hint", [-0.5, 0.3, 0.35], id="leftElbowHint"),
            node("Right Elbow Hint", [0.5, 0.3, 0.35], id="rightElbowHint"),
            {"name": "Rig", "children": [
                ik("Left Hand IK", "ikLeftHand", "leftUpperArm", "leftForearm", "leftHand", "leftElbowHint"),
                ik("Right Hand IK", "ikRightHand", "rightUpperArm", "rightForearm", "rightHand", "rightElbowHint"),
                ik("Left Foot IK", "ikLeftFoot", "leftThigh", "leftShin", "leftFoot", "leftKneeHint"),
                ik("Right Foot IK", "ikRightFoot", "rightThigh", "rightShin", "rightFoot", "rightKneeHint")]}]}
    for child in model["children"]:
        scaled(child, RIDER_SCALE)
    return {"objects": [model]}


def write(name, data):
    with open(os.path.join(OUT, name), "w") as f:
        json.dump(data, f, indent=1)
        f.write("\n")


if __name__ == "__main__":
    os.makedirs(OUT, exist_ok=True)
    write("Fallback Bike Gameplay.json", bike())
    write("Fallback Player Gameplay.json", rider())
