#!/usr/bin/env python3
"""Writes the level assets content/Maps/level1.json ... level10.json from the compact descriptions below.

Every level is built from the same handful of pieces (exit tube, ledge, wall, door, portal pair, enter tube,
goal box, drawing board, kill zone, fire, seesaw, waypoints), so that all levels look and behave alike. Each
level also carries its "solution": the strokes that win it, in world coordinates of the course plane, drawn
"t" seconds after its sub-level first allows drawing (the finger moves along the points at 3 units/s).

    python3 tools/levels/make_levels.py            # writes every level
    python3 tools/levels/make_levels.py 3 4        # writes levels 3 and 4 only
    python3 tools/levels/make_levels.py --check    # exits 1 if a written file differs from its description

Standard library only. Coordinates: x to the right, y up, the course plane at z = -0.18. A camera at its
waypoint sees about x +-2.4 and y +-4.3 around it on a 1080x1920 portrait screen.
"""

import json
import math
import sys
from pathlib import Path

Z = -0.18  # depth of the course plane
CONTENT = Path(__file__).resolve().parents[2] / "content"

WHITE = [1, 1, 1, 1]


# ---------------------------------------------------------------------------------------------------------
# Building blocks
# ---------------------------------------------------------------------------------------------------------


def node(name, *, tag=None, layer=None, transform=None, components=None, children=None, active=None):
    """A scene object, its keys in the order the level files use."""
    n = {"name": name}
    if tag is not None:
        n["tag"] = tag
    if layer is not None:
        n["layer"] = layer
    if active is not None:
        n["active"] = active
    if transform is not None:
        n["transform"] = transform
    if components is not None:
        n["components"] = components
    if children is not None:
        n["children"] = children
    return n


def tf(position, rotation=None, scale=None):
    t = {"position": list(position)}
    if rotation is not None:
        t["rotation"] = list(rotation)
    if scale is not None:
        t["scale"] = list(scale)
    return t


def at(x, y):
    return [x, y, Z]


def mesh(material, primitive="Cube"):
    return [{"type": "MeshHolder", "primitive": primitive},
            {"type": "MeshRenderer", "material": {"resource": "Materials/" + material}}]


def trigger_box(size, center=None):
    c = {"type": "BoxCollider", "isTrigger": True}
    if center is not None:
        c["center"] = list(center)
    c["size"] = list(size)
    return c


def label(name, position, text, size, color=WHITE):
    return node(name, transform=tf(position),
                components=[{"type": "TextLabel", "text": text, "fontSize": size, "color": list(color)}])


def block(name, position, scale, material="Course", rotation=None, layer="Obstacle"):
    """A solid box: walls, posts, the pieces of tubes and goal boxes."""
    return node(name, layer=layer, transform=tf(position, rotation, scale),
                components=mesh(material) + [{"type": "BoxCollider"}])


def wall(name, x, y, width, height, material="Course"):
    """An upright static wall of the course, centred on (x, y)."""
    return block(name, at(x, y), [width, height, 0.3], material)


def ledge(name, x, y, length, angle=0, thickness=0.1, material="Course"):
    """A static plank of the course centred on (x, y); a negative angle (degrees) slopes it down to the right.
    Strokes may not cross it (layer "Obstacle"): a bar drawn just above it falls and rests on it."""
    return node(name, layer="Obstacle", transform=tf(at(x, y), [0, 0, angle], [length, thickness, 0.3]),
                components=mesh(material) + [{"type": "BoxCollider", "isTrigger": False, "size": [1, 1, 1]}])


def ledge_between(name, x0, y0, x1, y1, thickness=0.1, material="Course"):
    """A static plank whose top-centre line runs from (x0, y0) to (x1, y1) (rounded to 3 decimals)."""
    length = math.hypot(x1 - x0, y1 - y0)
    angle = math.degrees(math.atan2(y1 - y0, x1 - x0))
    # The centre sits half a thickness below the top line.
    nx, ny = -math.sin(math.radians(angle)), math.cos(math.radians(angle))
    cx = (x0 + x1) / 2 - nx * thickness / 2
    cy = (y0 + y1) / 2 - ny * thickness / 2
    return ledge(name, r3(cx), r3(cy), r3(length), r3(angle), thickness, material)


