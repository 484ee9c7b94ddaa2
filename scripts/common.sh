# Shared set-up of run.sh and test.sh: system packages, locale, configure and build.
# Sourced, not run.

KALDEX_ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
KALDEX_BUILD=${KALDEX_BUILD:-$KALDEX_ROOT/build}
# Parallel build and test jobs: KALDEX_JOBS, or every processor.
KALDEX_JOBS=${KALDEX_JOBS:-$(nproc)}

KALDEX_PACKAGES=(
  g++ cmake ninja-build pkgconf ccache make
  libwxgtk3.2-dev libgtk-3-dev libgl-dev libglu1-mesa-dev libosmesa6-dev libx11-dev
  libgtest-dev libbenchmark-dev libqhull-dev
  xvfb xauth xfonts-base xfonts-75dpi x11-utils x11-apps xdotool imagemagick
  locales fonts-dejavu-core ghostscript
  admesh assimp-utils povray xclip hp2xx view3dscene zlib1g-dev ffmpeg openbox
)

# Installing is left to root: anyone else is told the one command to run, and the script stops.
need_root() {
  local what=$1 command=$2
  if [ "$(id -u)" -ne 0 ]; then
    echo "$what needs root. Run this, then start the script again:" >&2
    echo "  sudo $command" >&2
    exit 1
  fi
}

install_packages() {
  local missing=()
  local p
  for p in "${KALDEX_PACKAGES[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
  done
  if [ ${#missing[@]} -gt 0 ]; then
    need_root "Installing the missing packages (${missing[*]})" "apt-get install -y ${missing[*]}"
    echo "Installing: ${missing[*]}"
    # A machine just booted may still run its own package updates: wait for the lock.
    apt-get -o DPkg::Lock::Timeout=600 update -qq
    DEBIAN_FRONTEND=noninteractive apt-get -o DPkg::Lock::Timeout=600 install -y -qq "${missing[@]}"
  fi
  # A decimal-comma locale for the locale test run.
  if ! locale -a 2>/dev/null | grep -qi '^de_DE\.utf-\?8$'; then
    need_root "Generating the de_DE.UTF-8 locale" \
      "sh -c \"sed -i 's/^# *de_DE.UTF-8 UTF-8/de_DE.UTF-8 UTF-8/' /etc/locale.gen && locale-gen\""
    sed -i 's/^# *de_DE.UTF-8 UTF-8/de_DE.UTF-8 UTF-8/' /etc/locale.gen
    locale-gen >/dev/null
  fi
}

build_kaldex() {
  # Paths inside the tree are hashed relative to it, so a clone in another folder reuses the cache.
  export CCACHE_BASEDIR=${CCACHE_BASEDIR:-$KALDEX_ROOT} CCACHE_NOHASHDIR=${CCACHE_NOHASHDIR:-1}
  # Precompiled headers pay on few build jobs; the jobs given, not the host's cores, decide.
  local pch=OFF
  [ "$KALDEX_JOBS" -lt 6 ] && pch=ON
  cmake -S "$KALDEX_ROOT" -B "$KALDEX_BUILD" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKALDEX_PCH=$pch "$@"
  cmake --build "$KALDEX_BUILD" -j "$KALDEX_JOBS"
}
