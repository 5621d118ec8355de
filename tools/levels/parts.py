"""Course parts that act on the balls, for the level generator: each function returns one scene object (JSON-ready
dict) to put among a level's children. Coordinates as in make_levels.py: x right, y up, the course plane at
z = -0.18.

    from parts import bumper, conveyor, lever, pressure_plate, tipping_bucket, breakable_plank, fan, magnet
    children += [conveyor("Belt", x=0, y=1, length=3, speed=1.5)]

Like the movers, they wear the accent "Moving" with pins and rails in "MovingRail", and light up while they act.
Solid parts are on layer "Obstacle", so strokes may not cross them.
"""

import math

from movers import RAIL_DEPTH, Z, _mesh, _r3, _transform


def _solid(name, x, y, length, thickness, angle, components, material="Moving", children=None):
    part = {"name": name, "layer": "Obstacle", "transform": _transform([x, y, Z], [0, 0, angle], [length, thickness, 0.3]),
            "components": _mesh(material) + [{"type": "BoxCollider"}] + components}
    if children:
        part["children"] = children
    return part


def _pin(x=0.0, y=0.0, size=0.14):
    return {"name": "Pin", "transform": _transform([x, y, -0.2], scale=[size, size, size]),
            "components": _mesh("MovingRail", "Sphere")}


def bumper(name, x, y, length=0.8, angle=0.0, speed=5.0):
    """A spring pad `length` wide: every ball that lands on it leaves along its face's normal at `speed`."""
    return _solid(name, x, y, length, 0.12, angle, [{"type": "Bumper", "speed": speed}])


def conveyor(name, x, y, length, speed, angle=0.0, treads=None):
    """A belt `length` long carrying what lies on it along its x at `speed` (negative: leftwards), with treads
    running along it so the player sees which way."""
    count = treads if treads is not None else max(3, int(length / 0.35))
    children = [{"name": "Tread%d" % i,
                 "transform": _transform([-0.5 + (i + 0.5) / count, 0, 0], scale=[0.05 / length, 1.3, 1.1]),
                 "components": _mesh("MovingRail")} for i in range(count)]
    return _solid(name, x, y, length, 0.1, angle, [{"type": "Conveyor", "speed": speed}], children=children)


def lever(name, x, y, length, reach=None, min_angle=-45.0, max_angle=45.0, angle=0.0, mass=2.0):
    """A plank `length` long on a pin at (x, y), reaching `reach` (default half the length) to the right of it; it
    turns under what pushes it between `min_angle` and `max_angle` degrees from `angle`."""
    reach = length / 2 if reach is None else reach
    return {
        "name": name, "layer": "Obstacle", "transform": _transform([x, y, Z], [0, 0, angle]),
        "components": [{"type": "RigidBody", "mass": mass, "angularDrag": 2.0},
                       {"type": "Lever", "minAngle": min_angle, "maxAngle": max_angle}],
        "children": [{"name": "Plank", "layer": "Obstacle",
                      "transform": _transform([reach - length / 2, 0, 0], scale=[length, 0.1, 0.3]),
                      "components": _mesh("Moving") + [{"type": "BoxCollider"}]}, _pin()],
    }


def pressure_plate(name, x, y, width, weight, gate, offset, speed=2.0):
    """A plate `width` wide whose top is at y, and the trigger over it: while what lies on it weighs `weight`
    (a ball 0.1, a bar 20) the object at path `gate` slides by `offset` (x, y)."""
    return {
        "name": name, "transform": _transform([x, y + 0.12, Z]),
        "components": [{"type": "PressurePlate", "weight": weight, "gate": {"ref": gate},
                        "openOffset": [_r3(offset[0]), _r3(offset[1])], "speed": speed},
                       {"type": "BoxCollider", "isTrigger": True, "size": [width, 0.24, 1]}],
        "children": [{"name": "Plate", "layer": "Obstacle", "transform": _transform([0, -0.15, 0], scale=[width, 0.06, 0.3]),
                      "components": _mesh("Moving") + [{"type": "BoxCollider"}]}],
    }


def gate(name, x, y, width, height, rail_to=None):
    """A gate for a pressure plate: a kinematic block, with its rail drawn behind it to where it opens."""
    part = {"name": name, "layer": "Obstacle", "transform": _transform([x, y, Z], scale=[width, height, 0.3]),
            "components": _mesh("Moving") + [{"type": "BoxCollider"},
                                             {"type": "RigidBody", "isKinematic": True, "useGravity": False}]}
    if rail_to is None:
        return part
    (x1, y1) = rail_to
    length = math.hypot(x1 - x, y1 - y)
    rail = {"name": name + "Rail",
            "transform": _transform([(x + x1) / 2, (y + y1) / 2, Z + RAIL_DEPTH],
                                    [0, 0, math.degrees(math.atan2(y1 - y, x1 - x))], [length + 0.06, 0.05, 0.05]),
            "components": _mesh("MovingRail")}
    return {"name": name + "Group", "children": [rail, part]}


