#!/usr/bin/env python3
"""Writes the level assets content/Maps/level1.json ... level40.json from the compact descriptions below.

Every level is built from the same handful of pieces (exit tube, ledge, wall, door, portal pair, enter tube,
goal box, drawing board, kill zone, fire, seesaw, waypoints), so that all levels look and behave alike. Each
level also carries its "solution": the strokes that win it, in world coordinates of the course plane, drawn
"t" seconds after its sub-level first allows drawing (the finger moves along the points at 3 units/s).

    python3 tools/levels/make_levels.py            # writes every level
    python3 tools/levels/make_levels.py 3 4        # writes levels 3 and 4 only
    python3 tools/levels/make_levels.py --check    # exits 1 if a written file differs from its description
    python3 tools/levels/make_levels.py --report   # balls, pass mark, ink and solution length of each level

Standard library only. Coordinates: x to the right, y up, the course plane at the depth of
content/Settings/course.json (z = -0.18), which the game is built from as well. A camera at its
waypoint sees about x +-2.4 and y +-4.3 around it on a 1080x1920 portrait screen.
"""

import json
import math
import sys
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent))
from movers import Z, mover, paddle, sway  # noqa: E402  (beside this script; Z: the course plane's depth)
import parts  # noqa: E402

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
    # Told apart at a glance by colour and by name: "IN" over the entrance, "OUT" over the exit.
    return node(name, transform=tf(at(x, y)),
                components=[{"type": "Portal", "id": portal_id, "portalType": 0 if entrance else 1},
                            trigger_box([size, size, 1])],
                children=[node("Ring", transform=tf([0, 0, 0.1], scale=[size, size, 0.05]),
                               components=mesh(material, "Sphere")),
                          label("Sign", [0, size / 2 + 0.12, -0.3], "IN" if entrance else "OUT", 0.18)])


def portal_pair(name, entrance_xy, exit_xy, portal_id):
    return [portal(name + "_In", entrance_xy[0], entrance_xy[1], portal_id, True),
            portal(name + "_Out", exit_xy[0], exit_xy[1], portal_id + 1, False)]


