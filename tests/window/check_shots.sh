#!/usr/bin/env bash
# check_shots.sh SCREENSHOT_CHECK LIST: checks each picture LIST names (lines "NAME [MODE]", the pictures
# NAME.png beside LIST) with screenshot_check in its mode, and names every one that fails. Status 1 when
# one failed or LIST names none.
set -uo pipefail
check=$1
list=$2
folder=$(dirname "$list")
failed=()
count=0
while read -r name mode; do
  count=$((count + 1))
  # shellcheck disable=SC2086 # no mode: the splash's own check
  if ! "$check" $mode "$folder/$name.png"; then
    failed+=("$name")
  fi
done <"$list"
if [[ $count -eq 0 ]]; then
  echo "FAIL: $list names no picture"
  exit 1
fi
if [[ ${#failed[@]} -gt 0 ]]; then
  echo "FAIL: ${#failed[@]} of $count pictures: ${failed[*]}"
  exit 1
fi
echo "all $count pictures passed"
