"""The debugger (`morven debug`): its commands in --batch mode over a program with a
procedure, a loop, a table and an error; the terminal session driven in tmux (line
editing, the prompt, a window that stays alive while stopped); the Debug Adapter
Protocol through a small client, as editors speak it."""
import fcntl
import json
import os
import queue
import shutil
import struct
import subprocess
import termios
import threading
import time

from harness import MORVEN_TOOL, MORVRUN, MorvenTestCase, main
from test_dbase import PEOPLE, PEOPLE_ROWS, dbf_bytes

F_SETPIPE_SZ = getattr(fcntl, "F_SETPIPE_SZ", 1031)  # Linux's number where Python lacks the name

# The order from examples/wrong_total.mva, with a table and a warning added:
#  1 DECLARE ...                      14 LET I% = 1
#  15 WHILE @LT(I%,N%)  16 CALL <L22>...  17 LET I% = @ADD(I%,1)  18 WEND
#  22 PROC (L22)  23 PARAMS Q%, C&  24 LET TOTAL& = ...  25 ENDPROC
PROGRAM = """DECLARE QTY%[5], CENTS&[5], N%, I%, TOTAL&, TEXT$, R&
LET N% = 5
LET QTY%[1] = 2
LET QTY%[2] = 10
LET QTY%[3] = 1
LET QTY%[4] = 3
LET QTY%[5] = 4
LET CENTS&[1] = 14990
LET CENTS&[2] = 425
LET CENTS&[3] = 8900
LET CENTS&[4] = 1250
LET CENTS&[5] = 199
LET TOTAL& = 0
LET I% = 1
WHILE @LT(I%,N%)
CALL <additem>QTY%[I%],CENTS&[I%]
LET I% = @ADD(I%,1)
WEND
LET R& = @DBOPEN(#1,"t")
LET TEXT$ = "Summe ";Y&
END
additem:
PROC
PARAMS Q%, C&
LET TOTAL& = @ADD(TOTAL&,@MUL(Q%,C&))
ENDPROC
"""


class DebuggerCase(MorvenTestCase):
    def setUp(self):
        super().setUp()
        self.write("T.DBF", dbf_bytes(PEOPLE, PEOPLE_ROWS))
        self.program = self.assemble(PROGRAM)

    def environment(self):
        env = {k: v for k, v in os.environ.items() if k not in ("DISPLAY", "WAYLAND_DISPLAY")}
        env.update({"MORVEN_HEADLESS": "1", "MORVEN_RUNTIME": os.path.abspath(MORVRUN)})
        return env


