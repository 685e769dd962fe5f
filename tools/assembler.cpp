/*
 * Turns a text listing into a Program, in which each nonblank line is a comment, a label, a
 * directive, or a statement made of a mnemonic and argument text. ListingAssembler makes two
 * passes. The first collects labels, the header directive and the statements. The second assembles
 * each statement's token and argument bytes, once every label's statement number is known.
 * ArgumentAssembler converts one argument text into bytes and feeds each byte to an
 * ArgumentScanner, whose state decides how later characters are read. Faulty lines are collected
 * as errors instead of stopping the run, and a Program is returned only when there are none;
 * RunAssembler wraps this for the command line.
 */
#include "tools/assembler.h"

#include <algorithm>
#include <fstream>
#include <iostream>
#include <iterator>
#include <map>

#include "core/registration/function_names.h"
#include "core/registration/system_variable_names.h"
#include "core/registration/token_names.h"
#include "platform/codepage.h"

namespace morven::listing {
namespace {

// A problem in one listing line; the line is skipped and assembly goes on, so that one
// run reports every faulty line.
struct LineError {
  // The text without file and line; Error adds the "file:line: " prefix.
  std::string message;
};

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

// Returns -1 for a non-digit, so callers reject it with a single test.
int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// "HH", two hex digits of either case.
std::optional<uint8_t> ParseHexPair(std::string_view text) {
  if (text.size() != 2 || HexDigit(text[0]) < 0 || HexDigit(text[1]) < 0) return std::nullopt;
  return static_cast<uint8_t>(HexDigit(text[0]) * 16 + HexDigit(text[1]));
}

// "0xNN" with one or two hex digits.
std::optional<uint8_t> ParseHexByte(std::string_view text) {
  // Exactly three or four characters are accepted, so "0x5" and "0x5F" pass while "0x" and "0x123"
  // fail; with two digits at most, the value always fits a byte.
  if (text.size() < 3 || text.size() > 4 || text[0] != '0' || (text[1] != 'x' && text[1] != 'X')) return std::nullopt;
  int value = 0;
  for (char c : text.substr(2)) {
    if (HexDigit(c) < 0) return std::nullopt;
    value = value * 16 + HexDigit(c);
  }
  return static_cast<uint8_t>(value);
}

// Runs of blanks and tabs produce no empty words, so words[0] exists whenever the text has a
// nonblank character.
std::vector<std::string_view> SplitWords(std::string_view text) {
  std::vector<std::string_view> words;
  size_t i = 0;
  while (i < text.size()) {
    while (i < text.size() && IsBlank(text[i])) ++i;
    size_t start = i;
    while (i < text.size() && !IsBlank(text[i])) ++i;
    if (i > start) words.push_back(text.substr(start, i - start));
  }
  return words;
}

std::string Quoted(std::string_view text) { return "'" + std::string(text) + "'"; }

// The token of a mnemonic or of "0xNN".
uint8_t ParseToken(std::string_view word) {
  // The hex form is tried first, so a "0x.." word never reaches the mnemonic lookup; a negative
  // lookup result means the mnemonic is unknown.
  if (auto hex = ParseHexByte(word)) return *hex;
  int token = FindTokenByMnemonic(word);
  if (token < 0) throw LineError{"unknown mnemonic " + Quoted(word)};
  return static_cast<uint8_t>(token);
}

// One listing line after the first pass.
struct SourceLine {
  // kEmptyRecord comes from .empty and assembles to a line with no bytes.
  enum class Kind { kStatement, kEmptyRecord };
  Kind kind;
  size_t number;  // listing line number
  std::string_view mnemonic;
  // mnemonic and args are views into the listing text, which must outlive the second pass.
  std::string_view args;  // the argument text, empty when the line has none
  // Tells a line with no blank apart from one whose text after the blank is empty.
  bool has_args;
};

using LabelTable = std::map<std::string, unsigned, std::less<>>;

// Assembles one statement's argument text. Every emitted byte is also given to the scanner, so
// NextSlot and InQuotes reflect the bytes produced so far. The order of the checks in Run decides
// which form a character starts.
class ArgumentAssembler {
 public:
  ArgumentAssembler(uint8_t token, std::string_view text, const LabelTable& labels)
      : token_(token), text_(text), labels_(labels), scanner_(token) {}

