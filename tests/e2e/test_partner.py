"""Two runtimes as each other's partner program: the announcement broadcast, texts
(message 1000) answered with 996, the end of the partnership (993); and the window
search by title."""
import os
import time

from harness import main
from interp import ListingTestCase, show

# Each side waits for messages with DOEVENT; the script lets real time pass meanwhile
# (a bound, should the other side fail: with the script exhausted a waiting run ends
# with exit code 255). Neither side shows a box, which would take the wait line.
PATIENCE = "wait 30000\n"

WAIT_FOR = ["LET N& = 0", "WHILE @NE(N&,{number})", "DOEVENT", "LET N& = %{{MSGNUMBER}}", "WEND"]
WAIT_FOR_PARTNER = ["WHILE @EQ(%{PARTNERWINDOW},0)", "DOEVENT", "WEND"]


def wait_for(number):
    return [line.format(number=number) for line in WAIT_FOR]


RECEIVER = ["DECLARE N&", "CLS"] + wait_for(1000) + [
    'SENDATOMS "MORVEN","B"'] + WAIT_FOR_PARTNER + [
    'POSTTEXT "Antwort von B"'] + wait_for(993)

SENDER = ["DECLARE N&", "CLS", 'SENDATOMS "MORVEN","A"'] + WAIT_FOR_PARTNER + [
    'POSTTEXT "Hallo B, Gr\xfc\xdfe"'] + wait_for(1000) + [
    "ENDPARTNER"]


class Partners(ListingTestCase):
    def test_two_runtimes_exchange_texts(self):
        runtime_dir = self.path("run")
        os.mkdir(runtime_dir, 0o700)
        env = {"XDG_RUNTIME_DIR": runtime_dir}
        link_dir = os.path.join(runtime_dir, "morven")
        receiver = self.start_program([self.assemble("\n".join(RECEIVER) + "\n", "b.mvc")], name="b",
                                      script=PATIENCE, env=env)
        deadline = time.monotonic() + 20
        while not (os.path.isdir(link_dir) and os.listdir(link_dir)):
            self.assertLess(time.monotonic(), deadline, "the receiver did not open its link")
            self.assertIsNone(receiver.poll())
            time.sleep(0.02)
        sender = self.start_program([self.assemble("\n".join(SENDER) + "\n", "a.mvc")], name="a",
                                    script=PATIENCE, env=env)
        a, b = self.finish(sender), self.finish(receiver)
        self.assertExit(a, 0)
        self.assertExit(b, 0)
        self.assertEqual(a.boxes + b.boxes, [])
        self.assertEqual(a.of_kind("partner"), [
            {"event": "partner", "direction": "out", "message": 1000, "text": "Hallo B, Gr\u00fc\u00dfe"},
            {"event": "partner", "direction": "in", "message": 1000, "text": "Antwort von B"}])
        self.assertEqual(b.of_kind("partner"), [
            {"event": "partner", "direction": "in", "message": 1000, "text": "Hallo B, Gr\u00fc\u00dfe"},
            {"event": "partner", "direction": "out", "message": 1000, "text": "Antwort von B"}])
        self.assertEqual(os.listdir(link_dir), [])  # both removed their sockets

    def test_a_text_without_partner_or_to_an_ended_one_does_not_wait(self):
        values = self.values(["DECLARE N&", "CLS", 'POSTTEXT "niemand"', "ENDPARTNER", show("%{PARTNERWINDOW}")])
        self.assertEqual(values, ["0"])


class WindowSearch(ListingTestCase):
    def test_titles(self):
        values = self.values([
            "DECLARE M&, N&",
            "LET N& = @FINDWINDOW(\"\")", show("N&"),      # no window yet
            "CLS", "LET M& = %{MAINWINDOW}",
            "LET N& = @EQ(@FINDWINDOW(\"\"),M&)", show("N&"),
            "LET N& = @EQ(@FINDWINDOW(\"zox-morven\"),M&)", show("N&"),
            "LET N& = @FINDWINDOW(\"ZOX-MORVEN2\")", show("N&"),
            'TITLE "Lager \xc4nderung"',
            "LET N& = @EQ(@FINDWINDOW(\"lager \xe4\"),M&)", show("N&"),
            "LET N& = @FINDWINDOW(\"Lager \xc4nderungen\")", show("N&"),
        ])
        self.assertEqual(values, ["0", "1", "1", "0", "1", "0"])


if __name__ == "__main__":
    main()