class Batch(DebuggerCase):
    def session(self, commands):
        batch = self.write("commands.txt", "\n".join(commands) + "\n")
        proc = subprocess.run([MORVEN_TOOL, "debug", "--batch", batch, self.program], capture_output=True,
                              env=self.environment(), cwd=self.dir, timeout=60)
        return proc.returncode, proc.stdout.decode("utf-8").splitlines()

    def test_break_step_print_watch_and_backtrace_find_the_wrong_total(self):
        code, out = self.session([
            "break 16", "break L22", "run", "print I%", "continue", "backtrace", "print Q%", "next", "print Q%",
            "finish", "print TOTAL&", "delete", "watch TOTAL&", "continue", "print $long", "list 15",
            "print QTY%", "set TOTAL& = @ADD(TOTAL&,1)", "print TOTAL&", "info breakpoints", "delete",
            "continue"])
        self.assertEqual(code, 0, out)
        self.assertEqual(out[1], "Stopped before line 1: DECLARE QTY%[5], CENTS&[5], N%, I%, TOTAL&, TEXT$, R&")
        expected = [
            "(morven) break 16", "Breakpoint 1 at line 16: CALL <L22>QTY%[I%],CENTS&[I%]",
            "(morven) break L22", "Breakpoint 2 at line 23: PARAMS Q%, C&",
            "(morven) run", "Breakpoint 1, line 16: CALL <L22>QTY%[I%],CENTS&[I%]",
            "(morven) print I%", "I% = 1",
            "(morven) continue", "Breakpoint 2, line 23: PARAMS Q%, C&",
            "(morven) backtrace", "#0  L22 (2, 14990) at line 23: PARAMS Q%, C&",
            "#1  main at line 16: CALL <L22>QTY%[I%],CENTS&[I%]",
            "(morven) print Q%", "cannot print Q%: Variable nicht declariert: Q%",
            "(morven) next", "line 24: LET TOTAL& = @ADD(TOTAL&,@MUL(Q%,C&))",
            "(morven) print Q%", "Q% = 2",
            "(morven) finish", "line 17: LET I% = @ADD(I%,1)",
            "(morven) print TOTAL&", "TOTAL& = 29980",
            "(morven) delete", "all breakpoints and watches deleted",
            "(morven) watch TOTAL&", "Watch 3: TOTAL& = 29980",
            "(morven) continue", "Watch 3: TOTAL&", "Old value = 29980", "New value = 34230",
            "line 25: ENDPROC",
            "(morven) print $long", "$long = 34230",
            "(morven) list 15",
            "    11  LET CENTS&[4] = 1250", "    12  LET CENTS&[5] = 199", "    13  LET TOTAL& = 0",
            "    14  LET I% = 1", "    15  WHILE @LT(I%,N%)", "    16  CALL <L22>QTY%[I%],CENTS&[I%]",
            "    17  LET I% = @ADD(I%,1)", "    18  WEND", "    19  LET R& = @DBOPEN(#1,\"t\")",
            "    20  LET TEXT$ = \"Summe \";Y&",
            "(morven) print QTY%", "QTY%[0] = 0", "QTY%[1] = 2", "QTY%[2] = 10", "QTY%[3] = 1", "QTY%[4] = 3",
            "QTY%[5] = 4",
            "(morven) set TOTAL& = @ADD(TOTAL&,1)",
            "(morven) print TOTAL&", "TOTAL& = 34231",
            "(morven) info breakpoints", "3  watch       TOTAL& = 34230",
            "(morven) delete", "all breakpoints and watches deleted",
            "(morven) continue", "[the program ended with exit code 0]",
        ]
        self.assertEqual(out[2:], expected)

    def test_an_error_stops_before_its_box_and_tables_show(self):
        code, out = self.session(["break error", "run", "info tables", "print Y&", "continue"])
        self.assertEqual(code, 0, out)
        self.assertEqual(out[2:], [
            "(morven) break error", "Breakpoint 1 at every fatal error and warning",
            "(morven) run", "Warning 215 at line 20: Variable nicht declariert: Y&",
            "(its box follows when the run goes on)",
            "(morven) info tables", "#1  t.DBF  record 1 of 3",
            "(morven) print Y&", "cannot print Y&: Variable nicht declariert: Y&",
            "(morven) continue", "[the program ended with exit code 0]",
        ])

    def test_area_bytes_files_windows_and_registers(self):
        self.program = self.assemble(
            'DECLARE B#\nDIMAREA B#, 20\nPOKETEXT B#, 2="Kunde\\n"\nASSIGN #2,"out.txt"\nREWRITE #2\n'
            'PLACEWINDOW 0,0-300,200\nTITLE "Liste"\nEVAL @BUTTON(%{MAINWINDOW},"OK",10,10,80,24)\n'
            'LET B# = 7\n', "things.mvc")
        code, out = self.session(["break 9", "run", "print B#", "info files", "info windows", "print $registers",
                                  "continue"])
        self.assertEqual(code, 0, out)
        at = out.index("(morven) print B#")
        self.assertEqual(out[at + 1:at + 4], [
            "B#: 20 bytes",
            "     0  00 00 4B 75 6E 64 65 0D 00 00 00 00 00 00 00 00  ..Kunde.........",
            "    16  00 00 00 00                                      ....",
        ])
        self.assertIn("#2  out.txt  text, writing", out)
        windows = out[out.index("(morven) info windows") + 1:out.index("(morven) print $registers")]
        self.assertRegex(windows[0], r'^\d+  \S+  "Liste"$')
        self.assertRegex(windows[1], r'^  \d+  BUTTON  "OK"$')
        registers = out[out.index("(morven) print $registers") + 1:][:5]
        self.assertEqual([r.split(" = ")[0] for r in registers], ["$int", "$long", "$float", "$string", "$type"])

    def test_mistakes_are_answered_and_the_batch_end_ends_the_run(self):
        code, out = self.session(["break 99", "break nowhere", "frobnicate", "finish", "print @NOSUCH(1)",
                                  "set TOTAL&", "info nothing", "step", "step"])
        self.assertEqual(code, 255, out)
        self.assertEqual(out[2:], [
            "(morven) break 99", "no line 99 (a line number from 1 to 25, a label, or error)",
            "(morven) break nowhere", "no line nowhere (a line number from 1 to 25, a label, or error)",
            "(morven) frobnicate", "unknown command \"frobnicate\" (help lists the commands)",
            "(morven) finish", "finish: the top level has no caller to return to",
            "(morven) print @NOSUCH(1)", "cannot print @NOSUCH(1): no function @NOSUCH",
            "(morven) set TOTAL&", "cannot set TOTAL&: set needs TARGET = VALUE",
            "(morven) info nothing", "info tables, info files, info windows or info breakpoints",
            "(morven) step", "line 2: LET N% = 5",
            "(morven) step", "line 3: LET QTY%[1] = 2",
            "the batch is used up: the run ends", "[the program ended with exit code 255]",
        ])

    def test_usage_and_a_missing_batch(self):
        proc = subprocess.run([MORVEN_TOOL, "debug"], capture_output=True, env=self.environment(), timeout=60)
        self.assertEqual(proc.returncode, 2)
        self.assertIn(b"usage: morven debug", proc.stderr)
        code, out = self.session([])  # an empty batch: the run ends at its start
        self.assertEqual(code, 255)
        proc = subprocess.run([MORVEN_TOOL, "debug", "--batch", "no-such-file", self.program], capture_output=True,
                              env=self.environment(), cwd=self.dir, timeout=60)
        self.assertIn(b"cannot read the batch file", proc.stdout)
        self.assertEqual(proc.returncode, 255)


