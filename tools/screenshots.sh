#!/usr/bin/env bash
# Headless screenshots: four 1280x720 views of the game scene at high quality (quest 2 by day
# and by night, a boss fight, a frozen fight; tools/screenshots.qa), then the quest screens in
# English, Arabic and Japanese: the consent panel, the splash, a frame of the intro film, the
# tutorial window, the instruction panel, the HUD, the pause panel, the completion panel and the
# failure panel; and the menu's: the hub by day and by night, the dino park on a locked and on an
# unlocked dinosaur, the album, the profile, the settings, the language panel, the daily prizes
# (a day waiting, and just claimed) and the daily task panel (a task under way and one to claim).
#
#   tools/screenshots.sh [OUT_DIR] [DINO_ISLAND]
#
# OUT_DIR defaults to screenshots/; DINO_ISLAND to build/release/app/dino-island. `./dino
# screenshots [OUT_DIR]` builds the game and runs this. Each run starts from a fresh data
# directory under OUT_DIR.
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
out="${1:-$root/screenshots}"
game="${2:-$root/build/release/app/dino-island}"
if [ ! -x "$game" ]; then
    echo "screenshots: no game at $game; ./dino screenshots builds it first" >&2
    exit 1
fi
mkdir -p "$out"
out="$(cd "$out" && pwd)"
game="$(cd "$(dirname "$game")" && pwd)/$(basename "$game")"

# The scene script names its pictures by file name alone: they land where it runs.
data="$out/.data-scene"
rm -rf "$data"
if ! (cd "$out" && env -u DISPLAY "$game" --headless --data-dir "$data" --size 1280x720 \
        --script "$root/tools/screenshots.qa" >"$out/.scene.log" 2>&1); then
    cat "$out/.scene.log" >&2
    echo "screenshots: the scene script failed" >&2
    exit 1
fi
rm -rf "$data" "$out/.scene.log"

# The saved "Language" of each: 0 English, 1 Arabic, 4 Japanese.
languages=("en 0" "ar 1" "ja 4")

shoot() {  # shoot NAME SCRIPT_BODY: runs one script on a fresh save
    local name="$1" body="$2" data="$out/.data-$1"
    rm -rf "$data"
    printf '%s\n' "$body" >"$out/.$name.qa"
    if ! env -u DISPLAY "$game" --headless --data-dir "$data" --script "$out/.$name.qa" \
        >"$out/.$name.log" 2>&1; then
        cat "$out/.$name.log" >&2
        echo "screenshots: the $name script failed" >&2
        exit 1
    fi
    rm -rf "$data" "$out/.$name.qa" "$out/.$name.log"
}

for entry in "${languages[@]}"; do
    read -r tag number <<<"$entry"
    start="prefs set Language int $number
prefs set TutorialLevel int 1
scene \"MainScene art\"
frames 2"
    # The start of the app: the consent panel, then the splash with its bar under way.
    shoot "$tag-start" "prefs set Language int $number
frames 2
screenshot $out/$tag-consent.png
tap Canvas/ConsentPanel/Accept
run 2.2
screenshot $out/$tag-splash.png"
    # A frame of the first dinosaur's film: the close-up of its roar.
    shoot "$tag-film" "prefs set Language int $number
scene Intro
run 7.8
screenshot $out/$tag-film.png"
    # The first quest's tutorial, on its first try-it step.
    shoot "$tag-tutorial" "prefs set Language int $number
scene \"MainScene art\"
frames 2
start quest
frames 2
tap Canvas/Tutorial/Window/Continue
frames 20
screenshot $out/$tag-tutorial.png"
    shoot "$tag-play" "$start
screenshot $out/$tag-instructions.png
start quest
run 1
screenshot $out/$tag-hud.png
tap Canvas/Controls/Pause
frames 30
screenshot $out/$tag-pause.png"
    shoot "$tag-won" "$start
start quest
frames 1
kill Quest0/Enemies/Compy
kill Quest0/Enemies/Compy
run 6
screenshot $out/$tag-complete.png"
    shoot "$tag-lost" "$start
start quest
frames 1
kill Tyrannosaurus
run 6
screenshot $out/$tag-failed.png"
    # The menu of a player some way in: coins to spend, one dinosaur bought, quest 27 after
    # sixty-two wins (the campaign went round once), with a name of their own.
    menu="prefs set Language int $number
prefs set GameCoins int 6400
prefs set QuestId int 27
prefs set QuestOverAllId int 62
prefs set ProfileName string TinyTooth
prefs set Car1 int 1"
    shoot "$tag-menu" "$menu
scene Menu
frames 30
screenshot $out/$tag-menu-day.png
tap Canvas/Menu/Album
frames 2
screenshot $out/$tag-album.png
tap Canvas/Album/Close
tap Canvas/Menu/SettingsButton
frames 2
screenshot $out/$tag-settings.png
tap Canvas/Settings/LanguageButton
frames 2
screenshot $out/$tag-language.png"
    shoot "$tag-park" "$menu
scene Menu
frames 2
tap Canvas/Menu/Park
run 1
tap Park/List/Grid/Dino1
run 1
screenshot $out/$tag-park-unlocked.png
tap Park/List/Grid/Dino4
run 1
screenshot $out/$tag-park-locked.png"
    # The daily task panel: a kind to hunt, under way, and a finished task to claim.
    shoot "$tag-tasks" "$menu
prefs set currentTask int 1
prefs set RaptorKilled int 3
scene Menu
frames 2
tap Canvas/Menu/Tasks
frames 2
screenshot $out/$tag-tasks.png"
    shoot "$tag-tasks-claim" "$menu
prefs set currentTask int 3
prefs set QuestCoins int 2400
scene Menu
frames 2
tap Canvas/Menu/Tasks
frames 2
screenshot $out/$tag-tasks-claim.png"
    # The daily prizes mid-week: days 1 to 3 claimed a day ago and day 4 waiting, then the
    # same week just after claiming it, with the countdown to the next.
    shoot "$tag-daily" "$menu
prefs set LastReward int 3
prefs set LastRewardTime string 2024-12-31T08:00:00.0000000Z
scene Menu
frames 30
tap Canvas/Menu/Daily
frames 2
screenshot $out/$tag-daily.png
tap Canvas/Daily/Claim
clock advance 5.25
frames 2
screenshot $out/$tag-daily-claimed.png"
    # The profile of the same player, with the Stegosaurus for an avatar.
    shoot "$tag-profile" "$menu
prefs set WinStreak_Global int 6
prefs set KillCount_Global int 318
prefs set PlayerPurchases int 1
prefs set PlayerUpgrades int 7
prefs set ProfileID int 3
scene Menu
frames 30
tap Canvas/Menu/Profile
frames 2
screenshot $out/$tag-profile.png"
    shoot "$tag-night" "$menu
prefs set IsDayTime int 0
scene Menu
frames 30
screenshot $out/$tag-menu-night.png"
done
echo "screenshots: wrote $(ls "$out"/*.png | wc -l) pictures to $out"
