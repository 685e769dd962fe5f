#include "platform/posix/host/diagnostics.h"

#include <cstdarg>
#include <cstdio>
#include <string>

namespace morven::platform {

void Diagnose(const char* format, ...) {
  va_list args;
  va_start(args, format);
  va_list measure;
  va_copy(measure, args);
  int length = std::vsnprintf(nullptr, 0, format, measure);
  va_end(measure);
  std::string text = "morvrun: ";
  if (length > 0) {
    size_t prefix = text.size();
    text.resize(prefix + static_cast<size_t>(length) + 1);
    std::vsnprintf(text.data() + prefix, static_cast<size_t>(length) + 1, format, args);
    text.resize(prefix + static_cast<size_t>(length));
  }
  va_end(args);
  text += '\n';
  // One write per note, so notes of two runtimes sharing a terminal do not interleave.
  std::fwrite(text.data(), 1, text.size(), stderr);
  std::fflush(stderr);
}

}  // namespace morven::platform
