#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "sound/chord.h"
#include "sound/tune.h"

namespace morven {
namespace {

// A step written compactly: kind letter (N note, P pause, I program change), the
// message (note on, or the program change; 0 for pauses and silent notes), the
// duration and the mode.
struct Expected {
  char kind;
  uint32_t on;
  int32_t duration;
  char mode;
  bool sounds;
};

Expected Describe(const TuneStep& s) {
  char kind = s.kind == TuneStepKind::Note ? 'N' : s.kind == TuneStepKind::Pause ? 'P' : 'I';
  // A silent note sends nothing: its messages do not matter.
  return {kind, kind == 'N' && !s.sounds ? 0 : s.on, s.duration_ms, s.mode, s.sounds};
}

bool operator==(const Expected& a, const Expected& b) {
  return a.kind == b.kind && a.on == b.on && a.duration == b.duration && a.mode == b.mode && a.sounds == b.sounds;
}

std::ostream& operator<<(std::ostream& out, const Expected& e) {
  return out << e.kind << " on=" << e.on << " d=" << e.duration << " mode=" << e.mode << " sounds=" << e.sounds;
}

constexpr uint32_t On(int32_t channel, int32_t note, int32_t velocity) {
  return 0x90u + static_cast<uint32_t>(channel) + 256u * static_cast<uint32_t>(note) +
         65536u * static_cast<uint32_t>(velocity);
}

TEST(Tune, StepsOfEveryLetterAndMark) {
  struct Case {
    const char* tune;
    std::vector<Expected> steps;
  } cases[] = {
      {"T120 L4 O4 C", {{'N', On(0, 48, 100), 500, 'N', true}}},
      {"c d e f g a b",
       {{'N', On(0, 48, 100), 500, 'N', true},
        {'N', On(0, 50, 100), 500, 'N', true},
        {'N', On(0, 52, 100), 500, 'N', true},
        {'N', On(0, 53, 100), 500, 'N', true},
        {'N', On(0, 55, 100), 500, 'N', true},
        {'N', On(0, 57, 100), 500, 'N', true},
        {'N', On(0, 59, 100), 500, 'N', true}}},
      {"C#C+C-",
       {{'N', On(0, 49, 100), 500, 'N', true},
        {'N', On(0, 49, 100), 500, 'N', true},
        {'N', On(0, 47, 100), 500, 'N', true}}},
      {"C8.C16C1",
       {{'N', On(0, 48, 100), 375, 'N', true},
        {'N', On(0, 48, 100), 125, 'N', true},
        {'N', On(0, 48, 100), 2000, 'N', true}}},
      // a dotted length of an odd number of milliseconds: 240000/120/3 = 666.67, +333.3
      {"C3.", {{'N', On(0, 48, 100), 1000, 'N', true}}},
      {"<C>>C", {{'N', On(0, 36, 100), 500, 'N', true}, {'N', On(0, 60, 100), 500, 'N', true}}},
      // octave 0: C is note 0 and silent, C# is 1; octaves outside the table are silent
      {"O0CC#O7CO9999C",
       {{'N', 0, 500, 'N', false},
        {'N', On(0, 1, 100), 500, 'N', true},
        {'N', 0, 500, 'N', false},
        {'N', 0, 500, 'N', false}}},
      {"O0C-", {{'N', 0, 500, 'N', false}}},
      {"K20C K15C", {{'N', On(0, 48, 100), 500, 'N', true}, {'N', On(15, 48, 100), 500, 'N', true}}},
      {"V200C V0C", {{'N', On(0, 48, 127), 500, 'N', true}, {'N', On(0, 48, 0), 500, 'N', true}}},
      {"MXC ms C", {{'N', On(0, 48, 100), 500, 'X', true}, {'N', On(0, 48, 100), 500, 'S', true}}},
      {"P P8. P#4", {{'P', 0, 500, 'N', false}, {'P', 0, 375, 'N', false}, {'P', 0, 500, 'N', false}}},
      {"I5K3I300", {{'I', 0xC0u + 256u * 5, 0, 'N', false}, {'I', 0xC3u + 256u * 300, 0, 'N', false}}},
      // tempo and length 0: no time
      {"T0C", {{'N', On(0, 48, 100), 0, 'N', true}}},
      {"L0C", {{'N', On(0, 48, 100), 0, 'N', true}}},
      {"C0", {{'N', On(0, 48, 100), 0, 'N', true}}},
      // four characters at most: "T1200" then "0" is an ignored character
      {"T12000C", {{'N', On(0, 48, 100), 50, 'N', true}}},
      {"C12345", {{'N', On(0, 48, 100), 1, 'N', true}}},  // length 1234: 240000/120/1234 = 1.6
      // the first character after a letter is taken even when it is no digit
      {"TXC", {{'N', On(0, 48, 100), 0, 'N', true}}},
      {"OCD", {{'N', On(0, 2, 100), 500, 'N', true}}},
      // odd characters are ignored
      {"!?*%&/()=C;:_", {{'N', On(0, 48, 100), 500, 'N', true}}},
      {"\xE4\xFC\xDF", {}},
  };
  for (const Case& c : cases) {
    MusicState music;
    std::vector<Expected> got;
    for (const TuneStep& s : ParseTune(c.tune, music)) got.push_back(Describe(s));
    EXPECT_EQ(got, c.steps) << c.tune;
  }
}

TEST(Tune, SettingsStayForTheNextTune) {
  MusicState music;
  ParseTune("T60 L8 O5 V50 K3 MS", music);
  EXPECT_EQ(music.tempo, 60);
  EXPECT_EQ(music.length, 8);
  EXPECT_EQ(music.octave, 5);
  EXPECT_EQ(music.volume, 50);
  EXPECT_EQ(music.channel, 3);
  EXPECT_EQ(music.mode, 'S');
  // A mode letter at the end keeps the mode; a number letter at the end reads 0.
  ParseTune("M", music);
  EXPECT_EQ(music.mode, 'S');
  ParseTune("O", music);
  EXPECT_EQ(music.octave, 0);
  ParseTune("MO", music);
  EXPECT_EQ(music.mode, 'O');
}

TEST(Tune, AnyTextGivesBoundedStepsOnValidChannels) {
  // Random texts of every byte, as long as strings get: a step never lasts longer than
  // a dotted whole note at tempo 1, and every message is for a channel 0..15.
  std::mt19937 random(17);
  for (int round = 0; round < 20000; ++round) {
    std::string tune(255, ' ');
    const char* alphabet = "ABCDEFGPIKLMOTVabcdefgp<>#+-.0123456789 XNS";
    for (char& c : tune) c = random() % 4 == 0 ? static_cast<char>(random() % 256) : alphabet[random() % 43];
    MusicState music;
    std::vector<TuneStep> steps = ParseTune(tune, music);
    ASSERT_LE(steps.size(), tune.size());
    for (const TuneStep& s : steps) {
      ASSERT_GE(s.duration_ms, 0) << tune;
      ASSERT_LE(s.duration_ms, 360000) << tune;
      // A channel above 15 would carry into the status's high nibble.
      if (s.kind != TuneStepKind::Pause) {
        ASSERT_TRUE((s.on & 0xF0) == 0x90 || (s.on & 0xF0) == 0xC0) << tune;
      }
      if (s.sounds) {
        ASSERT_LE((s.on >> 8) & 0xFF, 84u) << tune;
        ASSERT_LE(s.on >> 16, 127u) << tune;
      }
    }
    ASSERT_TRUE(music.channel >= 0 && music.channel <= 15) << tune;
  }
}

TEST(Tune, NoteDurationRoundsThroughTheRuntimesReals) {
  EXPECT_EQ(NoteDuration(120, 4, false), 500);
  EXPECT_EQ(NoteDuration(120, 8, true), 375);
  EXPECT_EQ(NoteDuration(90, 4, false), 666);
  EXPECT_EQ(NoteDuration(9999, 9999, false), 0);
  EXPECT_EQ(NoteDuration(1, 1, true), 360000);
  EXPECT_EQ(NoteDuration(0, 4, false), 0);
  EXPECT_EQ(NoteDuration(120, 0, true), 0);
}

TEST(Chord, ChannelsAndDuration) {
  const int32_t channels[] = {0, 1, 2, 9, 4, 5, 6, 7, 8, 3, 10, 11, 12, 13, 14, 15};
  for (size_t j = 0; j < 16; ++j) EXPECT_EQ(ChordChannel(j), channels[j]) << j;
  EXPECT_EQ(ChordDuration(4, 0), 500);
  EXPECT_EQ(ChordDuration(4, 2), 1000);
  EXPECT_EQ(ChordDuration(3, 1), 666 + 333);
  EXPECT_EQ(ChordDuration(2001, 5), 0);
  EXPECT_EQ(ChordDuration(0, 5), 0);
  EXPECT_EQ(ChordDuration(-1, 5), 0);
  EXPECT_EQ(ChordDuration(1, -4), 2000 - 4000);
  EXPECT_EQ(ChordDuration(1, 2147483647), 2000 + 2147483647LL * 1000);
}

}  // namespace
}  // namespace morven
