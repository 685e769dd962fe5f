#pragma once
// The icon and mouse pointer commands.

namespace morven {

void DrawIconCommand();         // 0xAD
void DrawFileIconCommand();     // 0x78
void DrawModuleIconCommand();   // 0x7F
void DrawSystemIconCommand();   // 0xAE
void WindowIconCommand();       // 0xAB
void StandardPointerCommand();  // 0xAC
void ModulePointerCommand();    // 0x4A
void ShowPointerCommand();      // 0x80

}  // namespace morven
