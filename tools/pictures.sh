#!/usr/bin/env bash
# Pictures of the real game window, taken under a virtual X server with synthetic clicks: the town and
# each of its screens, a run, in both layouts. Usage: tools/pictures.sh [OUT_DIR] (default build/pictures).
# Further arguments name the lists to shoot (default: all). A list of shots is a file of lines "NAME: STEP; STEP; ..." (tools/pictures/*.shots), steps being
#   click OBJECT   a click where the sim says a tap on that object lands (dump where)
#   key KEY        an X key name (Escape, Return)
#   wait SECONDS   real seconds
#   drags N        N drags of a random row or column by one to three tiles, a second apart
#   scene NAME     (first step only) start the game in that scene (--scene); 'run': the layout's run
#   shot [SUFFIX]  the window as OUT_DIR/LAYOUT-NAME.png (LAYOUT-NAME-SUFFIX.png)
# Each line starts the game afresh on a prepared data folder: the entries of LIST's .store beside it,
# else of tools/pictures/store.txt.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
out=${1:-$root/build/pictures}
. "$root/tools/deps.sh"
TC_PACKAGES+=(xvfb xdotool x11-apps imagemagick)
tc_ensure_all "$root" || exit 1

build="$root/build/release"
if [ ! -f "$build/build.ninja" ]; then
    cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release >"$root/build/cmake-release.log" 2>&1 \
        || { echo "pictures: configuring failed; see build/cmake-release.log" >&2; exit 1; }
fi
cmake --build "$build" --target tilecrawl tilecrawl-sim >"$root/build/build-release.log" 2>&1 \
    || { tail -40 "$root/build/build-release.log" >&2; exit 1; }

