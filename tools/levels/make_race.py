#!/usr/bin/env python3
"""Writes the race: content/Maps/level0.json (track, runners, camera waypoints) and the runners' animations
content/Animations/Runner.json, from the description below.

    python3 tools/levels/make_race.py            # writes both files
    python3 tools/levels/make_race.py --check    # exits 1 if a written file differs from its description

The track's middle line is Bezier curves in the x-z plane, each curve a list of control points (x, z); a curve
starts where the one before ends. Distances along the track place gaps (a strip of the width left out) and
obstacles (across: world units right of the middle). The middle strip stays clear everywhere, so a runner that
is never steered finishes the race.
"""

import json
import sys
from pathlib import Path

CONTENT = Path(__file__).resolve().parents[2] / "content"

CURVES = [
    [(0, 0), (0, 22)],
    [(0, 22), (0, 34), (12, 34)],  # right, round the first bend
    [(12, 34), (24, 34)],
    [(24, 34), (36, 34), (36, 46)],  # left
    [(36, 46), (36, 64)],
]
WIDTH = 5.0
STRIPS = 5  # 1 unit each; strip 2 is the middle
GAPS = [(30.0, 36.0, 4), (58.0, 64.0, 0)]  # from, to, strip: the inside of each bend
OBSTACLES = [(10.0, 1.6), (22.0, -1.6), (47.0, 1.0), (74.0, -1.2), (84.0, 1.5)]

# name, material, start across, lane (AI), forward speed
RUNNERS = [
    ("You", "Materials/RunnerPlayer", 0.0, None, 6.0),
    ("Red", "Materials/RunnerRed", -1.6, -1.6, 5.7),
    ("Green", "Materials/RunnerGreen", 0.8, 0.8, 5.9),
    ("Blue", "Materials/RunnerBlue", 1.6, 1.6, 6.2),
]
START_Z = 1.0
SURFACE = 0.5  # the height of the running surface: Bezier points lie at y = 0.5


def mesh_part(name, primitive, material, position, scale):
    return {"name": name, "transform": {"position": list(position), "scale": list(scale)},
            "components": [{"type": "MeshHolder", "primitive": primitive},
                           {"type": "MeshRenderer", "material": {"resource": material}}]}


def limb(name, pivot, length, thickness, material):
    return {"name": name, "transform": {"position": list(pivot)},
            "children": [mesh_part("Mesh", "Cube", material, (0, -length / 2, 0), (thickness, length, thickness))]}


def runner(index, name, material, across, lane, speed):
    player = lane is None
    charactor = {"type": "PlayerCharactor" if player else "Charactor", "charactorName": name, "id": index,
                 "isAI": not player, "LR_Speed": 40, "Forward_Speed": speed,
                 "_rigidbody": {"ref": "Runners/" + name, "component": "RigidBody"}}
    components = [
        {"type": "RigidBody", "mass": 1, "useGravity": False, "freezeRotation": True, "drag": 2},
        {"type": "BoxCollider", "center": [0, 0.55, 0], "size": [0.5, 1.1, 0.5]},
        charactor,
        {"type": "PlayerController"} if player else {"type": "AIController", "lane": lane},
        {"type": "Animator", "controller": {"resource": "Animations/Runner"}},
    ]
    skin = "Materials/RunnerSkin"
    body = {"name": "Body", "transform": {"position": [0, 0.7, 0]}, "children": [
        mesh_part("Torso", "Cube", material, (0, 0.28, 0), (0.42, 0.52, 0.26)),
        mesh_part("Head", "Sphere", skin, (0, 0.72, 0), (0.32, 0.32, 0.32)),
        limb("ArmL", (-0.28, 0.5, 0), 0.46, 0.12, material),
        limb("ArmR", (0.28, 0.5, 0), 0.46, 0.12, material),
        limb("LegL", (-0.11, 0.02, 0), 0.68, 0.16, "Materials/RunnerLegs"),
        limb("LegR", (0.11, 0.02, 0), 0.68, 0.16, "Materials/RunnerLegs"),
    ]}
    children = [{"name": "Model", "children": [body]}]
    if player:
        # The player's runner is marked: a ring at its feet and "YOU" over its head, both in the accent colour.
        children += [mesh_part("Ring", "Sphere", "Materials/RunnerMarker", (0, 0.03, 0), (1.0, 0.04, 1.0)),
                     {"name": "YouLabel", "transform": {"position": [0, 2.15, 0]},
                      "components": [{"type": "TextLabel", "text": "YOU", "fontSize": 0.32,
                                      "color": [1.0, 0.93, 0.3, 1.0]}]}]
    return {"name": name, "transform": {"position": [across, SURFACE, START_Z]}, "components": components,
            "children": children}


