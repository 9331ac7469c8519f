#!/usr/bin/env python3
"""Writes content/levels/Lv13.json .. Lv57.json from the design table below.

Each level is a row: its track (length, width, how sharply it turns), the crowd's speed, and a
list of segments laid one after another along the track. A segment is a short piece of play (a
gate pair, a colour-gate chain, a row of waiting traps ...); its numbers are sized from the crowd
the built-in player is expected to have at that point, so enemy crowds and bosses stay in
proportion as the crowd grows.

The final boss's health is the one number that cannot be sized this way: it comes from
scripts/levelgen-health.json, which `--tune` writes from real runs of the built-in player. It
tries VARIANTS draws of each level's numbers and keeps the one whose result depends least on
the seed; the health is set from the members it brings to the boss with seed 1 (the seed
`levels check` uses) divided by the level's margin on the difficulty curve, and lower where
seed 2 or 3 brings so few that it would win by less than SLACK. Without that file the expected
crowd is used.

    scripts/levelgen.py                 write the level files
    scripts/levelgen.py --tune          play every level's variants with seeds 1..3, store variant and boss health
    scripts/levelgen.py --economy       play levels 1-57 and print what they pay and what a player can afford

The output is the same for the same table: every random choice comes from a generator seeded
with the level number (and the variant).
"""
import argparse
import json
import math
import os
import random
import re
import subprocess
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
LEVELS = os.path.join(ROOT, "content", "levels")
HEALTH_FILE = os.path.join(ROOT, "scripts", "levelgen-health.json")
FIRST, LAST = 13, 57
TUNE_SEEDS = (1, 2, 3)  # the first is the seed `levels check` plays with
SLACK = 1.08  # the fewest members any tuning seed brings stay this far above the boss's health

ENEMY_COLOURS = ["vermillion", "bluish_green", "yellow", "reddish_purple", "orange", "sky_blue"]
CROWD = "blue"


def margin(level):
    """Members the built-in player brings to the final boss per point of its health.

    Falls slowly from 1.42 at level 13 to 1.16 at level 57. Every fifth level (the one before a
    gift box or skin trial) is a step harder, the level after it a step easier."""
    base = 1.42 - 0.26 * (level - FIRST) / (LAST - FIRST)
    if level % 5 == 0:
        base -= 0.08
    elif level % 5 == 1:
        base += 0.08
    return round(base, 3)


def diamonds_for(level):
    """Diamonds placed in a level: two at level 13, one more every four levels."""
    return 2 + (level - FIRST) // 4


