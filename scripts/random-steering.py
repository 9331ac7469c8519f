#!/usr/bin/env python3
"""Plays a range of levels steered at random, to see that choosing at random loses most of them.

Each of --scripts pointer scripts (seeded 1, 2, ...) presses in the middle of the screen, then
every quarter second drags a random step left or right, and is played over every level of the
range with `throng --headless --levels A-B --input SCRIPT`.

    scripts/random-steering.py [--levels 1-57] [--scripts 5]
"""
import argparse
import json
import os
import random
import re
import subprocess
import tempfile

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))


def pointer_script(seed, seconds=70.0, step=0.25):
    rng = random.Random(seed)
    lines = [{"frame": 2, "pointer": "down", "x": 0.5, "y": 0.3}]
    x, t = 0.5, 0.1
    while t < seconds:
        t += step
        x = min(0.95, max(0.05, x + rng.uniform(-0.25, 0.25)))
        lines.append({"time": round(t, 2), "pointer": "move", "x": round(x, 3), "y": 0.3})
    return "\n".join(json.dumps(line) for line in lines) + "\n"


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--levels", default="1-57")
    parser.add_argument("--scripts", type=int, default=5)
    parser.add_argument("--throng", default=os.path.join(ROOT, "build", "release", "throng"))
    args = parser.parse_args()
    with tempfile.TemporaryDirectory() as scratch:
        for seed in range(1, args.scripts + 1):
            script = os.path.join(scratch, f"random{seed}.jsonl")
            with open(script, "w") as f:
                f.write(pointer_script(seed))
            out = subprocess.run([args.throng, "--headless", "--levels", args.levels, "--input", script,
                                  "--data-dir", os.path.join(scratch, f"data{seed}")],
                                 capture_output=True, text=True).stdout
            summary = re.search(r"throng: (\d+) won, (\d+) lost, (\d+) unfinished of (\d+) levels", out)
            print(f"random steering {seed}: " + (summary.group(0)[len("throng: "):] if summary else "no summary"))


if __name__ == "__main__":
    main()