def r3(v):
    return round(v, 3) + 0.0  # + 0.0 turns -0.0 into 0.0


def waypoints(*points):
    """The camera targets, one per sub-level; at least three (the goal box and the third camera use the third)."""
    pts = list(points)
    while len(pts) < 3:
        pts.append(pts[-1])
    return node("Waypoints", children=[node("Waypoint_%d" % i, transform=tf(at(*p))) for i, p in enumerate(pts)])


def tube_walls(material="Tube"):
    return [block("TubeLeft", [-0.3, 0.15, 0], [0.06, 0.6, 0.3], material),
            block("TubeRight", [0.3, 0.15, 0], [0.06, 0.6, 0.3], material)]


def exit_tube(n, x, y):
    """Sub-level n's exit tube: its balls appear at (x +- 0.155, y + 0.1) and fall out of its open bottom."""
    return node("ExitTube_%d" % n, transform=tf(at(x, y)),
                components=[{"type": "ExitTube"}, trigger_box([0.55, 0.5, 1], center=[0, 0.1, 0])],
                children=[label("NumText", [0, 0.55, -0.5], "0", 0.25)] + tube_walls())


def enter_tube(name, x, y):
    """A funnel that swallows every ball reaching its mouth (the trigger, about 0.5 wide around (x, y)) and
    stores it for the next sub-level. Two guide walls lead into it."""
    return node(name, transform=tf(at(x, y)),
                components=[{"type": "EnterTube"}, trigger_box([0.5, 0.4, 1], center=[0, -0.05, 0])],
                children=[label("NumText", [0, 0.6, -0.5], "0", 0.25),
                          node("Mouth", transform=tf([0, -0.15, 0.05], scale=[0.52, 0.3, 0.2]),
                               components=mesh("EnterTube")),
                          block("TubeLeft", [-0.3, 0.0, 0], [0.06, 0.6, 0.3], "EnterTube"),
                          block("TubeRight", [0.3, 0.0, 0], [0.06, 0.6, 0.3], "EnterTube"),
                          block("TubeBottom", [0, -0.33, 0], [0.66, 0.06, 0.3], "EnterTube")])


def goal_box(x, y, explode=200, shed=100):
    """The goal box "End" with the children the goal box component needs; its mouth (the trigger) is 0.9 wide
    and reaches about 0.45 above (x, y). Keep strokes out of it: a bar touching it vanishes."""
    goal_block = lambda name, p, s: block(name, p, s, "Goal")
    return node("End", transform=tf(at(x, y)),
                components=[{"type": "End", "ExplodeBallNumber": explode, "DownPlatformBallNumber": shed},
                            trigger_box([0.9, 0.8, 1], center=[0, 0.05, 0])],
                children=[
                    label("NumText", [0, 0.75, -0.5], "0 / 0", 0.3),
                    node("Box", transform=tf([0, 0, 0]), components=[{"type": "Box"}],
                         children=[goal_block("WallLeft", [-0.5, -0.05, 0], [0.08, 1.1, 0.3]),
                                   goal_block("WallRight", [0.5, -0.05, 0], [0.08, 1.1, 0.3])]),
                    node("SideRail", transform=tf([0, 0.5, 0]), components=mesh("Rail"), children=[]),
                    node("Platform", layer="Obstacle", transform=tf([0, -0.45, 0], scale=[0.92, 0.06, 0.3]),
                         components=mesh("Platform") + [{"type": "RigidBody", "isKinematic": True, "mass": 10},
                                                        {"type": "BoxCollider"}]),
                    node("Platform_end", transform=tf([0, -0.62, 0])),
                    goal_block("BottomCube_1", [-0.25, -0.68, 0], [0.5, 0.06, 0.3]),
                    goal_block("BottomCube_2", [0.25, -0.68, 0], [0.5, 0.06, 0.3]),
                ])


