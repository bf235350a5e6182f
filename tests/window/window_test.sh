#!/usr/bin/env bash
# window_test.sh SCREENSHOT APP [ARGS...] -- CHECK [ARGS...]: runs APP in Xvfb with a square screen that
# holds a portrait and a landscape window, its
# arguments followed by SCREENSHOT, the file it saves its last frame in, then checks the picture with CHECK,
# its arguments followed by SCREENSHOT. Exit 77 (skipped) only when xvfb-run is not installed.
set -euo pipefail
screenshot=$1
shift
app=()
while [[ $# -gt 0 && $1 != -- ]]; do
  app+=("$1")
  shift
done
shift
check=("$@")

if ! command -v xvfb-run >/dev/null; then
  echo "xvfb-run is not installed (scripts/deps installs xvfb): skipped"
  exit 77
fi
rm -f "$screenshot" "$screenshot.marks"
xvfb-run -a -s "-screen 0 1280x1280x24" "${app[@]}" "$screenshot"
"${check[@]}" "$screenshot"
