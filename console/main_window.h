#pragma once
// The main window: the program's one window, at once a text screen and a canvas. Its
// state, its lazy creation, its two drawing contexts and the BackingBitmap.
#include <array>
#include <cstdint>
#include <string>

#include "console/console_state.h"
#include "core/values/short_string.h"

namespace morven {

// MainWindow, its contexts, CurrentBrush and CurrentFont are in console/console_state.h.

// The sixteen colours of the text screen, Windows colour values 0x00BBGGRR.
extern const std::array<uint32_t, 16> TextPalette;

// A program colour value as a Windows colour: 24-bit as it is with TrueColorMode,
// otherwise 15-bit (red + 32 green + 1024 blue) with each component widened.
uint32_t ToSystemColor(int32_t value);
// A Windows colour as a program colour value: 24-bit as it is with TrueColorMode,
// otherwise each component cut to 5 bits.
int32_t FromSystemColor(uint32_t colour);

// Creates the main window when it does not exist (the first output, clear screen,
// text box or placement does this).
void EnsureMainWindow();

bool MainWindowExists();

// The class "DIALOG" of the runtime's own dialog windows, registered at start.
void RegisterDialogWindowClass();

// The end of a normal run: releases the contexts' objects, destroys the window and
// deletes its contexts and the BackingBitmap.
void DestroyMainWindow();

// A box or dialog covered the window: it is invalidated without erasing and updated.
void RefreshMainWindowAfterBox();

}  // namespace morven
