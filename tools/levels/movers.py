"""Moving parts of the course for the level generator: each function returns one scene object (JSON-ready dict)
to put among a level's children. Coordinates as in make_levels.py: x right, y up, the course plane at the depth
of content/Settings/course.json, which the game is built from as well.

    from movers import mover, paddle, sway, seesaw
    children += [mover("Lift", [(-1, 0), (1, 0)], speed=0.8, mode="back_and_forth", length=0.8)]

Every moving part is drawn in the one accent colour (material "Moving") with its rail or pivot drawn behind it
(material "MovingRail"), so the player sees at once what moves and where it goes. The motion counts fixed steps
of game time, so it is the same at every frame rate and in every replay of a solution. Strokes may not cross a
moving part (layer "Obstacle"), as with the seesaw.
"""

import json
import math
from pathlib import Path

Z = json.loads((Path(__file__).resolve().parents[2] / "content" / "Settings" / "course.json").read_text())["plane_depth"]
RAIL_DEPTH = 0.12  # how far behind the course plane rails and stands are drawn
MODES = {"loop": "Loop", "back_and_forth": "BackAndForth"}


def _r3(v):
    return round(v, 3) + 0.0


def _mesh(material, primitive="Cube"):
    return [{"type": "MeshHolder", "primitive": primitive},
            {"type": "MeshRenderer", "material": {"resource": "Materials/" + material}}]


def _transform(position, rotation=None, scale=None):
    t = {"position": [_r3(v) for v in position]}
    if rotation is not None:
        t["rotation"] = [_r3(v) for v in rotation]
    if scale is not None:
        t["scale"] = [_r3(v) for v in scale]
    return t


def _bar(name, length, thickness, offset=0.0, material="Moving", collide=True):
    """A plank of the moving part, `offset` along its own x from its pivot."""
    components = _mesh(material) + ([{"type": "BoxCollider"}] if collide else [])
    return {"name": name, "layer": "Obstacle", "transform": _transform([offset, 0, 0], scale=[length, thickness, 0.3]),
            "components": components}


def _rail(name, a, b):
    """A slim bar behind the course from point a to point b, with no collider: only drawn."""
    (x0, y0), (x1, y1) = a, b
    length = math.hypot(x1 - x0, y1 - y0)
    angle = math.degrees(math.atan2(y1 - y0, x1 - x0))
    return {"name": name, "transform": _transform([(x0 + x1) / 2, (y0 + y1) / 2, Z + RAIL_DEPTH], [0, 0, angle],
                                                  [length + 0.06, 0.05, 0.05]),
            "components": _mesh("MovingRail")}


def _stop(name, x, y, size=0.09):
    return {"name": name, "transform": _transform([x, y, Z + RAIL_DEPTH], scale=[size, size, size]),
            "components": _mesh("MovingRail", "Sphere")}


def mover(name, path, speed, mode="loop", length=0.8, thickness=0.1, angle=0.0, start=0.0, rail=True, lips=0.0):
    """A plank `length` wide carried along `path` (two or more (x, y) points) at `speed` units/s. "loop" goes from
    the last point straight on to the first; "back_and_forth" turns at each end. `start` is how far along its way
    it is when the level starts (two movers on one path, half a round apart). Balls resting on it ride along;
    what is in its way is pushed. Balls roll, so a plank sliding sideways leaves them behind at a third of its
    speed: give it `lips` (their height above the plank) to carry balls across as a bucket, or move it up and
    down as a lift. The object is a group: "<name>/Carriage" is the moving body (the leader to
    give `sway`), "<name>/Rail*" the drawn path."""
    if mode not in MODES:
        raise ValueError("mover %s: mode is 'loop' or 'back_and_forth', not %r" % (name, mode))
    points = [(float(x), float(y)) for x, y in path]
    if len(points) < 2:
        raise ValueError("mover %s: a path needs at least two points" % name)
    legs = list(zip(points, points[1:])) + ([(points[-1], points[0])] if mode == "loop" and len(points) > 2 else [])
    children = []
    if rail:
        children += [_rail("Rail%d" % i, a, b) for i, (a, b) in enumerate(legs)]
        children += [_stop("Stop%d" % i, x, y) for i, (x, y) in enumerate(points)]
    x0, y0 = points[0]
    children.append({
        "name": "Carriage", "layer": "Obstacle", "transform": _transform([x0, y0, Z], [0, 0, angle]),
        "components": [{"type": "RigidBody", "isKinematic": True, "useGravity": False, "mass": 10},
                       {"type": "Mover", "path": [_r3(v) for p in points for v in p], "speed": speed,
                        "mode": MODES[mode], "startDistance": start}],
        "children": [_bar("Plank", length, thickness)] + ([] if not lips else [
            {"name": "Lip%d" % i, "layer": "Obstacle",
             "transform": _transform([side * (length - thickness) / 2, (lips + thickness) / 2, 0],
                                     scale=[thickness, lips, 0.3]),
             "components": _mesh("Moving") + [{"type": "BoxCollider"}]} for i, side in enumerate((-1, 1))]),
    })
    return {"name": name, "children": children}


