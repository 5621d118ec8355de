#!/usr/bin/env python3
"""The game's performance goals, measured afresh: prints bench/README.md's table and, with --write, puts it there.

  bench/run.py [--quick] [--baseline BUILD] [--core N] [--write] [BUILD]

BUILD (default build-release) holds a Release build with the benchmarks; --baseline another build to measure
beside it in the same run (an older commit's), each figure of the two taken one after the other.

  by instructions  callgrind's counts of the game's frame and of Box2D's step inside it, per stretch of
                   game_bench's 2 000 balls: they do not move with the machine's load
  by time          game_bench's ratios and 95th-percentile frames (median of three runs), and its sweep of
                   500 to 3 000 balls
  trails           render_bench's 2 000 balls with and without trails (under xvfb-run, llvmpipe on 2 threads)
  first frame      the window's first presented frame, cached and fresh start (median of three alternating runs)
  simulator        each shipped level's solution in inkfall-sim, game time over wall time

--quick counts instructions only, over the first few hundred frames (pouring and piling), and exits with 1
when the frame takes more than 1.10 times Box2D's instructions in either: instruction counts do not depend on
the machine's load, so CI can hold the game to it.
"""

import argparse
import json
import os
import re
import statistics
import subprocess
import sys
import tempfile
import time
from pathlib import Path

ROOT = Path(__file__).resolve().parent.parent
BALLS = 2000
QUICK_SECONDS = 8  # of game time: 480 frames, the pour and most of the piling
LIMIT = 1.10
STRETCHES = ("pouring", "piling", "resting")
TABLE_BEGIN = "<!-- bench/run.py writes the table below -->"
TABLE_END = "<!-- end of bench/run.py's table -->"


def run(command, **kwargs):
    return subprocess.run(command, capture_output=True, text=True, check=False, **kwargs)


def pinned(command, core):
    return (["taskset", "-c", str(core)] if core is not None else []) + command


def inclusive(dump, function):
    """The inclusive instruction count of `function` in one callgrind dump."""
    out = run(["callgrind_annotate", "--inclusive=yes", "--threshold=100", str(dump)]).stdout
    for line in out.splitlines():
        if function in line:
            return int(line.split()[0].replace(",", ""))
    return 0


def instructions(build, seconds):
    """Frame and Box2D instructions per stretch, summed over game_bench's dumps, and the balls it reached."""
    with tempfile.TemporaryDirectory() as folder:
        out = Path(folder) / "cg.out"
        command = ["valgrind", "--tool=callgrind", f"--callgrind-out-file={out}",
                   str(build / "bench/game/game_bench"), "1", str(BALLS)]
        if seconds:
            command.append(str(seconds))
        result = run(command, cwd=folder)
        counts = {}
        for dump in sorted(Path(folder).glob("cg.out.*")):
            trigger = re.search(r"^desc: Trigger: .*?(\w+)$", dump.read_text(errors="replace"), re.M)
            if not trigger or trigger.group(1) not in STRETCHES:
                continue
            frame, box2d = counts.get(trigger.group(1), (0, 0))
            counts[trigger.group(1)] = (frame + inclusive(dump, "LevelRun::Frame"),
                                        box2d + inclusive(dump, "b2World::Step"))
    if result.returncode != 0 or not counts:
        sys.exit(f"bench/run.py: game_bench under callgrind failed:\n{result.stdout}{result.stderr}")
    return {name: frame / box2d for name, (frame, box2d) in counts.items() if box2d}


def parse_game_bench(text):
    """Per stretch: (ratio median, p95 ms); the sweep's rows: balls -> (pouring ratio, piling ratio)."""
    stretches, sweep = {}, {}
    for line in text.splitlines():
        m = re.match(r"\s+(pouring|piling|resting)\s+\d+ balls.*ratio ([\d.]+) .*p95 ([\d.]+) ms", line)
        if m and m.group(1) not in stretches:
            stretches[m.group(1)] = (float(m.group(2)), float(m.group(3)))
        m = re.match(r"\s+(\d+) balls \(.*ratio ([\d.]+)\); piling .*ratio ([\d.]+)\)", line)
        if m:
            sweep[int(m.group(1))] = (float(m.group(2)), float(m.group(3)))
        m = re.match(r"\s+(\d+) balls: refused", line)
        if m:
            sweep[int(m.group(1))] = None
    return stretches, sweep


