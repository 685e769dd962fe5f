#!/usr/bin/env python3
"""The fuzzer of whole programs: random and mutated MORVEN programs, run headless in the
sanitizer build with damaged data files and random input scripts, under limits on
memory, file size and time, as an unprivileged user.

A program is a listing of random statements over every command, function and system
variable the listing format names (docs/listing.md): statements taken from the
project's own programs and tests with one argument replaced, dropped or doubled, and
statements made from scratch, their arguments drawn from a small grammar (extreme
numbers, empty and 255-byte texts, quotes and control bytes, undeclared and
wrong-typed variables, nested calls, table and file slots, the names of the data
files), inside bounded loops, blocks (some unbalanced) and the conditional prefixes.
Beside it lie data files of every reader, taken from the readers' fuzz corpora and
damaged (bytes changed, cut short, grown), and a script of random user actions.

A run is a finding when the runtime does what no program may make it do: a sanitizer
report, a death by a signal, an exit code other than 0, 1, 3 and 255, a command the
runtime says it does not have at all, more than 1 GB of
memory, a file larger than 100 MB, or no end within the time limit (the clock is
virtual: waits cost nothing). A finding is minimised (lines, then files, then script
lines, as long as the same finding remains) and kept as a directory: prog.mva,
script.txt, files/ and finding.txt. Kept findings, once mended, go into
tests/fuzz/programs/, the regression corpus, which `replay` runs in full.

Beside the random programs, `extremes` is a fixed sweep: every command and function,
in the shapes the harvest found for it (or with one to six numbers where it found
none), with each numeric argument in turn set to -2147483648, 2147483647, -1 and 0,
after each command a float, an integer and a text printed under the settings it left.
The same programs every time, so what it finds it finds on every run.

    whole_programs.py run [--seconds S | --count N] [--seed S] [--jobs J] [--findings DIR]
    whole_programs.py replay [DIR ...]      the regression corpus (default tests/fuzz/programs)
    whole_programs.py extremes [--jobs J] [--findings DIR]   the sweep of edge values
    whole_programs.py ci [--count N]        replay, the sweep, then the suite's fixed programs; exit 1 on any finding
    whole_programs.py show SEED             print the program, script and files of one seed

Environment: MORVRUN and MORVEN_TOOL name the binaries (default build-asan/morvrun and
build/morven). The summary gives the executions, how the runs ended, the coverage of
commands, functions and system variables (generated, and in runs that reached the
program's last line), and the peak memory of any run.
"""
import argparse
import ast
import concurrent.futures
import os
import random
import re
import resource
import shutil
import signal
import subprocess
import sys
import tempfile
import time
import tokenize

HERE = os.path.dirname(os.path.abspath(__file__))
SOURCE = os.path.dirname(os.path.dirname(HERE))
MORVRUN = os.environ.get("MORVRUN", os.path.join(SOURCE, "build-asan", "morvrun"))
MORVEN_TOOL = os.environ.get("MORVEN_TOOL", os.path.join(SOURCE, "build", "morven"))
CORPUS = os.path.join(HERE, "programs")

MEMORY_LIMIT_MB = 1024
FILE_LIMIT = 100 * 1024 * 1024
MAX_LINE = 250           # bytes of a statement; the runtime allows 254
MAX_PASSES = 100         # runs of one statement in nested loops, at most
# seconds of wall time per run (virtual clock): the sanitizer build is unoptimised and
# runs a flood fill of the window 30 times slower than a release build, so 100 of them
# take 35 s on a loaded machine. The environment carries it to the worker processes.
TIME_LIMIT = int(os.environ.get("MORVEN_FUZZ_TIME_LIMIT", "60"))
END_CAPTION = "fuzz-end"  # the box of a program's last line
NOBODY = 65534
# The suite's run (`ci`): the same programs from the same run seed on every machine and
# in every run, so that a commit's verdict never depends on the day. New programs are
# explored with `run` (docs/testing.md), and what it finds is minimised into the corpus.
CI_RUN_SEED = 20261214
CI_COUNT = 150  # beside the sweep; 100 took 128 s with two jobs on a loaded two-core machine

# A command, function or system variable the runtime does not have at all (a stub).
# Limits it documents for some arguments name them after the function ("function code
# 0x4B (POSTMSG) to every top-level window (handle 65535) is not available"): those are
# decisions, written down in docs/, not findings.
WHOLE_NOT_AVAILABLE = re.compile(rb"(command token|function code|system variable) 0x[0-9A-F]{2} \([^)]*\) "
                                 rb"is not available in this version")
SANITIZER_MARKS = (b"ERROR: AddressSanitizer", b"ERROR: LeakSanitizer", b"runtime error:",
                   b"ERROR: UndefinedBehaviorSanitizer", b"Sanitizer CHECK failed")

# ---------------------------------------------------------------------------------------
# What the language has: the tables of docs/listing.md


def listing_tables():
    """(commands, functions, system variables): lists of names, from the listing
    format's tables. User-defined function codes (FNxx) are left out."""
    with open(os.path.join(SOURCE, "docs", "listing.md"), encoding="utf-8") as f:
        text = f.read()
    sections = re.split(r"^## ", text, flags=re.M)

    def names(title):
        body = next(s for s in sections if s.startswith(title))
        return sorted({m for m in re.findall(r"\| 0x[0-9A-F]{2} \| `([A-Z0-9_%&!$]+)`", body)})

    functions = [n for n in names("Function names") if not re.fullmatch(r"FN[0-9A-F]{2}", n)]
    return names("Token mnemonics"), functions, names("System variable names")


COMMANDS, FUNCTIONS, SYSVARS = listing_tables()
# Loop heads and jumps come only from the generator's own bounded loops: a random WHILE 1
# or backward GOTO is a program's endless loop, not a fault of the runtime.
LOOPING = {"WHILE", "WHILENOT", "GOTO", "GOSUB", "CALL"}
FREE_COMMANDS = [c for c in COMMANDS if c not in LOOPING]
# Programs started by EXEC, CHAIN, @RUNWAIT and @SHELL are not found: the runs have no
# PATH, and the names the grammar knows map to no program.
FREE_FUNCTIONS = FUNCTIONS
BLOCK_ENDS = ["WEND", "ENDIF", "ELSE", "ELSEIF 1", "ENDPROC", "RETURN", "RETURN 1", "ENDPRINT", "ENDPAINT",
              "ENDPARTNER", "ENDSUBPOPUP"]

# ---------------------------------------------------------------------------------------
# Statements the project's own programs and tests write: the shapes of real arguments

HARVEST_SOURCES = [os.path.join(SOURCE, "examples"), os.path.join(SOURCE, "tests", "e2e"),
                   os.path.join(SOURCE, "tests", "desktop")]