def level():
    curves = []
    for c, points in enumerate(CURVES):
        curves.append({"name": "Curve%d" % c, "children": [
            {"name": "P%d" % p, "transform": {"position": [x, SURFACE, z]}} for p, (x, z) in enumerate(points)]})
    track = {"name": "Track", "components": [{
        "type": "RaceTrack", "width": WIDTH, "strips": STRIPS, "step": 0.1, "surface": SURFACE,
        "gapFrom": [g[0] for g in GAPS], "gapTo": [g[1] for g in GAPS], "gapStrip": [g[2] for g in GAPS],
        "obstacleAt": [o[0] for o in OBSTACLES], "obstacleAcross": [o[1] for o in OBSTACLES],
        "groundMaterial": {"resource": "Materials/RaceGround"}, "edgeMaterial": {"resource": "Materials/RaceEdge"},
        "obstacleMaterial": {"resource": "Materials/RaceObstacle"},
        "finishMaterial": {"resource": "Materials/RaceFinish"}}],
        "children": [{"name": "Curves", "children": curves}]}
    waypoints = {"name": "Waypoints", "children": [
        {"name": "Waypoint_%d" % i, "transform": {"position": [0, 1.5, START_Z + 3]}} for i in range(3)]}
    runners = {"name": "Runners", "children": [runner(i, *r) for i, r in enumerate(RUNNERS)]}
    return {"kind": "template", "root": {
        "name": "level0",
        "components": [
            {"type": "Level", "InitBallNumber": 0, "passBallNumber": len(RUNNERS) - 1, "smallLvNumber": 1,
             "Pencil_Draw_Max_Len": 10},
            {"type": "Race", "cameraTarget": {"ref": "Waypoints/Waypoint_0", "component": "Transform"},
             "cameraDistance": 6.5, "cameraHeight": 4.6, "lookAhead": 4.0}],
        "children": [waypoints, track, runners]}}


def keys(*frames):
    """frames: (time, {"position": ..., "rotation": ...})"""
    return [dict({"time": t}, **pose) for t, pose in frames]


def rot(x=0, y=0, z=0):
    return {"rotation": [x, y, z]}


def clip(name, value, length, loop, tracks):
    return {"name": name, "value": value, "length": length, "loop": loop,
            "tracks": [{"path": "Model/Body" + ("/" + p if p else ""), "keys": k} for p, k in tracks]}


def animations():
    hips = [0, 0.7, 0]
    up = lambda h: {"position": [0, h, 0]}
    return {"kind": "animator_controller", "parameter": "state", "clips": [
        clip("idle", 0, 2.0, True, [
            ("", keys((0, dict(up(0.7), **rot())), (1, up(0.72)), (2, up(0.7)))),
            ("ArmL", keys((0, rot(0, 0, -6)), (1, rot(0, 0, -10)), (2, rot(0, 0, -6)))),
            ("ArmR", keys((0, rot(0, 0, 6)), (1, rot(0, 0, 10)), (2, rot(0, 0, 6)))),
            ("LegL", keys((0, rot()))), ("LegR", keys((0, rot())))]),
        clip("run", 1, 0.5, True, [
            ("", keys((0, dict(up(0.7), **rot(12))), (0.125, up(0.78)), (0.25, up(0.7)), (0.375, up(0.78)),
                      (0.5, up(0.7)))),
            ("LegL", keys((0, rot(-45)), (0.25, rot(45)), (0.5, rot(-45)))),
            ("LegR", keys((0, rot(45)), (0.25, rot(-45)), (0.5, rot(45)))),
            ("ArmL", keys((0, rot(40)), (0.25, rot(-40)), (0.5, rot(40)))),
            ("ArmR", keys((0, rot(-40)), (0.25, rot(40)), (0.5, rot(-40))))]),
        clip("jump", 2, 0.6, False, [
            ("", keys((0, up(0.7)), (0.3, up(1.3)), (0.6, up(0.7)))),
            ("LegL", keys((0, rot(-30)))), ("LegR", keys((0, rot(20)))),
            ("ArmL", keys((0, rot(0, 0, -60)))), ("ArmR", keys((0, rot(0, 0, 60))))]),
        clip("victory", 3, 0.6, True, [
            ("", keys((0, dict(up(0.7), **rot())), (0.3, up(1.1)), (0.6, up(0.7)))),
            ("ArmL", keys((0, rot(0, 0, -150)), (0.3, rot(0, 0, -170)), (0.6, rot(0, 0, -150)))),
            ("ArmR", keys((0, rot(0, 0, 150)), (0.3, rot(0, 0, 170)), (0.6, rot(0, 0, 150)))),
            ("LegL", keys((0, rot()), (0.3, rot(-20)), (0.6, rot()))),
            ("LegR", keys((0, rot()), (0.3, rot(-20)), (0.6, rot())))]),
        clip("victory1", 4, 1.2, True, [
            ("", keys((0, dict(up(0.7), **rot())))),
            ("ArmL", keys((0, rot(0, 0, -8)))),
            ("ArmR", keys((0, rot(0, 0, 140)), (0.6, rot(0, 0, 110)), (1.2, rot(0, 0, 140)))),
            ("LegL", keys((0, rot()))), ("LegR", keys((0, rot())))]),
        clip("dead", 5, 0.5, False, [
            ("", keys((0, dict(up(0.7), **rot(12))), (0.5, dict(up(0.18), **rot(88))))),
            ("ArmL", keys((0, rot(0, 0, -20)), (0.5, rot(0, 0, -80)))),
            ("ArmR", keys((0, rot(0, 0, 20)), (0.5, rot(0, 0, 80)))),
            ("LegL", keys((0, rot()), (0.5, rot(-10)))), ("LegR", keys((0, rot()), (0.5, rot(10))))]),
    ]}


def main(argv):
    check = "--check" in argv
    outputs = {CONTENT / "Maps" / "level0.json": level(), CONTENT / "Animations" / "Runner.json": animations()}
    stale = False
    for path, document in outputs.items():
        text = json.dumps(document, indent=1) + "\n"
        if check:
            if not path.exists() or path.read_text() != text:
                print("%s differs from its description" % path)
                stale = True
        else:
            path.parent.mkdir(parents=True, exist_ok=True)
            path.write_text(text)
    return 1 if stale else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
