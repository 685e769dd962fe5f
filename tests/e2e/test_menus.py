"""Menus end to end: the menu bar's row in the main window (the default bar, none, one
the program builds, one it loads), the failures of building menus, and context menus
answered by the script with the command they deliver and the log event."""
from harness import main
from interp import ListingTestCase, show

MENU_ROW = 19
NO_MENU_BAR = "WINDOWSTYLE 16"


class MenuTest(ListingTestCase):
    def test_menu_bar_takes_its_row_from_the_client_area(self):
        # (name, statements before the height is read, whether a menu bar is shown)
        cases = [
            ("default bar LEER", ["WINDOWSTYLE 0", "CLS"], True),  # the same frame, with the bar
            ("no menu bar", [NO_MENU_BAR, "CLS"], False),
            ("a bar item makes a bar", [NO_MENU_BAR, "CLS", 'MENUBARITEM 5,"&Datei"'], True),
            ("a drop-down menu makes a bar", [NO_MENU_BAR, "CLS", 'POPUP "&Datei"', 'MENUITEM 6,"Neu"'], True),
            ("a bar item creates the window", [NO_MENU_BAR, 'MENUBARITEM 5,"&Datei"'], True),
            ("loaded LEER", [NO_MENU_BAR, "CLS", 'LOADMENU 0,"leer"'], True),
            ("changes without a bar", [NO_MENU_BAR, "CLS", "CHECKMENU 5,1", "ENABLEMENU 5,1",
                                       'INSERTMENU 5,6,"x"', "REMOVEMENU 5"], False),
        ]
        height = ["DECLARE M&, H&", "LET M& = %{MAINWINDOW}", "LET H& = @CLIENTHEIGHT(M&)"] + show("H&")
        without = self.values([NO_MENU_BAR, "CLS"] + height)[0]
        for name, lines, has_bar in cases:
            with self.subTest(name):
                shown = self.values(lines + height)[0]
                self.assertEqual(int(shown), int(without) - (MENU_ROW if has_bar else 0))

    def test_failures_end_the_run_with_their_message(self):
        nest = ['POPUP "P"'] + ['SUBPOPUP "S%d"' % i for i in range(10)]
        cases = [
            ("eleventh submenu", nest + ['SUBPOPUP "zu tief"'], "Zu tiefe Men\u00fcverschachtelung!"),
            ("closing at depth 0", ['POPUP "P"', "ENDSUBPOPUP"], "SUBPOPUP fehlt!"),
            ("closing once too often", nest[:3] + ["ENDSUBPOPUP"] * 3, "SUBPOPUP fehlt!"),
            ("item without a menu", ['MENUITEM 1,"x"'], "Fehler bei der Men\u00fcerstellung!"),
            ("separator without a menu", ["MENUSEPARATOR"], "Fehler bei der Men\u00fcerstellung!"),
            ("item into a shown context menu", ["CLS", "CONTEXTMENU", 'MENUITEM 1,"a"', "TRACKMENU 5,5",
                                                'MENUITEM 2,"b"'], "Fehler bei der Men\u00fcerstellung!"),
            ("inserting before a missing item", ['MENUBARITEM 1,"a"', 'INSERTMENU 9,2,"b"'],
             "Fehler bei der Men\u00fcerstellung!"),
            ("loading without a window", ['LOADMENU 0,"LEER"'], "Der Befehl setzt ein Fenster vorraus!"),
            ("a numbered resource", ["CLS", 'LOADMENU 0,"123"'], "Men\u00fc ist nicht ladbar: 123"),
            ("a named resource", ["CLS", 'LOADMENU 0,"HAUPT"'], "Men\u00fc ist nicht ladbar: HAUPT"),
            ("another module's resource", ["CLS", 'LOADMENU 4096,"LEER"'], "Men\u00fc ist nicht ladbar: LEER"),
        ]
        for name, lines, caption in cases:
            with self.subTest(name):
                self.assertEqual(self.error(lines + [show('"not reached"')])[0], caption)

    def test_ten_submenus_nest_and_close_in_order(self):
        lines = ['POPUP "P"'] + ['SUBPOPUP "S%d"' % i for i in range(10)] + ["ENDSUBPOPUP"] * 10
        self.assertEqual(self.values(lines + [show('"ok"')]), ["ok"])

    def context_menu(self, script):
        """A context menu with an item, a separator, a submenu with one item, and a
        last item; the command it delivered, read at once and again after it was
        cleared and messages went through."""
        lines = ["CLS", "CONTEXTMENU", 'MENUITEM 5,"&Eins"', "MENUSEPARATOR", 'SUBPOPUP "Mehr"',
                 'MENUITEM 6,"Zwei"', "ENDSUBPOPUP", 'MENUITEM 7,"Drei"', "TRACKMENU 20,30",
                 show("%{MENUCOMMAND}"), "SETMENUCOMMAND 0", 'PRINT "."', show("%{MENUCOMMAND}")]
        return self.run_body(lines, script=script)

    def test_context_menu_answered_by_the_script(self):
        # (script, command delivered, logged id)
        cases = [
            ("menu 5\n", "5", 5),
            ("menu 6\n", "6", 6),         # found in the submenu
            ("wait 10\nmenu 7\n", "7", 7),
            ("cancel\n", "0", None),
            ("", "0", None),               # nothing to answer with: dismissed
        ]
        for script, command, logged in cases:
            with self.subTest(script):
                result = self.context_menu(script)
                self.assertExit(result, 0)
                # Delivered once: cleared, it stays cleared.
                self.assertEqual(self.shown(result), [command, "0"])
                self.assertEqual(result.of_kind("menu"), [{"event": "menu", "id": logged}])

    def test_a_script_line_that_does_not_fit_the_context_menu_ends_the_run(self):
        for script in ["menu 99\n", "menu 0\n", "answer OK\n"]:
            with self.subTest(script):
                result = self.context_menu(script)
                self.assertExit(result, 3)
                self.assertIn(b"context menu", result.stderr)


if __name__ == "__main__":
    main()
