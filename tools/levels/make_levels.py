#!/usr/bin/env python3
"""Writes the level assets content/Maps/level1.json ... level10.json from the compact descriptions below.

Every level is built from the same handful of pieces (exit tube, ledge, wall, door, portal pair, enter tube,
goal box, drawing board, kill zone, fire, seesaw, waypoints), so that all levels look and behave alike. Each
level also carries its "solution": the strokes that win it, in world coordinates of the course plane, drawn
"t" seconds after its sub-level first allows drawing (the finger moves along the points at 3 units/s).

    python3 tools/levels/make_levels.py            # writes every level
    python3 tools/levels/make_levels.py 3 4        # writes levels 3 and 4 only
    python3 tools/levels/make_levels.py --check    # exits 1 if a written file differs from its description
    python3 tools/levels/make_levels.py --report   # balls, pass mark, ink and solution length of each level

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
    """A static plank whose top side runs from (x0, y0) to (x1, y1) (rounded to 3 decimals)."""
    if x1 < x0:
        x0, y0, x1, y1 = x1, y1, x0, y0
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


def goal_box(x, y, explode=200, shed=100, label_dx=0.0, rim=True):
    """The goal box "End" with the children the goal box component needs; its mouth (the trigger) is 0.9 wide
    and reaches about 0.45 above (x, y). Keep strokes out of it: a bar touching it vanishes. The count floats
    above it, `label_dx` to the side (near a screen edge); the rail is a slim rim along the back of the mouth
    (level 1 keeps its first look, a whole cube over the mouth: rim=False)."""
    goal_block = lambda name, p, s: block(name, p, s, "Goal")
    count = label("NumText", [0, 0.75, -0.5], "0 / 0", 0.3) if not rim else \
        label("NumText", [label_dx, 0.8, -0.5], "0 / 0", 0.25)
    rail = node("SideRail", transform=tf([0, 0.5, 0]), components=mesh("Rail"), children=[]) if not rim else \
        node("SideRail", transform=tf([0, 0.5, 0.1], scale=[1.08, 0.06, 0.1]), components=mesh("Rail"), children=[])
    return node("End", transform=tf(at(x, y)),
                components=[{"type": "End", "ExplodeBallNumber": explode, "DownPlatformBallNumber": shed},
                            trigger_box([0.9, 0.8, 1], center=[0, 0.05, 0])],
                children=[
                    count,
                    node("Box", transform=tf([0, 0, 0]), components=[{"type": "Box"}],
                         children=[goal_block("WallLeft", [-0.5, -0.05, 0], [0.08, 1.1, 0.3]),
                                   goal_block("WallRight", [0.5, -0.05, 0], [0.08, 1.1, 0.3])]),
                    rail,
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
    "-" n swallows n balls. Clones appear within 0.2 of (x, y) at rest and fall: keep the track below the door,
    and more than 0.25 below its centre, or clones are born inside the track."""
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


def seesaw(name, x, y, left, right, angle=0, mass=3.0):
    """A plank that turns freely about a pin at (x, y) and reaches `left` units to its left and `right` to its
    right: the longer side is the heavier one and goes down unless something weighs on the other. A moving
    part of the course (layer "Obstacle": strokes may not cross it)."""
    length = left + right
    return node(name, layer="Obstacle", transform=tf(at(x, y), [0, 0, angle]),
                components=[{"type": "RigidBody", "mass": mass, "freezePositionX": True, "freezePositionY": True,
                             "angularDrag": 1.0}],
                children=[node("Plank", layer="Obstacle", transform=tf([r3((right - left) / 2), 0, 0], scale=[length, 0.1, 0.3]),
                               components=mesh("Seesaw") + [{"type": "BoxCollider", "material": {"resource": "Materials/Py3DLine"}}]),
                          node("Pin", transform=tf([0, 0, -0.2], scale=[0.12, 0.12, 0.12]), components=mesh("Course", "Sphere"))])


def level(number, *, balls, passing, ink, children, solution, sublevels=1, interval=0.15, frame=True):
    """A level asset. With `frame`, the first child's waypoints are only rough centres of the sub-levels: each
    camera is moved onto the middle of what it shows, and a drawing board over every sub-level and a kill zone
    under all of them are added."""
    if frame:
        children = framed(children)
    return {
        "kind": "template",
        "root": node("level%d" % number,
                     components=[{"type": "Level", "InitBallNumber": balls, "passBallNumber": passing,
                                  "smallLvNumber": sublevels, "Pencil_Draw_Max_Len": ink,
                                  "downTimeInterval": interval}],
                     children=children),
        "solution": solution,
    }


