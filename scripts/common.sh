# Shared set-up of run.sh and test.sh: system packages, locale, configure and build.
# Sourced, not run.

KALDEX_ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
KALDEX_BUILD=${KALDEX_BUILD:-$KALDEX_ROOT/build}
# Parallel build and test jobs: KALDEX_JOBS, or every processor.
KALDEX_JOBS=${KALDEX_JOBS:-$(nproc)}

# What the build needs.
KALDEX_PACKAGES=(
  g++ cmake ninja-build pkgconf ccache make
  libwxgtk3.2-dev libgtk-3-dev libgl-dev libglu1-mesa-dev libosmesa6-dev libx11-dev
  libgtest-dev libbenchmark-dev libqhull-dev zlib1g-dev
)
# What the program calls, and the X server, fonts and file readers of the tests: these install
# beside the build, which does not need them.
KALDEX_TOOL_PACKAGES=(
  xvfb xauth xfonts-base xfonts-75dpi x11-utils x11-apps xdotool imagemagick
  locales fonts-dejavu-core ghostscript
  admesh assimp-utils povray xclip hp2xx view3dscene ffmpeg openbox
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

# The packages named that are not installed, one a line.
missing_packages() {
  local p
  for p in "$@"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || echo "$p"
  done
}

apt_install() {
  # A machine just booted may still run its own package updates: wait for the lock.
  DEBIAN_FRONTEND=noninteractive apt-get -o DPkg::Lock::Timeout=600 install -y -qq \
    --no-install-recommends "$@"
}

# Installs the missing build packages, and starts installing the missing tool packages in the
# background: wait_for_packages waits for them.
install_packages() {
  local missing tools
  mapfile -t missing < <(missing_packages "${KALDEX_PACKAGES[@]}")
  mapfile -t tools < <(missing_packages "${KALDEX_TOOL_PACKAGES[@]}")
  local all=("${missing[@]}" "${tools[@]}")
  if [ ${#all[@]} -gt 0 ]; then
    need_root "Installing the missing packages (${all[*]})" "apt-get install -y --no-install-recommends ${all[*]}"
    # An install stopped half-way (see stop_package_install) is finished first.
    if [ -n "$(dpkg --audit 2>/dev/null)" ]; then
      DEBIAN_FRONTEND=noninteractive dpkg --configure -a
    fi
    apt-get -o DPkg::Lock::Timeout=600 update -qq
  fi
  if [ ${#missing[@]} -gt 0 ]; then
    echo "Installing: ${missing[*]}"
    apt_install "${missing[@]}"
  fi
  if [ ${#tools[@]} -gt 0 ]; then
    echo "Installing beside the build: ${tools[*]}"
    KALDEX_TOOLS_LOG=$(mktemp)
    # At a lower priority, so that the build keeps the processors.
    (renice -n 10 "$BASHPID" >/dev/null; apt_install "${tools[@]}") > "$KALDEX_TOOLS_LOG" 2>&1 &
    KALDEX_TOOLS_PID=$!
    # A build that fails ends the script: the install stops with it, and its log stays.
    trap stop_package_install EXIT
  fi
}

# Stops the tool packages' install when the script ends before waiting for it, and names its log.
stop_package_install() {
  [ -n "${KALDEX_TOOLS_PID:-}" ] || return 0
  command -v pkill >/dev/null && pkill -TERM -P "$KALDEX_TOOLS_PID" 2>/dev/null || true
  kill -TERM "$KALDEX_TOOLS_PID" 2>/dev/null || true
  wait "$KALDEX_TOOLS_PID" 2>/dev/null || true
  echo "The packages installing beside the build were stopped; their log is $KALDEX_TOOLS_LOG" >&2
  KALDEX_TOOLS_PID=
}

# Waits for the tool packages that install_packages started, and makes the locale the tests use.
wait_for_packages() {
  if [ -n "${KALDEX_TOOLS_PID:-}" ]; then
    echo "Waiting for the packages installing beside the build..."
    if ! wait "$KALDEX_TOOLS_PID"; then
      cat "$KALDEX_TOOLS_LOG" >&2
      echo "Installing the tool packages failed (above)." >&2
      exit 1
    fi
    rm -f "$KALDEX_TOOLS_LOG"
    KALDEX_TOOLS_PID=
    trap - EXIT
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
