#!/usr/bin/env python3
"""Random MORVEN programs for the differential test of the interpreter.

`generate(seed)` returns a listing (`.mva`, for `morven asm`) that is the same for the
same seed. The programs are valid and always end: every loop counts a counter of its
own up to a bound, recursion counts a depth down, procedures only call procedures
defined after them (or themselves, when recursive), and jumps go forward. Within those
bounds they use what the interpreter core keeps per line and per run: declarations of
the four scalar types, named arrays, whole arrays and area variables; assignments with
nested numeric and string functions; literals of every form, bad ones included; names
in mixed case and with blanks; loops, blocks and the one-line prefixes; procedures with
parameters, locals, shadowed names, return values and recursion (and "twins": two
procedures with the same table sizes, one hiding globals and one not, called one after
the other); user-defined functions; subroutines; system variables; the number width and
decimals changed while loops run; text on the screen, in message boxes and in files;
warnings, and errors in every error mode.

What a program shows does not depend on the time, the host or memory addresses, so two
runs of one program agree byte for byte. At its end the program shows one box with the
caption "done" and the text "PASSES;LASTERROR": the number of loop passes and the last
error number, which the differential test counts.

    program_generator.py SEED [OUT.mva]      write one program (standard output without OUT)
"""
import random
import sys

# Scalar types by suffix.
INT, LONG, FLOAT, STR = "%", "&", "!", "$"
NUMERIC = (INT, LONG, FLOAT)

# Base names for the program's own variables (upper case; written in mixed case).
BASE_NAMES = ["A", "B", "N", "X", "CNT", "VAL", "TOTAL", "K2", "ITEM_NO", "Q", "SUM", "LAST"]
# Names the generator keeps for itself: never assigned by random statements, never shadowed.
STEPS = "STEPS%"
OUT_FILE = "out1.txt"

# Quoted string literals as written in the listing (MORVEN escapes stay as they are).
STRING_LITERALS = [
    '"abc"', '"Hallo Welt"', '""', '"a,b;c+d"', '"x\\ny"', '"tab\\there"', '"C:\\.neu"',
    '"two\\\\back"', '"Straße"', '"ÄÖÜ äöü"', '"12abc"', '"3.5"', '" 42 "', '"-7"', '"$1F"',
    '"x=y"', '"(paren"', '"[br]"', '"@at"', '"ende."', '"Zeile"', '"   "',
]
INT_LITERALS = ["0", "1", "2", "3", "7", "10", "42", "99", "100", "255", "-1", "-7", "-100", "007",
                "1000", "65535", "12345678", "123456789", "1234567890", "2147483647", "-2147483648",
                "99999999", "4294967295"]
FLOAT_LITERALS = ["2.5", "-0.75", "3.14159", "0.1", "100.0", "1E3", "2.5E-3", "1e2", "-1.5E2",
                  "0.99999999999999", "2147483648.0", "1234567.891", "1.", "0.5", "-2.9", "2.9"]
RADIX_LITERALS = ["$1F", "$ff", "$7FFFFFFF", "&17", "&-7", "%1010", "%-11", "$0"]
# Literals that are not numbers: warning 214 "Keine Zahl: ".
BAD_LITERALS = ["12abc", "1.2.3", "--4", "4-", "abc", "1 2", "0x10", "-$1F"]
# System variables whose values do not depend on the host or the time.
NUMERIC_SYSVARS = ["%{TRUE}", "%{ONE}", "%{ARGCOUNT}", "&{LASTERROR}", "%{ERRORSTATE}",
                   "%{LISTLAST}", "&{INPUTLONG}", "%{INPUTINT}", "!{INPUTFLOAT}", "%{IORESULT}"]
STRING_SYSVARS = ["${VERSION}", "${INPUTSTR}"]
# User-defined function codes whose byte does not look like syntax to the argument
# reader, and codes whose byte does (0x22 is a quote, 0x28 a parenthesis, ...): those
# only where no search for a separator runs over them.
PLAIN_FN_CODES = ["FN27", "FN2A", "FN2E", "FN2F", "FN30", "FN31", "FN32", "FN60", "FN61", "FNBB", "FND9", "FNDA"]
ODD_FN_CODES = ["FN22", "FN23", "FN28", "FN29", "FN2B", "FN2C", "FN2D"]

# Array bounds written other than as plain numbers, with the bound they give.
BOUND_SPELLINGS = {"$A": 10, "%101": 5, "&7": 7, "@ADD(3,2)": 5, "1E1": 1, "2.9": 2, "@MUL(2,3)": 6,
                   "@LEN(\"abcd\")": 4}

MAX_LINE = 200          # listing characters per statement; the runtime allows 254 bytes
MAX_OUTPUT_MULT = 40    # output statements only where they run at most this often
MAX_LOOP_WORK = 3000    # product of the iteration counts of nested loops


def mixed_case(rng, name):
    """The name as the program may write it: each letter in either case."""
    if rng.random() < 0.4:
        return name
    return "".join(c.lower() if c.isalpha() and rng.random() < 0.5 else c for c in name)


class Scope:
    """What the statements being generated may use."""

    def __init__(self, variables, arrays, mult=1, loop_depth=0, proc=None):
        self.variables = variables      # suffix -> list of names (upper case, with suffix)
        self.arrays = arrays            # list of (name, bounds)
        self.mult = mult                # how often a statement here runs, at most (estimate)
        self.loop_depth = loop_depth
        self.proc = proc                # the Procedure being generated, or None
        self.counters = []              # loop counters in use here (read only)

    def child(self, mult=None, loop_depth=None):
        scope = Scope({k: list(v) for k, v in self.variables.items()}, self.arrays,
                      self.mult if mult is None else mult,
                      self.loop_depth if loop_depth is None else loop_depth, self.proc)
        scope.counters = list(self.counters)
        return scope

    def names(self, suffix):
        return self.variables.get(suffix, [])