BOARD_MARGIN = (3.0, 4.5)  # how far the drawing board reaches beyond the cameras: more than a screen's half
KILL_DEPTH = 4.6           # how far below the lowest camera the kill zone waits: just off the screen


def framed(children):
    assert children[0]["name"] == "Waypoints"
    cams = [c["transform"]["position"][:2] for c in children[0]["children"]]
    seen = extents({"root": {"children": children}})
    centres = []
    for i, (cx, cy) in enumerate(cams):
        if i in seen:
            x0, x1, y0, y1 = seen[i]
            centres.append((round(cx + (x0 + x1) / 2, 2), round(cy + (y0 + y1) / 2, 2)))
        else:
            centres.append(centres[-1])
    xs = [c[0] for c in centres]
    ys = [c[1] for c in centres]
    left, right = min(xs) - BOARD_MARGIN[0], max(xs) + BOARD_MARGIN[0]
    bottom, top = min(ys) - BOARD_MARGIN[1], max(ys) + BOARD_MARGIN[1]
    mid = round((left + right) / 2, 2)
    return [waypoints(*centres)] + children[1:] + [
        draw_board(mid, round((bottom + top) / 2, 2), round(right - left, 2), round(top - bottom, 2)),
        kill_zone(mid, round(min(ys) - KILL_DEPTH, 2), round(right - left + 8, 2)),
    ]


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
    ], solution=[stroke([(-1.75, 1.62), (-0.45, 1.4), (0.75, 0.85)])], frame=False)


def level2():
    """A single gap again, and a door "X2" over the far ledge that doubles every ball passing it. The bridge
    rests on the low pier under the end of the first ledge and on the far ledge."""
    return level(2, balls=25, passing=35, ink=2, children=[
        waypoints((0, 0.5)),
        exit_tube(0, -1.5, 2.7),
        wall("WallLeftGuard", -1.93, 2.4, 0.1, 1.2),
        ledge("LedgeA", -1.2, 2.0, 1.4, -10),
        ledge("Pier", -0.45, 1.5, 0.5, -10),
        ledge("LedgeB", 1.1, 1.0, 1.6, -10),
        door("DoorX2", 0.95, 1.45, "X", 2, 1, height=0.6),
        goal_box(1.9, -0.7),
        wall("Backboard", 2.45, 0.3, 0.1, 2.4),
    ], solution=[stroke([(-0.65, 1.66), (-0.15, 1.58), (0.5, 1.28)])])


def trap_course(n, dx, finish, ids=(1, 2)):
    """Sub-level n at x offset dx: a bridge over the gap through "X2", or a fall through "-20" (see level 3).
    `finish(x, y)` makes what collects the balls at the bottom: the goal box or an enter tube."""
    return [
        exit_tube(n, dx - 1.4, 3.0),
        wall("WallLeftGuard%d" % n, dx - 1.83, 2.75, 0.1, 1.2),
        ledge("LedgeA%d" % n, dx - 1.0, 2.3, 1.6, -10),
        ledge("Pier%d" % n, dx - 0.35, 1.85, 0.5, -10),
        ledge("LedgeB%d" % n, dx + 1.2, 1.4, 1.5, -10),
        door("DoorX2_%d" % n, dx + 1.05, 1.85, "X", 2, ids[0], height=0.6),
        # The chute reaches under the backboard, so that no corner is left between them to hold a ball.
        wall("Backboard%d" % n, dx + 2.45, 1.075, 0.1, 1.55),
        ledge_between("Chute%d" % n, dx + 2.55, 0.29, dx + 1.45, -0.45),
        ledge_between("LowLedge%d" % n, dx - 0.8, 1.05, dx + 0.8, 0.35),
        door("DoorMinus20_%d" % n, dx + 0.25, 0.85, "-", 20, ids[1], height=0.6),
        finish(dx + 1.0, -1.2),
    ], [stroke([(dx - 0.55, 2.0), (dx - 0.05, 1.92), (dx + 0.6, 1.68)], sublevel=n if n else None)]


def level3():
    """Left alone, the balls fall to a low ledge through a door "-20" that swallows them. A bridge to the right
    leads them through "X2" instead, and a chute under the backboard brings them back to the goal box."""
    course, strokes = trap_course(0, 0.0, goal_box)
    return level(3, balls=30, passing=40, ink=2, children=[
        waypoints((0, 0.5)),
        *course,
    ], solution=strokes)


