"""Controls and the runtime's dialogs end to end: every creation function with its
handles and ids, the window, control and list functions and commands with their
results (also for stale and foreign handles and indexes out of range), the
notifications and the scroll bar rule in the plain main window, with dialog
navigation, in dialog windows and in template dialogs.

A program is a list of statements and checks. A check (label, expression, expected)
writes the value with PRINT #1, which lets no messages through (a console PRINT does);
an expected text is compared as written, an expected number as its decimal text."""
import re
import struct

from harness import main
from interp import ListingTestCase, show

BM_CLICK, WM_COMMAND, WM_HSCROLL, WM_VSCROLL = 245, 273, 276, 277
WM_PARENTNOTIFY, WM_LBUTTONDOWN, WM_RBUTTONDOWN = 528, 513, 516
LB_ADDSTRING, LB_GETCOUNT, WM_SETTEXT, WM_GETFONT = 384, 395, 12, 49
PUMP = "PRINT"  # console output lets the waiting messages through
STALE = 99999   # no window: its slot (its low 16 bits) lies beyond all that a run here uses

# One of each numbered control, created in this order in the main window, with the
# icon static between the first two; (variable, creation).
CONTROLS = [
    ("B1&", '@BUTTON(M&,"Eins",10,10,80,24)'),
    ("I&", '@STATIC2(M&,"MORVEN",100,10)'),
    ("B2&", '@BUTTON2(M&,"Zwei",10,40,80,24)'),
    ("C&", '@BUTTON3(M&,"Box",10,70,80,24)'),
    ("R1&", '@BUTTON4(M&,"R1",10,100,80,24)'),
    ("R2&", '@BUTTON4(M&,"R2",10,130,80,24)'),
    ("G&", '@BUTTON5(M&,"Gruppe",10,160,100,60)'),
    ("S&", '@STATIC(M&,"Text",200,10,100,20)'),
    ("E&", '@EDIT(M&,"abc",200,40,100,20)'),
    ("P&", '@EDIT(M&,"geheim",200,70,100,-20)'),
    ("ME&", '@MULTIEDIT(M&,"",200,100,150,80)'),
    ("MW&", '@MULTIEDIT(M&,"",200,190,150,-60)'),
    ("L&", '@LISTBOX(M&,"",360,10,120,80)'),
    ("LS&", '@LISTBOX2(M&,"",360,100,120,80)'),
    ("CB&", '@COMBOBOX(M&,"",360,190,120,100)'),
    ("H&", '@SCROLLBAR(M&,"",490,10,120,16)'),
    ("V&", '@SCROLLBAR2(M&,"",490,30,16,100)'),
]
NUMBERED = [name for name, _ in CONTROLS if name != "I&"]


def create_all():
    return ["LET %s = %s" % (name, creation) for name, creation in CONTROLS]


def click(control):
    return "EVAL @SENDMSG(%s,%d,0,0)" % (control, BM_CLICK)


class ControlsCase(ListingTestCase):
    def run_checks(self, items, script=None, prologue=("CLS",)):
        """Runs the statements and checks after the file is opened and the prologue (by
        default CLS, which makes the main window; M& is its handle), then compares."""
        lines, expected = [], {}
        for item in items:
            if isinstance(item, str):
                lines.append(item)
                continue
            label, expression, value = item
            if isinstance(value, str):  # brackets show an empty text
                lines.append('PRINT #1,"%s=[";%s;"]"' % (label, expression))
                expected[label] = "[%s]" % value
            else:
                lines.append('PRINT #1,"%s=";%s' % (label, expression))
                expected[label] = str(value)
        body = re.sub(r'"[^"]*"', "", "\n".join(lines))
        names = sorted(set(re.findall(r"\b[A-Z][A-Z0-9]*[&$]", body)) | {"M&"})
        declare = ["DECLARE " + ", ".join(names[i:i + 20]) for i in range(0, len(names), 20)]
        listing = declare + ['ASSIGN #1,"out.txt"', "REWRITE #1"] + list(prologue) + \
            ["LET M& = %{MAINWINDOW}"] + lines
        result = self.run_listing("\n".join(listing) + "\n", script=script)
        self.assertExit(result, 0)
        with open(self.path("out.txt"), "rb") as f:
            rows = f.read().decode("cp1252").split("\r\n")[:-1]
        values = dict(row.partition("=")[::2] for row in rows)
        for label, value in expected.items():
            with self.subTest(label):
                self.assertEqual(values.get(label), value, values)


