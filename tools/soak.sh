#!/usr/bin/env bash
# usage: tools/soak.sh MINUTES DINO_ISLAND [LOG_DIR]
#
# Plays headless campaigns back to back for MINUTES with a sanitizer build of the game: each
# run has its own seed, a random failure of the simulated ad services (--ads) and a restless
# player beside the autopilot (--jostle: extra keys, short app pauses), on one save kept across
# runs. Each run plays two campaigns' worth of quests (the loop after the last quest included).
# Every minute it samples the running game's resident memory. It fails on a crash, a sanitizer
# report, an error line, or a sample more than 10 % above the run's first one taken after its
# first campaign. A quest lost is no failure: the jostling and the ad failures may cost one.
set -uo pipefail

minutes="${1:?minutes}"
game="${2:?the game}"
logs="${3:-$(mktemp -d)}"
mkdir -p "$logs"
data="$(mktemp -d)"
trap 'rm -rf "$data"' EXIT

quests_per_run=100
campaign=50
# The sanitizer's quarantine of freed blocks would otherwise fill for hundreds of megabytes and
# hide a real growth behind its own.
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=0:quarantine_size_mb=16"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"

ads_failures=(
    ""
    "fill=0.3"
    "fill=0.5,latency=2"
    "interstitial.error=204"
    "rewarded.error=3,fill=0.6"
    "fill=0"
    "latency=4,banner.error=2"
    "throw=show.appOpen"
)

error_lines='^error: |Sanitizer|runtime error:|LeakSanitizer|got nowhere|^dino-island: '
say() { printf 'soak: %s\n' "$*"; }
rss_kb() { awk '/^VmRSS:/ {print $2}' "/proc/$1/status" 2>/dev/null; }

end=$(($(date +%s) + minutes * 60))
run=0
failed=0
samples=0
worst_growth="0.0"
total_quests=0
RANDOM=$$
while [ "$(date +%s)" -lt "$end" ] && [ "$failed" -eq 0 ]; do
    run=$((run + 1))
    seed=$((RANDOM * 32768 + RANDOM))
    jostle=$((RANDOM * 32768 + RANDOM))
    ads="${ads_failures[RANDOM % ${#ads_failures[@]}]}"
    args=(--headless --data-dir "$data" --autoplay "$quests_per_run" --seed "$seed" --jostle "$jostle")
    [ -n "$ads" ] && args+=(--ads "$ads")
    out="$logs/run$run.out"
    err="$logs/run$run.err"
    say "run $run: ${args[*]}"
    "$game" "${args[@]}" >"$out" 2>"$err" &
    pid=$!
    baseline=""
    next_sample=$(($(date +%s) + 60))
    while kill -0 "$pid" 2>/dev/null; do
        sleep 2
        now=$(date +%s)
        if [ "$now" -ge "$end" ]; then
            kill -TERM "$pid" 2>/dev/null
            break
        fi
        [ "$now" -lt "$next_sample" ] && continue
        next_sample=$((now + 60))
        rss=$(rss_kb "$pid")
        [ -z "$rss" ] && continue
        quests=$(grep -c '^quest' "$out" 2>/dev/null || true)
        samples=$((samples + 1))
        echo "$(date -u +%H:%M:%S) run=$run quests=$quests rss_kb=$rss" >>"$logs/rss.log"
        if [ -z "$baseline" ] && [ "$quests" -ge "$campaign" ]; then
            baseline=$rss
        elif [ -n "$baseline" ]; then
            growth=$(awk -v a="$rss" -v b="$baseline" 'BEGIN {printf "%.1f", (a - b) * 100 / b}')
            worst_growth=$(awk -v a="$growth" -v b="$worst_growth" 'BEGIN {print (a > b) ? a : b}')
            if awk -v g="$growth" 'BEGIN {exit !(g > 10)}'; then
                say "run $run: resident memory grew $growth % after the first campaign ($baseline -> $rss kB)"
                failed=1
            fi
        fi
    done
    wait "$pid"
    code=$?
    total_quests=$((total_quests + $(grep -c '^quest' "$out" || true)))
    stopped_by_clock=0
    [ "$(date +%s)" -ge "$end" ] && [ "$code" -eq 143 ] && stopped_by_clock=1
    if [ "$stopped_by_clock" -eq 0 ] && [ "$code" -gt 1 ]; then
        say "run $run: exit $code (see $err)"
        failed=1
    fi
    # The game's own error lines, the sanitizers' reports and a stuck autopilot. The simulated
    # ad services' failures are meant and are logged as plain lines.
    if grep -qE "$error_lines" "$err"; then
        say "run $run: an error line in $err:"
        grep -E "$error_lines" "$err" | head -5
        failed=1
    fi
done

say "$run runs, $total_quests quests, $samples memory samples, worst growth after the first campaign $worst_growth %"
say "logs in $logs (rss.log holds the samples)"
[ "$failed" -eq 0 ] && say "passed" || say "FAILED"
exit "$failed"