def level4():
    """Two sub-levels. In the first, a bridge over a gap leads through "X2" into an enter tube; the second
    (to the right; the camera pans there) releases the stored balls after the first stroke, and another
    bridge, the other way round, leads through "X3" into the goal box."""
    right = 6.0  # x of the second sub-level's camera
    return level(4, balls=20, passing=70, ink=2, sublevels=2, children=[
        waypoints((0, 0.5), (right, 0.5), (right, 0.5)),
        # Sub-level 0
        exit_tube(0, -1.5, 2.7),
        wall("WallLeftGuard", -1.93, 2.4, 0.1, 1.2),
        ledge("LedgeA", -1.2, 2.0, 1.4, -10),
        ledge("Pier", -0.45, 1.5, 0.5, -10),
        ledge("LedgeB", 1.1, 1.0, 1.6, -10),
        door("DoorX2", 0.95, 1.45, "X", 2, 1, height=0.6),
        wall("Backboard", 2.45, 0.35, 0.1, 1.7),
        enter_tube("EnterTube_0", 2.1, -0.8),
        # Sub-level 1
        exit_tube(1, right + 1.5, 2.7),
        wall("WallRightGuard1", right + 1.93, 2.4, 0.1, 1.2),
        ledge("LedgeA1", right + 1.2, 2.0, 1.4, 10),
        ledge("Pier1", right + 0.45, 1.5, 0.5, 10),
        ledge("LedgeB1", right - 1.1, 1.0, 1.6, 10),
        door("DoorX3", right - 0.95, 1.45, "X", 3, 2, height=0.6),
        goal_box(right - 1.9, -0.7, label_dx=0.25),
        wall("Backboard1", right - 2.45, 0.3, 0.1, 2.4),
    ], solution=[stroke([(-0.65, 1.66), (-0.15, 1.58), (0.5, 1.28)], sublevel=0),
                 stroke([(right + 0.65, 1.66), (right + 0.15, 1.58), (right - 0.5, 1.28)], sublevel=1)])


def portal_course(n, dx, finish, kind="X", number=2, ids=(1, 2)):
    """Sub-level n at x offset dx: a wall splits the course and only the portal crosses it (see level 5); the
    exit drops the balls onto a ledge with a door (`kind`, `number`) that leads to `finish(x, y)`."""
    return [
        exit_tube(n, dx - 1.5, 2.9),
        wall("WallLeftGuard%d" % n, dx - 1.98, 2.7, 0.1, 1.0),
        ledge("Peg%d" % n, dx - 1.85, 2.1, 0.2),
        wall("Divider%d" % n, dx, 0.9, 0.12, 4.8),
        ledge("Sill%d" % n, dx - 0.33, 1.3, 0.54),
        *portal_pair("Portal%d" % n, (dx - 0.5, 1.65), (dx + 0.75, 2.6), ids[0]),
        ledge("LedgeB%d" % n, dx + 1.0, 1.93, 1.9, -10),
        door("Door%d" % n, dx + 1.1, 2.25, kind, number, ids[1], height=0.6),
        wall("Backboard%d" % n, dx + 2.45, 0.9, 0.1, 2.6),
        # The balls come down along the backboard: an enter tube goes right against it.
        finish(dx + (1.9 if finish is goal_box else 2.1), -0.7),
    ], [stroke([(dx - 1.87, 2.3), (dx - 0.3, 1.45)], sublevel=n if n else None)]


def level5():
    """A wall splits the course: the balls reach the goal side only through the portal. A ramp from the peg
    under the tube down to the sill beside the wall leads them into the entrance (purple); they drop out of
    the exit (cyan) onto a ledge with "X2"."""
    course, strokes = portal_course(0, 0.0, goal_box)
    return level(5, balls=30, passing=40, ink=3, children=[
        waypoints((0, 0.5)),
        *course,
    ], solution=strokes)