UNSAFE_TEXT = re.compile(r"\.so\b|libmvtest|MVTEST|%[sdr]|\{\}|/tmp|/dev/|/proc|/usr|/etc|\bPORT", re.I)


def candidate_lines(text):
    for line in text.split("\n"):
        line = line.strip()
        head = line.split(" ", 1)[0]
        if head in COMMANDS and head not in LOOPING and not UNSAFE_TEXT.search(line) and len(line) < 220:
            yield line


def harvest_texts():
    """The examples' listings and the string literals of the end-to-end and desktop
    tests, in a fixed order."""
    for folder in HARVEST_SOURCES:
        for name in sorted(os.listdir(folder)):
            path = os.path.join(folder, name)
            texts = []
            if name.endswith(".mva"):
                with open(path, encoding="utf-8", errors="replace") as f:
                    texts.append(f.read())
            elif name.endswith(".py"):
                with open(path, "rb") as f:
                    try:
                        for token in tokenize.tokenize(f.readline):
                            if token.type == tokenize.STRING and not token.string.lstrip("rbuRBU").startswith("f"):
                                try:
                                    value = ast.literal_eval(token.string)
                                except (ValueError, SyntaxError):
                                    continue
                                if isinstance(value, str):
                                    texts.append(value)
                    except (tokenize.TokenError, SyntaxError):
                        continue
            yield from texts


def harvest():
    """Statements by command, from the project's own programs and tests."""
    found = {}
    for text in harvest_texts():
        for line in candidate_lines(text):
            found.setdefault(line.split(" ", 1)[0], set()).add(line)
    return {k: sorted(v) for k, v in found.items()}


# ---------------------------------------------------------------------------------------
# Data files: the readers' fuzz corpora, placed under the names programs use

DATA_NAMES = {  # corpus folder -> names in the run's directory
    "dbf": ["KUNDEN.DBF", "T.DBF"], "dbt": ["KUNDEN.DBT"], "ndx": ["KNAME.NDX", "kname.ndx"],
    "bmp": ["pic.bmp", "LOGO.BMP"], "ico": ["icon.ico", "pointer.cur"], "ini": ["test.ini", "WIN.INI"],
    "midi": ["melody.mid"], "wave": ["sound.wav"],
    # the registry store's files, which are .reg files (docs/libraries.md)
    "registry": ["registry/HKEY_CURRENT_USER.reg", "registry/HKEY_LOCAL_MACHINE.reg"],
    "structure": ["STRUKTUR.DBF"],
}
TEXT_FILES = {"daten.txt": b"Zeile 1\r\nZeile 2\r\n\x1a", "leer.txt": b""}


def corpus_files():
    files = {}
    for folder in DATA_NAMES:
        path = os.path.join(HERE, "corpus", folder)
        if os.path.isdir(path):
            files[folder] = [os.path.join(path, n) for n in sorted(os.listdir(path))]
    files["wave"] = files.get("wave", []) + [os.path.join(SOURCE, "examples", "chime.wav")]
    files["bmp"] = files.get("bmp", []) + [os.path.join(SOURCE, "examples", "logo.bmp")]
    return {k: v for k, v in files.items() if v}


def damage(rng, data):
    """The bytes changed, cut short or grown, now and then."""
    data = bytearray(data)
    for _ in range(rng.choice([0, 0, 1, 2, 5, 20])):
        if not data:
            break
        kind = rng.random()
        at = rng.randrange(len(data))
        if kind < 0.5:
            data[at] = rng.choice([0, 0xFF, 0x7F, 0x80, 0x1A, rng.randrange(256)])
        elif kind < 0.7:
            data[at:at + 4] = rng.choice([b"\xff\xff\xff\x7f", b"\x00\x00\x00\x80", b"\x00\x00\x00\x00"])
        elif kind < 0.85:
            del data[rng.randrange(len(data)):]
        else:
            data[at:at] = bytes(rng.randrange(256) for _ in range(rng.randrange(1, 64)))
    return bytes(data)


# ---------------------------------------------------------------------------------------
# The grammar of arguments

INT_VARS = ["A%", "B%", "I%"]
LONG_VARS = ["L&", "M&"]
FLOAT_VARS = ["F!", "G!"]
STR_VARS = ["S$", "T$"]
DECLARED = INT_VARS + LONG_VARS + FLOAT_VARS + STR_VARS
NUMBERS = ["0", "1", "2", "-1", "10", "100", "255", "256", "1000", "30000", "32767", "32768", "65535",
           "99999", "999999999", "2147483647", "-2147483648", "4294967295", "-434567890", "247483648",
           "1E308", "-1E308", "1E-308", "0.5", "-2.5", "3.14159", "$7fffffff", "$FFFFFFFF", "&-7", "%101",
           "1e10", "12abc", "--4", ""]
NAMES = ['"KUNDEN.DBF"', '"KUNDEN"', '"T.DBF"', '"kname"', '"KNAME.NDX"', '"pic.bmp"', '"LOGO.BMP"',
         '"icon.ico"', '"pointer.cur"', '"test.ini"', '"WIN.INI"', '"melody.mid"', '"sound.wav"',
         '"daten.txt"', '"leer.txt"', '"out.txt"', '"neu.dbf"', '"C:\\\\"', '"A:\\\\daten.txt"', '".."',
         '"\\\\\\\\server\\\\share\\\\daten"', '"HKEY_1\\\\Software\\\\X"', '"Sektion"', '"Schl\xfcssel"']
TEXTS = ['""', '"x"', '"MORVEN"', '"Hallo Welt"', '"a,b;c"', '"(("', '"))"', '"\\x00\\x01\\x1A"',
         '"\\x7F\\xFF\\x81"', '"\xe4\xf6\xfc\xdf"', '"%1%2%s%n"', '"&Datei"', '"\\t\\r\\n"', '"\\x22"',
         '"%s"' % ("x" * 200), '"%s"' % ("W" * 240), '"ab"";cd"']
SLOTS = ["#1", "#2", "#15", "#0", "#16", "#-1", "#A%", "#"]


def weighted(rng, forms, otherwise):
    """Builds one of the (weight, build) forms, chosen by weight."""
    x = rng.random() * sum(w for w, _ in forms)
    for weight, build in forms:
        x -= weight
        if x < 0:
            return build()
    return otherwise