# The design table. Segments (see Builder): pair, pair3 (three lone gates), colour chains
# (chain2/chain3/chain4: colour gates followed by crowds of those colours, repeated), lone colour
# gate (tint), enemy, chase (a crowd whose members run at the crowd), figures, chasers, boss,
# traps (saw, sawpath, roll, spin, wait (one trap waiting for the crowd), waitrow (traps waiting
# in a row), hammer, knife, thorns, thorn, hole), stairs, sort, neutral (neutral crowd with its
# video offer), machine (diamond machine).
TABLE = {
    13: dict(name="Strangers at the roadside", length=330, turn=4, speed=9,
             segments=["pair", "saw", "pair", "neutral", "pair", "enemy", "pair", "machine", "pair", "enemy", "pair"]),
    14: dict(name="Sorting yard", length=340, turn=4, speed=9,
             segments=["pair", "sort", "pair", "knife", "pair", "sort", "enemy", "pair", "hole", "pair", "sort", "pair"]),
    15: dict(name="Twin guards", length=360, turn=5, speed=9,
             segments=["pair", "saw", "pair", "boss", "pair", "thorns", "pair", "boss", "pair", "pair"]),
    16: dict(name="Easy colours", length=330, turn=4, speed=9,
             segments=["pair", "pair", "chain3", "pair", "machine", "pair", "enemy", "pair"]),
    17: dict(name="Waiting saws", length=360, turn=5, speed=9,
             segments=["pair", "hole", "pair", "waitrow", "pair", "enemy", "pair", "waitrow", "pair"]),
    18: dict(name="Long colour road", length=380, turn=5, speed=9.5,
             segments=["pair", "saw", "pair", "chain3", "pair", "chain4", "pair", "pair"]),
    19: dict(name="Serpent", length=350, turn=8, bends=45, speed=9,
             segments=["pair", "thorn", "pair", "roll", "pair", "hammer", "pair", "enemy", "pair", "spin", "pair"]),
    20: dict(name="Gatekeepers", length=380, turn=5, speed=9.5,
             segments=["pair", "knife", "pair", "boss", "pair", "chase", "pair", "boss", "pair", "hole", "pair", "pair"]),
    21: dict(name="Open road", length=330, turn=3, speed=9,
             segments=["pair3", "pair", "neutral", "pair", "stairs", "pair", "machine", "pair", "pair"]),
    22: dict(name="Figure skating", length=350, turn=6, speed=9,
             segments=["pair", "figures", "pair", "chasers", "pair", "figures", "enemy", "pair", "chasers", "pair"]),
    23: dict(name="Hammer alley", length=360, turn=4, speed=9,
             segments=["pair", "hammer", "pair", "hammer", "pair", "knife", "pair", "hammer", "enemy", "pair"]),
    24: dict(name="Paint shop", length=380, turn=5, speed=9.5,
             segments=["pair", "tint", "pair", "chain2", "pair", "chain3", "pair", "sort", "pair"]),
    25: dict(name="Boss and bodyguard", length=380, turn=6, speed=9.5,
             segments=["pair", "saw", "pair", "enemy", "boss", "pair", "waitrow", "pair", "boss", "pair", "pair"]),
    26: dict(name="Stairway breather", length=330, turn=4, speed=9,
             segments=["pair", "stairs", "pair", "stairs", "pair", "neutral", "pair", "stairs", "pair"]),
    27: dict(name="Rolling hills", length=360, turn=7, bends=45, speed=9,
             segments=["pair", "roll", "pair", "roll", "pair", "sawpath", "pair", "enemy", "pair", "roll", "pair"]),
    28: dict(name="Spike garden", length=360, turn=5, speed=9,
             segments=["pair", "thorns", "pair", "thorn", "pair", "hole", "pair", "thorns", "enemy", "pair", "thorn", "pair"]),
    29: dict(name="Rainbow chain", length=390, turn=5, speed=9.5,
             segments=["pair", "pair", "chain4", "pair", "chain3", "pair", "chain4", "pair"]),
    30: dict(name="Double trouble", length=390, turn=6, speed=9.5,
             segments=["pair", "hammer", "pair", "boss", "pair", "chain2", "pair", "boss", "pair", "knife", "pair", "pair"]),
    31: dict(name="Video stop", length=340, turn=4, speed=9,
             segments=["pair", "machine", "pair", "neutral", "pair", "spin", "pair", "enemy", "pair", "pair"]),
    32: dict(name="Zigzag", length=360, turn=9, bends=40, speed=9,
             segments=["pair", "saw", "pair", "spin", "pair", "saw", "pair", "enemy", "pair", "spin", "pair"]),
    33: dict(name="Trap queue", length=380, turn=5, speed=9.5,
             segments=["pair", "waitrow", "pair", "waitrow", "pair", "enemy", "pair", "waitrow", "pair"]),
    34: dict(name="Chasing pack", length=370, turn=5, speed=9.5,
             segments=["pair", "chase", "pair", "chasers", "pair", "figures", "pair", "chase", "pair", "pair"]),
    35: dict(name="Colour fortress", length=400, turn=6, speed=9.5,
             segments=["pair", "chain3", "pair", "boss", "pair", "chain4", "pair", "boss", "pair", "pair"]),
    36: dict(name="Sunday run", length=330, turn=4, speed=9,
             segments=["pair3", "pair", "stairs", "pair", "machine", "pair", "neutral", "pair", "pair"]),
    37: dict(name="Knife edge", length=370, turn=6, speed=9.5,
             segments=["pair", "knife", "pair", "knife", "pair", "thorns", "pair", "enemy", "knife", "pair", "pair"]),
    38: dict(name="Hairpins", length=370, turn=10, bends=40, speed=9,
             segments=["pair", "hole", "pair", "roll", "pair", "hammer", "pair", "enemy", "pair", "sort", "pair"]),
    39: dict(name="Mixed bag", length=390, turn=6, speed=9.5,
             segments=["pair", "tint", "pair", "saw", "pair", "figures", "pair", "chain3", "pair", "spin", "pair"]),
    40: dict(name="Throne room", length=400, turn=6, speed=10,
             segments=["pair", "waitrow", "pair", "boss", "pair", "hammer", "pair", "boss", "pair", "chase", "pair", "pair"]),
    41: dict(name="Long meadow", length=340, turn=4, speed=9,
             segments=["pair", "pair3", "neutral", "pair", "stairs", "pair", "machine", "pair", "enemy", "pair"]),
    42: dict(name="Saw mill", length=380, turn=6, speed=9.5,
             segments=["pair", "sawpath", "pair", "saw", "pair", "sawpath", "pair", "enemy", "pair", "saw", "pair", "pair"]),
    43: dict(name="Four colours", length=400, turn=6, speed=10,
             segments=["pair", "chain4", "pair", "chain4", "pair", "sort", "pair", "chain4", "pair"]),
    44: dict(name="Pit road", length=380, turn=7, bends=45, speed=9.5,
             segments=["pair", "hole", "pair", "thorn", "pair", "thorns", "pair", "wait", "pair", "enemy", "pair", "pair"]),
    45: dict(name="Gauntlet of two", length=410, turn=7, bends=45, speed=10,
             segments=["pair", "knife", "pair", "boss", "pair", "waitrow", "pair", "chain3", "pair", "boss", "pair", "pair"]),
    46: dict(name="Soft landing", length=340, turn=4, speed=9,
             segments=["pair3", "pair", "stairs", "pair", "figures", "pair", "neutral", "pair", "pair"]),
    47: dict(name="Spinning top", length=380, turn=6, speed=9.5,
             segments=["pair", "spin", "pair", "spin", "pair", "wait", "pair", "enemy", "pair", "spin", "pair", "pair"]),
    48: dict(name="Crowd control", length=390, turn=6, speed=9.5,
             segments=["pair", "enemy", "pair", "chase", "pair", "enemy", "pair", "chasers", "pair", "enemy", "pair"]),
    49: dict(name="Corkscrew", length=390, turn=11, bends=40, speed=9.5,
             segments=["pair", "saw", "pair", "roll", "pair", "knife", "pair", "chain3", "pair", "hole", "pair"]),
    50: dict(name="Hall of bosses", length=420, turn=7, speed=10,
             segments=["pair", "hammer", "pair", "boss", "pair", "chain4", "pair", "waitrow", "pair", "boss", "pair", "pair"]),
    51: dict(name="Quiet valley", length=340, turn=4, speed=9,
             segments=["pair", "pair", "machine", "pair", "stairs", "pair", "neutral", "pair", "pair"]),
    52: dict(name="Trap parade", length=400, turn=7, speed=10,
             segments=["pair", "waitrow", "pair", "hammer", "pair", "thorns", "pair", "sawpath", "pair", "enemy", "pair", "pair"]),
    53: dict(name="Colour storm", length=430, turn=7, bends=45, speed=10,
             segments=["pair", "chain4", "pair", "tint", "pair", "chain3", "pair", "chain4", "pair", "pair"]),
    54: dict(name="Last stretch", length=400, turn=8, bends=45, speed=10,
             segments=["pair", "knife", "pair", "figures", "pair", "thorn", "pair", "chasers", "pair", "sort", "pair", "spin",
                       "pair"]),
    55: dict(name="Champions", length=420, turn=8, speed=10,
             segments=["pair", "saw", "pair", "boss", "pair", "waitrow", "pair", "chain3", "pair", "boss", "pair", "hole", "pair"]),
    56: dict(name="Deep breath", length=350, turn=5, speed=9.5,
             segments=["pair3", "pair", "stairs", "pair", "neutral", "pair", "machine", "pair", "pair"]),
    57: dict(name="Grand finale", length=430, turn=9, bends=42, speed=10,
             segments=["pair", "waitrow", "pair", "boss", "pair", "chain4", "pair", "hammer", "pair", "boss", "pair",
                       "knife", "pair"]),
}