class Creation(ControlsCase):
    def test_every_control_gets_a_handle_and_the_next_id(self):
        self.run_checks(create_all() + [
            *[("nonzero" + name, "@NE(%s,0)" % name, 1) for name, _ in CONTROLS],
            # The icon static took no id: the numbered controls have 1000, 1001, ...
            *[("id%d" % (1000 + i), "@EQ(@DLGITEM(M&,%d),%s)" % (1000 + i, name), 1)
              for i, name in enumerate(NUMBERED)],
            ("icon", "@EQ(@DLGITEM(M&,0),I&)", 1),
            ("icontext", "@GETTEXT(I&)", "MORVEN"),
            # A refused creation still uses up its id.
            ("noparent", '@BUTTON(0,"x",0,0,10,10)', 0),
            ("staleparent", '@STATIC(%d,"x",0,0,10,10)' % STALE, 0),
            'LET X& = @BUTTON(M&,"nach",0,0,10,10)',
            ("skipped", "@DLGITEM(M&,%d)" % (1000 + len(NUMBERED)), 0),
            ("after", "@EQ(@DLGITEM(M&,%d),X&)" % (1002 + len(NUMBERED)), 1),
        ])

    def test_each_kind_behaves_as_its_class(self):
        self.run_checks(create_all() + [
            # Clicks: boxes and radio buttons check themselves, push buttons and the
            # group box do not; a radio button unchecks the others of its group.
            *[click(b) for b in ("B1&", "B2&", "C&", "R1&", "G&")],
            ("push", "@CHECKED(B1&)", 0), ("default", "@CHECKED(B2&)", 0), ("box", "@CHECKED(C&)", 1),
            ("group", "@CHECKED(G&)", 0), ("radio1", "@CHECKED(R1&)", 1),
            click("R2&"), ("radio1after", "@CHECKED(R1&)", 0), ("radio2", "@CHECKED(R2&)", 1),
            # Scroll bars start with the range 0..100 at 0.
            ("hpos", "@SCROLLPOS(H&)", 0),
            "SETSCROLLPOS H&,150", ("hmax", "@SCROLLPOS(H&)", 100),
            "SETSCROLLPOS V&,-3", ("vmin", "@SCROLLPOS(V&)", 0),
            # The sorted list and the combo box (sorted too) put items in order,
            # letter case ignored; the plain list keeps the order given.
            ("plain", '@LISTADD(L&,"b");@LISTADD(L&,"a")', "01"),
            ("sorted", '@LISTADD(LS&,"b");@LISTADD(LS&,"a");@LISTADD(LS&,"C")', "002"),
            ("combo", '@COMBOADD(CB&,"b");@COMBOADD(CB&,"A")', "00"),
            # Edit fields: one line; many in the multi-line ones.
            ("lines", "@EDITLINES(E&)", 1), ("line0", "@EDITLINE(E&,0)", "abc"),
            'SETTEXT ME&,"ab\\x0D\\x0Acd\\x0D\\x0A"',
            ("melines", "@EDITLINES(ME&)", 3), ("me1", "@EDITLINE(ME&,1)", "cd"), ("me2", "@EDITLINE(ME&,2)", ""),
            'SETTEXT MW&,"x\\x0D\\x0Ay"', ("mwlines", "@EDITLINES(MW&)", 2),
            # The password field holds its text and is as high as asked for: 20 pixels,
            # of which its border takes one at the top and one at the bottom (its
            # masking is checked on the widgets, tests/unit/gui).
            ("password", "@GETTEXT(P&)", "geheim"),
            ("heights", "@EQ(@CLIENTHEIGHT(P&),@CLIENTHEIGHT(E&))", 1), ("height", "@CLIENTHEIGHT(P&)", 18),
            ("width", "@CLIENTWIDTH(B1&)", 80),
        ])

    def test_create_window_takes_any_registered_class(self):
        child = 0x50000000
        self.run_checks([
            'LET W& = @CREATEWINDOW("button","cw",%d,5,5,50,20,M&,4711,0)' % child,
            ("child", "@EQ(@DLGITEM(M&,4711),W&)", 1), ("text", "@GETTEXT(W&)", "cw"),
            # The id counter is the creation functions' own.
            'LET B& = @BUTTON(M&,"b",0,0,10,10)', ("counter", "@EQ(@DLGITEM(M&,1000),B&)", 1),
            'LET T& = @CREATEWINDOW("DIALOG","oben",0,10,10,100,80,0,0,0)',
            ("toplevel", "@NE(T&,0)", 1),
            ("owned", '@NE(@CREATEWINDOW("DIALOG","o",0,1,1,50,50,T&,0,0),0)', 1),
            ("unknown", '@CREATEWINDOW("KEINE","x",%d,0,0,10,10,M&,1,0)' % child, 0),
            ("badparent", '@CREATEWINDOW("STATIC","x",%d,0,0,10,10,%d,1,0)' % (child, STALE), 0),
            ("orphan", '@CREATEWINDOW("STATIC","x",%d,0,0,10,10,0,1,0)' % child, 0),
            ("badowner", '@CREATEWINDOW("DIALOG","x",0,0,0,10,10,%d,0,0)' % STALE, 0),
            ("nomenu", '@CREATEWINDOW("DIALOG","x",0,0,0,10,10,0,5,0)', 0),
        ])


class Dialogs(ControlsCase):
    def test_dialog_creation_functions(self):
        self.run_checks([
            'LET LD& = @DIALOG(M&,"Mein Dialog",40,40,300,200)',
            ("ldialog", "@NE(LD&,0)", 1), ("ltitle", "@GETTEXT(LD&)", "Mein Dialog"),
            "LET PH& = @DLGITEM(LD&,101)",
            ("placeholder", "@NE(PH&,0)", 1), ("phtext", "@GETTEXT(PH&)", ""),
            ("phhidden", "@SHOWWINDOW(PH&,0)", 0), ("lvisible", "@SHOWWINDOW(LD&,1)", 1),
            # Placed and sized as asked: a frame of 3 pixels and a caption of 19.
            ("lwidth", "@CLIENTWIDTH(LD&)", 294), ("lheight", "@CLIENTHEIGHT(LD&)", 175),
            'LET D& = @CREATEDIALOG(0,"Fenster",50,50,300,200)',
            ("dialog", "@NE(D&,0)", 1), ("dtitle", "@GETTEXT(D&)", "Fenster"),
            ("dvisible", "@SHOWWINDOW(D&,1)", 1),
            # The main window's frame style: a sizing border of 4 pixels and a caption.
            ("dwidth", "@CLIENTWIDTH(D&)", 292), ("dheight", "@CLIENTHEIGHT(D&)", 173),
            ("owned", '@NE(@CREATEDIALOG(D&,"Kind",0,0,100,100),0)', 1),
            ("badowner", '@CREATEDIALOG(%d,"x",0,0,100,100)' % STALE, 0),
            ("lbadowner", '@DIALOG(%d,"x",0,0,100,100)' % STALE, 0),
            # From the runtime's own templates (instance 0 is the runtime's module), in
            # the template's size: 210 x 117 dialog units of the 8 x 15 system font.
            'LET T& = @DIALOGBOX(0,M&,"ldialog")',
            ("template", "@NE(T&,0)", 1), ("ttitle", "@GETTEXT(T&)", "Untitled Dialog"),
            ("twidth", "@CLIENTWIDTH(T&)", 420), ("theight", "@CLIENTHEIGHT(T&)", 219),
            ("tvisible", "@SHOWWINDOW(T&,1)", 1),
            ("numeric", '@DIALOGBOX(0,M&,"101")', 0),
            ("othermodule", '@DIALOGBOX(4194304,M&,"LDIALOG")', 0),
            ("nosuch", '@DIALOGBOX(0,M&,"KEINS")', 0),
            # None of them took an id.
            'LET B& = @BUTTON(LD&,"b",0,0,10,10)', ("counter", "@EQ(@DLGITEM(LD&,1000),B&)", 1),
        ])