class Grammar:
    def __init__(self, rng):
        self.rng = rng

    def pick(self, items):
        return self.rng.choice(items)

    def number(self):
        return self.pick(NUMBERS)

    def variable(self):
        if self.rng.random() < 0.08:
            return self.pick(["ZZ%", "NIX$", "UNDEF&", "Q!", "A$", "S%"])  # undeclared, or the other type
        if self.rng.random() < 0.15:
            return self.pick(["ARR%[1]", "ARR%[11]", "ARR%[-1]", "ARR%[1,2]", "W$[0]", "W$[999999]",
                              "BUF#", "BUF#[3]"])
        return self.pick(DECLARED)

    def sysvar(self):
        return self.pick("%&!$") + "{" + self.pick(SYSVARS) + "}"

    def call(self, depth):
        name = self.pick(FREE_FUNCTIONS)
        count = self.pick([0, 1, 1, 2, 2, 3, 4, 6])
        return "@%s(%s)" % (name, ",".join(self.argument(depth + 1) for _ in range(count)))

    def argument(self, depth=0):
        forms = [(4, self.number), (3, lambda: self.pick(TEXTS)), (3, lambda: self.pick(NAMES)),
                 (4, self.variable), (1.5, self.sysvar), (1, lambda: self.pick(SLOTS)),
                 (2.5 if depth < 2 else 0, lambda: self.call(depth)),
                 (0.3, lambda: self.pick(["(", ")", '"', "@", "[", "]", "{", ",", ";", "+", "-", ""])),
                 (0.5, lambda: self.argument(depth + 1) + self.pick([";", "+", " "]) + self.argument(depth + 1)
                  if depth < 2 else "1")]
        return weighted(self.rng, forms, "0")

    def arguments(self):
        count = self.pick([0, 1, 1, 2, 2, 3, 3, 4, 5, 7])
        separator = self.pick([",", ",", ",", ";", ", "])
        return separator.join(self.argument() for _ in range(count))


def split_arguments(text):
    """The top-level arguments of a statement (outside quotes and parentheses)."""
    parts, depth, quoted, start = [], 0, False, 0
    for i, c in enumerate(text):
        if c == '"':
            quoted = not quoted
        elif not quoted and c in "([":
            depth += 1
        elif not quoted and c in ")]":
            depth -= 1
        elif not quoted and depth == 0 and c == ",":
            parts.append(text[start:i])
            start = i + 1
    parts.append(text[start:])
    return parts


# ---------------------------------------------------------------------------------------
# Programs