class Terminal(DebuggerCase):
    """A person at a terminal: tmux runs the session, keys are sent, the screen read."""

    def setUp(self):
        super().setUp()
        self.tmux_socket = self.path("tmux.sock")
        self.addCleanup(lambda: subprocess.run(["tmux", "-S", self.tmux_socket, "kill-server"], capture_output=True))

    def tmux(self, *args):
        return subprocess.run(["tmux", "-S", self.tmux_socket] + list(args), capture_output=True, timeout=30)

    def type(self, text):
        self.tmux("send-keys", "-t", "debug", "-l", text)

    def keys(self, *names):
        self.tmux("send-keys", "-t", "debug", *names)

    def command(self, text):
        self.type(text)
        self.keys("Enter")

    def screen(self):
        return self.tmux("capture-pane", "-p", "-t", "debug").stdout.decode("utf-8")

    def wait_for(self, text, seconds=20):
        deadline = time.time() + seconds
        while time.time() < deadline:
            if text in self.screen():
                return
            time.sleep(0.1)
        self.fail("%r did not appear on the screen:\n%s" % (text, self.screen()))

    def test_line_editing_history_and_a_prompt(self):
        env = self.environment()
        command = " ".join(["env"] + ["%s=%s" % (k, env[k]) for k in ("MORVEN_HEADLESS", "MORVEN_RUNTIME")] +
                           [os.path.abspath(MORVEN_TOOL), "debug", self.program])
        self.tmux("new-session", "-d", "-s", "debug", "-x", "120", "-y", "40", "-c", self.dir, command)
        self.tmux("set-option", "-t", "debug", "remain-on-exit", "on")  # the end stays on the screen
        self.wait_for("(morven)")
        self.type("break 15")
        self.keys("BSpace")  # edited before Enter
        self.type("6")
        self.keys("Enter")
        self.wait_for("Breakpoint 1 at line 16")
        self.command("run")
        self.wait_for("Breakpoint 1, line 16")
        self.command("print I%")
        self.wait_for("I% = 1")
        self.command("continue")
        self.wait_for("I% = 1\n(morven) continue\nBreakpoint 1, line 16: CALL")
        # The history: Up twice brings back "print I%".
        self.keys("Up", "Up", "Enter")
        self.wait_for("I% = 2")
        self.command("delete")
        self.wait_for("all breakpoints and watches deleted")
        self.command("continue")
        self.wait_for("[the program ended with exit code 0]")


