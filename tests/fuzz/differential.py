#!/usr/bin/env python3
"""The differential test of the interpreter's caches: random programs
(program_generator.py), each run twice headless, once as is and once with
MORVEN_CACHES=0, must leave the same event log, text screen, output files, exit code
and standard error, byte for byte.

    differential.py [--count N] [--seed S] [--fixed K] [--jobs J] [--keep DIR] [--only SEED]

Programs 1..K (--fixed, default a quarter of N) have the seeds 1..K, the same in every
run; the others have seeds drawn from S (printed; random unless given), so that every
run also tries programs no run tried before. A difference prints the program's seed,
its listing and what differed, and keeps the program and both runs' files in --keep
(default: a directory under /tmp, printed). `--only SEED` runs one program and
prints what its runs showed. The summary counts how the programs ended.

Environment: MORVRUN and MORVEN_TOOL name the binaries (default build/morvrun and
build/morven).
"""
import argparse
import concurrent.futures
import difflib
import json
import os
import random
import shutil
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import program_generator  # noqa: E402

MORVRUN = os.environ.get("MORVRUN", "build/morvrun")
MORVEN_TOOL = os.environ.get("MORVEN_TOOL", "build/morven")
RUN_TIMEOUT = 60
MODES = {"cached": {}, "uncached": {"MORVEN_CACHES": "0"}}


class Run:
    """What one run of a program left: everything the comparison looks at."""

    def __init__(self, code, stderr, log, screen, files):
        self.code, self.stderr, self.log, self.screen, self.files = code, stderr, log, screen, files

    def artifacts(self):
        items = {"exit code": str(self.code).encode(), "standard error": self.stderr,
                 "event log": self.log, "screen text": self.screen}
        items.update({"file " + name: data for name, data in self.files.items()})
        return items

    def events(self):
        return [json.loads(line) for line in self.log.decode("utf-8", "replace").splitlines() if line.strip()]


def read(path):
    try:
        with open(path, "rb") as f:
            return f.read()
    except FileNotFoundError:
        return b"(missing)"


def run_program(program, work, mode):
    """Runs the compiled program in a directory of its own; returns a Run."""
    files_dir = os.path.join(work, mode)
    os.mkdir(files_dir)
    log = os.path.join(work, mode + ".jsonl")
    screen = os.path.join(work, mode + ".screen.txt")
    env = {k: v for k, v in os.environ.items()
           if k not in ("DISPLAY", "WAYLAND_DISPLAY", "MORVEN_CACHES") and not k.startswith("MORVEN_DRIVE_")}
    env.update({"MORVEN_HEADLESS": "1", "MORVEN_LOG": log, "MORVEN_SCREEN_TEXT": screen,
                "MORVEN_VIRTUAL_CLOCK": "1", "MORVEN_AUDIO": "none", "MORVEN_PRINTER": "none",
                "MORVEN_REGISTRY": os.path.join(work, mode + ".registry")})
    env.update(MODES[mode])
    try:
        proc = subprocess.run([os.path.abspath(MORVRUN), program], cwd=files_dir, env=env,
                              stdin=subprocess.DEVNULL, capture_output=True, timeout=RUN_TIMEOUT)
        code, stderr = proc.returncode, proc.stderr
    except subprocess.TimeoutExpired:
        code, stderr = "timeout after %d s" % RUN_TIMEOUT, b""
    files = {}
    for root, _dirs, names in os.walk(files_dir):
        for name in names:
            path = os.path.join(root, name)
            files[os.path.relpath(path, files_dir)] = read(path)
    return Run(code, stderr, read(log), read(screen), files)


def differences(first, second):
    """Descriptions of every artifact in which the two runs differ."""
    a, b = first.artifacts(), second.artifacts()
    found = []
    for name in sorted(set(a) | set(b)):
        left, right = a.get(name, b"(missing)"), b.get(name, b"(missing)")
        if left == right:
            continue
        diff = difflib.unified_diff(left.decode("utf-8", "replace").splitlines(),
                                    right.decode("utf-8", "replace").splitlines(),
                                    "cached", "uncached (MORVEN_CACHES=0)", lineterm="", n=2)
        found.append("%s differs:\n%s" % (name, "\n".join(list(diff)[:40])))
    return found


def outcome(run):
    """How the run ended: 'normal' (the program reached its last box), 'fatal' (a
    fatal error ended it), 'early' (exit code 0 before the last box without one: after
    an error in the silent mode the program jumped or fell past its end), or
    'other: ...'; with the loop passes and whether an error or warning was seen."""
    events = run.events()
    done = [e for e in events if e.get("event") == "box" and e.get("caption") == "done"]
    fatal = [e for e in events if e.get("event") == "box" and e.get("style") == 16]
    warnings = [e for e in events if e.get("event") == "box" and e.get("style") == 49]
    steps, last_error = 0, 0
    if done:
        fields = done[-1]["text"].split(";") + ["0", "0"]
        steps, last_error = (int(f) if f.strip().lstrip("-").isdigit() else 0 for f in fields[:2])
        kind = "normal"
    elif fatal:
        kind = "fatal"
    elif run.code == 0:
        kind = "early"
    else:
        kind = "other: exit %s %s" % (run.code, run.stderr.decode("utf-8", "replace").strip()[:200])
    return kind, steps, bool(last_error or warnings or fatal)