def paddle(name, x, y, length, speed=90.0, swing=0.0, angle=0.0, reach=None, thickness=0.1):
    """A blade `length` long turning about a pin at (x, y) at `speed` degrees/s (negative: clockwise), all the way
    round (`swing` 0) or back and forth through an arc of `swing` degrees centred on its starting `angle`. `reach`
    (default half the length) is how far the blade reaches to the right of the pin: a blade that starts at the
    pin has reach = length."""
    reach = length / 2 if reach is None else reach
    return {
        "name": name, "layer": "Obstacle", "transform": _transform([x, y, Z], [0, 0, angle]),
        "components": [{"type": "RigidBody", "isKinematic": True, "useGravity": False, "mass": 10},
                       {"type": "Paddle", "degreesPerSecond": speed, "swing": swing}],
        "children": [_bar("Blade", length, thickness, offset=reach - length / 2),
                     {"name": "Pivot", "transform": _transform([0, 0, -0.2], scale=[0.14, 0.14, 0.14]),
                      "components": _mesh("MovingRail", "Sphere")}],
    }


def sway(name, leader, x, y, boards=4, spacing=0.25, width=0.5, thickness=0.08):
    """Boards hanging in a column below (x, y) that trail `leader` (the object path of a moving part in the level,
    e.g. "Lift/Carriage") sideways: the first keeps to its x, each further one lags more. The boards are solid, so
    balls land on them and are swept along."""
    return {
        "name": name, "transform": _transform([x, y, Z]),
        "components": [{"type": "Sway", "follow": {"ref": leader}}],
        "children": [{"name": "Board%d" % i, "layer": "Obstacle",
                      "transform": _transform([0, -spacing * i, 0], scale=[width, thickness, 0.3]),
                      "components": _mesh("Moving") + [{"type": "BoxCollider"}]} for i in range(boards)],
    }


def seesaw(name, x, y, left, right, angle=0.0, mass=3.0):
    """A plank turning freely about a pin at (x, y), reaching `left` units to the left and `right` to the right:
    the longer side goes down unless something weighs on the other. Drawn as a moving part, on a stand that shows
    its pivot."""
    length = left + right
    return {
        "name": name, "layer": "Obstacle", "transform": _transform([x, y, Z], [0, 0, angle]),
        "components": [{"type": "RigidBody", "mass": mass, "freezePositionX": True, "freezePositionY": True,
                        "angularDrag": 1.0}],
        "children": [
            {"name": "Plank", "layer": "Obstacle",
             "transform": _transform([(right - left) / 2, 0, 0], scale=[length, 0.1, 0.3]),
             "components": _mesh("Moving") + [{"type": "BoxCollider",
                                               "material": {"resource": "Materials/Py3DLine"}}]},
            {"name": "Pin", "transform": _transform([0, 0, -0.2], scale=[0.14, 0.14, 0.14]),
             "components": _mesh("MovingRail", "Sphere")},
        ],
    }


def seesaw_stand(name, x, y, height=0.45):
    """The stand under a seesaw's pin, drawn behind the course (no collider): a post from the pin down."""
    return {"name": name, "transform": _transform([x, y - height / 2, Z + RAIL_DEPTH], scale=[0.07, height, 0.05]),
            "components": _mesh("MovingRail")}