def fire(name, x, y, width=0.6, height=0.6):
    """Flames rising from a grate whose top is at (x, y): every ball a flame touches leaves play."""
    speed = 2.0
    return node(name, transform=tf(at(x, y)), children=[
        # Narrower than the flames: a ball that lands on it is always in them, never resting at an end.
        block("Grate", [0, -0.05, 0], [max(width - 0.1, 0.1), 0.1, 0.3], "FireGrate"),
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


THREE_STARS = 3.15  # the ink budget over the longest sub-level's solution: it leaves a little over two thirds


def solution_ink(solution):
    """The ink each sub-level's solution draws, by sub-level."""
    drawn = {}
    for s in solution:
        pts = s["points"]
        n = s.get("sublevel", 0)
        drawn[n] = drawn.get(n, 0.0) + sum(math.dist(a, b) for a, b in zip(pts, pts[1:]))
    return drawn


def level(number, *, balls, passing, children, solution, ink=None, sublevels=1, interval=0.15, frame=True):
    """A level asset. Its ink budget is the least whole number that lets every sub-level's solution earn three
    stars (a larger `ink` may be given). With `frame`, the first child's waypoints are only rough centres of the
    sub-levels: each camera is moved onto the middle of what it shows, and a drawing board over every sub-level
    and a kill zone under all of them are added."""
    least = math.ceil(THREE_STARS * max(solution_ink(solution).values()))
    assert ink is None or ink >= least, "level %d: ink %d leaves its solution under three stars" % (number, ink)
    ink = max(ink or 0, least)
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


def first_bridge(number):
    """One gap between two ledges, and a post standing in it: a line drawn across the gap falls when it is
    finished, lands on the post and the far ledge, and leads the balls to the goal box. The post is what a
    first player sees the line land on; its pointed cap holds no ball. A first level is generous with ink."""
    return level(number, balls=50, passing=30, ink=6, children=[
        waypoints((0.25, 0.2), (0.25, 0.2), (0.25, 0.2)),
        exit_tube(0, -1.35, 2.0),
        ledge("LedgeA", -1.15, 1.35, 1.3, -10),
        ledge("LedgeB", 1.0, 0.45, 1.3, -10),
        wall("Post", POST_X, r3(POST_TOP - 0.5), 0.1, 1.0),
        block("PostCap", at(POST_X, POST_TOP), [0.1, 0.1, 0.3], rotation=[0, 0, 45]),
        goal_box(1.95, -0.75),
        # Its foot stays above the bar, so that no ball can rest in a corner between the two.
        wall("WallLeftGuard", -1.95, 2.4, 0.1, 0.8),
        wall("Backboard", 2.5, -0.1, 0.1, 1.9),
        draw_board(0.25, 0.2, 6, 9),
        kill_zone(0.25, -3.6, 14),
    ], solution=[stroke(TUNING.get(1, {}).get("points", [(-0.6, 1.05), (0.8, 0.85)]))], frame=False)


POST_X, POST_TOP = -0.2, 0.85


def falling_bridge(number):
    """A single gap again, and a door "X2" over the far ledge that doubles every ball passing it. The bridge
    rests on the low pier under the end of the first ledge and on the far ledge."""
    return level(number, balls=25, passing=35, children=[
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


def trap_course(n, dx, finish, ids=(1, 2), good=("X", 2), bad=("-", 20)):
    """Sub-level n at x offset dx: a bridge over the gap through the `good` door, or a fall through the `bad`
    one (see level 3). `finish(x, y)` makes what collects the balls at the bottom: the goal box or an enter
    tube."""
    return [
        exit_tube(n, dx - 1.4, 3.0),
        wall("WallLeftGuard%d" % n, dx - 1.83, 2.75, 0.1, 1.2),
        ledge("LedgeA%d" % n, dx - 1.0, 2.3, 1.6, -10),
        ledge("Pier%d" % n, dx - 0.35, 1.85, 0.5, -10),
        ledge("LedgeB%d" % n, dx + 1.2, 1.4, 1.5, -10),
        door("DoorGood_%d" % n, dx + 1.05, 1.85, good[0], good[1], ids[0], height=0.6),
        # The chute reaches under the backboard, so that no corner is left between them to hold a ball.
        wall("Backboard%d" % n, dx + 2.45, 1.075, 0.1, 1.55),
        ledge_between("Chute%d" % n, dx + 2.55, 0.29, dx + 1.45, -0.45),
        ledge_between("LowLedge%d" % n, dx - 0.8, 1.05, dx + 0.8, 0.35),
        door("DoorBad_%d" % n, dx + 0.25, 0.85, bad[0], bad[1], ids[1], height=0.6),
        finish(dx + 1.0, -1.2),
    ], [stroke([(dx - 0.55, 2.0), (dx - 0.05, 1.92), (dx + 0.6, 1.68)], sublevel=n if n else None)]


def ink_trap(number):
    """Left alone, the balls fall to a low ledge through a door "-20" that swallows them. A bridge to the right
    leads them through "X2" instead, and a chute under the backboard brings them back to the goal box."""
    course, strokes = trap_course(0, 0.0, goal_box)
    return level(number, balls=30, passing=40, children=[
        waypoints((0, 0.5)),
        *course,
    ], solution=strokes)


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
    ], [stroke([(dx - 1.9, 2.42), (dx - 0.3, 1.52)], sublevel=n if n else None)]


def portal_wall(number):
    """A wall splits the course: the balls reach the goal side only through the portal. A ramp from the peg
    under the tube down to the sill beside the wall leads them into the entrance (purple); they drop out of
    the exit (cyan) onto a ledge with "X2"."""
    course, strokes = portal_course(0, 0.0, goal_box)
    return level(number, balls=30, passing=40, children=[
        waypoints((0, 0.5)),
        *course,
    ], solution=strokes)


def kill_pool(number):
    """A wide gap over a red pool that swallows the balls: only a long bridge from the pier to the far ledge
    gets them over, through the "X2" hanging above the middle of the gap."""
    return level(number, balls=25, passing=35, children=[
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


def plus_door(number):
    """Left alone, the balls drop from the shelf under the tube onto the long low ledge, miss its "X3" and
    reach the goal box: too few. A ramp to the right over the post takes them through "+10" first; they fall
    at its end onto the low ledge and roll back left through "X3": (10 + 10) x 3."""
    return level(number, balls=10, passing=40, children=[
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


def fire_ramp(number):
    """Fire. Left alone, the balls roll off the shelf into the fire pit. The straight way to the goal box leads
    through the brazier's flames; a long ramp high over them to the post, through "X2", keeps the balls safe,
    and they drop along the backboard into the box."""
    course, strokes = fire_course(0, 0.0, goal_box)
    return level(number, balls=30, passing=40, children=[
        waypoints((0, 0.5)),
        *course,
    ], solution=strokes)


def pool_under(name, x0, x1, y, floor=None):
    """A visible kill zone under a gap from x0 to x1 whose lips are at height y: from just under a bar across
    the gap down to 0.6 below, or to just above the balls rolling on `floor(x)` (the tier below), so that a
    ball that leaves the lips by any other way than a bar over the gap is lost, even on a bar that leans in."""
    top = y - 0.05
    bottom = y - 0.65 if floor is None else max(y - 0.65, max(floor(x0), floor(x1)) + 0.25)
    return kill_zone(r3((x0 + x1) / 2), r3((top + bottom) / 2), r3(abs(x1 - x0) + 0.1), r3(max(top - bottom, 0.15)),
                     name=name, visible=True)


PIER = (0.15, 0.3, 0.3)  # a pier reaches this far back under a plank's end, this far out, this far below it


def tier(name, x_from, y_from, x_to, slope, gaps, pools=True, floor=None):
    """Planks from x_from to x_to (either way), falling `slope` units per unit of run, broken by `gaps`
    [(x, width), ...] where a plank ends at x. Under each end a pier sticks out; the gap of `width` lies
    between the pier and the next plank, which starts lower, so that a bar laid on the pier and that plank
    takes the balls from the plank's end across. Returns the pieces and each gap as (x, y) of the pier's
    tip and (x, y) of the next plank's start."""
    sign = 1 if x_to > x_from else -1
    back, out, drop = PIER
    pieces, gaps_out = [], []
    x, y = x_from, y_from
    for i, (gx, width) in enumerate(sorted(gaps, key=lambda g: sign * g[0]) + [(x_to, 0)]):
        y_end = y - slope * abs(gx - x)
        pieces.append(ledge_between("%s%d" % (name, i), x, y, gx, y_end))
        if not width:
            break
        tip = (gx + sign * out, y_end - drop - 0.04)
        pieces.append(ledge_between("%sPier%d" % (name, i), gx - sign * back, y_end - drop, *tip))
        start = (tip[0] + sign * width, tip[1] - 0.1)
        gaps_out.append((tip, start))
        if pools:
            pieces.append(pool_under("%sPool%d" % (name, i), tip[0], start[0], tip[1], floor))
        x, y = start
    return pieces, gaps_out


BRIDGE_DEFAULT = dict(back=0.28, reach=0.5, lift=0.15)
BRIDGE = dict(BRIDGE_DEFAULT)
# Per level: how its bridging strokes (and the seesaw's tipping stroke) are drawn where the usual way leaves too
# little tolerance or margin, and how fast the wheels at its turns go (degrees a second; none without): found by
# trying a few and keeping the one a finger 0.2 off still wins with most often, with no ball left at rest.
TUNING = {
    7: dict(back=0.28, reach=0.35, lift=0.25, wheels=60),
    9: dict(back=0.3, reach=0.2, lift=0.1, tip_x0=-0.6, tip_y0=0, tip_x1=1.1, tip_y1=0.45),
    10: dict(back=0.28, reach=0.65, lift=0.25),
    11: dict(back=0.28, reach=0.35, lift=0.25, wheels=60),
    12: dict(back=0.28, reach=0.5, lift=0.12, wheels=60),
    13: dict(back=0.28, reach=0.35, lift=0.25, wheels=60),
    14: dict(back=0.28, reach=0.35, lift=0.25),
    15: dict(back=0.2, reach=0.35, lift=0.12, wheels=60),
    16: dict(back=0.2, reach=0.35, lift=0.25),
    17: dict(back=0.28, reach=0.5, lift=0.12, wheels=60),
    18: dict(back=0.28, reach=0.65, lift=0.18),
    19: dict(back=0.28, reach=0.35, lift=0.25),
    20: dict(back=0.28, reach=0.35, lift=0.18),
    21: dict(back=0.28, reach=0.5, lift=0.25, wheels=60),
    22: dict(back=0.28, reach=0.5, lift=0.12, wheels=60),
    23: dict(back=0.28, reach=0.35, lift=0.18, tip_x0=-0.75, tip_y0=0.1, tip_x1=1.1, tip_y1=0.45),
    24: dict(back=0.2, reach=0.35, lift=0.12),
    25: dict(back=0.28, reach=0.5, lift=0.18, tip_x0=-0.75, tip_y0=0, tip_x1=0.9, tip_y1=0.3),
    26: dict(back=0.28, reach=0.35, lift=0.12, wheels=60),
    28: dict(back=0.28, reach=0.5, lift=0.18),
    29: dict(back=0.28, reach=0.35, lift=0.25),
    30: dict(back=0.28, reach=0.5, lift=0.12, tip_x0=-0.6, tip_y0=0, tip_x1=1.1, tip_y1=0.3),
    31: dict(back=0.2, reach=0.35, lift=0.25),
    34: dict(back=0.28, reach=0.35, lift=0.12),
    35: dict(back=0.28, reach=0.35, lift=0.12),
    36: dict(back=0.2, reach=0.35, lift=0.18),
    37: dict(back=0.2, reach=0.35, lift=0.18),
    38: dict(back=0.28, reach=0.35, lift=0.12),
    39: dict(back=0.2, reach=0.5, lift=0.12),
}


def bridge(tip, start, back=None, reach=None, lift=None):
    """A stroke that falls onto the pier's tip and the next plank's start: from just beyond the plank's end
    (`back` before the tip) over the gap to `reach` beyond it, drawn `lift` above. Long and high enough that
    a finger 0.2 off to either side or above still lays the same bridge."""
    back = BRIDGE["back"] if back is None else back
    reach = BRIDGE["reach"] if reach is None else reach
    lift = BRIDGE["lift"] if lift is None else lift
    sign = 1 if start[0] > tip[0] else -1
    return [(r3(tip[0] - sign * back), r3(tip[1] + lift)), (r3(start[0] + sign * reach), r3(start[1] + lift))]


def zigzag(n, dx, *, finish, tiers, m=1, doors=(), tube_x=-1.5, slope=0.12, hazard="pool", extra=(), door_id=1,
           first_from=-2.05, portal_to=None, high_guard=False, wheels=0.0):
    """Sub-level n at x offset dx: tiers of planks, the first rolling right (or left with m = -1), each next
    one back the other way under it, a wall at every turn, then `finish(x, y)` under the last tier's end.
    `tiers` are [(height, [(x, width), ...gaps])]; under every gap waits a red pool (hazard "pool") or a fire
    ("fire"). `doors` are [(tier, x, kind, number)] standing on a tier. x values are given for m = 1 and
    mirrored with m. With `portal_to`, the first tier runs into its wall and a portal in the corner drops the
    balls over the second tier at that x. Returns the pieces and one bridging stroke per gap, in the order the
    balls meet them."""
    X = lambda x: dx + m * x
    pools = hazard == "pool"
    top = tiers[0][0]
    wheels = wheels or BRIDGE.get("wheels", 0.0)
    # With `high_guard` the wall beside the tube keeps its foot above the plank: no corner for a ball to rest in.
    guard = wall("WallLeftGuard%d" % n, X(-2.1), top + 0.75, 0.1, 0.9) if high_guard else \
        wall("WallLeftGuard%d" % n, X(-2.1), top + 0.4, 0.1, 1.0)
    pieces = [exit_tube(n, X(tube_x), top + 0.6), guard]
    lips, heights = [], []
    for i, (y, gaps) in enumerate(tiers):
        right = i % 2 == 0
        last = i == len(tiers) - 1
        x_from = first_from if i == 0 else (-2.28 if right else 2.28)
        x_to = (2.0 if right else -2.0) if not last else (1.2 if right else -1.2)
        for g, w in gaps:  # a bar needs a plank to land on beyond every gap
            beyond = g + (PIER[1] + w if right else -PIER[1] - w)
            assert (beyond < x_to - 0.2) if right else (beyond > x_to + 0.2), "stage %d tier %d: gap at %g too near its end" % (n, i, g)
        floor = None
        if not last:  # the top of the tier below, its steps left out
            below_from, below_y = X(2.28 if right else -2.28), tiers[i + 1][0]
            floor = lambda x, x0=below_from, y0=below_y: y0 - slope * abs(x - x0)
        planks, tier_lips = tier("Tier%d_%d_" % (n, i), X(x_from), y, X(x_to), slope, [(X(g), w) for g, w in gaps], pools,
                                 floor)
        pieces += planks
        lips += tier_lips
        heights.append((x_from, y, gaps))
        if not last:
            side = 2.38 if right else -2.38
            below = tiers[i + 1][0]
            pieces.append(wall("Turn%d_%d" % (n, i), X(side), r3((y + below) / 2 + 0.2), 0.1, r3(y - below + 1.4)))
            if wheels:  # a wheel in the fall at the turn, turning at `wheels` degrees a second
                upper_end = y - slope * abs(x_to - x_from) - (PIER[2] + 0.14) * len(gaps)
                pieces.append(paddle("Wheel%d_%d" % (n, i), X(2.08 if right else -2.08), r3((upper_end + below) / 2), 0.46,
                                     speed=wheels * m * (1 if right else -1)))
    end_right = (len(tiers) - 1) % 2 == 0
    low = tiers[-1][0]
    # Right over the goal's outer wall, so that no ball can rest on that wall's top.
    pieces.append(wall("Backboard%d" % n, X(2.25 if end_right else -2.25), low - 1.0, 0.1, 1.6))
    pieces.append(finish(X(1.75 if end_right else -1.75), low - 1.9))
    pieces += list(extra)
    if hazard == "fire":
        for i, (tip, start) in enumerate(lips):
            # Low enough to spare a bar over the gap, high enough to clear the tier below.
            pieces.append(fire("Fire%d_%d" % (n, i), r3((tip[0] + start[0]) / 2), r3(tip[1] - 0.5),
                               width=r3(abs(start[0] - tip[0]) + 0.1), height=0.28))
    def height_at(t, x):
        """The plank's top on tier t at x: the slope, and the step down after every gap passed."""
        x_from, y0, gaps = heights[t]
        sign = 1 if t % 2 == 0 else -1
        return y0 - slope * abs(x - x_from) - (PIER[2] + 0.14) * sum(1 for g, _ in gaps if sign * g < sign * x)

    for i, (t, x, kind, number) in enumerate(doors):
        pieces.append(door("Door%d_%d" % (n, i), X(x), r3(height_at(t, x) + 0.28), kind, number, door_id + i, height=0.6))
    if portal_to is not None:
        corner = height_at(0, 2.0)
        pieces += [block("Plug%d" % n, at(X(2.2), r3(corner - 0.05)), [0.34, 0.1, 0.3]),
                   *portal_pair("Portal%d" % n, (X(2.08), r3(corner + 0.22)), (X(portal_to), r3(height_at(1, portal_to) + 0.55)),
                                door_id + 50)]
    sub = n if n else None
    strokes = [stroke(bridge(*g), t=0.3 if i == 0 else 0.2, sublevel=sub) for i, g in enumerate(lips)]
    return pieces, strokes


def two_tiers(n, dx, *, finish, gaps_up=(), gaps_low=(), top=2.6, low=1.0, doors=(), **rest):
    """The usual stage: an upper and a lower tier; doors as ("up" | "low", x, kind, number)."""
    doors = [(0 if t == "up" else 1, x, k, v) for t, x, k, v in doors]
    return zigzag(n, dx, finish=finish, tiers=[(top, list(gaps_up)), (low, list(gaps_low))], doors=doors, **rest)


def tube_finish(n):
    return lambda x, y, **_: enter_tube("EnterTube_%d" % n, x, y + 0.2)


def tiers_level(number, *, balls, passing, stages, ink=None, interval=0.15):
    """A level of two-tier stages, each given as keyword arguments of `two_tiers` (see `stages_level`)."""
    return stages_level(number, balls=balls, passing=passing, ink=ink, interval=interval,
                        stages=[(two_tiers, layout) for layout in stages])


def spring_pad(number):
    """A wall taller than the tube stands between the balls and the goal box: no bar can roll them over it. The
    spring pad over the pool throws every ball that touches it high over the wall; a ramp from the shelf under
    the tube down to the post beside the pad drops them onto it, and up and over
    they go, down the chute into the box."""
    return level(number, balls=40, passing=20, children=[
        waypoints((0, 0.5)),
        exit_tube(0, -1.6, 2.6),
        wall("WallLeftGuard", -2.25, 1.9, 0.1, 1.6),
        ledge("Shelf", -1.7, 1.3, 0.8, -10),
        kill_zone(-0.75, -2.0, 3.1, 0.4, name="Pool", visible=True),
        wall("Post", -0.5, -0.8, 0.1, 1.6),
        block("PostCap", at(-0.5, 0.0), [0.1, 0.1, 0.3], rotation=[0, 0, 45]),
        parts.bumper("Pad", 0.0, -0.8, 0.7, angle=-10, speed=10.0),
        wall("PadPost", 0.0, -1.4, 0.1, 1.1),
        wall("Divider", 1.25, 0.15, 0.12, 4.7),
        block("DividerCap", at(1.25, 2.5), [0.12, 0.12, 0.3], rotation=[0, 0, 45]),
        goal_box(1.84, -1.35, label_dx=0.0),
        wall("Backboard", 2.36, 1.55, 0.1, 6.7),
    ], solution=[stroke([(-2.17, 1.62), (-1.2, 1.42), (-0.45, 0.15)])], interval=0.4)


def two_gaps(number):
    """Walls force two strokes: a gap on each tier, one bar each. The lower gap lies under the upper plank, so
    that no bar reaches into both gaps at once."""
    return tiers_level(number, balls=30, passing=25, stages=[dict(gaps_up=[(-0.2, 0.5)], gaps_low=[(1.8, 0.5)])])


def double_back(number):
    """The same question the other way round, and a "X2" on the lower tier that the pass mark needs."""
    return tiers_level(number, balls=25, passing=40, stages=[
        dict(m=-1, gaps_up=[(0.5, 0.5)], gaps_low=[(-0.1, 0.55)], doors=[("low", 1.75, "X", 2)], top=2.4, low=0.8)])


def fire_gaps(number):
    """Fire under the gaps, and the upper gap close under the tube."""
    return tiers_level(number, balls=30, passing=25, stages=[
        dict(gaps_up=[(-1.0, 0.5)], gaps_low=[(1.6, 0.6)], hazard="fire", tube_x=-1.6)])


def plus_minus(number):
    """A "+15" rides the upper tier, a "-10" waits on the lower: both gaps bridged, the balls still lose ten."""
    return tiers_level(number, balls=20, passing=21, stages=[
        dict(gaps_up=[(0.6, 0.5)], gaps_low=[(1.2, 0.5)], doors=[("up", -0.8, "+", 15), ("low", -0.3, "-", 10)],
             top=2.8, low=1.2)])


def two_stages(number):
    """Two sub-levels: two gaps into the enter tube, then two more, mirrored, through "X2" into the goal box."""
    return tiers_level(number, balls=25, passing=29, stages=[
        dict(gaps_up=[(0.2, 0.5)], gaps_low=[(1.3, 0.5)], high_guard=True),
        dict(m=-1, gaps_up=[(-0.6, 0.55)], gaps_low=[(0.6, 0.5)], doors=[("up", 1.2, "X", 2)], top=2.5, low=0.9,
             high_guard=True)])


def seesaw_top(n, dx, *, m=1, gap, low=0.9, doors=(), hazard="pool", finish=goal_box, door_id=1):
    """Sub-level n at x offset dx: the tube pours onto a seesaw whose long side is down the wrong way; a bar
    on its short side tips it over into a ramp to the wall, and the balls come back along a lower tier with
    a gap at `gap` = (x, width). Returns the pieces and the strokes."""
    X = lambda x: dx + m * x
    # A zigzag of one tier, mirrored so that it rolls back left from under the wall.
    pieces, strokes = zigzag(n, dx, finish=finish, m=-m, tiers=[(low, [(-gap[0], gap[1])])], first_from=-2.28,
                             hazard=hazard, doors=[(0, -x, k, v) for x, k, v in doors], door_id=door_id)
    keep = [p for p in pieces if not p["name"].startswith(("ExitTube_", "WallLeftGuard"))]
    sub = n if n else None
    top = low + 1.6
    keep += [
        exit_tube(n, X(0.3), top + 1.4),
        seesaw("Seesaw%d" % n, X(0.0), top, 1.4, 1.0, angle=14 * m) if m == 1 else
        seesaw("Seesaw%d" % n, X(0.0), top, 1.0, 1.4, angle=-14),
        ledge("StopLeft%d" % n, X(-1.25), top - 0.5, 0.3),
        ledge("StopRight%d" % n, X(0.75), top - 0.25, 0.3),
        wall("RightWall%d" % n, X(2.38), top - 0.45, 0.1, 3.1),
    ]
    t = BRIDGE
    tip = stroke([(X(t.get("tip_x0", -0.6)), r3(top + t.get("tip_y0", -0.02))), (X(t.get("tip_x1", 1.0)), r3(top + t.get("tip_y1", 0.4)))],
                 sublevel=sub)
    return keep, [tip] + [dict(st, t=0.4) for st in strokes]


def portal_corner(number):
    """The upper tier runs into the wall: only the portal in its corner takes the balls down."""
    course, strokes = two_tiers(0, 0.0, finish=goal_box, gaps_up=[(0.6, 0.5)], gaps_low=[(0.1, 0.5)], top=2.7, low=0.9,
                                portal_to=0.5)
    return level(number, balls=30, passing=25, children=[waypoints((0, 0.5)), *course], solution=strokes)


def three_tiers(number):
    """Three tiers, a gap on each: three bars from one budget."""
    course, strokes = zigzag(0, 0.0, finish=goal_box, tiers=[(3.3, [(0.1, 0.5)]), (1.9, [(-0.5, 0.5)]), (0.5, [(-0.3, 0.5)])])
    return level(number, balls=30, passing=25, children=[waypoints((0, 0.5)), *course], solution=strokes)


def seesaw_gap(number):
    """The seesaw again, and a gap on the way back."""
    course, strokes = seesaw_top(0, 0.0, gap=(0.2, 0.5), doors=[(-1.0, "X", 2)])
    return level(number, balls=30, passing=40, children=[waypoints((0, 0.5)), *course], solution=strokes)

def stages_level(number, *, balls, passing, stages, ink=None, interval=0.15):
    """A level of sub-levels 6 units apart, each made by a stage builder (`zigzag`, `two_tiers`, `seesaw_top`)
    given as (builder, keyword arguments); the last ends in the goal box, the others in enter tubes."""
    children, strokes, cams = [], [], []
    for n, (build, layout) in enumerate(stages):
        finish = goal_box if n == len(stages) - 1 else tube_finish(n)
        pieces, s = build(n, 6.0 * n, finish=finish, door_id=10 * n + 1, **layout)
        children += pieces
        strokes += s
        cams.append((6.0 * n, 0.5))
    return level(number, balls=balls, passing=passing, ink=ink, sublevels=len(stages), interval=interval,
                 children=[waypoints(*cams), *children], solution=strokes)


def three_stages(number):
    """Three sub-levels: two gaps; the same turned round over fire with "X2"; two gaps and a "+10"."""
    return stages_level(number, balls=20, passing=35, stages=[
        (two_tiers, dict(gaps_up=[(0.5, 0.5)], gaps_low=[(0.0, 0.5)], top=2.5, low=0.9)),
        (two_tiers, dict(m=-1, gaps_up=[(-0.9, 0.5)], gaps_low=[(1.1, 0.5)], hazard="fire", doors=[("low", -0.2, "X", 2)])),
        (two_tiers, dict(gaps_up=[(0.7, 0.55)], gaps_low=[(0.1, 0.5)], doors=[("up", -0.9, "+", 10)], top=2.8, low=1.1)),
    ])


def double_gap_tier(number):
    """Three bars: one gap above, two below, and a "X3" that the pass mark needs."""
    course, strokes = two_tiers(0, 0.0, finish=goal_box, gaps_up=[(0.3, 0.5)], gaps_low=[(1.4, 0.45), (0.1, 0.45)],
                                doors=[("up", -1.0, "X", 3)], top=2.7, low=1.0)
    return level(number, balls=15, passing=35, children=[waypoints((0, 0.5)), *course], solution=strokes)


def seesaw_fire(number):
    """The seesaw the other way round, fire under the way back, and a "X2"."""
    course, strokes = seesaw_top(0, 0.0, m=-1, gap=(-0.1, 0.55), hazard="fire", doors=[(1.3, "X", 2)])
    return level(number, balls=25, passing=40, children=[waypoints((0, 0.5)), *course], solution=strokes)


def portal_stages(number):
    """Two sub-levels: the portal corner with a gap on each side of it; then three tiers."""
    return stages_level(number, balls=25, passing=36, stages=[
        (two_tiers, dict(m=-1, gaps_up=[(0.2, 0.5)], gaps_low=[(0.6, 0.5)], portal_to=1.5, top=2.6, low=0.8,
                         high_guard=True)),
        (zigzag, dict(tiers=[(3.2, [(-0.6, 0.5)]), (1.9, [(0.8, 0.5)]), (0.6, [(-0.2, 0.5)])],
                      doors=[(1, -1.2, "X", 2)], high_guard=True)),
    ])


def minus_gauntlet(number):
    """A "+20" on the upper tier, two "-8" on the lower: only the bars that keep every ball in play pass."""
    course, strokes = two_tiers(0, 0.0, finish=goal_box, gaps_up=[(0.8, 0.5)], gaps_low=[(0.4, 0.5)],
                                doors=[("up", -0.6, "+", 20), ("low", 2.0, "-", 8), ("low", -0.85, "-", 8)], top=2.6, low=1.0)
    return level(number, balls=20, passing=20, children=[waypoints((0, 0.5)), *course], solution=strokes)


def fire_three_tiers(number):
    """Three tiers the other way round, with fire under every gap."""
    course, strokes = zigzag(0, 0.0, finish=goal_box, m=-1, hazard="fire",
                             tiers=[(3.3, [(-0.3, 0.5)]), (1.9, [(0.2, 0.55)]), (0.5, [(-0.6, 0.5)])])
    return level(number, balls=30, passing=25, children=[waypoints((0, 0.5)), *course], solution=strokes)


def weigh_it_down(number):
    """The gate in front of the goal box opens only while something heavy lies on the plate down in its slot;
    shut, it turns the balls back into the hole at its foot. A short bar dropped into the slot weighs the plate
    down, and a ramp from the stub under the tube leads the balls to the open gate."""
    return level(number, balls=30, passing=20, children=[
        waypoints((0, 0.5)),
        exit_tube(0, -1.55, 3.35),
        ledge("Stub", -2.05, 2.5, 0.4, -5),
        ledge_between("LedgeA", -1.2, 2.3, 0.3, 2.05),
        kill_zone(0.36, 1.3, 0.4, 0.3, name="HolePool", visible=True),
        parts.gate("Gate", 0.48, 2.72, 0.1, 1.4, rail_to=(0.48, 4.02)),
        ledge_between("LedgeB", 0.42, 2.0, 1.4, 1.8),
        goal_box(1.88, 1.2, label_dx=-0.2),
        wall("Backboard", 2.42, 1.8, 0.1, 1.6),
        kill_zone(-1.5, -1.6, 1.6, 0.4, name="Pool", visible=True),
        wall("SlotLeft", -0.58, -0.7, 0.08, 0.7),
        wall("SlotRight", 0.08, -0.7, 0.08, 0.7),
        parts.pressure_plate("Plate", -0.25, -1.05, 0.58, 10.0, "GateGroup/Gate", (0, 1.3), speed=3.0),
    ], solution=[stroke([(-2.2, 2.72), (-0.9, 2.45)]),
                 stroke([(-0.45, -0.55), (-0.05, -0.55)], t=0.9)])


def updraft(number):
    """The goal box stands higher than the tube: no ramp can roll the balls up to it. The fan at the foot of the
    chimney blows upwards and a little to the right; a ramp from the peg under the tube down to the sill at
    the chimney's foot leads the balls into the wind, which lifts them up the chimney's far wall and over its
    top into the box."""
    return level(number, balls=30, passing=20, children=[
        waypoints((0, 0.5)),
        exit_tube(0, -1.7, 1.6),
        wall("WallLeftGuard", -2.25, 1.0, 0.1, 2.0),
        block("Peg", at(-1.95, 0.45), [0.12, 0.12, 0.3], rotation=[0, 0, 45]),
        wall("Curtain", -1.05, 1.5, 0.1, 3.8),
        kill_zone(-0.9, -2.0, 2.8, 0.4, name="Pool", visible=True),
        wall("ChimneyLeft", 0.3, 1.55, 0.1, 3.5),
        ledge_between("Sill", -0.55, -0.93, 1.1, -1.05),
        wall("ChimneyRight", 1.1, 0.75, 0.1, 3.7),
        parts.fan("Updraft", 0.7, 1.15, 0.7, 4.3, (2.5, 12.0)),
        goal_box(1.75, 1.9, label_dx=0.0),
        wall("Backboard", 2.25, 3.25, 0.08, 2.5),
    ], solution=[stroke([(-2.0, 0.75), (-1.3, -0.8), (-0.2, -0.9)])])


def wide_gaps(number):
    """Wider gaps, and just enough ink for two long bars."""
    course, strokes = two_tiers(0, 0.0, finish=goal_box, gaps_up=[(-0.5, 0.8)], gaps_low=[(1.2, 0.8)], top=2.6, low=0.9)
    return level(number, balls=30, passing=25, children=[waypoints((0, 0.5)), *course], solution=strokes)


def seesaw_stages(number):
    """Two sub-levels: the seesaw and a gap into the enter tube; then two gaps and a "X3"."""
    return stages_level(number, balls=20, passing=43, stages=[
        (seesaw_top, dict(gap=(0.1, 0.5))),
        (two_tiers, dict(m=-1, gaps_up=[(0.9, 0.5)], gaps_low=[(0.5, 0.5)], doors=[("low", 2.1, "X", 3)],
                         top=2.7, low=1.0)),
    ])


def three_tiers_doors(number):
    """Three tiers, a "X2" on the second and a "-6" on the third."""
    course, strokes = zigzag(0, 0.0, finish=goal_box, tiers=[(3.3, [(0.6, 0.5)]), (1.9, [(-0.4, 0.5)]), (0.5, [(-0.4, 0.5)])],
                             doors=[(1, -1.85, "X", 2), (2, -1.5, "-", 6)])
    return level(number, balls=20, passing=26, children=[waypoints((0, 0.5)), *course], solution=strokes)


def three_stage_mix(number):
    """Three sub-levels: three tiers; the seesaw; the portal corner."""
    return stages_level(number, balls=20, passing=29, stages=[
        (zigzag, dict(m=-1, tiers=[(3.2, [(0.4, 0.5)]), (1.9, [(-0.7, 0.5)]), (0.6, [(-0.5, 0.5)])])),
        (seesaw_top, dict(m=-1, gap=(0.5, 0.5), doors=[(-1.0, "X", 2)])),
        (two_tiers, dict(gaps_up=[(-0.8, 0.5)], gaps_low=[(0.1, 0.55)], portal_to=1.3, top=2.6, low=0.8)),
    ])


def near_tube_gaps(number):
    """The first gap right under the tube, a "+15", and fire."""
    course, strokes = two_tiers(0, 0.0, finish=goal_box, m=-1, tube_x=-1.3, gaps_up=[(-1.0, 0.5)], gaps_low=[(-0.1, 0.5)],
                                doors=[("up", 0.6, "+", 15)], hazard="fire", top=2.9, low=1.2)
    return level(number, balls=15, passing=25, children=[waypoints((0, 0.5)), *course], solution=strokes)


def fire_portal_stages(number):
    """Two sub-levels: the portal corner over fire; then two gaps on the lower tier and a "X2"."""
    return stages_level(number, balls=25, passing=40, stages=[
        (two_tiers, dict(gaps_up=[(0.0, 0.5)], gaps_low=[(0.1, 0.5)], portal_to=1.2, hazard="fire", top=2.7, low=0.9)),
        (two_tiers, dict(m=-1, gaps_up=[(-0.4, 0.5)], gaps_low=[(1.3, 0.45), (0.1, 0.45)], doors=[("up", 1.2, "X", 2)])),
    ])


def three_stage_doors(number):
    """Three sub-levels of doors: "X2" with a gap on each tier; "+10" and "-5"; three tiers and "X2"."""
    return stages_level(number, balls=15, passing=35, stages=[
        (two_tiers, dict(gaps_up=[(-0.2, 0.5)], gaps_low=[(0.6, 0.5)], doors=[("up", 1.2, "X", 2)], high_guard=True)),
        (two_tiers, dict(m=-1, gaps_up=[(0.4, 0.5)], gaps_low=[(0.1, 0.5)],
                         doors=[("up", -0.9, "+", 10), ("low", 0.8, "-", 5)], top=2.8, low=1.1, high_guard=True)),
        (zigzag, dict(tiers=[(3.3, [(-0.2, 0.5)]), (1.9, [(0.3, 0.5)]), (0.5, [(-0.3, 0.5)])], doors=[(0, -1.1, "X", 2)],
                      high_guard=True)),
    ])


def finale(number):
    """The last of the course: three tiers over fire with "X2"; the seesaw with "+10"; four gaps."""
    return stages_level(number, balls=20, passing=32, stages=[
        (zigzag, dict(m=-1, hazard="fire", tiers=[(3.3, [(0.0, 0.5)]), (1.9, [(-0.5, 0.5)]), (0.5, [(-0.6, 0.5)])],
                      doors=[(0, -1.0, "X", 2)])),
        (seesaw_top, dict(gap=(0.4, 0.5), doors=[(-1.2, "+", 10)])),
        (two_tiers, dict(m=-1, gaps_up=[(-1.0, 0.45), (0.6, 0.45)], gaps_low=[(1.3, 0.45), (0.1, 0.45)], top=2.8, low=1.0)),
    ])


def splitter(n, dx, *, finish, gaps=((-0.7, 0.5), (0.7, 0.5)), top=2.75, slope=0.25, hazards=("pool", "pool"),
             door_id=1):
    """Sub-level n at x offset dx: the tube pours onto a divider on a peak that splits the stream in two, each
    half rolling down its own side over its own gap (`gaps`: left and right, as (x, width)); a wall at each
    side turns it back along a lower plank into `finish` in the middle. Under a gap waits a pool or a fire
    (`hazards`). One stroke can mend only one stream: the divider and the tube leave no way across the middle.
    `door_id` is taken for the stage builders' sake: a split stream has no doors."""
    X = lambda x: dx + x
    pieces = [exit_tube(n, X(0.0), top + 0.45),
              # Up into the tube's mouth, so that no stroke crosses the middle; a little off the middle one of
              # the tube's three spouts, so that no ball comes to rest on its top.
              wall("Divider%d" % n, X(0.03), r3(top + 0.17), 0.06, 0.34)]
    lips = []
    for side, (g, w), hazard in zip((-1, 1), gaps, hazards):
        planks, side_lips = tier("Side%d_%s_" % (n, "L" if side < 0 else "R"), X(0.0), top, X(1.95 * side), slope, [(X(g), w)],
                                 pools=hazard == "pool")
        pieces += planks
        lips += side_lips
        if hazard == "fire":
            for tip, start in side_lips:
                pieces.append(fire("Fire%d_%d" % (n, side), r3((tip[0] + start[0]) / 2), r3(tip[1] - 0.5),
                                   width=r3(abs(start[0] - tip[0]) + 0.1), height=0.28))
        low_y = top - slope * 2.0 - 0.9
        pieces.append(wall("Turn%d_%d" % (n, side), X(2.3 * side), r3(low_y + 0.75), 0.1, r3(top - low_y + 0.9)))
        # The goal box's mouth is wider than an enter tube's.
        mouth = 0.38 if finish is goal_box else 0.2
        pieces.append(ledge_between("Low%d_%d" % (n, side), X(2.25 * side), low_y, X(mouth * side), r3(low_y - 0.5)))
    low_end = top - slope * 2.0 - 0.9 - 0.5
    pieces.append(finish(X(0.0), r3(low_end - 0.55)))
    sub = n if n else None
    strokes = [stroke(bridge(*g), t=0.3 if i == 0 else 0.2, sublevel=sub) for i, g in enumerate(lips)]
    return pieces, strokes


def two_streams(number):
    """The stream splits on the divider: each half needs its own bar over its own pool."""
    course, strokes = splitter(0, 0.0, finish=goal_box)
    return level(number, balls=60, passing=36, children=[waypoints((0, 0.5)), *course], solution=strokes)


def triple_or_minus(number):
    """The route again, dearer both ways: the fall takes ten, the bridge triples."""
    course, strokes = trap_course(0, 0.0, goal_box, good=("X", 3), bad=("-", 10))
    return level(number, balls=16, passing=36, children=[waypoints((0, 0.5)), *course], solution=strokes)


def streams_apart(number):
    """Two streams again, their gaps at different places and of different widths: two bars, neither a copy of
    the other."""
    course, strokes = splitter(0, 0.0, finish=goal_box, gaps=((-0.4, 0.45), (0.7, 0.6)))
    return level(number, balls=60, passing=36, children=[waypoints((0, 0.5)), *course], solution=strokes)


def streams_then_seesaw(number):
    """Two boards: both halves of the split stream into the tube, then the seesaw, tipped before they pour."""
    return stages_level(number, balls=50, passing=28, stages=[
        (splitter, dict()),
        (seesaw_top, dict(gap=(0.3, 0.5))),
    ])


def streams_then_tiers(number):
    """Two boards: both halves of the split stream into the tube, then two gaps with what they carried."""
    return stages_level(number, balls=50, passing=24, stages=[
        (splitter, dict()),
        (two_tiers, dict(m=-1, gaps_up=[(-0.4, 0.5)], gaps_low=[(0.9, 0.5)], top=2.6, low=1.0, high_guard=True)),
    ])


def fire_tiers_then_seesaw(number):
    """Two boards: two gaps over fire with "X2", then the seesaw with the doubled stream."""
    return stages_level(number, balls=20, passing=28, stages=[
        (two_tiers, dict(gaps_up=[(-0.2, 0.5)], gaps_low=[(1.4, 0.5)], hazard="fire", doors=[("low", -0.3, "X", 2)],
                         high_guard=True)),
        (seesaw_top, dict(m=-1, gap=(0.4, 0.5))),
    ])


def three_ideas(number):
    """Three boards: the split stream, the seesaw, the portal corner."""
    return stages_level(number, balls=50, passing=24, stages=[
        (splitter, dict()),
        (seesaw_top, dict(gap=(0.2, 0.5))),
        (two_tiers, dict(gaps_up=[(-0.8, 0.5)], gaps_low=[(0.1, 0.55)], portal_to=1.3, top=2.6, low=0.8)),
    ])


def streams_wide(number):
    """Two streams over gaps wider than any bar so far: the ink for two long bars, and no more."""
    course, strokes = splitter(0, 0.0, finish=goal_box, gaps=((-0.55, 0.75), (0.55, 0.75)))
    return level(number, balls=60, passing=36, children=[waypoints((0, 0.5)), *course], solution=strokes)


def last_course(number):
    """The last of the course: the split stream, three tiers over fire, the seesaw with "X2"."""
    return stages_level(number, balls=50, passing=30, stages=[
        (splitter, dict(hazards=("fire", "pool"))),
        (zigzag, dict(m=-1, hazard="fire", tiers=[(3.3, [(0.0, 0.5)]), (1.9, [(-0.5, 0.5)]), (0.5, [(-0.6, 0.5)])])),
        (seesaw_top, dict(gap=(0.4, 0.5), doors=[(-1.2, "X", 2)])),
    ])



def grand_finale(number):
    """The finale: the split stream, four gaps on two tiers, and the seesaw with "X2" to make up for them."""
    return stages_level(number, balls=50, passing=30, stages=[
        (splitter, dict(gaps=((-0.5, 0.55), (0.75, 0.5)))),
        (two_tiers, dict(m=-1, gaps_up=[(-1.0, 0.45), (0.6, 0.45)], gaps_low=[(1.3, 0.45), (0.1, 0.45)], top=2.8, low=1.0)),
        (seesaw_top, dict(m=-1, gap=(0.3, 0.5), doors=[(1.2, "X", 2)])),
    ])

# The order of play: each element alone first, then together.
LEVEL_DESIGNS = [
    first_bridge,
    falling_bridge,
    ink_trap,
    portal_wall,
    kill_pool,
    fire_ramp,
    spring_pad,
    plus_door,
    seesaw_gap,
    two_stages,
    fire_gaps,
    double_back,
    plus_minus,
    portal_corner,
    three_tiers,
    three_stages,
    double_gap_tier,
    seesaw_fire,
    portal_stages,
    minus_gauntlet,
    fire_three_tiers,
    weigh_it_down,
    seesaw_stages,
    three_tiers_doors,
    three_stage_mix,
    near_tube_gaps,
    updraft,
    fire_portal_stages,
    three_stage_doors,
    finale,
    two_streams,
    triple_or_minus,
    streams_apart,
    streams_then_seesaw,
    streams_then_tiers,
    fire_tiers_then_seesaw,
    three_ideas,
    streams_wide,
    last_course,
    grand_finale,
]
LEVELS = {i + 1: design for i, design in enumerate(LEVEL_DESIGNS)}


def build(number, bridge_style=None):
    """Level `number`'s description, its bridges drawn the level's way (or `bridge_style`)."""
    global BRIDGE
    BRIDGE = dict(BRIDGE_DEFAULT, **(bridge_style if bridge_style is not None else TUNING.get(number, {})))
    try:
        return LEVELS[number](number)
    finally:
        BRIDGE = dict(BRIDGE_DEFAULT)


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
        description = build(number)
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
