#!/usr/bin/env python3
"""The level checker: is every level winnable, does it ask a question, does it end without a dead wait?

For every level it plays the solution at 60, 30 and 144 frames a second and on a clock wavering between 45 and 60 (won, and by how
much over the pass mark? the stars each stage earns by the ink it leaves; the balls it leaves at rest on the
course), shifted 0.2 units left, right, up and down (does a finger a little off still win?) and 0.3 units
left, right and up (how long does the player wait once nothing can change any more?), and with the game's random
seeds 0-9 at each steady rate (does it win whatever the dice?). Then
it tries every stage with single straight strokes from a grid (start points every 0.5 units over what the
stage's camera shows, 12 directions, 50 % and 95 % of the stage's ink) and with a few hundred seeded random tries
of one to three bent strokes, the other stages played by the solution, counting the wins and the balls each try
leaves at rest outside the goal box. It writes the table to docs/levels.md with a hash of each level file;
`--verify` (a test) fails when a level file no longer matches its row. Run it before every content change:

    python3 tools/levels/check_levels.py              # every valid level; rewrites the rows it checked
    python3 tools/levels/check_levels.py 11 12 --wins # two levels, printing the strokes that win
    python3 tools/levels/check_levels.py --verify     # exits 1 if a level file differs from its row
    python3 tools/levels/check_levels.py --sheet      # redraws the contact sheet: one picture per level

The tries run in parallel worker processes (`--jobs`, at most 6 by default, under `nice`), each a
build/tools/inkfall-levelcheck (`--worker` names another build).
"""

import argparse
import concurrent.futures
import hashlib
import json
import os
import re
import subprocess
import sys
import time
from pathlib import Path

ROOT = Path(__file__).resolve().parents[2]
CONTENT = ROOT / "content"
TABLE = ROOT / "docs" / "levels.md"
RANDOM_TRIES = 300  # per level, shared among its stages
SEED = 11

# How many single straight grid strokes may win: levels 1-3 teach, 4-7 may let one stroke in a hundred win.
def grid_limit(level):
    if not isinstance(level, int):  # a made level, by its file or code, is held to the later levels' rule
        return 0.0
    return None if level <= 3 else 0.01 if level <= 7 else 0.0


# Seconds from the moment nothing could change any more (every ball stopped, the counts still) to the board's
# end: the settlement alone where the board had what it needed, the rescue countdown too where it fell short.
MET_WAIT_LIMIT = 2.0
SHORT_WAIT_LIMIT = 9.5
SEEDS = range(10)  # the game's random seeds every solution must win with, at each steady rate of CLOCKS
MARGIN = 1.10     # the solution collects this much of the pass mark on every clock
CLOCKS = [("60", []), ("30", ["--fps", 30]), ("144", ["--fps", 144]), ("45-60", ["--fps", "45-60"])]
TOLERANCE = 0.2   # a finger this far off ...
TOLERATED = 2     # ... still wins in at least this many of the four directions
WAIT_SHIFT = 0.3  # the waits are measured with the solution this far off, as a player's strokes are
MOST_TRAPPED_GRID = 1  # the grid's median of balls left at rest on the course

BEGIN, END = "<!-- level table: begin -->", "<!-- level table: end -->"
SHEET_BEGIN, SHEET_END = "<!-- contact sheet: begin -->", "<!-- contact sheet: end -->"
PICTURES = ROOT / "docs" / "levels"
SHEET_COLUMNS = 3
HEADER = ("| level | file hash | stages | ink | solution | stars per stage | collected / pass mark at 60, 30, 144 and "
          "45-60 fps | worst of seeds 0-9 at 60, 30, 144 fps | shifted ±0.2 that win | balls trapped: solution, grid "
          "median, random median | at rest → board's end, longest: mark met, short | grid strokes that win | random "
          "tries that win | verdict |\n"
          "|---|---|---|---|---|---|---|---|---|---|---|---|---|---|")


def valid_levels():
    scene = json.loads((CONTENT / "Scenes" / "Game.json").read_text(encoding="utf-8"))

    def find(n):
        for c in n.get("components", []):
            if c.get("type") == "GameLaunch":
                return c.get("ValidLevelIds")
        for k in n.get("children", []):
            found = find(k)
            if found:
                return found
        return None

    return find(scene["root"]) or []


def level_hash(level):
    """The first 16 hex digits of the level file's SHA-256 (of a share code's text, for a code)."""
    if isinstance(level, int):
        return hashlib.sha256((CONTENT / "Maps" / ("level%d.json" % level)).read_bytes()).hexdigest()[:16]
    path = Path(level)
    return hashlib.sha256(path.read_bytes() if path.is_file() else level.encode()).hexdigest()[:16]