def draw_board(x, y, width, height, name="DrawBoard"):
    """Where the finger draws: one trigger box in the course plane over the playable area."""
    return node(name, tag="drawboard", layer="Board", transform=tf(at(x, y)),
                components=[trigger_box([width, height, 0.2])])


def kill_zone(x, y, width, height=0.6, name="KillZone", visible=False):
    """Balls that fall into it leave play. Below every sub-level, so that no ball falls for ever."""
    n = node(name, transform=tf(at(x, y)), components=[{"type": "DeleteTrigger"}, trigger_box([width, height, 1])])
    if visible:  # a hazard the player is meant to see: a red pool
        n["children"] = [node("Pool", transform=tf([0, 0, 0.05], scale=[width, height, 0.2]), components=mesh("Hazard"))]
    return n


DOOR_KINDS = {"+": (0, "DoorAdd"), "X": (1, "DoorMult"), "-": (2, "DoorSub")}


def door(name, x, y, kind, number, door_id, width=0.5, height=0.7):
    """A gate the balls pass through: "X" n turns every ball into n, "+" n gives n balls once to the first ball,
    "-" n swallows n balls. Clones appear within 0.2 of (x, y) at rest and fall: keep track below the door."""
    door_type, material = DOOR_KINDS[kind]
    return node(name, transform=tf(at(x, y)),
                components=[{"type": "Door", "mult": number, "id": door_id, "doorType": door_type},
                            trigger_box([width, height, 1])],
                children=[node("Panel", transform=tf([0, 0, 0.08], scale=[width, height, 0.05]), components=mesh(material)),
                          label("multText", [0, 0, -0.3], "%s%d" % (kind, number), 0.3)])


def portal(name, x, y, portal_id, entrance, size=0.5):
    """An entrance (id N) pulls a ball to its centre and drops it, at rest, within 0.3 of its exit (id N + 1)."""
    material = "PortalIn" if entrance else "PortalOut"
    return node(name, transform=tf(at(x, y)),
                components=[{"type": "Portal", "id": portal_id, "portalType": 0 if entrance else 1},
                            trigger_box([size, size, 1])],
                children=[node("Ring", transform=tf([0, 0, 0.1], scale=[size, size, 0.05]),
                               components=mesh(material, "Sphere"))])


def portal_pair(name, entrance_xy, exit_xy, portal_id):
    return [portal(name + "_In", entrance_xy[0], entrance_xy[1], portal_id, True),
            portal(name + "_Out", exit_xy[0], exit_xy[1], portal_id + 1, False)]


def fire(name, x, y, width=0.6, height=0.6):
    """Flames rising from a grate whose top is at (x, y): every ball a flame touches leaves play."""
    speed = 2.0
    return node(name, transform=tf(at(x, y)), children=[
        block("Grate", [0, -0.05, 0], [width + 0.1, 0.1, 0.3], "FireGrate"),
        node("Flames", transform=tf([0, 0.02, 0], [-90, 0, 0]),
             components=[{"type": "ParticleSystem", "duration": 1.0, "looping": True, "playOnAwake": True,
                          "startLifetime": [height / speed * 0.6, height / speed], "startSpeed": [speed * 0.8, speed],
                          "startSize": [0.08, 0.16], "startColor": [1.0, 0.5, 0.1, 1.0], "simulationSpace": "World",
                          "maxParticles": 400, "rateOverTime": 160 * width, "shape": "Box",
                          "shapeBoxSize": [width, 0.02, 0.02], "collisionEnabled": True, "collisionRadius": 0.04},
                         {"type": "Fire"}]),
    ])


