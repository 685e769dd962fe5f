"""The Windows functions the runtime serves itself (KERNEL32, USER32, ADVAPI32, WINMM,
SHELL32): each called the way programs declare it, on area memory, files through the
host mapping and the runtime's own windows; pointers that are no area addresses are
refused."""
import datetime
import os
import pwd
import socket
import stat
import time

from harness import MORVRUN, main
from interp import ListingTestCase, show

# Argument counts of the functions the tests call.
COUNTS = {
    "GetTickCount": 0, "Sleep": 1, "GetVersion": 0, "GetLastError": 0, "lstrlenA": 1, "lstrcpyA": 2,
    "lstrcatA": 2, "lstrcmpA": 2, "lstrcmpiA": 2, "GetPrivateProfileStringA": 6, "GetPrivateProfileIntA": 4,
    "WritePrivateProfileStringA": 4, "GetWindowsDirectoryA": 2, "GetSystemDirectoryA": 2, "GetTempPathA": 2,
    "GetCurrentDirectoryA": 2, "SetCurrentDirectoryA": 1, "GetComputerNameA": 2, "CopyFileA": 3,
    "DeleteFileA": 1, "MoveFileA": 2, "CreateDirectoryA": 2, "GetFileAttributesA": 1, "GetLocalTime": 1,
    "GetSystemTime": 1, "GetModuleFileNameA": 3, "WinExec": 2, "MulDiv": 3, "Beep": 2, "GetUserNameA": 2,
    "MessageBoxA": 4, "MessageBeep": 1, "FindWindowA": 2, "SendMessageA": 4, "PostMessageA": 4,
    "ShowWindow": 2, "SetWindowPos": 7, "MoveWindow": 6, "SetWindowTextA": 2, "GetWindowTextA": 3,
    "EnableWindow": 2, "IsWindow": 1, "IsWindowVisible": 1, "GetFocus": 0, "SetFocus": 1,
    "GetActiveWindow": 0, "SetForegroundWindow": 1, "DestroyWindow": 1, "GetSystemMetrics": 1,
    "GetAsyncKeyState": 1, "GetKeyState": 1, "GetCursorPos": 1, "InvalidateRect": 3, "UpdateWindow": 1,
    "GetDlgItem": 2, "CharUpperA": 1, "CharLowerA": 1, "ShellExecuteA": 6, "sndPlaySoundA": 2,
    "PlaySoundA": 3, "mciSendStringA": 4, "timeGetTime": 0,
}
# How the programs name the libraries: with or without ".DLL", in any case.
LIBRARY = {"GetUserNameA": "advapi32.dll", "ShellExecuteA": "SHELL32", "sndPlaySoundA": "WinMM.dll",
           "PlaySoundA": "WINMM", "mciSendStringA": "winmm", "timeGetTime": "WINMM.DLL"}
USER = {"MessageBoxA", "MessageBeep", "FindWindowA", "SendMessageA", "PostMessageA", "ShowWindow",
        "SetWindowPos", "MoveWindow", "SetWindowTextA", "GetWindowTextA", "EnableWindow", "IsWindow",
        "IsWindowVisible", "GetFocus", "SetFocus", "GetActiveWindow", "SetForegroundWindow", "DestroyWindow",
        "GetSystemMetrics", "GetAsyncKeyState", "GetKeyState", "GetCursorPos", "InvalidateRect",
        "UpdateWindow", "GetDlgItem", "CharUpperA", "CharLowerA"}


def library_of(name):
    if name in LIBRARY:
        return LIBRARY[name]
    return "User32.DLL" if name in USER else "KERNEL32"


def definitions(names):
    lines = ["END"]
    for name in sorted(names):
        lines += ["%s:" % name, 'DEFFN     %d)!"%s","%s",' % (COUNTS[name], library_of(name), name)]
    return lines


def call(name, *args):
    return "@FN22<%s>(%s)" % (name, ",".join(str(a) for a in args))


