"""The processor's I/O ports, where the host refuses them: run as an unprivileged
user (the test drops root with setpriv), every access ends the run with message 306.
The port is 0x80, the diagnostic port, and no test ever runs these programs with the
right to reach real ports."""
import os
import subprocess

from harness import MORVRUN, main
from interp import ListingTestCase

UNPRIVILEGED = ["setpriv", "--reuid=nobody", "--regid=nogroup", "--clear-groups", "--inh-caps=-all", "--"]


class IoPorts(ListingTestCase):
    def run_unprivileged(self, body):
        program = self.assemble("DECLARE N&\n" + "\n".join(body) + "\n")
        if os.geteuid() != 0:
            return self.run_program([program])
        check = subprocess.run(UNPRIVILEGED + ["id", "-u"], capture_output=True, text=True, check=True)
        self.assertNotEqual(check.stdout.strip(), "0")
        os.chmod(self.dir, 0o777)  # the unprivileged runtime writes its log here
        return self.run_program(UNPRIVILEGED[1:] + [MORVRUN, program], executable=UNPRIVILEGED[0])

    def test_every_access_is_refused_with_message_306(self):
        cases = [
            ("LET N& = @PORTIN(128)", "PORTIN 128"),
            ("LET N& = @PORTINW(128)", "PORTINW 128"),
            ("PORTOUT 128,1", "PORTOUT 128"),
            ("PORTOUT2 65664,1", "PORTOUT2 128"),   # the low 16 bits name the port
        ]
        for line, detail in cases:
            with self.subTest(line):
                result = self.run_unprivileged([line, 'EVAL @MSGBOX("weiter","x",0)'])
                self.assertExit(result, 0)
                self.assertEqual([(b["caption"], b["text"]) for b in result.boxes],
                                 [("Portzugriff nicht erlaubt: " + detail, "Zeile      2!")])


if __name__ == "__main__":
    main()
