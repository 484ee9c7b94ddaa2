# Shared set-up of run.sh and test.sh: system packages, locale, configure and build.
# Sourced, not run.

KALDEX_ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
KALDEX_BUILD=${KALDEX_BUILD:-$KALDEX_ROOT/build}

KALDEX_PACKAGES=(
  g++ cmake ninja-build pkgconf ccache make
  libwxgtk3.2-dev libgl-dev libglu1-mesa-dev libosmesa6-dev libx11-dev
  libgtest-dev libbenchmark-dev libqhull-dev
  xvfb xauth xfonts-base xfonts-75dpi x11-utils x11-apps xdotool imagemagick
  locales fonts-dejavu-core
)

as_root() {
  if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo "$@"; fi
}

install_packages() {
  local missing=()
  local p
  for p in "${KALDEX_PACKAGES[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
  done
  if [ ${#missing[@]} -gt 0 ]; then
    echo "Installing: ${missing[*]}"
    # A machine just booted may still run its own package updates: wait for the lock.
    as_root apt-get -o DPkg::Lock::Timeout=600 update -qq
    as_root env DEBIAN_FRONTEND=noninteractive apt-get -o DPkg::Lock::Timeout=600 install -y -qq "${missing[@]}"
  fi
  # A decimal-comma locale for the locale test run.
  if ! locale -a 2>/dev/null | grep -qi '^de_DE\.utf-\?8$'; then
    as_root sed -i 's/^# *de_DE.UTF-8 UTF-8/de_DE.UTF-8 UTF-8/' /etc/locale.gen
    as_root locale-gen >/dev/null
  fi
}

build_kaldex() {
  local jobs
  jobs=$(nproc)
  cmake -S "$KALDEX_ROOT" -B "$KALDEX_BUILD" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@"
  cmake --build "$KALDEX_BUILD" -j "$jobs"
}