class WindowsFunctionsCase(ListingTestCase):
    def run_calls(self, lines, env=None, script=None):
        body = ["DECLARE SHOW$"] + [l for item in lines for l in (item if isinstance(item, list) else [item])]
        used = set()
        for line in body:
            used |= {n for n in COUNTS if "<%s>" % n in line}
        full_env = {"MORVEN_VIRTUAL_CLOCK": "1"}
        full_env.update(env or {})
        return self.run_listing("\n".join(body + definitions(used)) + "\n", env=full_env, script=script)

    def values_of(self, lines, env=None):
        result = self.run_calls(lines, env)
        self.assertExit(result, 0)
        self.assertEqual([b for b in result.boxes if b["caption"] != "show"], [], result)
        return self.shown(result)

    def poke(self, area, text):
        return 'POKESTRZ %s,0="%s"' % (area, text)


class Kernel(WindowsFunctionsCase):
    def test_clock_version_errors_and_arithmetic(self):
        result = self.run_calls([
            show(call("GetTickCount")), show(call("Sleep", 250)), show(call("GetTickCount")),
            show(call("GetVersion")),
            show(call("lstrlenA", 12345)), show(call("GetLastError")),
            show(call("MulDiv", 10, 3, 4)), show(call("MulDiv", -10, 3, 4)), show(call("MulDiv", 1, 2, 0)),
            show(call("MulDiv", 2000000000, 2, 1)),
            show(call("Beep", 440, 100)), show(call("GetTickCount")), show(call("Beep", 20, 100)),
        ])
        self.assertExit(result, 0)
        self.assertEqual(result.of_kind("sound"), [{"event": "sound", "kind": "tone", "frequency": 440, "ms": 100}])
        self.assertEqual(self.shown(result), ["0", "0", "250", str(2600 << 16 | 1 << 8 | 5), "0", "998",
                                  "8", "-8", "-1", "-1", "1", "350", "0"])

    def test_strings_in_area_memory(self):
        values = self.values_of([
            "DECLARE A#, B#, S#, N&", "DIMAREA A#,40", "DIMAREA B#,40", "DIMAREA S#,5",
            self.poke("A#", "Hallo"),
            show(call("lstrlenA", "A#")), show(call("lstrlenA", 0)),
            "LET N& = %s" % call("lstrcpyA", "B#", "A#"), "LET N& = @EQ(N&,B#)", show("N&"),
            "LET N& = %s" % call("lstrcatA", "B#", "A#"), "LET N& = @EQ(N&,B#)", show("N&"), show("@AREASTR(B#,0)"),
            show(call("lstrcpyA", "S#", "B#")), show(call("GetLastError")),  # 11 bytes do not fit in 6
            show(call("lstrcpyA", 4096, "A#")),
            self.poke("A#", "abc"), self.poke("B#", "ABC"), show(call("lstrcmpA", "A#", "B#")),
            show(call("lstrcmpiA", "A#", "B#")), show(call("lstrcmpA", "B#", "A#")),
            self.poke("B#", "abd"), show(call("lstrcmpA", "B#", "A#")),
            "LET N& = %s" % call("CharUpperA", "A#"), "LET N& = @EQ(N&,A#)", show("N&"), show("@AREASTR(A#,0)"),
            self.poke("A#", "\xC4RGER"), "EVAL " + call("CharLowerA", "A#"), show("@AREASTR(A#,0)"),
            show(call("CharUpperA", 252)), show(call("CharLowerA", 65)),
        ])
        self.assertEqual(values[:12], ["5", "0", "1", "1", "HalloHallo", "0", "998", "0", "-1", "0", "1", "1"])
        self.assertEqual(values[13:], ["ABC", "\u00e4rger", "220", "97"])
        self.assertEqual(values[12], "1")

    def test_profile_strings(self):
        self.write("app.ini", b"[Firma]\r\nName=M\xfcller\r\nZahl= -42x\r\n")
        values = self.values_of([
            "DECLARE F#, S#, K#, D#, O#, V#", "DIMAREA F#,40", "DIMAREA S#,20", "DIMAREA K#,20",
            "DIMAREA D#,20", "DIMAREA O#,100", "DIMAREA V#,20",
            self.poke("F#", ".\\\\app.ini"), self.poke("S#", "firma"), self.poke("K#", "NAME"),
            self.poke("D#", "vorgabe"),
            show(call("GetPrivateProfileStringA", "S#", "K#", "D#", "O#", 100, "F#")), show("@AREASTR(O#,0)"),
            show(call("GetPrivateProfileStringA", "S#", "K#", "D#", "O#", 4, "F#")), show("@AREASTR(O#,0)"),
            self.poke("K#", "Zahl"), show(call("GetPrivateProfileIntA", "S#", "K#", 7, "F#")),
            self.poke("K#", "Fehlt"), show(call("GetPrivateProfileIntA", "S#", "K#", 7, "F#")),
            show(call("GetPrivateProfileStringA", "S#", "K#", "D#", "O#", 100, "F#")), show("@AREASTR(O#,0)"),
            self.poke("V#", "neu"), show(call("WritePrivateProfileStringA", "S#", "K#", "V#", "F#")),
            show(call("GetPrivateProfileStringA", "S#", "K#", "D#", "O#", 100, 4096)), show(call("GetLastError")),
            # null key: the section's keys; null section: the sections (each with a zero, one more at the end)
            "DECLARE B&",
            show(call("GetPrivateProfileStringA", "S#", 0, "D#", "O#", 100, "F#")),
            "LET B& = @AREABYTE(O#,4)", show("B&"), show("@AREASTR(O#,5)"), show("@AREASTR(O#,10)"),
            "LET B& = @AREABYTE(O#,16)", show("B&"),
            show(call("GetPrivateProfileStringA", "S#", 0, "D#", "O#", 8, "F#")), show("@AREASTR(O#,5)"),
            show(call("GetPrivateProfileStringA", 0, 0, "D#", "O#", 100, "F#")), show("@AREASTR(O#,0)"),
            # null value: the key goes; null key: the section goes
            self.poke("K#", "Zahl"), show(call("WritePrivateProfileStringA", "S#", "K#", 0, "F#")),
        ])
        self.assertEqual(values, ["6", "M\u00fcller", "3", "M\u00fcl", "-42", "7", "7", "vorgabe", "1", "0", "998",
                                  "16", "0", "Zahl", "Fehlt", "0", "6", "Z", "6", "Firma", "1"])
        with open(self.path("app.ini"), "rb") as f:
            self.assertEqual(f.read(), b"[Firma]\r\nName=M\xfcller\r\nFehlt=neu\r\n")
        self.assertEqual(self.values_of([
            "DECLARE F#, S#", "DIMAREA F#,40", "DIMAREA S#,20",
            self.poke("F#", ".\\\\app.ini"), self.poke("S#", "FIRMA"),
            show(call("WritePrivateProfileStringA", "S#", 0, 0, "F#")),
        ]), ["1"])
        with open(self.path("app.ini"), "rb") as f:
            self.assertEqual(f.read(), b"")

    def test_directories_and_names(self):
        os.mkdir(self.path("tmp"))
        os.mkdir(self.path("sub"))
        values = self.values_of([
            "DECLARE B#, N#, D#, L&", "DIMAREA B#,300", "DIMAREA N#,4", "DIMAREA D#,10",
            show(call("GetWindowsDirectoryA", "B#", 300)), show("@AREASTR(B#,0)"),
            show(call("GetWindowsDirectoryA", "B#", 5)),
            show(call("GetSystemDirectoryA", "B#", 300)), show("@AREASTR(B#,0)"),
            show(call("GetTempPathA", 300, "B#")), show("@AREASTR(B#,0)"),
            self.poke("D#", "SUB"), show(call("SetCurrentDirectoryA", "D#")),
            show(call("GetCurrentDirectoryA", 300, "B#")), show("@AREASTR(B#,0)"),
            self.poke("D#", "fehlt"), show(call("SetCurrentDirectoryA", "D#")), show(call("GetLastError")),
            "POKELONG N#,0=300", show(call("GetComputerNameA", "B#", "N#")), show("@AREASTR(B#,0)"),
            "LET L& = @AREALONG(N#,0)", show("L&"),
            "POKELONG N#,0=300", show(call("GetUserNameA", "B#", "N#")), show("@AREASTR(B#,0)"),
            "POKELONG N#,0=1", show(call("GetUserNameA", "B#", "N#")), show(call("GetLastError")),
            show(call("GetModuleFileNameA", 0, "B#", 300)), show("@AREASTR(B#,0)"),
        ], env={"TMPDIR": self.path("tmp")})
        host = socket.gethostname().split(".")[0].upper()[:15]
        user = pwd.getpwuid(os.geteuid()).pw_name
        runtime = os.path.realpath(MORVRUN).replace("/", "\\")
        self.assertEqual(values, [
            "10", "C:\\WINDOWS", "11", "19", "C:\\WINDOWS\\SYSTEM32", "7", "C:\\tmp\\", "1", "6", "C:\\sub",
            "0", "3", "1", host, str(len(host)), "1", user, "0", "122",
            str(len(runtime)), runtime])

    def test_files(self):
        self.write("a.txt", b"Inhalt\r\n")
        values = self.values_of([
            "DECLARE A#, B#, C#, D#", "DIMAREA A#,20", "DIMAREA B#,20", "DIMAREA C#,20", "DIMAREA D#,20",
            self.poke("A#", "A.TXT"), self.poke("B#", "neu\\\\b.txt"), self.poke("C#", "neu"),
            self.poke("D#", "c.txt"),
            show(call("CreateDirectoryA", "C#", 0)), show(call("CreateDirectoryA", "C#", 0)), show(call("GetLastError")),
            show(call("CopyFileA", "A#", "B#", 1)), show(call("CopyFileA", "A#", "B#", 1)),
            show(call("GetFileAttributesA", "B#")), show(call("GetFileAttributesA", "C#")),
            show(call("MoveFileA", "B#", "D#")), show(call("MoveFileA", "A#", "D#")), show(call("GetLastError")),
            show(call("DeleteFileA", "A#")), show(call("DeleteFileA", "A#")), show(call("GetLastError")),
            show(call("GetFileAttributesA", "A#")),
        ])
        self.assertEqual(values, ["1", "0", "183", "1", "0", "32", "16", "1", "0", "183", "1", "0", "2", "-1"])
        with open(self.path("c.txt"), "rb") as f:
            self.assertEqual(f.read(), b"Inhalt\r\n")
        self.assertEqual(os.listdir(self.path("neu")), [])

    def test_system_time_and_local_time(self):
        before = datetime.datetime.now(datetime.timezone.utc)
        values = self.values_of([
            "DECLARE T#, W&", "DIMAREA T#,16",
            show(call("GetSystemTime", "T#")), "LET W& = @AREAWORD(T#,0)", show("W&"),
            "LET W& = @AREAWORD(T#,2)", show("W&"), "LET W& = @AREAWORD(T#,4)", show("W&"),
            "LET W& = @AREAWORD(T#,6)", show("W&"),
            show(call("GetLocalTime", "T#")), "LET W& = @AREAWORD(T#,0)", show("W&"), show(call("GetLocalTime", 77)),
            show(call("GetLastError")),
        ])
        after = datetime.datetime.now(datetime.timezone.utc)
        self.assertIn((int(values[1]), int(values[2]), int(values[4])),
                      {(t.year, t.month, t.day) for t in (before, after)})
        self.assertIn(int(values[3]), {(t.weekday() + 1) % 7 for t in (before, after)})
        self.assertIn(int(values[6]), {datetime.datetime.now().year, before.year})
        self.assertEqual(values[8], "998")

    def test_winexec_starts_a_program(self):
        script = self.write("mk.sh", "#!/bin/sh\necho \"$@\" > started.txt\n")
        os.chmod(script, os.stat(script).st_mode | stat.S_IXUSR)
        result = self.run_calls([
            "DECLARE C#", "DIMAREA C#,80", 'POKESTRZ C#,0=".\\\\mk.sh eins \\x22zwei drei\\x22"',
            show(call("WinExec", "C#", 1)),
            'POKESTRZ C#,0="no-such-program.exe"', show(call("WinExec", "C#", 1)),
        ])
        self.assertExit(result, 0)
        self.assertEqual(self.shown(result), ["33", "2"])
        self.assertEqual([(e["command"], e["result"]) for e in result.of_kind("process")],
                         [('.\\mk.sh eins "zwei drei"', 33), ("no-such-program.exe", 2)])
        for _ in range(100):
            if os.path.exists(self.path("started.txt")) and os.path.getsize(self.path("started.txt")):
                break
            time.sleep(0.05)
        with open(self.path("started.txt")) as f:
            self.assertEqual(f.read(), "eins zwei drei\n")


