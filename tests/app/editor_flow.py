#!/usr/bin/env python3
"""Writes the finger script of the editor's window test: on the first level made in the editor (its camera at
(0.25, 0.2)), a ledge dragged from the palette and undone, PLAY, the stroke that bridges the gap, EDIT once the
level has settled, SAVE and SHARE. A window of 540 x 960; the script's pixels have their origin bottom left.
Times are one timeline: each new run (the play, the editor again) starts its clock at 0 and meets the events
still to come at their own times.

    editor_flow.py OUT.json
"""
import json
import sys

CAMERA = (0.25, 0.2)
PIXELS_PER_UNIT = 113.5  # a 960-pixel-high window, the camera 7.5 units away with a 60-degree field of view
BUTTONS = {"UNDO": (55, 200), "PLAY": (495, 915), "EDIT": (480, 843), "SAVE": (135, 915), "SHARE": (405, 915),
           "LEDGE": (34, 140)}

events = []
clock = 0.5


def course(x, y):
    return (round(270 + (x - CAMERA[0]) * PIXELS_PER_UNIT, 1), round(480 + (y - CAMERA[1]) * PIXELS_PER_UNIT, 1))


def drag(a, b, steps=12):
    global clock
    events.append({"t": round(clock, 4), "finger": 0, "type": "down", "x": a[0], "y": a[1]})
    for i in range(1, steps + 1):
        clock += 1 / 60
        events.append({"t": round(clock, 4), "finger": 0, "type": "move",
                       "x": round(a[0] + (b[0] - a[0]) * i / steps, 1), "y": round(a[1] + (b[1] - a[1]) * i / steps, 1)})
    clock += 1 / 60
    events.append({"t": round(clock, 4), "finger": 0, "type": "up", "x": b[0], "y": b[1]})
    clock += 0.3


def tap(name):
    drag(BUTTONS[name], BUTTONS[name], 2)


drag(BUTTONS["LEDGE"], course(1.5, 2.5))
tap("UNDO")
tap("PLAY")
clock += 0.3
drag(course(-0.6, 1.05), course(0.8, 0.85), steps=28)  # about 3 units/s, as the solution player draws
clock = 22.0  # the level has settled
tap("EDIT")
clock += 1.0
tap("SAVE")
tap("SHARE")
with open(sys.argv[1], "w") as out:
    json.dump({"screen": [540, 960], "events": events}, out)
