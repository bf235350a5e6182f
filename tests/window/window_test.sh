#!/usr/bin/env bash
# window_test.sh SCREENSHOT APP [ARGS...] -- CHECK [ARGS...]: runs APP in Xvfb with a square screen that
# holds a portrait and a landscape window, its arguments followed by SCREENSHOT, the file it saves its last
# frame in; while it runs, its window ("Pelmora Ludo") must carry an icon (xprop, from x11-utils). Then it
# checks the picture with CHECK, its arguments followed by SCREENSHOT. Exit 77 (skipped) only when xvfb-run
# or xprop is not installed.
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

for tool in xvfb-run xprop; do
  if ! command -v "$tool" >/dev/null; then
    echo "$tool is not installed (scripts/deps installs it): skipped"
    exit 77
  fi
done
# The icon is asked for until the program ends; its window shows for a few seconds.
run_in_xvfb() {
  rm -f "$screenshot" "$screenshot.marks"
  xvfb-run -a -s "-screen 0 1280x1280x24" bash -c '
    "$@" &
    app=$!
    icon="FAIL: the window has no icon"
    while kill -0 "$app" 2>/dev/null; do
      if xprop -name "Pelmora Ludo" -len 8 _NET_WM_ICON 2>/dev/null | grep -q "^_NET_WM_ICON(CARDINAL) = "; then
        icon="the window has its icon"
        break
      fi
      sleep 0.1
    done
    status=0
    wait "$app" || status=$?
    echo "$icon"
    [[ $status -eq 0 && $icon != FAIL* ]]' window_test "${app[@]}" "$screenshot" 2>&1 | tee "$log"
  return "${PIPESTATUS[0]}"
}
log=$(mktemp)
trap 'rm -f "$log"' EXIT
# xvfb-run -a picks a free display by a race: on a loaded machine the program has once found no display
# there at all. That, and only that, is tried once more.
if ! run_in_xvfb; then
  grep -q "window: no display" "$log" || exit 1
  echo "the virtual display was not there; once more"
  run_in_xvfb
fi
"${check[@]}" "$screenshot"
