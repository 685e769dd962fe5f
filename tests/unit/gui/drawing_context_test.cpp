// Drawing contexts over devices: one set of object operations for every kind, and the
// same drawing on a memory bitmap and on a window's surface (with its paint limits).
#include <gtest/gtest.h>

#include "platform/gdi/drawing.h"
#include "platform/user/windows/window.h"
#include "platform/user/windows/window_class.h"

namespace morven::platform {
namespace {

class DrawingContextTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { RegisterClass(WindowClass{"DRAWTEST", kCsOwnDc, DefWindowProc}); }
};

constexpr uint32_t kRed = 0x0000FF;
constexpr uint32_t kWhite = 0xFFFFFF;

TEST_F(DrawingContextTest, SelectingReturnsThePreviousObjectOfTheSameKind) {
  uint32_t dc = CreateMemoryContext();
  uint32_t brush = CreateSolidBrush(kRed);
  uint32_t pen = CreatePen(kPsDash, 2, kRed);
  uint32_t bitmap = CreateBitmap(4, 4);
  EXPECT_EQ(SelectObject(dc, brush), StockObjectHandle(StockObject::WhiteBrush));
  EXPECT_EQ(SelectObject(dc, pen), StockObjectHandle(StockObject::BlackPen));
  EXPECT_EQ(SelectObject(dc, bitmap), StockObjectHandle(StockObject::DefaultBitmap));
  EXPECT_EQ(SelectObject(dc, StockObjectHandle(StockObject::OemFixedFont)),
            StockObjectHandle(StockObject::SystemFixedFont));
  EXPECT_EQ(SelectObject(dc, 0x12345), 0u);  // no object
  EXPECT_EQ(SelectObject(dc, dc), 0u);       // a context is no drawing object
  DeleteContext(dc);
  for (uint32_t object : {brush, pen, bitmap}) EXPECT_TRUE(DeleteObject(object));
}

TEST_F(DrawingContextTest, SelectedAndStockObjectsAreNotDeleted) {
  uint32_t dc = CreateMemoryContext();
  uint32_t brush = CreateSolidBrush(kRed);
  SelectObject(dc, brush);
  EXPECT_FALSE(DeleteObject(brush));
  EXPECT_FALSE(DeleteObject(StockObjectHandle(StockObject::WhiteBrush)));
  SelectObject(dc, StockObjectHandle(StockObject::WhiteBrush));
  EXPECT_TRUE(DeleteObject(brush));
  EXPECT_FALSE(DeleteObject(brush));  // a stale handle finds nothing
  EXPECT_EQ(SelectObject(dc, brush), 0u);
  DeleteContext(dc);
}

TEST_F(DrawingContextTest, BitmapsGoOnlyIntoMemoryContexts) {
  uint32_t window = CreateWindow(WindowSpec{"DRAWTEST", "", kWsPopup, 0, 0, 0, 20, 20});
  uint32_t bitmap = CreateBitmap(4, 4);
  EXPECT_EQ(SelectObject(WindowContext(window), bitmap), 0u);
  EXPECT_TRUE(DeleteObject(bitmap));
  DestroyWindow(window);
}

TEST_F(DrawingContextTest, OneDrawingWorksOnBitmapsAndWindows) {
  uint32_t memory = CreateMemoryContext();
  uint32_t bitmap = CreateBitmap(40, 30);
  SelectObject(memory, bitmap);
  uint32_t red = CreateSolidBrush(kRed);
  SelectObject(memory, red);
  // Two logical units per pixel across and down: the rectangle covers 5 x 5 pixels.
  SetAnisotropicMapping(memory, 2, 2, 1, 1);
  PatBlt(memory, 0, 0, 10, 10);
  EXPECT_EQ(PixelAt(memory, 4, 4), kRed);
  EXPECT_EQ(PixelAt(memory, 5, 5), kWhite);  // the right and bottom edge excluded
  EXPECT_EQ(PixelAt(memory, 40, 0), -1);     // outside the picture
  SetMapMode(memory, MapMode::Text);

  uint32_t window = CreateWindow(WindowSpec{"DRAWTEST", "", kWsPopup, 0, 0, 0, 40, 30});
  uint32_t dc = WindowContext(window);
  BitBlt(dc, 10, 10, 5, 5, memory, 0, 0);
  EXPECT_EQ(PixelAt(dc, 10, 10), kRed);
  EXPECT_EQ(PixelAt(dc, 9, 9), kWhite);

  // While the window paints, only its update region changes: after scrolling by 3
  // rows that is the bottom strip.
  ShowWindow(window, kSwShowNormal);
  BeginPaint(window);
  EndPaint(window);
  ScrollWindow(window, 0, -3);
  BeginPaint(window);
  SelectObject(dc, red);
  PatBlt(dc, 0, 0, 40, 30);
  EndPaint(window);
  EXPECT_EQ(PixelAt(dc, 0, 26), kWhite);
  EXPECT_EQ(PixelAt(dc, 0, 27), kRed);
  EXPECT_EQ(PixelAt(dc, 10, 7), kRed);  // the scrolled square
  SelectObject(dc, StockObjectHandle(StockObject::WhiteBrush));
  SelectObject(memory, StockObjectHandle(StockObject::WhiteBrush));

  SetClipRect(dc, nullptr);
  Rect clip{0, 0, 2, 2};
  SetClipRect(dc, &clip);
  BitBlt(dc, 0, 0, 5, 5, memory, 0, 0);
  EXPECT_EQ(PixelAt(dc, 1, 1), kRed);
  EXPECT_EQ(PixelAt(dc, 3, 3), kWhite);

  DestroyWindow(window);
  DeleteContext(memory);
  EXPECT_TRUE(DeleteObject(red));
  EXPECT_TRUE(DeleteObject(bitmap));
}

TEST_F(DrawingContextTest, ContextStateRemembersPositionAndRasterOperation) {
  uint32_t dc = CreateMemoryContext();
  Point before = MoveTo(dc, 7, 9);
  EXPECT_EQ(before.x, 0);
  EXPECT_EQ(CurrentPosition(dc).y, 9);
  EXPECT_EQ(SetROP2(dc, 7), kR2CopyPen);
  EXPECT_EQ(SetROP2(dc, 0), 0);  // refused: no such operation
  EXPECT_EQ(SetROP2(dc, kR2CopyPen), 7);
  DeleteContext(dc);
}

}  // namespace
}  // namespace morven::platform
