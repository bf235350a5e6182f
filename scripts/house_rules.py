#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""The house rules the build checks, over every C++ file of a source tree (scripts/check runs it).

- Includes point down the layers: engine < core < net < match < lobby, account < app; lobby and account
  never include each other; engine/testing is included only from tests/, bench/ and tools/.
- Every file is as `clang-format` (the tree's .clang-format) would write it.
- Only engine/time and app/ read the wall clock (system_clock, steady_clock, time()).

Prints one line per finding, `file:line: what`, and exits 1 when there is any.
Usage: house_rules.py [ROOT] (default: the tree this script is in).
"""

import os
import re
import shutil
import subprocess
import sys
from concurrent.futures import ThreadPoolExecutor

SOURCE_SUFFIXES = (".h", ".hpp", ".cpp", ".cc", ".c")
# Build output and installed packages are not the tree's own code; hidden folders (.git, .cache) neither.
SKIPPED_FOLDERS = {"build", "node_modules"}

TESTING = "engine/testing"
# What each product layer may include. tests/, bench/ and tools/ may include anything.
ALLOWED = {
    "engine": {"engine"},
    TESTING: {"engine", TESTING},
    "core": {"engine", "core"},
    "net": {"engine", "core", "net"},
    "match": {"engine", "core", "net", "match"},
    "lobby": {"engine", "core", "net", "match", "lobby"},
    "account": {"engine", "core", "net", "match", "account"},
    "app": {"engine", "core", "net", "match", "lobby", "account", "app"},
}
LAYER_ORDER = ["engine", "core", "net", "match", "lobby", "account", "app"]
FREE = {"tests", "bench", "tools"}

# The folders that may read the wall clock: the engine's clocks and the desktop host's frame loop.
CLOCK_FOLDERS = ("engine/time/", "app/")
CLOCK_READ = re.compile(r"\b(system_clock|steady_clock)\b|(?<![\w.>])time\s*\(")
# engine/time/MachineClock.h is for what waits on another process (tools/, tests/, bench/); the app's own
# layers never read it.
PRODUCT_CLOCK_READ = re.compile(CLOCK_READ.pattern + r"|\b(?P<machine>MachineClock)\b")
INCLUDE = re.compile(r'^[ \t]*#[ \t]*include[ \t]*[<"]([^>"\n]+)[>"]', re.MULTILINE)


def layer_of(path):
    """The layer a repository path belongs to, or None for a path outside every layer."""
    if path == TESTING or path.startswith(TESTING + "/"):
        return TESTING
    top = path.split("/", 1)[0]
    if top in ALLOWED or top in FREE:
        return top
    return None


def blank_comments_and_literals(text):
    """The text with comments and the insides of string and character literals blanked, lines kept in
    place. The paths of #include lines stay, so that includes are read from the same text."""
    out = []
    i, n = 0, len(text)
    line_start = True
    while i < n:
        c = text[i]
        if line_start and c in " \t":
            out.append(c)
            i += 1
            continue
        if line_start and c == "#":
            end = text.find("\n", i)
            end = n if end < 0 else end
            directive = text[i:end]
            if re.match(r"#\s*include\b", directive):
                comment = directive.find("//")
                if comment >= 0 and '"' not in directive[comment:]:
                    directive = directive[:comment]
                out.append(directive.ljust(end - i))
                i = end
                continue
        line_start = c == "\n"
        if text.startswith("//", i):
            end = text.find("\n", i)
            end = n if end < 0 else end
            out.append(" " * (end - i))
            i = end
        elif text.startswith("/*", i):
            end = text.find("*/", i + 2)
            end = n if end < 0 else end + 2
            out.append(re.sub(r"[^\n]", " ", text[i:end]))
            i = end
        elif text.startswith('R"', i) and starts_raw_string(text, i):
            open_paren = text.find("(", i + 2)
            delimiter = text[i + 2:open_paren] if open_paren >= 0 else ""
            close = text.find(")" + delimiter + '"', open_paren + 1) if open_paren >= 0 else -1
            end = n if close < 0 else close + len(delimiter) + 2
            out.append('R"' + re.sub(r"[^\n]", " ", text[i + 2:end - 1]) + '"')
            i = end
        elif c == "'" and in_number(text, i):
            out.append(c)
            i += 1
        elif c in "\"'":
            j = i + 1
            while j < n and text[j] != c and text[j] != "\n":
                j += 2 if text[j] == "\\" else 1
            end = min(j + 1, n)
            out.append(c + " " * max(0, end - i - 2) + (text[end - 1] if end - i >= 2 else ""))
            i = end
        else:
            out.append(c)
            i += 1
    return "".join(out)


def starts_raw_string(text, i):
    """Whether the R at i opens a raw string literal: R"...", or one of u8R, uR, UR, LR."""
    start = i
    for prefix in ("u8", "u", "U", "L"):
        if text.endswith(prefix, 0, i):
            start = i - len(prefix)
            break
    return start == 0 or not (text[start - 1].isalnum() or text[start - 1] == "_")


def in_number(text, i):
    """Whether the quote at i is a digit separator (3'600'000)."""
    start = i
    while start > 0 and (text[start - 1].isalnum() or text[start - 1] in "_'"):
        start -= 1
    return start < i and text[start].isdigit()


def line_at(text, offset):
    return text.count("\n", 0, offset) + 1


def include_findings(root, path, code):
    own = layer_of(path)
    if own is None or own in FREE:
        return []
    findings = []
    for match in INCLUDE.finditer(code):
        target = match.group(1)
        if layer_of(target) is None:
            # An include by a path relative to the file, else a library's header.
            relative = os.path.normpath(os.path.join(os.path.dirname(path), target))
            if os.path.isfile(os.path.join(root, relative)):
                target = relative
        included = layer_of(target)
        if included is None or included in ALLOWED[own]:
            continue
        if included == TESTING:
            why = "engine/testing is for tests/, bench/ and tools/ only"
        else:
            allowed = [layer for layer in LAYER_ORDER + [TESTING] if layer in ALLOWED[own]]
            why = f"{own}/ may include {', '.join(allowed)} only"
        findings.append(f'{path}:{line_at(code, match.start())}: includes "{match.group(1)}": {why}')
    return findings


def clock_findings(path, code):
    if path.startswith(CLOCK_FOLDERS):
        return []
    own = layer_of(path)
    pattern = PRODUCT_CLOCK_READ if own in ALLOWED else CLOCK_READ
    findings = []
    for match in pattern.finditer(code):
        line = line_at(code, match.start())
        if match.groupdict().get("machine"):
            findings.append(f"{path}:{line}: reads the machine clock (MachineClock): the app's layers run on the "
                            "engine clock (engine/time/Clock.h)")
            continue
        what = match.group(1) or "time()"
        findings.append(f"{path}:{line}: reads the wall clock ({what}) outside engine/time and app/: use the "
                        "engine clock, WallClock for the date, MachineClock to wait on another process")
    return findings


def format_findings(root, paths):
    clang_format = shutil.which("clang-format")
    if clang_format is None:
        return ["clang-format is not installed (scripts/deps installs it)"]
    batches = [paths[i:i + 40] for i in range(0, len(paths), 40)]

    def run(batch):
        return subprocess.run([clang_format, "--dry-run", "--Werror", *batch], cwd=root, capture_output=True,
                              text=True)

    violation = re.compile(r"^(.+?):(\d+):\d+: (?:error|warning): code should be clang-formatted", re.MULTILINE)
    findings = []
    with ThreadPoolExecutor(max_workers=os.cpu_count() or 4) as pool:
        for result in pool.map(run, batches):
            lines = {}
            for match in violation.finditer(result.stderr):
                lines.setdefault(match.group(1), []).append(int(match.group(2)))
            for path, numbers in lines.items():
                numbers = sorted(set(numbers))
                for number in numbers[:5]:
                    findings.append(f"{path}:{number}: not as clang-format writes it (clang-format -i {path})")
                if len(numbers) > 5:
                    findings.append(f"{path}: and {len(numbers) - 5} more lines clang-format would change")
            if result.returncode != 0 and not lines:
                findings.append(f"clang-format failed: {result.stderr.strip()}")
    return findings


def sources(root):
    found = []
    for folder, subfolders, files in os.walk(root):
        subfolders[:] = sorted(f for f in subfolders if not f.startswith(".") and f not in SKIPPED_FOLDERS)
        for name in sorted(files):
            if name.endswith(SOURCE_SUFFIXES):
                found.append(os.path.relpath(os.path.join(folder, name), root).replace(os.sep, "/"))
    return found


def main():
    root = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), ".."))
    paths = sources(root)
    findings = []
    for path in paths:
        with open(os.path.join(root, path), encoding="utf-8", errors="replace") as file:
            code = blank_comments_and_literals(file.read())
        findings += include_findings(root, path, code)
        findings += clock_findings(path, code)
    findings += format_findings(root, paths)
    for finding in findings:
        print(finding)
    if findings:
        print(f"house rules: {len(findings)} finding(s) in {len(paths)} files")
        return 1
    print(f"house rules: {len(paths)} files clean")
    return 0


if __name__ == "__main__":
    sys.exit(main())
