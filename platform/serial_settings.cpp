/*
 * Parses a serial mode string into a ModeRequest and applies it to a copy of a device control
 * block, which replaces the caller's block only when the whole string parses and the result passes
 * IsValidControlBlock. ApplyModeString first skips an optional COMn device name, then takes the
 * long form when the text holds an '=' and the short form otherwise. Both forms fill the request
 * through Store, whose optional slots refuse a key given twice. Apply then writes only the slots
 * that are set, after switching flow control off.
 */
#include "platform/serial_settings.h"

#include <optional>
#include <string>
#include <vector>

#include "platform/name_match.h"

namespace morven::platform {
namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

std::string_view Trim(std::string_view s) {
  while (!s.empty() && IsBlank(s.front())) s.remove_prefix(1);
  while (!s.empty() && IsBlank(s.back())) s.remove_suffix(1);
  return s;
}

// A decimal number of at most 9 digits, nothing else.
std::optional<uint32_t> Decimal(std::string_view s) {
  // Nine digits at most keep the value below 1,000,000,000, so v * 10 + digit cannot overflow
  // uint32_t.
  if (s.empty() || s.size() > 9) return std::nullopt;
  uint32_t v = 0;
  for (char c : s) {
    if (c < '0' || c > '9') return std::nullopt;
    v = v * 10 + static_cast<uint32_t>(c - '0');
  }
  return v;
}

// The mode syntax lets a rate be written by its first two digits.
uint32_t ExpandBaudAbbreviation(uint32_t v) {
  struct Abbreviation {
    uint32_t written, rate;
  };
  // Values not in the table pass through unchanged: "96" becomes 9600 while "9600" stays 9600.
  // Because "19" means 19200, a literal rate of 19 cannot be asked for.
  static constexpr Abbreviation kAbbreviations[] = {{11, 110},  {15, 150},  {30, 300},  {60, 600},  {12, 1200},
                                                    {24, 2400}, {48, 4800}, {96, 9600}, {19, 19200}};
  for (const Abbreviation& a : kAbbreviations)
    if (a.written == v) return a.rate;
  return v;
}

std::optional<uint32_t> BaudValue(std::string_view s) {
  std::optional<uint32_t> v = Decimal(s);
  // Zero is refused before expansion, so "0" never reaches the table.
  if (!v || *v == 0) return std::nullopt;
  return ExpandBaudAbbreviation(*v);
}

std::optional<Parity> ParityValue(std::string_view s) {
  // Exactly one letter; AsciiUpper makes "n" and "N" the same.
  if (s.size() != 1) return std::nullopt;
  switch (AsciiUpper(s[0])) {
    case 'N': return Parity::None;
    case 'O': return Parity::Odd;
    case 'E': return Parity::Even;
    case 'M': return Parity::Mark;
    case 'S': return Parity::Space;
    default: return std::nullopt;
  }
}

std::optional<uint8_t> DataBitsValue(std::string_view s) {
  std::optional<uint32_t> v = Decimal(s);
  // Only the range is checked here; whether the data bits fit the stop bits is left to
  // IsValidControlBlock on the finished block.
  if (!v || *v < 5 || *v > 8) return std::nullopt;
  return static_cast<uint8_t>(*v);
}

std::optional<StopBits> StopBitsValue(std::string_view s) {
  // The text is compared exactly, so "1.50" or "2.0" are refused.
  if (s == "1") return StopBits::One;
  if (s == "1.5") return StopBits::OneAndHalf;
  if (s == "2") return StopBits::Two;
  return std::nullopt;
}

std::optional<bool> OnOffValue(std::string_view s) {
  if (SameIgnoringCase(s, "on")) return true;
  if (SameIgnoringCase(s, "off")) return false;
  return std::nullopt;
}

// dtr= and rts= values: on, off, hs, and for RTS also tg.
std::optional<uint32_t> LineControlValue(std::string_view s, bool toggle_allowed) {
  if (SameIgnoringCase(s, "on")) return dcb::kLineEnable;
  if (SameIgnoringCase(s, "off")) return dcb::kLineDisable;
  if (SameIgnoringCase(s, "hs")) return dcb::kLineHandshake;
  if (toggle_allowed && SameIgnoringCase(s, "tg")) return dcb::kLineToggle;
  return std::nullopt;
}

// What the string sets, collected before anything is applied.
struct ModeRequest {
  std::optional<uint32_t> baud;
  std::optional<Parity> parity;
  std::optional<uint8_t> data_bits;
  std::optional<StopBits> stop_bits;
  bool flow_defaults = true;  // switch XON/XOFF and CTS/DSR flow off first
  std::optional<bool> xon, out_dsr, out_cts, in_dsr;
  std::optional<uint32_t> dtr, rts;
};

// Stores value in slot unless it is already set (a key given twice) or invalid.
template <typename T>
bool Store(std::optional<T>& slot, std::optional<T> value) {
  // A bad value and a repeated key both give false, which the callers pass up so the whole string
  // is refused: "baud=96 baud=1200" fails at its second item.
  if (!value || slot) return false;
  slot = value;
  return true;
}

// One "key=value" of the long form.
bool ParseSetting(std::string_view key, std::string_view value, ModeRequest& r) {
  if (SameIgnoringCase(key, "baud")) return Store(r.baud, BaudValue(value));
  if (SameIgnoringCase(key, "parity")) return Store(r.parity, ParityValue(value));
  if (SameIgnoringCase(key, "data")) return Store(r.data_bits, DataBitsValue(value));
  if (SameIgnoringCase(key, "stop")) return Store(r.stop_bits, StopBitsValue(value));
  if (SameIgnoringCase(key, "xon")) return Store(r.xon, OnOffValue(value));
  if (SameIgnoringCase(key, "odsr")) return Store(r.out_dsr, OnOffValue(value));
  if (SameIgnoringCase(key, "octs")) return Store(r.out_cts, OnOffValue(value));
  if (SameIgnoringCase(key, "idsr")) return Store(r.in_dsr, OnOffValue(value));
  if (SameIgnoringCase(key, "dtr")) return Store(r.dtr, LineControlValue(value, false));
  if (SameIgnoringCase(key, "rts")) return Store(r.rts, LineControlValue(value, true));
  // The value is checked but has no slot, so "to" may even appear twice.
  if (SameIgnoringCase(key, "to")) return OnOffValue(value).has_value();  // time-outs: not applied
  return false;
}

// The long form: blank-separated "key=value" settings.
bool ParseLongForm(std::string_view text, ModeRequest& r) {
  while (true) {
    // Trimming at each turn skips the blanks between items, and an empty remainder ends the loop
    // successfully, so trailing blanks are harmless.
    text = Trim(text);
    if (text.empty()) return true;
    size_t end = 0;
    while (end < text.size() && !IsBlank(text[end])) ++end;
    std::string_view item = text.substr(0, end);
    text.remove_prefix(end);
    size_t eq = item.find('=');
    // An item without '=' or with an empty key ("=9600") is refused. An empty value ("baud=")
    // reaches ParseSetting, where every value parser refuses it.
    if (eq == std::string_view::npos || eq == 0) return false;
    if (!ParseSetting(item.substr(0, eq), item.substr(eq + 1), r)) return false;
  }
}

// The short form: "baud[,parity[,data[,stop[,x|p]]]]"; an empty field changes
// nothing; x asks for XON/XOFF, p for the hardware handshake.
bool ParseShortForm(std::string_view text, ModeRequest& r) {
  std::vector<std::string_view> fields;
  while (true) {
    size_t comma = text.find(',');
    // Every comma starts a field, so "9600," gives two fields, the second one empty. The loop
    // pushes at least once, so fields[0] always exists.
    fields.push_back(Trim(text.substr(0, comma)));
    if (comma == std::string_view::npos) break;
    text.remove_prefix(comma + 1);
  }
  if (fields.size() > 5 || fields[0].empty()) return false;
  // Outer blanks were trimmed, so a blank inside a field, as in "96 00", is refused.
  for (std::string_view f : fields)
    for (char c : f)
      if (IsBlank(c)) return false;
  if (!Store(r.baud, BaudValue(fields[0]))) return false;
  if (fields.size() > 1 && !fields[1].empty() && !Store(r.parity, ParityValue(fields[1]))) return false;
  if (fields.size() > 2 && !fields[2].empty() && !Store(r.data_bits, DataBitsValue(fields[2]))) return false;
  if (fields.size() > 3 && !fields[3].empty() && !Store(r.stop_bits, StopBitsValue(fields[3]))) return false;
  // ' ' stands for a missing fifth field, and '?' for a fifth field that is not one letter. An
  // empty fifth field, as in "9600,n,8,1,", is therefore refused.
  char handshake = fields.size() > 4 ? (fields[4].size() == 1 ? AsciiUpper(fields[4][0]) : '?') : ' ';
  bool hardware = handshake == 'P';
  if (handshake != ' ' && handshake != 'X' && !hardware) return false;
  // The short form always sets these. With no handshake field, XON/XOFF and CTS/DSR flow are off
  // and DTR and RTS are enabled.
  r.xon = handshake == 'X';
  r.out_cts = r.out_dsr = hardware;
  r.dtr = r.rts = hardware ? dcb::kLineHandshake : dcb::kLineEnable;
  return true;
}

// An optional device name in front: "COMn" with an optional ":".
std::string_view SkipDeviceName(std::string_view text) {
  std::string_view t = Trim(text);
  // A digit must follow "COM", so a text such as "COMx" is returned whole as settings.
  if (t.size() < 4 || !SameIgnoringCase(t.substr(0, 3), "COM") || t[3] < '0' || t[3] > '9') return t;
  size_t i = 3;
  while (i < t.size() && t[i] >= '0' && t[i] <= '9') ++i;
  if (i < t.size() && t[i] == ':') ++i;
  else if (i < t.size() && !IsBlank(t[i])) return t;  // "COM1x..." is no device name
  return t.substr(i);
}

void Apply(const ModeRequest& r, DeviceControlBlock& b) {
  if (r.flow_defaults) {
    // These bits are cleared before the request's own flags are applied, so a flag the string
    // names still wins.
    b.SetFlag(dcb::kOutX | dcb::kInX | dcb::kOutCtsFlow | dcb::kOutDsrFlow, false);
  }
  if (r.baud) {
    b.baud_rate = *r.baud;
    // Baud 110 gets two stop bits only when the string gives none: "11,n,8" yields 110 baud with
    // two stop bits.
    if (*r.baud == 110 && !r.stop_bits) b.stop_bits = StopBits::Two;
  }
  if (r.parity) b.parity = *r.parity;
  if (r.data_bits) b.byte_size = *r.data_bits;
  if (r.stop_bits) b.stop_bits = *r.stop_bits;
  if (r.xon) b.SetFlag(dcb::kOutX | dcb::kInX, *r.xon);
  if (r.out_dsr) b.SetFlag(dcb::kOutDsrFlow, *r.out_dsr);
  if (r.out_cts) b.SetFlag(dcb::kOutCtsFlow, *r.out_cts);
  if (r.in_dsr) b.SetFlag(dcb::kDsrSensitivity, *r.in_dsr);
  if (r.dtr) b.SetDtrControl(*r.dtr);
  if (r.rts) b.SetRtsControl(*r.rts);
  // Parity checking is turned on for any parity but None. When the string names no parity, the
  // check bit keeps its old state.
  if (r.parity) b.SetFlag(dcb::kParityCheck, *r.parity != Parity::None);
}

}  // namespace

