#!/usr/bin/env python3
"""Writes assets/data/quests.json: the fifty quests of the campaign.

The JSON is what the game reads and what designers may tune by hand; this script only lays out
the first draft so the campaign's difficulty curve is one formula rather than fifty guesses.
Run it again whenever the curve changes; the few hand-placed things (the offers) live here too,
so the script and the JSON stay in step.

Quest n belongs to map loop n // 5. By n % 5: 0-2 ordinary, 3 the loop's boss, 4 a bonus level.
"""
import json
import math
import os
import random

HERE = os.path.dirname(os.path.abspath(__file__))
DATA = os.path.join(HERE, "..", "assets", "data")

LOOPS = 10
PLACEMENT_LIMIT = 145.0   # the loader allows 150; keep a margin for group scatter
CLEARANCE = 18.0          # the loader wants 15 m from the start point
MOST_ENEMIES = 12
COIN_VALUE = 30
INLAND = 120.0            # a chain of groups or coins turns back before it nears the shore
# An ordinary quest is a hunt across the island: its enemies stand in small groups, each a
# walk on from the last, so a quest lasts minutes without any single fight being deadlier.
FIRST_LEG = (60, 80)
NEXT_LEG = (70, 100)
# The whole hunt is about this long, however many groups share it: a quest of few groups
# spaces them wider, a long chain of singles draws them closer, so the quests keep a pace.
# It grows a little over the campaign, from the first hunt's to the last one's.
HUNT_LENGTH = (320.0, 380.0)
GROUP_GAP = 40.0          # groups nearer than this fight as one
SHORTEST_LEG = 55.0
LONGEST_LEG = 110.0
FEWEST_GROUPS = 4
HUNT_TRIES = 12
# The island's two lakes (centre, radius; the island's seed moves each by up to 3 m). A group
# keeps this far from their shores, so not even its scatter puts an enemy by the water.
LAKES = [((-115.0, -115.0), 20.0), ((35.0, -115.0), 17.0)]
LAKE_CLEARANCE = 15.0
# The bonus trail: its coins are this far apart.
COIN_STEP = 22
COIN_INLAND = 90.0       # long strides: the trail turns back sooner, clear of the beaches
# Rewarded offers of other dinosaurs, placed by hand where the hunt passes.
OFFERS = {
    6: [{"id": 2, "position": [-65.0, -58.0]}],
    11: [{"id": 3, "position": [95.0, -88.0]}],
    17: [{"id": 6, "position": [78.0, 40.0]}],
    27: [{"id": 9, "position": [40.0, 90.0]}],
}


def load_kinds():
    with open(os.path.join(DATA, "enemies.json"), encoding="utf-8") as f:
        kinds = json.load(f)["kinds"]
    ordinary = [k for k in kinds if "biggerEnemy" not in k and not k.get("lastInBoss")]
    later = {k["biggerEnemy"] for k in kinds if "biggerEnemy" in k}
    firsts = [k for k in kinds if "biggerEnemy" in k and k["name"] not in later]
    return ordinary, firsts


def budget(j):
    """Total enemy health of ordinary quest j (0..29), a smooth rising curve."""
    return 40 + 1250 * (j / 29.0) ** 1.3


def clamp_point(x, z):
    return [round(max(-PLACEMENT_LIMIT, min(PLACEMENT_LIMIT, x)), 1),
            round(max(-PLACEMENT_LIMIT, min(PLACEMENT_LIMIT, z)), 1)]


def start_point(rng, side):
    # Side 0 is the western half of the island, side 1 the eastern; the wandering dinosaurs
    # of a quest roam its side, so the player starts there too.
    x = rng.uniform(60, 140) * (-1 if side == 0 else 1)
    z = rng.uniform(-120, 120)
    return [round(x, 1), round(z, 1)]


def yaw_towards(start, target):
    dx, dz = target[0] - start[0], target[1] - start[1]
    return round(math.degrees(math.atan2(dx, dz)) % 360.0, 1)


def away_from_start(point, start):
    return math.dist(point, start) >= CLEARANCE


def group_centre(rng, start, near, far):
    # Towards the middle of the island, give or take, so the fight is in open country.
    heading = math.atan2(-start[0], -start[1]) + rng.uniform(-1.0, 1.0)
    distance = rng.uniform(near, far)
    return (start[0] + math.sin(heading) * distance, start[1] + math.cos(heading) * distance)


def group_size(j):
    """Enemies per group in ordinary quest j: single hunts first, packs later."""
    return 1 if j < 22 else (2 if j < 27 else 3)


