"""The benchmark suite: every benchmark run by morvrun and by its peers in paired
rounds, and (with `callgrind`) morvrun's instructions per iteration.

A round runs morvrun and then each peer once, one right after the other, so that
the load of a shared machine falls on both sides of a pair alike. Each pair gives
one ratio (the peer's rate over morvrun's); the table shows the median of these
ratios and every program's best rate. The time of the same interpreter running a
program without work (its start-up), measured right before in the same round, is
taken off every run, so a rate counts the benchmark's own work only; the start-up
benchmark measures that start-up itself. Before the rounds, each program's count is
fitted so that its work takes a quarter of a second or more (see `calibrated`). A
run's time is the processor time its processes used, unless `--clock wall` asks for
the wall clock (on a quiet machine: the whole processes as a user waits for them).

usage: suite.py run --build DIR [--rounds K] [--scale F] [--clock cpu|wall] [NAME...]
       suite.py callgrind --build DIR [--scale F] [NAME...]
       suite.py list
"""
import argparse
import os
import re
import resource
import shutil
import statistics
import subprocess
import sys
import tempfile
import time
from dataclasses import dataclass

BENCH = os.path.dirname(os.path.abspath(__file__))
PYTHON = "/usr/bin/python3"  # the system's interpreter: the one python3-dbf belongs to
SMALL_NUMBER_LIMIT = 10_000_000  # the first number with eight digits


@dataclass
class Program:
    """How one interpreter runs a benchmark. Commands are argument lists with the
    fields {morvrun}, {mvc} (the benchmark's compiled program), {empty_mvc},
    {bench}, {count} and {start}; every command runs in a fresh scratch directory."""
    name: str
    run: list
    empty: list
    prepare: list = None  # run untimed before `run`, in the same directory
    share: float = 1      # the part of the benchmark's count this program starts from


@dataclass
class Benchmark:
    name: str
    what: str
    unit: str          # what `count` counts: iterations, records, starts
    count: int         # per run at scale 1
    source: str        # morvrun's program (bench/NAME.mva)
    programs: list
    start: int = 0     # the counter's first value (B&)
    limit: int = None  # the count must stay below this (numbers stay small)
    repeated: bool = False  # the start-up: `count` runs of `run`, nothing taken off
    counted: bool = True    # `source` counts with N& (not so a scan: `prepare` made its table)
    growth: int = 64        # how far a fast program's count may grow (a power of two)
    # Variants of `source` by name: the number of filler lines its "; FILLER" line
    # becomes. Each variant's program is the field {mvc_NAME}.
    variants: dict = None


def interpreter_benchmark(name, what, count, stem, start=0, limit=None):
    """A benchmark of the interpreter core: stem.mva, stem.yab and stem.py do the
    same work per iteration and take the count (and the start) as arguments."""
    extra = ["{count}"] + (["{start}"] if start else [])
    return Benchmark(name, what, "iterations", count, stem + ".mva", [
        Program("morvrun", ["{morvrun}", "{mvc}"], ["{morvrun}", "{empty_mvc}"]),
        Program("yabasic", ["yabasic", "{bench}/%s.yab" % stem] + extra,
                ["yabasic", "{bench}/empty.yab"]),
        Program("python3", [PYTHON, "{bench}/%s.py" % stem] + extra,
                [PYTHON, "{bench}/empty.py"]),
    ], start=start, limit=limit)


def table_benchmark(name, what, count, phase, prepare=None):
    """A benchmark of the dBase engine: morvrun's dbase_PHASE.mva against
    python3-dbf (dbase_peer.py) and SQLite's shell (dbase_sqlite.sh)."""
    def peer(name, command, share=1):
        return Program(name, command + [phase, "{count}", "0"], command + ["empty", "{count}", "0"],
                       command + [prepare, "{count}", "0"] if prepare else None, share)
    morvrun_prepare = ["{morvrun}", "{prepare_mvc}"] if prepare else None
    return Benchmark(name, what, "records", count, "dbase_%s.mva" % phase, [
        Program("morvrun", ["{morvrun}", "{mvc}"], ["{morvrun}", "{empty_mvc}"], morvrun_prepare),
        peer("python3-dbf", [PYTHON, "{bench}/dbase_peer.py"], share=1 / 20),  # some 20 000 records/s
        peer("sqlite3", ["bash", "{bench}/dbase_sqlite.sh"]),
    ], counted=prepare is None, growth=8)  # each round writes the table anew


