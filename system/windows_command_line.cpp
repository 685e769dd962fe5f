/*
 * Splits the line in one pass, tracking whether a word has begun and whether quoting is open.
 */
#include "system/windows_command_line.h"

namespace morven {

std::vector<std::string> SplitWindowsCommandLine(std::string_view line) {
  std::vector<std::string> words;
  std::string word;
  bool in_word = false;
  bool quoted = false;
  size_t i = 0;
  while (i < line.size()) {
    char c = line[i];
    if (!quoted && (c == ' ' || c == '\t')) {
      if (in_word) words.push_back(word);
      word.clear();
      in_word = false;
      ++i;
      continue;
    }
    // Any character outside blanks starts a word, so a bare "" yields one empty word.
    in_word = true;
    if (c == '\\') {
      size_t count = 0;
      while (i < line.size() && line[i] == '\\') ++count, ++i;
      // A run of backslashes is read whole, and its count matters only before a quote. For
      // example, three backslashes and a quote give one backslash and a literal quote.
      if (i < line.size() && line[i] == '"') {
        word.append(count / 2, '\\');
        if (count % 2 == 1) {
          word += '"';
          ++i;
        }
      } else {
        word.append(count, '\\');
      }
      continue;
    }
    if (c == '"') {
      // Inside quotes, a doubled quote adds one quote and quoting stays open.
      if (quoted && i + 1 < line.size() && line[i + 1] == '"') {
        word += '"';
        i += 2;
        continue;
      }
      quoted = !quoted;
      ++i;
      continue;
    }
    word += c;
    ++i;
  }
  // An unclosed quote simply ends the last word at the end of the line.
  if (in_word) words.push_back(word);
  return words;
}

}  // namespace morven
