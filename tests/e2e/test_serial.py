"""Serial ports over real pseudo-terminal pairs: socat links two terminals, the
program opens one as COMn, the test talks through the other and checks the line
settings of the program's terminal with stty."""
import fcntl
import os
import select
import signal
import struct
import subprocess
import termios
import time
import tty

from harness import main
from interp import ListingTestCase, show
from test_dbase import read_dbf

SETTLE_TIMEOUT = 10


class SerialPair:
    """socat joining the terminals DIR/NAME-port (the program's) and DIR/NAME-peer."""

    def __init__(self, case, name="com"):
        self.port = case.path(name + "-port")
        self.peer_path = case.path(name + "-peer")
        self.socat = subprocess.Popen(
            ["socat", "pty,raw,echo=0,link=" + self.port, "pty,raw,echo=0,link=" + self.peer_path],
            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        case.addCleanup(self.stop)
        deadline = time.monotonic() + SETTLE_TIMEOUT
        while not (os.path.exists(self.port) and os.path.exists(self.peer_path)):
            if time.monotonic() > deadline or self.socat.poll() is not None:
                raise AssertionError("socat did not make its terminals")
            time.sleep(0.02)
        self.peer = self._open_raw(self.peer_path)
        # The test also holds the program's terminal, so its settings and the bytes
        # waiting in it outlive the program's own open (and it can count them).
        self.port_fd = self._open_raw(self.port)
        case.addCleanup(os.close, self.peer)
        case.addCleanup(self.let_go)

    @staticmethod
    def _open_raw(path):
        fd = os.open(path, os.O_RDWR | os.O_NOCTTY)
        tty.setraw(fd)
        return fd

    def waiting(self):
        """The number of bytes waiting to be read on the program's terminal."""
        buf = bytearray(4)
        fcntl.ioctl(self.port_fd, termios.FIONREAD, buf)
        return int.from_bytes(buf, "little")

    def send(self, data):
        """Sends data to the program's terminal and waits until it has arrived there."""
        before = self.waiting()
        os.write(self.peer, data)
        deadline = time.monotonic() + SETTLE_TIMEOUT
        while self.waiting() < before + len(data):
            if time.monotonic() > deadline:
                raise AssertionError("bytes did not arrive")
            time.sleep(0.01)

    def receive(self, count):
        data = b""
        deadline = time.monotonic() + SETTLE_TIMEOUT
        while len(data) < count and time.monotonic() < deadline:
            ready, _, _ = select.select([self.peer], [], [], 0.1)
            if ready:
                data += os.read(self.peer, count - len(data))
        return data

    def output_rate(self):
        """The output rate of the program's terminal as the kernel holds it (termios2:
        stty knows no rate without a termios constant)."""
        tcgets2 = 0x802C542A  # _IOR('T', 0x2A, struct termios2), 44 bytes
        buf = bytearray(44)
        fcntl.ioctl(self.port_fd, tcgets2, buf)
        return struct.unpack_from("<I", buf, 40)[0]

    def stty(self):
        proc = subprocess.run(["stty", "-a", "-F", self.port], capture_output=True, text=True, check=True)
        return proc.stdout.replace("\n", " ").split()

    def let_go(self):
        """Closes the test's own hold of the program's terminal."""
        if self.port_fd is not None:
            os.close(self.port_fd)
            self.port_fd = None

    def stop(self):
        if self.socat.poll() is None:
            self.socat.send_signal(signal.SIGTERM)
            self.socat.wait(timeout=SETTLE_TIMEOUT)


class SerialCase(ListingTestCase):
    def ports(self, *pairs):
        env = {"MORVEN_COM%d" % (i + 1): p.port for i, p in enumerate(pairs)}
        env["MORVEN_COM7"] = self.path("no-such-device")
        return env

    def run_ports(self, lines, pairs):
        result = self.run_listing("\n".join(["DECLARE SHOW$, H&, H2&, N&, R$"] + flatten(lines)) + "\n",
                                  env=self.ports(*pairs))
        self.assertExit(result, 0)
        self.assertEqual([b for b in result.boxes if b["caption"] != "show"], [], result)
        return self.shown(result)


def flatten(lines):
    flat = []
    for line in lines:
        flat.extend(line if isinstance(line, list) else [line])
    return flat


class Lines(SerialCase):
    def test_settings_reach_the_line_and_bytes_go_both_ways(self):
        pair = SerialPair(self)
        pair.send(b"abc\x00def")
        values = self.run_ports([
            'LET H& = @COMOPEN("COM1",1024,512)', "LET N& = @GT(H&,0)", show("N&"),
            'LET N& = @COMMODE("baud=4800 parity=E data=7 stop=2 xon=on")', show("N&"),
            'LET N& = @COMWRITE(H&,"Waage 1\\x0D\\x0A")', show("N&"),
            'LET R$ = @COMREAD(H&,100)', show('"[";R$;"]"'),          # cut at the zero byte
            'LET R$ = @COMREAD(H&,100)', show('"[";R$;"]"'),          # nothing waits any more
            "LET N& = @COMERROR(H&)", show("N&"),
            "LET N& = @COMCLOSE(H&)", show("N&"),
            "LET N& = @COMCLOSE(H&)", show("N&"),                     # closed already
        ], [pair])
        self.assertEqual(values, ["1", "0", "9", "[abc]", "[]", "0", "0", "-1"])
        self.assertEqual(pair.receive(9), b"Waage 1\r\n")
        settings = pair.stty()
        # (a pseudo-terminal stays at 8 bits without parity whatever is asked)
        for word in ["4800", "cstopb", "ixon", "ixoff", "-icanon", "-echo", "-opost", "-crtscts"]:
            self.assertIn(word, settings)

    def test_short_form_and_hardware_handshake(self):
        pair = SerialPair(self)
        values = self.run_ports([
            'LET H& = @COMOPEN("com1:",0,0)',
            'LET N& = @COMMODE("19200,n,8,1,p")', show("N&"),
            'LET N& = @COMMODE("baud=9600 baud=1200")', show("N&"),   # refused, line unchanged
            'LET N& = @COMMODE("data=8 stop=1.5")', show("N&"),
        ], [pair])
        self.assertEqual(values, ["0", "-1", "-1"])
        settings = pair.stty()
        for word in ["19200", "cs8", "-parenb", "-cstopb", "crtscts", "-ixon"]:
            self.assertIn(word, settings)

    def test_rates_without_a_termios_constant(self):
        pair = SerialPair(self)
        values = self.run_ports(['LET H& = @COMOPEN("COM1",0,0)', 'LET N& = @COMMODE("baud=14400")', show("N&")],
                                [pair])
        self.assertEqual(values, ["0"])
        self.assertEqual(pair.output_rate(), 14400)

    def test_control_block_flags_and_sentinels(self):
        pair = SerialPair(self)
        flags_xon_cts = 1 | 4 | 0x100 | 0x200 | (1 << 4) | (1 << 12)
        values = self.run_ports([
            'LET H& = @COMOPEN("COM1",0,0)',
            'EVAL @COMMODE("9600,e,7,1")',
            "LET N& = @COMSETUP(H&,0,0,0,-1,65535,65535)", show("N&"),     # block unchanged
            "LET N& = @COMSETUP(H&,0,0,0,%d,100,200)" % flags_xon_cts, show("N&"),
            "LET N& = @COMSETUP(12345,0,0,0,-1,65535,77)", show("N&"),     # no port: the last argument
        ], [pair])
        self.assertEqual(values, ["0", "0", "77"])
        settings = pair.stty()
        for word in ["9600", "-cstopb", "crtscts", "ixon", "ixoff"]:
            self.assertIn(word, settings)

    def test_the_read_count_comes_from_the_last_opened_port(self):
        first, second = SerialPair(self, "one"), SerialPair(self, "two")
        first.send(b"12345678")
        second.send(b"xyz")
        values = self.run_ports([
            'LET H& = @COMOPEN("COM1",0,0)', 'LET H2& = @COMOPEN("COM2",0,0)',
            "LET R$ = @COMREAD(H&,100)", show("R$"),     # three wait in COM2
            "LET R$ = @COMREAD(H&,2)", show("R$"),       # limited by the count
            "LET R$ = @COMREAD(H&,0)", show('"[";R$;"]"'),
            "LET R$ = @COMREAD(H2&,100)", show("R$"),
            "LET R$ = @COMREAD(H&,100)", show('"[";R$;"]"'),  # nothing waits in COM2 now
            "EVAL @COMCLOSE(H2&)",
            "LET R$ = @COMREAD(H&,100)", show('"[";R$;"]"'),  # a closed last port has nothing waiting
        ], [first, second])
        self.assertEqual(values, ["123", "45", "[]", "xyz", "[]", "[]"])

    def test_a_read_takes_at_most_255_bytes(self):
        pair = SerialPair(self)
        pair.send(b"a" * 300)
        values = self.run_ports([
            'LET H& = @COMOPEN("COM1",0,0)',
            "LET R$ = @COMREAD(H&,1000)", "LET N& = @LEN(R$)", show("N&"),
            "LET R$ = @COMREAD(H&,1000)", "LET N& = @LEN(R$)", show("N&"),
        ], [pair])
        self.assertEqual(values, ["255", "45"])


class Opening(SerialCase):
    def test_names_and_failures(self):
        pair = SerialPair(self)
        values = self.run_ports([
            'LET H& = @COMOPEN("COM7",0,0)', show("H&"),                  # mapped to a missing device
            'LET N& = @COMMODE("9600,n,8,1")', show("N&"),
            'LET H& = @COMOPEN("COM0",0,0)', show("H&"),
            'LET H& = @COMOPEN("LPT1",0,0)', show("H&"),
            'LET H& = @COMOPEN("%s",0,0)' % self.path("prog.mva"), show("H&"),  # a file, not a terminal
            'LET H& = @COMOPEN("\\\\\\\\.\\\\COM1",0,0)', "LET N& = @GT(H&,0)", show("N&"),
            'LET H2& = @COMOPEN("COM1",0,0)', show("H2&"),                 # exclusive
            'LET N& = @COMMODE("9600,n,8,1")', show("N&"),               # the failed open is the last port
            "EVAL @COMCLOSE(H&)",
            'LET H2& = @COMOPEN("%s",0,0)' % pair.port, "LET N& = @GT(H2&,0)", show("N&"),  # a device path
        ], [pair])
        self.assertEqual(values, ["-1", "-1", "-1", "-1", "-1", "1", "-1", "-1", "1"])

    def test_a_port_that_vanishes(self):
        pair = SerialPair(self)
        listing = "\n".join(flatten([
            "DECLARE SHOW$, H&, N&, I&, R$",
            'LET H& = @COMOPEN("COM1",0,0)',
            'LET N& = @COMWRITE(H&,"R")',
            # write until the line is gone (a bounded number of times)
            "LET I& = 0",
            "WHILE @AND(@GT(N&,0),@LT(I&,200000))",
            'LET N& = @COMWRITE(H&,"x")',
            "LET I& = @ADD(I&,1)",
            "WEND",
            show("N&"),
            "LET R$ = @COMREAD(H&,10)", show('"[";R$;"]"'),
            'LET N& = @COMMODE("9600,n,8,1")', show("N&"),
            "LET N& = @COMERROR(H&)", show("N&"),
            "LET N& = @COMCLOSE(H&)", show("N&"),
        ])) + "\n"
        proc = self.start_program([self.assemble(listing)], env=self.ports(pair))
        self.assertEqual(pair.receive(1), b"R")
        pair.let_go()
        pair.stop()
        result = self.finish(proc)
        self.assertExit(result, 0)
        self.assertEqual(self.shown(result), ["0", "[]", "-1", "0", "0"], result)


class ScaleExample(SerialCase):
    def test_weighings_become_records(self):
        pair = SerialPair(self)
        source = os.path.join(os.environ.get("MORVEN_SOURCE_DIR", "."), "examples", "scale.mva")
        with open(source, encoding="utf-8") as f:
            program = self.assemble(f.read())
        weighings = [b"%6d.%03d kg" % (i, i * 7 % 1000) for i in range(1, 31)]
        stream = b"".join(w + b"\r\n" for w in weighings) + b"ENDE\r\n"
        proc = self.start_program([program], env=self.ports(pair))
        # in pieces that split lines, as a scale's bytes arrive
        for start in range(0, len(stream), 97):
            os.write(pair.peer, stream[start:start + 97])
            time.sleep(0.01)
        result = self.finish(proc)
        self.assertExit(result, 0)
        self.assertEqual([b["text"] for b in result.boxes], ["30 W\u00e4gungen gespeichert."])
        info, records = read_dbf(self.path("WIEGUNG.DBF"))
        self.assertEqual(info["count"], 30)
        self.assertEqual(records[0], [" ", "    1", "    1.007", "kg "])
        self.assertEqual(records[29], [" ", "   30", "   30.210", "kg "])


if __name__ == "__main__":
    main()