def tipping_bucket(name, x, y, width=0.8, height=0.6, capacity=10, tip_angle=-120.0, speed=180.0):
    """A bucket on a pin at (x, y), its floor `height` / 2 below it: once `capacity` balls are in, it tips to
    `tip_angle` and pours them out, then rights itself."""
    t = 0.08
    walls = [("Bottom", 0, -height / 2, width, t), ("Left", -width / 2, 0, t, height), ("Right", width / 2, 0, t, height)]
    children = [{"name": n, "layer": "Obstacle", "transform": _transform([wx, wy, 0], scale=[sx, sy, 0.3]),
                 "components": _mesh("Moving") + [{"type": "BoxCollider"}]} for n, wx, wy, sx, sy in walls]
    children.append({"name": "Inside", "transform": _transform([0, -0.04, 0]),
                     "components": [{"type": "BoxCollider", "isTrigger": True,
                                     "size": [_r3(width - 2 * t), _r3(height - 2 * t), 1]}]})
    children.append(_pin())
    return {"name": name, "transform": _transform([x, y, Z]),
            "components": [{"type": "RigidBody", "isKinematic": True, "useGravity": False, "mass": 10},
                           {"type": "TippingBucket", "capacity": capacity, "tipAngle": tip_angle,
                            "degreesPerSecond": speed}],
            "children": children}


def breakable_plank(name, x, y, length, hits=1, angle=0.0):
    """A plank that gives way under the `hits`-th ball to land on it."""
    return _solid(name, x, y, length, 0.1, angle, [{"type": "BreakablePlank", "hits": hits}])


def fan(name, x, y, width, height, force, fan_at=None):
    """A zone of wind `width` × `height` centred at (x, y) that accelerates the balls in it by `force` (x, y), with
    the fan drawn at `fan_at` (default: the middle of the zone's upwind edge)."""
    fx, fy = force
    strength = math.hypot(fx, fy) or 1.0
    ux, uy = fx / strength, fy / strength
    if fan_at is None:
        fan_at = (x - ux * width / 2, y - uy * height / 2)
    blades = [{"name": "Blade%d" % i, "transform": _transform([0, 0, 0], [0, 0, 60 * i]),
               "children": [{"name": "Vane", "transform": _transform([0.16, 0, 0], scale=[0.3, 0.07, 0.05]),
                             "components": _mesh("Moving")}]} for i in range(3)]
    return {"name": name, "children": [
        {"name": "Wind", "transform": _transform([x, y, Z]),
         "components": [{"type": "Fan", "force": [_r3(fx), _r3(fy)]},
                        {"type": "BoxCollider", "isTrigger": True, "size": [_r3(width), _r3(height), 1]}],
         "children": [dict(b, transform=_transform([fan_at[0] - x, fan_at[1] - y, 0.02], [0, 0, 60 * i]))
                      for i, b in enumerate(blades)] + [
             {"name": "Air", "transform": _transform([0, 0, RAIL_DEPTH + 0.05], scale=[_r3(width), _r3(height), 0.01]),
              "components": _mesh("MovingReach")},
             {"name": "Hub", "transform": _transform([fan_at[0] - x, fan_at[1] - y, 0.05], scale=[0.12, 0.12, 0.12]),
              "components": _mesh("MovingRail", "Sphere")}]},
    ]}


def magnet(name, x, y, strength=30.0, radius=1.0, core=0.18):
    """A magnet at (x, y) pulling balls within `radius` towards its solid core `core` across, with its reach
    drawn as a faint ring behind it."""
    return {"name": name, "layer": "Obstacle", "transform": _transform([x, y, Z]),
            "components": [{"type": "Magnet", "strength": strength, "radius": radius}],
            "children": [
                {"name": "Core", "layer": "Obstacle", "transform": _transform([0, 0, 0], scale=[core, core, core]),
                 "components": _mesh("Moving", "Sphere") + [{"type": "SphereCollider", "radius": 0.5}]},
                {"name": "Reach", "transform": _transform([0, 0, RAIL_DEPTH + 0.05], scale=[2 * radius, 2 * radius, 0.01]),
                 "components": _mesh("MovingReach", "Sphere")},
            ]}
