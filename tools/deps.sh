# Sourced by ./play and ./test: installs whatever the build needs and is missing.
# Quiet when nothing is missing.

TC_PACKAGES=(
    cmake ninja-build g++ pkg-config
    libsdl2-dev libsdl2-image-dev libsdl2-ttf-dev
    fonts-dejavu-core fonts-noto-cjk
    nlohmann-json3-dev
    libgtest-dev libgmock-dev libbenchmark-dev
    clang libclang-rt-14-dev
)

tc_missing_packages() {
    local missing=() p
    for p in "${TC_PACKAGES[@]}"; do
        if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
            missing+=("$p")
        fi
    done
    # Node.js may come from another source that bundles npm; the commands are what matter.
    command -v npm >/dev/null 2>&1 || missing+=(nodejs npm)
    echo "${missing[@]:-}"
}

tc_ensure_packages() {
    local missing
    missing=$(tc_missing_packages)
    [ -z "$missing" ] && return 0
    if [ "$(id -u)" -ne 0 ]; then
        echo "tilecrawl: these Debian packages are missing. Install them with:" >&2
        echo "  sudo apt-get install -y $missing" >&2
        return 1
    fi
    echo "tilecrawl: installing $missing" >&2
    export DEBIAN_FRONTEND=noninteractive
    if ! apt-get install -y -q $missing >/tmp/tilecrawl-apt.log 2>&1; then
        apt-get update -q >/tmp/tilecrawl-apt.log 2>&1 || true
        if ! apt-get install -y -q $missing >>/tmp/tilecrawl-apt.log 2>&1; then
            echo "tilecrawl: apt-get failed; see /tmp/tilecrawl-apt.log" >&2
            return 1
        fi
    fi
}

# The icon set is an npm package, kept in the build folder and never committed.
tc_ensure_icons() {
    local root=$1
    local dir="$root/build/npm"
    [ -f "$dir/node_modules/@iconify-json/game-icons/icons.json" ] && return 0
    mkdir -p "$dir"
    [ -f "$dir/package.json" ] || echo '{"name":"tilecrawl-assets","private":true}' >"$dir/package.json"
    echo "tilecrawl: fetching the game-icons set with npm" >&2
    if ! (cd "$dir" && npm install --silent --no-audit --no-fund @iconify-json/game-icons@1 >/tmp/tilecrawl-npm.log 2>&1); then
        echo "tilecrawl: npm install of @iconify-json/game-icons failed; see /tmp/tilecrawl-npm.log" >&2
        return 1
    fi
}

tc_ensure_all() {
    tc_ensure_packages && tc_ensure_icons "$1"
}