  std::string Run() {
    // A line reference is read only at the very start of the text, and only for tokens that
    // IsProcedureCallToken accepts.
    if (IsProcedureCallToken(token_) && At('<')) Reference();
    while (pos_ < text_.size()) {
      char c = text_[pos_];
      // '{' opens an inner token only where the scanner reports a slot; elsewhere it is an
      // ordinary character.
      if (scanner_.NextSlot() != ArgumentScanner::Slot::kNone && c == '{') {
        InnerToken();
        continue;
      }
      bool quoted = scanner_.InQuotes();
      // Function calls and system variables are recognized only outside quotes, so inside a quote
      // "@NAME" stays literal text.
      if (!quoted && c == '@' && pos_ + 1 < text_.size() && IsIdentifierStart(text_[pos_ + 1])) {
        FunctionCall();
        continue;
      }
      if (!quoted && IsSystemVariableType(static_cast<uint8_t>(c)) && pos_ + 1 < text_.size() &&
          text_[pos_ + 1] == '{') {
        SystemVariable();
        continue;
      }
      // \xNN escapes work both inside and outside quotes and emit the byte as it stands. substr
      // clips at the end of the text, so a short escape fails the two-digit test.
      if (c == '\\' && pos_ + 1 < text_.size() && text_[pos_ + 1] == 'x') {
        auto value = ParseHexPair(text_.substr(pos_ + 2, 2));
        if (!value) throw LineError{"bad escape " + Quoted(text_.substr(pos_, 4)) + ": \\x needs two hex digits"};
        Emit(*value);
        pos_ += 4;
        continue;
      }
      Character();
    }
    return bytes_;
  }

 private:
  bool At(char c) const { return pos_ < text_.size() && text_[pos_] == c; }

  // opaque marks code bytes and line-number bytes, as opposed to characters of the text; the
  // scanner receives this flag with each byte.
  void Emit(uint8_t byte, bool opaque = false) {
    bytes_ += static_cast<char>(byte);
    scanner_.Feed(byte, opaque);
  }

  // The text up to the closing character `close`, starting after the opening one.
  std::string_view Bracketed(char close, const char* what) {
    // pos_ must be on the opening character, and afterwards it is just past the closing one. The
    // first closing character ends the text, so brackets cannot nest.
    size_t end = text_.find(close, pos_ + 1);
    if (end == std::string_view::npos) throw LineError{std::string("unterminated ") + what};
    std::string_view inside = text_.substr(pos_ + 1, end - pos_ - 1);
    pos_ = end + 1;
    return inside;
  }

  // <name> or <decimal line number>: two bytes, low byte first.
  void Reference() {
    std::string_view inside = Bracketed('>', "line reference (missing '>')");
    unsigned line = 0;
    // All-digit text is a line number. The five-digit limit is checked before stoul so that a long
    // digit string cannot overflow the conversion: 65535 fits, 65536 is rejected.
    if (!inside.empty() && inside.find_first_not_of("0123456789") == std::string_view::npos) {
      if (inside.size() > 5 || std::stoul(std::string(inside)) > 0xFFFF) {
        throw LineError{"line number " + std::string(inside) + " does not fit two bytes"};
      }
      line = static_cast<unsigned>(std::stoul(std::string(inside)));
    } else if (IsIdentifier(inside)) {
      auto it = labels_.find(inside);
      if (it == labels_.end()) throw LineError{"unknown label " + Quoted(inside)};
      line = it->second;
    } else {
      throw LineError{"bad line reference " + Quoted("<" + std::string(inside) + ">")};
    }
    Emit(static_cast<uint8_t>(line & 0xFF), true);
    Emit(static_cast<uint8_t>(line >> 8), true);
  }

  void InnerToken() {
    std::string_view inside = Bracketed('}', "inner statement token (missing '}')");
    Emit(ParseToken(inside));
  }

