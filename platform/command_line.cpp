#include "platform/command_line.h"

namespace morven::platform {
namespace {

bool IsSeparator(char c) { return c == ' ' || c == '\t'; }

// The program name: plain up to a blank, or quoted up to the next quote.
std::string TakeProgramName(std::string_view& rest) {
  std::string name;
  if (!rest.empty() && rest.front() == '"') {
    size_t close = rest.find('"', 1);
    name = rest.substr(1, close == std::string_view::npos ? std::string_view::npos : close - 1);
    rest.remove_prefix(close == std::string_view::npos ? rest.size() : close + 1);
  }
  while (!rest.empty() && !IsSeparator(rest.front())) {  // text glued to a quoted name belongs to it
    name += rest.front();
    rest.remove_prefix(1);
  }
  return name;
}

// One argument after the program name; rest starts at its first character.
std::string TakeArgument(std::string_view& rest) {
  std::string arg;
  bool quoted = false;
  while (!rest.empty() && (quoted || !IsSeparator(rest.front()))) {
    char c = rest.front();
    if (c == '\\') {
      size_t n = 0;
      while (n < rest.size() && rest[n] == '\\') ++n;
      if (n < rest.size() && rest[n] == '"') {
        arg.append(n / 2, '\\');
        rest.remove_prefix(n);
        if (n % 2 == 1) {  // an escaped quote
          arg += '"';
          rest.remove_prefix(1);
        }
        continue;  // an even count leaves the quote to switch below
      }
      arg.append(n, '\\');
      rest.remove_prefix(n);
      continue;
    }
    if (c == '"') {
      if (quoted && rest.size() > 1 && rest[1] == '"') {
        arg += '"';
        rest.remove_prefix(2);
        continue;
      }
      quoted = !quoted;
      rest.remove_prefix(1);
      continue;
    }
    arg += c;
    rest.remove_prefix(1);
  }
  return arg;
}

void SkipSeparators(std::string_view& rest) {
  while (!rest.empty() && IsSeparator(rest.front())) rest.remove_prefix(1);
}

}  // namespace

std::vector<std::string> SplitCommandLine(std::string_view line) {
  std::vector<std::string> args;
  SkipSeparators(line);
  if (line.empty()) return args;
  args.push_back(TakeProgramName(line));
  while (true) {
    SkipSeparators(line);
    if (line.empty()) return args;
    args.push_back(TakeArgument(line));
  }
}

std::vector<std::string> SplitArguments(std::string_view line) {
  // A program name the rules of the arguments do not touch, split off again.
  std::vector<std::string> words = SplitCommandLine("x " + std::string(line));
  words.erase(words.begin());
  return words;
}

}  // namespace morven::platform