def level6():
    """A wide gap over a red pool that swallows the balls: only a long bridge from the pier to the far ledge
    gets them over, through the "X2" hanging above the middle of the gap."""
    return level(6, balls=25, passing=35, ink=4, children=[
        waypoints((0, 0.5)),
        exit_tube(0, -1.7, 2.8),
        wall("WallLeftGuard", -2.23, 2.5, 0.1, 1.2),
        ledge("LedgeA", -1.7, 2.1, 1.0, -12),
        ledge("Pier", -1.15, 1.65, 0.5),
        ledge("LedgeB", 1.5, 1.0, 1.1, -10),
        door("DoorX2", 0.1, 1.8, "X", 2, 1, height=0.7),
        kill_zone(0.05, -0.2, 2.1, 0.4, name="Pool", visible=True),
        wall("Backboard", 2.36, 0.3, 0.1, 2.4),
        goal_box(1.83, -0.8, label_dx=-0.25),
    ], solution=[stroke([(-1.35, 1.9), (1.2, 1.15)])])


def level7():
    """Left alone, the balls drop from the shelf under the tube onto the long low ledge, miss its "X3" and
    reach the goal box: too few. A ramp to the right over the post takes them through "+10" first; they fall
    at its end onto the low ledge and roll back left through "X3": (10 + 10) x 3."""
    return level(7, balls=10, passing=40, ink=4, children=[
        waypoints((0, 0.5)),
        exit_tube(0, -0.3, 3.0),
        ledge_between("Shelf", -0.8, 2.3, 0.1, 2.45),
        ledge("Post", 1.65, 1.85, 0.4),
        door("DoorPlus10", 0.8, 2.65, "+", 10, 1, height=0.7),
        wall("RightWall", 2.35, 1.2, 0.1, 2.0),
        ledge_between("LowLedge", 2.3, 0.98, -0.9, 0.35),
        door("DoorX3", 0.5, 0.9, "X", 3, 2, height=0.7),
        wall("Backboard", -2.04, -0.3, 0.1, 1.6),
        goal_box(-1.45, -0.9, label_dx=0.25),
    ], solution=[stroke([(-0.65, 2.75), (0.15, 2.55), (1.75, 2.0)])])


def fire_course(n, dx, finish, door_id=1):
    """Sub-level n at x offset dx: a fire pit on the left, a brazier on the straight way, a post high on the
    right; a ramp to the post through "X2" keeps the balls clear of the flames (see level 8)."""
    return [
        exit_tube(n, dx - 0.9, 3.25),
        ledge_between("Shelf%d" % n, dx - 0.3, 2.45, dx - 1.5, 2.25),
        fire("FirePit%d" % n, dx - 1.75, 1.3, width=0.8, height=0.9),
        wall("PitWall%d" % n, dx - 2.2, 1.6, 0.1, 0.8),
        fire("Brazier%d" % n, dx + 0.6, 0.6, width=0.6, height=1.0),
        ledge("Post%d" % n, dx + 1.65, 2.0, 0.3),
        door("DoorX2_%d" % n, dx + 1.2, 2.6, "X", 2, door_id, height=0.7),
        wall("Backboard%d" % n, dx + 2.38, 1.2, 0.1, 2.8),
        finish(dx + 1.84, -0.7, label_dx=-0.25),
    ], [stroke([(dx - 1.6, 2.75), (dx + 2.0, 2.1)], sublevel=n if n else None)]


def level8():
    """Fire. Left alone, the balls roll off the shelf into the fire pit. The straight way to the goal box leads
    through the brazier's flames; a long ramp high over them to the post, through "X2", keeps the balls safe,
    and they drop along the backboard into the box."""
    course, strokes = fire_course(0, 0.0, goal_box)
    return level(8, balls=30, passing=40, ink=5, children=[
        waypoints((0, 0.5)),
        *course,
    ], solution=strokes)


def level9():
    """A seesaw under the tube, its long left side down: the balls roll off to the left and are lost. A bar
    laid on its short right side outweighs it, tips it over onto the right stop and turns it into a ramp
    that pours the balls through "X2" into the goal box."""
    return level(9, balls=30, passing=40, ink=3, children=[
        waypoints((0, 0.5)),
        exit_tube(0, 0.3, 3.0),
        seesaw("Seesaw", 0.0, 1.6, 1.4, 1.0, angle=14),
        ledge("StopLeft", -1.25, 1.1, 0.3),
        ledge("StopRight", 0.75, 1.35, 0.3),
        door("DoorX2", 1.3, 1.0, "X", 2, 1, width=0.7, height=0.5),
        wall("Backboard", 1.95, 0.6, 0.1, 2.2),
        goal_box(1.3, -0.5),
    ], solution=[stroke([(-0.6, 1.58), (1.0, 2.0)])])


