#!/usr/bin/env python3
"""Writes the classic obby's levels from the short descriptions below: the templates
content/resources/Levels/Classic/Level N.json, the level database content/resources/Levels/LevelDatabase 1.json (the
classic obby's levels in world order) and content/resources/CheckpointData.json (each level's checkpoint count).

A level is a run of pieces laid end to end from the origin, heading +Z:
  ("straight", length[, width])   a flat box
  ("beam", length, width)         a narrow flat box
  ("gap", length)                 nothing: jump it
  ("ramp", length, rise)          a slope up (rise > 0) or down
  ("step", rise)                  the next piece starts higher (jump up it) or lower
  ("turn", degrees[, size])       a square pad, leaving turned left (+) or right (-)
A piece followed by "cp" ends with a checkpoint on it; the first piece must carry one (the run's clock starts there)
and the last one is the finish. Every box is static, on the "Ground" layer (a ghost passes only "Obstacle"), and
lies above Y 0. Waypoints run along the track, flagged at each checkpoint; two first waypoints stand beside the spawn.

Run by hand from the checkout's root when a level changes (then re-record world 1's input script, tests/data/); the
output is committed.
"""
import json
import math
import os

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..")
RESOURCES = os.path.join(ROOT, "content", "resources")

BASE_TOP = 1.0       # the ground's top at the start; every box is 1 m thick, so the lowest one starts at Y 0
THICKNESS = 1.0
WIDTH = 6.0
SPAWN_HEIGHT = 0.7   # the bike's root above the ground, as the scenes place it
PALETTES = [  # no blue near the sky's
    ["#8BD17C", "#F7D154", "#F2A65A"],
    ["#5CC48A", "#F2A65A", "#A98BE0"],
    ["#F08A8A", "#F4D35E", "#B5D96B"],
    ["#9BD77A", "#E07BB6", "#E8C07D"],
    ["#F6A15C", "#9B7BE0", "#C7E067"],
]

# World 1 goes straight ahead: hold forward, jump at the gaps and steps.
LEVELS = [
    [("straight", 20), "cp", ("straight", 16), ("gap", 5), ("straight", 18), "cp", ("ramp", 12, 1.5),
     ("straight", 14), ("gap", 5.5), ("straight", 18), "cp", ("ramp", 10, -1.5), ("straight", 16), ("step", 1.0),
     ("straight", 18), "cp", ("gap", 5), ("straight", 24), "cp"],
    [("straight", 20), "cp", ("gap", 4), ("straight", 16), ("step", 0.8), ("straight", 14), "cp", ("turn", 90),
     ("straight", 18), ("gap", 4.5), ("straight", 14), "cp", ("turn", -90), ("ramp", 14, 2), ("straight", 12),
     ("gap", 4), ("straight", 14), "cp", ("ramp", 12, -2), ("straight", 16), ("step", 1.0), ("straight", 14), "cp",
     ("gap", 4.5), ("straight", 20), "cp"],
    [("straight", 20), "cp", ("beam", 16, 2.5), ("straight", 10), ("gap", 5), ("straight", 12), "cp",
     ("turn", -90), ("straight", 12), ("step", 1.0), ("beam", 18, 2.5), ("straight", 10), "cp", ("turn", 90),
     ("gap", 5), ("straight", 12), ("ramp", 14, 2.5), ("straight", 10), "cp", ("beam", 20, 2.2), ("gap", 4.5),
     ("straight", 12), "cp", ("turn", 90), ("straight", 10), ("step", 1.2), ("straight", 12), ("gap", 5),
     ("straight", 12), "cp", ("turn", -90), ("ramp", 14, -2.5), ("straight", 22), "cp"],
    [("straight", 20), "cp", ("beam", 20, 2.0), ("gap", 5.5), ("straight", 10), "cp", ("step", 1.2), ("beam", 18, 1.8),
     ("turn", 90), ("straight", 10), ("gap", 5.5), ("straight", 12), "cp", ("ramp", 16, 3), ("beam", 18, 1.8),
     ("gap", 5), ("straight", 10), "cp", ("turn", -90), ("straight", 10), ("step", 1.4), ("straight", 10),
     ("gap", 6), ("straight", 12), "cp", ("turn", -90), ("beam", 22, 1.6), ("straight", 10), "cp",
     ("turn", 90), ("ramp", 16, -3), ("gap", 5.5), ("straight", 12), ("step", 1.2), ("straight", 12), "cp",
     ("beam", 20, 1.8), ("gap", 5), ("straight", 22), "cp"],
    [("straight", 20), "cp", ("gap", 6), ("beam", 14, 1.6), ("step", 1.4), ("straight", 10), "cp", ("turn", 90),
     ("beam", 16, 1.5), ("gap", 6), ("straight", 10), "cp", ("ramp", 16, 3), ("beam", 16, 1.4), ("gap", 6),
     ("straight", 10), "cp", ("turn", -90), ("step", 1.5), ("beam", 20, 1.4), ("straight", 8), "cp", ("gap", 6.5),
     ("straight", 10), ("turn", -90), ("beam", 18, 1.4), "cp", ("ramp", 14, -3), ("gap", 6), ("straight", 10),
     ("step", 1.5), ("straight", 10), "cp", ("turn", 90), ("beam", 16, 1.3), ("gap", 6), ("straight", 10), "cp",
     ("step", 1.4), ("beam", 16, 1.4), ("gap", 6.5), ("straight", 12), "cp", ("gap", 6), ("straight", 16), "cp"],
]