class User(WindowsFunctionsCase):
    def test_windows_of_the_runtime(self):
        values = self.values_of([
            "DECLARE M&, L&, B&, T#, C#, P#, N&", "DIMAREA T#,40", "DIMAREA C#,20", "DIMAREA P#,8",
            "CLS", 'TITLE "Kunden"', "LET M& = %{MAINWINDOW}",
            'LET B& = @BUTTON(M&,"Eins",10,10,80,24)', 'LET L& = @LISTBOX(M&,"",100,10,120,80)',
            self.poke("T#", "kunden"),
            "LET N& = %s" % call("FindWindowA", 0, "T#"), "LET N& = @EQ(N&,M&)", show("N&"),
            self.poke("C#", "fenster"), "LET N& = %s" % call("FindWindowA", "C#", 0), "LET N& = @EQ(N&,M&)", show("N&"),
            show(call("FindWindowA", "T#", "T#")),
            self.poke("T#", "Neu"), show(call("SetWindowTextA", "B&", "T#")),
            show(call("GetWindowTextA", "B&", "C#", 20)), show("@AREASTR(C#,0)"),
            show(call("GetWindowTextA", "B&", "C#", 2)), show("@AREASTR(C#,0)"),
            self.poke("T#", "Zeile"), show(call("SendMessageA", "L&", 0x180, 0, "T#")),
            show(call("SendMessageA", "L&", 0x180, 0, "T#")), show(call("SendMessageA", "L&", 0x18B, 0, 0)),
            show(call("SendMessageA", "L&", 0x189, 1, "C#")), show("@AREASTR(C#,0)"),
            show(call("SendMessageA", "L&", 0x180, 0, 77)), show(call("GetLastError")),
            show(call("PostMessageA", "M&", 0x400, 1, 2)), show(call("PostMessageA", 99999, 0x400, 1, 2)),
            show(call("IsWindow", "B&")), show(call("IsWindow", 99999)),
            show(call("IsWindowVisible", "B&")), show(call("ShowWindow", "B&", 0)),
            show(call("IsWindowVisible", "B&")), show(call("ShowWindow", "B&", 1)),
            show(call("EnableWindow", "B&", 0)), show(call("EnableWindow", "B&", 1)),
            "EVAL " + call("SetFocus", "L&"), "LET N& = %s" % call("SetFocus", "M&"), "LET N& = @EQ(N&,L&)", show("N&"),
            "LET N& = %s" % call("GetFocus"), "LET N& = @EQ(N&,M&)", show("N&"),
            show(call("SetForegroundWindow", "M&")), "LET N& = %s" % call("GetActiveWindow"),
            "LET N& = @EQ(N&,M&)", show("N&"),
            show(call("MoveWindow", "B&", 20, 30, 50, 40, 1)), "LET N& = @CLIENTWIDTH(B&)", show("N&"),
            show(call("SetWindowPos", "B&", 0, 5, 6, 70, 20, 0)), "LET N& = @CLIENTWIDTH(B&)", show("N&"),
            show(call("InvalidateRect", "M&", 0, 1)), show(call("UpdateWindow", "M&")),
            show(call("UpdateWindow", 99999)),
            show(call("GetDlgItem", "M&", 12345)),
            "LET N& = %s" % call("GetDlgItem", "M&", 1001), "LET N& = @EQ(N&,L&)", show("N&"),
            show(call("DestroyWindow", "B&")), show(call("IsWindow", "B&")), show(call("DestroyWindow", "B&")),
            show(call("GetSystemMetrics", 0)), show(call("GetSystemMetrics", 1)), show(call("GetSystemMetrics", 999)),
            show(call("GetAsyncKeyState", 65)), show(call("GetKeyState", 65)),
            show(call("GetCursorPos", "P#")), show(call("GetCursorPos", 1234)),
            show(call("MessageBeep", 0)),
        ], env={"MORVEN_SCREEN": "800x600"})
        self.assertEqual(values, [
            "1", "1", "0",                    # FindWindowA by title, by class, both not matching
            "1", "3", "Neu", "1", "N",        # SetWindowTextA, GetWindowTextA whole and cut
            "0", "1", "2", "5", "Zeile",      # LB_ADDSTRING twice, LB_GETCOUNT, LB_GETTEXT
            "0", "998",                       # a text pointer into no area is refused
            "1", "0", "1", "0",               # PostMessageA, IsWindow
            "1", "1", "0", "0", "0", "1",     # visibility, ShowWindow, EnableWindow
            "1", "1",                         # SetFocus returns the previous focus, GetFocus
            "1", "1",                         # SetForegroundWindow, GetActiveWindow
            "1", "50", "1", "70",             # MoveWindow, SetWindowPos
            "1", "1", "0", "0", "1",          # InvalidateRect, UpdateWindow, GetDlgItem (the list box is 1001)
            "1", "0", "0",                    # DestroyWindow
            "800", "600", "0",                # GetSystemMetrics
            "0", "0", "1", "0", "1",          # key states, GetCursorPos, MessageBeep
        ])

    def test_posted_message_reaches_the_queue(self):
        # the values are taken before the first box, whose loop handles the messages
        values = self.values_of([
            "DECLARE M&, N&, W&, H&, C&, P&, L&", "CLS", "LET M& = %{MAINWINDOW}", 'PRINT ""',
            "LET N& = %s" % call("PostMessageA", "M&", 0x401, 7, -9),
            "LET W& = %{MSGWAITING}", "LET H& = %{MSGWINDOW}", "LET H& = @EQ(H&,M&)",
            "LET C& = %{MSGNUMBER}", "LET P& = &{MSGWPARAM}", "LET L& = &{MSGLPARAM}",
            show("N&"), show("W&"), show("H&"), show("C&"), show("P&"), show("L&"),
        ])
        self.assertEqual(values, ["1", "1", "1", "1025", "7", "-9"])

    def test_message_box(self):
        result = self.run_calls([
            "DECLARE T#, C#", "DIMAREA T#,20", "DIMAREA C#,20",
            self.poke("T#", "Frage?"), self.poke("C#", "Titel"),
            show(call("MessageBoxA", 0, "T#", "C#", 4 + 0x20)),
            show(call("MessageBoxA", 0, 99, "C#", 0)),
        ], script="answer NO\n")
        self.assertExit(result, 0)
        self.assertEqual([(b["caption"], b["text"], b["style"], b["answer"]) for b in result.boxes if b["caption"] != "show"],
                         [("Titel", "Frage?", 0x24, 7)])
        self.assertEqual(self.shown(result), ["7", "0"])