class Procedure:
    """A procedure as its callers see it; its body is generated after theirs."""

    def __init__(self, index, label, recursive, params, returns):
        self.index = index
        self.label = label
        self.recursive = recursive
        self.params = params    # list of names with suffix
        self.returns = returns  # suffix of the returned value, or None (ENDPROC)
        self.mult = 1           # how often its body runs, at most (estimate)
        self.locals = None      # fixed local names (twins), else chosen when generated
        self.touch = []         # names its body changes first (twins)


class UserFunction:
    def __init__(self, label, code, arity):
        self.label, self.code, self.arity = label, code, arity


class Generator:
    def __init__(self, seed):
        self.rng = random.Random(seed)
        self.seed = seed
        self.labels = 0
        self.loops = 0
        self.procs = []
        self.functions = []
        self.subroutines = []
        self.file_open = False
        self.whole_arrays = {}  # suffix -> highest index
        self.areas = {}         # name -> size
        self.counter_sink = []  # loop counters of the part being generated
        self.subroutine_mult = {}
        self.twins = []
        self.errors_wanted = 0.0

    # ---- small helpers ----
    def chance(self, p):
        return self.rng.random() < p

    def pick(self, items):
        return self.rng.choice(items)

    def new_label(self, stem):
        self.labels += 1
        return "%s%d" % (stem, self.labels)

    def var_ref(self, name):
        return mixed_case(self.rng, name)

    # ---- expressions ----
    def literal(self, kind):
        if kind == "int":
            return self.pick(INT_LITERALS)
        if kind == "float":
            return self.pick(FLOAT_LITERALS)
        return self.pick(RADIX_LITERALS)

    def numeric_atom(self, scope, depth, listed):
        """One item with a numeric value: a variable, a literal, an element, a system
        variable, a parameter, an area read; where errors are wanted, also a bad
        literal or a name no table has."""
        numeric_vars = [name for suffix in NUMERIC for name in scope.names(suffix)]
        forms = [
            (5 if numeric_vars else 0, lambda: self.var_ref(self.pick(numeric_vars))),
            (3, lambda: self.literal("int")),
            (2, lambda: self.literal("float")),
            (0.5, lambda: self.literal("radix")),
            # eight digits and more, also negative: their text forms with a width
            (1, lambda: "@MUL(%s,%s)" % (self.var_ref(self.pick(numeric_vars + scope.counters or ["7"])),
                                        self.pick(["12345679", "98765432", "-10000019", "2000000011"]))),
            (0.5, lambda: self.pick(NUMERIC_SYSVARS)),
            (1.5 if scope.arrays else 0, lambda: self.array_element(scope, depth, numeric=True)),
            (2 if scope.counters else 0, lambda: self.var_ref(self.pick(scope.counters))),
            (0.5 if scope.names(STR) else 0, lambda: self.var_ref(self.pick(scope.names(STR)))),
            (1 if scope.proc else 0, lambda: self.parameter(scope)),
            (0.7 if self.whole_arrays else 0, lambda: self.whole_array_element(scope)),
            (0.5 if self.areas else 0, lambda: self.area_read()),
            (self.errors_wanted * 0.5, lambda: self.pick(BAD_LITERALS)),
            (self.errors_wanted * 0.3, lambda: self.undeclared(scope)),
        ]
        text = self.weighted([(build, weight) for weight, build in forms])()
        # in the list context a "+" (of an exponent) would end the item
        return "3" if listed and "+" in text and not text.startswith("@") else text

    def parameter(self, scope):
        fn = self.pick(["PARI", "PARL", "PARF", "PARS"])
        return "@%s(%d)" % (fn, self.rng.randint(0, len(scope.proc.params) if self.chance(0.9) else 12))

    def whole_array_element(self, scope):
        suffix = self.pick(list(self.whole_arrays))
        name = {INT: "ARRAYINT", LONG: "ARRAYLONG", FLOAT: "ARRAYFLOAT", STR: "ARRAYSTR"}[suffix]
        return "@%s(%s)" % (name, self.index_expr(scope, self.whole_arrays[suffix]))

    def area_read(self):
        name, size = self.pick(sorted(self.areas.items()))
        fn, width = self.pick([("AREABYTE", 1), ("AREAWORD", 2), ("AREALONG", 4)])
        return "@%s(%s,%s)" % (fn, self.var_ref(name), self.rng.randint(0, size - width))

    def undeclared(self, scope):
        """A name no table has, or a declared one with a blank in front."""
        if self.chance(0.5) and scope.names(INT):
            return " " + self.var_ref(self.pick(scope.names(INT)))
        return self.var_ref(self.pick(["NOPE%", "UNDEF&", "GHOST!"]))

    def weighted(self, choices):
        total = sum(w for _, w in choices)
        x = self.rng.random() * total
        for item, w in choices:
            x -= w
            if x < 0:
                return item
        return choices[0][0]

    def index_expr(self, scope, bound):
        """An index that is within 0..bound (now and then one that is not)."""
        if self.chance(self.errors_wanted * 0.1):
            return str(bound + 1)
        if scope.counters and self.chance(0.6):
            return "@MOD(%s,%d)" % (self.var_ref(self.pick(scope.counters)), bound + 1)
        return str(self.rng.randint(0, bound))

    def array_element(self, scope, depth, numeric=None, target=False):
        candidates = [a for a in scope.arrays
                      if numeric is None or (a[0][-1] != STR) == numeric]
        if not candidates:
            return None if target else self.literal("int")
        name, bounds = self.pick(candidates)
        indexes = [self.index_expr(scope, b) for b in bounds]
        return "%s[%s]" % (self.var_ref(name), ",".join(indexes))

    def numeric(self, scope, depth=0, listed=False):
        """A numeric argument: an atom or a numeric function of arguments."""
        if depth >= 3 or self.chance(0.35 + 0.2 * depth):
            return self.numeric_atom(scope, depth, listed)
        n = lambda: self.numeric(scope, depth + 1)
        s = lambda: self.string(scope, depth + 1)
        pick = self.pick
        forms = [
            (4, lambda: "@ADD(%s,%s)" % (n(), n())),
            (3, lambda: "@SUB(%s,%s)" % (n(), n())),
            (1.5, lambda: "@MUL(%s,%s)" % (n(), n())),
            (1, lambda: "@DIV(%s,@ADD(@ABS(%s),1))" % (n(), n())),
            (1, lambda: "@IDIV(%s,%s)" % (n(), pick(["3", "-2", "7", "10"]))),
            (2, lambda: "@MOD(%s,%s)" % (n(), pick(["2", "3", "7", "10", "100", "-4"]))),
            (1, lambda: "@%s(%s,%s)" % (pick(["AND", "OR", "XOR"]), n(), n())),
            (2, lambda: "@%s(%s,%s)" % (pick(["EQ", "NE", "GT", "LT"]), n(), n())),
            (0.5, lambda: "@NOT(%s)" % n()),
            (1.4, lambda: "@%s(%s)" % (pick(["ABS", "INT"]), n())),
            # rounding and squares stay far from what 32 bits and the 6-byte real hold
            (0.7, lambda: "@ROUND(@MOD(%s,1000),%d)" % (n(), self.rng.randint(0, 3))),
            (0.7, lambda: pick(["@SQR(@MOD(%s,1000))", "@SQRT(@ABS(%s))", "@SIN(%s)", "@COS(%s)",
                                "@ATN(%s)"]) % n()),
            (1, lambda: "@LEN(%s)" % s()),
            (0.5, lambda: "@POS(%s,%s)" % (s(), s())),
            (0.5, lambda: "@ASC(%s)" % s()),
            (0.5, lambda: "@VAL(%s)" % s()),
            (0.7, lambda: "@IIF(%s,%s,%s)" % (self.condition(scope, depth + 1), n(), n())),
            (0.7, lambda: "@%s(%s,%s)" % (pick(["STREQ", "STRNE", "STRLT", "STRGT"]), s(), s())),
            (0.4, lambda: "@RND(%s)" % pick(["10", "100", "1000"])),
            (0.3, lambda: "@BITSET(%s,%d,%s)" % (n(), self.rng.randint(0, 33), pick(["0", "1"]))),
            (1.2 if self.plain_functions() else 0, lambda: self.user_call(scope, depth)),
            (self.errors_wanted * 0.3, lambda: "@%s(%s,0)" % (pick(["DIV", "IDIV"]), n())),
            (self.errors_wanted * 0.2, lambda: "@%s(%s)" % (pick(["LN", "LOG"]), pick(["-1", "-2.5"]))),
            # calls written wrongly: an argument missing or too many, a string where a
            # number must be, a missing ")"
            (self.errors_wanted * 0.2, lambda: pick(["@ADD(%s)" % n(), "@SUB(%s,%s,%s)" % (n(), n(), n()),
                                                     "@RGB(%s,1,2)" % s(), "@NOT()", "@MOD(%s,3" % n(),
                                                     "@LEN()", "@MID(%s,1)" % s()])),
        ]
        return self.weighted([(build, weight) for weight, build in forms])()

    def plain_functions(self):
        return [fn for fn in self.functions if fn.code in PLAIN_FN_CODES]

    def user_call(self, scope, depth, fn=None):
        fn = fn or self.pick(self.plain_functions())
        args = [self.numeric(scope, depth + 2) for _ in range(fn.arity)]
        return "@%s<%s>(%s)" % (fn.code, fn.label, ",".join(args))

    def string_atom(self, scope, depth):
        what = self.weighted([("lit", 4), ("var", 5 if scope.names(STR) else 0), ("sysvar", 0.3),
                              ("array", 1 if any(a[0][-1] == STR for a in scope.arrays) else 0),
                              ("areastr", 0.4 if self.areas else 0)])
        if what == "lit":
            return self.pick(STRING_LITERALS)
        if what == "var":
            return self.var_ref(self.pick(scope.names(STR)))
        if what == "sysvar":
            return self.pick(STRING_SYSVARS)
        if what == "array":
            return self.array_element(scope, depth, numeric=False)
        name, size = self.pick(sorted(self.areas.items()))
        if self.chance(0.5):
            return "@AREASTR(%s,%d)" % (self.var_ref(name), self.rng.randint(0, size))
        return "@AREASTRN(%s,%d,%d)" % (self.var_ref(name), self.rng.randint(0, size), self.rng.randint(0, 9))

    def small_position(self, scope, depth):
        if self.chance(self.errors_wanted * 0.05):
            return "0"
        if scope.counters and self.chance(0.4):
            return "@ADD(@MOD(%s,5),1)" % self.var_ref(self.pick(scope.counters))
        return str(self.rng.randint(1, 6))

    def string(self, scope, depth=0):
        """A string argument: an atom or a string function."""
        if depth >= 3 or self.chance(0.4 + 0.2 * depth):
            return self.string_atom(scope, depth)
        s = lambda: self.string(scope, depth + 1)
        n = lambda: self.numeric(scope, depth + 1)
        pos = lambda: self.small_position(scope, depth)
        pick = self.pick
        forms = [
            (3, lambda: "@CONCAT(%s,%s)" % (s(), s())),
            (2, lambda: "@LEFT(%s,%s)" % (s(), pick(["0", "1", "3", "9", "-1"]))),
            (0.5, lambda: "@RIGHT(@CONCAT(%s,\"xyz\"),%s)" % (s(), pick(["1", "2", "3"]))),
            (1.5, lambda: "@MID(%s,%s,%s)" % (s(), pos(), pick(["0", "1", "2", "5"]))),
            (1.5, lambda: "@%s(%s)" % (pick(["UPPER", "LOWER"]), s())),
            (1, lambda: "@TRIM(%s)" % s()),
            (3, lambda: "@STR(%s)" % n()),
            (0.7, lambda: "@REPEAT(%s,%s)" % (s(), pick(["0", "2", "3", "300"]))),
            (0.4, lambda: "@SPACE(%s)" % pick(["0", "3", "-2"])),
            (1, lambda: "@REPLACE(%s,%s,%s)" % (s(), pick(['"a"', '"l"', '" "', '""']), pick(['"AA"', '""', '"-"']))),
            (1, lambda: "@PART(%s,%s,%s)" % (s(), pos(), pick(['","', '" "', '";"']))),
            (0.7, lambda: "@CHR(%s)" % pick(["65", "97", "228", "@ADD(%s,48)" % n()])),
            (0.7, lambda: "@HEX(%s)" % n()),
            (0.7, lambda: "@INSERT(%s,%s,%s)" % (s(), s(), pos())),
            (0.7, lambda: "@DELETE(%s,%s,%s)" % (s(), pos(), pick(["1", "2", "9"]))),
            (0.5, lambda: "@IIF(%s,%s,%s)" % (self.condition(scope, depth + 1), s(), s())),
            # a number where a string must be: error 216 with the number's text form
            (self.errors_wanted * 0.2, lambda: "@REPLACE(%s,%s,\"x\")" % (s(), n())),
        ]
        return self.weighted([(build, weight) for weight, build in forms])()

    def value(self, scope, suffix, depth=0, listed=False):
        if suffix == STR:
            return self.string(scope, depth)
        return self.numeric(scope, depth, listed)

    def condition(self, scope, depth=0):
        n = lambda: self.numeric(scope, depth + 1)
        form = self.weighted([("cmp", 6), ("str", 1), ("plain", 1), ("bit", 1)])
        if form == "cmp":
            return "@%s(%s,%s)" % (self.pick(["EQ", "NE", "GT", "LT"]), n(), n())
        if form == "str":
            return "@%s(%s,%s)" % (self.pick(["STREQ", "STRNE", "STRLT"]), self.string(scope, depth + 1),
                                   self.string(scope, depth + 1))
        if form == "bit":
            return "@BITTEST(%s,%d)" % (n(), self.rng.randint(0, 4))
        return self.numeric(scope, depth + 1)

    # ---- statements ----
    def assignable(self, scope, suffixes=(INT, LONG, FLOAT, STR)):
        options = [(s, name) for s in suffixes for name in scope.names(s)]
        return self.pick(options) if options else (None, None)

    def let(self, scope):
        if scope.arrays and self.chance(0.25):
            target = self.array_element(scope, 0, target=True)
            suffix = target.split("[")[0][-1]
        else:
            suffix, name = self.assignable(scope)
            if name is None:
                return []
            target = self.var_ref(name)
        pad = self.pick(["", "", " "])
        if suffix == STR and self.chance(0.5):
            return ["LET %s%s = %s" % (target, pad, self.item_list(scope))]
        # now and then a value of another type: integer prefix, text form, kept registers
        source = suffix if self.chance(0.8) else self.pick([INT, LONG, FLOAT, STR])
        value = self.value(scope, source)
        if source != STR and self.chance(self.errors_wanted * 0.1):
            value = self.pick(["1 + 2", "5 apples"])
        return ["LET %s%s = %s" % (target, pad, value)]

    def item_list(self, scope, count=None):
        """Items of the list context: joined by ',' ';' '+' (a blank after ',')."""
        count = count or self.rng.randint(1, 4)
        parts = []
        for i in range(count):
            suffix = self.pick([INT, LONG, FLOAT, STR, STR])
            item = self.value(scope, suffix, 1, listed=True)
            if self.chance(0.03):
                item = " " + item   # a different name, or not a number
            parts.append(item)
            # after a function call only "," and ";" end the item; a "+" there, or a
            # separator at the end, makes an empty item that is not a number
            plain = not item.startswith("@") or self.chance(0.05)
            if i < count - 1:
                parts.append(self.pick([",", ";", ";", "+"] if plain else [",", ";"]))
        if self.chance(0.1) and (plain or self.chance(0.2)):
            parts.append(self.pick([",", ";"]))
        return "".join(parts)

    def counter_statement(self, scope):
        ints = scope.names(INT)
        if not ints:
            return []
        name = self.var_ref(self.pick(ints))
        form = self.pick(["INC", "DEC", "ADDTO", "SUBFROM"])
        if form in ("INC", "DEC"):
            return ["%s %s" % (form, name)]
        return ["%s %s, %s" % (form, name, self.numeric(scope, 1))]

    def show(self, scope, caption="v"):
        """A box that shows a value: the program's own message box."""
        return ['EVAL @MSGBOX(%s,"%s",0)' % (self.string(scope, 1), caption)]

    def show_variable(self, scope):
        suffix, name = self.assignable(scope)
        if name is None:
            return []
        return ['LET SHOW$ = %s' % self.var_ref(name), 'EVAL @MSGBOX(SHOW$,"%s",0)' % name]

    def print_screen(self, scope):
        if self.chance(0.1):
            return ["PRINT"]
        return ["PRINT %s" % self.item_list(scope)]

    def print_file(self, scope):
        return ["PRINT #1,%s" % self.item_list(scope)]

    def setting(self, scope):
        which = self.pick(["NUMBERWIDTH", "DECIMALS", "DECIMALS", "NUMBERWIDTH", "STRINGWIDTH"])
        if scope.counters and self.chance(0.4):
            low = {"DECIMALS": -1, "NUMBERWIDTH": self.pick([0, 6]), "STRINGWIDTH": 0}[which]
            value = "@ADD(@MOD(%s,%d),%d)" % (self.var_ref(self.pick(scope.counters)), self.rng.randint(2, 9), low)
        else:
            value = str({"NUMBERWIDTH": self.pick([0, 0, 3, 6, 8, 9, 10, 11, 12, 14]),
                         "DECIMALS": self.rng.randint(-1, 8),
                         "STRINGWIDTH": self.rng.randint(0, 8)}[which])
        return ["%s %s" % (which, value)]

    def inner_statement(self, scope):
        """A statement behind a one-line prefix (its token is written in braces)."""
        form = self.weighted([("let", 4), ("counter", 2), ("setting", 1), ("eval", 1),
                              ("show", 1 if scope.mult <= MAX_OUTPUT_MULT else 0),
                              ("call", 1 if self.callable_procs(scope) else 0)])
        if form == "let":
            lines = self.let(scope)
            return ("{LET}" + lines[0][4:]) if lines else None
        if form == "counter":
            lines = self.counter_statement(scope)
            if not lines:
                return None
            word, _, rest = lines[0].partition(" ")
            return "{%s}%s" % (word, rest)
        if form == "setting":
            word, _, rest = self.setting(scope)[0].partition(" ")
            return "{%s}%s" % (word, rest)
        if form == "eval":
            return "{EVAL}%s" % self.numeric(scope, 1)
        if form == "show":
            return self.show(scope)[0].replace("EVAL ", "{EVAL}", 1)
        proc = self.pick(self.callable_procs(scope))
        self.note_call(scope, proc)
        # behind a prefix the call's target is two raw bytes, filled in at layout
        return "{CALL}<<REF:%s>>%s" % (proc.label, self.call_arguments(scope, proc))

    def prefixed(self, scope):
        inner = self.inner_statement(scope)
        if inner is None:
            return []
        if self.chance(0.15):
            # the only nesting the main loop knows: "run if true", then "run if false"
            return ["IF %s:{IFNOT}%s:%s" % (self.condition(scope), self.condition(scope), inner)]
        return ["%s %s:%s" % (self.pick(["IF", "IFNOT"]), self.condition(scope), inner)]

    def note_call(self, scope, proc):
        """Procedures are generated after their callers: their bodies learn here how
        often they run, which bounds their output."""
        proc.mult = max(proc.mult, scope.mult * (7 if proc.recursive else 1))

    def callable_procs(self, scope):
        if scope.proc is None:
            return self.procs
        return [p for p in self.procs if p.index > scope.proc.index and not p.recursive]

    def call_arguments(self, scope, proc):
        count = len(proc.params)
        if self.chance(0.15):
            # fewer arguments: the missing parameters get the slots of earlier calls
            count = self.rng.randint(1 if proc.recursive else 0, count)
        args = []
        for i in range(count):
            if proc.recursive and i == 0:
                args.append(str(self.rng.randint(0, 6)))
                continue
            suffix = proc.params[i][-1] if self.chance(0.8) else self.pick([INT, FLOAT, STR])
            args.append(self.value(scope, suffix, 1, listed=True))
        return ",".join(args)

    def call(self, scope):
        procs = self.callable_procs(scope)
        if not procs:
            return []
        proc = self.pick(procs)
        self.note_call(scope, proc)
        lines = ["CALL <%s>%s" % (proc.label, self.call_arguments(scope, proc))]
        if proc.returns and self.chance(0.8):
            suffix, name = self.assignable(scope, (proc.returns,))
            if name:
                fn = {INT: "PARI", LONG: "PARL", FLOAT: "PARF", STR: "PARS"}[proc.returns]
                lines.append("LET %s = @%s(0)" % (self.var_ref(name), fn))
        return lines

    def declare(self, scope):
        """A declaration here: a new name, or one that shadows a name already visible."""
        suffix = self.pick([INT, LONG, FLOAT, STR])
        if self.chance(0.6) and scope.names(suffix):
            name = self.pick(scope.names(suffix))
        else:
            name = self.pick(BASE_NAMES) + suffix
        scope.variables.setdefault(suffix, [])
        if name not in scope.variables[suffix]:
            scope.variables[suffix].append(name)
        return ["DECLARE %s%s" % (self.pick(["", " "]), self.var_ref(name))]

    def block(self, scope, depth):
        form = self.pick(["IFBLOCK", "IFBLOCK", "IFNOTBLOCK"])
        lines = ["%s %s" % (form, self.condition(scope))]
        lines += self.statements(scope.child(), depth + 1, self.rng.randint(1, 4))
        for _ in range(self.rng.randint(0, 2)):
            lines.append("ELSEIF %s" % self.condition(scope))
            lines += self.statements(scope.child(), depth + 1, self.rng.randint(1, 3))
        if self.chance(0.5):
            lines.append("ELSE")
            lines += self.statements(scope.child(), depth + 1, self.rng.randint(1, 3))
        lines.append("ENDIF")
        return lines

    def twin_calls(self, scope):
        """Calls of both twins, then a look at the globals they may hide."""
        lines = []
        for proc in self.twins:
            self.note_call(scope, proc)
            lines.append("CALL <%s>%s" % (proc.label, self.call_arguments(scope, proc)))
            for name in (proc.params + proc.locals)[:2]:
                if name in scope.names(name[-1]):
                    lines.append('EVAL @MSGBOX(@CONCAT("%s=",%s),"g",0)' % (name, self.var_ref(name)))
        return lines

    def loop(self, scope, depth, limit=None, extra=None):
        limit = limit or self.rng.randint(1, 6 if scope.proc else 30)
        if scope.mult * limit > MAX_LOOP_WORK:
            limit = max(1, MAX_LOOP_WORK // scope.mult)
        self.loops += 1
        counter = "LP%d%%" % self.loops
        inner = scope.child(mult=scope.mult * limit, loop_depth=scope.loop_depth + 1)
        inner.counters.append(counter)
        c = lambda: self.var_ref(counter)
        head = self.pick([
            "WHILE @LT(%s,%d)" % (c(), limit),
            "WHILENOT @EQ(%s,%d)" % (c(), limit),
            "WHILENOT @GT(%s,%d)" % (c(), limit - 1),
            "WHILE @NE(%s,%d)" % (c(), limit),
        ])
        self.counter_sink.append(counter)
        body = self.statements(inner, depth + 1, self.rng.randint(2, 6))
        if extra:
            body[self.rng.randint(0, len(body)):0] = extra(inner)
        return ["LET %s = 0" % c(), head, "INC %s" % STEPS] + body + ["INC %s" % c(), "WEND"]

    def goto_forward(self, scope, depth):
        label = self.new_label("SKIP")
        skipped = self.statements(scope.child(), depth + 1, self.rng.randint(1, 3))
        return ['GOTO "%s"' % label.lower()] + skipped + ["REM %s: target" % label]

    def gosub(self, scope):
        if not self.subroutines:
            return []
        name = self.pick(self.subroutines)
        self.subroutine_mult[name] = max(self.subroutine_mult.get(name, 1), scope.mult)
        return ['GOSUB "%s"' % mixed_case(self.rng, name)]

    def area_statement(self, scope):
        if not self.areas:
            return []
        name, size = self.pick(sorted(self.areas.items()))
        form, width = self.pick([("POKEBYTE", 1), ("POKEWORD", 2), ("POKELONG", 4), ("POKESTRZ", 0), ("POKETEXT", 0)])
        offset = self.rng.randint(0, size - max(width, 1))
        if self.chance(self.errors_wanted * 0.1):
            offset = size + 3
        value = self.string(scope, 1) if width == 0 else self.numeric(scope, 1)
        return ["%s %s, %d=%s" % (form, self.var_ref(name), offset, value)]

    def whole_array_statement(self, scope):
        if not self.whole_arrays:
            return []
        suffix = self.pick(list(self.whole_arrays))
        index = self.index_expr(scope, self.whole_arrays[suffix])
        return ["ARRAY%s %s=%s" % (suffix, index, self.value(scope, suffix, 1))]

    def error_statement(self, scope):
        """A statement that fails: a warning, or a fatal error (which ends the run
        unless the error mode is silent)."""
        return [self.pick([
            "LET SHOW$ = @RIGHT(\"ab\",5)",
            "LET SHOW$ = @MID(\"ab\",0,1)",
            "EVAL @DIV(1,0)",
            "LET %s = 1 + 2" % self.var_ref(self.pick(scope.names(INT) or ["NOPE%"])),
            "LET NOPE% = 1",
            "EVAL @PARI(13)",
            "INC NOPE%",
            "ADDTO %s, 1" % self.var_ref(self.pick(scope.names(FLOAT) or ["F!"])),
            "EVAL @ADD(ghost%,1)",
            'EVAL @REPLACE("a",%s,"b")' % self.numeric(scope, 2),
            "DECLARE BAD NAME%",
            "EVAL @LN(-1)",
        ])]

    def error_mode_statement(self):
        mode = self.pick([-1, -1, 0, 1, 1, 2]) if self.chance(0.9) else self.pick([3, 5])
        return ["ERRORMODE %d" % mode]

    def statement(self, scope, depth):
        """One statement (a few lines for blocks, loops and shown values), chosen by
        weight from what fits here."""
        output_ok = scope.mult <= MAX_OUTPUT_MULT
        choices = [
            (10, lambda: self.let(scope)),
            (3, lambda: self.counter_statement(scope)),
            (3, lambda: self.prefixed(scope)),
            (2 if scope.mult <= 50 else 0.5, lambda: self.setting(scope)),
            (2 if output_ok else 0, lambda: self.show(scope)),
            (1 if output_ok else 0, lambda: self.show_variable(scope)),
            (1.5 if output_ok else 0, lambda: self.print_screen(scope)),
            (1.5 if output_ok and self.file_open else 0, lambda: self.print_file(scope)),
            (2.5 if depth < 3 else 0, lambda: self.block(scope, depth)),
            (3.5 if depth < 3 and scope.loop_depth < (1 if scope.proc else 3) else 0,
             lambda: self.loop(scope, depth)),
            (2 if self.callable_procs(scope) and scope.mult <= 400 else 0, lambda: self.call(scope)),
            (0.7 if scope.proc is None and scope.mult <= 400 else 0, lambda: self.gosub(scope)),
            (1 if scope.mult <= 20 else 0, lambda: self.declare(scope)),
            (0.7, lambda: ["EVAL %s" % self.numeric(scope)]),
            (0.8, lambda: self.area_statement(scope)),
            (0.8, lambda: self.whole_array_statement(scope)),
            (0.5 if depth < 3 else 0, lambda: self.goto_forward(scope, depth)),
            (self.errors_wanted * 2, lambda: self.error_statement(scope)),
            (1 if len(self.plain_functions()) < len(self.functions) else 0,
             lambda: self.odd_function_call(scope)),
            (0.3 if scope.mult <= 100 else 0, self.error_mode_statement),
        ]
        return self.weighted([(build, weight) for weight, build in choices])()

    def odd_function_call(self, scope):
        """A user-defined function whose code byte looks like syntax (a quote, a
        parenthesis, a comma) to the searches for separators: called only where the
        whole rest of the line is the argument, so that no search runs over it."""
        suffix, name = self.assignable(scope, NUMERIC)
        if name is None:
            return []
        fn = self.pick([fn for fn in self.functions if fn.code not in PLAIN_FN_CODES])
        return ["LET %s = %s" % (self.var_ref(name), self.user_call(scope, 0, fn))]

    def statements(self, scope, depth, count):
        lines = []
        for _ in range(count):
            for _attempt in range(6):
                new = self.statement(scope, depth)
                if all(len(line) <= MAX_LINE for line in new):
                    lines += new
                    break
        return lines

    # ---- program parts ----
    def declarations(self):
        variables = {s: [] for s in (INT, LONG, FLOAT, STR)}
        lines = []
        for suffix in (INT, LONG, FLOAT, STR):
            names = self.rng.sample(BASE_NAMES, self.rng.randint(2, 4))
            variables[suffix] = [n + suffix for n in names]
        all_names = [n for s in (INT, LONG, FLOAT, STR) for n in variables[s]]
        self.rng.shuffle(all_names)
        while all_names:
            chunk, all_names = all_names[:5], all_names[5:]
            lines.append("DECLARE " + self.pick([", ", ","]).join(self.var_ref(n) for n in chunk))
        arrays = []
        for stem in self.rng.sample(["ARR", "M", "TAB", "V"], self.rng.randint(0, 3)):
            name = stem + self.pick([INT, LONG, FLOAT, STR])
            bounds = [self.rng.randint(0, 12) for _ in range(self.pick([1, 1, 2, 3]))]
            spelled = [str(b) for b in bounds]
            if self.chance(0.3):
                # a bound is an argument like any other: its long form counts
                i = self.rng.randrange(len(bounds))
                spelled[i], bounds[i] = self.pick(list(BOUND_SPELLINGS.items()))
            arrays.append((name, bounds))
            lines.append("DECLARE %s[%s]" % (self.var_ref(name), ",".join(spelled)))
            if self.chance(0.2):
                # a newer array of that name hides it for writing; reading checks the
                # bounds of both, so the old bounds still hold every index used
                newer = [b + self.rng.randint(0, 3) for b in bounds]
                lines.append("DECLARE %s[%s]" % (self.var_ref(name), ",".join(map(str, newer))))
        for suffix in self.rng.sample([INT, LONG, FLOAT, STR], self.rng.randint(0, 2)):
            self.whole_arrays[suffix] = self.rng.randint(0, 20)
            lines.append("DIM%s %d" % (suffix, self.whole_arrays[suffix]))
        if self.chance(0.5):
            name, size = self.pick(["BUF#", "AREA#"]), self.rng.randint(8, 40)
            self.areas[name] = size
            lines += ["DECLARE %s" % self.var_ref(name), "DIMAREA %s, %d" % (self.var_ref(name), size)]
        return Scope(variables, arrays), lines

    def plan_twins(self, globals_scope):
        """Two procedures whose parameters and locals have the same types in the same
        order, so that the variable tables have the same counts in both: one names
        them like globals (and so hides those), the other names them anew. Called
        one after the other, the same global name means a different entry at the same
        table size: a lookup remembered across the call must notice."""
        types = [self.pick([INT, LONG, FLOAT, STR]) for _ in range(self.rng.randint(1, 3))]
        split = self.rng.randint(0, len(types))
        twins = []
        for shadow in (True, False):
            names = []
            for i, suffix in enumerate(types):
                own = globals_scope.names(suffix)
                names.append(self.pick(own) if shadow and own else "T%d%s" % (i, suffix))
            proc = Procedure(len(self.procs), self.new_label("twin"), False, names[:split],
                             self.pick([None, INT, LONG, FLOAT, STR]))
            proc.locals = names[split:]
            self.procs.append(proc)
            twins.append(proc)
        self.twins = twins
        # both touch the names first: one its own entries, the other the globals
        shared = [n for n in twins[0].params + twins[0].locals if n in globals_scope.names(n[-1])]
        for proc in twins:
            proc.touch = sorted(set(shared))

    def touch_line(self, scope, name):
        ref = self.var_ref(name)
        if name.endswith(STR):
            return 'LET %s = %s;"+"' % (ref, self.var_ref(name))
        return "LET %s = @ADD(%s,%s)" % (ref, self.var_ref(name), self.pick(["1", "7", "-3", "0.5"]))

    def plan_procedures(self, globals_scope):
        for index in range(self.rng.randint(0, 4)):
            recursive = self.chance(0.3)
            params = []
            if recursive:
                params.append("DEPTH%")
            for _ in range(self.rng.randint(0, 3)):
                params.append(self.pick(BASE_NAMES) + self.pick([INT, LONG, FLOAT, STR]))
            returns = self.pick([None, INT, LONG, FLOAT, STR])
            self.procs.append(Procedure(index, self.new_label("proc"), recursive, params, returns))
        if self.chance(0.6):
            self.plan_twins(globals_scope)
        for _ in range(self.rng.randint(0, 3)):
            code = self.pick(ODD_FN_CODES if self.chance(0.05) else PLAIN_FN_CODES)
            self.functions.append(UserFunction(self.new_label("fn"), code, self.rng.randint(0, 3)))

    def procedure_lines(self, proc, globals_scope):
        scope = globals_scope.child()
        scope.proc = proc
        scope.mult = proc.mult
        scope.counters = []
        for name in proc.params:
            scope.variables.setdefault(name[-1], []).append(name)
        self.counter_sink = []
        lines = ["PROC"]
        if proc.params:
            lines.append("PARAMS " + ", ".join(self.var_ref(n) for n in proc.params))
        locals_ = list(proc.locals or [])
        for name in locals_:
            if name not in scope.variables.setdefault(name[-1], []):
                scope.variables[name[-1]].append(name)
        if proc.locals is not None:
            scope.loop_depth = 1    # no loops: their counters would change the counts
        for _ in range(0 if proc.locals is not None else self.rng.randint(0, 3)):
            suffix = self.pick([INT, LONG, FLOAT, STR])
            # often a name that a global already has: the local hides it
            name = self.pick(globals_scope.names(suffix) or [self.pick(BASE_NAMES) + suffix])
            locals_.append(name)
            if name not in scope.variables.setdefault(suffix, []):
                scope.variables[suffix].append(name)
        if locals_:
            lines.append("DECLARE " + ", ".join(self.var_ref(n) for n in locals_))
        body = [self.touch_line(scope, name) for name in proc.touch]
        if proc.recursive:
            depth = self.var_ref("DEPTH%")
            body += ["IFBLOCK @GT(%s,0)" % depth,
                      "CALL <%s>%s" % (proc.label, ",".join(
                          ["@SUB(%s,1)" % depth] + [self.value(scope, p[-1], 1, listed=True) for p in proc.params[1:]]))]
            body += self.statements(scope, 1, self.rng.randint(1, 3))
            body += ["ENDIF"]
        body += self.statements(scope, 0, self.rng.randint(2, 6))
        lines += counter_declarations(self.counter_sink) + body
        if proc.returns:
            lines.append("RETURN %s" % self.value(scope, proc.returns))
        else:
            lines.append(self.pick(["ENDPROC", "RETURN"]))
        return lines

    def function_line(self, fn, scope):
        inner = scope.child()
        body = None
        for _ in range(6):
            params = ["@%s(%d)" % (self.pick(["PARI", "PARL", "PARF"]), i + 1) for i in range(fn.arity)]
            parts = params + [self.numeric(inner, 2)]
            body = parts[0]
            for part in parts[1:]:
                body = "@%s(%s,%s)" % (self.pick(["ADD", "SUB", "MUL"]), body, part)
            if len(body) < MAX_LINE - 20:
                break
        return "DEFFN     %d)%s" % (fn.arity, body)

    def subroutine_lines(self, name, scope):
        sub = scope.child()
        sub.mult = self.subroutine_mult.get(name, 1)
        self.counter_sink = []
        names, self.subroutines = self.subroutines, []  # no GOSUB inside: it could recurse
        body = self.statements(sub, 1, self.rng.randint(1, 4))
        self.subroutines = names
        lines = ["REM %s: subroutine" % name] + counter_declarations(self.counter_sink) + body
        lines.append("RETURN")
        return lines

    def generate(self):
        self.errors_wanted = self.pick([0.0, 0.0, 0.02, 0.05, 0.15])
        header = ["; random program, seed %d" % self.seed]
        globals_scope, lines = self.declarations()
        lines = ["DECLARE %s, SHOW$" % STEPS] + lines
        self.plan_procedures(globals_scope)
        self.subroutines = ["SUB%d" % i for i in range(self.rng.randint(0, 2))]
        if self.chance(0.6):
            lines += ['ASSIGN #1,"%s"' % OUT_FILE, "REWRITE #1"]
            self.file_open = True
        if self.chance(0.4):
            lines += self.error_mode_statement()
        body_scope = globals_scope.child()
        self.counter_sink = []
        # one loop at least, so that lines run many times
        main = self.statements(body_scope, 0, self.rng.randint(0, 6))
        main += self.loop(body_scope, 0, self.rng.randint(15, 60), self.twin_calls)
        main += self.statements(body_scope, 0, self.rng.randint(3, 8))
        if self.file_open:
            main += self.read_back(body_scope)
        lines += counter_declarations(self.counter_sink) + main
        lines += ['EVAL @MSGBOX(@CONCAT(@CONCAT(%s,";"),&{LASTERROR}),"done",0)' % STEPS, "END"]

        sections = [(None, False, header + lines)]
        for name in self.subroutines:
            sections.append((None, False, self.subroutine_lines(name, globals_scope)))
        for proc in self.procs:
            sections.append((proc.label, True, self.procedure_lines(proc, globals_scope)))
        for fn in self.functions:
            sections.append((fn.label, True, [self.function_line(fn, globals_scope)]))
        return layout(sections)

    def read_back(self, scope):
        """Closes the output file and reads its lines back through INPUT."""
        suffix, name = self.assignable(scope)
        if name is None:
            return ["CLOSE #1"]
        self.loops += 1
        counter = "LP%d%%" % self.loops
        self.counter_sink.append(counter)
        return ["CLOSE #1", 'ASSIGN #2,"%s"' % OUT_FILE, "RESET #2", "LET %s = 0" % counter,
                "WHILE @AND(@NOT(@EOF(#2)),@LT(%s,20))" % counter,
                "INC %s" % STEPS,
                "INPUT #2,%s" % self.var_ref(name),
                'EVAL @MSGBOX(@CONCAT(@CONCAT(${INPUTSTR},"|"),%s),"in",0)' % self.var_ref(name),
                "INC %s" % counter, "WEND", "CLOSE #2"]


def counter_declarations(counters):
    """The loop counters of one part, declared once where the part begins."""
    return ["DECLARE " + ", ".join(counters[i:i + 20]) for i in range(0, len(counters), 20)]


# Bytes that mean something in argument text (quotes, brackets, separators, the
# characters that classify items) or that the listing escapes.
SPECIAL_BYTES = set(b' "#$%&!()*+,-.:;<=>@[\\]{}\x7f')


def plain_line_number(number):
    """A line number whose two bytes read as nothing special in argument text."""
    return all(b not in SPECIAL_BYTES for b in (number & 0xFF, number >> 8))


def statement_count(lines):
    return sum(1 for line in lines if line and not line.startswith(";") and not line.endswith(":"))


def layout(sections):
    """Joins the sections, with REM lines before each call target so that its line
    number bytes are plain, and fills in the raw targets of calls behind prefixes."""
    out = []
    count = 0
    targets = {}
    for label, plain, lines in sections:
        if plain:
            while not plain_line_number(count + 1):
                out.append("REM")
                count += 1
            targets[label] = count + 1
            out.append("%s:" % label)
        out += lines
        count += statement_count(lines)
    text = "\n".join(out) + "\n"
    for label, number in targets.items():
        text = text.replace("<<REF:%s>>" % label, "\\x%02X\\x%02X" % (number & 0xFF, number >> 8))
    return text


def generate(seed):
    return Generator(seed).generate()


if __name__ == "__main__":
    if len(sys.argv) not in (2, 3):
        sys.exit("usage: program_generator.py SEED [OUT.mva]")
    listing = generate(int(sys.argv[1]))
    if len(sys.argv) == 3:
        with open(sys.argv[2], "w", encoding="utf-8") as f:
            f.write(listing)
    else:
        sys.stdout.write(listing)