  // @NAME( or, for a user-defined code, @FNxx<ref>( with an optional reference.
  void FunctionCall() {
    // pos_ starts on '@'; the name runs over identifier characters and stops at '<', '(' or
    // anything else.
    size_t start = ++pos_;
    while (pos_ < text_.size() && IsIdentifierChar(text_[pos_])) ++pos_;
    std::string_view name = text_.substr(start, pos_ - start);
    int code = FindFunctionByName(name);
    if (code < 0) throw LineError{"unknown function " + Quoted("@" + std::string(name))};
    // '@' is emitted as text and the function code as an opaque byte.
    Emit('@');
    Emit(static_cast<uint8_t>(code), true);
    if (At('<')) {
      // A line reference is allowed only when HasBuiltinFunction is false for the code.
      if (HasBuiltinFunction(static_cast<uint8_t>(code))) {
        throw LineError{"@" + std::string(name) + " is a built-in function and takes no line reference"};
      }
      Reference();
    }
    if (!At('(')) throw LineError{"'(' expected after @" + std::string(name)};
    // The '(' is consumed but not emitted.
    ++pos_;
  }

  // $%&! followed by {NAME}.
  void SystemVariable() {
    // The type character is emitted as it stands, followed by the variable's code as an opaque
    // byte.
    char type = text_[pos_];
    ++pos_;
    std::string_view name = Bracketed('}', "system variable name (missing '}')");
    int code = FindSystemVariableByName(name);
    if (code < 0)
      throw LineError{"unknown system variable " + Quoted(std::string(1, type) + "{" + std::string(name) + "}")};
    Emit(static_cast<uint8_t>(type));
    Emit(static_cast<uint8_t>(code), true);
  }

  // One UTF-8 character, stored as its Windows-1252 byte.
  void Character() {
    size_t start = pos_;
    // DecodeUtf8 advances pos_ past the character and returns 0xFFFFFFFF for invalid input. The
    // reported column counts bytes from the start of the argument text, not of the listing line.
    char32_t cp = platform::DecodeUtf8(text_, pos_);
    int byte = cp == 0xFFFFFFFF ? -1 : platform::UnicodeToCp1252(cp);
    if (cp == 0xFFFFFFFF) throw LineError{"invalid UTF-8 at column " + std::to_string(start + 1)};
    if (byte < 0) {
      throw LineError{"character " + Quoted(text_.substr(start, pos_ - start)) +
                      " has no Windows-1252 byte; write it as \\xNN"};
    }
    Emit(static_cast<uint8_t>(byte));
  }

  uint8_t token_;
  std::string_view text_;
  // A reference to the listing's label table, which is complete before any argument is assembled.
  const LabelTable& labels_;
  ArgumentScanner scanner_;
  size_t pos_ = 0;
  std::string bytes_;
};

// Run moves result_ out, so each instance assembles one listing with one call.
class ListingAssembler {
 public:
  ListingAssembler(std::string_view text, const std::string& file_name) : text_(text), file_(file_name) {}

  AssembleResult Run() {
    ReadLines();
    Program program;
    // Without a .key or .header directive, the header is the canonical header for no key.
    program.header = header_ ? *header_ : CanonicalHeader(KeyScheme::kNone, 0);
    for (const SourceLine& line : statements_) {
      try {
        program.lines.push_back(AssembleLine(line));
      } catch (const LineError& e) {
        Error(line.number, e.message);
      }
    }
    // Too many lines is only a warning; the program is still produced when there are no errors.
    if (program.lines.size() > static_cast<size_t>(kMaxLines)) {
      result_.warnings.push_back(file_ + ": warning: " + std::to_string(program.lines.size()) +
                                 " lines; morvrun loads at most " + std::to_string(kMaxLines));
    }
    // header_line_ is 0 when no directive gave the header.
    if (!HasMagic(program.header)) {
      result_.warnings.push_back(file_ + ":" + std::to_string(header_line_) +
                                 ": warning: header bytes 1..10 are not \"ZOX-MORVEN\"; morvrun will refuse the file");
    }
    if (result_.errors.empty()) result_.program = std::move(program);
    return std::move(result_);
  }

 private:
  void Error(size_t line, const std::string& message) {
    result_.errors.push_back(file_ + ":" + std::to_string(line) + ": " + message);
  }