def check_program(seed, keep):
    """Generates, assembles and runs one program both ways; returns (seed, problems,
    outcome, where the program was kept or None)."""
    work = tempfile.mkdtemp(prefix="morven-diff-%d-" % seed)
    try:
        listing = program_generator.generate(seed)
        source = os.path.join(work, "prog.mva")
        program = os.path.join(work, "prog.mvc")
        with open(source, "w", encoding="utf-8") as f:
            f.write(listing)
        asm = subprocess.run([MORVEN_TOOL, "asm", source, program], capture_output=True)
        if asm.returncode != 0:
            problems = ["morven asm refused the program:\n" + asm.stderr.decode("utf-8", "replace")]
            return seed, problems, ("other: not assembled", 0, False), keep_work(work, keep, seed)
        runs = {mode: run_program(program, work, mode) for mode in MODES}
        problems = differences(runs["cached"], runs["uncached"])
        if isinstance(runs["cached"].code, str):
            problems.append("the program did not end: " + runs["cached"].code)
        kept = keep_work(work, keep, seed) if problems else None
        return seed, problems, outcome(runs["cached"]), kept
    finally:
        shutil.rmtree(work, ignore_errors=True)


def keep_work(work, keep, seed):
    target = os.path.join(keep, "seed-%d" % seed)
    shutil.rmtree(target, ignore_errors=True)
    shutil.copytree(work, target)
    return target


def seeds_for(count, fixed, run_seed):
    rng = random.Random(run_seed)
    return list(range(1, fixed + 1)) + [rng.randrange(1000, 2 ** 40) for _ in range(count - fixed)]


def show_one(seed):
    """Runs one program and prints its listing and what the cached run showed."""
    keep = tempfile.mkdtemp(prefix="morven-diff-one-")
    listing = program_generator.generate(seed)
    print(listing)
    _seed, problems, result, _kept = check_program(seed, keep)
    print("outcome:", result)
    for problem in problems:
        print(problem)
    return 1 if problems else 0


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--count", type=int, default=300)
    parser.add_argument("--fixed", type=int, default=None)
    parser.add_argument("--seed", type=int, default=None)
    parser.add_argument("--jobs", type=int, default=min(2, os.cpu_count() or 1))
    parser.add_argument("--keep", default=None)
    parser.add_argument("--only", type=int, default=None)
    args = parser.parse_args()
    if args.only is not None:
        return show_one(args.only)

    run_seed = args.seed if args.seed is not None else random.SystemRandom().randrange(2 ** 32)
    fixed = min(args.count, args.count // 4 if args.fixed is None else args.fixed)
    keep = args.keep or tempfile.mkdtemp(prefix="morven-diff-kept-")
    os.makedirs(keep, exist_ok=True)
    print("differential test: %d programs, %d with the seeds 1 to %d, %d with seeds drawn from run seed %d"
          % (args.count, fixed, fixed, args.count - fixed, run_seed), flush=True)

    failures = []
    tally = {}
    odd_ends = []
    steps = []
    with_errors = 0
    with concurrent.futures.ThreadPoolExecutor(max_workers=args.jobs) as pool:
        for seed, problems, (kind, loop_passes, errors), kept in pool.map(
                lambda s: check_program(s, keep), seeds_for(args.count, fixed, run_seed)):
            tally[kind] = tally.get(kind, 0) + 1
            if kind.startswith("other"):
                odd_ends.append(seed)
            steps.append(loop_passes)
            with_errors += errors
            if problems:
                failures.append(seed)
                print("\n==== program with seed %d (run seed %d): cached and uncached runs differ ===="
                      % (seed, run_seed))
                print(program_generator.generate(seed))
                print("\n".join(problems))
                print("kept in %s; again: %s --only %d" % (kept, sys.argv[0], seed), flush=True)

    steps.sort()
    print("\n%d programs compared, %d differ" % (args.count, len(failures)))
    for kind in sorted(tally):
        print("  %-8s %5d (%.0f %%)" % (kind, tally[kind], 100.0 * tally[kind] / args.count))
    print("  with a warning or an error: %d; loop passes per program: median %d, max %d, total %d"
          % (with_errors, steps[len(steps) // 2], steps[-1], sum(steps)))
    if odd_ends:
        # a crash, a feature not available, a broken script: the same both ways, but
        # a fault all the same (of the runtime or of the generator)
        print("ended otherwise, which the generator does not mean to cause: seeds %s (run seed %d)"
              % (" ".join(map(str, odd_ends)), run_seed))
    if failures:
        print("differing seeds: %s (run seed %d)" % (" ".join(map(str, failures)), run_seed))
    if failures or odd_ends:
        return 1
    if not args.keep:
        shutil.rmtree(keep, ignore_errors=True)
    return 0


if __name__ == "__main__":
    sys.exit(main())