def hunt_target(j):
    """The length of ordinary quest j's hunt (0..29)."""
    return HUNT_LENGTH[0] + (HUNT_LENGTH[1] - HUNT_LENGTH[0]) * j / 29.0


def leg_scale(count, length):
    """How much the legs of a chain of `count` groups stretch or shrink to fill a hunt."""
    usual = (sum(FIRST_LEG) + (count - 1) * sum(NEXT_LEG)) / 2.0
    leg = min(LONGEST_LEG, max(SHORTEST_LEG, length / count))
    return leg * count / usual


def hunt_length(start, centres):
    """How far a hunter walks who always makes for the nearest group left."""
    here, left, walked = start, list(centres), 0.0
    while left:
        nearest = min(left, key=lambda c: math.dist(here, c))
        walked += math.dist(here, nearest)
        left.remove(nearest)
        here = nearest
    return walked


def hunt(rng, start, count, length):
    """The chain of `count` groups, of a few drawn, whose hunt comes closest to `length` metres.

    A chain that winds back on itself is over in a few short walks however long its legs,
    so the draws are judged by the walk a hunter would make, not by the legs."""
    def judged(centres):
        # A group by the shore sends the hunter far from food and water, and two groups that
        # wound back together make one fight too many, and a lake is no place for a fight:
        # all are the last resort.
        ashore = any(abs(x) > INLAND or abs(z) > INLAND for x, z in centres)
        wet = any(math.dist(c, lake) < radius + LAKE_CLEARANCE
                  for c in centres for lake, radius in LAKES)
        crowded = any(math.dist(a, b) < GROUP_GAP
                      for i, a in enumerate(centres) for b in centres[i + 1:])
        return (ashore or crowded or wet, abs(hunt_length(start, centres) - length))

    tries = [group_chain(rng, start, count, length) for _ in range(HUNT_TRIES)]
    return min(tries, key=judged)


def group_chain(rng, start, count, length):
    """Centres of `count` groups, each a walk on from the last, winding over the island."""
    heading = math.atan2(-start[0], -start[1]) + rng.uniform(-0.6, 0.6)
    x, z = start
    centres = []
    scale = leg_scale(count, length)
    for i in range(count):
        distance = rng.uniform(*(NEXT_LEG if i else FIRST_LEG)) * scale
        nx, nz = x + math.sin(heading) * distance, z + math.cos(heading) * distance
        if abs(nx) > INLAND or abs(nz) > INLAND:
            heading = math.atan2(-x, -z) + rng.uniform(-0.4, 0.4)
            nx, nz = x + math.sin(heading) * distance, z + math.cos(heading) * distance
        x, z = nx, nz
        centres.append((x, z))
        heading += rng.uniform(-1.2, 1.2)
    return centres


def place(rng, start, centre, spread):
    while True:
        angle = rng.uniform(0, 2 * math.pi)
        radius = rng.uniform(0, spread)
        point = clamp_point(centre[0] + math.cos(angle) * radius,
                            centre[1] + math.sin(angle) * radius)
        if away_from_start(point, start):
            return point
        # A centre that wound back to the start is moved out past the clearance.
        dx, dz = centre[0] - start[0], centre[1] - start[1]
        length = math.hypot(dx, dz) or 1.0
        centre = (start[0] + dx / length * (CLEARANCE + spread),
                  start[1] + dz / length * (CLEARANCE + spread))