def level_argument(text):
    """A designed level's number, or a made level's file or share code as the worker takes them."""
    return int(text) if text.isdigit() else text


def read_rows():
    if not TABLE.exists():
        return {}
    text = TABLE.read_text(encoding="utf-8")
    rows = {}
    for line in text.splitlines():
        m = re.match(r"\|\s*(\d+)\s*\|\s*`?([0-9a-f]{16})`?\s*\|", line)
        if m:
            rows[int(m.group(1))] = (m.group(2), line)
    return rows


def verify():
    rows = read_rows()
    stale = []
    for number in valid_levels():
        if number not in rows:
            stale.append("level %d has no row" % number)
        elif rows[number][0] != level_hash(number):
            stale.append("level %d changed since its row was written" % number)
    if stale:
        print("docs/levels.md is out of date (run python3 tools/levels/check_levels.py %s):\n  %s"
              % (" ".join(str(n) for n in valid_levels()), "\n  ".join(stale)))
        return 1
    print("docs/levels.md matches all %d level files" % len(valid_levels()))
    return 0


def run_worker(worker, args):
    cmd = ["nice", "-n", "10", str(worker)] + [str(a) for a in args] + ["--content", str(CONTENT)]
    done = subprocess.run(cmd, capture_output=True, text=True)
    if done.returncode != 0:
        raise RuntimeError("%s: %s" % (" ".join(cmd), done.stderr.strip()))
    return json.loads(done.stdout.strip().splitlines()[-1])


def steady_clocks():
    return [(name, clock) for name, clock in CLOCKS if "-" not in name]


def wait_text(seconds):
    return "—" if seconds is None else "%.2f s" % seconds


def shifts(d):
    return [(-d, 0.0), (d, 0.0), (0.0, d), (0.0, -d)]


def median(values):
    values = sorted(values)
    if not values:
        return 0.0
    mid = len(values) // 2
    return float(values[mid]) if len(values) % 2 else (values[mid - 1] + values[mid]) / 2.0


def check(levels, worker, jobs, show_wins, quick=False):
    pool = concurrent.futures.ThreadPoolExecutor(max_workers=jobs)
    probes = {}
    for n in levels:
        for name, clock in CLOCKS:
            probes[(n, "clock", name)] = pool.submit(run_worker, worker, [n, "--probe"] + clock)
        for dx, dy in shifts(TOLERANCE):
            probes[(n, "shift", (dx, dy))] = pool.submit(run_worker, worker, [n, "--probe", "--shift", "%g,%g" % (dx, dy)])
        for dx, dy in shifts(WAIT_SHIFT)[:3]:
            probes[(n, "wait", (dx, dy))] = pool.submit(run_worker, worker, [n, "--probe", "--shift", "%g,%g" % (dx, dy)])
        for name, clock in steady_clocks():
            for seed in SEEDS:
                if seed:  # seed 0 is the clocks' own run
                    probes[(n, "seed", name, seed)] = pool.submit(run_worker, worker, [n, "--probe", "--seed", seed] + clock)
    tasks = {}
    for n in levels:
        probe = probes[(n, "clock", "60")].result()
        stages = len(probe["stages"]) if not quick else 0
        for k in range(stages):
            for s in range(jobs):
                tasks[(n, k, "grid", s)] = pool.submit(run_worker, worker, [n, "--stage", k, "--grid", "--slice", "%d/%d" % (s, jobs)])
                share = RANDOM_TRIES // stages
                tasks[(n, k, "random", s)] = pool.submit(
                    run_worker, worker, [n, "--stage", k, "--random", share, "--seed", SEED, "--slice", "%d/%d" % (s, jobs)])
    results = {}
    for n in levels:
        probe = probes[(n, "clock", "60")].result()
        clocks = [probes[(n, "clock", name)].result() for name, _ in CLOCKS]
        shifted = [probes[(n, "shift", d)].result() for d in shifts(TOLERANCE)]
        waited = [probes[(n, "wait", d)].result() for d in shifts(WAIT_SHIFT)[:3]]
        stages = len(probe["stages"]) if not quick else 0
        grid = [[0, 0] for _ in range(stages)]
        rand = [0, 0]
        grid_trapped, rand_trapped = [], []
        wins = []
        for k in range(stages):
            for s in range(jobs):
                g = tasks[(n, k, "grid", s)].result()
                r = tasks[(n, k, "random", s)].result()
                grid[k][0] += g["won"]
                grid[k][1] += g["tried"]
                rand[0] += r["won"]
                rand[1] += r["tried"]
                grid_trapped += g["trapped"]
                rand_trapped += r["trapped"]
                wins += [(k, w) for w in g["wins"]]
        seeded = [dict(probes[(n, "clock", name)].result() if not seed else probes[(n, "seed", name, seed)].result(),
                       seed=seed, fps=name) for name, _ in steady_clocks() for seed in SEEDS]
        rests = [w for p in clocks + shifted + waited if p["settled"] for w in p["rest_waits"]]
        results[n] = dict(probe=probe, clocks=clocks, shifted=shifted, grid=grid, rand=rand,
                          trapped=(probe["trapped"], median(grid_trapped), median(rand_trapped)),
                          seeded=min(seeded, key=lambda p: (p["won"], p["collected"] / p["required"])),
                          waits=(max([w["wait_s"] for w in rests if w["met"]], default=None),
                                 max([w["wait_s"] for w in rests if not w["met"]], default=None)))
        print(row(n, results[n]), flush=True)
        if show_wins:
            for k, w in wins:
                print("    stage %d wins with %s" % (k, w))
    pool.shutdown()
    return results