def distance_benchmark(name, what, count, stem):
    """The same work with its jump target 10 lines and 30 000 lines away: the cost of
    a jump or a skipped block must not grow with the distance. The far program is
    shown against the near one (far/near: the far rate over the near rate)."""
    return Benchmark(name, what, "iterations", count, stem + ".mva", [
        Program("near", ["{morvrun}", "{mvc_near}"], ["{morvrun}", "{empty_mvc}"]),
        Program("far", ["{morvrun}", "{mvc_far}"], ["{morvrun}", "{empty_mvc}"]),
    ], variants={"near": 10, "far": 30_000})


BENCHMARKS = [
    Benchmark("startup", "a headless run of an empty program", "starts", 20, "empty.mva", [
        Program("morvrun", ["{morvrun}", "{empty_mvc}"], None),
        Program("yabasic", ["yabasic", "{bench}/empty.yab"], None),
        Program("python3", [PYTHON, "{bench}/empty.py"], None),
    ], repeated=True),
    interpreter_benchmark("loop", "arithmetic, remainder, array, string and call (loop.mva)",
                          300_000, "loop"),
    interpreter_benchmark("counter", "WHILE @LT / LET @ADD, numbers below eight digits",
                          2_000_000, "counter", limit=SMALL_NUMBER_LIMIT),
    interpreter_benchmark("counter8", "the counter from 10000000: eight digits and more",
                          2_000_000, "counter", start=SMALL_NUMBER_LIMIT),
    interpreter_benchmark("strings", "append a character, take the length, empty at 200",
                          1_000_000, "strings"),
    interpreter_benchmark("calls", "a procedure call with a long, a string and a float",
                          500_000, "calls"),
    interpreter_benchmark("arrays", "store and read an element of a 1000-element array",
                          1_000_000, "arrays"),
    distance_benchmark("jump", "GOSUB and RETURN to a label 10 and 30 000 lines away",
                       100_000, "jump"),
    distance_benchmark("skip", "a false block IF skipped over 10 and 30 000 lines",
                       100_000, "skip"),
    table_benchmark("dbase_append", "append records (four fields) to a new table",
                    200_000, "append"),
    table_benchmark("dbase_scan", "every record in file order, one field read",
                    200_000, "scan", prepare="append"),
]
BY_NAME = {b.name: b for b in BENCHMARKS}

# Benchmark programs count with N& and start at B&; the suite replaces their values.
COUNT_LINE = re.compile(r"^LET (N|B)& = \d+$", re.M)
FILLER_LINE = re.compile(r"^; FILLER$", re.M)


def compile_program(morven, source, values, out, filler=0):
    """Assembles bench/SOURCE with the lines `LET N& = ...`/`LET B& = ...` set to
    `values` (a dict by variable letter) and its line `; FILLER` made `filler` plain
    statements, into OUT."""
    with open(os.path.join(BENCH, source), encoding="latin-1") as f:
        text = f.read()
    text = FILLER_LINE.sub(lambda m: "\n".join(["LET F& = 0"] * filler), text)
    found = set()

    def replace(match):
        found.add(match.group(1))
        return "LET %s& = %d" % (match.group(1), values[match.group(1)])
    text = COUNT_LINE.sub(lambda m: replace(m) if m.group(1) in values else m.group(0), text)
    if found != set(values):
        sys.exit("%s has no line LET %s& = <number>" % (source, "/".join(sorted(set(values) - found))))
    listing = out[:-4] + ".mva"
    with open(listing, "w", encoding="latin-1") as f:
        f.write(text)
    subprocess.run([morven, "asm", listing, out], check=True, stdout=subprocess.DEVNULL)
    return out