class ProgramMaker:
    def __init__(self, seed, harvested):
        self.rng = random.Random(seed)
        self.grammar = Grammar(self.rng)
        self.harvested = harvested
        self.loops = 0
        # Loop counters are declared once, at the start: a DECLARE in a loop adds a
        # variable each pass, and once the table is full (in the silent error mode) a
        # later loop's counter is never declared and its loop never ends.
        self.counters = []
        self.passes = 1  # how often a statement generated now runs, at most
        self.labels = 0
        # (label, parameter count) of procedures, (label, None) of subroutines
        self.routines = [("sub%d" % i, None) for i in range(self.rng.randint(0, 2))]
        self.routines += [("proc%d" % i, self.rng.randint(0, 3)) for i in range(self.rng.randint(0, 2))]

    def pick(self, items):
        return self.rng.choice(items)

    def mutated(self, line):
        head, _, rest = line.partition(" ")
        if not rest or self.rng.random() < 0.25:
            return line
        args = split_arguments(rest)
        what = self.rng.random()
        i = self.rng.randrange(len(args))
        if what < 0.55:
            args[i] = self.grammar.argument()
        elif what < 0.7:
            del args[i]
        elif what < 0.8:
            args.insert(i, args[i])
        elif what < 0.9:
            args[i] = args[i][:self.rng.randrange(len(args[i]) + 1)]
        else:
            args.append(self.grammar.argument())
        return head + " " + ",".join(args)

    def random_statement(self):
        command = self.pick(FREE_COMMANDS)
        args = self.grammar.arguments()
        return command + (" " + args if args else "")

    def statement(self, depth):
        g = self.grammar
        forms = [
            (6, lambda: [self.mutated(self.pick(self.harvested[self.pick(sorted(self.harvested))]))]),
            (4, lambda: [self.random_statement()]),
            (3, lambda: ["EVAL " + g.call(0)]),
            (2, lambda: ["LET %s = %s" % (g.variable(), g.argument())]),
            (0.6, lambda: ["%s %s:{%s}%s" % (self.pick(["IF", "IFNOT"]), g.argument(), self.pick(FREE_COMMANDS),
                                            g.arguments())]),
            (1.5 if depth < 3 else 0, lambda: self.loop(depth)),
            (1.2 if depth < 3 else 0, lambda: self.block(depth)),
            (1 if depth < 3 else 0, lambda: self.jump(depth)),
            (0.3, lambda: [self.pick(BLOCK_ENDS)]),
            (0.2, lambda: ["ERRORMODE %s" % self.pick(["0", "1", "2", "3", "-1", "99"])]),
        ]
        return weighted(self.rng, forms, ["NOP"])

    def statements(self, depth, count):
        lines = []
        for _ in range(count):
            for _attempt in range(5):
                new = self.statement(depth)
                # a DECLARE that runs many times fills the variable tables (see loop())
                if self.passes > 1 and any(line.startswith("DECLARE") for line in new):
                    continue
                if all(len(line.encode("cp1252", "replace")) <= MAX_LINE for line in new):
                    lines += new
                    break
        return lines

    def loop(self, depth):
        """A loop that ends whatever its body does to other variables (the body's own
        DECLARE lines may still fill the tables: then the silent mode's loops are the
        program's own endless ones, see the time limit's findings in docs/testing.md)."""
        self.loops += 1
        counter = "LP%d%%" % self.loops
        self.counters.append(counter)
        # the passes of nested loops multiply: at most MAX_PASSES in all, so that a slow
        # statement (a flood fill, a bitmap the size of the screen) in the innermost loop
        # still ends well within the time limit in the sanitizer build
        bound = self.pick([b for b in (2, 3, 10, 50) if b * self.passes <= MAX_PASSES] or [1])
        head = ["LET %s = 0" % counter, "WHILE @LT(%s,%d)" % (counter, bound), "INC " + counter]
        self.passes *= bound
        body = self.statements(depth + 1, self.rng.randint(1, 4))
        self.passes //= bound
        return head + body + ["WEND"]

    def jump(self, depth):
        """A forward GOTO, a GOSUB or a CALL: targets after the program's END, or later."""
        kind = self.pick(["goto", "gosub", "call", "whilenot"])
        if kind == "goto":
            self.labels += 1
            label = "skip%d" % self.labels
            return ["GOTO %s" % label] + self.statements(depth + 1, self.rng.randint(0, 2)) + ["%s:" % label]
        if kind == "whilenot":
            self.loops += 1
            counter = "LP%d%%" % self.loops
            self.counters.append(counter)
            last = self.pick([1, 4])
            self.passes *= last + 1
            body = self.statements(depth + 1, self.rng.randint(1, 3))
            self.passes //= last + 1
            return ["LET %s = 0" % counter, "WHILENOT @GT(%s,%d)" % (counter, last), "INC " + counter] + body + ["WEND"]
        if not self.routines:
            return ["NOP"]
        name, params = self.pick(self.routines)
        if kind == "gosub" or params is None:
            return ["GOSUB %s" % name]
        args = ",".join(self.grammar.argument() for _ in range(self.pick([params, params, params + 1, 0])))
        return ["CALL <%s>%s" % (name, args)]

    def routine_lines(self):
        """Subroutines and procedures after END: called, never fallen into, and calling
        no routine themselves (no recursion without end)."""
        lines = []
        routines, self.routines = self.routines, []
        for name, params in routines:
            lines.append("%s:" % name)
            if params is None:
                lines += self.statements(2, self.rng.randint(1, 4)) + ["RETURN"]
            else:
                lines.append("PROC")
                if params:
                    lines.append("PARAMS " + ", ".join("P%d%s" % (i, self.pick("%&!$")) for i in range(params)))
                lines += self.statements(2, self.rng.randint(1, 4))
                lines.append(self.pick(["ENDPROC", "RETURN", "RETURN 1", 'RETURN "x"']))
        return lines

    def block(self, depth):
        lines = ["%s %s" % (self.pick(["IFBLOCK", "IFNOTBLOCK"]), self.grammar.argument())]
        lines += self.statements(depth + 1, self.rng.randint(1, 3))
        if self.rng.random() < 0.3:
            lines += ["ELSE"] + self.statements(depth + 1, self.rng.randint(1, 2))
        if self.rng.random() < 0.93:
            lines.append("ENDIF")
        return lines

    def program(self):
        lines = ["DECLARE " + ", ".join(DECLARED), "DECLARE ARR%[10], W$[3], BUF#", "DIMAREA BUF#, 64"]
        setup = self.pick([[], [], ["CLS"], ["STARTPRINT"], ['LET L& = @DBOPEN(#1,"KUNDEN")'],
                           ['ASSIGN #1,"out.txt"', "REWRITE #1"], ["CLS", "SETTIMER 100"]])
        # Mostly the silent error mode: a fatal error then abandons only its statement, and
        # the run goes on to the lines after it.
        if self.rng.random() < 0.8:
            lines.append("ERRORMODE -1")
        lines += setup + self.statements(0, self.rng.randint(3, 30))
        lines += ['EVAL @MSGBOX("","%s",0)' % END_CAPTION, "END"] + self.routine_lines()
        counters = ["DECLARE " + ", ".join(self.counters[i:i + 20]) for i in range(0, len(self.counters), 20)]
        return "\n".join(lines[:2] + counters + lines[2:]) + "\n"

    def script(self):
        actions = [lambda: "answer %s" % self.pick(["OK", "CANCEL", "YES", "NO", "1", "7", "RETRY"]),
                   lambda: "type %s" % self.pick(["abc\\r", "x", "\\x00\\xFF", "Hallo Welt", "\\t\\b"]),
                   lambda: "key %d" % self.pick([13, 27, 9, 32, 37, 40, 112, 3, 18, 121]),
                   lambda: "click %d %d" % (self.rng.randint(-5, 700), self.rng.randint(-5, 500)),
                   lambda: "control %d %s" % (self.pick([1, 2, 100, 101, 999]),
                                              self.pick(["click", "text neu", "select 0", "select 9", "check 1"])),
                   lambda: "menu %d" % self.pick([1, 100, 1000]),
                   lambda: "wait %d" % self.pick([0, 10, 100, 1000, 60000, 2147483647]),
                   lambda: self.pick(["file daten.txt", "text-answer 42", "cancel"]),
                   lambda: "close"]
        # Boxes come often and only an answer fits them: answers and waits come first.
        weights = [4, 1, 1, 1, 1, 1, 3, 1, 0.5]
        count = self.pick([0, 0, 0, 1, 2, 3, 5, 8])
        return "\n".join(self.rng.choices(actions, weights)[0]() for _ in range(count)) + "\n"

    def files(self, available):
        chosen = {}
        for folder, sources in available.items():
            if self.rng.random() < 0.6:
                for name in DATA_NAMES[folder]:
                    with open(self.pick(sources), "rb") as f:
                        chosen[name] = damage(self.rng, f.read())
        for name, data in TEXT_FILES.items():
            chosen[name] = damage(self.rng, data)
        return chosen


class Case:
    """One program with its script and files."""

    def __init__(self, listing, script, files, origin):
        self.listing, self.script, self.files, self.origin = listing, script, files, origin

    @staticmethod
    def from_seed(seed, harvested, available):
        maker = ProgramMaker(seed, harvested)
        listing = maker.program()
        return Case(listing, maker.script(), maker.files(available), "seed %d" % seed)

    @staticmethod
    def from_directory(path):
        with open(os.path.join(path, "prog.mva"), encoding="utf-8") as f:
            listing = f.read()
        script = ""
        if os.path.exists(os.path.join(path, "script.txt")):
            with open(os.path.join(path, "script.txt"), encoding="utf-8") as f:
                script = f.read()
        files = {}
        folder = os.path.join(path, "files")
        for root, _dirs, names in os.walk(folder):
            for name in sorted(names):
                with open(os.path.join(root, name), "rb") as f:
                    files[os.path.relpath(os.path.join(root, name), folder)] = f.read()
        return Case(listing, script, files, path)

    def save(self, path, finding):
        os.makedirs(os.path.join(path, "files"), exist_ok=True)
        with open(os.path.join(path, "prog.mva"), "w", encoding="utf-8") as f:
            f.write(self.listing)
        with open(os.path.join(path, "script.txt"), "w", encoding="utf-8") as f:
            f.write(self.script)
        for name, data in self.files.items():
            os.makedirs(os.path.dirname(os.path.join(path, "files", name)), exist_ok=True)
            with open(os.path.join(path, "files", name), "wb") as f:
                f.write(data)
        with open(os.path.join(path, "finding.txt"), "w", encoding="utf-8") as f:
            f.write("%s\n%s\n" % (self.origin, finding))


# ---------------------------------------------------------------------------------------
# Running


class Outcome:
    def __init__(self, finding, reached_end, peak_kb, assembled=True, detail=""):
        self.finding = finding          # None, or a short signature of what went wrong
        self.reached_end = reached_end
        self.peak_kb = peak_kb
        self.assembled = assembled
        self.detail = detail


def become_nobody():
    os.setgroups([])
    os.setgid(NOBODY)
    os.setuid(NOBODY)


