#!/usr/bin/env bash
# scripts/house_rules.py on a copy of the tree: the copy passes as it is, with code each rule allows planted
# in it too, and fails with every planted fault reported at its file and line, and nothing else.
# Usage: check_test.sh SOURCE_DIR
set -euo pipefail
source_dir=$1
copy=$(mktemp -d)
trap 'rm -rf "$copy"' EXIT
tar -C "$source_dir" --exclude=./build --exclude=./.git --exclude=./.cache -cf - . | tar -C "$copy" -xf -

# Writes each file of a table (path|content, \n for a new line) into the copy.
plant() {
  while IFS='|' read -r path content; do
    [ -n "$path" ] || continue
    mkdir -p "$copy/$(dirname "$path")"
    printf '%b\n' "$content" >"$copy/$path"
  done
}

# Allowed by the rules: a clock read in engine/time, tests that include anything and wait on the machine
# clock, a product file naming a clock only in a comment and a string.
plant <<'TABLE'
engine/time/PlantedClock.cpp|#include <chrono>\n\nconst auto kNow = std::chrono::steady_clock::now();
tests/PlantedTest.cpp|#include "app/Screens.h"\n#include "engine/testing/Harness.h"\n#include "engine/time/MachineClock.h"\n\nconst auto kNow = engine::MachineClock::now();
lobby/PlantedNote.cpp|#include "match/GameScreen.h"\n\n// Not steady_clock: the engine clock.\nconst char* kText = "time(";
TABLE
if ! output=$(python3 "$copy/scripts/house_rules.py" "$copy" 2>&1); then
  echo "FAIL: the tree with allowed code planted in it does not pass:"
  echo "$output"
  exit 1
fi

# Faults, each with the finding it must give (file:line: and what).
faults=$(
  cat <<'TABLE'
core/PlantedUp.cpp|// SPDX-License-Identifier: MIT\n#include "engine/base/Log.h"\n#include "net/ServerManager.h"|core/PlantedUp.cpp:3: includes "net/ServerManager.h"
engine/PlantedTests.cpp|#include "tests/net/HubFixture.h"|engine/PlantedTests.cpp:1: includes "tests/net/HubFixture.h"
lobby/PlantedSideways.cpp|#include "account/Account.h"|lobby/PlantedSideways.cpp:1: includes "account/Account.h"
account/PlantedSideways.cpp|#include "lobby/LobbyController.h"|account/PlantedSideways.cpp:1: includes "lobby/LobbyController.h"
app/PlantedHarness.cpp|#include "engine/testing/Harness.h"|app/PlantedHarness.cpp:1: includes "engine/testing/Harness.h": engine/testing is for tests/, bench/ and tools/ only
match/PlantedFormat.cpp|// SPDX-License-Identifier: MIT\nint  Planted( ) {return 0;}|match/PlantedFormat.cpp:2: not as clang-format writes it
net/PlantedClock.cpp|#include <chrono>\n\nconst auto kLater = std::chrono::milliseconds(1'000) + std::chrono::steady_clock::now();|net/PlantedClock.cpp:3: reads the wall clock (steady_clock)
core/PlantedTime.cpp|#include <ctime>\n\nconst auto kNow = std::time(nullptr);|core/PlantedTime.cpp:3: reads the wall clock (time())
tools/PlantedClock.cpp|#include <chrono>\n\nconst auto kNow = std::chrono::system_clock::now();|tools/PlantedClock.cpp:3: reads the wall clock (system_clock)
match/PlantedMachine.cpp|#include "engine/time/MachineClock.h"|match/PlantedMachine.cpp:1: reads the machine clock (MachineClock)
TABLE
)
plant <<<"$(cut -d'|' -f1,2 <<<"$faults")"
if output=$(python3 "$copy/scripts/house_rules.py" "$copy" 2>&1); then
  echo "FAIL: the tree with faults planted in it passes:"
  echo "$output"
  exit 1
fi
echo "$output"
status=0
while IFS='|' read -r _ _ expected; do
  if ! grep -qF -- "$expected" <<<"$output"; then
    echo "FAIL: not reported: $expected"
    status=1
  fi
done <<<"$faults"
planted=$(cut -d'|' -f1 <<<"$faults")
while read -r finding; do
  if ! grep -qxF -- "${finding%%:*}" <<<"$planted"; then
    echo "FAIL: reported beyond the planted faults: $finding"
    status=1
  fi
done < <(grep -v '^house rules:' <<<"$output")
exit $status
