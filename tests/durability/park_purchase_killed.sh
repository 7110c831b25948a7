#!/usr/bin/env bash
# A purchase and an upgrade in the dino park survive a kill -9 right after them: the game buys
# and upgrades by taps, then saves its input recording as the sign that it has, and is killed
# at once; a fresh start finds both kept.
#
#   park_purchase_killed.sh DINO_ISLAND WORK_DIR
set -euo pipefail

game="$1"
work="$2"
rm -rf "$work"
mkdir -p "$work"
data="$work/data"

cat >"$work/buy.qa" <<QA
record start
prefs set GameCoins int 3000
scene Menu
frames 2
tap "Canvas/Menu/Park"
run 1
tap "Park/List/Grid/Dino1"
tap "Park/Info/Buy/Coins"
tap "Park/Info/Upgrade"
record save $work/bought.qa
run 80000
QA
cat >"$work/check.qa" <<'QA'
expect prefs Car1 == 1
expect prefs health_pref1 == 50
expect prefs GameCoins == 150
expect prefs PlayerPurchases == 1
expect prefs PlayerUpgrades == 1
QA

env -u DISPLAY "$game" --headless --data-dir "$data" --script "$work/buy.qa" >/dev/null 2>&1 &
pid=$!
for _ in $(seq 1 1200); do
    if [ -s "$work/bought.qa" ]; then break; fi
    if ! kill -0 "$pid" 2>/dev/null; then
        echo "park_purchase_killed: the game ended before it was killed" >&2
        exit 1
    fi
    sleep 0.05
done
if [ ! -s "$work/bought.qa" ]; then
    kill -9 "$pid" 2>/dev/null || true
    echo "park_purchase_killed: the purchase never happened" >&2
    exit 1
fi
kill -9 "$pid"
wait "$pid" 2>/dev/null || true

env -u DISPLAY "$game" --headless --data-dir "$data" --script "$work/check.qa" >"$work/check.log" 2>&1 ||
    { grep expected "$work/check.log" >&2; exit 1; }