class Workshop:
    """The scratch directory of one invocation: the compiled programs, and a fresh
    directory for every run."""

    def __init__(self, build):
        self.build = os.path.abspath(build)
        self.root = tempfile.mkdtemp(prefix="morven-bench-")
        self.compiled = {}

    def close(self):
        shutil.rmtree(self.root, ignore_errors=True)

    def mvc(self, source, count=None, start=0, filler=0):
        values = {} if count is None else {"N": count}
        if start:
            values["B"] = start
        key = (source, count, start, filler)
        if key not in self.compiled:
            out = os.path.join(self.root, "%s-%s-%d-%d.mvc" % (source[:-4], count, start, filler))
            self.compiled[key] = compile_program(os.path.join(self.build, "morven"), source, values, out, filler)
        return self.compiled[key]

    def fields(self, bench, count):
        fields = {"morvrun": os.path.join(self.build, "morvrun"), "bench": BENCH,
                  "count": str(count), "start": str(bench.start),
                  "empty_mvc": self.mvc("dbase_empty.mva" if bench.unit == "records" else "empty.mva")}
        if bench.variants:
            for variant, filler in bench.variants.items():
                fields["mvc_" + variant] = self.mvc(bench.source, count, bench.start, filler)
        elif not bench.repeated:
            fields["mvc"] = self.mvc(bench.source, count if bench.counted else None, bench.start)
        if bench.unit == "records":
            fields["prepare_mvc"] = self.mvc("dbase_append.mva", count)
        return fields

    def directory(self):
        work = tempfile.mkdtemp(dir=self.root)
        shutil.copy(os.path.join(BENCH, "dbase.str"), work)
        return work


def environment():
    env = dict(os.environ)
    env["MORVEN_HEADLESS"] = "1"
    env["MORVEN_ERROR_EXIT"] = "9"  # a fatal error in a benchmark program fails the run
    for name in ("MORVEN_LOG", "MORVEN_INPUT", "MORVEN_SNAPSHOT", "MORVEN_SCREEN_TEXT"):
        env.pop(name, None)
    return env


ENV = environment()


def execute(template, fields, cwd):
    command = [part.format(**fields) for part in template]
    subprocess.run(command, check=True, cwd=cwd, env=ENV, stdout=subprocess.DEVNULL)


def processor_seconds():
    """User and system time of every finished child process (and theirs) so far."""
    usage = resource.getrusage(resource.RUSAGE_CHILDREN)
    return usage.ru_utime + usage.ru_stime


# What a run's time is: the processor time its processes used (the default: on a
# shared machine the time spent waiting for a core does not count), or the wall clock.
CLOCKS = {"cpu": processor_seconds, "wall": time.perf_counter}
clock = CLOCKS["cpu"]


def timed(template, fields, cwd, times=1):
    start = clock()
    for _ in range(times):
        execute(template, fields, cwd)
    return clock() - start


def measure(workshop, bench, program, fields, count):
    """Seconds one program takes for the benchmark's work in a fresh directory."""
    work = workshop.directory()
    try:
        if bench.repeated:
            return timed(program.run, fields, work, count)
        if program.prepare:
            execute(program.prepare, fields, work)
        base = timed(program.empty, fields, work)
        return max(timed(program.run, fields, work) - base, 1e-6)
    finally:
        shutil.rmtree(work, ignore_errors=True)


def scaled(bench, scale):
    count = max(1, round(bench.count * scale))
    if bench.limit is not None and bench.start + count >= bench.limit:
        sys.exit("%s: %d iterations would reach %d; keep the scale below %.2f" %
                 (bench.name, count, bench.limit, (bench.limit - 1 - bench.start) / bench.count))
    return count


def spaced(number):
    return format(number, ",.0f").replace(",", " ")


def show_rate(bench, rate):
    if bench.repeated:
        return "%10.2f ms/start" % (1000 / rate)
    return "%13s %-5s" % (spaced(rate), "rec/s" if bench.unit == "records" else "it/s")


TARGET = 0.25  # seconds of work a run should take at least


def calibrated(workshop, bench, program, count):
    """The count this program runs in the rounds: its share of the benchmark's count,
    doubled (up to the benchmark's `growth` times) while its work takes under TARGET
    seconds, so that the start-up's jitter stays small beside the work. These runs
    also warm the caches."""
    limit = bench.limit if bench.limit is not None else float("inf")
    count = max(1, round(count * program.share))
    for _ in range(bench.growth.bit_length() - 1):
        if bench.start + 2 * count >= limit:
            break
        if measure(workshop, bench, program, workshop.fields(bench, count), count) >= TARGET:
            break
        count *= 2
    return count


