/*
 * Holds the one definition of each console global with its start value. TextAttr 0xF0 gives
 * foreground palette index 0 on background index 15, and CellWidth and CellHeight start at 1.
 */
#include "console/console_state.h"

namespace morven {

bool TrueColorMode = false;

MainWindowState MainWindow;
uint32_t TargetContext = 0;
uint32_t MirrorContext = 0;
uint32_t BackingBitmap = 0;
uint32_t CurrentBrush = 0;
uint32_t CurrentFont = 0;

int32_t GridColumns = 80;
int32_t GridRows = 32;
int32_t CursorColumn = 0;
int32_t CursorRow = 0;
uint8_t TextAttr = 0xF0;
uint8_t TextFont = 2;
uint8_t EraseFont = 2;
int32_t CellWidth = 1;
int32_t CellHeight = 1;
int32_t TopRow = 0;

int16_t MenuCommand = 0;
EventState Events;

}  // namespace morven
