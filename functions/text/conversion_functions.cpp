// The conversion functions: numbers as text in a base, with the number settings or
// with a picture, and the number written in a text.
#include "core/errors/run_error.h"
#include "core/registration/builtin_functions.h"
#include "core/registration/function_table.h"
#include "core/values/argument_reader.h"
#include "core/values/number_text.h"
#include "core/values/registers.h"
#include "core/values/text_ops.h"
#include "functions/text/conversions.h"
#include "functions/text/number_format.h"
#include "platform/posix/host/locale_dates.h"

namespace morven {

// Works on the unsigned magnitude, so INT32_MIN becomes 0x80000000 without overflow. Example: n =
// -10 in base 2 collects the digits 0,1,0,1 least significant first and returns "-1010". The
// do-while loop makes 0 give "0". 32 binary digits fit in the buffer.
ShortString BaseText(int32_t n, int base) {
  constexpr char kDigits[] = "0123456789ABCDEF";
  uint32_t magnitude = n < 0 ? 0u - static_cast<uint32_t>(n) : static_cast<uint32_t>(n);
  char reversed[33];
  size_t count = 0;
  do {
    reversed[count++] = kDigits[magnitude % static_cast<uint32_t>(base)];
    magnitude /= static_cast<uint32_t>(base);
  } while (magnitude != 0);
  ShortString text;
  if (n < 0) text.Append('-');
  while (count > 0) text.Append(reversed[--count]);
  return text;
}

int32_t BasePrefix(std::string_view digits, int base) {
  size_t i = 0;
  while (i < digits.size() && digits[i] == ' ') ++i;
  bool negative = i < digits.size() && digits[i] == '-';
  if (negative) ++i;
  // A 64-bit accumulator lets the check below see a digit that would pass 32 bits before it is
  // added. Reading then stops without an error. Example: "FFFFFFFF1" in base 16 stops after eight
  // digits, giving 0xFFFFFFFF, which is returned as -1.
  uint64_t value = 0;
  for (; i < digits.size(); ++i) {
    char c = digits[i];
    int digit = c >= '0' && c <= '9'   ? c - '0'
                : c >= 'A' && c <= 'F' ? c - 'A' + 10
                : c >= 'a' && c <= 'f' ? c - 'a' + 10
                                       : 99;
    if (digit >= base) break;
    uint64_t next = value * static_cast<uint64_t>(base) + static_cast<uint64_t>(digit);
    if (next > 0xFFFFFFFFu) break;
    value = next;
  }
  auto result = static_cast<uint32_t>(value);
  return static_cast<int32_t>(negative ? 0u - result : result);
}

TextNumber NumberFromText(std::string_view s) {
  std::string_view text = TrimBlanks(s);
  TextNumber number;
  // The type is decided on the trimmed text before the base is known, so "$1.5" is typed float
  // even though it is read as hexadecimal.
  number.type = text.find('.') != std::string_view::npos ? kTypeFloat : kTypeLong;
  if (text.empty()) {
    number.text.Assign("0");
    return number;
  }
  int base = text.front() == '$' ? 16 : text.front() == '&' ? 8 : text.front() == '%' ? 2 : 10;
  if (base != 10) {
    number.integer = BasePrefix(text.substr(1), base);
    number.floating = number.integer;
    // The text is rewritten in decimal. Example: "$1F" gives integer 31, floating 31 and text
    // "31".
    number.text = FormatInteger(number.integer, 0);
    return number;
  }
  // The integer prefix keeps its sign also when the text goes on after the digits.
  number.integer = IntegerPrefix(text);
  FloatParse(text, number.floating);
  // In decimal, the text keeps the trimmed input as it stands.
  number.text.Assign(text);
  return number;
}

namespace {

void TextResult(const ShortString& text) {
  StringValue = text;
  ValueType = kTypeString;
}

template <int Base>
void InBase() {
  // Any kind of argument is accepted; the number taken is LongValue.
  ReadArgument(')', kKindAny);
  TextResult(BaseText(LongValue, Base));
}

}  // namespace

void PictureFunction() {
  ReadArgument(',', kKindString);
  // The picture is copied so that reading the second argument cannot change it.
  const ShortString picture = StringValue;
  ReadArgument(')', kKindAny);
  ShortString text;
  // FormatPicture fails only for a picture longer than kLongestPicture, and that failure becomes
  // run error 200.
  if (!FormatPicture(FloatValue, picture.View(), platform::LocaleNumberSeparators(), text)) RunError(200, "");
  TextResult(text);
}

void NumberAsTextFunction() {
  ReadArgument(')', kKindAny);
  // A float argument is written with FloatText; every other type is written as its long value.
  TextResult(ValueType == kTypeFloat ? FloatText(FloatValue) : IntegerText(LongValue));
}

void NumberOfTextFunction() {
  ReadArgument(')', kKindAny);
  TextNumber number = NumberFromText(StringValue.View());
  IntValue = number.integer;
  LongValue = number.integer;
  FloatValue = number.floating;
  StringValue = number.text;
  // Every register is set, and the type is 4 for text containing "." and 3 otherwise.
  ValueType = number.type;
}

void HexadecimalFunction() { InBase<16>(); }

void OctalFunction() { InBase<8>(); }

void BinaryFunction() { InBase<2>(); }

}  // namespace morven
