#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test (GUI tests under Xvfb).
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"

install_packages
build_kaldex
wait_for_packages

# Tests never touch the user's own configuration.
test_home=$(mktemp -d)
trap 'rm -rf "$test_home"' EXIT
mkdir -p "$test_home/config" "$test_home/data" "$test_home/cache"

cd "$KALDEX_BUILD"
# Four slots a processor: a test that keeps a processor busy takes four, an end-to-end test one
# and one of the screens (two a processor), as it mostly waits for its windows; so the busy tests
# run beside the waiting ones.
slots=$((4 * KALDEX_JOBS))
screens=$((2 * KALDEX_JOBS))
printf '{"version": {"major": 1, "minor": 0}, "local": [{"processors": [{"id": "0", "slots": %d}], "screens": [{"id": "0", "slots": %d}]}]}\n' \
  "$slots" "$screens" > processors.json
# The end-to-end tests type into a real X server; a test that a loaded machine upsets gets one
# more run (a real fault fails both). The GUI tests' server repeats no key: on a loaded machine a
# simulated key's release can come after the repeat delay and the key would count twice.
HOME="$test_home" XDG_CONFIG_HOME="$test_home/config" XDG_DATA_HOME="$test_home/data" \
XDG_CACHE_HOME="$test_home/cache" MESA_SHADER_CACHE_DISABLE=true \
  xvfb-run -a -s "-screen 0 1280x1024x24 -noreset -r" \
  ctest --output-on-failure --repeat until-pass:2 -j "$slots" --resource-spec-file processors.json "$@"
