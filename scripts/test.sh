#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test (GUI tests under Xvfb).
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"

install_packages
build_kaldex

# Tests never touch the user's own configuration.
test_home=$(mktemp -d)
trap 'rm -rf "$test_home"' EXIT
mkdir -p "$test_home/config" "$test_home/data" "$test_home/cache"

cd "$KALDEX_BUILD"
# Processors in halves: a test takes two, an end-to-end test one (it mostly waits for its
# windows), so twice as many of those run side by side.
halves=$((2 * KALDEX_JOBS))
printf '{"version": {"major": 1, "minor": 0}, "local": [{"processors": [{"id": "0", "slots": %d}]}]}\n' \
  "$halves" > processors.json
# The end-to-end tests type into a real X server; a test that a loaded machine upsets gets one
# more run (a real fault fails both). The GUI tests' server repeats no key: on a loaded machine a
# simulated key's release can come after the repeat delay and the key would count twice.
HOME="$test_home" XDG_CONFIG_HOME="$test_home/config" XDG_DATA_HOME="$test_home/data" \
XDG_CACHE_HOME="$test_home/cache" MESA_SHADER_CACHE_DISABLE=true \
  xvfb-run -a -s "-screen 0 1280x1024x24 -noreset -r" \
  ctest --output-on-failure --repeat until-pass:2 -j "$halves" --resource-spec-file processors.json "$@"
