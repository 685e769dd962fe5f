"""Keystrokes typed into the runtime's own windows: the keystroke string and the
single virtual key arrive as the key messages a keyboard makes."""
from harness import main
from interp import ListingTestCase, show

PROLOGUE = ["DECLARE M&, E&, E2&, N&, T$", "CLS", "LET M& = %{MAINWINDOW}"]


class Keystrokes(ListingTestCase):
    def typed(self, lines):
        return self.values(PROLOGUE + lines)

    def test_an_edit_field_receives_the_typed_text(self):
        cases = [
            ("abc", "abc"),
            ("+abc", "Abc"),
            ("+(abc)d", "ABCd"),
            ("{a 3}{B}", "aaaB"),
            ("x{}}{{}y", "x}{y"),
            ("M{\xfc}ller", "M\xfcller"),
            ("ab{BS}c", "ac"),
            ("a{ENTER", "a"),                 # an unclosed brace ends the string
            ("{a x}b", "ab"),                 # a count that is no number counts 1
        ]
        for keys, text in cases:
            with self.subTest(keys):
                values = self.typed([
                    'LET E& = @EDIT(M&,"",10,10,200,20)', "EVAL @SETFOCUS(E&)",
                    'LET N& = @SENDKEYS(0,"%s")' % keys, show("N&"), show("@GETTEXT(E&)"),
                ])
                self.assertEqual(values, ["1", text])

    def test_a_single_key_types_into_the_focused_edit_field_at_once(self):
        values = self.typed([
            'LET E& = @MULTIEDIT(M&,"",10,10,200,100)', "EVAL @SETFOCUS(E&)",
            "EVAL @SENDVKEY(0,65)", show("@GETTEXT(E&)"),
            "EVAL @SENDVKEY(E&,66)", show("@GETTEXT(E&)"),  # the focus window counts as none
            'EVAL @SENDKEYS(0,"c")', show("@GETTEXT(E&)"),
        ])
        self.assertEqual(values, ["a", "ab", "abc"])

    def test_without_focus_the_first_edit_field_of_the_active_window_gets_the_keys(self):
        values = self.typed([
            'LET E& = @EDIT(M&,"",10,10,200,20)', 'LET E2& = @EDIT(M&,"",10,40,200,20)',
            "EVAL @SETFOCUS(0)",
            'EVAL @SENDKEYS(M&,"hallo")', show("@GETTEXT(E&)"), show("@GETTEXT(E2&)"),
            "EVAL @SETFOCUS(E2&)",
            'EVAL @SENDKEYS(E2&,"x")', show("@GETTEXT(E2&)"),  # the focus window counts as none
        ])
        self.assertEqual(values, ["hallo", "", "x"])

    def test_keys_for_a_window_of_another_program_are_not_sent(self):
        result = self.run_body(PROLOGUE + [
            'LET E& = @EDIT(M&,"",10,10,200,20)', "EVAL @SETFOCUS(E&)",
            'LET N& = @SENDKEYS(99999,"abc")', show("N&"),
            "LET N& = @SENDVKEY(99999,65)", show("N&"), show("@GETTEXT(E&)")])
        self.assertExit(result, 0)
        self.assertEqual(self.shown(result), ["1", "1", ""])
        self.assertEqual(result.stderr.decode().count("no window of this runtime or of another program"), 1)

    def test_keys_reach_the_main_window(self):
        values = self.typed([
            'EVAL @SENDKEYS(0,"q~")', show("%{KEYDOWN}"),
            # the single key is queued; the next text output lets it through
            "EVAL @SENDVKEY(0,65)", 'PRINT ""', show("%{KEYDOWN}"), show("@INKEY()"),
            "EVAL @SENDVKEY(0,116)", 'PRINT ""', show("%{KEYDOWN}"),
        ])
        self.assertEqual(values, ["19", "65", "a", "116"])

    def test_alt_marks_the_scan_code_of_the_next_single_key(self):
        message = ["DOEVENT", show('%{MSGNUMBER};" ";%{MSGLPARAM}')]
        values = self.typed(
            ["EVAL @SENDVKEY(0,18)"] + message + ["DOEVENT"] +        # Alt down; Alt up
            ["EVAL @SENDVKEY(0,70)"] + message + ["DOEVENT", "DOEVENT"] +  # F down; its character; F up
            ["EVAL @SENDVKEY(0,71)"] + message)
        # WM_SYSKEYDOWN with the Alt bit and scan byte 1; WM_KEYDOWN with scan byte 1; then 0
        self.assertEqual(values, ["260 %d" % 0x20010001, "256 %d" % 0x00010001, "256 1"])

    def test_alt_in_a_keystroke_string_makes_system_keys(self):
        # the last message the main window saw: Alt going up, a system key, scan byte 1
        values = self.typed(['EVAL @SENDKEYS(0,"%x")', show('%{MSGNUMBER};" ";%{MSGWPARAM};" ";%{MSGLPARAM}')])
        self.assertEqual(values, ["261 18 %d" % (0xC0010001 - (1 << 32))])


if __name__ == "__main__":
    main()
