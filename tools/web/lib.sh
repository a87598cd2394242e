# Shared by the web build scripts: paths, the step banner, root commands and the
# environment Debian's Emscripten needs. Sourced, not run.

web_root="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
web_tools="$web_root/tools/web"
web_deps="$web_root/build/web-deps"
web_src="$web_deps/src"          # unpacked source packages
web_work="$web_deps/work"        # per-package build folders
web_prefix="$web_deps/prefix"    # what the game's web build links against
web_stamps="$web_deps/stamps"    # one file per built package: its key

# The machine's node may not be Debian's, so tell it where Debian's modules live
# (emcc needs acorn from there). Run again once emscripten is installed.
web_node_path() {
  [ -z "${NODE_PATH:-}" ] || return 0
  local dir
  for dir in /usr/share/nodejs /usr/lib/nodejs; do
    if [ -d "$dir/acorn" ]; then export NODE_PATH="$dir"; return 0; fi
  done
}
web_node_path

web_jobs="${WEB_JOBS:-5}"

# step "what": prints the step's banner; step_done prints how long it took.
web_step_start=0
step() {
  web_step_start=$SECONDS
  printf '\n[web] %s\n' "$*"
}
step_done() {
  printf '  done in %ss%s\n' "$((SECONDS - web_step_start))" "${1:+, $1}"
}
note() { printf '  %s\n' "$*"; }
die() { printf 'error: %s\n' "$*" >&2; exit 1; }

# as_root CMD...: runs CMD as root, through sudo when not root.
as_root() {
  if [ "$(id -u)" -eq 0 ]; then
    "$@"
  elif command -v sudo >/dev/null 2>&1; then
    sudo "$@"
  else
    die "need root or sudo to run: $*"
  fi
}

# web_source_version PKG: the newest version of source package PKG on the mirror.
web_source_version() {
  local best="" v
  while read -r v; do
    if [ -z "$best" ] || dpkg --compare-versions "$v" gt "$best"; then best="$v"; fi
  done < <(apt-cache showsrc --only-source "$1" 2>/dev/null | sed -n 's/^Version: //p')
  echo "$best"
}

# web_source_dir PKG VERSION: where apt-get source unpacks it (epoch and
# Debian revision dropped).
web_source_dir() {
  local upstream="${2#*:}"
  upstream="${upstream%-*}"
  echo "$web_src/$1-$upstream"
}

# The source packages built for the web, in build order (a package after those
# it uses). Each has a recipe in tools/web/recipes/.
web_packages=(fmtlib spdlog nlohmann-json3 glm tomlplusplus libstb libsdl2 freetype imgui
              bullet recastnavigation sqlite3 libsndfile tinygltf)