def times(build, core):
    result = run(pinned([str(build / "bench/game/game_bench"), "3"], core))
    return parse_game_bench(result.stdout)


def trails(build):
    result = run(["xvfb-run", "-a", "-s", "-screen 0 1024x1024x24", str(build / "bench/render/render_bench"), "60"],
                 env=dict(os.environ, LP_NUM_THREADS="2"))
    found = {}
    for line in result.stdout.splitlines():
        m = re.match(r"(2000 balls|2000 balls \+ trails)\s+[\d.]+ \+ .*= +([\d.]+) ms", line)
        if m:
            found[m.group(1)] = float(m.group(2))
    return found.get("2000 balls + trails"), found.get("2000 balls")


def first_frames(builds):
    """Per build: (cached ms, fresh ms), medians of three runs alternating between the builds."""
    seen = {build: ([], []) for build in builds}
    for _ in range(3):
        for build in builds:
            with tempfile.TemporaryDirectory() as data:
                for start in (1, 0):  # fresh, then cached
                    log = Path(data) / "frames.csv"
                    run(["xvfb-run", "-a", str(build / "app/inkfall"), "--data-dir", data, "--level", "1",
                         "--frames", "3", "--log-frames", str(log)], env=dict(os.environ, LP_NUM_THREADS="2"))
                    m = re.search(r"first frame presented ([\d.]+) ms", log.read_text() if log.exists() else "")
                    if m:
                        seen[build][start].append(float(m.group(1)))
    return {build: tuple(statistics.median(v) if v else None for v in seen[build]) for build in builds}


def simulator(build, core):
    """Per level: game seconds over wall seconds."""
    speeds = {}
    levels = json.loads((ROOT / "content/Scenes/Game.json").read_text())
    ids = re.findall(r'"ValidLevelIds"\s*:\s*\[([^\]]*)\]', json.dumps(levels))
    for level in [int(n) for n in re.findall(r"\d+", ids[0])] if ids else range(1, 41):
        best = None
        for _ in range(3):
            start = time.perf_counter()
            result = run(pinned([str(build / "app/inkfall-sim"), "--level", str(level), "--solution",
                                 "--until-settle"], core))
            wall = time.perf_counter() - start
            m = re.search(r'"frames":(\d+)', result.stdout)
            if m:
                speed = int(m.group(1)) / 60.0 / wall
                best = speed if best is None else max(best, speed)
        speeds[level] = best or 0.0
    return speeds


def measure(build, args):
    figures = {"instructions": instructions(build, QUICK_SECONDS if args.quick else 0)}
    if args.quick:
        return figures
    figures["times"], figures["sweep"] = times(build, args.core)
    figures["trails"] = trails(build)
    figures["simulator"] = simulator(build, args.core)
    return figures


def cell(figures, row):
    def ratio(name):
        by_instructions = figures["instructions"].get(name)
        text = f"{by_instructions:.3f}" if by_instructions else "-"
        if "times" in figures and name in figures["times"]:
            text += f" / {figures['times'][name][0]:.3f}"
        return text

    if row in STRETCHES:
        return ratio(row)
    if row == "p95":
        t = figures["times"]
        return " / ".join(f"{t[s][1]:.1f}" if s in t else "-" for s in ("pouring", "piling")) + " ms"
    if row == "sweep":
        def show(balls, index):
            entry = figures["sweep"].get(balls)
            return "refused" if entry is None else f"{entry[index]:.2f}"
        counts = sorted(figures["sweep"])
        if not counts:
            return "-"
        return "; ".join(f"{name} " + " → ".join(show(b, i) for b in counts)
                         for i, name in enumerate(("pouring", "piling")))
    if row == "trails":
        with_trails, without = figures["trails"]
        return f"{with_trails} ms ({without} without)" if with_trails else "-"
    if row == "first":
        cached, fresh = figures["first"]
        return f"{cached:.0f} / {fresh:.0f} ms" if cached and fresh else "-"
    if row == "simulator":
        speeds = figures["simulator"]
        slowest = min(speeds, key=speeds.get)
        return f"level {slowest}: {speeds[slowest]:.0f}×"
    return "-"


