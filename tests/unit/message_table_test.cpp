/*
 * Checks that MessageText returns the exact Windows-1252 bytes stored for each listed message
 * number. It also checks that the listed numbers with no text fall back to one fixed message,
 * whether they lie below, above or between known numbers.
 */
#include <gtest/gtest.h>

#include <string>

#include "core/errors/message_table.h"

namespace morven {
namespace {

// Byte-exact Windows-1252 texts, including the ones with umlauts, quotes and CR LF.
TEST(MessageText, ExactBytes) {
  struct Case {
    int32_t number;
    std::string text;
  } cases[] = {
      {100, "Systemvariable unbekannt: "},
      {116, "\"DIM%\" darf nur einmal verwandt werden!"},
      {200, "Ung\xFCltiger Funktionswert!"},
      {211, "Parameterzahl mu\xDF zwischen 0 und 12 liegen!"},
      {235, "Drucken ist nicht m\xF6glioch!"},
      {244, "Der Text pa\xDFt nicht komplett in die Bereichsvariable!"},
      {504, " S\xE4tze bearbeitet!"},
      {801, "Zeile "},
      {803, "Aufruf mit: \r\nMORVRUN [<Dateiname>]"},
      {905, "Keine MORVEN\xB2 Datei!"},
      {999, "Programm abgebrochen!"},
  };
  // Wrapping both sides in std::string compares every byte, so any change to an escaped character
  // or to the CR LF pair fails the case.
  for (const Case& c : cases) EXPECT_EQ(std::string(MessageText(c.number)), c.text) << c.number;
}

TEST(MessageText, UnknownNumbers) {
  // 126, 907 and 908 lie between numbers that have texts, so gaps inside the range must fall back
  // as well.
  for (int32_t n : {0, 99, 126, 907, 908, 1000, -1})
    EXPECT_EQ(std::string(MessageText(n)), "UNERWARTETER FEHLER!") << n;
}

}  // namespace
}  // namespace morven