def margin_holds(p):
    return p["won"] and p["collected"] * 100 >= p["required"] * round(MARGIN * 100)


def verdict(n, r):
    probe, grid = r["probe"], r["grid"]
    faults = []
    if not probe["won"]:
        faults.append("solution loses")
    if probe["min_stage_stars"] < 3:
        faults.append("solution below 3 stars")
    if not all(margin_holds(p) for p in r["clocks"]):
        faults.append("margin under %d %%" % round(MARGIN * 100))
    if sum(p["won"] for p in r["shifted"]) < TOLERATED:
        faults.append("knife-edge")
    if r["trapped"][0] > 0:
        faults.append("solution traps balls")
    if r["trapped"][1] > MOST_TRAPPED_GRID:
        faults.append("grid traps balls")
    if not r["seeded"]["won"]:
        faults.append("lost with seed %d at %s fps" % (r["seeded"]["seed"], r["seeded"]["fps"]))
    met, short = r["waits"]
    if (met is not None and met > MET_WAIT_LIMIT) or (short is not None and short > SHORT_WAIT_LIMIT):
        faults.append("dead wait")
    limit = grid_limit(n)
    if limit is not None and any(g[1] and g[0] / g[1] > limit for g in grid):
        faults.append("too many grid wins")
    return "ok" if not faults else "**" + ", ".join(faults) + "**"


def share(won, tried):
    return "%d / %d (%.2f %%)" % (won, tried, 100.0 * won / tried if tried else 0.0)


def row(n, r):
    probe = r["probe"]
    stages = probe["stages"]

    def played(p):
        return "%d (%d %%)" % (p["collected"], round(100.0 * p["collected"] / p["required"])) if p["won"] \
            else "LOST %d" % p["collected"]

    clocks = ", ".join(played(p) for p in r["clocks"])
    worst = r["seeded"]
    return "| %s | `%s` | %d | %s | %s %d / %d | %s | %s | %s, seed %d at %s | %d / 4 | %d, %g, %g | %s, %s | %s | %s | %s |" % (
        n, level_hash(n), len(stages), ", ".join("%g" % s["ink"] for s in stages),
        "won" if probe["won"] else "LOST", probe["collected"], probe["required"],
        ", ".join(str(s["stars"]) for s in stages), clocks, played(worst), worst["seed"], worst["fps"],
        sum(p["won"] for p in r["shifted"]), r["trapped"][0], r["trapped"][1], r["trapped"][2],
        wait_text(r["waits"][0]), wait_text(r["waits"][1]),
        "; ".join(share(*g) for g in r["grid"]), share(*r["rand"]), verdict(n, r))


def replace_section(begin, end, body):
    text = TABLE.read_text(encoding="utf-8") if TABLE.exists() else ""
    section = "\n".join([begin, body, end])
    if begin in text and end in text:
        text = text[:text.index(begin)] + section + text[text.index(end) + len(end):]
    else:
        text = text + "\n" + section + "\n"
    TABLE.write_text(text, encoding="utf-8")


def write_table(new_rows):
    rows = {n: line for n, (_, line) in read_rows().items()}
    rows.update(new_rows)
    replace_section(BEGIN, END, "\n".join([HEADER] + [rows[n] for n in sorted(rows) if n in valid_levels()]))


