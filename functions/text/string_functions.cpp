// The string functions. Each reads its arguments in order; a string result goes to
// StringValue with ValueType 1 and leaves the numeric registers as the last argument
// left them, a numeric result goes to LongValue with ValueType 2.
#include "functions/text/string_functions.h"

#include "core/errors/run_error.h"
#include "core/registration/builtin_functions.h"
#include "core/registration/function_table.h"
#include "core/values/argument_reader.h"
#include "core/values/registers.h"
#include "core/values/text_ops.h"
#include "core/values/wrapping.h"
#include "functions/function_state.h"
#include "functions/text/string_key.h"
#include "platform/codepage.h"

namespace morven {

// ASCII A-Z and the bytes 0xC0 to 0xDE, except 0xD7, move down by 0x20; for example, 0xC9 becomes
// 0xE9. All other bytes are unchanged.
char LowerChar(char c) {
  auto b = static_cast<uint8_t>(c);
  if ((b >= 'A' && b <= 'Z') || (b >= 0xC0 && b <= 0xDE && b != 0xD7)) return static_cast<char>(b + 0x20);
  return c;
}

void LowerText(ShortString& text) {
  for (size_t i = 0; i < text.length; ++i) text.bytes[i] = LowerChar(text.bytes[i]);
}

ShortString RepeatText(std::string_view s, int32_t n) {
  ShortString out;
  // Once a copy does not fit, none of the later ones does.
  for (int32_t i = 0; i < n && !s.empty() && out.length + s.size() < kShortStringMax; ++i) out.Append(s);
  return out;
}

ShortString Blanks(int32_t n) {
  // At most 254 blanks are produced, however large n is.
  constexpr size_t kMostBlanks = 254;
  ShortString out;
  for (int32_t i = 0; i < n && out.length < kMostBlanks; ++i) out.Append(' ');
  return out;
}

// Fields are numbered from 1. Example: "a,b,c", n = 2, separator "," drops "a," and returns "b". A
// field number past the last field gives an empty view. With an empty separator, only field 1
// exists and it is the whole text.
std::string_view FieldOf(std::string_view s, int32_t n, std::string_view separator) {
  std::string_view rest = s;
  if (separator.empty()) return n == 1 ? rest : std::string_view();
  for (int32_t i = 1; i < n && !rest.empty(); ++i) {
    size_t at = rest.find(separator);
    rest = at == std::string_view::npos ? std::string_view() : rest.substr(at + separator.size());
  }
  return rest.substr(0, rest.find(separator));
}

std::string_view MiddleOf(std::string_view s, int32_t position, int32_t count) {
  // WrapSub turns the 1-based position into an offset. Example: "hello", 2, 3 starts at offset 1
  // and gives "ell". A count past the end is clipped by substr.
  auto from = static_cast<size_t>(WrapSub(position, 1));
  if (from >= s.size() || count <= 0) return {};
  return s.substr(from, static_cast<size_t>(count));
}

ShortString DeleteFrom(std::string_view s, int32_t position, int32_t count) {
  auto from = static_cast<size_t>(WrapSub(position, 1));
  ShortString out(s);
  if (from >= s.size() || count <= 0) return out;
  out.Assign(s.substr(0, from));
  // The count is clipped to what remains after the position. Example: "hello", 2, 2 gives "hlo".
  size_t removed = static_cast<size_t>(count) < s.size() - from ? static_cast<size_t>(count) : s.size() - from;
  out.Append(s.substr(from + removed));
  return out;
}

// Inserts s into t. Example: s = "X", t = "abc", position 2 gives "aXbc". A position past the end
// of t appends s.
ShortString InsertInto(std::string_view s, std::string_view t, int32_t position) {
  const auto from = static_cast<size_t>(WrapSub(position, 1));
  const size_t at = from < t.size() ? from : t.size();
  ShortString out(t.substr(0, at));
  out.Append(s);
  out.Append(t.substr(at));
  return out;
}

// Returns the 1-based position of the first match, or 0 when there is no match or the needle is
// empty.
int32_t PositionOf(std::string_view needle, std::string_view text) {
  if (needle.empty()) return 0;
  size_t at = text.find(needle);
  return at == std::string_view::npos ? 0 : static_cast<int32_t>(at + 1);
}

int CompareBytes(std::string_view a, std::string_view b) {
  // std::string_view compares as char_traits<char>, which orders by unsigned value.
  return a.compare(b);
}

void AnsiToOemText(ShortString& text) {
  for (size_t i = 0; i < text.length; ++i)
    text.bytes[i] = static_cast<char>(platform::AnsiToOem(static_cast<uint8_t>(text.bytes[i])));
}

void OemToAnsiText(ShortString& text) {
  for (size_t i = 0; i < text.length; ++i)
    text.bytes[i] = static_cast<char>(platform::OemToAnsi(static_cast<uint8_t>(text.bytes[i])));
}

namespace {

// Never returns; RunError 204 ends the function.
[[noreturn]] void PositionBelowOne() { RunError(204, ""); }

enum class Relation { Equal, NotEqual, Less, Greater };

template <Relation R>
void CompareStrings() {
  ShortString s = ReadTextForm(',');
  ShortString t = ReadTextForm(')');
  int c = CompareBytes(s.View(), t.View());
  bool result = R == Relation::Equal ? c == 0 : R == Relation::NotEqual ? c != 0 : R == Relation::Less ? c < 0 : c > 0;
  // The comparison result is pushed as the integer 1 or 0.
  IntegerResult(result ? 1 : 0);
}

}  // namespace

void LeftFunction() {
  ShortString s = ReadTextForm(',');
  int32_t n = ReadIntegerForm(')');
  // n <= 0 gives an empty result, and an n past the length takes the whole text.
  StringResult(n <= 0 ? std::string_view() : s.View().substr(0, static_cast<size_t>(n)));
}

void RightFunction() {
  ShortString s = ReadTextForm(',');
  int32_t n = ReadIntegerForm(')');
  // Any n outside 1 to the text length raises run error 204.
  if (n < 1 || n > s.length) PositionBelowOne();
  StringResult(s.View().substr(s.length - static_cast<size_t>(n)));
}

void RepeatFunction() {
  ShortString s = ReadTextForm(',');
  int32_t n = ReadIntegerForm(')');
  StringResult(RepeatText(s.View(), n).View());
}

void SpaceFunction() { StringResult(Blanks(ReadIntegerForm(')')).View()); }

void ReplaceFunction() {
  ShortString s = ReadTextForm(',');
  // The text being searched may be any kind of argument, but the search and replacement texts must
  // be strings.
  ShortString t = ReadTextForm(',', kKindString);
  ShortString u = ReadTextForm(')', kKindString);
  StringResult(ReplaceAll(s.View(), t.View(), u.View()).View());
}

void ScrambleFunction() {
  ShortString s = ReadTextForm(')', kKindString);
  ApplyStringKey(s, TextScrambleKey);
  StringResult(s.View());
}

void FieldFunction() {
  ShortString s = ReadTextForm(',');
  int32_t n = ReadIntegerForm(',');
  ShortString t = ReadTextForm(')');
  // All three arguments are read before the field number is checked.
  if (n < 1) RunError(205, "");
  StringResult(FieldOf(s.View(), n, t.View()));
}

void LowerFunction() {
  ShortString s = ReadTextForm(')');
  LowerText(s);
  StringResult(s.View());
}

void CharacterFunction() {
  // Only the low 8 bits are used. Example: 321 gives the byte 65.
  char byte = static_cast<char>(static_cast<uint32_t>(ReadIntegerForm(')')) & 0xFFu);
  StringResult(std::string_view(&byte, 1));
}

void ConcatenateFunction() {
  ShortString s = ReadTextForm(',');
  ShortString t = ReadTextForm(')');
  s.Append(t.View());
  StringResult(s.View());
}

void MiddleFunction() {
  ShortString s = ReadTextForm(',');
  int32_t n = ReadIntegerForm(',');
  int32_t m = ReadIntegerForm(')');
  // Only the position is checked; a count of zero or less gives an empty result.
  if (n < 1) PositionBelowOne();
  StringResult(MiddleOf(s.View(), n, m));
}

void DeleteFunction() {
  ShortString s = ReadTextForm(',');
  int32_t n = ReadIntegerForm(',');
  int32_t m = ReadIntegerForm(')');
  if (n < 1) PositionBelowOne();
  StringResult(DeleteFrom(s.View(), n, m).View());
}

void InsertFunction() {
  ShortString s = ReadTextForm(',');
  ShortString t = ReadTextForm(',');
  int32_t n = ReadIntegerForm(')');
  if (n < 1) PositionBelowOne();
  StringResult(InsertInto(s.View(), t.View(), n).View());
}

void LengthFunction() {
  // Any kind of argument is accepted, and its length is taken from the StringValue that reading it
  // leaves.
  ReadArgument(')', kKindAny);
  IntegerResult(static_cast<int32_t>(StringValue.Length()));
}

void PositionFunction() {
  ShortString s = ReadTextForm(',');
  ShortString t = ReadTextForm(')');
  IntegerResult(PositionOf(s.View(), t.View()));
}

void CodeFunction() {
  ShortString s = ReadTextForm(')');
  // The first byte is read as unsigned, giving 0 to 255; an empty text gives 0.
  IntegerResult(s.Empty() ? 0 : static_cast<uint8_t>(s.bytes[0]));
}

void TrimFunction() {
  ShortString s = ReadTextForm(')');
  StringResult(TrimBlanks(s.View()));
}

void UpperFunction() {
  ShortString s = ReadTextForm(')');
  UpperText(s);
  StringResult(s.View());
}

void AnsiToOemFunction() {
  ShortString s = ReadTextForm(')', kKindString);
  // Each byte is converted on its own through the platform code-page table, so the length never
  // changes.
  AnsiToOemText(s);
  StringResult(s.View());
}

void OemToAnsiFunction() {
  ShortString s = ReadTextForm(')', kKindString);
  OemToAnsiText(s);
  StringResult(s.View());
}

void StringEqualFunction() { CompareStrings<Relation::Equal>(); }

void StringNotEqualFunction() { CompareStrings<Relation::NotEqual>(); }

void StringLessFunction() { CompareStrings<Relation::Less>(); }

void StringGreaterFunction() { CompareStrings<Relation::Greater>(); }

}  // namespace morven
