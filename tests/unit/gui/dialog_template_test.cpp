// The runtime's dialog templates built for real (offscreen): a template with a font
// of its own shows it in every control and measures its dialog units with it.
#include <gtest/gtest.h>

#include "platform/gdi/drawing.h"
#include "platform/gdi/objects.h"
#include "platform/user/message_queue.h"
#include "platform/user/windows/window.h"
#include "ui/dialog_template.h"

namespace morven {
namespace {

class DialogTemplateTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { RegisterTemplateDialogClass(); }
};

uint32_t FontOf(uint32_t window) {
  return static_cast<uint32_t>(platform::SendMessage(window, platform::kWmGetFont, 0, 0));
}

TEST_F(DialogTemplateTest, TemplateFontsReachEveryControlAndSizeTheUnits) {
  struct Case {
    const char* name;
    const char* face;  // nullptr: the system font
    int32_t client_width;
  };
  // "Helv" 8 measures 6 x 12 pixels a unit pair of 4 x 8; the system font 8 x 15;
  // Courier New 10 (Liberation Mono at 13 pixels) 8 across.
  for (const Case& c : {Case{"INPUT", "Liberation Sans", 270}, Case{"EDITBOX1", nullptr, 592},
                        Case{"LISTBOX6", "Liberation Mono", 198}}) {
    SCOPED_TRACE(c.name);
    const DialogTemplate* dialog = FindRuntimeTemplate(c.name);
    ASSERT_NE(dialog, nullptr);
    uint32_t window = CreateTemplateDialog(*dialog, 0);
    ASSERT_NE(window, 0u);
    DialogFont font = FontOfTemplate(*dialog);
    EXPECT_EQ(font.ToPixelsX(dialog->width), c.client_width);
    uint32_t first = platform::GetWindow(window, platform::kGwChild);
    for (uint32_t child = first; child != 0; child = platform::GetWindow(child, platform::kGwHwndNext))
      EXPECT_EQ(FontOf(child), font.font);
    if (c.face == nullptr) {
      EXPECT_EQ(font.font, 0u);
    } else {
      auto* object = platform::FindObjectOf<platform::FontObject>(font.font, platform::HandleKind::Font);
      ASSERT_NE(object, nullptr);
      EXPECT_EQ(object->spec.family, c.face);
    }
    platform::DestroyWindow(window);
  }
}

}  // namespace
}  // namespace morven
