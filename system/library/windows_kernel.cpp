// KERNEL32: the clock, the version, strings in area memory, arithmetic, tones.
#include <string>

#include "platform/codepage.h"
#include "platform/posix/host/clock.h"
#include "platform/posix/host/host_identity.h"
#include "platform/run/automation_contract.h"
#include "sound/sound_api.h"
#include "system/library/area_memory.h"
#include "system/library/windows_api.h"

namespace morven::winapi {
namespace {

// A string argument: a null pointer is the empty text, as for the lstr functions.
bool TextAtAddress(int32_t address, std::string& text) {
  std::optional<std::string> found = AreaTextOrEmpty(address);
  if (found) text = std::move(*found);
  return found.has_value();
}

// Windows compares these texts by words, not bytes: letters of any case first as the
// same letter, then, for the case-sensitive comparison, a lower-case letter before
// its capital.
int32_t CompareTexts(const std::string& a, const std::string& b, bool ignore_case) {
  int32_t case_order = 0;
  for (size_t i = 0; i < a.size() && i < b.size(); ++i) {
    auto ua = static_cast<uint8_t>(platform::Cp1252Upper(a[i]));
    auto ub = static_cast<uint8_t>(platform::Cp1252Upper(b[i]));
    if (ua != ub) return ua < ub ? -1 : 1;
    if (case_order == 0 && a[i] != b[i]) case_order = a[i] != static_cast<char>(ua) ? -1 : 1;
  }
  if (a.size() != b.size()) return a.size() < b.size() ? -1 : 1;
  return ignore_case ? 0 : case_order;
}

int32_t Compare(const int32_t* args, bool ignore_case) {
  std::string a, b;
  if (!TextAtAddress(args[0], a) || !TextAtAddress(args[1], b)) return Fail(kErrorNoAccess);
  return CompareTexts(a, b, ignore_case);
}

}  // namespace

int32_t GetTickCount(const int32_t*) { return static_cast<int32_t>(platform::TickCount()); }

int32_t Sleep(const int32_t* args) {
  platform::PassTime(static_cast<uint32_t>(args[0]));
  return 0;
}

int32_t GetVersion(const int32_t*) { return static_cast<int32_t>(platform::WindowsVersion()); }

int32_t GetLastError(const int32_t*) { return LastError; }

int32_t lstrlenA(const int32_t* args) {
  std::string text;
  if (!TextAtAddress(args[0], text)) return Fail(kErrorNoAccess);
  return static_cast<int32_t>(text.size());
}

// lstrcpyA(destination, source): the destination must hold the text and its zero.
int32_t lstrcpyA(const int32_t* args) {
  std::string source;
  if (!TextAtAddress(args[1], source) || !AreaBytes(args[0], static_cast<int64_t>(source.size()) + 1))
    return Fail(kErrorNoAccess);
  PutAreaText(args[0], static_cast<int64_t>(source.size()) + 1, source);
  return args[0];
}

int32_t lstrcatA(const int32_t* args) {
  std::string destination, source;
  if (args[0] == 0 || !TextAtAddress(args[0], destination) || !TextAtAddress(args[1], source))
    return Fail(kErrorNoAccess);
  const std::string joined = destination + source;
  if (!AreaBytes(args[0], static_cast<int64_t>(joined.size()) + 1)) return Fail(kErrorNoAccess);
  PutAreaText(args[0], static_cast<int64_t>(joined.size()) + 1, joined);
  return args[0];
}

int32_t lstrcmpA(const int32_t* args) { return Compare(args, false); }
int32_t lstrcmpiA(const int32_t* args) { return Compare(args, true); }

// MulDiv(a, b, c): a * b / c in 64 bits, rounded half away from zero; -1 when c is 0 or
// the result does not fit.
int32_t MulDiv(const int32_t* args) {
  if (args[2] == 0) return -1;
  const int64_t product = static_cast<int64_t>(args[0]) * args[1];
  const int64_t divisor = args[2];
  int64_t quotient = product / divisor;
  const int64_t remainder = product % divisor;
  if (2 * (remainder < 0 ? -remainder : remainder) >= (divisor < 0 ? -divisor : divisor))
    quotient += (product < 0) == (divisor < 0) ? 1 : -1;
  if (quotient > INT32_MAX || quotient < INT32_MIN) return -1;
  return static_cast<int32_t>(quotient);
}

// Beep(frequency, milliseconds): a tone of 37 to 32767 Hz; the call lasts as long as it.
int32_t Beep(const int32_t* args) {
  if (!sound::PlayTone(static_cast<uint32_t>(args[0]), static_cast<uint32_t>(args[1])))
    return Fail(kErrorInvalidParameter);
  return 1;
}

}  // namespace morven::winapi