class Adapter(DebuggerCase):
    """The Debug Adapter Protocol, as an editor speaks it."""

    def setUp(self):
        super().setUp()
        self.proc = subprocess.Popen([MORVEN_TOOL, "debug", "--dap"], stdin=subprocess.PIPE, stdout=subprocess.PIPE,
                                     stderr=subprocess.PIPE, env=self.environment(), cwd=self.dir)
        self.addCleanup(self.stop)
        self.seq = 0
        self.pending = []

    def stop(self):
        if self.proc.poll() is None:
            self.proc.kill()
        self.proc.wait(timeout=30)
        for stream in (self.proc.stdin, self.proc.stdout, self.proc.stderr):
            stream.close()

    def send(self, command, **arguments):
        self.seq += 1
        body = json.dumps({"seq": self.seq, "type": "request", "command": command, "arguments": arguments}).encode()
        self.proc.stdin.write(b"Content-Length: %d\r\n\r\n" % len(body) + body)
        self.proc.stdin.flush()
        return self.seq

    def receive(self):
        headers = b""
        while not headers.endswith(b"\r\n\r\n"):
            byte = self.proc.stdout.read(1)
            if not byte:
                raise AssertionError("the adapter ended: %s" % self.proc.stderr.read().decode(errors="replace"))
            headers += byte
        length = int(headers.decode().split("Content-Length:")[1].split("\r\n")[0])
        return json.loads(self.proc.stdout.read(length))

    def response(self, seq):
        """The response to request `seq` (events before it are kept for event())."""
        while True:
            message = self.receive()
            if message["type"] == "response" and message["request_seq"] == seq:
                return message
            self.pending.append(message)

    def request(self, command, **arguments):
        response = self.response(self.send(command, **arguments))
        self.assertTrue(response["success"], response)
        return response.get("body", {})

    def event(self, name):
        while True:
            message = self.pending.pop(0) if self.pending else self.receive()
            if message["type"] == "event" and message["event"] == name:
                return message.get("body", {})

    def launch(self, program=None, listing=None, **extra):
        capabilities = self.request("initialize", adapterID="morven", linesStartAt1=True)
        self.assertEqual(capabilities["exceptionBreakpointFilters"][0]["filter"], "errors")
        arguments = {"program": program or self.program, "args": []}
        if listing:
            arguments["listing"] = listing
        arguments.update(extra)
        self.request("launch", **arguments)
        self.event("initialized")

    def test_breakpoints_stack_variables_steps_and_the_end(self):
        listing = self.path("prog.mva")
        subprocess.run([MORVEN_TOOL, "dis", self.program, listing], check=True)
        with open(listing, encoding="utf-8") as f:
            lines = f.read().splitlines()
        call_line = lines.index("  CALL <L22>QTY%[I%],CENTS&[I%]") + 1
        self.launch(listing=listing)
        result = self.request("setBreakpoints", source={"path": listing}, breakpoints=[{"line": call_line}])
        self.assertEqual(result["breakpoints"][0]["line"], call_line)
        self.assertTrue(result["breakpoints"][0]["verified"])
        self.request("setExceptionBreakpoints", filters=["errors"])
        self.request("configurationDone")
        stopped = self.event("stopped")
        self.assertEqual((stopped["reason"], stopped["threadId"]), ("breakpoint", 1))
        self.assertEqual(self.request("threads")["threads"], [{"id": 1, "name": "program"}])
        frames = self.request("stackTrace", threadId=1)["stackFrames"]
        self.assertEqual([(f["name"], f["line"], f["source"]["path"]) for f in frames], [("main", call_line, listing)])
        scopes = self.request("scopes", frameId=frames[0]["id"])["scopes"]
        variables = self.request("variables", variablesReference=scopes[0]["variablesReference"])["variables"]
        values = {v["name"]: v["value"] for v in variables}
        self.assertEqual((values["I%"], values["TOTAL&"], values["TEXT$"]), ("1", "0", '""'))
        self.assertEqual(self.request("evaluate", expression="@MUL(QTY%[I%],CENTS&[I%])")["result"], "29980")
        self.request("stepIn", threadId=1)
        self.assertEqual(self.event("stopped")["reason"], "step")
        frames = self.request("stackTrace", threadId=1)["stackFrames"]
        self.assertEqual([f["name"] for f in frames], ["L22 (2, 14990)", "main"])
        self.request("stepOut", threadId=1)
        self.assertEqual(self.event("stopped")["reason"], "step")
        self.assertEqual(self.request("evaluate", expression="TOTAL&")["result"], "29980")
        self.request("setBreakpoints", source={"path": listing}, breakpoints=[])
        self.request("continue", threadId=1)
        stopped = self.event("stopped")
        self.assertEqual((stopped["reason"], stopped["description"]), ("exception", "Warning 215"))
        self.assertEqual(stopped["text"], "Variable nicht declariert: Y&")
        self.request("continue", threadId=1)
        self.assertEqual(self.event("exited")["exitCode"], 0)
        self.event("terminated")

    def test_pause_a_running_program_and_disconnect(self):
        endless = self.assemble("DECLARE I&\nWHILE 1\nLET I& = @ADD(I&,1)\nWEND\n", "endless.mvc")
        self.launch(program=endless)
        self.request("configurationDone")
        time.sleep(0.3)
        self.request("pause", threadId=1)
        self.assertEqual(self.event("stopped")["reason"], "pause")
        first = int(self.request("evaluate", expression="I&")["result"])
        self.assertGreater(first, 0)
        self.request("disconnect")
        self.assertEqual(self.proc.wait(timeout=30), 255)

    def test_stop_on_entry_and_a_launch_without_a_program(self):
        self.launch(stopOnEntry=True)
        self.request("configurationDone")
        self.assertEqual(self.event("stopped")["reason"], "entry")
        frames = self.request("stackTrace", threadId=1)["stackFrames"]
        self.assertEqual(frames[0]["line"], 4)  # the listing's first statement, after its header
        self.assertTrue(frames[0]["source"]["path"].endswith("prog.mvc.mva"), frames)
        self.request("disconnect")
        self.proc.wait(timeout=30)
        self.stop()
        self.proc = subprocess.Popen([MORVEN_TOOL, "debug", "--dap"], stdin=subprocess.PIPE, stdout=subprocess.PIPE,
                                     stderr=subprocess.PIPE, env=self.environment(), cwd=self.dir)
        self.request("initialize", adapterID="morven")
        response = self.response(self.send("launch", program="missing.mvc"))
        self.assertFalse(response["success"])
        self.assertIn("no program missing.mvc", response["message"])


