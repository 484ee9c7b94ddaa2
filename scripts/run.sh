#!/usr/bin/env bash
# Installs what is missing, builds, and starts KALDEX, optionally on a data file:
#   ./scripts/run.sh [file.kdx]
# A relative file name is taken from the folder the command was typed in.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"

install_packages
build_kaldex
wait_for_packages

exec "$KALDEX_BUILD/bin/kaldex" "$@"
