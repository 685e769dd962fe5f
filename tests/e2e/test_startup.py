"""What a headless start loads. The toolkit (Qt and Xlib, in the module the runtime
carries), and the libraries of sound (FluidSynth, libsndfile, ALSA) and printing
(libcups) are loaded when a program first needs them, so that a run without windows,
sound or printing neither waits for them nor needs them on the host. The dynamic
loader itself reports every file it opens (LD_DEBUG=files)."""
import os
import re

from harness import MorvenTestCase, main

FEATURE_LIBRARIES = ["libfluidsynth.so.3", "libsndfile.so.1", "libasound.so.2", "libcups.so.2"]
TOOLKIT_LIBRARIES = ["libQt6Core.so.6", "libQt6Gui.so.6", "libQt6Widgets.so.6", "libX11.so.6"]
# A host without anonymous memory files (tests/shims/no_memory_file.cpp).
NO_MEMORY_FILE = os.environ.get("MORVEN_TEST_NO_MEMORY_FILE", "build/tests/libno_memory_file.so")


class StartUp(MorvenTestCase):
    def loaded(self, listing, env=None):
        result = self.run_listing(listing, env=dict(env or {}, LD_DEBUG="files"))
        self.assertExit(result, 0)
        names = {name.rsplit("/", 1)[-1] for name in re.findall(r"file=(\S+) +\[", result.stderr.decode())}
        self.assertIn("libc.so.6", names)  # the loader's report is there to be read
        return names

    def test_a_run_without_sound_or_printing_loads_none_of_their_libraries(self):
        self.assertEqual(self.loaded("END\n") & set(FEATURE_LIBRARIES), set())

    def test_the_toolkit_is_loaded_by_the_first_window_only(self):
        cases = [
            # computing and writing files needs no toolkit
            ('DECLARE A&\nLET A& = @ADD(1,2)\nASSIGN #1,"out.txt"\nREWRITE #1\nPRINT #1,A&\nCLOSE #1', False),
            # a box nobody sees is answered without one
            ('EVAL @MSGBOX("Text","Titel",0)', False),
            # the text screen is a window
            ('PRINT "Hallo"', True),
        ]
        for statements, toolkit in cases:
            with self.subTest(statements=statements):
                loaded = self.loaded(statements + "\nEND\n") & set(TOOLKIT_LIBRARIES)
                self.assertEqual(loaded, set(TOOLKIT_LIBRARIES) if toolkit else set())

    def test_without_memory_files_the_toolkit_comes_from_a_temporary_file_or_the_run_ends(self):
        # The shim comes first; a sanitizer build must accept that.
        preload = {"LD_PRELOAD": NO_MEMORY_FILE,
                   "ASAN_OPTIONS": os.environ.get("ASAN_OPTIONS", "") + ":verify_asan_link_order=0"}
        listing = 'PRINT "Hallo"\nEND\n'
        result = self.run_listing(listing, env=dict(preload, TMPDIR=self.dir, MORVEN_SCREEN_TEXT=self.path("screen.txt")))
        self.assertExit(result, 0)
        with open(self.path("screen.txt"), encoding="utf-8") as f:
            self.assertEqual(f.readline().rstrip(), "Hallo")
        self.assertEqual([name for name in os.listdir(self.dir) if name.startswith("morven-")], [],
                         "the temporary file is removed at once")
        result = self.run_listing(listing, env=dict(preload, TMPDIR=self.path("missing")))
        self.assertExit(result, 3)
        self.assertIn(b"the toolkit cannot be loaded: no memory file and no temporary file could be made",
                      result.stderr)

    def test_the_first_use_loads_what_it_needs(self):
        cases = [
            # the first sound: the reader of wave files (a silent back end needs no more)
            ("BEEP", {}, {"libsndfile.so.1"}),
            # a back end that sounds: the synthesizer as well
            ("TONE 440,10", {"MORVEN_AUDIO": "wav:" + self.path("out.wav")}, {"libsndfile.so.1", "libfluidsynth.so.3"}),
            # PDF files need no print system; a queue does
            ("STARTPRINT", {"MORVEN_PRINTER": "pdf:out"}, set()),
            ("STARTPRINT", {"MORVEN_PRINTER": "NoSuchQueue", "CUPS_SERVER": self.path("no.sock")}, {"libcups.so.2"}),
        ]
        for statement, env, expected in cases:
            with self.subTest(statement=statement, env=env):
                self.assertEqual(self.loaded(statement + "\nEND\n", env) & set(FEATURE_LIBRARIES) - {"libasound.so.2"},
                                 expected)


if __name__ == "__main__":
    main()
