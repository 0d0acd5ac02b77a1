#!/usr/bin/env bash
# Process start to the first shown frame of a run in a real window, the game beside the bare SDL2
# program drawing the draw bench's screen, alternately, N times each (medians printed).
# Needs a display (e.g. Xvfb :57 & DISPLAY=:57). bench/first_frame.sh BUILD_DIR [N]
# GAME=path/to/tilecrawl times another build of the game against the same bare program.
set -euo pipefail
build=$(cd "${1:?usage: bench/first_frame.sh BUILD_DIR [N]}" && pwd)
runs=${2:-5}
game=${GAME:-$build/tilecrawl}
shim=$build/libtc_first_frame.so
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
export XDG_CACHE_HOME=$tmp/cache SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy}
"$build/tilecrawl-bare-scene" "$tmp/scene.bin" 1024 768 >/dev/null

# Milliseconds from just before exec to the first frame shown after something was drawn.
first_frame() {
    TC_LAUNCH_NS=$(date +%s%N) TC_EXIT_AT_FIRST_FRAME=1 LD_PRELOAD="$shim" "$@" 2>&1 >/dev/null |
        sed -n 's/^first_frame_ms=//p' | head -1
}
median() { sort -n | awk '{a[NR]=$1} END {print (NR % 2) ? a[(NR + 1) / 2] : (a[NR / 2] + a[NR / 2 + 1]) / 2}'; }

cold=$(first_frame "$game" --scene WideTestbed --data-dir "$tmp/data-cold")
: >"$tmp/game"
: >"$tmp/bare"
for i in $(seq "$runs"); do
    first_frame "$build/tilecrawl-bare" "$tmp/scene.bin" >>"$tmp/bare"
    first_frame "$game" --scene WideTestbed --data-dir "$tmp/data-$i" >>"$tmp/game"
done
g=$(median <"$tmp/game")
b=$(median <"$tmp/bare")
echo "game first run frame: first start ${cold} ms; median ${g} ms of: $(tr '\n' ' ' <"$tmp/game")"
echo "bare program:         median ${b} ms of: $(tr '\n' ' ' <"$tmp/bare")"
awk -v g="$g" -v b="$b" 'BEGIN {printf "ratio game/bare: %.2f\n", g / b}'
