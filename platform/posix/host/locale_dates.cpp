/*
 * Derives short-date and number separators from the host locale, and reads the local clock. Each
 * query picks a locale name from LC_ALL, the category's variable or LANG, opens it with newlocale,
 * reads D_FMT or RADIXCHAR and THOUSEP, and frees it again, so nothing is cached. FormatScan walks
 * a strftime format to find the field order and separator. Characters are decoded as UTF-8 or as
 * single bytes, following the locale's codeset, then mapped to Windows-1252.
 */
#include "platform/posix/host/locale_dates.h"

#include <langinfo.h>
#include <locale.h>
#include <time.h>

#include <cstdlib>
#include <cstring>

#include "platform/codepage.h"

namespace morven::platform {
namespace {

// A value outside Unicode that marks "no separator seen"; Cp1252Of turns it into -1.
constexpr char32_t kNoCharacter = 0xFFFFFFFF;

// Walks a strftime format and records the order of the date fields and the first
// character that follows the first of them.
struct FormatScan {
  bool utf8;
  char order[3] = {0, 0, 0};
  int fields = 0;
  // Only moves forward. Right after the first date field, the next literal becomes the separator;
  // any conversion there also ends the wait, so "%d%m" has no separator.
  enum { kBeforeFirstField, kAfterFirstField, kDone } separator_state = kBeforeFirstField;
  char32_t separator = kNoCharacter;

  void Field(char letter) {
    if (separator_state == kAfterFirstField) separator_state = kDone;
    if (letter != 0) {
      if (separator_state == kBeforeFirstField) separator_state = kAfterFirstField;
      // Only the first occurrence of each letter counts, and at most three are kept: in "%d.%m.%Y
      // %d" the trailing %d changes nothing.
      if (std::memchr(order, letter, static_cast<size_t>(fields)) == nullptr && fields < 3) order[fields++] = letter;
    }
  }

  void Literal(char32_t c) {
    if (separator_state == kAfterFirstField) {
      separator = c;
      separator_state = kDone;
    }
  }

  void Scan(std::string_view format) {
    size_t i = 0;
    while (i < format.size()) {
      if (format[i] != '%') {
        Literal(NextCharacter(format, i));
        continue;
      }
      ++i;
      while (i < format.size() && std::strchr("_-0^#", format[i]) != nullptr) ++i;  // flags
      while (i < format.size() && format[i] >= '0' && format[i] <= '9') ++i;        // width
      if (i < format.size() && (format[i] == 'E' || format[i] == 'O')) ++i;         // modifiers
      // A '%' at the very end, with no conversion letter, ends the scan.
      if (i >= format.size()) break;
      Conversion(format[i++]);
    }
  }

  void Conversion(char c) {
    switch (c) {
      case 'd':
      case 'e': Field('d'); break;
      case 'm':
      case 'b':
      case 'B':
      case 'h': Field('M'); break;
      case 'y':
      case 'Y':
      case 'C':
      case 'G':
      case 'g': Field('y'); break;
      // The expansion is scanned in place, so "%D" gives order M, d, y with separator '/'.
      case 'D': Scan("%m/%d/%y"); break;
      case 'F': Scan("%Y-%m-%d"); break;
      case '%': Literal('%'); break;
      case 'n': Literal('\n'); break;
      case 't': Literal('\t'); break;
      default: Field(0); break;  // weekday names and the like: no date field
    }
  }

