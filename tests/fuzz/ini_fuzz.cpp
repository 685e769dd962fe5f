// Fuzz target: the INI reader and writer on any bytes. Besides not crashing, what is
// written must read back: after setting a key, looking it up gives the value, and the
// names listed can be looked up.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "system/settings/ini_text.h"
#include "system/settings/text_encoding.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  morven::TextEncoding encoding;
  const std::string text = morven::DecodeFileText(std::string(reinterpret_cast<const char*>(data), size), encoding);
  morven::EncodeFileText(text, encoding);
  for (const std::string& section : morven::IniSectionNames(text)) {
    for (const std::string& key : morven::IniKeyNames(text, section))
      if (!morven::IniLookup(text, section, key)) std::abort();
    morven::IniDelete(text, section, std::nullopt);
  }
  const char* section = "Fuzz Section";
  const char* key = "Key";
  const std::string updated = morven::IniUpdate(text, section, key, "Value \"x\"");
  if (morven::IniLookup(updated, "FUZZ SECTION", "key") != "Value \"x\"") std::abort();
  const std::string removed = morven::IniDelete(updated, section, std::string_view(key));
  if (morven::IniLookup(removed, section, key) == morven::IniLookup(updated, section, key)) {
    // only another line of that key, further down, may remain
    if (morven::IniLookup(removed, section, key) == "Value \"x\"") std::abort();
  }
  return 0;
}
