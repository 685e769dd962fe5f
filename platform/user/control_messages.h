/*
 * Names the message numbers, notification codes and style bits of the standard controls, for the
 * control procedures and for the programs that send them. Message numbers are compared with a
 * Message's number. Notification codes ride in the high word of WM_COMMAND's wParam through
 * CommandParam, which puts the control id, cut to 16 bits, in the low word: id 0x1234 with
 * kEnChange gives 0x03001234. Style constants are tested against the low word of a control's
 * style, and type codes are tested only after masking.
 */
#pragma once
// The numbers of the standard controls: their messages, notification codes and style
// bits. They are Windows' own values, written once here; programs send them by number.
#include <cstdint>

namespace morven::platform {

// Buttons.
constexpr uint32_t kBmGetCheck = 0x00F0;
// The check state comes in wParam; a three-state box keeps 0 to 2 and any other checkable button 0
// or 1.
constexpr uint32_t kBmSetCheck = 0x00F1;
constexpr uint32_t kBmGetState = 0x00F2;
// Goes the same way as a person's click, so a disabled button ignores it.
constexpr uint32_t kBmClick = 0x00F5;
// Posted after every click on an enabled button that is not a group box, push buttons included.
constexpr uint32_t kBnClicked = 0;
// The button types are numbers in the low four bits, not flags: kBsAutoRadioButton (0x9) shares
// bit 0x1 with kBsDefPushButton, so a type is told by comparing style & kBsTypeMask for equality,
// never by a single bit test.
constexpr uint32_t kBsPushButton = 0x0;
constexpr uint32_t kBsDefPushButton = 0x1;
constexpr uint32_t kBsCheckBox = 0x2;
constexpr uint32_t kBsAutoCheckBox = 0x3;
constexpr uint32_t kBsRadioButton = 0x4;
constexpr uint32_t kBs3State = 0x5;
constexpr uint32_t kBsAuto3State = 0x6;
constexpr uint32_t kBsGroupBox = 0x7;
constexpr uint32_t kBsAutoRadioButton = 0x9;
constexpr uint32_t kBsTypeMask = 0xF;

// Statics.
constexpr uint32_t kSsIcon = 0x3;
constexpr uint32_t kSsTypeMask = 0x1F;

// Edit fields.
constexpr uint32_t kEmGetSel = 0x00B0;
constexpr uint32_t kEmSetSel = 0x00B1;
constexpr uint32_t kEmGetLineCount = 0x00BA;
constexpr uint32_t kEmLineIndex = 0x00BB;
constexpr uint32_t kEmLineLength = 0x00C1;
constexpr uint32_t kEmReplaceSel = 0x00C2;
constexpr uint32_t kEmGetLine = 0x00C4;
constexpr uint32_t kEmLimitText = 0x00C5;
// An edit field posts kEnUpdate and then kEnChange after each change of its contents; the focus
// codes follow WM_SETFOCUS and WM_KILLFOCUS.
constexpr uint32_t kEnSetFocus = 0x0100;
constexpr uint32_t kEnKillFocus = 0x0200;
constexpr uint32_t kEnChange = 0x0300;
constexpr uint32_t kEnUpdate = 0x0400;
// Read from the low word of the style, next to the window styles in the high word.
constexpr uint32_t kEsMultiLine = 0x0004;
constexpr uint32_t kEsPassword = 0x0020;
constexpr uint32_t kEsAutoVScroll = 0x0040;
constexpr uint32_t kEsAutoHScroll = 0x0080;
constexpr uint32_t kEsNoHideSel = 0x0100;
constexpr uint32_t kEsWantReturn = 0x1000;

// List boxes.
constexpr uint32_t kLbAddString = 0x0180;
constexpr uint32_t kLbInsertString = 0x0181;
constexpr uint32_t kLbDeleteString = 0x0182;
constexpr uint32_t kLbResetContent = 0x0184;
constexpr uint32_t kLbSetCurSel = 0x0186;
constexpr uint32_t kLbGetCurSel = 0x0188;
constexpr uint32_t kLbGetText = 0x0189;
constexpr uint32_t kLbGetTextLen = 0x018A;
constexpr uint32_t kLbGetCount = 0x018B;
constexpr uint32_t kLbSelectString = 0x018C;
constexpr uint32_t kLbFindString = 0x018F;
constexpr uint32_t kLbSetHorizontalExtent = 0x0194;
constexpr uint32_t kLbFindStringExact = 0x01A2;
// Posted only when a click or key moves the selection to a different item; a double click posts
// kLbnDblClk after it.
constexpr uint32_t kLbnSelChange = 1;
constexpr uint32_t kLbnDblClk = 2;
constexpr uint32_t kLbsNotify = 0x0001;
constexpr uint32_t kLbsSort = 0x0002;
constexpr uint32_t kLbsHasStrings = 0x0040;
constexpr uint32_t kLbsUseTabStops = 0x0080;
constexpr uint32_t kLbsNoIntegralHeight = 0x0100;
// Signed, because the item functions return it in place of a non-negative index or count.
constexpr int32_t kLbErr = -1;

// Combo boxes.
constexpr uint32_t kCbAddString = 0x0143;
constexpr uint32_t kCbDeleteString = 0x0144;
constexpr uint32_t kCbGetCount = 0x0146;
constexpr uint32_t kCbGetCurSel = 0x0147;
constexpr uint32_t kCbGetLbText = 0x0148;
constexpr uint32_t kCbGetLbTextLen = 0x0149;
constexpr uint32_t kCbInsertString = 0x014A;
constexpr uint32_t kCbResetContent = 0x014B;
constexpr uint32_t kCbFindString = 0x014C;
constexpr uint32_t kCbSelectString = 0x014D;
constexpr uint32_t kCbSetCurSel = 0x014E;
constexpr uint32_t kCbShowDropDown = 0x014F;
constexpr uint32_t kCbGetDroppedState = 0x0157;
constexpr uint32_t kCbFindStringExact = 0x0158;
// Also the answer a drop-down list gives to WM_SETTEXT, which it refuses.
constexpr int32_t kCbErr = -1;
constexpr uint32_t kCbnSelChange = 1;
constexpr uint32_t kCbnDblClk = 2;
constexpr uint32_t kCbnDropDown = 7;
constexpr uint32_t kCbsDropDownList = 0x0003;
// Makes adding an item insert it in sorted order rather than append it.
constexpr uint32_t kCbsSort = 0x0100;
constexpr uint32_t kCbsHasStrings = 0x0200;

// Scroll bars.
constexpr uint32_t kSbmSetPos = 0x00E0;
constexpr uint32_t kSbmGetPos = 0x00E1;
constexpr uint32_t kSbmSetRange = 0x00E2;
constexpr uint32_t kSbmGetRange = 0x00E3;
constexpr uint32_t kSbmSetRangeRedraw = 0x00E6;
constexpr uint32_t kSbsVert = 0x0001;
// Request codes of WM_HSCROLL and WM_VSCROLL.
constexpr uint32_t kSbLineUp = 0;
constexpr uint32_t kSbLineDown = 1;
constexpr uint32_t kSbPageUp = 2;
constexpr uint32_t kSbPageDown = 3;
constexpr uint32_t kSbThumbPosition = 4;
constexpr uint32_t kSbThumbTrack = 5;
constexpr uint32_t kSbTop = 6;
constexpr uint32_t kSbBottom = 7;
constexpr uint32_t kSbEndScroll = 8;

// Window styles of controls.
constexpr uint32_t kWsTabStop = 0x00010000;
// Marks the first control of a group; the siblings up to the next control with it form the group
// whose auto radio buttons exclude one another.
constexpr uint32_t kWsGroup = 0x00020000;
constexpr uint32_t kWsBorder = 0x00800000;
constexpr uint32_t kWsHScroll = 0x00100000;
constexpr uint32_t kWsVScroll = 0x00200000;

// The commands of the default and the cancel button.
constexpr uint32_t kIdOkCommand = 1;
constexpr uint32_t kIdCancelCommand = 2;

// A control's notification: WM_COMMAND to its parent with the id in the low word of
// wParam, the code in the high word, and the control in lParam.
constexpr uint32_t CommandParam(uint32_t id, uint32_t code) { return (code << 16) | (id & 0xFFFFu); }

}  // namespace morven::platform
