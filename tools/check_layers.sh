#!/usr/bin/env bash
# Fails when a source file reaches up the order of layers:
#   engine < core < data < profile < presentation < board < run < town < shell < scenes < app
# either by including a header of a higher folder, or by declaring a class that only a higher folder
# defines (a lower layer that names a higher one's type depends on it as surely as by an include).
# tools/, tests/, bench/ and fuzz/ sit above all of them: they may include anything, and nothing in
# the game may include them. An include of a folder outside the list is not checked.
# Usage: tools/check_layers.sh [source root]
set -euo pipefail
root=${1:-$(cd "$(dirname "$0")/.." && pwd)}
cd "$root"

layers="engine core data profile presentation board run town shell scenes app tools tests bench fuzz"
checked=(engine core data profile presentation board run town shell scenes app)

files=()
for dir in "${checked[@]}"; do
    [ -d "$dir" ] || continue
    while IFS= read -r -d '' f; do files+=("$f"); done \
        < <(find "$dir" -type f \( -name '*.h' -o -name '*.hpp' -o -name '*.cpp' -o -name '*.cc' \) -print0 | sort -z)
done
[ ${#files[@]} -gt 0 ] || { echo "check_layers: no sources under $root" >&2; exit 2; }

# Pass 1 notes the lowest folder that defines each class at namespace level; pass 2 reports, one
# line each, the includes and the forward declarations that point above the file's own folder.
report=$(awk -v layers="$layers" '
    BEGIN { n = split(layers, l, " "); for (i = 1; i <= n; ++i) rank[l[i]] = i }
    FNR == 1 { split(FILENAME, p, "/"); own = p[1] }
    pass == 1 && /^(class|struct)[ \t]/ {
        line = $0
        sub(/^(class|struct)[ \t]+(\[\[[^]]*\]\][ \t]*)?/, "", line)
        name = line; sub(/[^A-Za-z0-9_].*$/, "", name)
        rest = substr(line, length(name) + 1)
        if (name == "" || rest ~ /^[ \t]*;/) next
        if (!(name in defined) || rank[own] < rank[defined[name]]) defined[name] = own
        next
    }
    pass == 2 && /^[ \t]*#[ \t]*include[ \t]*["<]/ {
        inc = $0
        sub(/^[ \t]*#[ \t]*include[ \t]*["<]/, "", inc)
        sub(/[">].*$/, "", inc)
        split(inc, q, "/")
        if (index(inc, "/") && (q[1] in rank) && rank[q[1]] > rank[own])
            printf "%s:%d: includes \"%s\": %s/ is above %s/\n", FILENAME, FNR, inc, q[1], own
        next
    }
    pass == 2 && /^[ \t]*(class|struct)[ \t]+[A-Za-z_][A-Za-z0-9_]*[ \t]*;/ {
        name = $0
        sub(/^[ \t]*(class|struct)[ \t]+/, "", name)
        sub(/[^A-Za-z0-9_].*$/, "", name)
        if ((name in defined) && rank[defined[name]] > rank[own])
            printf "%s:%d: declares %s, which only %s/ defines: %s/ is above %s/\n", FILENAME, FNR, name,
                   defined[name], defined[name], own
    }' pass=1 "${files[@]}" pass=2 "${files[@]}")

if [ -n "$report" ]; then
    echo "$report"
    echo "check_layers: $(echo "$report" | wc -l) reach(es) up the order: ${checked[*]}" >&2
    exit 1
fi
echo "check_layers: ${#files[@]} files, nothing reaches up the order of layers"