class Functions(ControlsCase):
    def test_list_functions(self):
        self.run_checks([
            'LET L& = @LISTBOX(M&,"",0,0,100,100)',
            'LET LS& = @LISTBOX2(M&,"",0,0,100,100)',
            'LET CB& = @COMBOBOX(M&,"",0,0,100,100)',
            ("add", '@LISTADD(L&,"b");@LISTADD(L&,"x");@LISTADD(L&,"a")', "012"),
            ("insert", '@LISTINSERT(L&,1,"y")', 1), ("append", '@LISTINSERT(L&,-1,"z")', 4),
            ("insertbad", '@LISTINSERT(L&,9,"q")', -1),
            ("count", "@LISTCOUNT(L&)", 5), ("text1", "@LISTTEXT(L&,1)", "y"),
            ("beyond", "@LISTTEXT(L&,5)", ""), ("negative", "@LISTTEXT(L&,-1)", ""),
            ("nosel", "@LISTINDEX(L&)", -1),
            ("select", '@LISTSELECT(L&,-1,"Z")', 4), ("selected", "@LISTINDEX(L&)", 4),
            ("selectnone", '@LISTSELECT(L&,-1,"nix")', -1), ("stillselected", "@LISTINDEX(L&)", 4),
            # The search starts after the start index and wraps round.
            ("selectafter", '@LISTSELECT(L&,0,"")', 1), ("selectwraps", '@LISTSELECT(L&,3,"B")', 0),
            ("delete", "@LISTDELETE(L&,0)", 4), ("deletebad", "@LISTDELETE(L&,7)", -1),
            ("first", "@LISTTEXT(L&,0)", "y"),
            ("sendcount", "@SENDMSG(L&,%d,0,0)" % LB_GETCOUNT, 4),
            # Filling from the StringList: an empty list adds nothing and leaves the
            # value read for the argument; otherwise the last add's index.
            "LISTCLEAR",
            ("fillempty", "@EQ(@LISTFILL(LS&),LS&)", 1), ("combofillempty", "@EQ(@COMBOFILL(CB&),CB&)", 1),
            'LISTADD "delta"', 'LISTADD "alpha"', 'LISTADD "charlie"',
            ("fill", "@LISTFILL(LS&)", 1), ("fillcount", "@LISTCOUNT(LS&)", 3), ("sorted0", "@LISTTEXT(LS&,0)", "alpha"),
            ("combofill", "@COMBOFILL(CB&)", 1), ("comboadd", '@COMBOADD(CB&,"bravo")', 1),
            ("combodelete", "@COMBODELETE(CB&,0)", 3), ("combodeletebad", "@COMBODELETE(CB&,9)", -1),
            # A combo box does not answer the list box's messages.
            ("comboaslist", "@LISTCOUNT(CB&)", 0),
        ])

    def test_window_functions(self):
        self.run_checks([
            'LET B& = @BUTTON(M&,"Eins",10,10,80,24)',
            'LET E& = @EDIT(M&,"abc",10,40,80,20)',
            'LET L& = @LISTBOX(M&,"",10,70,80,80)',
            ("active", "@EQ(@ACTIVEWINDOW(),M&)", 1),
            ("mainwidth", "@CLIENTWIDTH(M&)", 632), ("mainheight", "@CLIENTHEIGHT(M&)", 434),
            # Showing: the result says whether it was visible; commands beyond 0..9 hide.
            ("hide", "@SHOWWINDOW(B&,0)", 1), ("show", "@SHOWWINDOW(B&,1)", 0),
            ("twelve", "@SHOWWINDOW(B&,12)", 1), ("hidden", "@SHOWWINDOW(B&,5)", 0),
            ("minus", "@SHOWWINDOW(B&,-1)", 1), ("hiddenagain", "@SHOWWINDOW(B&,9)", 0),
            # The focus.
            ("focus1", "@EQ(@SETFOCUS(E&),M&)", 1), ("focus2", "@EQ(@SETFOCUS(L&),E&)", 1),
            ("hasl", "@HASFOCUS(L&)", 1), ("hase", "@HASFOCUS(E&)", 0), ("hasneg", "@HASFOCUS(@SUB(0,L&))", 0),
            ("focusstale", "@SETFOCUS(%d)" % STALE, 0), ("stillhasl", "@HASFOCUS(L&)", 1),
            ("focusnone", "@EQ(@SETFOCUS(0),L&)", 1), ("nobody", "@HASFOCUS(0)", 1),
            # The activation moves to a new dialog window and back.
            'LET D& = @CREATEDIALOG(0,"D",0,0,100,100)',
            ("dactive", "@EQ(@ACTIVEWINDOW(),D&)", 1), ("activate", "@EQ(@ACTIVATE(M&),D&)", 1),
            ("mactive", "@EQ(@ACTIVEWINDOW(),M&)", 1), ("activatestale", "@ACTIVATE(%d)" % STALE, 0),
            # Texts.
            'SETTEXT B&,"Neu"', ("settext", "@GETTEXT(B&)", "Neu"),
            'SETTEXT E&,""', ("emptied", "@GETTEXT(E&)", ""),
            ("maintitle", "@GETTEXT(M&)", "ZOX-MORVEN\xb2 RUNTIME 6.0-NT"),
            # Destroying: once; the handle is stale afterwards.
            ("destroy", "@DESTROYWINDOW(D&)", 1), ("again", "@DESTROYWINDOW(D&)", 0),
            ("destroyed", "@SHOWWINDOW(D&,1)", 0),
        ])

    def test_commands(self):
        self.run_checks([
            'LET C& = @BUTTON3(M&,"Box",10,10,80,24)',
            'LET B& = @BUTTON(M&,"Eins",10,40,80,24)',
            'LET H& = @SCROLLBAR(M&,"",10,70,120,16)',
            # Any flag that is not 0 checks; a push button has no check.
            "SENDMESSAGE C&,5", ("check5", "@CHECKED(C&)", 1),
            "SENDMESSAGE C&,0", ("uncheck", "@CHECKED(C&)", 0),
            "SENDMESSAGE B&,1", ("pushcheck", "@CHECKED(B&)", 0),
            # A disabled box does not take a click; enabled again, it does.
            "ENABLEWINDOW C&,0", click("C&"), ("disabled", "@CHECKED(C&)", 0),
            "ENABLEWINDOW C&,7", click("C&"), ("enabled", "@CHECKED(C&)", 1),
            # The range keeps the position inside it.
            "SETSCROLLPOS H&,40", ("pos", "@SCROLLPOS(H&)", 40),
            "SETSCROLLRANGE H&,10,20", ("clamped", "@SCROLLPOS(H&)", 20),
            "SETSCROLLPOS H&,5", ("low", "@SCROLLPOS(H&)", 10),
            "SETSCROLLRANGE H&,-50,-10", ("negative", "@SCROLLPOS(H&)", -10),
            'SETTEXT C&,"Kasten"', ("text", "@GETTEXT(C&)", "Kasten"),
        ])

    def test_stale_and_foreign_handles(self):
        self.run_checks([
            'LET X& = @BUTTON(M&,"weg",0,0,10,10)',
            "EVAL @DESTROYWINDOW(X&)",
            'LET L& = @LISTBOX(M&,"",0,0,80,80)',
            'LET E& = @EDIT(M&,"abc",0,0,80,20)',
            # Commands on a stale handle change nothing and do not fail.
            'SETTEXT X&,"x"', "ENABLEWINDOW X&,0", "SETSCROLLPOS X&,3", "SETSCROLLRANGE X&,1,2",
            "SENDMESSAGE X&,1", "MOVEWINDOW X&=1,1-5,5",
            *[(label, expression, 0) for label, expression in [
                ("checked", "@CHECKED(X&)"), ("scrollpos", "@SCROLLPOS(X&)"), ("lines", "@EDITLINES(X&)"),
                ("count", "@LISTCOUNT(X&)"), ("add", '@LISTADD(X&,"a")'), ("insert", '@LISTINSERT(X&,0,"a")'),
                ("delete", "@LISTDELETE(X&,0)"), ("index", "@LISTINDEX(X&)"), ("select", '@LISTSELECT(X&,-1,"a")'),
                ("comboadd", '@COMBOADD(X&,"a")'), ("combodelete", "@COMBODELETE(X&,0)"),
                ("width", "@CLIENTWIDTH(X&)"), ("height", "@CLIENTHEIGHT(X&)"), ("show", "@SHOWWINDOW(X&,1)"),
                ("destroy", "@DESTROYWINDOW(X&)"), ("item", "@DLGITEM(X&,1000)"), ("send", "@SENDMSG(X&,14,0,0)"),
                ("post", "@POSTMSG(X&,0,0,0)"), ("hasfocus", "@HASFOCUS(X&)"),
                # A handle of the wrong kind: the control does not answer the message.
                ("listchecked", "@CHECKED(L&)"), ("editpos", "@SCROLLPOS(E&)"), ("listlines", "@EDITLINES(L&)"),
                ("editcount", "@LISTCOUNT(E&)"), ("editadd", '@LISTADD(E&,"a")'),
                # Numbers that were never handles.
                ("zero", "@CHECKED(0)"), ("minusone", "@LISTCOUNT(-1)"),
            ]],
            # The fill function hands back what it read when it added nothing.
            ("fill", "@EQ(@LISTFILL(X&),X&)", 1),
            ("text", "@GETTEXT(X&)", ""), ("line", "@EDITLINE(X&,0)", ""), ("item0", "@LISTTEXT(X&,0)", ""),
            ("listline", "@EDITLINE(L&,0)", ""), ("edititem", "@LISTTEXT(E&,0)", ""),
        ])

    def test_long_texts_are_cut_at_255_bytes(self):
        item = "x" * 100
        self.run_checks([
            'LET ME& = @MULTIEDIT(M&,"",0,0,200,100)',
            'LET E& = @EDIT(M&,"",0,0,200,20)',
            *['LISTADD "%s"' % item.replace("x", c) for c in "xyz"],
            "EVAL @LISTTOTEXT(ME&)",
            ("length", "@LEN(@GETTEXT(ME&))", 255), ("lines", "@EDITLINES(ME&)", 4),
            ("line1", "@EDITLINE(ME&,1)", "y" * 100), ("last", "@EDITLINE(ME&,3)", ""),
            # A text argument is a string of at most 255 bytes.
            'SETTEXT E&,@CONCAT(@REPEAT("a",200),@REPEAT("b",200))',
            ("settext", "@LEN(@GETTEXT(E&))", 255),
        ])

    def test_messages(self):
        self.run_checks([
            'LET L& = @LISTBOX(M&,"",0,0,80,80)',
            'LET B& = @BUTTON(M&,"b",0,100,80,20)',
            ("send", "@SENDMSG(L&,%d,0,0)" % LB_GETCOUNT, 0),
            ("gettextlength", "@SENDMSG(B&,14,0,0)", 1),
            # Posting: 1 for a window (or for the program itself, handle 0); the posted
            # menu command arrives with the next pump.
            ("post", "@POSTMSG(M&,%d,77,0)" % WM_COMMAND, 1), ("before", "%{MENUCOMMAND}", 0),
            PUMP, ("after", "%{MENUCOMMAND}", 77),
            ("postzero", "@POSTMSG(0,0,0,0)", 1), ("poststale", "@POSTMSG(%d,0,0,0)" % STALE, 0),
            # Messages whose parameters point into memory are never posted; sent without
            # a pointer, they carry no text.
            ("posttext", "@POSTMSG(L&,%d,0,0)" % LB_ADDSTRING, 0),
            ("textnull", "@SENDMSG(L&,%d,0,0)" % LB_ADDSTRING, -1),
            ("font", "@SENDMSG(B&,%d,0,0)" % WM_GETFONT, 0),
        ])

    def test_messages_with_pointers_fail_loudly(self):
        for label, line in [("text in", "EVAL @SENDMSG(M&,%d,0,4096)" % WM_SETTEXT),
                            ("list text", "EVAL @SENDMSG(M&,%d,0,4096)" % LB_ADDSTRING),
                            ("broadcast", "EVAL @SENDMSG(65535,0,0,0)"),
                            ("broadcast post", "EVAL @POSTMSG(65535,0,0,0)")]:
            with self.subTest(label):
                result = self.run_listing("DECLARE M&\nCLS\nLET M& = %{MAINWINDOW}\n" + line + "\n")
                self.assertExit(result, 3)
                self.assertIn(b"not available", result.stderr)

    def test_icon_count(self):
        def icon_file(images, kind=1, reserved=0, entries=None):
            entries = images if entries is None else entries
            return struct.pack("<HHH", reserved, kind, images) + b"\0" * (16 * entries)
        files = {"zwei.ico": icon_file(2), "eins.ICO": icon_file(1), "cursor.cur": icon_file(1, kind=2),
                 "leer.ico": icon_file(0), "kurz.ico": icon_file(3, entries=2),
                 "falsch.ico": icon_file(1, reserved=5), "prog.exe": b"MZ" + b"\0" * 200}
        for name, data in files.items():
            self.write(name, data)
        # An icon file is one icon, whatever number of images it holds.
        cases = [("two", "zwei.ico", 1), ("case", "EINS.ico", 1), ("cursor", "cursor.cur", 0),
                 ("empty", "leer.ico", 0), ("short", "kurz.ico", 0), ("reserved", "falsch.ico", 0),
                 ("exe", "prog.exe", 0), ("missing", "fehlt.ico", 0), ("directory", ".", 0)]
        self.run_checks([(label, '@ICONCOUNT("%s")' % name, count) for label, name, count in cases], prologue=())

    def test_string_resources_are_empty(self):
        self.run_checks([("string", "@LOADSTRING(0,1)", "")], prologue=())