bool IsValidControlBlock(const DeviceControlBlock& b) {
  if (b.baud_rate == 0 || b.byte_size < 5 || b.byte_size > 8) return false;
  if (static_cast<uint8_t>(b.parity) > static_cast<uint8_t>(Parity::Space)) return false;
  switch (b.stop_bits) {
    case StopBits::One: break;
    case StopBits::OneAndHalf:
      // With 1.5 stop bits only 5 data bits are allowed, so "9600,n,8,1.5" is refused here.
      if (b.byte_size != 5) return false;
      break;
    case StopBits::Two:
      if (b.byte_size == 5) return false;
      break;
    // This catches a stop_bits value outside the enum that was stored in the block directly.
    default: return false;
  }
  return b.xon_char != b.xoff_char;
}

bool ApplyModeString(std::string_view mode, DeviceControlBlock& block) {
  std::string_view settings = SkipDeviceName(mode);
  if (settings.empty()) return false;
  ModeRequest request;
  bool long_form = settings.find('=') != std::string_view::npos;
  // A long form that also holds a comma, such as "baud=9600,n", mixes the two forms and is
  // refused.
  if (long_form ? settings.find(',') != std::string_view::npos || !ParseLongForm(settings, request)
                : !ParseShortForm(settings, request))
    return false;
  // Working on a copy leaves block untouched on every failure below.
  DeviceControlBlock changed = block;
  Apply(request, changed);
  // The fields the string did not name are checked too: a block already at 5 data bits with
  // "stop=2" is refused.
  if (!IsValidControlBlock(changed)) return false;
  block = changed;
  return true;
}

}  // namespace morven::platform