def track_points(level, row):
    """Points along +z with alternating sideways bends; `turn` is the sideways size of a bend
    and `bends` the distance between bend points (shorter and wider bends turn more tightly)."""
    rng = random.Random(level * 7919)
    length, turn, spacing = row["length"], row["turn"], row.get("bends", 60)
    points = [[0, 0, 0], [0, 0, 40]]
    z, side = 40, 1 if level % 2 else -1
    while z + spacing < length - 30:
        z += spacing
        x = side * round(turn * rng.uniform(0.7, 1.0), 1)
        points.append([x, 0, z])
        side = -side
    points.append([0, 0, z + 30])
    points.append([0, 0, length])
    return points


def polyline_length(points):
    return sum(math.dist(a, b) for a, b in zip(points, points[1:]))


def after_gate(members, kind, value):
    if kind == "Plus":
        return members + value
    if kind == "Apart":
        return max(0, members - value)
    if kind == "Multi":
        return members * value
    return members // value if value else 0


class Builder:
    """Lays a level's segments along its track and keeps the crowd the built-in player is
    expected to have, so later numbers are sized from it."""

    def __init__(self, level, row, gap=0.0, variant=0):
        self.level = level
        self.gap = gap  # extra track between segments, so they spread over the whole track
        self.row = row
        # Variant 0 draws from the level number alone; others give the same design other numbers.
        self.rng = random.Random(level if variant == 0 else level * 1000 + variant)
        self.width = row.get("width", 9)
        self.half = self.width / 2
        self.objects = []
        self.d = 12.0
        self.members = 1.0
        self.colour = CROWD
        self.side = 1 if level % 2 else -1
        self.diamonds_left = diamonds_for(level)
        self.pairs_left = row["segments"].count("pair") + row["segments"].count("pair3")
        self.first_hazard = True

    def add(self, kind, distance, offset=0.0, **fields):
        obj = {"kind": kind, "distance": round(distance, 1)}
        if offset:
            obj["offset"] = round(offset, 2)
        obj.update(fields)
        self.objects.append(obj)
        return obj

    def flip(self):
        self.side = -self.side
        return self.side

    def enemy_colour(self, avoid=()):
        choices = [c for c in ENEMY_COLOURS if c not in avoid]
        return self.rng.choice(choices)

    # ---- gates -------------------------------------------------------------------------
    def good_gate(self):
        """The gate that grows the crowd: additions while it is small, multipliers once it has
        some members, additions again near the crowd's size limit."""
        n = self.members
        if n < 6:
            return "Plus", self.rng.choice([6, 8, 10, 12])
        if n < 90 and self.rng.random() < 0.6:
            return "Multi", 2 if n > 30 else self.rng.choice([2, 3])
        return "Plus", int(max(8, round(n * self.rng.uniform(0.25, 0.45) / 5) * 5))

    def lesser_gate(self, good):
        """The other gate of a pair: one that takes members away, or a smaller gain."""
        n = self.members
        kind, value = good
        roll = self.rng.random()
        if n >= 12 and roll < 0.3:
            return "Divide", 2
        if roll < 0.65:
            return "Apart", int(max(3, round(n * self.rng.uniform(0.2, 0.5))))
        if kind == "Multi":
            return "Plus", int(max(2, round(n * (value - 1) * self.rng.uniform(0.3, 0.6))))
        return "Plus", max(1, value // 3)

    def place_diamond(self, offset):
        if self.diamonds_left <= 0:
            return
        per_pair = math.ceil(self.diamonds_left / max(self.pairs_left, 1))
        for i in range(min(per_pair, 2)):
            self.add("diamond", self.d + 3 + 2.5 * i, offset)
            self.diamonds_left -= 1

    def seg_pair(self):
        good = self.good_gate()
        bad = self.lesser_gate(good)
        side = self.flip()
        entry = self.add("gatePair", self.d, portIncre={"typePort": good[0], "value": good[1]},
                         portDicre={"typePort": bad[0], "value": bad[1]})
        if side > 0:
            entry["increSide"] = "right"
        self.members = after_gate(self.members, *good)
        self.pairs_left -= 1
        self.place_diamond(side * 2.2)
        self.d += 16

    def seg_pair3(self):
        """Three lone gates across the track: a loss in the middle, gains either side."""
        good = self.good_gate()
        small = ("Plus", max(2, good[1] // 3)) if good[0] == "Plus" else ("Plus", max(2, int(self.members // 2)))
        side = self.flip()
        self.add("gate", self.d, side * 2.9, width=2.6, typePort=good[0], value=good[1])
        self.add("gate", self.d, 0.0, width=2.6, typePort="Apart", value=int(max(4, self.members // 2 + 3)))
        self.add("gate", self.d, -side * 2.9, width=2.6, typePort=small[0], value=small[1])
        self.members = after_gate(self.members, *good)
        self.pairs_left -= 1
        self.first_hazard = False
        self.place_diamond(side * 2.9)
        self.d += 16

    # ---- colour -------------------------------------------------------------------------
    def chain(self, colours_per_row, rows):
        """`rows` times: colour gates across the track, then crowds of two of their colours
        (one the crowd's new colour can join, others it must fight)."""
        for _ in range(rows):
            colours = self.rng.sample(ENEMY_COLOURS, colours_per_row)
            self.add("colorGates", self.d, colors=colours)
            join = self.rng.choice(colours)
            other = self.rng.choice([c for c in colours if c != join])
            self.d += 14
            joined = max(4, int(self.members * self.rng.uniform(0.15, 0.3)))
            self.add("enemyCrowd", self.d, amountEnemy=joined, colorCrowned=join, radiuDistance=3)
            self.d += 14
            fight = max(3, int(self.members * self.rng.uniform(0.1, 0.2)))
            self.add("enemyCrowd", self.d, amountEnemy=fight, colorCrowned=other, radiuDistance=3)
            self.members += joined - fight
            self.colour = join
            self.d += 16

    def seg_chain2(self):
        self.chain(2, 1)

    def seg_chain3(self):
        self.chain(3, 2)

    def seg_chain4(self):
        self.chain(4, 2)

    def seg_tint(self):
        """A lone colour gate at one side and a crowd of its colour behind it: taken, the crowd
        joins; missed, it has to be fought."""
        colour = self.enemy_colour(avoid=(self.colour,))
        side = self.flip()
        self.add("colorGate", self.d, side * 2.3, color=colour, width=3.6)
        self.d += 14
        amount = max(5, int(self.members * self.rng.uniform(0.2, 0.3)))
        self.add("enemyCrowd", self.d, amountEnemy=amount, colorCrowned=colour, radiuDistance=3)
        self.members += amount
        self.colour = colour
        self.d += 16

    # ---- crowds and figures ---------------------------------------------------------------
    def seg_enemy(self):
        amount = max(3, int(self.members * self.rng.uniform(0.2, 0.35)))
        self.add("enemyCrowd", self.d, amountEnemy=amount, colorCrowned=self.enemy_colour(avoid=(self.colour,)),
                 radiuDistance=3)
        self.members -= amount
        self.d += 16

    def seg_chase(self):
        amount = max(3, int(self.members * self.rng.uniform(0.12, 0.2)))
        self.add("enemyCrowd", self.d, amountEnemy=amount, colorCrowned=self.enemy_colour(avoid=(self.colour,)),
                 typeCrowed="Single", radiuDistance=8, speed=5)
        self.members -= amount
        self.d += 18

    def seg_figures(self):
        """Two rows of single figures: the crowd's own colour joins, another costs one."""
        for row in range(2):
            side = self.flip()
            self.add("singleMan", self.d + row * 6, side * 2.6, colorMan=self.colour)
            self.add("singleMan", self.d + row * 6, -side * 0.6, colorMan=self.enemy_colour(avoid=(self.colour,)))
        self.members += 2
        self.d += 20

    def seg_chasers(self):
        count = 2 if self.members < 40 else 3
        for i in range(count):
            self.add("chaser", self.d + 4 * (i % 2), (i - (count - 1) / 2) * 2.6, radius=7)
        self.members -= count
        self.d += 16

    def seg_boss(self):
        health = max(5, int(self.members * self.rng.uniform(0.25, 0.35)))
        colour = self.enemy_colour(avoid=(self.colour,))
        self.add("boss", self.d + 6, health=health, colorBoss=colour, radiuDistance=4)
        self.members -= health
        self.d += 24

    # ---- reward offers --------------------------------------------------------------------
    def seg_neutral(self):
        """A neutral crowd at one side with its video offer in front of it."""
        side = -self.side  # away from the gain of the gate pair before it
        self.add("neutralCrowd", self.d + 3, side * 3.3, amountEnemy=11, manAdsGap=2.5, manAdsWidth=2.0)
        self.d += 16

    def seg_machine(self):
        self.add("diamondMachine", self.d, -self.side * 2.8)
        self.d += 12

    # ---- traps ---------------------------------------------------------------------------
    def hazard_offset(self):
        """The first hazard stands in the middle, where a crowd that is not steered runs."""
        if self.first_hazard:
            self.first_hazard = False
            return 0.0
        return self.rng.choice([-1, 1]) * round(self.rng.uniform(1.4, 2.6), 1)

    def losses(self, fraction):
        self.members *= 1.0 - fraction

    def seg_saw(self):
        offset = self.hazard_offset()
        self.add("saw", self.d, offset, radius=0.8, typeActiveTrap="AllawaysActive")
        if offset:
            self.add("saw", self.d + 8, -offset, radius=0.8, typeActiveTrap="AllawaysActive")
        self.losses(0.03)
        self.d += 18

    def seg_sawpath(self):
        reach = round(self.half - 1.0, 1)
        self.add("saw", self.d, radius=0.7, typeActiveTrap="AllawaysActive",
                 path=[[-reach, 0, 0], [reach * 0.2, 0, 0]], endOfPathInstruction="Reverse", speed=3)
        self.add("saw", self.d + 10, radius=0.7, typeActiveTrap="AllawaysActive",
                 path=[[reach, 0, 0], [-reach * 0.2, 0, 0]], endOfPathInstruction="Reverse", speed=3)
        self.first_hazard = False
        self.losses(0.05)
        self.d += 22

    def seg_roll(self):
        offset = self.rng.choice([-1, 1]) * 2.2
        self.add("rollBlock", self.d, offset, length=3, typeActiveTrap="AllawaysActive",
                 path=[[0, 0, 0], [0, 0, -12]], endOfPathInstruction="Reverse", speed=4)
        self.losses(0.04)
        self.d += 18

    def seg_spin(self):
        offset = self.hazard_offset()
        self.add("spinner", self.d, offset, length=2.8, typeActiveTrap="AllawaysActive")
        self.losses(0.04)
        self.d += 18

    def seg_wait(self):
        side = self.rng.choice([-1, 1])
        self.add("activeInDistance", self.d, activateAt=round(self.d - 10, 1), delay=0.2,
                 typeActiveTrap="AllawaysActive", path=[[side * 3.4, 0, 0], [-side * 0.6, 0, 0]],
                 endOfPathInstruction="Reverse", speed=4)
        self.first_hazard = False
        self.losses(0.05)
        self.d += 18

    def seg_waitrow(self):
        """Three traps that stand still until the crowd comes near, then start one after another."""
        looks = ["saw", "spinner", "rollBlock"]
        self.rng.shuffle(looks)
        for i, look in enumerate(looks):
            side = 1 if (i + self.level) % 2 else -1
            distance = self.d + 14 * i  # room to cross over between two of them
            entry = self.add("activeInDistance", distance, activateAt=round(distance - 10, 1), delay=0.1 * i,
                             look=look, typeActiveTrap="AllawaysActive", endOfPathInstruction="Reverse")
            if look == "rollBlock":
                entry.update(offset=side * 2.4, size=0.6, path=[[0, 0, 0], [0, 0, -6]], speed=5)
            elif look == "spinner":
                entry.update(offset=side * 2.4, size=2.6, path=[[0, 0, 0], [0, 0, 1]], speed=0.5)
            else:
                entry.update(path=[[side * 3.4, 0, 0], [-side * 0.6, 0, 0]], speed=4)
        self.first_hazard = False
        self.losses(0.08)
        self.d += 44

    def seg_hammer(self):
        self.add("hammer", self.d, self.hazard_offset() if not self.first_hazard else 0.0,
                 period=round(self.rng.uniform(1.4, 1.8), 2), typeActiveTrap="AllawaysActive")
        self.first_hazard = False
        self.losses(0.04)
        self.d += 18

    def seg_knife(self):
        offset = self.hazard_offset()
        if offset == 0.0:
            self.add("knife", self.d, 0.0, width=3, delay=0.3, typeActiveTrap="AllawaysActive")
        else:
            self.add("knife", self.d, offset, width=3.4, delay=round(self.rng.uniform(0, 0.8), 1),
                     typeActiveTrap="AllawaysActive")
            self.add("knife", self.d + 8, -offset, width=3.4, delay=round(self.rng.uniform(0, 0.8), 1),
                     typeActiveTrap="AllawaysActive")
        self.losses(0.04)
        self.d += 20

    def seg_thorns(self):
        offset = self.hazard_offset()
        side = 1 if offset >= 0 else -1
        self.add("thorns", self.d, offset or 0.0, width=3.2, typeActiveTrap="AllawaysActive")
        self.add("thorns", self.d + 10, -side * 2.4, width=3.0, typeActiveTrap="AllawaysActive")
        self.losses(0.03)
        self.d += 20

    def seg_thorn(self):
        offset = self.hazard_offset()
        self.add("thorn", self.d, offset, typeActiveTrap="AllawaysActive")
        self.add("thorn", self.d + 6, -3.2 if offset >= 0 else 3.2, typeActiveTrap="AllawaysActive")
        self.add("thorn", self.d + 6, -2.4 if offset >= 0 else 2.4, typeActiveTrap="AllawaysActive")
        self.losses(0.02)
        self.d += 16

    def seg_hole(self):
        offset = self.hazard_offset()
        self.add("hole", self.d, offset, radius=1.0 if offset == 0 else 1.3, typeActiveTrap="AllawaysActive")
        self.losses(0.03)
        self.d += 16

    def seg_stairs(self):
        self.add("stairs", self.d, yHeight=round(self.rng.uniform(1.0, 2.0), 1), steps=self.rng.choice([3, 4, 5]))
        self.d += 14

    def seg_sort(self):
        """An invisible line across the track: it takes one member and re-packs the crowd."""
        self.add("sortMan", self.d)
        self.members -= 1
        self.d += 10

    # ---- the level -------------------------------------------------------------------------
    def build(self, points, boss_health):
        for name in self.row["segments"]:
            getattr(self, "seg_" + name)()
            self.d += self.gap
        length = polyline_length(points)
        if self.d > length - 20:
            raise SystemExit(f"Lv{self.level}: segments reach {self.d:.0f}, track is {length:.0f} long")
        health = boss_health or max(5, int(self.members / margin(self.level)))
        self.add("finalBoss", length - 14, health=health)
        return self.objects


def level_json(level, boss_health=None, variant=0):
    row = TABLE[level]
    points = track_points(level, row)
    # Laid once to measure, then again with the spare track shared out between the segments.
    measure = Builder(level, row, variant=variant)
    measure.build(points, boss_health)
    spare = polyline_length(points) - 34 - measure.d
    builder = Builder(level, row, gap=max(0.0, spare / len(row["segments"])), variant=variant)
    objects = builder.build(points, boss_health)
    track = {"points": points, "width": builder.width}
    return {"track": track, "crowd": {"forwardSpeed": row["speed"]}, "objects": objects}, builder.members


def format_level(data):
    """One object per line, so a diff shows which object changed."""
    lines = ["{"]
    lines.append('  "track": ' + json.dumps(data["track"]) + ",")
    lines.append('  "crowd": ' + json.dumps(data["crowd"]) + ",")
    lines.append('  "objects": [')
    body = ["    " + json.dumps(obj) for obj in data["objects"]]
    lines.append(",\n".join(body))
    lines.append("  ]")
    lines.append("}")
    return "\n".join(lines) + "\n"


def load_health():
    if not os.path.exists(HEALTH_FILE):
        return {}
    with open(HEALTH_FILE) as f:
        return {int(k): v for k, v in json.load(f).items()}


def write_levels(health, variant=None):
    for level in range(FIRST, LAST + 1):
        chosen = health.get(level, {})
        data, _ = level_json(level, chosen.get("health"), chosen.get("variant", 0) if variant is None else variant)
        with open(os.path.join(LEVELS, f"Lv{level}.json"), "w") as f:
            f.write(format_level(data))


CHECK_LINE = re.compile(r"Lv(\d+)\.json: valid, (\w+), (\d+) members at the final boss")


def members_at_boss(throng, seeds):
    """Members the built-in player brings to each level's final boss, per seed (run side by side)."""
    files = [os.path.join(LEVELS, f"Lv{level}.json") for level in range(FIRST, LAST + 1)]
    runs = [subprocess.Popen([throng, "levels", "check", "--seed", str(seed), *files], stdout=subprocess.PIPE,
                             stderr=subprocess.DEVNULL, text=True) for seed in seeds]
    found = []
    for run in runs:
        out, _ = run.communicate()
        seen = {}
        for line in out.splitlines():
            match = CHECK_LINE.search(line)
            if match:
                seen[int(match.group(1))] = int(match.group(3))
        found.append(seen)
    return found


VARIANTS = 4  # designs tried per level; the one whose result depends least on the seed is kept


def tune(throng):
    """Plays every level's variants with each tuning seed, keeps per level the variant whose
    members at the final boss differ least between seeds, and sets the boss's health from them."""
    measured = {}
    for variant in range(VARIANTS):
        write_levels({}, variant)
        runs = members_at_boss(throng, TUNE_SEEDS)
        for level in range(FIRST, LAST + 1):
            measured[(level, variant)] = [run.get(level, 0) for run in runs]
    health = {}
    for level in range(FIRST, LAST + 1):
        def spread(variant):
            seen = measured[(level, variant)]
            return (max(seen) / min(seen), variant) if min(seen) > 0 else (float("inf"), variant)
        variant = min(range(VARIANTS), key=spread)
        seen = measured[(level, variant)]
        if min(seen) <= 0:
            print(f"Lv{level}: the built-in player did not reach the final boss in every run: {seen}", file=sys.stderr)
        # The check's own run meets the curve; every other seed still wins with some slack.
        chosen = min(math.floor(seen[0] / margin(level)), math.floor(min(seen) / SLACK))
        health[level] = {"health": max(1, chosen), "members": seen, "margin": margin(level), "variant": variant}
    with open(HEALTH_FILE, "w") as f:
        json.dump({str(k): v for k, v in health.items()}, f, indent=1)
        f.write("\n")
    write_levels(health)


# ---- economy ---------------------------------------------------------------------------------
def economy(throng):
    """What the levels pay as the built-in player plays them (150 coins a level plus 10 a diamond
    it collects, plus the income bonus) and what a player who spends on income upgrades as soon
    as they are affordable has and can buy after 10, 20 and 57 levels; once without rewarded
    videos (income upgrades stop at the first step that needs one) and once watching them."""
    import tempfile
    with open(os.path.join(ROOT, "content", "upgrades", "item_level.json")) as f:
        incomes = json.load(f)["rewardIncomes"]
    with open(os.path.join(ROOT, "content", "skins", "skins.json")) as f:
        skins = sorted(item["cost"] for item in json.load(f)["mItems"] if item["cost"] > 0)
    with tempfile.TemporaryDirectory() as scratch:
        report = os.path.join(scratch, "levels.json")
        subprocess.run([throng, "--headless", "--bot", "--levels", f"1-{LAST}", "--data-dir", scratch,
                        "--report", report], capture_output=True, check=True)
        with open(report) as f:
            diamonds = {row["level"]: row["diamonds"] for row in json.load(f)["levels"]}
    print("level  pays (coins before bonus)")
    print(" ".join(f"{level}:{150 + diamonds[level]}" for level in range(1, LAST + 1)))
    for videos in (False, True):
        balance, bought, bonus, earned = 0, 0, 0, 0
        print(f"\nincome upgrades bought as soon as affordable, {'watching' if videos else 'without'} videos:")
        for level in range(1, LAST + 1):
            reward = 150 + diamonds[level]
            pay = reward + reward * bonus // 100
            balance += pay
            earned += pay
            while bought < len(incomes):
                cost = incomes[bought]["cost"]
                if cost < 0 and not videos:
                    break
                if cost > balance:
                    break
                balance -= max(cost, 0)
                bonus = int(incomes[bought]["bonus"])
                bought += 1
            if level in (10, 20, LAST):
                left, count = balance, 0
                for cost in skins:
                    if cost <= left:
                        left -= cost
                        count += 1
                print(f"  after {level:2d} levels: earned {earned} coins, {bought} income upgrades (+{bonus}%), "
                      f"balance {balance}: buys {count} of {len(skins)} priced skins (cheapest first), "
                      f"or {balance // 50} levels started with 2 members (runner step 2, 50 coins)")


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--tune", action="store_true", help="measure with the built-in player and set boss health")
    parser.add_argument("--throng", default=os.path.join(ROOT, "build", "release", "throng"))
    parser.add_argument("--economy", action="store_true", help="print the coins levels pay")
    args = parser.parse_args()
    if args.economy:
        economy(args.throng)
    elif args.tune:
        tune(args.throng)
    else:
        write_levels(load_health())


if __name__ == "__main__":
    main()