# How many sessions the racing client runs over each kind of pipe: the faults it looks
# for depend on timing, so one session alone would rarely show them.
RACE_SESSIONS = int(os.environ.get("MORVEN_DAP_RACE_SESSIONS", "10"))
# Requests that come in a row after the stop at the entry: their answers fill more
# than a pipe of one page.
BURST = 60


class StrictReader(threading.Thread):
    """Reads every message the adapter writes until its output ends, as a strict
    client does: a "Content-Length" header and nothing else, the blank line, exactly
    that many bytes of JSON. It starts reading when let go (`go`), so that the adapter
    may first fill the pipe. A fault of the stream is kept in `faults`."""

    def __init__(self, fd):
        super().__init__(daemon=True)
        self.fd = fd
        self.go = threading.Event()
        self.messages = queue.Queue()
        self.faults = []
        self.all = []
        self.buffer = b""

    def run(self):
        self.go.wait()
        try:
            while self.read_one():
                pass
        except Exception as e:  # told by the test through `faults`
            self.faults.append(repr(e))
        self.messages.put(None)

    def take(self, count):
        """Exactly `count` bytes, or fewer at the end of the output."""
        while len(self.buffer) < count:
            data = os.read(self.fd, 65536)
            if not data:
                break
            self.buffer += data
        taken, self.buffer = self.buffer[:count], self.buffer[count:]
        return taken

    def read_one(self):
        headers = b""
        while not headers.endswith(b"\r\n\r\n"):
            byte = self.take(1)
            if not byte:
                if headers:
                    raise AssertionError("the output ended inside headers %r" % headers)
                return False
            headers += byte
            if len(headers) > 100:
                raise AssertionError("not a protocol header: %r" % headers)
        name, _, length = headers[:-4].partition(b": ")
        if name != b"Content-Length" or not length.isdigit():
            raise AssertionError("not a protocol header: %r after %d whole messages" % (headers, len(self.all)))
        body = self.take(int(length))
        if len(body) != int(length):
            raise AssertionError("the output ended inside a body of %s bytes: %r" % (length, body))
        try:
            message = json.loads(body)
        except ValueError:
            raise AssertionError("a body that is no JSON after %r: %r" % (headers, body[:200]))
        self.all.append(message)
        self.messages.put(message)
        return True


