// The control creation functions on real widgets (offscreen): what a person sees of
// a password field, and the font that new controls take.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "console/main_window.h"
#include "core/program/program_state.h"
#include "core/values/registers.h"
#include "functions/dispatcher.h"
#include "platform/gdi/device.h"
#include "platform/gdi/drawing.h"
#include "platform/user/message_queue.h"
#include "platform/user/windows/window.h"
#include "platform/user/windows/window_class.h"
#include "platform/user/windows/window_record.h"
#include "ui/ui_state.h"

namespace morven {
namespace {

class ControlCreationTest : public ::testing::Test {
 protected:
  // Registers the parent's class once for the whole suite, with its own device context and the
  // default procedure.
  static void SetUpTestSuite() {
    platform::RegisterClass(platform::WindowClass{"CREATIONPARENT", platform::kCsOwnDc, platform::DefWindowProc});
  }
  void SetUp() override {
    platform::WindowSpec spec{"CREATIONPARENT", "parent", 0, 0, 0, 0, 400, 300};
    parent_ = platform::CreateWindow(spec);
    ASSERT_NE(parent_, 0u);
    platform::ShowWindow(parent_, platform::kSwShowNormal);
    // Both are global and shared by every test, so each test starts with controls that keep the
    // system font.
    ControlsTakeFont = false;
    CurrentFont = 0;
  }
  void TearDown() override { platform::DestroyWindow(parent_); }

  // Calls the function with the argument text (the parent's handle first); the handle
  // it returns.
  uint32_t Call(uint8_t code, const std::string& rest_of_arguments) {
    // The closing parenthesis ends the argument text as a program line would give it.
    return CallWith(code, std::to_string(parent_) + "," + rest_of_arguments + ")");
  }
  uint32_t CallWith(uint8_t code, const std::string& arguments) {
    // CallFunction reads its arguments from RestOfLine and leaves its result in LongValue, read
    // back here as a window handle.
    arguments_ = arguments;
    RestOfLine = arguments_;
    CallFunction(code);
    return static_cast<uint32_t>(LongValue);
  }

  uint32_t parent_ = 0;
  std::string arguments_;
};

// Collects the pixels of the rectangle row by row, with x1 and y1 excluded: 116 by 16 values for
// the fields below.
std::vector<int64_t> Pixels(const platform::Device& picture, int32_t x0, int32_t y0, int32_t x1, int32_t y1) {
  std::vector<int64_t> out;
  for (int32_t y = y0; y < y1; ++y)
    for (int32_t x = x0; x < x1; ++x) out.push_back(picture.Pixel(x, y));
  return out;
}

TEST_F(ControlCreationTest, PasswordFieldMasksItsText) {
  // Same text and width in both calls; the negative height makes the second one the password
  // field, 20 high from y 50.
  ASSERT_NE(Call(0xF5, "\"WWWWWW\",10,10,120,20"), 0u);
  ASSERT_NE(Call(0xF5, "\"WWWWWW\",10,50,120,-20"), 0u);
  std::unique_ptr<platform::Device> picture = platform::FindWindowRecord(parent_)->view->Picture();
  ASSERT_NE(picture, nullptr);
  // Both samples stay 2 pixels inside their field, so only each field's own drawing is compared.
  std::vector<int64_t> plain = Pixels(*picture, 12, 12, 128, 28);
  std::vector<int64_t> masked = Pixels(*picture, 12, 52, 128, 68);
  EXPECT_GT(std::set<int64_t>(plain.begin(), plain.end()).size(), 1u);    // the text shows
  EXPECT_GT(std::set<int64_t>(masked.begin(), masked.end()).size(), 1u);  // something shows
  // Both fields draw something, but the masked field's picture differs from the plain text's.
  EXPECT_NE(plain, masked);
}

TEST_F(ControlCreationTest, ControlsTakeTheCurrentFontOnlyWhenAsked) {
  // A stock fixed font, a handle other than 0, so a control that took it can be told apart from
  // one that kept the system font.
  uint32_t font = platform::StockObjectHandle(platform::StockObject::AnsiFixedFont);
  CurrentFont = font;
  // Made while ControlsTakeFont is still false, so CurrentFont is not applied.
  uint32_t before = Call(0xEE, "\"vorher\",0,0,50,20");
  ControlsTakeFont = true;
  uint32_t button = Call(0xEE, "\"nachher\",0,30,50,20");
  uint32_t list = Call(0x74, "\"\",0,60,50,50");
  uint32_t text = Call(0xF3, "\"s\",0,120,50,20");
  // This creation call takes the class and the parent among its own arguments, so the full
  // argument text is built here instead of through Call.
  uint32_t any = CallWith(0x33, "\"BUTTON\",\"w\",1342177280,0,150,50,20," + std::to_string(parent_) + ",77,0)");
  uint32_t icon = Call(0xF4, "\"MORVEN\",60,0");
  auto font_of = [](uint32_t window) {
    return static_cast<uint32_t>(platform::SendMessage(window, platform::kWmGetFont, 0, 0));
  };
  EXPECT_EQ(font_of(before), 0u);  // the system's font, kept
  EXPECT_EQ(font_of(button), font);
  EXPECT_EQ(font_of(list), font);
  EXPECT_EQ(font_of(text), font);
  EXPECT_EQ(font_of(any), font);
  EXPECT_EQ(font_of(icon), 0u);  // icons take no font
}

}  // namespace
}  // namespace morven