class Shell(WindowsFunctionsCase):
    def test_shell_execute_opens_with_xdg_open(self):
        bindir = self.path("bin")
        os.mkdir(bindir)
        opener = self.write("bin/xdg-open", "#!/bin/sh\necho \"$@\" >> \"$OPENED\"\n")
        os.chmod(opener, os.stat(opener).st_mode | stat.S_IXUSR)
        self.write("brief.txt", "x")
        opened = self.path("opened.txt")
        result = self.run_calls([
            "DECLARE F#, O#", "DIMAREA F#,40", "DIMAREA O#,10", self.poke("O#", "open"),
            self.poke("F#", "BRIEF.TXT"), show(call("ShellExecuteA", 0, "O#", "F#", 0, 0, 1)),
            self.poke("F#", "https://example.org/"), show(call("ShellExecuteA", 0, 0, "F#", 0, 0, 1)),
            self.poke("F#", "fehlt.txt"), show(call("ShellExecuteA", 0, "O#", "F#", 0, 0, 1)),
            self.poke("O#", "print"), self.poke("F#", "BRIEF.TXT"), show(call("ShellExecuteA", 0, "O#", "F#", 0, 0, 1)),
        ], env={"PATH": bindir + ":" + os.environ.get("PATH", ""), "OPENED": opened})
        self.assertExit(result, 0)
        self.assertEqual(self.shown(result), ["42", "42", "2", "31"])
        self.assertEqual([e["result"] for e in result.of_kind("process")], [42, 42, 2, 31])
        for _ in range(100):
            if os.path.exists(opened) and os.path.getsize(opened) > 30:
                break
            time.sleep(0.05)
        with open(opened) as f:
            self.assertEqual(sorted(f.read().splitlines()),
                             sorted([os.path.realpath(self.path("brief.txt")), "https://example.org/"]))

    def test_sound_functions(self):
        result = self.run_calls([
            "DECLARE N#, C#, R#", "DIMAREA N#,40", "DIMAREA C#,80", "DIMAREA R#,40",
            show(call("timeGetTime")),
            self.poke("N#", "fehlt.wav"), show(call("sndPlaySoundA", "N#", 0)),  # missing: the default sound
            show(call("PlaySoundA", "N#", 0, 2)),                                 # no default: nothing
            self.poke("C#", "status fehlt mode"), show(call("mciSendStringA", "C#", "R#", 40, 0)),
            self.poke("C#", "sysinfo all quantity"), show(call("mciSendStringA", "C#", "R#", 40, 0)),
            show(call("MessageBeep", 0)), show(call("timeGetTime")),
        ])
        self.assertExit(result, 0)
        shown = self.shown(result)
        self.assertEqual(shown[0], "0")
        self.assertEqual(shown[1:3], ["1", "0"])
        self.assertNotEqual(shown[3], "0")  # an MCI error code for a device that is not open
        self.assertNotEqual(shown[4], "0")
        self.assertEqual(shown[5], "1")
        self.assertGreater(int(shown[6]), 0)  # the default sounds took their time
        kinds = [(e["event"], e.get("kind")) for e in result.events if e["event"] in ("sound", "beep")]
        self.assertEqual(kinds, [("sound", "wave"), ("beep", None), ("sound", "wave"), ("sound", "mci"),
                                 ("sound", "mci"), ("beep", None)])

    def test_unknown_names_in_the_system_libraries(self):
        for library in ["KERNEL32", "user32.dll", "ADVAPI32", "shell32", "WINMM"]:
            with self.subTest(library):
                result = self.run_calls(["EVAL @FN22<f>()", "END", "f:", 'DEFFN     0)!"%s","GetVersionExA",' % library])
                self.assertEqual([b["caption"] for b in result.boxes],
                                 ["Funktion in DLL nicht vohanden: GetVersionExA"])


if __name__ == "__main__":
    main()