def nobody_can_run():
    """Whether the runtime starts as the nobody user (a checkout in a private directory
    is out of its reach): then runs drop to it when we are root."""
    if os.getuid() != 0:
        return False
    # asked once: the worker processes, each started afresh, inherit the answer
    known = os.environ.get("MORVEN_FUZZ_AS_NOBODY")
    if known in ("0", "1"):
        return known == "1"
    try:
        runs = subprocess.run([MORVRUN, "--version"], preexec_fn=become_nobody, capture_output=True).returncode == 0
    except PermissionError:  # the runtime itself is out of its reach (a checkout under /root)
        runs = False
    os.environ["MORVEN_FUZZ_AS_NOBODY"] = "1" if runs else "0"
    return runs


AS_NOBODY = nobody_can_run()


def drop_privileges():
    """In the child: limits, its own process group, and the nobody user when root."""
    os.setsid()
    resource.setrlimit(resource.RLIMIT_FSIZE, (FILE_LIMIT, FILE_LIMIT))
    resource.setrlimit(resource.RLIMIT_CORE, (0, 0))
    if AS_NOBODY:
        become_nobody()


def sanitizer_signature(stderr):
    """What the sanitizer says and the first frame in our sources, without addresses
    (they differ from run to run): the key that tells findings apart."""
    text = stderr.decode("utf-8", "replace")
    what = ""
    for line in text.splitlines():
        if "runtime error:" in line:
            place, message = line.split(" runtime error:", 1)
            where = ":".join(place.split(":")[:2])
            what = "UBSan %s: %s" % (os.path.relpath(where, SOURCE), message.strip()[:80])
            break
        if "ERROR: " in line and "Sanitizer" in line:
            what = re.sub(r"\s*(on address|on unknown address|at pc|bp|sp)?\s*0x[0-9a-f]+", "",
                          line.split("ERROR: ", 1)[1])[:100]
            break
    ours = re.search(r"#\d+ 0x[0-9a-f]+ in (\S+) %s/(\S+)" % re.escape(SOURCE), text)
    if ours and not what.startswith("UBSan"):
        what += " in %s %s" % (ours.group(1), ours.group(2))
    return what.strip()


def run_case(case, work=None):
    """Assembles and runs a case in a directory of its own; returns an Outcome."""
    own = work is None
    work = work or tempfile.mkdtemp(prefix="morven-fuzz-")
    try:
        source = os.path.join(work, "prog.mva")
        program = os.path.join(work, "prog.mvc")
        with open(source, "w", encoding="utf-8") as f:
            f.write(case.listing)
        asm = subprocess.run([MORVEN_TOOL, "asm", source, program], capture_output=True)
        if asm.returncode != 0:
            return Outcome(None, False, 0, assembled=False, detail=asm.stderr.decode("utf-8", "replace")[:300])
        run_dir = os.path.join(work, "run")
        os.mkdir(run_dir)
        for name, data in case.files.items():
            os.makedirs(os.path.dirname(os.path.join(run_dir, name)), exist_ok=True)
            with open(os.path.join(run_dir, name), "wb") as f:
                f.write(data)
        script = os.path.join(work, "script.txt")
        with open(script, "w", encoding="utf-8") as f:
            f.write(case.script)
        log = os.path.join(work, "log.jsonl")
        if AS_NOBODY:
            for root, dirs, names in os.walk(work):
                for path in [root] + [os.path.join(root, n) for n in dirs + names]:
                    os.chown(path, NOBODY, NOBODY)
        env = {"PATH": "/nonexistent", "HOME": work, "XDG_CONFIG_HOME": os.path.join(work, "config"),
               "XDG_RUNTIME_DIR": work, "LANG": "C.UTF-8", "MORVEN_HEADLESS": "1", "MORVEN_LOG": log,
               "MORVEN_INPUT": script, "MORVEN_VIRTUAL_CLOCK": "1", "MORVEN_AUDIO": "none",
               "MORVEN_PRINTER": "pdf:" + os.path.join(work, "printed"),
               "MORVEN_REGISTRY": os.path.join(run_dir, "registry"), "MORVEN_SCREEN": "800x600",
               "MORVEN_SCREEN_TEXT": os.path.join(work, "screen.txt"),
               "ASAN_OPTIONS": "halt_on_error=1:detect_leaks=1:hard_rss_limit_mb=%d:max_allocation_size_mb=%d:"
                               "allocator_may_return_null=0:handle_abort=1:symbolize=1"
                               % (MEMORY_LIMIT_MB, MEMORY_LIMIT_MB),
               "UBSAN_OPTIONS": "halt_on_error=1:print_stacktrace=1"}
        proc = subprocess.Popen([MORVRUN, program], cwd=run_dir, env=env, stdin=subprocess.DEVNULL,
                                stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, preexec_fn=drop_privileges)
        stderr = b""
        timed_out = False
        try:
            _, stderr = proc.communicate(timeout=TIME_LIMIT)
        except subprocess.TimeoutExpired:
            timed_out = True
            os.killpg(proc.pid, signal.SIGKILL)
            _, stderr = proc.communicate()
        usage = resource.getrusage(resource.RUSAGE_CHILDREN)
        peak_kb = usage.ru_maxrss
        reached = False
        try:
            with open(log, encoding="utf-8", errors="replace") as f:
                reached = any('"%s"' % END_CAPTION in line for line in f)
        except FileNotFoundError:
            pass
        finding = None
        code = proc.returncode
        if any(mark in stderr for mark in SANITIZER_MARKS):
            finding = "sanitizer: " + sanitizer_signature(stderr)
        elif timed_out:
            finding = "no end within %d s" % TIME_LIMIT
        elif code is not None and code < 0:
            finding = "killed by %s" % signal.Signals(-code).name
        elif WHOLE_NOT_AVAILABLE.search(stderr):
            finding = "not available: " + stderr.decode("utf-8", "replace").split("line ")[-1].strip()[:100]
        elif code not in (0, 1, 3, 255):
            # 3: a script line that did not fit; 255: a wait for input after the script
            # ended (docs/automation.md)
            finding = "exit code %s" % code
        elif peak_kb > MEMORY_LIMIT_MB * 1024:
            finding = "more than %d MB of memory" % MEMORY_LIMIT_MB
        else:
            largest = max([os.path.getsize(os.path.join(root, n)) for root, _d, names in os.walk(run_dir)
                           for n in names] + [0])
            if largest >= FILE_LIMIT:
                finding = "a file of %d bytes" % largest
        return Outcome(finding, reached, peak_kb, detail=stderr.decode("utf-8", "replace")[-4000:])
    finally:
        if own:
            shutil.rmtree(work, ignore_errors=True)