def rnd(v):
    return round(v, 3)


class Builder:
    def __init__(self, number):
        self.number = number
        self.palette = PALETTES[(number - 1) % len(PALETTES)]
        self.x, self.y, self.z = 0.0, BASE_TOP, 0.0
        self.heading = 0.0  # degrees about Y; 0 is +Z
        self.boxes, self.checkpoints, self.waypoints = [], [], []
        self.next_id = 10
        self.jump_next = False

    def forward(self):
        a = math.radians(self.heading)
        return math.sin(a), math.cos(a)

    def advance(self, length):
        fx, fz = self.forward()
        self.x += fx * length
        self.z += fz * length

    def new_id(self):
        self.next_id += 1
        return self.next_id

    def box(self, name, length, width, pitch=0.0, rise=0.0):
        fx, fz = self.forward()
        slope = math.hypot(length, rise)
        mid_x, mid_z = self.x + fx * length / 2, self.z + fz * length / 2
        mid_top = self.y + rise / 2
        # The top face's centre sits on the track; the box hangs below it.
        nx, ny, nz = (-fx * math.sin(math.radians(-pitch)), math.cos(math.radians(pitch)),
                      -fz * math.sin(math.radians(-pitch)))
        center = (mid_x - nx * THICKNESS / 2, mid_top - ny * THICKNESS / 2, mid_z - nz * THICKNESS / 2)
        colour = self.palette[len(self.boxes) % len(self.palette)]
        self.boxes.append({
            "name": name, "layer": "Ground",
            "transform": {"position": [rnd(c) for c in center], "rotation": [rnd(pitch), rnd(self.heading), 0],
                          "scale": [rnd(width), THICKNESS, rnd(slope + (0.2 if rise else 0))]},
            "components": [{"type": "BoxCollider"}, {"type": "MeshFilter", "fields": {"mesh": "Cube"}},
                           {"type": "MeshRenderer", "fields": {"color": colour}}]})

    def waypoint(self, jump=False, checkpoint=False):
        wid = self.new_id()
        fields = {}
        if jump:
            fields["jump"] = True
        if checkpoint:
            fields["isCheckpoint"] = True
        self.waypoints.append({"id": wid, "pos": (self.x, self.y + 0.5, self.z), "fields": fields})
        return wid

    def piece(self, kind, *args):
        n = len(self.boxes) + 1
        if kind in ("straight", "beam"):
            length = args[0]
            width = args[1] if len(args) > 1 else WIDTH
            self.waypoint(jump=self.jump_next)
            self.jump_next = False
            self.box("%s %d" % (kind.capitalize(), n), length, width)
            self.advance(length)
        elif kind == "gap":
            self.waypoint(jump=True)
            self.advance(args[0])
        elif kind == "ramp":
            length, rise = args
            self.waypoint()
            pitch = -math.degrees(math.atan2(rise, length))
            self.box("Ramp %d" % n, length, WIDTH, pitch, rise)
            self.advance(length)
            self.y += rise
        elif kind == "step":
            rise = args[0]
            self.y += rise
            self.jump_next = rise > 0.3
            if self.jump_next and self.waypoints:
                self.waypoints[-1]["fields"]["jump"] = True
        elif kind == "turn":
            degrees = args[0]
            size = args[1] if len(args) > 1 else WIDTH
            self.waypoint()
            self.box("Turn %d" % n, size, size)
            self.advance(size / 2)
            self.heading -= degrees  # a left turn (+) turns the heading toward -X
            self.advance(size / 2)
        else:
            raise ValueError("unknown piece " + kind)

    def checkpoint(self):
        # On the piece just laid, 2.5 m before its end.
        fx, fz = self.forward()
        pos = (self.x - fx * 2.5, self.y, self.z - fz * 2.5)
        cid = self.new_id()
        self.checkpoints.append({"id": cid, "pos": pos, "heading": self.heading})
        wid = self.new_id()
        self.waypoints.append({"id": wid, "pos": (pos[0], pos[1] + 0.5, pos[2]), "fields": {"isCheckpoint": True}})

    def build(self, description):
        for item in description:
            if item == "cp":
                self.checkpoint()
            else:
                self.piece(*item)
        self.waypoint()

    def template(self):
        spawn_id, way_id = 2, 3
        first = [self.new_id(), self.new_id()]
        track = [w["id"] for w in self.waypoints]
        waypoint_objects = []
        for i, (side, wid) in enumerate(zip((-1.5, 1.5), first)):
            waypoint_objects.append({"name": "First Waypoint %d" % (i + 1), "transform": {"position": [side, BASE_TOP + 0.5, 0.5]},
                                     "components": [{"type": "Waypoint", "id": wid,
                                                     "fields": {"_nextWaypoints": [track[0]]}}]})
        for i, w in enumerate(self.waypoints):
            fields = dict(w["fields"])
            if i + 1 < len(self.waypoints):
                fields["_nextWaypoints"] = [self.waypoints[i + 1]["id"]]
            waypoint_objects.append({"name": "Waypoint %d" % (i + 1), "transform": {"position": [rnd(c) for c in w["pos"]]},
                                     "components": [{"type": "Waypoint", "id": w["id"], "fields": fields}]})
        checkpoint_objects = [
            {"name": "Checkpoint %d" % (i + 1), "template": "templates/Checkpoint.json",
             "transform": {"position": [rnd(c) for c in cp["pos"]], "rotation": [0, rnd(cp["heading"]), 0]},
             "components": [{"type": "Checkpoint", "id": cp["id"]}]}
            for i, cp in enumerate(self.checkpoints)]
        root = {
            "name": "Level %d" % self.number,
            "components": [{"type": "LevelContext", "fields": {
                "_checkpoints": [cp["id"] for cp in self.checkpoints],
                "_waypoints": first + track,
                "_firstWaypoints": first,
                "_playerSpawnPoint": spawn_id}}],
            "children": [
                {"id": spawn_id, "name": "Player Spawn Point", "transform": {"position": [0, BASE_TOP + SPAWN_HEIGHT, 2]}},
                {"name": "Track", "children": self.boxes},
                {"name": "Checkpoints", "children": checkpoint_objects},
                {"id": way_id, "name": "Waypoints", "children": waypoint_objects},
            ]}
        return {"objects": [root]}

    def length(self, description):
        total = 0.0
        for item in description:
            if item != "cp" and item[0] in ("straight", "beam", "gap", "ramp"):
                total += item[1]
            elif item != "cp" and item[0] == "turn":
                total += item[2] if len(item) > 2 else WIDTH
        return total


def write(path, data, compact=False):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w") as out:
        json.dump(data, out, indent=None if compact else 1)
        out.write("\n")


def main():
    entries, counts = [], []
    for number, description in enumerate(LEVELS, start=1):
        if description[1] != "cp" or description[-1] != "cp":
            raise ValueError("level %d must start and end with a checkpoint" % number)
        builder = Builder(number)
        builder.build(description)
        write(os.path.join(RESOURCES, "Levels", "Classic", "Level %d.json" % number), builder.template())
        entries.append({"_resourcesPath": "Levels/Classic/Level %d" % number})
        counts.append({"worldIndex": number, "checkpointCount": len(builder.checkpoints)})
        print("Level %d: %.0f m, %d checkpoints" % (number, builder.length(description), len(builder.checkpoints)))
    write(os.path.join(RESOURCES, "Levels", "LevelDatabase 1.json"),
          {"type": "LevelDatabase", "fields": {"_levelsByModePaths": {"ClassicObby": entries, "Capybara": []}}},
          compact=True)
    write(os.path.join(RESOURCES, "CheckpointData.json"), {"type": "CheckpointData", "fields": {"levels": counts}})


if __name__ == "__main__":
    main()