class Notifications(ControlsCase):
    def test_plain_main_window(self):
        self.run_checks([
            'LET B& = @BUTTON(M&,"b",0,0,80,20)',
            'LET E& = @EDIT(M&,"",0,30,80,20)',
            click("B&"), ("beforepump", "%{MENUCOMMAND}", 0),
            PUMP, ("button", "%{MENUCOMMAND}", -1000), ("buttonis", "@MOUSEBUTTON(-1000)", 1),
            # A single-line edit field tells of every change of its text.
            'SETTEXT E&,"neu"', PUMP, ("edit", "%{MENUCOMMAND}", -1001),
            # Every notification code counts.
            "EVAL @POSTMSG(M&,%d,%d,B&)" % (WM_COMMAND, (5 << 16) | 1000), PUMP, ("code5", "%{MENUCOMMAND}", -1000),
            # The item of the default menu bar (255, seen as 254 from the next statement).
            "EVAL @POSTMSG(M&,%d,32767,0)" % WM_COMMAND, PUMP, ("leer", "%{MENUCOMMAND}", 254),
            # Commands push no key here.
            "EVAL @INKEY()", click("B&"), PUMP, ("nokey", "@INKEY()", ""),
        ])

    @staticmethod
    def dialog_checks(window):
        """The commands in a window that navigates like a dialog, whose children B&,
        L& (id 1001) and E& come in this order."""
        def command(wparam, lparam):
            return "EVAL @POSTMSG(%s,%d,%d,%s)" % (window, WM_COMMAND, wparam, lparam)
        return [
            "EVAL @INKEY()",
            click("B&"), PUMP,
            ("clickkey", "@ASC(@INKEY())", 255), ("clickfocus", "@HASFOCUS(B&)", 1),
            ("clickmenu", "%{MENUCOMMAND}", 0),
            command((1 << 16) | 1001, "L&"), PUMP, ("selchange", "@ASC(@INKEY())", 1),
            # Enter without a default button: key 13, the focus to the next window.
            "EVAL @SETFOCUS(B&)", command(1, 0), PUMP,
            ("enter", "@ASC(@INKEY())", 13), ("enterfocus", "@HASFOCUS(L&)", 1),
            # Escape: key 2, nobody has the focus.
            command(2, 0), PUMP, ("escape", "@ASC(@INKEY())", 2), ("escapefocus", "@HASFOCUS(0)", 1),
            # Other notifications are ignored.
            'SETTEXT E&,"x"', PUMP, ("change", "@INKEY()", ""), ("changemenu", "%{MENUCOMMAND}", 0),
        ]

    def test_main_window_with_dialog_navigation(self):
        self.run_checks([
            'LET B& = @BUTTON(M&,"b",0,0,80,20)',
            'LET L& = @LISTBOX(M&,"",0,30,80,80)',
            'LET E& = @EDIT(M&,"",0,120,80,20)',
            *self.dialog_checks("M&"),
            # A menu command whose low byte is neither 1 nor 2 stays a menu command;
            # one that ends in the byte 2 acts as Escape.
            "EVAL @POSTMSG(M&,%d,7,0)" % WM_COMMAND, PUMP, ("menu", "%{MENUCOMMAND}", 7),
            "EVAL @POSTMSG(M&,%d,258,0)" % WM_COMMAND, PUMP, ("menu258", "@ASC(@INKEY())", 2),
        ], prologue=("WINDOWSTYLE 512", "CLS"))

    def test_dialog_window_and_template_dialog(self):
        for creation in ('@CREATEDIALOG(0,"D",0,0,300,300)', '@DIALOG(M&,"D",0,0,300,300)'):
            with self.subTest(creation):
                self.run_checks([
                    "LET D& = " + creation,
                    'LET B& = @BUTTON(D&,"b",0,0,80,20)',
                    'LET L& = @LISTBOX(D&,"",0,30,80,80)',
                    'LET E& = @EDIT(D&,"",0,120,80,20)',
                    *self.dialog_checks("D&"),
                ])

    def test_child_clicks(self):
        def press(window, button, x, y):
            return "EVAL @POSTMSG(%s,%d,%d,%d)" % (window, WM_PARENTNOTIFY, button, (y << 16) | x)
        # In a window that navigates like a dialog, a left click on a child counts only
        # while a static or a scroll bar (a class beginning with "S") has the focus; a
        # right click takes the focus away.
        dialog_like = [
            'LET E& = @EDIT(W&,"",0,0,80,20)', 'LET H& = @SCROLLBAR(W&,"",0,30,80,16)',
            "EVAL @SETFOCUS(E&)", press("W&", WM_LBUTTONDOWN, 15, 25), PUMP,
            ("editx", "%{MOUSEX}", 0), ("edity", "%{MOUSEY}", 0),
            "EVAL @SETFOCUS(H&)", press("W&", WM_LBUTTONDOWN, 15, 25), PUMP,
            ("scrollx", "%{MOUSEX}", 15), ("scrolly", "%{MOUSEY}", 25), ("kept", "@HASFOCUS(H&)", 1),
            press("W&", WM_RBUTTONDOWN, 7, 9), PUMP,
            ("rightx", "%{MOUSEX}", 7), ("righty", "%{MOUSEY}", 9), ("nofocus", "@HASFOCUS(0)", 1),
        ]
        for name, prologue, items in [
            ("plain", ("CLS",), ["LET W& = M&", press("W&", WM_LBUTTONDOWN, 15, 25), PUMP,
                                 ("x", "%{MOUSEX}", 15), ("y", "%{MOUSEY}", 25)]),
            ("navigation", ("WINDOWSTYLE 512", "CLS"), ["LET W& = M&"] + dialog_like),
            ("dialog window", ("CLS",), ['LET W& = @CREATEDIALOG(0,"D",0,0,300,300)'] + dialog_like),
            ("template dialog", ("CLS",), ['LET W& = @DIALOG(M&,"D",0,0,300,300)'] + dialog_like),
        ]:
            with self.subTest(name):
                self.run_checks(items, prologue=prologue)

    def test_a_persons_actions_end_the_general_wait(self):
        # (window, control, script line, checks after the wait)
        cases = [
            ("M&", '@BUTTON(W&,"b",0,0,80,20)', "control 1000 click",
             [("menu", "%{MENUCOMMAND}", -1000), ("key", "%{KEYCHAR}", 0)]),
            ("M&", '@SCROLLBAR(W&,"",0,0,120,16)', "control 1000 scroll 3",
             [("pos", "@SCROLLPOS(C&)", 10), ("key", "%{KEYCHAR}", 255)]),
            ('@CREATEDIALOG(0,"D",0,0,300,300)', '@LISTBOX(W&,"",0,0,80,80)', "control 1000 select 1",
             [("index", "@LISTINDEX(C&)", 1), ("key", "%{KEYCHAR}", 1), ("menu", "%{MENUCOMMAND}", 0)]),
            ('@DIALOG(M&,"D",0,0,300,300)', '@BUTTON3(W&,"b",0,0,80,20)', "control 1000 click",
             [("checked", "@CHECKED(C&)", 1), ("key", "%{KEYCHAR}", 255), ("focus", "@HASFOCUS(C&)", 1)]),
            ('@DIALOG(M&,"D",0,0,300,300)', '@SCROLLBAR2(W&,"",0,0,16,120)', "control 1000 scroll 4 70",
             [("pos", "@SCROLLPOS(C&)", 70), ("key", "%{KEYCHAR}", 255)]),
        ]
        for window, control, line, checks in cases:
            with self.subTest(line, window=window):
                # Two items for the list (the other controls do not answer the message).
                self.run_checks(["LET W& = " + window, "LET C& = " + control,
                                 'EVAL @LISTADD(C&,"a")', 'EVAL @LISTADD(C&,"b")', PUMP, "WAITINPUT"] + checks,
                                script=line + "\n")

    def test_size_changes(self):
        # Only the dialog windows of class "DIALOG" push key 4 when their size changes.
        for creation, key in [('@CREATEDIALOG(0,"D",0,0,300,300)', "\x04"), ('@DIALOG(M&,"D",0,0,300,300)', "")]:
            with self.subTest(creation):
                self.run_checks(["LET D& = " + creation, PUMP, "EVAL @INKEY()",
                                 "MOVEWINDOW D&=0,0-200,150", PUMP, ("key", "@INKEY()", key)])

    def test_help_key_and_the_focus_test(self):
        # F1 ends the general wait with the help key; a menu command ends it without.
        # The edit field tells of its focus before the wait, which clears that command.
        for script, plain, negated in [("key 112\n", 0, 1), ("menu 7\n", 1, 0)]:
            with self.subTest(script):
                self.run_checks([
                    'LET E& = @EDIT(M&,"",0,0,80,20)', "EVAL @SETFOCUS(E&)", PUMP, "WAITINPUT",
                    ("plain", "@HASFOCUS(E&)", plain), ("negated", "@HASFOCUS(@SUB(0,E&))", negated),
                ], script=script)


