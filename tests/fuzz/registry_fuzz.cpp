// Fuzz target: the .reg reader on any bytes. What it reads must survive being written
// as a REGEDIT4 file and read again (the store does exactly that on every write).
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "system/settings/registry_text.h"
#include "system/settings/text_encoding.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  morven::TextEncoding encoding;
  const std::string text = morven::DecodeFileText(std::string(reinterpret_cast<const char*>(data), size), encoding);
  morven::RegFileContent content = morven::ParseRegFile(text, encoding == morven::TextEncoding::Utf16LeWithMark);
  if (!content.valid) return 0;
  // The store keeps texts up to their first zero byte.
  for (morven::RegistryKey& key : content.keys)
    for (morven::RegistryValue& value : key.values) value.data = value.data.substr(0, value.data.find('\0'));
  morven::RegFileContent again = morven::ParseRegFile(morven::FormatRegFile(content.keys), false);
  if (!again.valid || again.keys.size() != content.keys.size()) std::abort();
  for (size_t i = 0; i < content.keys.size(); ++i) {
    const morven::RegistryKey& a = content.keys[i];
    const morven::RegistryKey& b = again.keys[i];
    if (a.root != b.root || a.path != b.path || a.values.size() != b.values.size()) std::abort();
    for (size_t j = 0; j < a.values.size(); ++j)
      if (a.values[j].name != b.values[j].name || a.values[j].data != b.values[j].data) std::abort();
  }
  return 0;
}
