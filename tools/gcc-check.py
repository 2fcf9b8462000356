#!/usr/bin/env python3
"""Compiles sources one by one with GCC (syntax only), without precompiled
headers and unity batches, so that a file that does not include what it
uses stops here as it would stop a GCC build.

    tools/gcc-check.py                  # every source of the tree
    tools/gcc-check.py <file>...        # those files (a header: the sources that include it by name)
    tools/gcc-check.py --since <rev>    # the files changed since the git revision <rev>

The build folder is build-gcc-check (QEL_BUILD_DIR moves it), configured for
GCC once; QEL_JOBS sets how many files compile at once (default: all cores).
Every source of the tree takes over an hour on two cores: far more than a
test run can spend, which is why the tests read the includes instead
(tools/check-own-includes.py).
"""
import json
import os
import pathlib
import re
import shlex
import subprocess
import sys
from concurrent.futures import ThreadPoolExecutor

ROOT = pathlib.Path(__file__).resolve().parent.parent


def configure(build):
    if not (build / "build.ninja").exists():
        env = dict(os.environ, CC="gcc", CXX="g++")
        subprocess.run(["cmake", "-S", str(ROOT), "-B", str(build), "-G", "Ninja", "-DCMAKE_BUILD_TYPE=RelWithDebInfo",
                        "-DQEL_UNITY_BUILD=OFF", "-DQEL_PRECOMPILED_HEADERS=OFF",
                        "-DCMAKE_EXPORT_COMPILE_COMMANDS=ON"], check=True, env=env, stdout=subprocess.DEVNULL)
    # The moc files some sources include.
    targets = subprocess.run(["ninja", "-C", str(build), "-t", "targets", "all"], check=True, capture_output=True,
                             text=True).stdout
    autogen = sorted({line.split(":")[0] for line in targets.splitlines() if line.split(":")[0].endswith("_autogen")})
    subprocess.run(["ninja", "-C", str(build)] + autogen, check=True, stdout=subprocess.DEVNULL)


def syntax_command(entry):
    args = shlex.split(entry["command"])
    kept = []
    skip = False
    for arg in args:
        if skip:
            skip = False
        elif arg in ("-o", "-MF", "-MT", "-MQ"):
            skip = True
        elif arg not in ("-c", "-MD"):
            kept.append(arg)
    return kept[:1] + ["-fsyntax-only"] + kept[1:]


def includers(header, sources):
    """The sources that include the header by its name in the tree."""
    name = header.relative_to(ROOT).as_posix()
    pattern = re.compile(rf'#\s*include\s*"(?:{re.escape(name)}|{re.escape(header.name)})"')
    # Generated sources (moc) are made by the build, which this check does not
    # run: one not made yet includes no header of the tree.
    return [s for s in sources
            if s.exists() and pattern.search(s.read_text(encoding="utf-8", errors="replace"))]


def main(argv):
    build = pathlib.Path(os.environ.get("QEL_BUILD_DIR", ROOT / "build-gcc-check")).resolve()
    configure(build)
    entries = {pathlib.Path(e["file"]).resolve(): e for e in
               json.loads((build / "compile_commands.json").read_text(encoding="utf-8"))}
    sources = sorted(entries)
    if argv[:1] == ["--since"]:
        changed = subprocess.run(["git", "-C", str(ROOT), "diff", "--name-only", argv[1]], check=True,
                                 capture_output=True, text=True).stdout.split()
        names = [ROOT / name for name in changed if name.endswith((".cpp", ".h")) and (ROOT / name).exists()]
    else:
        names = [pathlib.Path(name).resolve() for name in argv]
    if names:
        wanted = set()
        for name in names:
            wanted.update([name] if name.suffix == ".cpp" else includers(name, sources))
        sources = sorted(s for s in wanted if s in entries)

    def compile_one(source):
        entry = entries[source]
        run = subprocess.run(syntax_command(entry), cwd=entry["directory"], capture_output=True, text=True)
        return source, run.returncode, run.stderr

    failed = 0
    jobs = int(os.environ.get("QEL_JOBS", os.cpu_count() or 1))
    with ThreadPoolExecutor(jobs) as pool:
        for source, status, said in pool.map(compile_one, sources):
            if status != 0 or "warning:" in said:
                print(said, end="")
            failed += status != 0
    print(f"{len(sources)} files compiled alone with GCC, {failed} failed")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
