#!/usr/bin/env python3
"""What sharing a table costs: records appended per second and seeks per second by one
runtime that denies others writing (FILEMODE 18, the only writer's path), by one that
lets others write (66, every change under the update lock, the index read afresh), and
by four runtimes appending to one table at once (66). Prints one line per case.

usage: bench/shared_tables.py [N]   (MORVRUN, MORVEN_TOOL: the binaries; default build/)"""
import os
import subprocess
import sys
import tempfile
import time

HERE = os.path.dirname(os.path.abspath(__file__))
MORVRUN = os.environ.get("MORVRUN", os.path.join(HERE, "..", "build", "morvrun"))
MORVEN_TOOL = os.environ.get("MORVEN_TOOL", os.path.join(HERE, "..", "build", "morven"))

APPEND = """\
DECLARE I&, N&, R&, S$
FILEMODE {mode}
LET N& = {n}
LET R& = @DBOPEN(#1,"bench")
LET R& = @DBINDEX("bname")
LET I& = 0
WHILE @LT(I&,N&)
LET I& = @ADD(I&,1)
LET S$ = "Kunde {tag}";I&
LET R& = @DBPUT("NAME",S$)
LET R& = @DBPUT("ORT","Bonn")
LET R& = @DBAPPEND()
WEND
LET R& = @DBCLOSE(#1)
"""
SEEK = """\
DECLARE R&, I&, K&, N&, S$
FILEMODE {mode}
LET N& = {n}
LET R& = @DBOPEN(#1,"bench")
LET R& = @DBINDEX("bname")
LET I& = 0
WHILE @LT(I&,N&)
LET I& = @ADD(I&,1)
LET K& = @ADD(@MOD(@MUL(I&,7919),N&),1)
LET S$ = "Kunde a";K&
LET R& = @DBSEEK(S$,1)
LET S$ = @DBFIELD("ORT")
WEND
LET R& = @DBCLOSE(#1)
"""
SETUP = """\
DECLARE R&
MAKETABLE "bench">"bench.str"
LET R& = @DBOPEN(#1,"bench")
MAKEINDEX "NAME">"bname"
LET R& = @DBCLOSE(#1)
"""


def program(directory, name, text):
    with open(os.path.join(directory, name + ".mva"), "w") as f:
        f.write(text)
    subprocess.run([MORVEN_TOOL, "asm", name + ".mva", name + ".mvc"], cwd=directory, check=True)
    return name + ".mvc"


def timed(directory, programs):
    env = dict(os.environ, MORVEN_HEADLESS="1")
    start = time.monotonic()
    procs = [subprocess.Popen([MORVRUN, p], cwd=directory, env=env) for p in programs]
    if any(p.wait() != 0 for p in procs):
        sys.exit("a run failed")
    return time.monotonic() - start


def fresh_table(directory):
    for name in ("BENCH.DBF", "bname.NDX"):
        if os.path.exists(os.path.join(directory, name)):
            os.remove(os.path.join(directory, name))
    with open(os.path.join(directory, "bench.str"), "w") as f:
        f.write("NAME;C;20;\r\nORT;C;10;\r\n")
    timed(directory, [program(directory, "setup", SETUP)])


def main():
    n = int(sys.argv[1]) if len(sys.argv) > 1 else 20000
    with tempfile.TemporaryDirectory() as d:
        for mode, what in ((18, "the only writer"), (66, "others may write")):
            fresh_table(d)
            seconds = timed(d, [program(d, "append", APPEND.format(mode=mode, n=n, tag="a"))])
            print("append, %-17s %9.0f records/s" % (what + ":", n / seconds))
            seconds = timed(d, [program(d, "seek", SEEK.format(mode=mode, n=n))])
            print("seek,   %-17s %9.0f seeks/s" % (what + ":", n / seconds))
        fresh_table(d)
        writers = [program(d, "w%d" % k, APPEND.format(mode=66, n=n // 4, tag="w%d-" % k)) for k in range(4)]
        seconds = timed(d, writers)
        print("append, four runtimes at once:  %9.0f records/s together" % (n / seconds))


if __name__ == "__main__":
    main()
