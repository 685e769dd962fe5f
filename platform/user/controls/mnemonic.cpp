/*
 * Finds a text's mnemonic letter and produces its drawn form with the ampersand prefixes removed,
 * tracking which character is underlined; ShowsMnemonics decides from the control's class and
 * style whether either applies. Both text routines read "&&" as a literal ampersand and leave a
 * lone "&" at the very end as plain text.
 */
#include "platform/user/controls/mnemonic.h"

#include "platform/codepage.h"
#include "platform/user/control_messages.h"
#include "platform/user/controls/control_common.h"
#include "platform/user/windows/window_tree.h"

namespace morven::platform {

uint8_t MnemonicOf(std::string_view text) {
  for (size_t i = 0; i + 1 < text.size(); ++i) {
    if (text[i] != '&') continue;
    if (text[i + 1] == '&') {
      ++i;  // "&&" is the character itself
      continue;
    }
    return static_cast<uint8_t>(Cp1252Upper(text[i + 1]));
  }
  return 0;
}

// Only the first single prefix sets underlined: "A&&B&Cx" gives "A&BCx" with underlined 3, the
// "C".
std::string WithoutPrefixes(std::string_view text, int& underlined) {
  std::string shown;
  underlined = -1;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '&' && i + 1 < text.size()) {
      ++i;
      if (text[i] != '&' && underlined < 0) underlined = static_cast<int>(shown.size());
    }
    shown += text[i];
  }
  return shown;
}

bool ShowsMnemonics(const WindowRecord& control) {
  switch (control.window_class->widget) {
    case WidgetKind::Button: return true;
    case WidgetKind::Static: return (ClassStyleBits(control) & kSsNoPrefix) == 0;
    default: return false;
  }
}

}  // namespace morven::platform
