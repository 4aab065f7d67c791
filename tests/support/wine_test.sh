#!/bin/sh
# Runs a Windows test program under Wine in a prefix copy and X display of its own, so that test
# programs running side by side share no registry, settings file or tray.
# Usage: wine_test.sh NAME PROGRAM.exe [ARGUMENT]...
set -eu
. "$(dirname "$0")/e2e_env.sh"
name=$1; program=$2; shift 2
e2e_init "$program" "$name"
trap 'e2e_cleanup; rmdir "$work" 2>/dev/null || true' EXIT INT TERM
e2e_display
e2e_prefix
wine "$exe" "$@"
