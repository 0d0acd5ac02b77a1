#!/usr/bin/env bash
# Fails when a source file includes a header from a folder above its own in the order of layers:
#   engine < core < data < profile < presentation < board < run < town < shell < scenes < app
# tools/, tests/, bench/ and fuzz/ sit above all of them: they may include anything, and nothing
# in the game may include them. An include of a folder outside the list is not checked.
# Usage: tools/check_layers.sh [source root]
set -euo pipefail
root=${1:-$(cd "$(dirname "$0")/.." && pwd)}
cd "$root"

layers=(engine core data profile presentation board run town shell scenes app tools tests bench fuzz)
checked=(engine core data profile presentation board run town shell scenes app)

awk_rank=""
for i in "${!layers[@]}"; do awk_rank+="rank[\"${layers[$i]}\"]=$i;"; done

files=()
for dir in "${checked[@]}"; do
    [ -d "$dir" ] || continue
    while IFS= read -r -d '' f; do files+=("$f"); done \
        < <(find "$dir" -type f \( -name '*.h' -o -name '*.hpp' -o -name '*.cpp' -o -name '*.cc' \) -print0)
done
[ ${#files[@]} -gt 0 ] || { echo "check_layers: no sources under $root" >&2; exit 2; }

# One line per upward include: file:line: the include, and the two layers.
report=$(awk "BEGIN { $awk_rank }
    FNR == 1 { split(FILENAME, p, \"/\"); own = p[1] }
    /^[ \t]*#[ \t]*include[ \t]*[\"<]/ {
        line = \$0
        sub(/^[ \t]*#[ \t]*include[ \t]*[\"<]/, \"\", line)
        sub(/[\">].*\$/, \"\", line)
        split(line, q, \"/\")
        if (!(q[1] in rank) || index(line, \"/\") == 0) next
        if (rank[q[1]] > rank[own])
            printf \"%s:%d: includes \\\"%s\\\": %s/ is above %s/\\n\", FILENAME, FNR, line, q[1], own
    }" "${files[@]}")

if [ -n "$report" ]; then
    echo "$report"
    echo "check_layers: $(echo "$report" | wc -l) upward include(s); order: ${checked[*]}" >&2
    exit 1
fi
echo "check_layers: ${#files[@]} files, no upward include"