def level10():
    """The finale, three sub-levels from left to right: the "-20" trap with its bridge and "X2" into an enter
    tube; the portal over the wall with "+10" into another; the fire with "X2" into the goal box."""
    tube = lambda n: (lambda x, y, **_: enter_tube("EnterTube_%d" % n, x, y))
    first, s0 = trap_course(0, 0.0, tube(0), ids=(1, 2))
    second, s1 = portal_course(1, 6.0, tube(1), kind="+", number=10, ids=(1, 3))
    third, s2 = fire_course(2, 12.0, goal_box, door_id=4)
    return level(10, balls=20, passing=65, ink=5, sublevels=3, children=[
        waypoints((0, 0.5), (6, 0.5), (12, 0.5)),
        *first, *second, *third,
    ], solution=s0 + s1 + s2)


LEVELS = {1: level1, 2: level2, 3: level3, 4: level4, 5: level5, 6: level6, 7: level7, 8: level8, 9: level9, 10: level10}


def render(description):
    return json.dumps(description, indent=1, ensure_ascii=False)


def extents(description):
    """The world x and y ranges of everything drawn (objects with a mesh), per sub-level camera: each object
    is counted with the waypoint nearest to it."""
    children = description["root"]["children"]
    cams = [c["transform"]["position"][:2]
            for w in children if w["name"] == "Waypoints" for c in w["children"]]

    def walk(n, ox, oy, angle, sx, sy, out):
        t = n.get("transform", {})
        px, py = t.get("position", [0, 0, 0])[:2]
        rz = t.get("rotation", [0, 0, 0])[2]
        lx, ly = t.get("scale", [1, 1, 1])[:2]
        c, s_ = math.cos(math.radians(angle)), math.sin(math.radians(angle))
        wx, wy = ox + c * px * sx - s_ * py * sy, oy + s_ * px * sx + c * py * sy
        wa, wsx, wsy = angle + rz, sx * lx, sy * ly
        if any(k["type"] == "MeshHolder" for k in n.get("components", [])):
            c2, s2 = math.cos(math.radians(wa)), math.sin(math.radians(wa))
            for hx, hy in ((-0.5, -0.5), (0.5, -0.5), (0.5, 0.5), (-0.5, 0.5)):
                out.append((wx + c2 * hx * wsx - s2 * hy * wsy, wy + s2 * hx * wsx + c2 * hy * wsy))
        for k in n.get("children", []):
            walk(k, wx, wy, wa, wsx, wsy, out)

    ranges = {}
    for n in children:
        pts = []
        walk(n, 0.0, 0.0, 0.0, 1.0, 1.0, pts)
        for x, y in pts:
            i = min(range(len(cams)), key=lambda k: abs(cams[k][0] - x))
            r = ranges.setdefault(i, [x, x, y, y])
            r[0], r[1], r[2], r[3] = min(r[0], x), max(r[1], x), min(r[2], y), max(r[3], y)
    return {i: (r[0] - cams[i][0], r[1] - cams[i][0], r[2] - cams[i][1], r[3] - cams[i][1]) for i, r in ranges.items()}


def report(number, description):
    params = description["root"]["components"][0]
    length = {}
    for s in description["solution"]:
        pts = s["points"]
        n = s.get("sublevel", 0)
        length[n] = length.get(n, 0.0) + sum(math.dist(a, b) for a, b in zip(pts, pts[1:]))
    strokes = ", ".join("%.2f" % length[n] for n in sorted(length))
    print("level %2d: %d sub-level(s), %3d balls, pass %3d, ink %d, solution ink %s"
          % (number, params["smallLvNumber"], params["InitBallNumber"], params["passBallNumber"],
             params["Pencil_Draw_Max_Len"], strokes))
    # Seen from its camera, a sub-level's front faces must stay within about x +-2.35 on a portrait screen.
    for i, (x0, x1, y0, y1) in sorted(extents(description).items()):
        warn = "  <- wider than the screen" if x0 < -2.35 or x1 > 2.35 else ""
        print("          camera %d sees x %+.2f .. %+.2f, y %+.2f .. %+.2f%s" % (i, x0, x1, y0, y1, warn))


def main(argv):
    check = "--check" in argv
    wanted = [int(a) for a in argv if a.isdigit()] or sorted(LEVELS)
    stale = []
    for number in wanted:
        description = LEVELS[number]()
        if "--report" in argv:
            report(number, description)
            continue
        text = render(description)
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
