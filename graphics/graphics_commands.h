#pragma once
// The drawing commands: pixels, lines and shapes, pens, brushes and fonts, graphic
// text, the STARTPAINT block; and the bitmap, icon, pointer and clipboard commands.

namespace morven {

void SetPixelCommand();      // 0xAF
void FloodFillCommand();     // 0xB0
void LineCommand();          // 0xB1
void LineToCommand();        // 0xB2
void MoveToCommand();        // 0xB3
void RectangleCommand();     // 0xB4
void RoundRectCommand();     // 0xB5
void PieCommand();           // 0xB6
void ArcCommand();           // 0xB7
void ChordCommand();         // 0xB8
void EllipseCommand();       // 0xB9
void BrushCommand();         // 0xA9
void PenCommand();           // 0xAA
void CreateFontCommand();    // 0xA7
void FontCharsetCommand();   // 0xA8
void FontAngleCommand();     // 0xF0
void TextColoursCommand();   // 0xD9
void TextOutCommand();       // 0xA6
void FontFamiliesCommand();  // 0x74
void StartPaintCommand();    // 0x52
void EndPaintCommand();      // 0x51

}  // namespace morven