def output_pipe(nonblocking):
    """The adapter's standard output: a pipe; a non-blocking one holds one page only,
    so the adapter finds it full (the flag belongs to the pipe, so the adapter's end
    is non-blocking too, as a client may hand it over)."""
    read_end, write_end = os.pipe()
    if nonblocking:
        fcntl.fcntl(write_end, F_SETPIPE_SZ, 4096)
        os.set_blocking(write_end, False)
    return read_end, write_end


def queued_bytes(fd):
    return struct.unpack("i", fcntl.ioctl(fd, termios.FIONREAD, b"\0\0\0\0"))[0]


def wait_until_the_pipe_stays_full(fd, proc):
    """Waits until the adapter has written into the pipe and then nothing more for a
    while: the next message did not fit, and the adapter had to wait for room (or,
    before it waited, gave the message up)."""
    deadline = time.monotonic() + 60
    last, still = -1, 0
    while still < 5 and proc.poll() is None and time.monotonic() < deadline:
        now = queued_bytes(fd)
        still = still + 1 if now == last and now > 0 else 0
        last = now
        time.sleep(0.01)


class RacingAdapter(DebuggerCase):
    """An editor's client: requests go out in a row without waiting for their answers,
    events race the responses, and every byte the adapter writes must be whole
    messages in order."""

    def session(self, listing, call_line, nonblocking):
        read_end, write_end = output_pipe(nonblocking)
        proc = subprocess.Popen([MORVEN_TOOL, "debug", "--dap"], stdin=subprocess.PIPE, stdout=write_end,
                                stderr=subprocess.DEVNULL, env=self.environment(), cwd=self.dir)
        os.close(write_end)
        reader = StrictReader(read_end)
        try:
            reader.start()
            sent = {}

            def send(*requests):
                data = b""
                for command, arguments in requests:
                    seq = len(sent) + 1
                    sent[seq] = command
                    body = json.dumps({"seq": seq, "type": "request", "command": command,
                                       "arguments": arguments}).encode()
                    data += b"Content-Length: %d\r\n\r\n" % len(body) + body
                proc.stdin.write(data)
                proc.stdin.flush()

            def until_stopped():
                while True:
                    try:
                        message = reader.messages.get(timeout=30)
                    except queue.Empty:
                        self.fail("no stop came; the stream so far: %s" % reader.all)
                    self.assertIsNotNone(message, "the output ended before a stop: %s" % reader.faults)
                    if message.get("event") == "stopped":
                        return message["body"]

            send(("initialize", {"adapterID": "morven", "linesStartAt1": True}),
                 ("launch", {"program": self.program, "listing": listing, "stopOnEntry": True}),
                 # One breakpoint many times over: an answer longer than the pipe holds.
                 ("setBreakpoints", {"source": {"path": listing}, "breakpoints": [{"line": call_line}] * 40}),
                 ("setExceptionBreakpoints", {"filters": []}),
                 ("configurationDone", {}),
                 *[("threads", {}), ("stackTrace", {"threadId": 1}), ("evaluate", {"expression": "@ADD(2,3)"})] * BURST,
                 ("continue", {"threadId": 1}))
            if nonblocking:
                wait_until_the_pipe_stays_full(read_end, proc)
            reader.go.set()
            self.assertEqual(until_stopped()["reason"], "entry")
            self.assertEqual(until_stopped()["reason"], "breakpoint")
            send(("threads", {}), ("stackTrace", {"threadId": 1}), ("scopes", {"frameId": 1}),
                 ("variables", {"variablesReference": 1}), ("evaluate", {"expression": "I%"}),
                 ("setBreakpoints", {"source": {"path": listing}, "breakpoints": []}),
                 ("continue", {"threadId": 1}))
            self.assertEqual(proc.wait(timeout=60), 0)
            reader.join(timeout=60)
            self.assertEqual(reader.faults, [])
            return sent, reader.all
        finally:
            reader.go.set()
            if proc.poll() is None:
                proc.kill()
            proc.wait(timeout=30)
            proc.stdin.close()
            reader.join(timeout=30)
            os.close(read_end)

    def assertSensible(self, sent, messages):
        """Every request has exactly one response, to its own seq and command, in the
        order they were sent; the adapter numbers its messages 1, 2, 3...; initialized
        follows the launch; the run stops at its entry after the configuration, then at
        the breakpoint; exited and terminated end the stream."""
        self.assertEqual([m["seq"] for m in messages], list(range(1, len(messages) + 1)), messages)
        responses = [m for m in messages if m["type"] == "response"]
        self.assertEqual([r["request_seq"] for r in responses], sorted(sent), messages)
        for r in responses:
            self.assertEqual(r["command"], sent[r["request_seq"]], r)
            self.assertTrue(r["success"], r)
        order = [m.get("event") or "response:" + m["command"] for m in messages]
        self.assertEqual(order.index("initialized"), order.index("response:launch") + 1, order)
        stops = [m["body"]["reason"] for m in messages if m.get("event") == "stopped"]
        self.assertEqual(stops, ["entry", "breakpoint"], order)
        self.assertLess(order.index("response:configurationDone"), order.index("stopped"), order)
        self.assertEqual(order[-2:], ["exited", "terminated"], order)
        self.assertEqual(messages[-2]["body"], {"exitCode": 0})

    def test_pipelined_requests_get_whole_messages_in_order(self):
        listing = self.path("prog.mva")
        subprocess.run([MORVEN_TOOL, "dis", self.program, listing], check=True)
        with open(listing, encoding="utf-8") as f:
            call_line = f.read().splitlines().index("  CALL <L22>QTY%[I%],CENTS&[I%]") + 1
        for pipe, nonblocking in (("a blocking pipe", False), ("a non-blocking pipe of one page", True)):
            for n in range(RACE_SESSIONS):
                with self.subTest(pipe=pipe, session=n):
                    self.assertSensible(*self.session(listing, call_line, nonblocking))

if __name__ == "__main__":
    main()