ROWS = [
    ("pouring", "frame / Box2D's step, pouring (instructions / time)", "≤ 1.05 / ≤ 1.10"),
    ("piling", "same, piling", "≤ 1.05 / ≤ 1.10"),
    ("resting", "same, resting", "≤ 2"),
    ("p95", f"p95 frame at about {BALLS} balls, pouring / piling", "≤ 8 ms"),
    ("sweep", "ratio by time from 500 to 3 000 balls", "flat, ≤ 1.10 everywhere"),
    ("trails", f"{BALLS} balls + trails, render_bench, llvmpipe 2 threads", "≤ 8 ms"),
    ("first", "first frame presented, cached / fresh", "≤ 200 / ≤ 300 ms"),
    ("simulator", "simulator, slowest level", "≥ 200× every level"),
]


def table(columns, quick):
    names = [name for name, _ in columns]
    lines = ["| goal | " + " | ".join(names) + " | target |", "|---" * (len(names) + 2) + "|"]
    for key, goal, target in ROWS:
        if quick and key not in ("pouring", "piling"):
            continue
        if quick:
            goal = goal.replace(" (instructions / time)", " (instructions)")
        lines.append(f"| {goal} | " + " | ".join(cell(f, key) for _, f in columns) + f" | {target} |")
    return "\n".join(lines)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("build", nargs="?", default=str(ROOT / "build-release"))
    parser.add_argument("--baseline")
    parser.add_argument("--quick", action="store_true")
    parser.add_argument("--core", type=int, help="pin the timed runs to this core (pick one that is idle)")
    parser.add_argument("--write", action="store_true", help="put the table into bench/README.md")
    args = parser.parse_args()
    builds = [Path(args.baseline).resolve()] if args.baseline else []
    builds.append(Path(args.build).resolve())
    for build in builds:
        if not (build / "bench/game/game_bench").exists():
            sys.exit(f"bench/run.py: {build} has no bench/game/game_bench; build it (bench/README.md says how)")
    measured = {build: measure(build, args) for build in builds}
    if not args.quick:
        for build, frames in first_frames(builds).items():
            measured[build]["first"] = frames
    columns = [(("before" if build != builds[-1] else "now") if len(builds) > 1 else "measured", measured[build])
               for build in builds]
    text = table(columns, args.quick)
    print(text)
    if not args.quick:
        speeds = measured[builds[-1]]["simulator"]
        print("\nsimulator, times real time per level: " +
              ", ".join(f"{level}: {speed:.0f}" for level, speed in sorted(speeds.items())))
    if args.write and not args.quick:
        readme = ROOT / "bench/README.md"
        body = readme.read_text()
        start, end = body.find(TABLE_BEGIN), body.find(TABLE_END)
        if start < 0 or end < start:
            sys.exit(f"bench/run.py: {readme} lacks the table's markers")
        when = time.strftime("%d %B %Y", time.gmtime())
        body = body[:start] + f"{TABLE_BEGIN}\n\nMeasured {when}:\n\n{text}\n\n" + body[end:]
        readme.write_text(body)
    over = [name for name in ("pouring", "piling")
            if measured[builds[-1]]["instructions"].get(name, 0.0) > LIMIT]
    if over:
        print(f"bench/run.py: the frame takes more than {LIMIT} times Box2D's instructions while " +
              " and ".join(over))
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
