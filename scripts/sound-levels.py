#!/usr/bin/env python3
"""Peak and RMS of a recording made through SDL's disk audio driver, per second (or per
--window seconds), and how many samples reach full scale. The driver writes the device's raw
interleaved samples; the game asks for 32-bit floats (throng.log names the rate and channels).

    SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE=out.raw xvfb-run -a build/release/throng --level 4 --bot --seconds 38
    scripts/sound-levels.py out.raw
"""
import argparse
import array
import math


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("file")
    parser.add_argument("--rate", type=int, default=44100)
    parser.add_argument("--channels", type=int, default=2)
    parser.add_argument("--window", type=float, default=1.0, help="seconds per line")
    args = parser.parse_args()
    samples = array.array("f")
    with open(args.file, "rb") as f:
        data = f.read()
    samples.frombytes(data[: len(data) - len(data) % samples.itemsize])
    per = max(1, int(args.rate * args.window)) * args.channels
    peak_all, full, near = 0.0, 0, 0
    print("second    peak     rms")
    for start in range(0, len(samples), per):
        chunk = samples[start:start + per]
        peak = max(abs(x) for x in chunk)
        rms = math.sqrt(sum(x * x for x in chunk) / len(chunk))
        full += sum(1 for x in chunk if abs(x) >= 1.0)
        near += sum(1 for x in chunk if abs(x) >= 0.99)
        peak_all = max(peak_all, peak)
        print(f"{start / args.channels / args.rate:6.1f}  {peak:.4f}  {rms:.4f}")
    seconds = len(samples) / args.channels / args.rate
    print(f"{seconds:.1f} s, peak {peak_all:.4f}, samples at full scale {full}, at 0.99 or above {near}")


if __name__ == "__main__":
    main()
