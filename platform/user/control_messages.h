#pragma once
// The numbers of the standard controls: their messages, notification codes and style
// bits. They are Windows' own values, written once here; programs send them by number.
#include <cstdint>

namespace morven::platform {

// Buttons.
enum : uint32_t { kBmGetCheck = 0x00F0, kBmSetCheck = 0x00F1, kBmGetState = 0x00F2, kBmClick = 0x00F5 };
enum : uint32_t { kBnClicked = 0 };
enum : uint32_t {
  kBsPushButton = 0x0,
  kBsDefPushButton = 0x1,
  kBsCheckBox = 0x2,
  kBsAutoCheckBox = 0x3,
  kBsRadioButton = 0x4,
  kBs3State = 0x5,
  kBsAuto3State = 0x6,
  kBsGroupBox = 0x7,
  kBsAutoRadioButton = 0x9,
  kBsTypeMask = 0xF,
};

// Statics.
enum : uint32_t { kSsIcon = 0x3, kSsTypeMask = 0x1F };

// Edit fields.
enum : uint32_t {
  kEmGetSel = 0x00B0,
  kEmSetSel = 0x00B1,
  kEmGetLineCount = 0x00BA,
  kEmLineIndex = 0x00BB,
  kEmLineLength = 0x00C1,
  kEmReplaceSel = 0x00C2,
  kEmGetLine = 0x00C4,
  kEmLimitText = 0x00C5,
};
enum : uint32_t { kEnSetFocus = 0x0100, kEnKillFocus = 0x0200, kEnChange = 0x0300, kEnUpdate = 0x0400 };
enum : uint32_t {
  kEsMultiLine = 0x0004,
  kEsPassword = 0x0020,
  kEsAutoVScroll = 0x0040,
  kEsAutoHScroll = 0x0080,
  kEsNoHideSel = 0x0100,
  kEsWantReturn = 0x1000,
};

// List boxes.
enum : uint32_t {
  kLbAddString = 0x0180,
  kLbInsertString = 0x0181,
  kLbDeleteString = 0x0182,
  kLbResetContent = 0x0184,
  kLbSetCurSel = 0x0186,
  kLbGetCurSel = 0x0188,
  kLbGetText = 0x0189,
  kLbGetTextLen = 0x018A,
  kLbGetCount = 0x018B,
  kLbSelectString = 0x018C,
  kLbFindString = 0x018F,
  kLbSetHorizontalExtent = 0x0194,
  kLbFindStringExact = 0x01A2,
};
enum : uint32_t { kLbnSelChange = 1, kLbnDblClk = 2 };
enum : uint32_t {
  kLbsNotify = 0x0001,
  kLbsSort = 0x0002,
  kLbsHasStrings = 0x0040,
  kLbsUseTabStops = 0x0080,
  kLbsNoIntegralHeight = 0x0100,
};
constexpr int32_t kLbErr = -1;

// Combo boxes.
enum : uint32_t {
  kCbAddString = 0x0143,
  kCbDeleteString = 0x0144,
  kCbGetCount = 0x0146,
  kCbGetCurSel = 0x0147,
  kCbGetLbText = 0x0148,
  kCbGetLbTextLen = 0x0149,
  kCbInsertString = 0x014A,
  kCbResetContent = 0x014B,
  kCbFindString = 0x014C,
  kCbSelectString = 0x014D,
  kCbSetCurSel = 0x014E,
  kCbShowDropDown = 0x014F,
  kCbFindStringExact = 0x0158,
};
enum : uint32_t { kCbnSelChange = 1, kCbnDblClk = 2, kCbnDropDown = 7 };
enum : uint32_t { kCbsDropDownList = 0x0003, kCbsSort = 0x0100, kCbsHasStrings = 0x0200 };

// Scroll bars.
enum : uint32_t { kSbmSetPos = 0x00E0, kSbmGetPos = 0x00E1, kSbmSetRange = 0x00E2, kSbmGetRange = 0x00E3, kSbmSetRangeRedraw = 0x00E6 };
enum : uint32_t { kSbsVert = 0x0001 };
// Request codes of WM_HSCROLL and WM_VSCROLL.
enum : uint32_t {
  kSbLineUp = 0,
  kSbLineDown = 1,
  kSbPageUp = 2,
  kSbPageDown = 3,
  kSbThumbPosition = 4,
  kSbThumbTrack = 5,
  kSbTop = 6,
  kSbBottom = 7,
  kSbEndScroll = 8,
};

// Window styles of controls.
enum : uint32_t { kWsTabStop = 0x00010000, kWsGroup = 0x00020000, kWsBorder = 0x00800000, kWsHScroll = 0x00100000, kWsVScroll = 0x00200000 };

// The commands of the default and the cancel button.
enum : uint32_t { kIdOkCommand = 1, kIdCancelCommand = 2 };

// A control's notification: WM_COMMAND to its parent with the id in the low word of
// wParam, the code in the high word, and the control in lParam.
constexpr uint32_t CommandParam(uint32_t id, uint32_t code) { return (code << 16) | (id & 0xFFFFu); }

}  // namespace morven::platform
