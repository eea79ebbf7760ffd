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
Obstacle pieces, each a stretch of track with its template placed and tuned (OBSTACLE_PIECES below):
  ("lava", length, strip)          a lava strip across the track halfway along: jump it
  ("sweeper", length)              a bar sweeping down the track after its warning zone: jump it or wait
  ("glove", length, side)          a boxing glove on the left (-1) or right (+1) edge punching half way across
  ("pusher", length, offset)       a pusher block standing in one half of the track: ride past it
  ("hammer", length)               a hammer swinging across the track under its frame: time it
  ("ram", length, offset)          a ram running back and forth down one lane: keep to the other
  ("trampoline", gap)              a run-up with a trampoline that throws the bike over a lava pit
  ("booster", length)              a speed strip on the track
  ("cannon", gap)                  a run-up into a cannon that fires the bike over a lava pit
  ("fan", length, side)            a fan at one edge blowing across the track against a kerb
  ("platforms", count)             vanishing platforms over a lava pit: keep going
  ("quicksand", length)            a quicksand pool across the track: jump it or ride through fast
  ("boulders", length)             boulders and crates falling from their pools onto the track
  ("tube", "straight"|"curved")    a tube over a chasm; the curved one leaves turned right
  ("bar", gap)                     a bar at the end of a run-up that swings the bike over a lava pit
  ("oil", length, offset)          an oil slick on the track
  ("decor", "fountain"|"windmill", side)   an island beside the track with decor that switches off far away