  // First pass: comments, labels and directives; the statements are kept for the
  // second pass, once every label's line is known.
  void ReadLines() {
    // Labels waiting for their statement; several labels in a row all name the same next
    // statement.
    std::vector<std::pair<std::string, size_t>> pending_labels;  // name, listing line
    size_t number = 0;
    size_t pos = 0;
    // A UTF-8 byte order mark at the start is skipped so that it does not become part of the first
    // line.
    if (text_.substr(0, 3) == "\xEF\xBB\xBF") pos = 3;  // byte order mark
    while (pos < text_.size()) {
      size_t end = text_.find('\n', pos);
      if (end == std::string_view::npos) end = text_.size();
      std::string_view line = text_.substr(pos, end - pos);
      pos = end + 1;
      // Every physical line is counted, comments and blanks included, so the messages point into
      // the listing.
      ++number;
      // Drops the carriage return of a CRLF line ending.
      if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
      try {
        ReadLine(line, number, pending_labels);
      } catch (const LineError& e) {
        Error(number, e.message);
      }
    }
    // Labels still pending at the end have no statement after them.
    for (const auto& [name, line] : pending_labels) {
      Error(line, "label " + Quoted(name) + " is not followed by a statement");
    }
  }

  void ReadLine(std::string_view line, size_t number, std::vector<std::pair<std::string, size_t>>& pending_labels) {
    size_t start = 0;
    while (start < line.size() && IsBlank(line[start])) ++start;
    std::string_view rest = line.substr(start);
    // After indentation, an empty line or one starting with ';' is skipped.
    if (rest.empty() || rest[0] == ';') return;

    if (rest[0] == '.') {
      std::vector<std::string_view> words = SplitWords(rest);
      // words[0] exists because rest starts with '.'.
      if (words[0] == ".empty") {
        if (words.size() != 1) throw LineError{".empty takes nothing after it"};
        AddStatement({SourceLine::Kind::kEmptyRecord, number, {}, {}, false}, pending_labels);
      } else if (words[0] == ".key" || words[0] == ".header") {
        // Only one of .key and .header may appear, and only once.
        if (header_) {
          throw LineError{"a second " + std::string(words[0]) + " (the header is already given in line " +
                          std::to_string(header_line_) + ")"};
        }
        header_ = words[0] == ".key" ? KeyDirective(words) : HeaderDirective(words);
        header_line_ = number;
      } else {
        throw LineError{"unknown directive " + Quoted(words[0])};
      }
      return;
    }

    std::string_view trimmed = rest;
    while (!trimmed.empty() && IsBlank(trimmed.back())) trimmed.remove_suffix(1);
    // trimmed is non-empty because rest starts with a nonblank, so back() is valid. A label line
    // is an identifier directly followed by ':' and nothing else.
    if (trimmed.back() == ':' && IsIdentifier(trimmed.substr(0, trimmed.size() - 1))) {
      std::string name(trimmed.substr(0, trimmed.size() - 1));
      // A duplicate is looked for among both resolved and pending labels.
      if (labels_.count(name) != 0 ||
          std::any_of(pending_labels.begin(), pending_labels.end(), [&](const auto& p) { return p.first == name; })) {
        throw LineError{"label " + Quoted(name) + " is defined twice"};
      }
      pending_labels.emplace_back(std::move(name), number);
      return;
    }

    // Only the first blank splits the line: everything after it, further blanks included, is kept
    // as argument text.
    size_t blank = rest.find_first_of(" \t");
    SourceLine statement{SourceLine::Kind::kStatement, number, rest, {}, false};
    if (blank != std::string_view::npos) {
      if (rest[blank] == '\t') {
        throw LineError{"a tab follows " + Quoted(rest.substr(0, blank)) +
                        "; one blank separates the mnemonic from its argument text"};
      }
      statement.mnemonic = rest.substr(0, blank);
      statement.args = rest.substr(blank + 1);
      statement.has_args = true;
    }
    AddStatement(statement, pending_labels);
  }

  void AddStatement(const SourceLine& line, std::vector<std::pair<std::string, size_t>>& pending_labels) {
    statements_.push_back(line);
    // A label gets the 1-based index of the next statement in statements_, which also counts
    // .empty records; a label before the third statement gets 3.
    for (auto& entry : pending_labels) labels_[entry.first] = static_cast<unsigned>(statements_.size());
    pending_labels.clear();
  }