class ScriptedPerson(ControlsCase):
    """Script lines act as a person's hand: a click lands on what lies under it, and a
    line's text is the script's UTF-8 in the program's code page."""

    def test_clicks_land_on_what_lies_under_them(self):
        # A sorted list whose rows are 14 pixels high below its 1-pixel frame; a combo
        # box created 120 pixels high, closed as tall as its selection field (22 pixels),
        # whose open list drops below the field with items 14 pixels high: the point 21
        # pixels below the field lies in its second item.
        self.run_checks([
            'LET L& = @LISTBOX2(M&,"",10,10,150,100)',
            'EVAL @LISTADD(L&,"Meier")', 'EVAL @LISTADD(L&,"Becker")', 'EVAL @LISTADD(L&,"Schulz")',
            'LET CB& = @COMBOBOX(M&,"",200,10,200,120)',
            'EVAL @COMBOADD(CB&,"Times New Roman")', 'EVAL @COMBOADD(CB&,"Arial")',
            'EVAL @COMBOADD(CB&,"Courier New")',
            'LET C& = @BUTTON3(M&,"Rabatt",10,150,100,24)',
            PUMP, ("closed", "@LT(@CLIENTHEIGHT(CB&),40)", 1),
            "WAITINPUT", ("row", "@LISTINDEX(L&)", 1), ("rowmenu", "%{MENUCOMMAND}", -1000),
            "WAITINPUT", ("dropped", "%{MENUCOMMAND}", -1001), ("closedtext", "@GETTEXT(CB&)", ""),
            "WAITINPUT", ("chosen", "@SENDMSG(CB&,327,0,0)", 1), ("text", "@GETTEXT(CB&)", "Courier New"),
            ("chosenmenu", "%{MENUCOMMAND}", -1001),
            "WAITINPUT", ("checked", "@CHECKED(C&)", 1), ("checkmenu", "%{MENUCOMMAND}", -1002),
        ], script="click 50 32\nclick 250 20\nclick 250 53\nclick 20 160\n")

    def test_combo_box_height_and_window_text(self):
        self.run_checks([
            'LET CB& = @COMBOBOX(M&,"",10,10,200,120)',
            'EVAL @COMBOADD(CB&,"Times New Roman")', 'EVAL @COMBOADD(CB&,"Arial")',
            ("none", "@GETTEXT(CB&)", ""),
            "EVAL @SENDMSG(CB&,334,1,0)", ("selected", "@GETTEXT(CB&)", "Times New Roman"),
            ("closed", "@LT(@CLIENTHEIGHT(CB&),40)", 1), ("wide", "@CLIENTWIDTH(CB&)", 198),
            # Moved and sized again: the height given bounds the list, the box stays closed.
            "MOVEWINDOW CB&=10,50-150,300", ("still", "@LT(@CLIENTHEIGHT(CB&),40)", 1),
            ("narrower", "@CLIENTWIDTH(CB&)", 148),
            # A drop-down list takes no text of its own.
            'SETTEXT CB&,"Courier"', ("kept", "@GETTEXT(CB&)", "Times New Roman"),
        ])

    def test_control_text_is_the_scripts_utf8(self):
        self.run_checks([
            'LET E& = @EDIT(M&,"",10,10,200,24)', PUMP, "WAITINPUT",
            ("text", "@GETTEXT(E&)", "Müller €"), ("length", "@LEN(@GETTEXT(E&))", 8),
        ], script="control 1000 text Müller €\n".encode("utf-8"))