A piece followed by "cp" ends with a checkpoint on it; the first piece must carry one (the run's clock starts there)
and the last one is the finish; a piece that ends over a gap cannot carry one. Every track box is static, on the
"Ground" layer (a ghost passes only "Obstacle"), and lies above Y 0; the lava pits under the launchers' gaps and the
quicksand's floor lie a few metres lower, still well above the classic world's fall height. The obstacles of a level
are one object per piece under "Obstacles", placed on the track at the piece's middle and turned with it; their
templates sit in that object's frame (X right, Z ahead). Every gap, lava strip and step is checked against the tuned
bike's jump (content/resources/BikeStatsConfig.json). Waypoints run along the track, flagged at each checkpoint; two
first waypoints stand beside the spawn.

Run by hand from the checkout's root when a level changes (then re-record the input script of each world it
changes, tests/data/); the output is committed. `--out DIR` writes under DIR instead of content/resources (the content test
compares a second run with the committed files).
"""
import argparse
import json
import math
import os

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..")
RESOURCES = os.path.join(ROOT, "content", "resources")

BASE_TOP = 1.0       # the ground's top at the start; every box is 1 m thick, so the lowest one starts at Y 0
THICKNESS = 1.0
WIDTH = 6.0
SPAWN_HEIGHT = 0.7   # the bike's root above the ground, as the scenes place it
BIKE_STATS = os.path.join(RESOURCES, "BikeStatsConfig.json")
GRAVITY = 9.81
REACH_MARGIN = 0.6   # of the bike's full-speed jump length: gaps stay well inside it
PIT_DEPTH = 4.0      # lava under the gaps that launchers cross, below the track's top
LAVA = "templates/obstacles/Lava.json"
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
    # World 2 runs straight ahead, one obstacle at a time; later worlds turn and bring more, closer together.
    [("straight", 20), "cp", ("decor", "fountain", -1), ("lava", 18, 3), "cp", ("booster", 16), ("gap", 5),
     ("straight", 12), "cp", ("tube", "straight"), ("straight", 16), "cp", ("decor", "windmill", 1), ("sweeper", 20),
     ("straight", 8), "cp", ("bar", 3), ("straight", 14), "cp", ("trampoline", 8), ("straight", 26), "cp", ("decor", "fountain", 1), ("pusher", 14, -2.2),
     ("straight", 6), ("oil", 14, 0), ("straight", 8), "cp", ("straight", 20), "cp"],
    [("straight", 20), "cp", ("glove", 18, -1), "cp", ("beam", 14, 2.5), ("gap", 5), ("straight", 12), "cp",
     ("decor", "windmill", -1), ("turn", -90), ("hammer", 16), ("straight", 8), "cp", ("quicksand", 5),
     ("straight", 14), "cp", ("turn", 90), ("tube", "curved"), ("straight", 14), "cp", ("decor", "fountain", -1),
     ("platforms", 3), ("straight", 12), "cp", ("ram", 16, -1.5), ("straight", 6), "cp", ("bar", 3), ("straight", 12), "cp",
     ("booster", 14),
     ("ramp", 14, 2.5), ("straight", 16), "cp"],
    [("straight", 20), "cp", ("sweeper", 20), ("straight", 6), "cp", ("cannon", 8), ("straight", 20), "cp",
     ("decor", "fountain", 1), ("turn", 90), ("fan", 18, 1), ("beam", 14, 1.8), ("gap", 5), ("straight", 10), "cp",
     ("boulders", 22), ("straight", 6), "cp", ("turn", -90), ("pusher", 16, 1.5), ("straight", 6), "cp",
     ("decor", "windmill", -1), ("lava", 16, 4), ("step", 1.2), ("straight", 10), "cp", ("bar", 3.5), ("straight", 12),
     "cp", ("oil", 12, -1.5),
     ("tube", "straight"), ("straight", 12), "cp", ("hammer", 16), ("straight", 8), "cp", ("platforms", 4),
     ("straight", 20), "cp"],
    [("straight", 20), "cp", ("ram", 18, 1.5), ("straight", 6), "cp", ("trampoline", 9), ("beam", 16, 1.6),
     ("straight", 8), "cp", ("decor", "windmill", 1), ("turn", 90), ("glove", 18, 1), ("straight", 6), "cp",
     ("quicksand", 6), ("straight", 10), "cp", ("bar", 4), ("straight", 12), "cp", ("sweeper", 20), ("step", 1.4), ("straight", 10), "cp",
     ("decor", "fountain", -1), ("turn", -90), ("boulders", 24), ("straight", 6), "cp", ("cannon", 8),
     ("straight", 16), "cp", ("tube", "curved"), ("straight", 10), ("fan", 18, -1), ("straight", 6), "cp",
     ("hammer", 16), ("straight", 6), "cp", ("decor", "windmill", 1), ("platforms", 4), ("straight", 12), "cp",
     ("lava", 18, 5), ("straight", 16), "cp"],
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
        self.obstacles, self.decor = [], []
        self.over_gap = False  # the last piece ended in the air: the next one starts across it
        stats = json.load(open(BIKE_STATS))["fields"]
        self.jump_height = stats["jumpHeight"]
        airtime = 2 * math.sqrt(2 * self.jump_height / GRAVITY)
        self.reach = REACH_MARGIN * stats["maxSpeed"] * airtime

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

    def check_gap(self, length):
        if length > self.reach:
            raise ValueError("level %d: a %.1f m gap is past the bike's reach of %.1f m" % (self.number, length, self.reach))

    def piece(self, kind, *args):
        n = len(self.boxes) + 1
        if kind in OBSTACLE_PIECES:
            OBSTACLE_PIECES[kind](self, *args)
            return
        if kind == "decor":
            self.decor_island(*args)
            return
        self.over_gap = kind == "gap"
        if kind in ("straight", "beam"):
            length = args[0]
            width = args[1] if len(args) > 1 else WIDTH
            self.waypoint(jump=self.jump_next)
            self.jump_next = False
            self.box("%s %d" % (kind.capitalize(), n), length, width)
            self.advance(length)
        elif kind == "gap":
            self.check_gap(args[0])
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
            if rise > 0.7 * self.jump_height:
                raise ValueError("level %d: a %.1f m step is past the bike's jump" % (self.number, rise))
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

    # --- obstacle pieces -------------------------------------------------------------------------------------

    def world_at(self, lx, ly, lz):
        """A point of the current piece's frame (origin on the track here, X right, Z ahead) in the level."""
        fx, fz = self.forward()
        return (self.x + fx * lz + fz * lx, self.y + ly, self.z + fz * lz - fx * lx)

    def group(self, name, along):
        """The object of one obstacle piece, `along` metres ahead on the track; returns its child list."""
        name = "%s %d" % (name, len(self.obstacles) + 1)
        children = []
        self.obstacles.append({"name": name, "at": self.world_at(0, 0, along), "heading": self.heading,
                               "children": children})
        return children, along

    def waypoint_ahead(self, along, jump=False):
        x, y, z = self.x, self.y, self.z
        self.x, _, self.z = self.world_at(0, 0, along)
        self.waypoint(jump=jump)
        self.x, self.y, self.z = x, y, z

    def solid(self, name, length, width):
        self.waypoint(jump=self.jump_next)
        self.jump_next = False
        self.box("%s %d" % (name, len(self.boxes) + 1), length, width)
        self.over_gap = False

    def pit(self, children, mid, start, length, width):
        """Lava under a gap of `length` starting `start` metres into the piece (frame of a group at `mid`)."""
        children.append(instance("Pit", LAVA, (0, -PIT_DEPTH, start + length / 2 - mid),
                                 scale=(width + 4, 1, length + 2)))

    def open_gap(self, length):
        self.check_gap(length)
        self.waypoint(jump=True)
        self.advance(length)
        self.over_gap = True

    def lava(self, length, strip, width=WIDTH):
        if strip > self.reach:
            raise ValueError("level %d: a %.1f m lava strip is past the bike's reach" % (self.number, strip))
        children, mid = self.group("Lava", length / 2)
        self.solid("Straight", length, width)
        self.waypoint_ahead(mid - strip / 2 - 2.5, jump=True)
        children.append(instance("Lava", LAVA, (0, 0, 0), scale=(width + 0.2, 1, strip)))
        self.advance(length)

    def sweeper(self, length):
        children, _ = self.group("Sweeper", length / 2)
        self.solid("Straight", length, 8)
        children.append(instance("Sweeper", "templates/obstacles/Sweeper.json", (0, 0, 0)))
        self.advance(length)

    def glove(self, length, side):
        children, _ = self.group("Glove", length / 2)
        self.solid("Straight", length, WIDTH)
        post = side * (WIDTH / 2 + 0.4)
        children.append(instance("Boxing Glove", "templates/obstacles/Boxing Glove.json", (post, 0, 0),
                                 heading=0 if side < 0 else 180))
        children.append(ground_box("Glove Stand", (post, -0.5, 0), (1.2, 1, 1.2), self.palette[2]))
        self.advance(length)

    def pusher(self, length, offset):
        children, _ = self.group("Pusher", length / 2)
        self.solid("Straight", length, WIDTH)
        children.append(instance("Pusher Block", "templates/obstacles/Pusher Block.json", (offset, 0, 0)))
        self.advance(length)

    def hammer(self, length):
        children, _ = self.group("Hammer", length / 2)
        self.solid("Straight", length, 10.8)  # wide enough for the frame's posts
        children.append(instance("Hammer", "templates/obstacles/Hammer.json", (0, 0, 0)))
        self.advance(length)

    def ram(self, length, offset):
        children, _ = self.group("Ram", length / 2)
        self.solid("Straight", length, WIDTH)
        # The head runs 9 m back towards the rider from the far end of its rail.
        children.append(instance("Ram", "templates/obstacles/Ram.json", (offset, 0, 5)))
        self.advance(length)

    def launcher(self, gap, name, back):
        """A run-up ending in a launcher `back` metres before its end, which throws the bike over a lava pit."""
        run_up = 10.0
        children, mid = self.group(name, (run_up + gap) / 2)
        self.solid("Run-up", run_up, WIDTH)
        children.append(instance(name, f"templates/obstacles/{name}.json", (0, 0, run_up - back - mid)))
        self.pit(children, mid, run_up, gap, WIDTH)
        self.advance(run_up)
        self.open_gap(gap)

    def trampoline(self, gap):
        self.launcher(gap, "Trampoline", 2.5)

    def bar(self, gap):
        self.launcher(gap, "Bar", 0.6)

    def booster(self, length):
        children, _ = self.group("Booster", length / 2)
        self.solid("Straight", length, WIDTH)
        children.append(instance("Speed Booster", "templates/obstacles/Speed Booster.json", (0, 0, -length / 4)))
        self.advance(length)

    def cannon(self, gap):
        # The muzzle stands over the run-up's end; its shot clears the pit.
        self.launcher(gap, "Cannon", 6)

    def fan(self, length, side):
        width = 8.0
        children, _ = self.group("Fan", length / 2)
        self.solid("Straight", length, width)
        at = side * (width / 2 + 0.6)
        children.append(instance("Fan", "templates/obstacles/Fan.json", (at, 0, 0), heading=90 if side < 0 else -90))
        children.append(ground_box("Fan Stand", (at, -0.5, 0), (1.2, 1, 3.6), self.palette[2]))
        children.append(ground_box("Kerb", (-side * (width / 2 - 0.25), 0.3, 0), (0.5, 0.6, length),
                                   self.palette[1]))
        self.advance(length)

    def platforms(self, count):
        spacing = 6.5
        gap = count * spacing + 0.5
        children, mid = self.group("Platforms", gap / 2)
        for i in range(count):
            children.append(instance("Disappearing Platform %d" % (i + 1),
                                     "templates/obstacles/Disappearing Platform.json",
                                     (0, -0.2, 0.5 + spacing * i + 3 - mid)))
        self.pit(children, mid, 0, gap, WIDTH)
        self.waypoint()
        self.advance(gap)
        self.over_gap = True

    def quicksand(self, length):
        self.check_gap(length)
        children, _ = self.group("Quicksand", length / 2)
        children.append(instance("Quicksand", "templates/obstacles/Quicksand.json", (0, 0, 0), scale=(WIDTH, 1, length)))
        self.waypoint(jump=True)
        self.advance(length)
        self.over_gap = True

    def boulders(self, length):
        children, _ = self.group("Boulders", length / 2)
        self.solid("Straight", length, 8)
        children.append({
            "name": "Boulder Drop", "transform": {"position": [0, 14, 0]},
            "components": [{"type": "FallingObstaclesSpawner", "fields": {
                "_obstaclePools": ["boulderPool%d" % len(self.obstacles), "cratePool%d" % len(self.obstacles)],
                "_spawnOffset": 3, "_minInterval": 1, "_maxInterval": 2.5, "_torqueForce": 15}}],
            "children": [
                {"name": "Boulder Pool", "components": [{"type": "RigidbodyPool", "id": "boulderPool%d" % len(self.obstacles),
                                                         "fields": {"_rigidbodyPrefab": "Obstacles/Falling Boulder", "_count": 3}}]},
                {"name": "Crate Pool", "components": [{"type": "RigidbodyPool", "id": "cratePool%d" % len(self.obstacles),
                                                       "fields": {"_rigidbodyPrefab": "Obstacles/Falling Crate", "_count": 2}}]}]})
        self.advance(length)

    def tube(self, shape):
        # The tube's mouth overlaps the track's end, so riding on takes the bike in; nothing but the tube crosses.
        self.waypoint()
        mouth = 0.3
        if shape == "straight":
            children, _ = self.group("Straight Tube", mouth)
            children.append(instance("Straight Tube", "templates/Tubes/Straight Tube.json", (0, 0, 0)))
            exit_x, exit_z, turn = 0.0, 14.0, 0
        elif shape == "curved":
            children, _ = self.group("Curved Tube", mouth)
            children.append(instance("Curved Tube", "templates/Tubes/Curved Tube.json", (0, 0, 0)))
            exit_x, exit_z, turn = 16.0, 13.5, 90
        else:
            raise ValueError("unknown tube " + shape)
        land = 0.5  # the landing starts under the far mouth
        ex, _, ez = self.world_at(exit_x, 0, mouth + exit_z)
        self.x, self.z = ex, ez
        self.heading += turn
        self.waypoint()
        self.advance(-land)
        self.over_gap = True

    def oil(self, length, offset):
        children, _ = self.group("Oil", length / 2)
        self.solid("Straight", length, WIDTH)
        children.append(instance("Oil Slick", "templates/obstacles/Oil Slick.json", (offset, 0, 0)))
        self.advance(length)

    def decor_island(self, kind, side):
        templates = {"fountain": "templates/decor/Fountain.json", "windmill": "templates/decor/Windmill.json"}
        at = self.world_at(side * (WIDTH / 2 + 5), 0, 0)
        self.decor.append({"name": "%s Island %d" % (kind.capitalize(), len(self.decor) + 1),
                           "transform": {"position": [rnd(c) for c in at], "rotation": [0, rnd(self.heading), 0]},
                           "children": [ground_box("Island", (0, -0.5, 0), (5, 1, 5), self.palette[0]),
                                        instance(kind.capitalize(), templates[kind], (0, 0, 0))]})

    def checkpoint(self):
        # On the piece just laid, 2.5 m before its end.
        if self.over_gap or not self.boxes:
            raise ValueError("level %d: a checkpoint needs track under it" % self.number)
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
        if self.obstacles:
            root["children"].append({"name": "Obstacles", "children": [
                {"name": o["name"], "transform": {"position": [rnd(c) for c in o["at"]], "rotation": [0, rnd(o["heading"]), 0]},
                 "children": o["children"]} for o in self.obstacles]})
        if self.decor:
            root["children"].append({"name": "Decor", "children": self.decor})
        return {"objects": [root]}

    def length(self):
        """The route's length along the waypoints."""
        points = [w["pos"] for w in self.waypoints]
        return sum(math.dist(a, b) for a, b in zip(points, points[1:]))


