/*
 * Turns a parsed program into its listing text: a comment line with the line count, a header
 * directive, then each line's statement as a mnemonic and its argument text, indented by block
 * depth, with "L<n>:" labels before lines that some reference targets. ListingOf formats every
 * line twice. The first pass uses a LineFormatter that only collects referenced line numbers. The
 * second pass uses that set to write labels and to spell references as <L n>.
 * LineFormatter::Arguments walks the argument bytes with an ArgumentScanner, so quotes and the
 * inner tokens of conditional prefixes are tracked the way the assembler reads them back.
 */
#include "core/listing/disassembly.h"

#include <set>

#include "core/registration/function_names.h"
#include "core/registration/system_variable_names.h"
#include "core/registration/token_names.h"
#include "core/registration/tokens.h"
#include "platform/codepage.h"

namespace morven::listing {
namespace {

// Lines that some reference names; they get a label "L<n>:".
using LabelSet = std::set<unsigned>;

class LineFormatter {
 public:
  // A formatter given only `referenced` collects reference targets; one given only `labels` writes
  // targets that have a label as <L n>.
  LineFormatter(size_t line_count, const LabelSet* labels, LabelSet* referenced)
      : line_count_(line_count), labels_(labels), referenced_(referenced) {}

  // The argument text of a line whose token is `token`.
  std::string Arguments(uint8_t token, std::string_view args) {
    ArgumentScanner scanner(token);
    std::string out;
    size_t i = 0;
    const size_t n = args.size();
    auto byte = [&](size_t k) { return static_cast<uint8_t>(args[k]); };
    // Every byte that reaches the output must be fed to the scanner exactly once and in order, or
    // its quote and inner-token state drifts from the text.
    auto take = [&](size_t count) {
      for (size_t k = 0; k < count; ++k) scanner.Feed(byte(i + k));
      i += count;
    };
    // Bytes written as a name or a reference: they never open or close quotes.
    auto take_code = [&](size_t count) {
      for (size_t k = 0; k < count; ++k) scanner.Feed(byte(i + k), true);
      i += count;
    };

    // A procedure call's first two bytes are its target line.
    if (IsProcedureCallToken(token) && n >= 2) {
      // The target line is little-endian: bytes 0x05 0x01 give 5 | 1 << 8 = 261.
      out += Reference(byte(0) | byte(1) << 8);
      take_code(2);
    }

    while (i < n) {
      uint8_t b = byte(i);
      // An inner token is written in braces, so the assembler turns it back into one token byte
      // rather than into text.
      if (scanner.IsInnerToken(b)) {
        out += '{';
        out += TokenText(b);
        out += '}';
        take(1);
        continue;
      }
      bool quoted = scanner.InQuotes();

      // Inside quotes '@' is plain text and falls through to the ordinary byte handling.
      if (!quoted && b == '@') {
        if (i + 1 < n && byte(i + 1) >= 0x21 && byte(i + 1) <= 0xFE) {
          uint8_t code = byte(i + 1);
          out += '@';
          out += FunctionName(code);
          take_code(2);
          // A user-defined function's definition line follows the code, unless a byte
          // of it is the inner token of a prefix (which only odd condition text causes):
          // then the bytes stay ordinary text.
          if (!HasBuiltinFunction(code) && i + 2 <= n) {
            // The probe is a copy, so the check leaves the real scanner untouched; it is fed the
            // first byte to learn whether the second one would be an inner token.
            ArgumentScanner probe = scanner;
            bool clash = probe.IsInnerToken(byte(i));
            probe.Feed(byte(i));
            clash = clash || probe.IsInnerToken(byte(i + 1));
            if (!clash) {
              out += Reference(byte(i) | byte(i + 1) << 8);
              take_code(2);
            }
          }
          // The '(' is notation only: no byte is consumed for it.
          out += '(';
          continue;
        }
        // "@" before a byte that is no function code, or at the end: the byte is
        // escaped so that it cannot be read as a name.
        out += '@';
        take(1);
        // An inner token is left for the next iteration, which writes it in braces instead of
        // escaping it.
        if (i < n && !scanner.IsInnerToken(byte(i))) {
          out += EscapeByte(byte(i));
          take(1);
        }
        continue;
      }

      // A type character followed by a code that has a system variable name becomes, for example,
      // "%{NAME}"; both bytes are fed as opaque.
      if (!quoted && IsSystemVariableType(b) && i + 1 < n && SystemVariableName(byte(i + 1)) != nullptr) {
        out += static_cast<char>(b);
        out += '{';
        out += SystemVariableName(byte(i + 1));
        out += '}';
        take_code(2);
        continue;
      }

      // Each case escapes a byte whose plain form would read back as something else: backslash
      // before 'x' as an escape, '{' after a type character as a system variable, and '<' at the
      // start of a call's arguments as a reference.
      bool escape = AlwaysEscaped(b) || (b == ' ' && i + 1 == n) ||                      // trailing blank
                    (b == '\\' && i + 1 < n && byte(i + 1) == 'x') ||                    // not an escape
                    (b == '{' && !quoted && scanner.Previous() >= 0 &&                   // not a system
                     IsSystemVariableType(static_cast<uint8_t>(scanner.Previous()))) ||  // variable
                    (b == '<' && i == 0 && IsProcedureCallToken(token));                 // not a reference
      if (escape) {
        out += EscapeByte(b);
      } else {
        // Every other byte is mapped from Windows-1252 to Unicode and written as UTF-8.
        platform::AppendUtf8(out, platform::Cp1252ToUnicode(b));
      }
      take(1);
    }
    return out;
  }