work=$(mktemp -d "${TMPDIR:-/tmp}/tilecrawl-pictures-XXXXXX")
xpid=""
gpid=""
cleanup() {
    [ -n "$gpid" ] && kill "$gpid" 2>/dev/null || true
    [ -n "$xpid" ] && kill "$xpid" 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT
export XDG_CACHE_HOME="$work/cache"
mkdir -p "$out"

display=:$((90 + RANDOM % 100))
Xvfb "$display" -screen 0 1280x1024x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
xpid=$!
export DISPLAY=$display
for _ in $(seq 50); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.1; done
export SDL_AUDIODRIVER=dummy

# The prepared data folder: a player well into the game, every building up and plenty to spend.
seed_data() {
    local dir=$1 entries=$2
    mkdir -p "$dir"
    { echo "tilecrawl-settings 1"; grep -v '^#' "$entries"; echo "end $(grep -vc '^#' "$entries")"; } >"$dir/settings.txt"
}

# where OBJECT in LAYOUT after the list's clicks so far: asks the sim, which builds the same scene.
where() {
    local layout=$1 data=$2 script=$3 name=$4 flags=()
    [ "$layout" = portrait ] && flags=(--portrait)
    [ -n "$scene" ] && flags+=(--scene "$scene")
    local copy="$work/where-data"
    rm -rf "$copy" && cp -r "$data" "$copy"
    { cat "$script"; echo "dump where $name"; } >"$work/where.sim"
    "$build/tilecrawl-sim" --script "$work/where.sim" --no-draw --silent --data-dir "$copy" "${flags[@]}" 2>/dev/null \
        | tail -1
}

shoot_list() {
    local layout=$1 list=$2
    local flags=(--windowed) settings="$root/tools/pictures/store.txt"
    [ -f "${list%.shots}.store" ] && settings="${list%.shots}.store"
    [ "$layout" = portrait ] && flags=(--portrait)
    while IFS= read -r line; do
        case "$line" in ''|'#'*) continue ;; esac
        local name=${line%%:*} steps=${line#*:}
        scene=""
        local game_flags=("${flags[@]}")
        if [[ $steps =~ ^\ *scene\ +([A-Za-z]+)\ *\;(.*)$ ]]; then
            scene=${BASH_REMATCH[1]}
            if [ "$scene" = run ]; then
                scene=WideTestbed
                [ "$layout" = portrait ] && scene=testbed
            fi
            steps=${BASH_REMATCH[2]}
            game_flags+=(--scene "$scene")
        fi
        local data="$work/data-$layout-$name"
        rm -rf "$data" && seed_data "$data" "$settings"
        cp -r "$data" "$data.sim"
        # The sim replays the same clicks, as taps, to know where each next click must go.
        local script="$work/steps.sim"
        printf 'frames 3\n' >"$script"
        "$build/tilecrawl" "${game_flags[@]}" --data-dir "$data" >"$work/game-$layout-$name.log" 2>&1 &
        gpid=$!
        local wid=""
        for _ in $(seq 100); do
            wid=$(xdotool search --onlyvisible --name '^Tilecrawl$' 2>/dev/null | head -1 || true)
            [ -n "$wid" ] && break
            sleep 0.1
        done
        [ -z "$wid" ] && { echo "pictures: no window for $layout $name" >&2; kill "$gpid"; gpid=""; continue; }
        sleep 4
        IFS=';' read -ra parts <<<"$steps"
        for step in "${parts[@]}"; do
            read -r verb arg <<<"$step" || true
            case "$verb" in
                click)
                    local at
                    at=$(where "$layout" "$data.sim" "$script" "$arg")
                    if [ "$at" = nowhere ] || [ -z "$at" ]; then
                        echo "pictures: $layout $name: nothing named '$arg' to click" >&2
                        continue
                    fi
                    read -r x y <<<"$at"
                    xdotool mousemove --window "$wid" "$x" "$y" click 1
                    printf 'press %s\nsettle 10\nframes 30\n' "$arg" >>"$script"
                    ;;
                key)
                    xdotool key --window "$wid" "$arg"
                    printf 'key %s\nframes 10\n' "$arg" >>"$script"
                    ;;
                wait) sleep "$arg" ;;
                drags)
                    local rect
                    rect=$(where "$layout" "$data.sim" "$script" board)
                    [ "$rect" = nowhere ] && { echo "pictures: $layout $name: no board" >&2; continue; }
                    read -r x0 y0 x1 y1 <<<"$rect"
                    local px=$(( (x1 - x0) / 6 )) py=$(( (y1 - y0) / 7 ))
                    for _ in $(seq "$arg"); do
                        local cx=$((RANDOM % 7)) cy=$((RANDOM % 8)) by=$((RANDOM % 3 + 1)) dx=0 dy=0
                        [ $((RANDOM % 2)) -eq 0 ] && by=$((-by))
                        if [ $((RANDOM % 2)) -eq 0 ]; then dx=$by; else dy=$by; fi
                        # The drag ends on the board: out past its edge it would leave the window.
                        if [ $((cx + dx)) -lt 0 ] || [ $((cx + dx)) -gt 6 ]; then dx=$((-dx)); fi
                        if [ $((cy + dy)) -lt 0 ] || [ $((cy + dy)) -gt 7 ]; then dy=$((-dy)); fi
                        local sx=$((x0 + cx * px)) sy=$((y0 + cy * py))
                        xdotool mousemove --window "$wid" "$sx" "$sy" mousedown 1
                        for k in 1 2 3 4 5 6; do
                            xdotool mousemove --window "$wid" $((sx + dx * px * k / 6)) $((sy + dy * py * k / 6))
                            sleep 0.03
                        done
                        xdotool mouseup 1
                        sleep 1
                    done
                    # The sim cannot replay random drags; it plays the run to its end instead, which is
                    # where a list goes on from drags.
                    printf 'play to-end 400\nwait 3\n' >>"$script"
                    ;;
                shot)
                    local file="$out/$layout-$name${arg:+-$arg}.png"
                    if xwd -id "$wid" -silent 2>/dev/null | convert xwd:- "$file" 2>/dev/null; then
                        echo "$file"
                    else
                        echo "pictures: $layout $name: no window to take (the game's log: $out/logs/)" >&2
                        mkdir -p "$out/logs" && cp "$work/game-$layout-$name.log" "$out/logs/" 2>/dev/null || true
                    fi
                    ;;
                *) echo "pictures: unknown step '$step'" >&2 ;;
            esac
        done
        kill "$gpid" 2>/dev/null || true
        wait "$gpid" 2>/dev/null || true
        gpid=""
    done <"$list"
}

lists=("${@:2}")
[ ${#lists[@]} -eq 0 ] && lists=("$root"/tools/pictures/*.shots)
for layout in ${PICTURE_LAYOUTS:-landscape portrait}; do
    for list in "${lists[@]}"; do
        shoot_list "$layout" "$list"
    done
done
