#!/usr/bin/env bash
# window_test.sh APP CHECK SCREENSHOT: runs APP in Xvfb for two seconds with a portrait screen, has it save
# its last frame, and checks the picture. Exit 77 (skipped) only when xvfb-run is not installed.
set -euo pipefail
app=$1
check=$2
screenshot=$3

if ! command -v xvfb-run >/dev/null; then
  echo "xvfb-run is not installed (scripts/deps installs xvfb): skipped"
  exit 77
fi
rm -f "$screenshot"
xvfb-run -a -s "-screen 0 720x1280x24" "$app" --frames 120 --screenshot "$screenshot"
"$check" "$screenshot"
