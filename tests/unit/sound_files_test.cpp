// The readers of outside sound data: standard MIDI files, wave files and MCI command
// strings, with damaged and hostile input.
#include <gtest/gtest.h>

#include <string>

#include "platform/audio/files/midi_file.h"
#include "platform/audio/files/wave_reader.h"
#include "sound/mci.h"
#include "sound/mci_errors.h"
#include "sound/sound_api.h"
#include "sound/sound_state.h"

namespace morven {
namespace {

using platform::audio::ParseMidiFile;

std::string Be32(uint32_t v) { return {char(v >> 24), char(v >> 16), char(v >> 8), char(v)}; }
std::string Be16(uint32_t v) { return {char(v >> 8), char(v)}; }

std::string MidiFile(const std::string& track, uint16_t division = 480, uint16_t format = 0) {
  return "MThd" + Be32(6) + Be16(format) + Be16(1) + Be16(division) + "MTrk" +
         Be32(static_cast<uint32_t>(track.size())) + track;
}

TEST(MidiFile, TimesFollowTheTempoAndRunningStatus) {
  // Note on at 0; a tempo change to 250000 us per quarter at 480; running-status note
  // off at 960; the end at 1920.
  std::string track = std::string("\x00\x90\x3C\x64", 4) + "\x83\x60\xFF\x51\x03\x03\xD0\x90" +
                      std::string("\x83\x60\x3C\x00", 4) + std::string("\x87\x40\xFF\x2F\x00", 5);
  auto sequence = ParseMidiFile(MidiFile(track));
  ASSERT_TRUE(sequence);
  ASSERT_EQ(sequence->messages.size(), 2u);
  EXPECT_EQ(sequence->messages[0].ms, 0u);
  EXPECT_EQ(sequence->messages[0].message, 0x643C90u);
  EXPECT_EQ(sequence->messages[1].ms, 750u);
  EXPECT_EQ(sequence->messages[1].message, 0x003C90u);
  EXPECT_EQ(sequence->length_ms, 1250u);
}

TEST(MidiFile, DamagedFilesAreRefused) {
  const std::string good_track = std::string("\x00\x90\x3C\x64\x00\xFF\x2F\x00", 8);
  const std::string cases[] = {
      "",
      "MThd",
      MidiFile(good_track).substr(0, 20),                            // track cut short
      MidiFile(std::string("\x00\x3C\x64", 3)),                      // data without a status
      MidiFile(std::string("\xFF\xFF\xFF\xFF\xFF\x90\x3C\x64", 8)),  // a five-byte delta time
      MidiFile(std::string("\x00\xFF\x51\x7F\x01", 5)),              // meta event longer than the track
      MidiFile(std::string("\x00\xF0\x8F\xFF\xFF\x7F", 6)),          // system exclusive beyond the end
      MidiFile(std::string("\x00\x90\x80\x64", 4)),                  // a data byte with the top bit
      MidiFile(good_track, 0),                                       // division 0
      MidiFile(good_track, 480, 2),                                  // format 2
      "MThd" + Be32(6) + Be16(0) + Be16(2) + Be16(480) + "MTrk" + Be32(static_cast<uint32_t>(good_track.size())) +
          good_track,  // a track missing
      "MThd" + Be32(0xFFFFFFFF) + Be16(0) + Be16(1) + Be16(480),
  };
  for (const std::string& bytes : cases) EXPECT_FALSE(ParseMidiFile(bytes)) << testing::PrintToString(bytes);
  EXPECT_TRUE(ParseMidiFile(MidiFile(good_track)));
}

TEST(WaveFile, DamagedFilesAreRefusedAndLengthsAreWhatTheFileHolds) {
  // A header that promises a million frames of 8-bit mono at 8 kHz, with 800 bytes.
  auto wave = [](uint32_t data_size, uint16_t channels, uint32_t rate, size_t bytes) {
    std::string le;
    auto put32 = [&](uint32_t v) {
      for (int i = 0; i < 4; ++i) le += char(v >> (8 * i));
    };
    auto put16 = [&](uint16_t v) {
      le += char(v);
      le += char(v >> 8);
    };
    le += "RIFF";
    put32(36 + data_size);
    le += "WAVEfmt ";
    put32(16);
    put16(1);
    put16(channels);
    put32(rate);
    put32(rate * channels);
    put16(channels);
    put16(8);
    le += "data";
    put32(data_size);
    le += std::string(bytes, '\x80');
    return le;
  };
  auto promised = platform::audio::DecodeWave(wave(1000000, 1, 8000, 800), true);
  ASSERT_TRUE(promised);
  EXPECT_EQ(promised->length_ms, 100u);
  EXPECT_EQ(promised->Frames(), 4410u);
  auto honest = platform::audio::DecodeWave(wave(800, 2, 8000, 800), false);
  ASSERT_TRUE(honest);
  EXPECT_EQ(honest->length_ms, 50u);
  EXPECT_FALSE(platform::audio::DecodeWave("RIFF\x10\x00\x00\x00WAVEfmt junk", true));
  EXPECT_FALSE(platform::audio::DecodeWave(wave(800, 1, 10, 800), true));  // a rate no card has
  EXPECT_FALSE(platform::audio::DecodeWave("", true));
}

TEST(Mci, CommandStringsThatFailBeforeAnyDevice) {
  struct Case {
    const char* command;
    uint32_t error;
  } cases[] = {
      {"", kMciMissingCommandString},
      {"   ", kMciMissingCommandString},
      {"open \"unclosed.wav", kMciNoClosingQuote},
      {"fly away", kMciUnrecognizedCommand},
      {"open", kMciMissingDeviceName},
      {"open x.wav type", kMciMissingParameter},
      {"open x.wav bogus", kMciUnrecognizedKeyword},
      {"open cdaudio", kMciInvalidDeviceName},
      {"open x.wav type videodisc", kMciInvalidDeviceName},
      {"close nothing", kMciInvalidDeviceName},
      {"close all", kMciOk},
  };
  for (const Case& c : cases) {
    std::string result = "stale";
    EXPECT_EQ(SendMciCommand(c.command, result), c.error) << c.command;
    EXPECT_EQ(result, "") << c.command;
    std::string_view text;
    EXPECT_EQ(MciErrorText(c.error, text), c.error != kMciOk) << c.command;
  }
}

TEST(SoundApi, LibraryFunctionsLeaveTheMciErrorOfTheFunctionAlone) {
  MciError = 0;
  std::string result, text;
  EXPECT_EQ(sound::SendMciString("fly away", result), kMciUnrecognizedCommand);
  EXPECT_EQ(MciError, 0);
  ASSERT_TRUE(sound::MciErrorString(kMciUnrecognizedCommand, text));
  EXPECT_EQ(text, "Unbekannter MCI-Befehl.");
  EXPECT_FALSE(sound::MciErrorString(0, text));
  EXPECT_FALSE(sound::MciErrorString(12345, text));
  // A sound in memory has no name to play.
  EXPECT_FALSE(sound::PlaySoundFile("whatever", 0x0004 | 0x0001));
}

}  // namespace
}  // namespace morven
