"""What the interpreter remembers per program position must never show: each listing
runs with the caches and with MORVEN_CACHES=0, and both runs give the expected boxes.
The cases are the ones where a remembered answer would go stale: a name found again
after declarations and procedure levels change the tables, number texts made later
than the number was read, elements whose index leaves the bounds, names that vanish."""
from harness import main
from interp import ListingTestCase, show


class RememberedAnswers(ListingTestCase):
    def boxes_both_ways(self, lines):
        """(caption, text) of every box, the same with and without caches."""
        runs = []
        for env in ({}, {"MORVEN_CACHES": "0"}):
            flat = ["DECLARE SHOW$"]
            for line in lines:
                flat.extend(line if isinstance(line, list) else [line])
            result = self.run_listing("\n".join(flat) + "\n", env=env)
            self.assertExit(result, 0)
            runs.append([(b["caption"], b["text"]) for b in result.boxes])
        self.assertEqual(runs[0], runs[1])
        return runs[0]

    def shown_both_ways(self, lines):
        return [text for caption, text in self.boxes_both_ways(lines) if caption == "show"]

    def test_a_name_finds_the_newest_variable_on_every_pass(self):
        # The loop's first line reads X& before and after later DECLAREs add newer X&.
        lines = ["DECLARE X&, I&", "LET X& = 1", "LET I& = 0", "WHILE @LT(I&,3)", show("X&"),
                 "DECLARE X&", "LET X& = @ADD(I&,5)", "LET I& = @ADD(I&,1)", "WEND", show("X&")]
        self.assertEqual(self.shown_both_ways(lines), ["1", "5", "6", "7"])

    def test_parameters_and_locals_shadow_and_vanish_with_their_procedure(self):
        # The same lines read N& as a global, a parameter and a local of a nested call.
        lines = ["DECLARE N&", "LET N& = 100", "CALL <outer>7", "CALL <outer>9", show("N&"), "END",
                 "outer:", "PROC", "PARAMS N&", show("N&"), "CALL <inner>@ADD(N&,1)", show("N&"), "ENDPROC",
                 "inner:", "PROC", "PARAMS D&", "DECLARE N&", "LET N& = @MUL(D&,2)", show("N&"), "ENDPROC"]
        self.assertEqual(self.shown_both_ways(lines), ["7", "16", "7", "9", "20", "9", "100"])

    def test_number_texts_use_the_width_in_force_when_read(self):
        lines = ["DECLARE W&, F!", "LET W& = 8", "LET F! = 2.5", show('@CONCAT(W&,"|")'),
                 "NUMBERWIDTH W&", show('@CONCAT(W&,"|")'), "DECIMALS 2", show('@CONCAT(F!,"|")'),
                 "NUMBERWIDTH 0", show('@CONCAT(@CONCAT(F!,"|"),12345678901)')]
        self.assertEqual(self.shown_both_ways(lines), ["8|", "       8|", "    2.50|", "2.50|12345678901"])

    def test_elements_through_remembered_indexes(self):
        lines = ["DECLARE A%[3], K%, I&", "LET I& = 0", "WHILE @LT(I&,4)", "LET K% = @MOD(I&,4)",
                 "LET A%[K%] = @MUL(K%,10)", show("A%[K%]"), "LET I& = @ADD(I&,1)", "WEND",
                 "LET K% = 4", show("A%[K%]")]
        boxes = self.boxes_both_ways(lines)
        self.assertEqual([t for c, t in boxes if c == "show"], ["0", "10", "20", "30"])
        self.assertEqual(boxes[-1][0], "Das Element gibt es nicht!")

    def test_remembered_jumps_and_skips_follow_the_run(self):
        # Where a skip or a label search stops is remembered per line, but an else-if's
        # condition is read on every pass, a label is found whatever its spelling, and
        # a missing label is still reported.
        lines = ["DECLARE I&", "LET I& = 0", "WHILE @LT(I&,3)",
                 "IFBLOCK @EQ(I&,0)", show('"zero"'), "ELSEIF @EQ(I&,1)", show('"one"'), "ELSE",
                 show('"other"'), "ENDIF", 'GOSUB "Sub"', "LET I& = @ADD(I&,1)", "WEND",
                 'GOSUB "SUB"', 'GOTO "nowhere"', "END", "REM sub: here", show("I&"), "RETURN"]
        boxes = self.boxes_both_ways(lines)
        self.assertEqual([t for c, t in boxes if c == "show"], ["zero", "0", "one", "1", "other", "2", "3"])
        self.assertEqual(boxes[-1][0], "Label nicht gefunden: NOWHERE:")

    def test_an_element_target_leaves_its_index_in_the_registers(self):
        # A string literal fills only the string register: a float element takes the
        # number the index reading left behind.
        lines = ["DECLARE V![9], K%", "LET K% = 3", 'LET V![8] = "ende."', 'LET V![K%] = "x"',
                 show("V![8]"), show("V![3]")]
        self.assertEqual(self.shown_both_ways(lines), ["8.000000", "3.000000"])

    def test_parameters_are_taken_back_only_where_the_table_is_as_before(self):
        # P's parameter is appended again without work when the table below it is as it
        # was at P's last call. R1 and R2 leave different locals below it: in R2's call
        # P must not find R1's Y& where it found it before.
        lines = ["DECLARE X&, S&", "LET X& = 1", "CALL <r1>", "CALL <r2>", "CALL <p>5", "END",
                 "p:", "PROC", "PARAMS A&", "LET S& = @ADD(A&,Y&)", show("S&"), "ENDPROC",
                 "r1:", "PROC", "DECLARE Y&", "LET Y& = 10", "CALL <p>1", "CALL <p>2", "ENDPROC",
                 "r2:", "PROC", "DECLARE Z&", "LET Z& = 20", "CALL <p>3", "ENDPROC"]
        boxes = self.boxes_both_ways(lines)
        self.assertEqual([t for c, t in boxes if c == "show"][:2], ["11", "12"])
        warnings = [c + t for c, t in boxes if c != "show"]
        self.assertEqual(len(warnings), 2, boxes)
        self.assertTrue(all("Y&" in w for w in warnings), boxes)

    def test_calls_written_wrongly_fail_as_their_text_says(self):
        # A decoded call must stop where reading its text stops, with the same message.
        cases = [("@ADD(1)", "Zu wenig Parameter!"), ("@RGB(\"a\",1,2)", "Falscher Parametertyp: a"),
                 ("@MID(\"abc\",1)", "Zu wenig Parameter!"), ("@SUB(7,2,3)", None), ("@LEN()", None),
                 ("@MOD(9,4", None), ("@ADD(@MUL(2,3),@LEN(\"ab\"))", None)]
        for call, caption in cases:
            with self.subTest(call=call):
                lines = ["DECLARE I&", "LET I& = 0", "WHILE @LT(I&,2)", show(call), "LET I& = @ADD(I&,1)", "WEND"]
                boxes = self.boxes_both_ways(lines)
                self.assertTrue(boxes, call)
                if caption is not None:
                    self.assertEqual(boxes[-1][0], caption)

    def test_computations_on_whole_operands_leave_every_register_as_reading_them(self):
        # A call of two integer items is computed without reading them: each target
        # type takes its own register form, a string target the second argument's text
        # as the number width makes it, and a division by zero still fails.
        cases = [("@ADD(X&,1)", ["-2147483648", "-2147483648", "2147483648", "1"]),
                 ("@SUB(Y&,X&)", ["1", "1", "-4294967295", "2147483647"]),
                 ("@MUL(X&,X&)", ["1", "1", "4611686014132420610", "2147483647"]),
                 ("@MUL(Z%,Z%)", ["0", "0", "4294967296", "65536"]),
                 ("@IDIV(Y&,-1)", ["-2147483648", "-2147483648", "-2147483648", "-1"]),
                 ("@IDIV(M%,2)", ["-3", "-3", "-3", "2"]),
                 ("@MOD(M%,3)", ["-1", "-1", "-1", "3"]),
                 ("@MOD(7,M%)", ["0", "0", "0", " -7"]),
                 ("@LT(M%,Z%)", ["1", "1", "1", "65536"]),
                 ("@EQ(7,7)", ["1", "1", "1", "7"]),
                 ("@NE(X&,Y&)", ["1", "1", "1", "-2147483648"]),
                 ("@GT(M%,7)", ["0", "0", "0", "7"])]
        for call, expected in cases:
            with self.subTest(call=call):
                lines = ["DECLARE X&, Y&, Z%, M%, L&, I%, F!, S$, K&", "LET X& = 2147483647", "LET Y& = -2147483648",
                         "LET Z% = 65536", "LET M% = -7", "NUMBERWIDTH 3", "LET K& = 0", "WHILE @LT(K&,2)",
                         "LET L& = " + call, "LET I% = " + call, "LET F! = " + call, "LET S$ = " + call,
                         "LET K& = @ADD(K&,1)", "WEND", "NUMBERWIDTH 0", "DECIMALS 0",
                         show("L&"), show("I%"), show('@IIF(@GT(@ABS(F!),1E15),@STR(F!),@CONCAT(F!,""))'),
                         show("S$")]
                self.assertEqual(self.shown_both_ways(lines), expected)
        for call in ("@IDIV(X&,N&)", "@MOD(7,N&)"):
            with self.subTest(call=call):
                lines = ["DECLARE X&, N&, L&", "LET X& = 5", "LET N& = 0", "LET L& = " + call]
                self.assertEqual(self.boxes_both_ways(lines)[-1][0][:5], "Divis")

    def test_a_second_argument_that_leaves_the_numbers_computes_with_the_firsts(self):
        # A quoted string and a missing name fill no numeric register, a string result
        # only some: the function computes with what the reads before left there.
        calls = ["@LT(I&,GHOST!)", "@EQ(I&,GHOST!)", '@ADD(I&,"x")', '@SUB(I&,@LEFT("abc",1))', '@MUL(2,"y")',
                 "@ADD(I&,1)"]
        lines = ["DECLARE I&, X&", "LET I& = 5"]
        for call in calls:
            lines += ["LET X& = 99", "LET X& = " + call, show("X&")]
        shown = self.shown_both_ways(lines)
        self.assertEqual(shown, ["0", "1", "10", "4", "4", "6"])

    def test_a_comparison_fails_on_its_first_operand_before_reading_the_second(self):
        # A comparison rounds its first operand before it reads the second; arithmetic
        # reads both first. A number the 6-byte real cannot hold fails there.
        cases = [("@LT(F!,GHOST!)", ["Ungültiger Funktionswert!"]),
                 ("@ADD(F!,GHOST!)", ["Variable nicht declariert: GHOST!", "Ungültiger Funktionswert!"])]
        for call, captions in cases:
            with self.subTest(call=call):
                lines = ["DECLARE F!, X&", "LET F! = 1E300", "LET X& = " + call]
                self.assertEqual([caption for caption, text in self.boxes_both_ways(lines)], captions)

    def test_a_string_assigned_one_item_is_joined_as_a_list(self):
        # One item that ends the list is the text alone; a trailing "," adds its blank,
        # and a number's text takes the width in force when it was read.
        lines = ["DECLARE S$, W&, T$", "LET W& = 42", 'LET T$ = "ab"', "NUMBERWIDTH 5",
                 "LET S$ = W&", show('@CONCAT(S$,"|")'), "LET S$ = T$,", show('@CONCAT(S$,"|")'),
                 'LET S$ = "x";', show('@CONCAT(S$,"|")'), "LET S$ = @ADD(W&,1)", show('@CONCAT(S$,"|")'),
                 "LET S$ = @LEFT(T$,1)", show('@CONCAT(S$,"|")')]
        self.assertEqual(self.shown_both_ways(lines), ["   42|", "ab |", "x|", "1|", "a|"])

    def test_a_missing_name_warns_each_time(self):
        lines = ["DECLARE I&", "LET I& = 0", "WHILE @LT(I&,2)", show("@ADD(Y&,1)"), "LET I& = @ADD(I&,1)", "WEND"]
        boxes = self.boxes_both_ways(lines)
        warnings = [b for b in boxes if b[0] != "show"]
        self.assertEqual(len(warnings), 2, boxes)
        self.assertIn("Y&", warnings[0][0] + warnings[0][1])


if __name__ == "__main__":
    main()