# ---------------------------------------------------------------------------------------
# Minimising


def same_finding(case, finding):
    outcome = run_case(case)
    return outcome.finding is not None and outcome.finding.split(" in ")[0] == finding.split(" in ")[0]


def minimise(case, finding, budget=150, seconds=180):
    """Drops lines, files and script lines while the finding stays the same, for at
    most `budget` runs and `seconds`."""
    tries = [0]
    stop = time.monotonic() + seconds

    def still(candidate):
        if tries[0] >= budget or time.monotonic() > stop:
            return False
        tries[0] += 1
        return same_finding(candidate, finding)

    lines = case.listing.splitlines()
    chunk = max(1, len(lines) // 2)
    while chunk >= 1:
        i = 0
        while i < len(lines):
            trial = lines[:i] + lines[i + chunk:]
            candidate = Case("\n".join(trial) + "\n", case.script, case.files, case.origin)
            if trial and still(candidate):
                lines, case = trial, candidate
            else:
                i += chunk
        chunk //= 2
    for name in sorted(case.files):
        files = {k: v for k, v in case.files.items() if k != name}
        candidate = Case(case.listing, case.script, files, case.origin)
        if still(candidate):
            case = candidate
    script = case.script.splitlines()
    for i in reversed(range(len(script))):
        trial = script[:i] + script[i + 1:]
        candidate = Case(case.listing, "\n".join(trial) + "\n", case.files, case.origin)
        if still(candidate):
            script, case = trial, candidate
    return case


# ---------------------------------------------------------------------------------------
# Coverage


def used_names(listing):
    """(commands, functions, system variables) a listing names."""
    commands = set()
    for line in listing.splitlines():
        head = line.split(" ", 1)[0]
        if head in COMMANDS:
            commands.add(head)
        commands.update(m for m in re.findall(r":\{([A-Z0-9%&!$]+)\}", line) if m in COMMANDS)
    functions = set(re.findall(r"@([A-Z0-9]+)\(", listing)) & set(FUNCTIONS)
    sysvars = set(re.findall(r"[%&!$]\{([A-Z]+)\}", listing)) & set(SYSVARS)
    return commands, functions, sysvars


class Tally:
    def __init__(self):
        self.executions = 0
        self.not_assembled = 0
        self.reached = 0
        self.findings = {}
        self.generated = [set(), set(), set()]
        self.covered = [set(), set(), set()]
        self.peak_kb = 0
        self.peak_origin = ""

    def add(self, case, outcome):
        self.executions += 1
        if not outcome.assembled:
            self.not_assembled += 1
            return
        names = used_names(case.listing)
        for i in range(3):
            self.generated[i] |= names[i]
            if outcome.reached_end:
                self.covered[i] |= names[i]
        self.reached += outcome.reached_end
        if outcome.peak_kb > self.peak_kb:
            self.peak_kb, self.peak_origin = outcome.peak_kb, case.origin

    def report(self, seconds):
        totals = (len(COMMANDS), len(FUNCTIONS), len(SYSVARS))
        kinds = ("commands", "functions", "system variables")
        print("\n%d programs run in %.0f s (%.1f per second); %d not assembled; %d reached their last line"
              % (self.executions, seconds, self.executions / max(seconds, 1e-9), self.not_assembled, self.reached))
        for i, kind in enumerate(kinds):
            missing = sorted(set((COMMANDS, FUNCTIONS, SYSVARS)[i]) - self.generated[i])
            print("  %-16s generated %3d of %3d, in runs that reached their last line %3d%s"
                  % (kind, len(self.generated[i]), totals[i], len(self.covered[i]),
                     "; never generated: " + " ".join(missing[:20]) if missing else ""))
        print("  peak memory of a run: %.1f MB (%s)" % (self.peak_kb / 1024.0, self.peak_origin))
        print("  findings: %d" % sum(len(v) for v in self.findings.values()))
        for finding, origins in sorted(self.findings.items()):
            print("    %s: %d (%s)" % (finding, len(origins), ", ".join(origins[:3])))


def pool_run(cases, jobs):
    """Runs cases in worker processes (each its own ru_maxrss); yields (case, outcome)."""
    with concurrent.futures.ProcessPoolExecutor(max_workers=jobs, max_tasks_per_child=1) as pool:
        futures = {pool.submit(run_case, case): case for case in cases}
        for future in concurrent.futures.as_completed(futures):
            yield futures[future], future.result()


def note_outcome(tally, case, outcome, findings_dir):
    """Counts a run; a finding is printed, and the first of its kind minimised and kept."""
    tally.add(case, outcome)
    if not outcome.finding:
        return
    key = outcome.finding.split(" in ")[0]
    first = key not in tally.findings
    tally.findings.setdefault(key, []).append(case.origin)
    print("\nfinding (%s): %s" % (case.origin, outcome.finding), flush=True)
    if first:
        # A run without end is kept whole: dropping lines makes endless loops of the
        # program's own (a loop whose counter is no longer declared).
        small = case if outcome.finding.startswith("no end") else minimise(case, outcome.finding)
        target = os.path.join(findings_dir, re.sub(r"[^A-Za-z0-9]+", "-", key)[:60].strip("-")
                              + "-" + re.sub(r"[^A-Za-z0-9]+", "", case.origin.split()[-1]))
        small.save(target, outcome.finding + "\n\n" + outcome.detail)
        print("minimised to %d lines, kept in %s" % (len(small.listing.splitlines()), target), flush=True)


def fuzz(args):
    harvested = harvest()
    available = corpus_files()
    run_seed = args.seed if args.seed is not None else random.SystemRandom().randrange(2 ** 32)
    rng = random.Random(run_seed)
    findings_dir = args.findings or tempfile.mkdtemp(prefix="morven-fuzz-findings-")
    os.makedirs(findings_dir, exist_ok=True)
    print("whole-program fuzzing: run seed %d, %s, %d jobs, %d harvested statement shapes over %d commands, "
          "runs as %s; findings go to %s"
          % (run_seed, "%d s" % args.seconds if args.seconds else "%d programs" % args.count, args.jobs,
             sum(len(v) for v in harvested.values()), len(harvested), "nobody" if AS_NOBODY else "this user",
             findings_dir), flush=True)
    tally = Tally()
    start = time.monotonic()
    batch = max(4, args.jobs * 4)
    done = 0
    while True:
        elapsed = time.monotonic() - start
        if (args.seconds and elapsed >= args.seconds) or (args.count and done >= args.count):
            break
        size = batch if not args.count else min(batch, args.count - done)
        seeds = [rng.randrange(2 ** 40) for _ in range(size)]
        cases = [Case.from_seed(s, harvested, available) for s in seeds]
        for case, outcome in pool_run(cases, args.jobs):
            done += 1
            note_outcome(tally, case, outcome, findings_dir)
        if done and done % 500 < batch:
            print("  %d programs, %.0f s, %d findings" % (done, time.monotonic() - start,
                                                           sum(len(v) for v in tally.findings.values())), flush=True)
    tally.report(time.monotonic() - start)
    return 1 if tally.findings else 0


# ---------------------------------------------------------------------------------------
# Extremes: every command and function with each numeric argument at the edges of the
# 32-bit integers, where a program's values meet the runtime's arithmetic


EDGES = ["-2147483648", "2147483647", "-1", "0"]
NUMERIC_ARGUMENT = re.compile(r"(-?[0-9][0-9.E+-]*|\$[0-9A-F]+|[A-Z][A-Z0-9_]*[%&!](\[[^]]*\])?|[%&!]\{[A-Z]+\})",
                              re.I)
SCALAR_NAME = re.compile(r"\b([A-Z][A-Z0-9_]*[%&!$])(?![\[A-Z0-9_])", re.I)
# A name or shape the harvest has no statement for gets one, two, four and six numbers.
GUESSED_COUNTS = [1, 2, 4, 6]
SHAPES_PER_NAME = 2
# After each command: the error mode back to silent (the command may have been
# ERRORMODE), floats in the fixed and the scientific form, an integer and a text
# printed under the settings it left (DECIMALS, the number width, the string width, the
# cursor), and a line and a text drawn with the objects and the mapping it left, the
# text again in a font made under them (FONTANGLE, FONTCHARSET).
AFTER_COMMAND = ["ERRORMODE -1", 'PRINT -2.5,100,"x",@MUL(1E20,1E20)', "LINE 5,5-50,50", 'TEXTOUT 5,5,"x"',
                 'CREATEFONT "Arial",16,0,0,0,0', 'TEXTOUT 5,5,"x"']
EXTREME_SETUP = ["CLS", 'LET L& = @DBOPEN(#1,"KUNDEN")', 'ASSIGN #2,"out.txt"', "REWRITE #2"]


def calls_in(line):
    """The function calls in a statement, nested ones too: (name, argument text)."""
    for m in re.finditer(r"@([A-Z0-9]+)\(", line):
        depth, quoted = 1, False
        for i in range(m.end(), len(line)):
            c = line[i]
            if c == '"':
                quoted = not quoted
            elif not quoted and c == "(":
                depth += 1
            elif not quoted and c == ")":
                depth -= 1
                if depth == 0:
                    yield m.group(1), line[m.end():i]
                    break


def harvest_calls():
    """Argument texts of function calls by function, from the same statements."""
    found = {}
    for text in harvest_texts():
        for line in candidate_lines(text):
            for name, args in calls_in(line):
                if name in FUNCTIONS:
                    found.setdefault(name, set()).add(args)
    return {k: sorted(v) for k, v in found.items()}


def chosen_shapes(shapes):
    """At most SHAPES_PER_NAME argument lists, of different lengths where there are,
    shortest texts first: a fixed choice."""
    by_count = {}
    for args in sorted(shapes, key=lambda a: (len(a), a)):
        by_count.setdefault(len(split_arguments(args)) if args else 0, args)
    chosen = [by_count[n] for n in sorted(by_count)]
    return chosen[:SHAPES_PER_NAME]


NUMBER_ITEM = r"(@INT\(-[0-9]+\)|-?[0-9][0-9.]*(E[+-]?[0-9]+)?|\$[0-9A-F]+|[A-Z][A-Z0-9_]*[%&!](\[[^]]*\])?|[%&!]\{[A-Z]+\})"
# Two corners are written "a,b-c,d", an element and its value "index=value": such an
# argument holds two numbers.
NUMBER_PAIR = re.compile(r"(\s*)%s([-=])%s(\s*)" % (NUMBER_ITEM, NUMBER_ITEM), re.I)
AREA_NAME = re.compile(r"\b[A-Z][A-Z0-9_]*#", re.I)


def with_edge(arg, half, edge):
    """An argument with a number set to an edge value: the whole argument (half None),
    or one number of a pair (half 0 or 1). A negative number before a corner pair's "-"
    is written as a call, as a "-" there would end the first number."""
    if half is None:
        return ("#" + edge) if arg.strip().startswith("#") else edge
    m = NUMBER_PAIR.fullmatch(arg)
    first, separator, second = m.group(2), m.group(5), m.group(6)
    if half == 0:
        first = "@INT(%s)" % edge if edge.startswith("-") and separator == "-" else edge
    else:
        second = edge
    return "%s%s%s%s%s" % (m.group(1), first, separator, second, m.group(9))


def numeric_places(args, guessed):
    """(argument, half) of the numbers of an argument list: literals, numeric variables
    and system variables, slot numbers, either number of a pair; every argument of a
    guessed list."""
    places = []
    for i, arg in enumerate(args):
        text = arg.strip()
        if NUMBER_PAIR.fullmatch(arg):
            places += [(i, 0), (i, 1)]
        elif guessed or NUMERIC_ARGUMENT.fullmatch(text[1:] if text.startswith("#") else text):
            places.append((i, None))
    return places


def edge_variants(args_text, guessed):
    """The argument lists with one number at a time set to each edge value; then with
    all numbers at once at each edge value, and alternating between the lowest and the
    highest (where two numbers are a span, their difference is what overflows)."""
    args = split_arguments(args_text) if args_text else []
    places = numeric_places(args, guessed)

    def changed(edges):
        """The list with the places' numbers set to edges (None: left as it is)."""
        new = list(args)
        for (i, half), edge in zip(places, edges):
            if edge is not None:
                new[i] = with_edge(new[i], half, edge)
        return ",".join(new)

    variants = []
    for k in range(len(places)):
        for edge in EDGES:
            variants.append(changed([None] * k + [edge]))
    if len(places) > 1:
        low, high = EDGES[0], EDGES[1]
        for edges in [[e] * len(places) for e in EDGES] + [[low, high] * len(places), [high, low] * len(places)]:
            variants.append(changed(edges))
    return variants


def extreme_statements(name, shapes, is_command):
    """The statements of one command or function at the edges, each followed by what
    shows the state it left."""
    # the area variables of the shapes are the program's own BUF#
    shapes = [AREA_NAME.sub("BUF#", args) for args in shapes]
    if any(edge_variants(args, False) for args in shapes):
        texts = [(args, False) for args in shapes]
    else:  # no shape with a number: some numbers, in place of whatever it takes
        texts = [(",".join(["1"] * n), True) for n in (GUESSED_COUNTS if not shapes else GUESSED_COUNTS[:2])]
    lines = []
    for args, guessed in texts:
        for variant in edge_variants(args, guessed):
            if is_command:
                lines.append([name + " " + variant] + AFTER_COMMAND)
            else:
                call = "@%s(%s)" % (name, variant)
                lines.append(["LET F! = " + call, "LET A% = " + call])
    return lines


def extreme_program(statements):
    """A program around statements: the shapes' own scalar variables declared, the
    silent error mode, a window, an open table and an open file; at the end every
    system variable read."""
    body = [line for group in statements for line in group]
    names = sorted({n.upper() for line in body for n in SCALAR_NAME.findall(re.sub(r'"[^"]*"', "", line))}
                   - set(DECLARED))
    declarations = ["DECLARE " + ", ".join(names[i:i + 20]) for i in range(0, len(names), 20)]
    # at the end every system variable, read in the state the statements left
    readings = ["LET L& = &{%s}" % name for name in SYSVARS]
    lines = (["DECLARE " + ", ".join(DECLARED), "DECLARE ARR%[10], W$[3], BUF#", "DIMAREA BUF#, 64"]
             + declarations + ["ERRORMODE -1"] + EXTREME_SETUP + body + ["ERRORMODE -1"] + readings
             + ['EVAL @MSGBOX("","%s",0)' % END_CAPTION, "END"])
    return "\n".join(lines) + "\n"


def extreme_files():
    """The first file of each reader's corpus, undamaged, under the names programs use."""
    files = dict(TEXT_FILES)
    for folder, sources in sorted(corpus_files().items()):
        for name in DATA_NAMES[folder]:
            with open(sources[0], "rb") as f:
                files[name] = f.read()
    return files


def extreme_cases():
    """One case per command and function; a fixed list."""
    statements, calls, files = harvest(), harvest_calls(), extreme_files()
    cases = []
    for name in FREE_COMMANDS:
        shapes = chosen_shapes([line.partition(" ")[2] for line in statements.get(name, [])])
        groups = extreme_statements(name, shapes, True)
        cases.append(Case(extreme_program(groups), "", files, "extremes %s" % name))
        cases[-1].groups = groups
    for name in FUNCTIONS:
        groups = extreme_statements(name, chosen_shapes(calls.get(name, [])), False)
        cases.append(Case(extreme_program(groups), "", files, "extremes @%s" % name))
        cases[-1].groups = groups
    return cases


def extremes(args):
    """Runs every command and function at the edges; a program that stopped before its
    last line (a wait for input with no script left, an END) runs again one statement
    at a time, so that no statement goes untried. Findings are minimised and kept as
    in `run`."""
    findings_dir = args.findings or tempfile.mkdtemp(prefix="morven-fuzz-extremes-")
    os.makedirs(findings_dir, exist_ok=True)
    cases = extreme_cases()
    print("extremes: %d programs over %d commands and %d functions, edge values %s; findings go to %s"
          % (len(cases), len(FREE_COMMANDS), len(FUNCTIONS), " ".join(EDGES), findings_dir), flush=True)
    tally = Tally()
    start = time.monotonic()
    rerun, stopped = [], 0
    for case, outcome in pool_run(cases, args.jobs):
        note_outcome(tally, case, outcome, findings_dir)
        if not outcome.finding and not outcome.reached_end and len(case.groups) > 1:
            stopped += 1
            for i, group in enumerate(case.groups):
                one = Case(extreme_program([group]), "", case.files, "%s, statement %d" % (case.origin, i + 1))
                rerun.append(one)
    rerun.sort(key=lambda c: c.origin)
    print("  %d programs stopped before their last line: %d statements again one at a time"
          % (stopped, len(rerun)), flush=True)
    for case, outcome in pool_run(rerun, args.jobs):
        note_outcome(tally, case, outcome, findings_dir)
    tally.report(time.monotonic() - start)
    return 1 if tally.findings else 0


def replay(paths):
    """Runs every case of the regression corpus; prints and counts findings."""
    cases = []
    for path in paths:
        for name in sorted(os.listdir(path)):
            if os.path.exists(os.path.join(path, name, "prog.mva")):
                cases.append(Case.from_directory(os.path.join(path, name)))
    failed = 0
    for case, outcome in pool_run(cases, max(1, os.cpu_count() or 1)):
        if not outcome.assembled:
            print("%s: not assembled: %s" % (case.origin, outcome.detail))
            failed += 1
        elif outcome.finding:
            print("%s: %s\n%s" % (case.origin, outcome.finding, outcome.detail))
            failed += 1
    print("regression corpus: %d programs, %d findings" % (len(cases), failed), flush=True)
    return failed


def show(seed):
    case = Case.from_seed(seed, harvest(), corpus_files())
    print(case.listing)
    print("---- script\n" + case.script)
    print("---- files: " + ", ".join("%s (%d bytes)" % (n, len(d)) for n, d in sorted(case.files.items())))
    outcome = run_case(case)
    print("---- finding: %s; reached the last line: %s" % (outcome.finding, outcome.reached_end))
    return 0


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    sub = parser.add_subparsers(dest="command", required=True)
    run = sub.add_parser("run")
    run.add_argument("--seconds", type=int, default=0)
    run.add_argument("--count", type=int, default=0)
    run.add_argument("--seed", type=int, default=None)
    run.add_argument("--jobs", type=int, default=os.cpu_count() or 1)
    run.add_argument("--findings", default=None)
    rep = sub.add_parser("replay")
    rep.add_argument("paths", nargs="*", default=[CORPUS])
    ci = sub.add_parser("ci")
    ci.add_argument("--count", type=int, default=CI_COUNT)
    ext = sub.add_parser("extremes")
    ext.add_argument("--jobs", type=int, default=os.cpu_count() or 1)
    ext.add_argument("--findings", default=None)
    one = sub.add_parser("show")
    one.add_argument("seed", type=int)
    args = parser.parse_args()
    if args.command == "run":
        if not args.seconds and not args.count:
            args.seconds = 60
        return fuzz(args)
    if args.command == "replay":
        return 1 if replay(args.paths) else 0
    if args.command == "extremes":
        return extremes(args)
    if args.command == "ci":
        # a loaded machine runs the suite's other tests beside this one: more time
        global TIME_LIMIT
        TIME_LIMIT = 120
        os.environ["MORVEN_FUZZ_TIME_LIMIT"] = str(TIME_LIMIT)
        failed = replay([CORPUS])
        args.seconds, args.seed, args.jobs, args.findings = 0, CI_RUN_SEED, os.cpu_count() or 1, None
        failed += extremes(args)
        return 1 if fuzz(args) or failed else 0
    return show(args.seed)


if __name__ == "__main__":
    sys.exit(main())