  static Header KeyDirective(const std::vector<std::string_view>& words) {
    // Accepted forms are .key none, or .key xor or .key indexed with one 0xNN byte; anything else
    // is a single error.
    if (words.size() == 2 && words[1] == "none") return CanonicalHeader(KeyScheme::kNone, 0);
    if (words.size() == 3 && (words[1] == "xor" || words[1] == "indexed")) {
      auto key = ParseHexByte(words[2]);
      if (!key) throw LineError{"bad key " + Quoted(words[2]) + " (expected 0xNN)"};
      return CanonicalHeader(words[1] == "xor" ? KeyScheme::kXor : KeyScheme::kIndexed, *key);
    }
    throw LineError{"expected .key none, .key xor 0xNN or .key indexed 0xNN"};
  }

  static Header HeaderDirective(const std::vector<std::string_view>& words) {
    // Expects kProgramHeaderSize hex pairs after the directive name.
    if (words.size() != kProgramHeaderSize + 1) {
      throw LineError{".header needs 32 hex bytes, got " + std::to_string(words.size() - 1)};
    }
    Header header;
    for (size_t i = 0; i < kProgramHeaderSize; ++i) {
      auto value = ParseHexPair(words[i + 1]);
      if (!value) throw LineError{"bad header byte " + Quoted(words[i + 1]) + " (expected two hex digits)"};
      header[i] = *value;
    }
    return header;
  }

  std::string AssembleLine(const SourceLine& line) {
    // A .empty record gives an empty byte string, which is still a line of the program.
    if (line.kind == SourceLine::Kind::kEmptyRecord) return {};
    uint8_t token = ParseToken(line.mnemonic);
    std::string bytes(1, static_cast<char>(token));
    if (line.has_args) bytes += ArgumentAssembler(token, line.args, labels_).Run();
    // The limit covers the token byte and all argument bytes, and is checked after assembly.
    if (bytes.size() > kMaxRecordLength) {
      throw LineError{"line is " + std::to_string(bytes.size()) + " bytes long; at most " +
                      std::to_string(kMaxRecordLength) + " are allowed"};
    }
    return bytes;
  }

  std::string_view text_;
  std::string file_;
  AssembleResult result_;
  std::optional<Header> header_;
  size_t header_line_ = 0;
  LabelTable labels_;
  std::vector<SourceLine> statements_;
};

}  // namespace

// file_name only prefixes the messages.
AssembleResult Assemble(std::string_view text, const std::string& file_name) {
  return ListingAssembler(text, file_name).Run();
}

}  // namespace morven::listing

namespace morven {

int RunAssembler(int argc, char** argv) {
  // Exits with 2 for wrong usage, 1 for I/O or assembly errors, and 0 on success.
  if (argc != 3) {
    std::cerr << "usage: morven asm IN.mva OUT.mvc\n";
    return 2;
  }
  const std::string in_path = argv[1];
  const std::string out_path = argv[2];
  std::ifstream in(in_path, std::ios::binary);
  if (!in) {
    std::cerr << "morven asm: cannot open " << in_path << "\n";
    return 1;
  }
  // The file is read as raw bytes, so the listing's UTF-8 and line endings reach Assemble
  // unchanged.
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (in.bad()) {
    std::cerr << "morven asm: cannot read " << in_path << "\n";
    return 1;
  }
  listing::AssembleResult result = listing::Assemble(text, in_path);
  // All messages go to stderr before any output is opened, so on errors the output file is left
  // untouched.
  for (const std::string& warning : result.warnings) std::cerr << warning << "\n";
  for (const std::string& error : result.errors) std::cerr << error << "\n";
  if (!result.program) return 1;

  // trunc replaces an existing file. The stream is checked after close, so a failure while writing
  // or flushing is reported.
  std::ofstream out(out_path, std::ios::binary | std::ios::trunc);
  out << listing::SerializeProgram(*result.program);
  out.close();
  if (!out) {
    std::cerr << "morven asm: cannot write " << out_path << "\n";
    return 1;
  }
  return 0;
}

}  // namespace morven