def draw_sheet(levels, preview, jobs):
    """One picture per level from the preview (each stage 3 s after its balls start), and the sheet of them."""
    PICTURES.mkdir(parents=True, exist_ok=True)

    def draw(n):
        done = subprocess.run(["nice", "-n", "10", str(preview), str(n), "--content", str(CONTENT),
                               "--sheet", str(PICTURES / ("level%d.png" % n))], capture_output=True, text=True)
        if done.returncode != 0:
            raise RuntimeError("level %d: %s" % (n, done.stderr.strip()))

    with concurrent.futures.ThreadPoolExecutor(max_workers=jobs) as pool:
        list(pool.map(draw, levels))
    cells = ["**%d**<br>![level %d](levels/level%d.png)" % (n, n, n) for n in valid_levels()]
    lines = ["| " + " | ".join([""] * SHEET_COLUMNS) + " |", "|" + "---|" * SHEET_COLUMNS]
    for i in range(0, len(cells), SHEET_COLUMNS):
        row = cells[i:i + SHEET_COLUMNS]
        lines.append("| " + " | ".join(row + [""] * (SHEET_COLUMNS - len(row))) + " |")
    replace_section(SHEET_BEGIN, SHEET_END, "\n".join(lines))


def main(argv):
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("levels", nargs="*", type=level_argument,
                        help="level numbers, or made levels' files or share codes (checked, never written to the table)")
    parser.add_argument("--verify", action="store_true")
    parser.add_argument("--jobs", type=int, default=min(6, os.cpu_count() or 1))
    parser.add_argument("--worker", default=str(ROOT / "build" / "tools" / "inkfall-levelcheck"))
    parser.add_argument("--wins", action="store_true", help="print the grid strokes that win")
    parser.add_argument("--no-write", action="store_true", help="print the rows without touching docs/levels.md")
    parser.add_argument("--content", help="check the levels of another content folder (a snapshot)")
    parser.add_argument("--sheet", action="store_true", help="redraw the contact sheet instead of checking")
    parser.add_argument("--quick", action="store_true", help="only the solution's plays, no grid or random tries (prints, never writes)")
    parser.add_argument("--preview", default=str(ROOT / "build" / "tools" / "inkfall-preview"))
    args = parser.parse_args(argv)
    if args.content:
        global CONTENT
        CONTENT = Path(args.content).resolve()
    if args.verify:
        return verify()
    levels = args.levels or valid_levels()
    if args.sheet:
        draw_sheet(levels, Path(args.preview), max(1, args.jobs))
        return 0
    started = time.time()
    results = check(levels, Path(args.worker), max(1, args.jobs), args.wins, args.quick)
    print("checked %d level(s) in %.0f s" % (len(levels), time.time() - started))
    if not args.no_write and not args.quick and all(isinstance(n, int) for n in results):
        write_table({n: row(n, r) for n, r in results.items()})
    summarize(results)
    return 0 if all(verdict(n, r) == "ok" for n, r in results.items()) else 1


def summarize(results):
    """The figures over all levels checked, for the change's note."""
    if not results:
        return
    lowest = min((p["collected"] / p["required"] if p["won"] else 0.0, n) for n, r in results.items() for p in r["clocks"])
    print("levels ok: %d / %d" % (sum(verdict(n, r) == "ok" for n, r in results.items()), len(results)))
    print("lowest margin: %.0f %% (level %s); fewest shifted wins: %d / 4" % (
        100 * lowest[0], lowest[1], min(sum(p["won"] for p in r["shifted"]) for r in results.values())))
    print("balls trapped by solutions: %d; highest grid median: %g" % (
        sum(r["trapped"][0] for r in results.values()), max(r["trapped"][1] for r in results.values())))
    mets = [r["waits"][0] for r in results.values() if r["waits"][0] is not None]
    shorts = [r["waits"][1] for r in results.values() if r["waits"][1] is not None]
    print("at rest to the board's end, longest: %s where the mark was met, %s where it was short" % (
        wait_text(max(mets, default=None)), wait_text(max(shorts, default=None))))
    worst = min((r["seeded"]["won"], r["seeded"]["collected"] / r["seeded"]["required"], n) for n, r in results.items())
    print("worst seeded run: level %s, %s" % (worst[2], row_seed(results[worst[2]]["seeded"])))


def row_seed(p):
    return "%s %d / %d with seed %d at %s fps" % ("won" if p["won"] else "LOST", p["collected"], p["required"],
                                                 p["seed"], p["fps"])


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