# Where the caret tests put their fields (client coordinates of the main window): a
# single-line field with "Müller", a multi-line one with two lines, and a field that
# holds the focus at the start, so that no caret shows in the others' pictures.
FIELD = (10, 10, 200, 24)
MULTI = (10, 50, 200, 80)
NAME, LINES = "Müller", ("Müller", "Schmidt")
DONE = 77  # the menu command that ends a caret test's input


def ink_spans(image, left, top, right, bottom, across):
    """The runs of columns (across=True) or rows that hold dark pixels in the box, as
    (first, last) pairs of snapshot coordinates."""
    spans, start = [], None
    outer = range(left, right) if across else range(top, bottom)
    for a in outer:
        inner = range(top, bottom) if across else range(left, right)
        dark = any(sum(image.getpixel((a, b) if across else (b, a))) < 3 * 128 for b in inner)
        if dark and start is None:
            start = a
        if not dark and start is not None:
            spans.append((start, a - 1))
            start = None
    if start is not None:
        spans.append((start, outer[-1]))
    return spans


class Mnemonics(ControlsCase):
    """Alt+letter as a counter clerk types it into a form: to the field after the label
    with that letter (its text selected, so typing replaces it), a check box's letter
    checks it, never a letter in a field; one that nobody owns beeps."""

    FORM = [
        'EVAL @STATIC(W&,"&Name:",0,0,60,20)', 'LET N& = @EDIT(W&,"",70,0,100,20)',
        'EVAL @STATIC(W&,"&Ort:",0,30,60,20)', 'LET O& = @EDIT(W&,"Berlin",70,30,100,20)',
        'LET S& = @BUTTON3(W&,"&Stammkunde",0,60,120,20)', "EVAL @SETFOCUS(N&)",
    ]

    def test_alt_letters_in_a_main_window_with_dialog_navigation_and_a_dialog_window(self):
        for creation, prologue in (("%{MAINWINDOW}", ("WINDOWSTYLE 512", "CLS")),
                                   ('@CREATEDIALOG(0,"D",0,0,300,300)', ("CLS",))):
            with self.subTest(creation):
                result = self.run_body(list(prologue) + ["DECLARE W&,N&,O&,S&,K&", "LET W& = " + creation]
                                       + self.FORM + ['LET K& = @SENDKEYS(W&,"Wagner%oBonn%s")'] + show("@GETTEXT(N&)")
                                       + show("@GETTEXT(O&)") + ["LET K& = @CHECKED(S&)"] + show("K&")
                                       + ["LET K& = @HASFOCUS(S&)"] + show("K&")
                                       + ['LET K& = @SENDKEYS(W&,"%q")'] + show("@GETTEXT(N&)"))
                self.assertExit(result, 0)
                self.assertEqual(self.shown(result), ["Wagner", "Bonn", "1", "1", "Wagner"])
                beeps = [i for i, e in enumerate(result.events) if e["event"] == "beep"]
                shown = [i for i, e in enumerate(result.events) if e["event"] == "box"]
                self.assertEqual(len(beeps), 1, result.events)
                self.assertGreater(beeps[0], shown[3])  # the Alt+Q, not before


