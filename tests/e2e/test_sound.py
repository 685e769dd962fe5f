"""Sound: tunes, chords, tones, wave files and MCI command strings, checked in the
event log under the virtual clock, and in the WAV file the WAV back end writes."""
import math
import os
import struct
import subprocess
import wave

import numpy as np

from harness import main
from interp import ListingTestCase, show

VIRTUAL = {"MORVEN_VIRTUAL_CLOCK": "1"}
RATE = 44100


def note_on(channel, note, velocity):
    return 0x90 + channel + 256 * note + 65536 * velocity


def note_off(channel, note):
    return 0x90 + channel + 256 * note


def program_change(channel, instrument):
    return (0xC0 + channel + 256 * instrument) & 0xFFFFFFFF


def write_tone_wave(path, ms, frequency=1000, rate=22050):
    """A mono 16-bit wave file of a sine, written with Python's own wave module."""
    frames = rate * ms // 1000
    with wave.open(path, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(rate)
        w.writeframes(b"".join(struct.pack("<h", int(12000 * math.sin(2 * math.pi * frequency * i / rate)))
                               for i in range(frames)))


def midi_file(events, division=480, end_tick=None):
    """A format 0 standard MIDI file from (tick, status, data1, data2) events."""
    track = bytearray()
    last = 0

    def delta(ticks):
        out = [ticks & 0x7F]
        ticks >>= 7
        while ticks:
            out.insert(0, 0x80 | (ticks & 0x7F))
            ticks >>= 7
        return bytes(out)

    for tick, status, d1, d2 in events:
        track += delta(tick - last) + bytes([status, d1, d2])
        last = tick
    end = end_tick if end_tick is not None else last
    track += delta(end - last) + b"\xff\x2f\x00"
    return b"MThd" + struct.pack(">IHHH", 6, 0, 1, division) + b"MTrk" + struct.pack(">I", len(track)) + bytes(track)


class SoundTestCase(ListingTestCase):
    def run_sound(self, lines, env=None):
        flat = ["DECLARE SHOW$"]

        def add(item):
            if isinstance(item, list):
                for part in item:
                    add(part)
            else:
                flat.append(item)

        add(lines)
        full_env = dict(VIRTUAL)
        full_env.update(env or {})
        return self.run_program([self.assemble("\n".join(flat) + "\n")], env=full_env)

    def sounds(self, result, kind):
        return [e for e in result.events if e.get("event") == "sound" and e.get("kind") == kind]

    def read_wav(self, path):
        with wave.open(path, "rb") as w:
            self.assertEqual((w.getframerate(), w.getnchannels(), w.getsampwidth()), (RATE, 2, 2))
            data = np.frombuffer(w.readframes(w.getnframes()), dtype="<i2").reshape(-1, 2)
        return data[:, 0].astype(float)

    def frequency(self, samples):
        rising = np.where((samples[:-1] < 0) & (samples[1:] >= 0))[0]
        return (len(rising) - 1) * RATE / (rising[-1] - rising[0])

    def midi(self, result):
        return [(e["message"], e["at"]) for e in self.sounds(result, "midi")]


class Tunes(SoundTestCase):
    def test_tune_messages_and_times(self):
        # Each tune runs in a program of its own, from tick 0 with the initial settings.
        cases = [
            # blanks removed; mode N: off after 7/8 (437 ms), then 1/8 (62 ms) from the
            # release: the next note 499 ms after the start, as the original runtime timed it
            ("T120 L4 O4 C", [(note_on(0, 48, 100), 0), (note_off(0, 48), 437)], 499),
            ("C#C+C-", [(note_on(0, 49, 100), 0), (note_off(0, 49), 437),
                        (note_on(0, 49, 100), 499), (note_off(0, 49), 936),
                        (note_on(0, 47, 100), 998), (note_off(0, 47), 1435)], 1497),
            ("C8.", [(note_on(0, 48, 100), 0), (note_off(0, 48), 328)], 374),
            ("ML C MS C", [(note_on(0, 48, 100), 0), (note_off(0, 48), 500),
                           (note_on(0, 48, 100), 500), (note_off(0, 48), 750)], 1000),
            ("MX C", [], 0),
            ("K20 C", [(note_on(0, 48, 100), 0), (note_off(0, 48), 437)], 499),
            ("K9 V200 d", [(note_on(9, 50, 127), 0), (note_off(9, 50), 437)], 499),
            ("I5 K2 I300", [(program_change(0, 5), 0), (program_change(2, 300), 0)], 0),
            # a pause sends nothing; tempo 0 and length 0 take no time
            ("P C", [(note_on(0, 48, 100), 500), (note_off(0, 48), 937)], 999),
            ("T0 C L0 T120 C", [(note_on(0, 48, 100), 0), (note_off(0, 48), 0),
                                (note_on(0, 48, 100), 0), (note_off(0, 48), 0)], 0),
            # four digits at most: T1200 then "0" is ignored; 60000/1200/4 = 50 ms
            ("T12000 C", [(note_on(0, 48, 100), 0), (note_off(0, 48), 43)], 49),
            # octaves outside 0..6 are silent but take their time; octave 0's C is note 0
            ("O7 C O0 C O0 C#", [(note_on(0, 1, 100), 998), (note_off(0, 1), 1435)], 1497),
            ("<<<<<C", [], 499),
        ]
        for tune, messages, end in cases:
            with self.subTest(tune=tune):
                result = self.run_sound(['PLAY "%s"' % tune, show("%{TICKS}")])
                self.assertExit(result, 0)
                self.assertEqual(self.midi(result), messages)
                self.assertEqual(self.shown(result), [str(end)])

    def test_settings_last_from_tune_to_tune(self):
        result = self.run_sound(['PLAY "T60 O5 V50 MS"', 'PLAY "E"'])
        self.assertEqual(self.midi(result), [(note_on(0, 64, 50), 0), (note_off(0, 64), 500)])


class Chords(SoundTestCase):
    def test_chord_timing_and_channels(self):
        ten = ";".join(str(v) for v in range(61, 70)) + ";70"
        cases = [
            # e = 2000 div 4 = 500; d = 0
            ("61;65;68,4,0", [(note_on(c, n, 127), 0) for c, n in ((0, 60), (1, 64), (2, 67))] +
             [(note_off(c, n), 500) for c, n in ((0, 60), (1, 64), (2, 67))], 500),
            # e + d * (e div 2) = 500 + 2 * 250
            ("61;65,4,2", [(note_on(0, 60, 127), 0), (note_on(1, 64, 127), 0),
                           (note_off(0, 60), 1000), (note_off(1, 64), 1000)], 1000),
            # a = 0: the notes stay on; negative values release
            ("61;-65,0,0", [(note_on(0, 60, 127), 0), (note_off(1, 64), 0)], 0),
            # the fourth value sounds on channel 9, the tenth on channel 3
            (ten + ",0,0", [(note_on([0, 1, 2, 9, 4, 5, 6, 7, 8, 3][j], 60 + j, 127), 0) for j in range(10)], 0),
            # only the low byte counts, signed: 257 is 1, 300 is 44
            ("257;300,0,0", [(note_on(0, 0, 127), 0), (note_on(1, 43, 127), 0)], 0),
            # a = -1: instruments, all but the fourth value
            ("1;2;3;4;5,-1,0", [(program_change(c, v), 0) for c, v in ((0, 1), (1, 2), (2, 3), (4, 5))], 0),
            ("61;65,-2,0", [], 0),
            # a huge repeat count waits as long as it says, on the virtual clock at once
            ("61,2000,1000000", [(note_on(0, 60, 127), 0), (note_off(0, 60), 1)], 1),
            ("61,1,1000000", [(note_on(0, 60, 127), 0), (note_off(0, 60), 2000 + 1000000 * 1000)], None),
        ]
        for chord, messages, end in cases:
            with self.subTest(chord=chord):
                result = self.run_sound(["MIDI " + chord, show("%{TICKS}")])
                self.assertExit(result, 0)
                self.assertEqual([b for b in result.boxes if b["caption"] != "show"], [])
                expected = [(m, t & 0xFFFFFFFF) for m, t in messages]
                self.assertEqual(self.midi(result), expected)
                if end is not None:
                    self.assertEqual(self.shown(result), [str(end)])

    def test_without_a_sound_font_a_chord_warns_and_a_tune_keeps_its_time(self):
        result = self.run_sound(["MIDI 61;65,4,0", 'PLAY "C"', show("%{TICKS}")],
                                env={"MORVEN_SOUNDFONT": self.path("missing.sf2")})
        self.assertExit(result, 0)
        warnings = [b for b in result.boxes if b["caption"] != "show"]
        self.assertEqual(len(warnings), 1, result)
        self.assertEqual((warnings[0]["caption"], warnings[0]["style"]), ("Fehler bei der Tonerzeugung!", 49))
        self.assertEqual(self.midi(result), [(note_on(0, 48, 100), 0), (note_off(0, 48), 437)])
        self.assertEqual(self.shown(result), ["499"])
        notes = [line for line in result.stderr.decode().splitlines() if "sound font" in line]
        self.assertEqual(len(notes), 1, result.stderr)


class TonesAndWaves(SoundTestCase):
    def test_tone_lasts_its_units(self):
        result = self.run_sound(["TONE 440,1000", show("%{TICKS}"), "TONE 440,-5", "TONE 20,1000", show("%{TICKS}")])
        self.assertExit(result, 0)
        self.assertEqual(self.sounds(result, "tone"), [{"event": "sound", "kind": "tone", "frequency": 440, "ms": 379}])
        self.assertEqual(self.shown(result), ["379", "379"])

    def test_beep_command_and_bell_byte_are_the_default_sound(self):
        result = self.run_sound(["BEEP", 'PRINT "a\\x07b"', show("%{TICKS}")])
        self.assertExit(result, 0)
        self.assertEqual(result.of_kind("beep"), [{"event": "beep"}, {"event": "beep"}])
        self.assertEqual(self.shown(result), ["0"])

    def test_wave_flags(self):
        write_tone_wave(self.path("ding.wav"), 300)
        cases = [
            # synchronous: the program waits for the sound
            ('"ding.wav",0', 0, 300, 0),
            # the memory bit is removed: still a file, still synchronous
            ('"DING.WAV",4', 0, 300, 0),
            ('"ding.wav",1', 1, 0, 0),
            ('"ding.wav",9', 9, 0, 0),
            # a missing file plays the default sound, unless no-default
            ('"nothing.wav",0', 0, 250, 1),
            ('"nothing.wav",2', 2, 0, 0),
            ('"nothing.wav",255', 0x1B, 0, 0),
        ]
        for arguments, flags, ms, beeps in cases:
            with self.subTest(arguments=arguments):
                result = self.run_sound(["PLAYWAVE " + arguments, show("%{TICKS}")])
                self.assertExit(result, 0)
                waves = self.sounds(result, "wave")
                self.assertEqual([(w["file"], w["flags"]) for w in waves],
                                 [(arguments.split(",")[0].strip('"'), flags)])
                self.assertEqual(self.shown(result), [str(ms)])
                self.assertEqual(len(result.of_kind("beep")), beeps)


class WavFile(SoundTestCase):
    def onset_ms(self, samples, start_ms, threshold=300):
        window = samples[int(start_ms * RATE / 1000):]
        loud = np.where(np.abs(window) > threshold)[0]
        return start_ms + loud[0] * 1000 / RATE

    def test_tone_synthesizer_and_wave_mixed_into_the_file(self):
        # A 22.05 kHz mono fixture from an independent writer (sox), resampled on playing.
        subprocess.run(["sox", "-n", "-r", "22050", "-c", "1", "-b", "16", self.path("hum.wav"),
                        "synth", "0.2", "sine", "1000", "vol", "0.5"], check=True)
        out = self.path("out.wav")
        result = self.run_sound(["TONE 440,1000", 'PLAY "T120 L4 O4 P8 A"', 'PLAYWAVE "hum.wav",0'],
                                env={"MORVEN_AUDIO": "wav:" + out})
        self.assertExit(result, 0)
        self.assertEqual(result.stderr, b"")
        samples = self.read_wav(out)
        tone = samples[:int(0.379 * RATE)]
        self.assertAlmostEqual(self.frequency(tone[441:-441]), 440, delta=4.4)
        self.assertGreater(np.abs(tone).max(), 5000)
        # After the tone and a pause of 250 ms the synthesizer's A (note 57, 220 Hz).
        self.assertAlmostEqual(self.onset_ms(samples, 380), 629, delta=8)
        self.assertAlmostEqual(self.peak_frequency(samples[int(0.70 * RATE):int(1.00 * RATE)]), 220, delta=15)
        # The wave file starts when the tune has ended (1129 ms) and hums at 1000 Hz.
        hum = samples[int(1.15 * RATE):int(1.31 * RATE)]
        self.assertAlmostEqual(self.frequency(hum), 1000, delta=10)

    def peak_frequency(self, samples):
        spectrum = np.abs(np.fft.rfft(samples * np.hanning(len(samples))))
        return (np.argmax(spectrum[1:]) + 1) * RATE / len(samples)

    def test_mci_midi_file_from_a_position(self):
        # A4 (440 Hz) for the first second, E5 (659 Hz) for the second.
        self.write("tune.mid", midi_file([(0, 0x90, 69, 100), (480, 0x80, 69, 0),
                                          (960, 0x90, 76, 100), (1440, 0x80, 76, 0)], end_tick=1920))
        out = self.path("out.wav")
        result = self.run_sound(['EVAL @MCI("open tune.mid alias m")', 'EVAL @MCI("play m from 1000 wait")',
                                 'EVAL @MCI("close m")'], env={"MORVEN_AUDIO": "wav:" + out})
        self.assertExit(result, 0)
        samples = self.read_wav(out)
        self.assertAlmostEqual(self.onset_ms(samples, 0), 0, delta=8)
        self.assertAlmostEqual(self.peak_frequency(samples[int(0.05 * RATE):int(0.35 * RATE)]), 659, delta=15)

    def test_a_back_end_that_cannot_start_is_silent_with_one_note(self):
        for setting in ["wav:" + self.path("no/such/dir/out.wav"), "loudspeaker"]:
            with self.subTest(setting=setting):
                result = self.run_sound(['PLAY "C"', "TONE 440,1000", show("%{TICKS}")], env={"MORVEN_AUDIO": setting})
                self.assertExit(result, 0)
                self.assertEqual(self.shown(result), ["878"])
                self.assertEqual(len(result.stderr.decode().splitlines()), 1, result.stderr)


class MissingLibraries(SoundTestCase):
    """FluidSynth and libsndfile are loaded at the first sound. A host without one of
    them runs the program as ever, with one note saying what is lost."""

    def note(self, result):
        lines = result.stderr.decode().splitlines()
        self.assertEqual(len(lines), 1, result.stderr)
        return lines[0]

    def test_without_fluidsynth_tones_and_waves_still_reach_the_file(self):
        write_tone_wave(self.path("ding.wav"), 300)
        out = self.path("out.wav")
        result = self.run_sound(["TONE 440,1000", 'PLAY "C"', "MIDI 61;65,4,0", 'PLAYWAVE "ding.wav",0',
                                 show("%{TICKS}")],
                                env=dict(self.without_libraries("libfluidsynth.so.3"), MORVEN_AUDIO="wav:" + out))
        self.assertExit(result, 0)
        note = self.note(result)
        self.assertIn("FluidSynth cannot be loaded", note)
        self.assertIn("libfluidsynth.so.3", note)
        self.assertIn("MIDI is silent", note)
        self.assertNotIn("sounds are silent", note)
        # Only the mapper is left: the chord warns, the tune keeps its time.
        self.assertEqual([b["caption"] for b in result.boxes if b["caption"] != "show"],
                         ["Fehler bei der Tonerzeugung!"])
        self.assertEqual(self.shown(result), [str(379 + 499 + 300)])
        samples = self.read_wav(out)
        self.assertAlmostEqual(self.frequency(samples[441:int(0.379 * RATE) - 441]), 440, delta=4.4)
        self.assertLess(np.abs(samples[int(0.40 * RATE):int(0.87 * RATE)]).max(), 100)  # the silent tune
        self.assertAlmostEqual(self.frequency(samples[int(0.90 * RATE):int(1.15 * RATE)]), 1000, delta=10)

    def test_without_fluidsynth_the_host_output_is_silent_and_keeps_time(self):
        result = self.run_sound(["TONE 440,1000", 'PLAY "C"', show("%{TICKS}")],
                                env=dict(self.without_libraries("libfluidsynth.so.3"), MORVEN_AUDIO="default"))
        self.assertExit(result, 0)
        note = self.note(result)
        self.assertIn("FluidSynth cannot be loaded", note)
        self.assertIn("the host's output needs FluidSynth: sounds are silent, their timing is kept", note)
        self.assertEqual(self.shown(result), [str(379 + 499)])

    def test_without_libsndfile_waves_play_the_default_sound(self):
        write_tone_wave(self.path("ding.wav"), 300)
        no_sndfile = self.without_libraries("libsndfile.so.1")
        out = self.path("out.wav")
        for setting in ["none", "wav:" + out]:
            with self.subTest(setting=setting):
                result = self.run_sound(['PLAYWAVE "ding.wav",0', "TONE 440,1000", show("%{TICKS}")],
                                        env=dict(no_sndfile, MORVEN_AUDIO=setting))
                self.assertExit(result, 0)
                note = self.note(result)
                self.assertIn("libsndfile cannot be loaded", note)
                self.assertIn("libsndfile.so.1", note)
                self.assertIn("wave files play the default sound", note)
                self.assertEqual(len(result.of_kind("beep")), 1)
                self.assertEqual(self.shown(result), [str(250 + 379)])
                if setting != "none":
                    self.assertIn("sounds are silent, their timing is kept", note)
                    self.assertFalse(os.path.exists(out))


class HostOutput(SoundTestCase):
    def test_default_back_end_plays_through_alsa(self):
        # ALSA's default device made a file (behind a null device) by the user's own
        # ALSA configuration; PulseAudio is not reachable, so the back end takes ALSA.
        home = self.path("home")
        raw = self.path("alsa.raw")
        os.makedirs(home)
        with open(os.path.join(home, ".asoundrc"), "w") as f:
            f.write('pcm.!default {\n type file\n slave.pcm "null"\n file "%s"\n format "raw"\n}\n' % raw)
        result = self.run_sound(["TONE 440,2000"], env={
            "MORVEN_AUDIO": "default", "MORVEN_VIRTUAL_CLOCK": "0", "HOME": home,
            "PULSE_SERVER": "unix:" + self.path("no-pulse"), "XDG_RUNTIME_DIR": home})
        self.assertExit(result, 0)
        self.assertEqual(result.stderr, b"")
        # The device takes 16-bit stereo at 44.1 kHz; a null device is not paced, so
        # only the tone itself has a length.
        samples = np.fromfile(raw, dtype="<i2").reshape(-1, 2)[:, 0].astype(float)
        loud = np.where(np.abs(samples) > 100)[0]
        self.assertAlmostEqual((loud[-1] - loud[0]) * 1000 / RATE, 759, delta=6)
        tone = samples[loud[0]:loud[-1]]
        rising = np.where((tone[:-1] < 0) & (tone[1:] >= 0))[0]
        self.assertAlmostEqual((len(rising) - 1) * RATE / (rising[-1] - rising[0]), 440, delta=4.4)


class Mci(SoundTestCase):
    def mci(self, command):
        return ['LET SHOW$ = @MCI("%s")' % command, 'EVAL @MSGBOX(SHOW$,"show",0)',
                show("%{MCIERROR}")]

    def test_wave_device(self):
        write_tone_wave(self.path("ding.wav"), 300)
        result = self.run_sound([
            self.mci("open ding.wav type waveaudio alias d"),
            self.mci("status d length"), self.mci("status d mode"),
            self.mci("play d"), self.mci("status d mode"),
            "TONE 440,526",  # 199 ms pass
            self.mci("status d position"),
            self.mci("pause d"), "TONE 440,526", self.mci("status d mode"), self.mci("status d position"),
            self.mci("resume d"), "TONE 440,1000",
            self.mci("status d mode"), self.mci("status d position"),
            self.mci("seek d to start"), self.mci("status d position"),
            self.mci("set d time format milliseconds"), self.mci("status d ready"),
            self.mci("close d"), self.mci("status d mode"),
        ])
        self.assertExit(result, 0)
        self.assertEqual(self.shown(result), [
            "1", "0", "300", "0", "stopped", "0",
            "", "0", "playing", "0",
            "199", "0",
            "", "0", "paused", "0", "199", "0",
            "", "0", "stopped", "0", "300", "0",
            "", "0", "0", "0",
            "", "0", "true", "0",
            "", "0", "Das Ger\u00e4t ist nicht ge\u00f6ffnet oder unbekannt.", "263",
        ])

    def test_midi_device_plays_and_waits(self):
        self.write("tune.mid", midi_file([(0, 0x90, 60, 100), (480, 0x80, 60, 0)], end_tick=960))
        result = self.run_sound([
            self.mci('open "tune.mid" alias m'), self.mci("status m length"),
            self.mci("play m from 500 wait"), show("%{TICKS}"),
            self.mci("status m mode"), self.mci("status m position"),
            self.mci("close all"),
        ])
        self.assertExit(result, 0)
        self.assertEqual(self.shown(result), ["1", "0", "1000", "0", "", "0", "500", "stopped", "0", "1000", "0", "", "0"])
        self.assertEqual([e["error"] for e in self.sounds(result, "mci")], [0] * 6)

    def test_errors(self):
        self.write("broken.wav", b"RIFF\x10\x00\x00\x00WAVEfmt junk")
        self.write("tune.mid", midi_file([(0, 0x90, 60, 100)], end_tick=480))
        cases = [
            ("bogus command", 261),
            ("", 267),
            ("play nobody", 263),
            ("play", 292),
            ("play all", 279),
            ("open missing.wav", 275),
            ("open notes.xyz", 281),
            ("open broken.wav", 296),
            ("open tune.mid alias m", 0),
            ("open tune.mid alias M", 289),
            ("play m from 2000", 282),
            ("play m from x", 270),
            ("play m fast", 259),
            ("seek m to", 273),
            ("set m time format frames", 293),
        ]
        result = self.run_sound([self.mci(command) for command, _ in cases])
        self.assertExit(result, 0)
        codes = self.shown(result)[1::2]
        self.assertEqual(codes, [str(code) for _, code in cases])
        self.assertEqual([e["error"] for e in self.sounds(result, "mci")], [code for _, code in cases])
        self.assertEqual(self.shown(result)[0], "Unbekannter MCI-Befehl.")


if __name__ == "__main__":
    main()
