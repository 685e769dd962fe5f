#pragma once
// The bitmap commands: the memory bitmap, copies, BMP files, the clipboard's bitmap.

namespace morven {

void MemoryClearCommand();            // 0x46 MCLS
void MemoryLoadCommand();             // 0x7E MLOADBMP
void CopyToMemoryCommand();           // 0x43 COPYBMPTOMEM
void MemoryCopyCommand();             // 0x7D MCOPYBMP
void MemoryCopySizedCommand();        // 0x4B MCOPYSIZEDBMP
void CopyInPictureCommand();          // 0xA0 COPYDBMP
void CopySizedInPictureCommand();     // 0xA1 COPYSIZEDBMP
void DrawBmpFileCommand();            // 0x9E
void DrawBmpFileSizedCommand();       // 0x9D
void DrawModuleBitmapCommand();       // 0x4D DRAWEXTBMP
void DrawModuleBitmapSizedCommand();  // 0x4C DRAWSIZEDEXTBMP
void SaveBmpCommand();                // 0x9F SAVEBMP
void SaveBmpToClipboardCommand();     // 0x47 SAVEBMPTOCLIP
void ClipboardLoadBmpCommand();       // 0x48 CLIPLOADBMP

}  // namespace morven