class CaretPlacement(ControlsCase):
    """A scripted click into an edit field puts the caret where a person's click does:
    at the character boundary nearest the point by the field's font, after the last
    character of the line for a point behind it, also in a field that has the focus
    already. Six backspaces and "Albers" typed then show where it went. The points are
    found in a picture of the fields: the glyphs' ink, 1 pixel inside a glyph's edge,
    lies nearer to the boundary on that side (the glyphs taken are wide ones)."""

    def program(self):
        fields = ['LET E& = @EDIT(M&,"%s",%d,%d,%d,%d)' % ((NAME,) + FIELD),
                  'LET ME& = @MULTIEDIT(M&,"",%d,%d,%d,%d)' % MULTI,
                  'LET T$ = "%s";@CHR(13);@CHR(10);"%s"' % LINES, "SETTEXT ME&,T$",
                  'LET F& = @EDIT(M&,"",10,150,200,24)', "EVAL @SETFOCUS(F&)", PUMP]
        ends = ["WHILE @NE(%%{MENUCOMMAND},%d)" % DONE, "WAITINPUT", "WEND",
                'PRINT #1,@GETTEXT(E&)', 'PRINT #1,@GETTEXT(ME&)']
        return "\n".join(["DECLARE M&, E&, ME&, F&, T$", 'ASSIGN #1,"out.txt"', "REWRITE #1", "CLS",
                          "LET M& = %{MAINWINDOW}"] + fields + ends) + "\n"

    def fields_after(self, script):
        png = self.path("fields.png")
        result = self.run_listing(self.program(), script=(script + "menu %d\n" % DONE).encode("utf-8"),
                                  env={"MORVEN_SNAPSHOT": png})
        self.assertExit(result, 0)
        with open(self.path("out.txt"), "rb") as f:
            # The single-line field's text, then the multi-line one's (its lines joined
            # with CR LF), each ended by PRINT's CR LF.
            single, multi = f.read().decode("cp1252")[:-2].split("\r\n", 1)
        return single, multi, png

    def glyphs(self):
        """The ink of the single-line field's characters (spans of columns, left to
        right) and of the multi-line field's lines (one span of rows each)."""
        from PIL import Image
        _, _, png = self.fields_after("")
        image = Image.open(png).convert("RGB")
        x, y, w, h = FIELD
        columns = ink_spans(image, x + 3, y + 3, x + w - 3, y + h - 3, across=True)
        # M and ü come first, each one span of ink wide enough to click into either
        # half (a narrow glyph such as r may show as two).
        self.assertTrue(len(columns) >= len(NAME) and all(last - first >= 4 for first, last in columns[:2]),
                        "the ink of %s: %s" % (NAME, columns))
        x, y, w, h = MULTI
        rows = ink_spans(image, x + 3, y + 3, x + w - 3, y + h - 3, across=False)
        self.assertEqual(len(rows), len(LINES), "one span of ink rows per line: %s" % rows)
        return columns, rows

    def test_a_click_puts_the_caret_at_the_nearest_boundary(self):
        columns, rows = self.glyphs()
        row = FIELD[1] + FIELD[3] // 2
        behind = columns[-1][1] + 20
        # (what, clicks as (x, y), the boundary the last click puts the caret at)
        cases = [
            ("behind the text", [(behind, row)], len(NAME)),
            ("in the right part of M, near its right boundary", [(columns[0][1] - 1, row)], 1),
            ("in the left part of \u00fc, near its left boundary", [(columns[1][0] + 1, row)], 1),
            ("in the right part of \u00fc", [(columns[1][1] - 1, row)], 2),
            ("before the first character", [(FIELD[0] + 2, row)], 0),
            ("again in the field that has the focus", [(behind, row), (columns[1][1] - 1, row)], 2),
        ]
        for what, clicks, boundary in cases:
            with self.subTest(what):
                script = "".join("click %d %d\n" % point for point in clicks) + "type %sAlbers\n" % ("\\b" * 6)
                single, _, _ = self.fields_after(script)
                self.assertEqual(single, "Albers" + NAME[boundary:])

    def test_a_click_behind_a_line_of_a_multi_line_field(self):
        _, rows = self.glyphs()
        x = MULTI[0] + MULTI[2] - 20
        cases = [
            ("behind the first line", (rows[0][0] + rows[0][1]) // 2, "Albers\r\nSchmidt"),
            ("behind the second line", (rows[1][0] + rows[1][1]) // 2, "M\u00fcller\r\nSAlbers"),
            ("below the last line", MULTI[1] + MULTI[3] - 6, "M\u00fcller\r\nSAlbers"),
        ]
        for what, y, expected in cases:
            with self.subTest(what):
                _, multi, _ = self.fields_after("click %d %d\ntype %sAlbers\n" % (x, y, "\\b" * 6))
                self.assertEqual(multi, expected)


class ScrollBarRule(ControlsCase):
    # (request code, thumb position, minimum, maximum, position before, after)
    CASES = [
        (0, 0, 0, 100, 50, 49), (0, 0, 0, 100, 0, 0),
        (1, 0, 0, 100, 50, 51), (1, 0, 0, 100, 100, 100),
        (2, 0, 0, 100, 50, 40), (2, 0, 0, 100, 5, 0),
        (3, 0, 0, 100, 50, 60), (3, 0, 0, 100, 95, 100),
        (3, 0, 0, 5, 2, 3), (3, 0, 10, 209, 10, 30),
        (4, 77, 0, 100, 50, 77), (5, 33, 0, 100, 50, 33), (4, 500, 0, 100, 50, 100),
        (6, 0, 20, 80, 50, 20), (7, 0, 20, 80, 50, 80),
        (8, 0, 0, 100, 50, 50), (99, 0, 0, 100, 50, 50),
    ]

    def run_rule(self, window, creation=None):
        items = [] if creation is None else ["LET %s = %s" % (window, creation)]
        items += ['LET H& = @SCROLLBAR(%s,"",0,0,120,16)' % window, 'LET V& = @SCROLLBAR2(%s,"",0,20,16,120)' % window]
        for i, (code, thumb, low, high, before, after) in enumerate(self.CASES):
            bar, message = ("H&", WM_HSCROLL) if i % 2 == 0 else ("V&", WM_VSCROLL)
            items += ["SETSCROLLRANGE %s,%d,%d" % (bar, low, high), "SETSCROLLPOS %s,%d" % (bar, before),
                      "EVAL @INKEY()", "EVAL @SENDMSG(%s,%d,%d,%s)" % (window, message, (thumb << 16) | code, bar),
                      ("pos%d" % i, "@SCROLLPOS(%s)" % bar, after), ("key%d" % i, "@ASC(@INKEY())", 255)]
        scroll = "EVAL @SENDMSG(%s,%d,1,%%s)" % (window, WM_HSCROLL)
        items += [
            # The scroll bar is named by the low 16 bits of the handle, whatever the rest.
            "SETSCROLLRANGE H&,0,100", "SETSCROLLPOS H&,9", scroll % "@AND(H&,65535)",
            scroll % "@ADD(@AND(H&,65535),4128768)", ("low16", "@SCROLLPOS(H&)", 11),
            # The window's own scroll bars (lParam 0) only push the key.
            "EVAL @INKEY()", scroll % "0", ("own", "@ASC(@INKEY())", 255),
            # A scroll message naming another control moves nothing.
            'LET B& = @BUTTON(%s,"b",0,50,10,10)' % window, scroll % "B&", ("button", "@SCROLLPOS(H&)", 11),
        ]
        self.run_checks(items)

    def test_main_window(self):
        self.run_rule("M&")

    def test_dialog_window(self):
        self.run_rule("D&", '@CREATEDIALOG(0,"D",0,0,300,300)')

    def test_template_dialog(self):
        self.run_rule("D&", '@DIALOG(M&,"D",0,0,300,300)')


if __name__ == "__main__":
    main()