  char32_t NextCharacter(std::string_view text, size_t& i) const {
    if (utf8) return DecodeUtf8(text, i);
    return static_cast<uint8_t>(text[i++]);
  }
};

// A character of a locale text as one Windows-1252 byte, or -1.
int Cp1252Of(char32_t c) {
  if (c == kNoCharacter) return -1;
  // Windows-1252 has none of these spaces, so they become the no-break space.
  if (c == 0x202F || c == 0x2009 || c == 0x2007) return 0xA0;  // narrow, thin, figure space
  return UnicodeToCp1252(c);
}

// The first character of a locale text as one Windows-1252 byte, or -1 (also for "").
int FirstCharacter(std::string_view text, bool utf8) {
  if (text.empty()) return -1;
  size_t i = 0;
  // Without UTF-8, the first byte is taken as a Latin-1 code point.
  char32_t c = utf8 ? DecodeUtf8(text, i) : static_cast<uint8_t>(text[0]);
  return Cp1252Of(c);
}

const char* Environment(const char* name) { return std::getenv(name); }

// The locale of one category, or (locale_t)0 when the environment names no regional
// settings or a locale the host does not have.
locale_t OpenLocale(int mask, const char* category_variable) {
  std::string_view name = LocaleNameFor(Environment("LC_ALL"), Environment(category_variable), Environment("LANG"));
  // Returns no locale for plain locales, so callers fall back to their defaults.
  if (IsPlainLocale(name)) return static_cast<locale_t>(0);
  char buffer[256];
  // A name longer than 255 bytes is cut so that the terminator fits.
  size_t n = name.size() < sizeof buffer - 1 ? name.size() : sizeof buffer - 1;
  std::memcpy(buffer, name.data(), n);
  buffer[n] = '\0';
  // With its character set (LC_CTYPE): the category's texts are written in it.
  return newlocale(mask | LC_CTYPE_MASK, buffer, static_cast<locale_t>(0));
}

bool IsUtf8(locale_t locale) {
  const char* codeset = nl_langinfo_l(CODESET, locale);
  return codeset != nullptr && (std::strcmp(codeset, "UTF-8") == 0 || std::strcmp(codeset, "utf8") == 0);
}

}  // namespace

DateOrder DateOrderFromFormat(std::string_view format, bool utf8) {
  FormatScan scan{utf8};
  scan.Scan(format);
  DateOrder result = kDefaultDateOrder;
  int separator = Cp1252Of(scan.separator);
  // "%d.%m.%Y" gives {'.', 'd', 'M', 'y'}; "%m/%d/%y" gives {'/', 'M', 'd', 'y'}.
  if (separator >= 0) result[0] = static_cast<char>(separator);
  // With fewer than three fields the default order stays, even when a separator was found.
  if (scan.fields == 3)
    for (int i = 0; i < 3; ++i) result[static_cast<size_t>(i) + 1] = scan.order[i];
  return result;
}

std::string_view LocaleNameFor(const char* lc_all, const char* lc_category, const char* lang) {
  for (const char* value : {lc_all, lc_category, lang})
    if (value != nullptr && *value != '\0') return value;
  return "C";
}

bool IsPlainLocale(std::string_view name) { return name == "C" || name == "POSIX" || name.substr(0, 2) == "C."; }

DateOrder LocaleDateOrder() {
  locale_t locale = OpenLocale(LC_TIME_MASK, "LC_TIME");
  if (locale == static_cast<locale_t>(0)) return kDefaultDateOrder;
  const char* format = nl_langinfo_l(D_FMT, locale);
  // The format text belongs to the locale, so it is read before freelocale.
  DateOrder result = format != nullptr ? DateOrderFromFormat(format, IsUtf8(locale)) : kDefaultDateOrder;
  freelocale(locale);
  return result;
}

NumberSeparators NumberSeparatorsFrom(std::string_view radix, std::string_view thousands, bool utf8) {
  NumberSeparators result;
  int decimal = FirstCharacter(radix, utf8);
  if (decimal >= 0) result.decimal = static_cast<char>(decimal);
  // An empty THOUSEP means no grouping (0), while one that cannot be mapped keeps ','.
  if (thousands.empty()) {
    result.thousands = 0;
  } else {
    int group = FirstCharacter(thousands, utf8);
    // A UTF-8 narrow no-break space, U+202F, ends up as 0xA0 here.
    if (group >= 0) result.thousands = static_cast<char>(group);
  }
  return result;
}

NumberSeparators LocaleNumberSeparators() {
  locale_t locale = OpenLocale(LC_NUMERIC_MASK, "LC_NUMERIC");
  if (locale == static_cast<locale_t>(0)) return NumberSeparators{};
  const char* radix = nl_langinfo_l(RADIXCHAR, locale);
  const char* thousands = nl_langinfo_l(THOUSEP, locale);
  NumberSeparators result = NumberSeparatorsFrom(radix ? radix : "", thousands ? thousands : "", IsUtf8(locale));
  freelocale(locale);
  return result;
}

LocalDateTime LocalNow() {
  timespec now{};
  clock_gettime(CLOCK_REALTIME, &now);
  tm local{};
  localtime_r(&now.tv_sec, &local);
  // tv_nsec / 1000000 gives milliseconds from 0 to 999.
  return {local.tm_year + 1900,
          local.tm_mon + 1,
          local.tm_mday,
          local.tm_hour,
          local.tm_min,
          local.tm_sec,
          static_cast<int32_t>(now.tv_nsec / 1000000)};
}

}  // namespace morven::platform