 private:
  std::string TokenText(uint8_t token) {
    const char* mnemonic = TokenMnemonic(token);
    // Tokens without a mnemonic appear as 0xNN.
    return mnemonic != nullptr ? std::string(mnemonic) : HexByte(token);
  }

  std::string Reference(unsigned line) {
    // Numbers outside 1..line_count, such as 0 or one past the last line, are written plainly and
    // never labelled or collected.
    bool is_line = line >= 1 && line <= line_count_;
    if (is_line && referenced_ != nullptr) referenced_->insert(line);
    if (is_line && labels_ != nullptr && labels_->count(line) != 0) return "<L" + std::to_string(line) + ">";
    return "<" + std::to_string(line) + ">";
  }

  size_t line_count_;
  const LabelSet* labels_;
  LabelSet* referenced_;
};

std::string StatementText(LineFormatter& formatter, std::string_view line) {
  // A zero-length line has no token byte, so it gets the ".empty" directive.
  if (line.empty()) return ".empty";
  auto token = static_cast<uint8_t>(line[0]);
  const char* mnemonic = TokenMnemonic(token);
  std::string out = mnemonic != nullptr ? mnemonic : HexByte(token);
  if (line.size() > 1) {
    out += ' ';
    out += formatter.Arguments(token, line.substr(1));
  }
  return out;
}

// Block structure, only for indentation: the listing reads the same without it.
int IndentChange(std::string_view line, int* before) {
  *before = 0;
  // Returns the depth change after the line; *before shifts the line's own indent. Inside one IF
  // (depth 1), ELSE gets indent 0 and the depth stays 1.
  if (line.empty()) return 0;
  switch (static_cast<uint8_t>(line[0])) {
    case kTokIfBlock:
    case kTokIfNotBlock:
    case kTokWhile:
    case kTokWhileNot:
    case kTokProc: return 1;
    case kTokEndIf:
    case kTokWend:
    case kTokEndProc: *before = -1; return -1;
    case kTokElse:
    case kTokElseIf: *before = -1; return 0;
    default: return 0;
  }
}

std::string HeaderText(const Header& header) {
  KeyInfo key = DeriveKey(header);
  // A header equal to a canonical one is written as a short .key directive; any other header is
  // written byte by byte, with its derived key added as a comment.
  if (header == CanonicalHeader(key.scheme, key.key)) {
    if (key.scheme == KeyScheme::kNone) return ".key none\n";
    return std::string(".key ") + SchemeName(key.scheme) + " " + HexByte(key.key) + "\n";
  }
  std::string out = ".header";
  for (uint8_t b : header) {
    out += ' ';
    // substr(2) drops the "0x" of HexByte.
    out += HexByte(b).substr(2);
  }
  out += "\n; key scheme ";
  out += SchemeName(key.scheme);
  out += ", key " + HexByte(key.key) + "\n";
  return out;
}

}  // namespace

Listing ListingOf(const Program& program) {
  const size_t count = program.lines.size();
  LabelSet labels;
  {
    // The first pass discards the text and only fills `labels`.
    LineFormatter collector(count, nullptr, &labels);
    for (const std::string& line : program.lines) StatementText(collector, line);
  }

  Listing listing;
  std::string& out = listing.text;
  // Counts the newlines appended so far, starting at 1, so that listing_lines records the text
  // line on which each statement starts.
  size_t listing_line = 1;
  auto append = [&out, &listing_line](const std::string& text) {
    out += text;
    for (char c : text) listing_line += c == '\n' ? 1 : 0;
  };
  append("; MORVEN program, " + std::to_string(count) + (count == 1 ? " line\n" : " lines\n"));
  append(HeaderText(program.header));
  if (count > 0) append("\n");

  LineFormatter formatter(count, &labels, nullptr);
  listing.statements.reserve(count + 1);
  listing.listing_lines.reserve(count + 1);
  // Index 0 is a placeholder so that program line n is at index n.
  listing.statements.emplace_back();
  listing.listing_lines.push_back(0);
  int depth = 0;
  for (size_t n = 1; n <= count; ++n) {
    const std::string& line = program.lines[n - 1];
    if (labels.count(static_cast<unsigned>(n)) != 0) append("L" + std::to_string(n) + ":\n");
    int before = 0;
    int change = IndentChange(line, &before);
    // Depths are clamped at 0, so a closing token without an opener does not produce a negative
    // indent.
    int indent = depth + before > 0 ? depth + before : 0;
    std::string statement = StatementText(formatter, line);
    listing.listing_lines.push_back(listing_line);
    append(std::string(2 * static_cast<size_t>(indent), ' ') + statement + "\n");
    listing.statements.push_back(std::move(statement));
    depth = depth + change > 0 ? depth + change : 0;
  }
  return listing;
}

// Builds the whole Listing and keeps only its text.
std::string Disassemble(const Program& program) { return ListingOf(program).text; }

}  // namespace morven::listing