def seesaw(name, x, y, length, angle=0, mass=2.0):
    """A plank that turns freely about its centre (x, y) and does not slide: a moving part of the course."""
    return node(name, layer="Obstacle", transform=tf(at(x, y), [0, 0, angle], [length, 0.1, 0.3]),
                components=mesh("Seesaw") + [
                    {"type": "RigidBody", "mass": mass, "freezePositionX": True, "freezePositionY": True,
                     "angularDrag": 0.5},
                    {"type": "BoxCollider", "material": {"resource": "Materials/Py3DLine"}}])


def level(number, *, balls, passing, ink, children, solution, sublevels=1, interval=0.15):
    return {
        "kind": "template",
        "root": node("level%d" % number,
                     components=[{"type": "Level", "InitBallNumber": balls, "passBallNumber": passing,
                                  "smallLvNumber": sublevels, "Pencil_Draw_Max_Len": ink,
                                  "downTimeInterval": interval}],
                     children=children),
        "solution": solution,
    }


def stroke(points, t=0.3, sublevel=None):
    s = {}
    if sublevel is not None:
        s["sublevel"] = sublevel
    s["t"] = t
    s["points"] = [list(p) for p in points]
    return s


# ---------------------------------------------------------------------------------------------------------
# The levels
# ---------------------------------------------------------------------------------------------------------


def level1():
    """One gap between two ledges: a bridge leads the balls to the goal box."""
    return level(1, balls=50, passing=30, ink=6, children=[
        waypoints((0.25, 0.2), (0.25, 0.2), (0.25, 0.2)),
        exit_tube(0, -1.35, 2.0),
        ledge("LedgeA", -1.15, 1.35, 1.3, -10),
        ledge("LedgeB", 1.0, 0.45, 1.3, -10),
        goal_box(1.95, -0.75),
        wall("WallLeftGuard", -1.95, 1.75, 0.1, 1.0),
        wall("Backboard", 2.5, -0.1, 0.1, 1.9),
        draw_board(0.25, 0.2, 6, 9),
        kill_zone(0.25, -3.6, 14),
    ], solution=[stroke([(-1.75, 1.62), (-0.45, 1.4), (0.75, 0.85)])])


def level2():
    """A single gap again, and a door "X2" over the far ledge that doubles every ball passing it. The bridge
    rests on the low pier under the end of the first ledge and on the far ledge."""
    return level(2, balls=25, passing=35, ink=3, children=[
        waypoints((0, 0.5)),
        exit_tube(0, -1.5, 2.7),
        wall("WallLeftGuard", -2.1, 2.4, 0.1, 1.0),
        ledge("LedgeA", -1.2, 2.0, 1.4, -10),
        ledge("Pier", -0.45, 1.5, 0.5),
        ledge("LedgeB", 1.1, 1.0, 1.6, -10),
        door("DoorX2", 0.95, 1.45, "X", 2, 1, height=0.6),
        goal_box(1.9, -0.7),
        wall("Backboard", 2.45, 0.1, 0.1, 1.9),
        draw_board(0, 0.5, 6, 9),
        kill_zone(0, -3.4, 14),
    ], solution=[stroke([(-0.65, 1.64), (-0.15, 1.63), (0.5, 1.28)])])


LEVELS = {1: level1, 2: level2}


def render(description):
    return json.dumps(description, indent=1, ensure_ascii=False)


def main(argv):
    check = "--check" in argv
    wanted = [int(a) for a in argv if a.isdigit()] or sorted(LEVELS)
    stale = []
    for number in wanted:
        text = render(LEVELS[number]())
        path = CONTENT / "Maps" / ("level%d.json" % number)
        if check:
            if not path.exists() or path.read_text(encoding="utf-8") != text:
                stale.append(path.name)
        else:
            path.write_text(text, encoding="utf-8")
            print("wrote", path.relative_to(CONTENT.parent))
    if stale:
        print("out of date:", ", ".join(stale))
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
