#pragma once
// How program colour numbers are read: the colour functions, the drawing colours and
// the conversion to Windows colours all follow this one mode.
namespace morven {

// Set by the TRUECOLOR command: colour numbers are 24-bit (red + 256 green + 65536
// blue); while clear they are 15-bit (red + 32 green + 1024 blue, components 0 to 31).
extern bool TrueColorMode;
void SetTrueColorCommand();  // 0x5D: sets TrueColorMode

}  // namespace morven