def run_benchmark(workshop, bench, rounds, scale):
    base = scaled(bench, scale)
    counts = {p.name: base if bench.repeated else calibrated(workshop, bench, p, base)
              for p in bench.programs}
    rates = {p.name: [] for p in bench.programs}
    for _ in range(rounds):
        for program in bench.programs:
            count = counts[program.name]
            fields = workshop.fields(bench, count)
            rates[program.name].append(count / measure(workshop, bench, program, fields, count))
    reference = bench.programs[0].name
    print("%s: %s" % (bench.name, bench.what))
    for program in bench.programs:
        own, count = rates[program.name], counts[program.name]
        line = "  %-12s %s  %13s %s per run" % (
            program.name, show_rate(bench, max(own)), spaced(count), bench.unit)
        if program.name != reference:
            ratios = sorted(p / m for m, p in zip(rates[reference], own))
            line += "   %s/%s %6.2fx (pairs %.2f-%.2f)" % (
                program.name, reference, statistics.median(ratios), ratios[0], ratios[-1])
        print(line)
        if count / max(own) < 0.02:
            print("  note: %s worked under 20 ms a run; a larger --scale gives steadier figures" % program.name)
    sys.stdout.flush()


CALLGRIND_SHARE = 20  # callgrind runs a twentieth of the timed count (and twice that)
TOTALS = re.compile(r"^(?:summary|totals): (\d+)", re.M)


def instructions(workshop, template, fields, prepare=None):
    """Instructions morvrun executes for one run under callgrind."""
    work = workshop.directory()
    try:
        if prepare:
            execute(prepare, fields, work)
        out = os.path.join(work, "callgrind.out")
        command = ["valgrind", "--tool=callgrind", "--callgrind-out-file=" + out]
        subprocess.run(command + [part.format(**fields) for part in template], check=True, cwd=work,
                       env=ENV, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        with open(out) as f:
            return int(TOTALS.search(f.read()).group(1))
    finally:
        shutil.rmtree(work, ignore_errors=True)


def callgrind_benchmark(workshop, bench, scale):
    """morvrun's instructions per iteration: runs with N and 2N iterations, the
    difference divided by N, so that start-up and the end of the run cancel out."""
    morvrun = bench.programs[0]
    if bench.repeated:
        total = instructions(workshop, morvrun.run, workshop.fields(bench, 1))
        print("%-13s %14s instructions per start" % (bench.name, spaced(total)))
        return
    n = max(1, scaled(bench, scale) // CALLGRIND_SHARE)
    scaled(bench, scale * 2 / CALLGRIND_SHARE)  # 2N must keep the numbers small too
    once = instructions(workshop, morvrun.run, workshop.fields(bench, n), morvrun.prepare)
    twice = instructions(workshop, morvrun.run, workshop.fields(bench, 2 * n), morvrun.prepare)
    print("%-13s %14s instructions per %s  (N = %s: %s, 2N: %s)" % (
        bench.name, spaced((twice - once) / n), bench.unit[:-1], spaced(n), spaced(once), spaced(twice)))
    sys.stdout.flush()


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("mode", choices=["run", "callgrind", "list"])
    parser.add_argument("names", nargs="*", metavar="NAME", help="benchmarks (default: all)")
    parser.add_argument("--build", default="build", help="the build directory with morven and morvrun")
    parser.add_argument("--rounds", "-k", type=int, default=5, help="paired rounds (default 5)")
    parser.add_argument("--scale", "-s", type=float, default=1.0, help="factor on every count")
    parser.add_argument("--clock", choices=sorted(CLOCKS), default="cpu",
                        help="time a run by its processor time (default) or by the wall clock")
    args = parser.parse_intermixed_args()
    if args.mode == "list":
        for bench in BENCHMARKS:
            print("%-13s %s (%s %s)" % (bench.name, bench.what, spaced(bench.count), bench.unit))
        return
    unknown = [n for n in args.names if n not in BY_NAME]
    if unknown:
        parser.error("unknown benchmark %s; `list` names them" % ", ".join(unknown))
    if args.rounds < 1 or args.scale <= 0:
        parser.error("--rounds must be at least 1 and --scale above 0")
    chosen = [BY_NAME[n] for n in args.names] if args.names else BENCHMARKS
    global clock
    clock = CLOCKS[args.clock]
    if args.mode == "run":
        print("# times: %s; %d paired rounds; scale %g" % (
            "processor time (user + system) of the processes" if args.clock == "cpu" else "wall clock",
            args.rounds, args.scale))
    workshop = Workshop(args.build)
    try:
        for bench in chosen:
            if args.mode == "run":
                run_benchmark(workshop, bench, args.rounds, args.scale)
            else:
                callgrind_benchmark(workshop, bench, args.scale)
    finally:
        workshop.close()


main()