def compose(rng, j, unlocked, floor):
    """Kinds and counts for ordinary quest j: at least `floor` total health."""
    target = max(budget(j), floor)
    if j == 0:
        return ["Compy", "Compy"]  # the tutorial runs here: two weak enemies
    # The strongest kind that still leaves room for a few of it leads the quest; a weaker
    # kind makes up the rest, which keeps the total close to the curve.
    fitting = [k for k in unlocked if k["health"] * 2 <= target] or unlocked[:1]
    lead = fitting[-1]
    support_pool = [k for k in unlocked if k["health"] < lead["health"]]
    support = rng.choice(support_pool) if support_pool else lead
    leads = max(1, int(target * 0.75 // lead["health"]))
    supports = max(0, math.ceil((target - leads * lead["health"]) / support["health"]))
    while leads + supports > MOST_ENEMIES:  # too crowded: trade supports for leads
        leads += 1
        supports = max(0, math.ceil((target - leads * lead["health"]) / support["health"]))
    names = [lead["name"]] * leads + [support["name"]] * supports
    rng.shuffle(names)
    return names


def main():
    ordinary, firsts = load_kinds()
    health = {k["name"]: k["health"] for k in ordinary}
    # enemies.json lists the boss chains in the order of the loops they end.
    assert len(firsts) == LOOPS, "one boss chain per map loop"
    quests = []
    floor = 0
    for loop in range(LOOPS):
        unlocked = ordinary[:min(len(ordinary), 2 + loop)]
        for slot in range(5):
            n = loop * 5 + slot
            rng = random.Random(1000 + n)
            side = (loop + slot) % 2
            start = start_point(rng, side)
            quest = {"number": n, "kind": None, "terrainSide": side, "start": start}
            if slot < 3:
                j = loop * 3 + slot
                names = compose(rng, j, unlocked, floor)
                floor = sum(health[name] for name in names)
                quest["kind"] = "ordinary"
                if j == 0:
                    # The tutorial: its pair stands together, a short walk from the start.
                    centre = group_centre(rng, start, 35, 90)
                    enemies = [{"kind": name, "position": place(rng, start, centre, 10.0)}
                               for name in names]
                else:
                    # Packs, but never so few groups that the hunt is over in a couple of walks.
                    groups = max(math.ceil(len(names) / group_size(j)),
                                 min(len(names), FEWEST_GROUPS))
                    centres = hunt(rng, start, groups, hunt_target(j))
                    enemies = [{"kind": name,
                                "position": place(rng, start, centres[i * groups // len(names)],
                                                  6.0)}
                               for i, name in enumerate(names)]
                centre = enemies[0]["position"]
                quest["startYaw"] = yaw_towards(start, centre)
                quest["enemies"] = enemies
            elif slot == 3:
                quest["kind"] = "boss"
                boss = firsts[loop]["name"]
                position = place(rng, start, group_centre(rng, start, 50, 70), 5.0)
                quest["startYaw"] = yaw_towards(start, position)
                quest["enemies"] = [{"kind": boss, "position": position}]
            else:
                quest["kind"] = "bonus"
                count = 21 + (3 * loop) // 10
                coins = coin_trail(rng, start, count)
                quest["startYaw"] = yaw_towards(start, coins[0])
                quest["coins"] = coins
                # Two coins of slack, in case one lands somewhere awkward to reach.
                quest["bonusLevelTotalCoins"] = COIN_VALUE * (count - 2)
            if n in OFFERS:
                quest["offers"] = OFFERS[n]
            quests.append(quest)
    write(quests)


def coin_trail(rng, start, count):
    """A winding trail of coins leading away from the start point."""
    heading = math.atan2(-start[0], -start[1]) + rng.uniform(-0.5, 0.5)
    x, z = start[0] + math.sin(heading) * 20, start[1] + math.cos(heading) * 20
    coins = []
    while len(coins) < count:
        point = clamp_point(x, z)
        if away_from_start(point, start) and all(math.dist(point, c) > 4 for c in coins):
            coins.append(point)
        heading += rng.uniform(-0.45, 0.45)
        # Turn back inland before the trail runs into the sea.
        if abs(x) > COIN_INLAND or abs(z) > COIN_INLAND:
            heading = math.atan2(-x, -z) + rng.uniform(-0.3, 0.3)
        x += math.sin(heading) * COIN_STEP
        z += math.cos(heading) * COIN_STEP
    return coins


def write(quests):
    lines = ["{", '  "quests": [']
    for i, q in enumerate(quests):
        body = {k: v for k, v in q.items() if k not in ("enemies", "coins", "offers")}
        text = "    " + json.dumps(body)[:-1]
        if "enemies" in q:
            parts = [json.dumps(e) for e in q["enemies"]]
            text += ',\n     "enemies": [\n       ' + ",\n       ".join(parts) + "]"
        if "coins" in q:
            parts = [json.dumps(c) for c in q["coins"]]
            rows = [", ".join(parts[r:r + 6]) for r in range(0, len(parts), 6)]
            text += ',\n     "coins": [\n       ' + ",\n       ".join(rows) + "]"
        if "offers" in q:
            text += ',\n     "offers": ' + json.dumps(q["offers"])
        text += "}" + ("," if i + 1 < len(quests) else "")
        lines.append(text)
    lines += ["  ]", "}", ""]
    text = "\n".join(lines)
    json.loads(text)
    with open(os.path.join(DATA, "quests.json"), "w", encoding="utf-8") as f:
        f.write(text)


if __name__ == "__main__":
    main()