def instance(name, template, at, heading=0, scale=None):
    transform = {"position": [rnd(c) for c in at]}
    if heading:
        transform["rotation"] = [0, heading, 0]
    if scale:
        transform["scale"] = [rnd(c) for c in scale]
    return {"name": name, "template": template, "transform": transform}


def ground_box(name, at, size, colour):
    return {"name": name, "layer": "Ground", "transform": {"position": [rnd(c) for c in at], "scale": [rnd(c) for c in size]},
            "components": [{"type": "BoxCollider"}, {"type": "MeshFilter", "fields": {"mesh": "Cube"}},
                           {"type": "MeshRenderer", "fields": {"color": colour}}]}


OBSTACLE_PIECES = {
    "lava": Builder.lava, "sweeper": Builder.sweeper, "glove": Builder.glove, "pusher": Builder.pusher,
    "hammer": Builder.hammer, "ram": Builder.ram, "trampoline": Builder.trampoline, "booster": Builder.booster,
    "cannon": Builder.cannon, "fan": Builder.fan, "platforms": Builder.platforms, "quicksand": Builder.quicksand,
    "boulders": Builder.boulders, "tube": Builder.tube, "oil": Builder.oil, "bar": Builder.bar,
}


def write(path, data, compact=False):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w") as out:
        json.dump(data, out, indent=None if compact else 1)
        out.write("\n")


def main():
    global RESOURCES
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--out", help="write under this folder instead of content/resources")
    out = parser.parse_args().out
    if out:
        RESOURCES = out
    entries, counts = [], []
    for number, description in enumerate(LEVELS, start=1):
        if description[1] != "cp" or description[-1] != "cp":
            raise ValueError("level %d must start and end with a checkpoint" % number)
        builder = Builder(number)
        builder.build(description)
        write(os.path.join(RESOURCES, "Levels", "Classic", "Level %d.json" % number), builder.template())
        entries.append({"_resourcesPath": "Levels/Classic/Level %d" % number})
        counts.append({"worldIndex": number, "checkpointCount": len(builder.checkpoints)})
        print("Level %d: %.0f m, %d checkpoints" % (number, builder.length(), len(builder.checkpoints)))
    write(os.path.join(RESOURCES, "Levels", "LevelDatabase 1.json"),
          {"type": "LevelDatabase", "fields": {"_levelsByModePaths": {"ClassicObby": entries, "Capybara": []}}},
          compact=True)
    write(os.path.join(RESOURCES, "CheckpointData.json"), {"type": "CheckpointData", "fields": {"levels": counts}})


if __name__ == "__main__":
    main()
