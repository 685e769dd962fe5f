/*
 * Builds the runtime's built-in icons, system icons and mouse pointers from character art compiled
 * into the program. Each picture is an array of strings whose characters are codes of kColourKey
 * or the transparent '.'. Static asserts check at compile time that every row has the right length
 * and uses only known characters. Lookups go by name through SameName, by 1-based number among the
 * icons, or by 0-based index among the system icons. Each hit is rendered anew by Render into an
 * IconPicture, so callers own what they get. Only constant tables are kept.
 */
#include "platform/gdi/pictures/runtime_icons.h"

#include <array>

#include "platform/codepage.h"

namespace morven::platform {
namespace {

// A picture as 32 rows of 32 characters, each a colour of kColourKey; '.' lets the
// background show (mask 1, colour 0).
struct Art {
  // Compared with the caller's name by SameName; FindByName returns the first entry of a table
  // whose name matches.
  std::string_view name;
  // A std::array of views: a picture given fewer rows leaves the rest as empty views, which
  // WellFormed rejects. More rows than kRuntimeIconSize do not compile, so every picture ends up
  // with exactly that many rows.
  std::array<std::string_view, kRuntimeIconSize> rows;
  // Pixel coordinates of a pointer's hot spot from the top-left corner; icons leave both at 0, and
  // Render copies them unchanged.
  int32_t hot_x = 0;
  int32_t hot_y = 0;
};

// One art character and the picture colour it stands for.
struct KeyEntry {
  // Compared as a plain byte, so case matters: 'B' and 'b' are different colours.
  char code;
  // Already in PixelPicture's 0x00RRGGBB order, so Render stores it as it is without
  // RgbFromColorValue; 'o' gives 0xFF8000 straight into pixels.
  uint32_t rgb;
};

// InKey and KeyColour scan this table from the front, so a code listed twice would always resolve
// to its first entry. The transparent character is deliberately absent, which is why InKey tests
// it separately.
constexpr KeyEntry kColourKey[] = {
    {'K', 0x000000}, {'W', 0xFFFFFF}, {'s', 0xC0C0C0}, {'d', 0x808080},  // black, white, silver, grey
    {'R', 0xFF0000}, {'r', 0x800000}, {'G', 0x00FF00}, {'g', 0x008000},  // red, dark red, green, dark green
    {'B', 0x0000FF}, {'b', 0x000080}, {'Y', 0xFFFF00}, {'y', 0x808000},  // blue, navy, yellow, olive
    {'C', 0x00FFFF}, {'c', 0x008080}, {'M', 0xFF00FF}, {'m', 0x800080},  // cyan, teal, magenta, purple
    {'n', 0x804000}, {'o', 0xFF8000},                                    // brown, orange
};
// Not in kColourKey, so KeyColour gives 0 for it. Render pairs that 0 with mask 1, and
// DrawIconPicture then XORs the target with 0, leaving the background exactly as it was.
constexpr char kTransparent = '.';

// The order here is the numbering used by RuntimeIconByNumber and the order of RuntimeIconNames.
// Inserting or moving an entry renumbers every entry after it, and adding one also needs the count
// in the static_assert below raised.
constexpr Art kIcons[] = {
    // the letter A
    {"A",
     {{
         "................................", "................................", "............bbbbbbbb............",
         "...........bbBBBBBBbb...........", "...........bBBBBBBBBb...........", "...........bBBBBBBBBb...........",
         "..........bbBBBBBBBBbb..........", "..........bBBBBBBBBBBb..........", "..........bBBBBBBBBBBb..........",
         ".........bbBBBBBBBBBBbb.........", ".........bBBBBBBBBBBBBb.........", ".........bBBBBBbbBBBBBb.........",
         "........bbBBBBBbbBBBBBbb........", "........bBBBBBBbbBBBBBBb........", "........bBBBBBbbbbBBBBBb........",
         ".......bbBBBBBb..bBBBBBbb.......", ".......bBBBBBBb..bBBBBBBb.......", ".......bBBBBBbb..bbBBBBBb.......",
         "......bbBBBBBbbbbbbBBBBBbb......", "......bBBBBBBBBBBBBBBBBBBb......", "......bBBBBBBBBBBBBBBBBBBb......",
         ".....bbBBBBBBBBBBBBBBBBBBbb.....", ".....bBBBBBBBBBBBBBBBBBBBBb.....", ".....bBBBBBBbbbbbbbbBBBBBBb.....",
         "....bbBBBBBbb......bbBBBBBbb....", "....bBBBBBBb........bBBBBBBb....", "....bBBBBBBb........bBBBBBBb....",
         "...bbBBBBBbb........bbBBBBBbb...", "...bBBBBBBb..........bBBBBBBb...", "...bbbbbbbb..........bbbbbbbb...",
         "................................", "................................",
     }}},
    // a tree
    {"BAUM",
     {{
         "............KKKKKKKK............", "..........KKKggggggKKK..........", "........KKKggggggggggKKK........",
         ".......KKggggggggggggggKK.......", ".......KggggggggggggggggK.......", "......KKgggGGGGgggggggggKK......",
         "......KgggGGGGGGgggggggggK......", ".....KKgggGGGGGGgggggggggKK.....", ".....KggggGGGGGGggggggggggK.....",
         ".....KggggGGGGGGggggggggggK.....", ".....KgggggGGGGgggGGggggggK.....", ".....KgggggggggggGGGGgggggK.....",
         ".....KgggggggggggGGGGgggggK.....", ".....KggggGGggggggGGggggggK.....", ".....KgggGGGGgggggggggggggK.....",
         ".....KgggGGGGgggggggggggggK.....", ".....KKgggGGgggggggggggggKK.....", "......KggggggggggggggggggK......",
         "......KKggggggggggggggggKK......", ".......KKKggggggggggggKKK.......", ".........KKKKggggggKKKK.........",
         "............KKnnnnKK............", ".............KnnnnK.............", ".............KnnnnK.............",
         ".............KnnnnK.............", ".............KnnnnK.............", ".............KnnnnK.............",
         ".............KnnnnK.............", "..........KKKKnnnnKKKK..........", "..........KnnnnnnnnnnK..........",
         "..........KnnnnnnnnnnK..........", "..........KKKKKKKKKKKK..........",
     }}},
    // a computer
    {"COMPUTER",
     {{
         "................................", "................................", "................................",
         "...KKKKKKKKKKKKKKKKKKKKKKKKKK...", "...KssssssssssssssssssssssssK...", "...KsddddddddddddddddddddddsK...",
         "...KsdbbbbbbbbbbbbbbbbbbbbdsK...", "...KsdbbbbbbbbbbbbbbbbbbbbdsK...", "...KsdbbCCCCCCCCbbbbbbbbbbdsK...",
         "...KsdbbbbbbbbbbbbbbbbbbbbdsK...", "...KsdbbCCCCCCCCCCCCbbbbbbdsK...", "...KsdbbbbbbbbbbbbbbbbbbbbdsK...",
         "...KsdbbCCCCCCbbbbbbbbbbbbdsK...", "...KsdbbbbbbbbbbbbbbbbbbbbdsK...", "...KsdbbbbbbbbbbbbbbbbbbbbdsK...",
         "...KsdbbbbbbbbbbbbbbbbbbbbdsK...", "...KsdbbbbbbbbbbbbbbbbbbbbdsK...", "...KsdbbbbbbbbbbbbbbbbbbbbdsK...",
         "...KsdbbbbbbbbbbbbbbbbbbbbdsK...", "...KsddddddddddddddddddddddsK...", "...KssssssssssssssssssssssssK...",
         "...KKKKKKKKKKKKKKKKKKKKKKKKKK...", ".............dddddd.............", ".............dddddd.............",
         ".........KKKKKKKKKKKKKK.........", ".........KKKKKKKKKKKKKK.........", "................................",
         "..KKKKKKKKKKKKKKKKKKKKKKKKKKKK..", "..KsdssdssdssdssdssdssdssdsssK..", "..KssdssdssdssdssdssdssdssdssK..",
         "..KKKKKKKKKKKKKKKKKKKKKKKKKKKK..", "................................",
     }}},
    // a command prompt
    {"DOS",
     {{
         "................................", "................................", "................................",
         ".dddddddddddddddddddddddddddddd.", ".dbbbbbbbbbbbbbbbbbbbbbbbbssssd.", ".dbbbbbbbbbbbbbbbbbbbbbbbbssssd.",
         ".dbbbbbbbbbbbbbbbbbbbbbbbbssssd.", ".dbbbbbbbbbbbbbbbbbbbbbbbbbbbbd.", ".dKKKKKKKKKKKKKKKKKKKKKKKKKKKKd.",
         ".dKKKKKKKKKKKKKKKKKKKKKKKKKKKKd.", ".dKKKKKKKKKKKKKKKKKKKKKKKKKKKKd.", ".dKKssKKKsKKKsKKKKKKKKKKKKKKKKd.",
         ".dKsKKKsKsKKKKsKKKKKKKKKKKKKKKd.", ".dKsKKKKKKsKKKKsKKKKKKKKKKKKKKd.", ".dKsKKKsKKKsKKsKKKKKKKKKKKKKKKd.",
         ".dKKssKKKKKsKsKKKKKWWWKKKKKKKKd.", ".dKKKKKKKKKKKKKKKKKKKKKKKKKKKKd.", ".dKKKKKKKKKKKKKKKKKKKKKKKKKKKKd.",
         ".dKKKKKKKKKKKKKKKKKKKKKKKKKKKKd.", ".dKKKKKKKKKKKKKKKKKKKKKKKKKKKKd.", ".dKKKKKKKKKKKKKKKKKKKKKKKKKKKKd.",
         ".dKKKKKKKKKKKKKKKKKKKKKKKKKKKKd.", ".dKKKKKKKKKKKKKKKKKKKKKKKKKKKKd.", ".dKKKKKKKKKKKKKKKKKKKKKKKKKKKKd.",
         ".dKKKKKKKKKKKKKKKKKKKKKKKKKKKKd.", ".dKKKKKKKKKKKKKKKKKKKKKKKKKKKKd.", ".dKKKKKKKKKKKKKKKKKKKKKKKKKKKKd.",
         ".dKKKKKKKKKKKKKKKKKKKKKKKKKKKKd.", ".dddddddddddddddddddddddddddddd.", "................................",
         "................................", "................................",
     }}},
    // a printer
    {"DRUCKER",
     {{
         "................................", ".......KKKKKKKKKKKKKKKKKK.......", ".......KKKKKKKKKKKKKKKKKK.......",
         ".......KKWWWWWWWWWWWWWWKK.......", ".......KKWWWWWWWWWWWWWWKK.......", ".......KKWddddddddddddWKK.......",
         ".......KKWWWWWWWWWWWWWWKK.......", ".......KKWddddddddddddWKK.......", ".......KKWWWWWWWWWWWWWWKK.......",
         ".......KKWddddddddddddWKK.......", ".......KKWWWWWWWWWWWWWWKK.......", ".KKKKKKKKWWWWWWWWWWWWWWKKKKKKK..",
         ".KsssssssssssssssssssssssssssK..", ".KWWWWWWWWWWWWWWWWWWWWWWWWWWWW..", ".KWWWWWWWWWWWWWWWWWWWWWWWWWWWW..",
         ".KsssssssssssssssssssssssGGssK..", ".KsssssssssssssssssssssssGGssK..", "KKsssssssssssssssssssssssssssKK.",
         "KsssssssssssssssssssssssssssssK.", "KsssssssssssssssssssssssssssssK.", "KsssddddddddddddddddddddddddssK.",
         "KsssddddddddddddddddddddddddssK.", "KsssssKKKKKKKKKKKKKKKKKKKKssssK.", "KsssssKWWWWWWWWWWWWWWWWWWKssssK.",
         "KKKKKKKWWWWWWWWWWWWWWWWWWKKKKKK.", "......KWbbbbbbbbbbbbbbbbWK......", "......KWWWWWWWWWWWWWWWWWWK......",
         "......KWbbbbbbbbbbbbbbbbWK......", "......KWWWWWWWWWWWWWWWWWWK......", "......KKKKKKKKKKKKKKKKKKKK......",
         "................................", "................................",
     }}},
    // paper and a pencil
    {"EDITOR",
     {{
         "................................", "................................", "...KKKKKKKKKKKKKKKKKKKK...YYY...",
         "...KWWWWWWWWWWWWWWWWWWK..YYRR...", "...KWWWWWWWWWWWWWWWWWWK..YYRRR..", "...KWWWWWWWWWWWWWWWWWWK.YYYyRRR.",
         "...KWWddddddddddWWWWWWKYYYYy.RR.", "...KWWWWWWWWWWWWWWWWWWKYYYy.....", "...KWWWWWWWWWWWWWWWWWWYYYy......",
         "...KWWddddddddddddddWYYYyY......", "...KWWWWWWWWWWWWWWWWYYYYy.......", "...KWWWWWWWWWWWWWWWWYYYy........",
         "...KWWddddddddddWWWYYYy.........", "...KWWWWWWWWWWWWWWYYYYy.........", "...KWWWWWWWWWWWWWWYYYyK.........",
         "...KWWdddddddddddYYYyWK.........", "...KWWWWWWWWWWWWYYYYyWK.........", "...KWWWWWWWWWWWYYYYyWWK.........",
         "...KWWdddddddddYYYyWWWK.........", "...KWWWWWWWWWWYYYYyWWWK.........", "...KWWWWWWWWWYYYYyWWWWK.........",
         "...KWWdddddddYYYydddWWK.........", "...KWWWWWWWWYYYyWWWWWWK.........", "...KWWWWWWWWYYYyWWWWWWK.........",
         "...KWWddddddnnydWWWWWWK.........", "...KWWWWWWWWKnWWWWWWWWK.........", "...KWWWWWWWWWWWWWWWWWWK.........",
         "...KWWddddddddddddddWWK.........", "...KWWWWWWWWWWWWWWWWWWK.........", "...KKKKKKKKKKKKKKKKKKKK.........",
         "................................", "................................",
     }}},
    // a bucket
    {"EIMER",
     {{
         "............KKKKKKKK............", ".........KKKKKKKKKKKKKK.........", "........KKKKKKKKKKKKKKKK........",
         ".......KKKKKKKK..KKKKKKKK.......", "......KKKKKK........KKKKKK......", ".....KKKKKK..........KKKKKK.....",
         ".....KKKKK............KKKKK.....", ".....KKKK..............KKKK.....", "....KKKK................KKKK....",
         "....KKKK................KKKK....", "....KKKK................KKKK....", "...KKKKKKKKKKKKKKKKKKKKKKKKKKK..",
         "...KdddddddddddddddddddddddddK..", "...KddcccccccccccccccccccccddK..", "...KdddddddddddddddddddddddddK..",
         "...KKssssssssssssssssssssssKKK..", "....KssssdssssssdssssssdsssK....", "....KssssdssssssdssssssdsssK....",
         "....KssssdssssssdssssssdsssK....", "....KsssssdsssssdssssssdsssK....", "....KsssssdsssssdssssssdsssK....",
         "....KKssssdsssssdssssssdssKK....", ".....KssssdsssssdsssssdsssK.....", ".....KssssdsssssdsssssdsssK.....",
         ".....KssssdsssssdsssssdsssK.....", ".....KssssdsssssdsssssdsssK.....", ".....KsssssdssssdsssssdsssK.....",
         ".....KKssssdssssdsssssdssKK.....", "......KssssdssssdsssssdssK......", "......KssssssssssssssssssK......",
         "......KKKKKKKKKKKKKKKKKKKK......", "................................",
     }}},
    // an ice crystal
    {"EIS",
     {{
         "................................", "................................", "................................",
         "................cc..............", "..............C.ccC.............", "...............CcC..............",
         ".............C..Cc.C............", "..............C.ccC.............", ".......C.C.....CcC.....C.C......",
         ".....ccC.C......Cc.....C.C......", ".....ccCc.C.....cc....C..C.cc...", "......CCccC.....cc....C..CCcc...",
         "....CC..cCCc....cc....CCcccCC...", "........Cccccc..cc...cccCc......", "......CC...cccWWWW.ccccc.CC.....",
         ".............cWWWWcccc..........", "..............WWWWcc............", "..............WWWWcc............",
         "......CC....ccccccccc....CC.....", "........C.ccccc.cc.cccc.C.......", "....CC..cCCcc...cc..ccCCc..CC...",
         "......CCccC.....cc....CccCC.....", ".....ccCc.C.....cc....C.cCcc....", ".....ccC.C......Cc.....C.Cccc...",
         ".......C.C.....CcC.....C.C.cc...", "..............C.ccC.............", ".............C..Cc.C............",
         "...............CcC..............", "..............C.ccC.............", "................cc..............",
         "................cc..............", "................................",
     }}},
    // a file
    {"FILEICON",
     {{
         "................................", ".....KKKKKKKKKKKKKKKK...........", ".....KWWWWWWWWWWWWWWKK..........",
         ".....KWWWWWWWWWWWWWWKKK.........", ".....KWWWWWWWWWWWWWWKsKK........", ".....KWWWWWWWWWWWWWWKssKK.......",
         ".....KWWWWWWWWWWWWWWKsssKK......", ".....KWWWWWWWWWWWWWWKssssKK.....", ".....KWWWWWWWWWWWWWWKsssssKK....",
         ".....KWWWWWWWWWWWWWWKKKKKKKK....", ".....KWWWWWWWWWWWWWWWWWWWWWK....", ".....KWWWWWWWWWWWWWWWWWWWWWK....",
         ".....KWWWWWWWWWWWWWWWWWWWWWK....", ".....KWWWWWWWWWWWWWWWWWWWWWK....", ".....KWWWBBBBBBBBBBBBBBBWWWK....",
         ".....KWWWBBBBBBBBBBBBBBBWWWK....", ".....KWWWBBBBBBBBBBBBBBBWWWK....", ".....KWWWWWWWWWWWWWWWWWWWWWK....",
         ".....KWWWWWWWWWWWWWWWWWWWWWK....", ".....KWWWWWWWWWWWWWWWWWWWWWK....", ".....KWWWgggggggggggggggWWWK....",
         ".....KWWWgggggggggggggggWWWK....", ".....KWWWgggggggggggggggWWWK....", ".....KWWWWWWWWWWWWWWWWWWWWWK....",
         ".....KWWWWWWWWWWWWWWWWWWWWWK....", ".....KWWWWWWWWWWWWWWWWWWWWWK....", ".....KWWWRRRRRRRRRWWWWWWWWWK....",
         ".....KWWWRRRRRRRRRWWWWWWWWWK....", ".....KWWWWWWWWWWWWWWWWWWWWWK....", ".....KWWWWWWWWWWWWWWWWWWWWWK....",
         ".....KKKKKKKKKKKKKKKKKKKKKKK....", "................................",
     }}},
    // a face
    {"GESICHT",
     {{
         "................................", "..............KKKK..............", "..........KKKKKKKKKKKK..........",
         "........KKKYYYYYYYYYYKKK........", ".......KKYYYYYYYYYYYYYYKK.......", "......KKYYYYYYYYYYYYYYYYKK......",
         ".....KKYYYYYYYYYYYYYYYYYYKK.....", "....KKYYYYYYYYYYYYYYYYYYYYKK....", "...KKYYYYYYYYYYYYYYYYYYYYYYKK...",
         "...KYYYYYYKKYYYYYYYYKKYYYYYYK...", "..KKYYYYYKWKKYYYYYYKWKKYYYYYKK..", "..KYYYYYYKKKKYYYYYYKKKKYYYYYYK..",
         "..KYYYYYYKKKKYYYYYYKKKKYYYYYYK..", "..KYYYYYYKKKKYYYYYYKKKKYYYYYYK..", ".KKYYYYYYYKKYYYYYYYYKKYYYYYYYKK.",
         ".KKYYYYYYYYYYYYYYYYYYYYYYYYYYKK.", ".KKYYYYYYYYYYYYYYYYYYYYYYYYYYKK.", ".KKYYYYYYYYYYYYYYYYYYYYYYYYYYKK.",
         "..KYYYYYYYYYYYYYYYYYYYYYYYYYYK..", "..KYYYYYKYYYYYYYYYYYYYYYKYYYYK..", "..KYYYYYKKYYYYYYYYYYYYYKKYYYYK..",
         "..KKYYYYYKKKYYYYYYYYYKKKYYYYKK..", "...KYYYYYYKKKKYYYYYKKKKYYYYYK...", "...KKYYYYYYYKKKKKKKKKYYYYYYKK...",
         "....KKYYYYYYYYKKKKKYYYYYYYKK....", ".....KKYYYYYYYYYYYYYYYYYYKK.....", "......KKYYYYYYYYYYYYYYYYKK......",
         ".......KKYYYYYYYYYYYYYYKK.......", "........KKKYYYYYYYYYYKKK........", "..........KKKKKKKKKKKK..........",
         "..............KKKK..............", "................................",
     }}},
    // a push button, up
    {"KNOPF1",
     {{
         "................................", "................................", "................................",
         "................................", "................................", "KKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKK",
         "KWWWWWWWWWWWWWWWWWWWWWWWWWWWWWdK", "KWsssssssssssssssssssssssssssddK", "KWsssssssssssssssssssssssssssddK",
         "KWsssssssssssssssssssssssssssddK", "KWsssssssssssssssssssssssssssddK", "KWssssssssssssggggsssssssssssddK",
         "KWssssssssssggGGGGggsssssssssddK", "KWssssssssssgGGGGGGgsssssssssddK", "KWsssssssssgGGGGGGGGgssssssssddK",
         "KWsssssssssgGGGGGGGGgssssssssddK", "KWsssssssssgGGGGGGGGgssssssssddK", "KWsssssssssgGGGGGGGGgssssssssddK",
         "KWssssssssssgGGGGGGgsssssssssddK", "KWssssssssssggGGGGggsssssssssddK", "KWssssssssssssggggsssssssssssddK",
         "KWsssssssssssssssssssssssssssddK", "KWsssssssssssssssssssssssssssddK", "KWsssssssssssssssssssssssssssddK",
         "KWdddddddddddddddddddddddddddddK", "KddddddddddddddddddddddddddddddK", "KKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKK",
         "................................", "................................", "................................",
         "................................", "................................",
     }}},
    // a push button, pressed
    {"KNOPF2",
     {{
         "................................", "................................", "................................",
         "................................", "................................", "KKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKK",
         "KdddddddddddddddddddddddddddddWK", "KdssssssssssssssssssssssssssssWK", "KdssssssssssssssssssssssssssssWK",
         "KdssssssssssssssssssssssssssssWK", "KdssssssssssssssssssssssssssssWK", "KdssssssssssssssssssssssssssssWK",
         "KdsssssssssssssrrrrsssssssssssWK", "KdsssssssssssrrRRRRrrsssssssssWK", "KdsssssssssssrRRRRRRrsssssssssWK",
         "KdssssssssssrRRRRRRRRrssssssssWK", "KdssssssssssrRRRRRRRRrssssssssWK", "KdssssssssssrRRRRRRRRrssssssssWK",
         "KdssssssssssrRRRRRRRRrssssssssWK", "KdsssssssssssrRRRRRRrsssssssssWK", "KdsssssssssssrrRRRRrrsssssssssWK",
         "KdsssssssssssssrrrrsssssssssssWK", "KdssssssssssssssssssssssssssssWK", "KdssssssssssssssssssssssssssssWK",
         "KdssssssssssssssssssssssssssssWK", "KWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWK", "KKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKK",
         "................................", "................................", "................................",
         "................................", "................................",
     }}},
    // a waste bin
    {"MUELL",
     {{
         "................................", "...........KKKKKKKKKK...........", "...........KddddddddK...........",
         "...........KddKKKKddK...........", "...KKKKKKKKKddddddddKKKKKKKKK...", "...KssssssssssssssssssssssssK...",
         "...KssssssssssssssssssssssssK...", "...KssssssssssssssssssssssssK...", "...KddddddddddddddddddddddddK...",
         "...KKKssssssssssssssssssssKKK...", ".....KssssssssssssssssssssK.....", ".....KssssdsssdsssdsssdsssK.....",
         ".....KssssdsssdsssdsssdsssK.....", ".....KssssdsssdsssdsssdsssK.....", ".....KKsssdsssdsssdsssdssKK.....",
         "......KsssdsssdsssdsssdssK......", "......KssssdssdsssdsssdssK......", "......KssssdssdsssdsssdssK......",
         "......KssssdssdsssdsssdssK......", "......KssssdssdsssdsssdssK......", "......KssssdsssdssdssdsssK......",
         "......KssssdsssdssdssdsssK......", "......KssssdsssdssdssdsssK......", "......KssssdsssdssdssdsssK......",
         "......KsssssdssdssdssdsssK......", "......KKssssdssdssdssdssKK......", ".......KssssdssdssdssdssK.......",
         ".......KssssdssdssdssdssK.......", ".......KssssdssdssdssdssK.......", ".......KssssssssssssssssK.......",
         ".......KKKKKKKKKKKKKKKKKK.......", "................................",
     }}},
    // a coin
    {"MUENZE",
     {{
         "................................", "..............KKKK..............", "..........KKKKyyyyKKKK..........",
         "........KKKyYYYYYYYyyKKK........", ".......KKyYYYYYYYYYYYyyKK.......", "......KyYYYYYYYYYYYYYYYyyK......",
         ".....KyYYYYYyyyyyyyyYYYYyyK.....", "....KyYYYYyyYYYYYYYYyyYYYyyK....", "...KKYYYYyYYYYYYYYYYYYyYYYyKK...",
         "...KyYYYyYYYYYYYYYYYYYYyYYyyK...", "..KKYYYyYYYYYYYYYYYYYYYYyYYyKK..", "..KyYYYyYYYYYYYyyYYYYYYYyYYyyK..",
         "..KYYYyYYYYYYYYyyYYYYYYYYyYYyK..", "..KYYYyYYYYYYyyyyYYYYYYYYyYYyK..", ".KyYYYyYYYYYYyyyyYYYYYYYYyYYyyK.",
         ".KyYYYyYYYYYYYYyyYYYYYYYYyYYyyK.", ".KyYYYyYYYYYYYYyyYYYYYYYYyYYyyK.", ".KyYYYyYYYYYYYYyyYYYYYYYYyYYyyK.",
         "..KYYYyYYYYYYYYyyYYYYYYYYyYYyK..", "..KyYYyYYYYYYyyyyyyYYYYYYyYyyK..", "..KyYYYyYYYYYyyyyyyYYYYYyYYyyK..",
         "..KKyYYyYYYYYYYYYYYYYYYYyYyyKK..", "...KyYYYyYYYYYYYYYYYYYYyYYyyK...", "...KKyYYYyYYYYYYYYYYYYyYYyyKK...",
         "....KyyYYYyyYYYYYYYYyyYYyyyK....", ".....KyyYYYYyyyyyyyyYYYyyyK.....", "......KyyyYYYYYYYYYYYyyyyK......",
         ".......KKyyyYYYYYYYyyyyKK.......", "........KKKyyyyyyyyyyKKK........", "..........KKKKyyyyKKKK..........",
         "..............KKKK..............", "................................",
     }}},
    // the MORVEN sign (also the windows' icon)
    {"MORVEN",
     {{
         "..KKKKKKKKKKKKKKKKKKKKKKKKKKKK..", ".KKmmmmmmmmmmmmmmmmmmmmmmmmmmKK.", "KKmmmmmmmmmmmmmmmmmmmmmmmmmmmmKK",
         "KmmMMMMMMMMMMMMMMMMMMMMMMMMMMmmK", "KmmMMMMMMMMMMMMMMMMMMMMMMMMMMmmK", "KmmMMmmmmmmmmmmmmmmmmmmmmmmmmmmK",
         "KmmMMmmmmmmmmmmmmmmmmmmmmmmmmmmK", "KmmMMmWWWWmmmmmmmmmmmmWWWWmmmmmK", "KmmMMmWWWWWmmmmmmmmmmWWWWWmmmmmK",
         "KmmMMmWWWWWWmmmmmmmmWWWWWWmmmmmK", "KmmMMmWWWWWWmmmmmmmmWWWWWWmmmmmK", "KmmMMmWWWWWWWmmmmmmWWWWWWWmmmmmK",
         "KmmMMmWWWWWWWWmmmmWWWWWWWWmmmmmK", "KmmMMmWWWWWWWWmmmmWWWWWWWWmmmmmK", "KmmMMmWWWWWWWWWmmWWWWWWWWWmmmmmK",
         "KmmMMmWWWWmWWWWWWWWWWmWWWWmmmmmK", "KmmMMmWWWWmmWWWWWWWWmmWWWWmmmmmK", "KmmMMmWWWWmmmWWWWWWmmmWWWWmmmmmK",
         "KmmMMmWWWWmmmWWWWWWmmmWWWWmmmmmK", "KmmMMmWWWWmmmmWWWWmmmmWWWWmmmmmK", "KmmMMmWWWWmmmmmWWmmmmmWWWWmmmmmK",
         "KmmMMmWWWWmmmmmmmmmmmmWWWWmmmmmK", "KmmMMmWWWWmmmmmmmmmmmmWWWWmmmmmK", "KmmMMmWWWWmmmmmmmmmmmmWWWWmmmmmK",
         "KmmMMmWWWWmmmmmmmmmmmmWWWWmmmmmK", "KmmMMmmmmmmmmmmmmmmmmmmmmmmmmmmK", "KmmMMmmmmmmmmmmmmmmmmmmmmmmmmmmK",
         "KmmMMmYYYYYYYYYYYYYYYYYYYYYmmmmK", "KmmMMmmmmmmmmmmmmmmmmmmmmmmmmmmK", "KKmmmmmmmmmmmmmmmmmmmmmmmmmmmmKK",
         ".KKmmmmmmmmmmmmmmmmmmmmmmmmmmKK.", "..KKKKKKKKKKKKKKKKKKKKKKKKKKKK..",
     }}},
    // an hourglass
    {"SAND",
     {{
         ".....KKKKKKKKKKKKKKKKKKKKKK.....", ".....KnnnnnnnnnnnnnnnnnnnnK.....", ".....KnnnnnnnnnnnnnnnnnnnnK.....",
         ".....KnnnnnnnnnnnnnnnnnnnnK.....", ".....KKKKCCCCCCCCCCCCCCCKKK.....", ".......KKKCCCCCCCCCCCCCKKK......",
         "........KKCCCCCCCCCCCCCKK.......", "........KKKCCCCCCCCCCCKKK.......", ".........KKCCCCCCCCCCKKK........",
         ".........KKKYYYYYYYYYKKK........", "..........KKKYYYYYYYKKK.........", "...........KKYYYYYYCKK..........",
         "...........KKKYYYYCKKK..........", "............KKYYYYKKK...........", "............KKKYYCKKK...........",
         ".............KKCYKKK............", ".............KKKYKKK............", "............KKKCYCKK............",
         "............KCKCYCKKK...........", "...........KKKCCYCCKKK..........", "..........KKKCCYYCCCKK..........",
         "..........KCKCYYYCCCKKK.........", ".........KKKCYYYYYCCCKK.........", ".........KCKYYYYYYYCCKKK........",
         "........KKKYYYYYYYYYCCKKK.......", ".......KKKYYYYYYYYYYYCCKK.......", ".......KCKyyyyyyyyyyyyyKKK......",
         ".....KKKKKKKKKKKKKKKKKKKKKK.....", ".....KnnnnnnnnnnnnnnnnnnnnK.....", ".....KnnnnnnnnnnnnnnnnnnnnK.....",
         ".....KnnnnnnnnnnnnnnnnnnnnK.....", ".....KKKKKKKKKKKKKKKKKKKKKK.....",
     }}},
    // a stone
    {"STEIN",
     {{
         "................................", "................................", "................................",
         "................................", "................................", "............KKKKK...............",
         "...........KKdddKKKKKK..........", ".........KKKdddddddddKKK........", "........KKdddssssddddddKK.......",
         ".......KKdddsssssssdddddKK......", "......KKddssWWsssddddddddKK.....", ".....KKddsssssssddddddddddK.....",
         ".....KddddssssddddddddddddKK....", ".....KdddddddddddddddddddddKK...", "....KKdddddddddddddsddddddddKK..",
         "....KdddddddddddddddsddddddddK..", "....KdddddddddddddddsddddddddK..", "...KKddddddddddddddddsdddddddK..",
         "...KdddddddddddddddddsdddddKdK..", "...KddddddddddddddddddsdddKKdK..", "..KKddddddKddddddddddddddKKKdK..",
         "..KddddddddKKdddddddddddKKKdKK..", "..KddddddddddKKddddddddKKKKdK...", "..KKdddddddddddKddddddKKKKKdK...",
         "...KKddddddddddddddddKKKKKKdK...", "....KdddddddddddddddKKKKKdddK...", "....KKdddddddddddddKddddddKKK...",
         ".....KKddddddddddddddddKKKK.....", "......KKKKKKddddddddKKKK........", "...........KKKKKKKKKK...........",
         "................................", "................................",
     }}},
    // a page of text
    {"TEXT",
     {{
         "................................", "....KKKKKKKKKKKKKKKKKKKKKKKK....", "....KWWWWWWWWWWWWWWWWWWWWWWK....",
         "....KWWWWWWWWWWWWWWWWWWWWWWK....", "....KWWKKKKKKKKKKKKKKWWWWWWK....", "....KWWKKKKKKKKKKKKKKWWWWWWK....",
         "....KWWKKKKKKKKKKKKKKWWWWWWK....", "....KWWWWWWWWWWWWWWWWWWWWWWK....", "....KWWWWWWWWWWWWWWWWWWWWWWK....",
         "....KWWWWWWWWWWWWWWWWWWWWWWK....", "....KWWddddddddddddddddddWWK....", "....KWWWWWWWWWWWWWWWWWWWWWWK....",
         "....KWWddddddddddddddddWWWWK....", "....KWWWWWWWWWWWWWWWWWWWWWWK....", "....KWWddddddddddddddddddWWK....",
         "....KWWWWWWWWWWWWWWWWWWWWWWK....", "....KWWdddddddddddWWWWWWWWWK....", "....KWWWWWWWWWWWWWWWWWWWWWWK....",
         "....KWWWWWWWWWWWWWWWWWWWWWWK....", "....KWWWWWWWWWWWWWWWWWWWWWWK....", "....KWWdddddddddddddddddWWWK....",
         "....KWWWWWWWWWWWWWWWWWWWWWWK....", "....KWWddddddddddddddddddWWK....", "....KWWWWWWWWWWWWWWWWWWWWWWK....",
         "....KWWdddddddddddddddWWWWWK....", "....KWWWWWWWWWWWWWWWWWWWWWWK....", "....KWWddddddddddddddddddWWK....",
         "....KWWWWWWWWWWWWWWWWWWWWWWK....", "....KWWddddddWWWWWWWWWWWWWWK....", "....KWWWWWWWWWWWWWWWWWWWWWWK....",
         "....KKKKKKKKKKKKKKKKKKKKKKKK....", "................................",
     }}},
    // water
    {"WASSER",
     {{
         "................................", "................................", "................................",
         "............W...............W...", "..........WWCWW...........WWCWW.", ".........WCCCCCW.........WCCCCCW",
         "W.......WCCCCCCCW.......WCCCCCCC", "CW.....WCCCCCCCCCW.....WCCCCCCCC", "CCWW.WWCCCCC.CCCCCWW.WWCCCCC.CCC",
         "CCCCWCCCCC.....CCCCCWCCCCC.....C", "CCCCCCCCC.......CCCCCCCCC.......", ".CCCCCCC.C.......CCCCCCC.C......",
         "..CCCCCCCBCC......CCCCCCCBCC....", "....C.CBBBBBC.......C.CBBBBBC...", ".....CBBBBBBBC.......CBBBBBBBC..",
         "....CBBBBBBBBBC.....CBBBBBBBBBC.", "C.CCBBBBB.BBBBBCC.CCBBBBB.BBBBBC", "BCBBBBB.....BBBBBCBBBBB.....BBBB",
         "BBBBBB.......BBBBBBBBB.......BBB", "BBBBB.C.......BBBBBBB.C.......BB", "BBBBCCbCC......BBBBBCCbCC......B",
         ".B.CbbbbbC.......B.CbbbbbC......", "..CbbbbbbbC.......CbbbbbbbC.....", ".CbbbbbbbbbC.....CbbbbbbbbbC....",
         "Cbbbbb.bbbbbCC.CCbbbbb.bbbbbCC.C", "bbbb.....bbbbbCbbbbb.....bbbbbCb", "bbb.......bbbbbbbbb.......bbbbbb",
         "bb.........bbbbbbb.........bbbbb", "b...........bbbbb...........bbbb", "..............b...............b.",
         "................................", "................................",
     }}},
    // a road
    {"WEG",
     {{
         "................................", "................................", ".......................YYYY.....",
         "......................YYYYYY....", ".....................YYYYYYYY...", ".....................YYYYYYYY...",
         ".....................YYYYYYYY...", ".....................YYYYYYYY...", "......................YYYYYY....",
         ".......................YYYY.....", "................................", "................................",
         "GGGGGGGGGGGGGGsdddsGGGGGGGGGGGGG", "gggggggggggggsddWddsgggggggggggg", "ggggggggggggdsddWddsgggggggggggg",
         "ggggggggggggsdddWdddsggggggggggg", "gggggggggggsdddddddddsgggggggggg", "gggggggggggsdddddddddsgggggggggg",
         "ggggggggggsddddWWdddddsggggggggg", "gggggggggdsddddWWdddddsggggggggg", "gggggggggsdddddWWddddddsgggggggg",
         "ggggggggsddddddWWdddddddsggggggg", "ggggggggsdddddddddddddddsggggggg", "gggggggsdddddddddddddddddsgggggg",
         "ggggggsddddddddddddddddddgsggggg", "ggggggsddddddddWWWddddddddsggggg", "gggggsdddddddddWWWdddddddddsgggg",
         "gggggsdddddddddWWWdddddddddsgggg", "ggggsddddddddddWWWddddddddddsggg", "gggsdddddddddddWWWddddddddddgsgg",
         "gggsdddddddddddddddddddddddddsgg", "ggsdddddddddddddddddddddddddddsg",
     }}},
    // a window of four panes
    {"WINDOWS",
     {{
         "................................", "................................", "..KKKKKKKKKKKKKKKKKKKKKKKKKKKK..",
         "..KnnnnnnnnnnnnnnnnnnnnnnnnnnK..", "..KnKKKKKKKKKKKKKKKKKKKKKKKKnK..", "..KnKCCCCCCCCCCnnCCCCCCCCCCKnK..",
         "..KnKCCCCCCCCCCnnCCCCCCCCCCKnK..", "..KnKCCCCCCCWCCnnCCCCCCWCCCKnK..", "..KnKCCCCCCWCCCnnCCCCCWCCCCKnK..",
         "..KnKCCCCCWCCCCnnCCCCWCCCCCKnK..", "..KnKCCCCWCCCCCnnCCCWCCCCCCKnK..", "..KnKCCCWCCCCCCnnCCWCCCCCCCKnK..",
         "..KnKCCWCCCCCCCnnCWCCCCCCCCKnK..", "..KnKCCCCCCCCCCnnCCCCCCCCCCKnK..", "..KnKCCCCCCCCCCnnCCCCCCCCCCKnK..",
         "..KnKnnnnnnnnnnnnnnnnnnnnnnKnK..", "..KnKnnnnnnnnnnnnnnnnnnnnnnKnK..", "..KnKCCCCCCCCCCnnCCCCCCCCCCKnK..",
         "..KnKCCCCCCCWCCnnCCCCCCWCCCKnK..", "..KnKCCCCCCWCCCnnCCCCCWCCCCKnK..", "..KnKCCCCCWCCCCnnCCCCWCCCCCKnK..",
         "..KnKCCCCWCCCCCnnCCCWCCCCCCKnK..", "..KnKCCCWCCCCCCnnCCWCCCCCCCKnK..", "..KnKCCWCCCCCCCnnCWCCCCCCCCKnK..",
         "..KnKCCCCCCCCCCnnCCCCCCCCCCKnK..", "..KnKCCCCCCCCCCnnCCCCCCCCCCKnK..", "..KnKCCCCCCCCCCnnCCCCCCCCCCKnK..",
         "..KnKKKKKKKKKKKKKKKKKKKKKKKKnK..", "..KnnnnnnnnnnnnnnnnnnnnnnnnnnK..", "..KKKKKKKKKKKKKKKKKKKKKKKKKKKK..",
         "................................", "................................",
     }}},
};

// The system icons, 0..4.
constexpr Art kSystemIcons[] = {
    // 0: an application window
    {"APPLICATION",
     {{
         "................................", "................................", "................................",
         "..KKKKKKKKKKKKKKKKKKKKKKKKKKKK..", "..KbbbbbbbbbbbbbbbbbbbbbbKKKKK..", "..KbbbbbbbbbbbbbbbbbbbbbbKssKK..",
         "..KbbbbbbbbbbbbbbbbbbbbbbKssKK..", "..KbbbbbbbbbbbbbbbbbbbbbbKKKKK..", "..KbbbbbbbbbbbbbbbbbbbbbbbbbbK..",
         "..KWWWWWWWWWWWWWWWWWWWWWWWWWWK..", "..KWWWWWWWWWWWWWWWWWWWWWWWWWWK..", "..KWWddddddddddddddddddddddWWK..",
         "..KWWWWWWWWWWWWWWWWWWWWWWWWWWK..", "..KWWWWWWWWWWWWWWWWWWWWWWWWWWK..", "..KWWddddddddddddddddWWWWWWWWK..",
         "..KWWWWWWWWWWWWWWWWWWWWWWWWWWK..", "..KWWWWWWWWWWWWWWWWWWWWWWWWWWK..", "..KWWddddddddddddddddddddWWWWK..",
         "..KWWWWWWWWWWWWWWWWWWWWWWWWWWK..", "..KWWWWWWWWWWWWWWWWWWWWWWWWWWK..", "..KWWWWWWWWWWWWWWWWWWWWWWWWWWK..",
         "..KWWWWWWWWWWWWWWWWWWWWWWWWWWK..", "..KWWWWWWWWWWWWWWWWWWWWWWWWWWK..", "..KWWWWWWWWWWWWWWWWWWWWWWWWWWK..",
         "..KWWWWWWWWWWWWWWWWWWWWWWWWWWK..", "..KWWWWWWWWWWWWWWWWWWWWWWWWWWK..", "..KWWWWWWWWWWWWWWWWWWWWWWWWWWK..",
         "..KWWWWWWWWWWWWWWWWWWWWWWWWWWK..", "..KKKKKKKKKKKKKKKKKKKKKKKKKKKK..", "................................",
         "................................", "................................",
     }}},
    // 1: hand (a stop sign)
    {"HAND",
     {{
         "........KKKKKKKKKKKKKKK.........", ".......KKRRRRRRRRRRRRRKK........", "......KKRRRRRRRRRRRRRRRKK.......",
         ".....KKRRRRRRRRRRRRRRRRRKK......", "....KKRRRRRRRRRRRRRRRRRRRKK.....", "...KKRRRRRRRRRRRRRRRRRRRRRKK....",
         "..KKRRRRRRRRRRRRRRRRRRRRRRRKK...", ".KKRRRRRRRRRRRRRRRRRRRRRRRRRKK..", "KKRRRRRRRRRRRRRRRRRRRRRRRRRRRKK.",
         "KRRRRRRRRRRRRRRRRRRRRRRRRRRRRRKK", "KRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRK", "KRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRK",
         "KRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRK", "KRRRRRWWWWWWWWWWWWWWWWWWWWRRRRRK", "KRRRRRWWWWWWWWWWWWWWWWWWWWRRRRRK",
         "KRRRRRWWWWWWWWWWWWWWWWWWWWRRRRRK", "KRRRRRWWWWWWWWWWWWWWWWWWWWRRRRRK", "KRRRRRWWWWWWWWWWWWWWWWWWWWRRRRRK",
         "KRRRRRWWWWWWWWWWWWWWWWWWWWRRRRRK", "KRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRK", "KRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRK",
         "KRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRK", "KRRRRRRRRRRRRRRRRRRRRRRRRRRRRRKK", "KKRRRRRRRRRRRRRRRRRRRRRRRRRRRKK.",
         ".KKRRRRRRRRRRRRRRRRRRRRRRRRRKK..", "..KKRRRRRRRRRRRRRRRRRRRRRRRKK...", "...KKRRRRRRRRRRRRRRRRRRRRRKK....",
         "....KKRRRRRRRRRRRRRRRRRRRKK.....", ".....KKRRRRRRRRRRRRRRRRRKK......", "......KKRRRRRRRRRRRRRRRKK.......",
         ".......KKRRRRRRRRRRRRRKK........", "........KKKKKKKKKKKKKKK.........",
     }}},
    // 2: question
    {"QUESTION",
     {{
         "................................", "..............bbbb..............", "..........bbbbbbbbbbbb..........",
         "........bbbBBBBBBBBBBbbb........", ".......bbBBBBBBBBBBBBBBbb.......", "......bbBBBBBBBBBBBBBBBBbb......",
         ".....bbBBBBBBBBBBBBBBBBBBbb.....", "....bbBBBBBWWWWWWWWWWBBBBBbb....", "...bbBBBBBWWWWWWWWWWWWBBBBBbb...",
         "...bBBBBBBWWWWWWWWWWWWBBBBBBb...", "..bbBBBBBBWWWBBBBBBWWWBBBBBBbb..", "..bBBBBBBBWWWBBBBBBWWWBBBBBBBb..",
         "..bBBBBBBBBBBBBBBBBWWWBBBBBBBb..", "..bBBBBBBBBBBBBWWWWWWWBBBBBBBb..", ".bbBBBBBBBBBBBBWWWWWWWBBBBBBBbb.",
         ".bbBBBBBBBBBBBBWWWWWWBBBBBBBBbb.", ".bbBBBBBBBBBBBBWWWBBBBBBBBBBBbb.", ".bbBBBBBBBBBBBBWWWBBBBBBBBBBBbb.",
         "..bBBBBBBBBBBBBWWWBBBBBBBBBBBb..", "..bBBBBBBBBBBBBWWWBBBBBBBBBBBb..", "..bBBBBBBBBBBBBBBBBBBBBBBBBBBb..",
         "..bbBBBBBBBBBBBBBBBBBBBBBBBBbb..", "...bBBBBBBBBBBBWWWBBBBBBBBBBb...", "...bbBBBBBBBBBBWWWBBBBBBBBBbb...",
         "....bbBBBBBBBBBWWWBBBBBBBBbb....", ".....bbBBBBBBBBBBBBBBBBBBbb.....", "......bbBBBBBBBBBBBBBBBBbb......",
         ".......bbBBBBBBBBBBBBBBbb.......", "........bbbBBBBBBBBBBbbb........", "..........bbbbbbbbbbbb..........",
         "..............bbbb..............", "................................",
     }}},
    // 3: exclamation (a warning sign)
    {"EXCLAMATION",
     {{
         "................................", "..............KKKK..............", "..............KYYK..............",
         ".............KKYYKK.............", ".............KYYYYK.............", "............KKYYYYKK............",
         "............KYYYYYYK............", "...........KKYYYYYYKK...........", "..........KKYYYYYYYYKK..........",
         "..........KYYYYKKKYYYK..........", ".........KKYYYYKKKYYYKK.........", ".........KYYYYYKKKYYYYK.........",
         "........KKYYYYYKKKYYYYKK........", "........KYYYYYYKKKYYYYYK........", ".......KKYYYYYYKKKYYYYYKK.......",
         ".......KYYYYYYYKKKYYYYYYK.......", "......KKYYYYYYYKKKYYYYYYKK......", "......KYYYYYYYYKKKYYYYYYYK......",
         ".....KKYYYYYYYYKKKYYYYYYYKK.....", ".....KYYYYYYYYYKKKYYYYYYYYK.....", "....KKYYYYYYYYYKKKYYYYYYYYKK....",
         "...KKYYYYYYYYYYYYYYYYYYYYYYKK...", "...KYYYYYYYYYYYYYYYYYYYYYYYYK...", "..KKYYYYYYYYYYYKKKYYYYYYYYYYKK..",
         "..KYYYYYYYYYYYYKKKYYYYYYYYYYYK..", ".KKYYYYYYYYYYYYKKKYYYYYYYYYYYKK.", ".KYYYYYYYYYYYYYYYYYYYYYYYYYYYYK.",
         "KKYYYYYYYYYYYYYYYYYYYYYYYYYYYYKK", "KYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYK", "KKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKK",
         "................................", "................................",
     }}},
    // 4: asterisk (information)
    {"ASTERISK",
     {{
         "................................", "..............bbbb..............", "..........bbbbbbbbbbbb..........",
         "........bbbBBBBBBBBBBbbb........", ".......bbBBBBBBBBBBBBBBbb.......", "......bbBBBBBBBBBBBBBBBBbb......",
         ".....bbBBBBBBBWWWWBBBBBBBbb.....", "....bbBBBBBBBBWWWWBBBBBBBBbb....", "...bbBBBBBBBBBWWWWBBBBBBBBBbb...",
         "...bBBBBBBBBBBWWWWBBBBBBBBBBb...", "..bbBBBBBBBBBBBBBBBBBBBBBBBBbb..", "..bBBBBBBBBBBBBBBBBBBBBBBBBBBb..",
         "..bBBBBBBBBBWWWWWWBBBBBBBBBBBb..", "..bBBBBBBBBBWWWWWWBBBBBBBBBBBb..", ".bbBBBBBBBBBBBWWWWBBBBBBBBBBBbb.",
         ".bbBBBBBBBBBBBWWWWBBBBBBBBBBBbb.", ".bbBBBBBBBBBBBWWWWBBBBBBBBBBBbb.", ".bbBBBBBBBBBBBWWWWBBBBBBBBBBBbb.",
         "..bBBBBBBBBBBBWWWWBBBBBBBBBBBb..", "..bBBBBBBBBBBBWWWWBBBBBBBBBBBb..", "..bBBBBBBBBBBBWWWWBBBBBBBBBBBb..",
         "..bbBBBBBBBBBBWWWWBBBBBBBBBBbb..", "...bBBBBBBBBBBWWWWBBBBBBBBBBb...", "...bbBBBBBBBBBWWWWBBBBBBBBBbb...",
         "....bbBBBBBBWWWWWWWWBBBBBBbb....", ".....bbBBBBBWWWWWWWWBBBBBbb.....", "......bbBBBBBBBBBBBBBBBBbb......",
         ".......bbBBBBBBBBBBBBBBbb.......", "........bbbBBBBBBBBBBbbb........", "..........bbbbbbbbbbbb..........",
         "..............bbbb..............", "................................",
     }}},
};

// Searched only by RuntimePointer, so DRUCKER here and DRUCKER in kIcons never meet in one lookup.
// Every entry sets its hot spot explicitly, and Render carries it into the IconPicture; the sizing
// and moving arrows use (15, 15).
constexpr Art kPointers[] = {
    // an arrow with a printer; the hot spot is the arrow's tip
    {"DRUCKER",
     {{
         "K...............................", "K...............................", "KK..............................",
         "KWK.............................", "KWWK............................", "KWWWK...........................",
         "KWWWWK..........................", "KWWWWWK.........................", "KWWWWWWK........................",
         "KWWWWWWWK.......................", "KWWWWKKKKK......................", "KWWKWW..........................",
         "KWK.KWK.........................", "KK...WK.........................", "K....KW.........................",
         ".....KWK........................", "......KW.........KKKKKKKKKK.....", "......KKK........KWWWWWWWWK.....",
         ".......K.........KWWWWWWWWK.....", ".................KWWWWWWWWK.....", "..............KKKKKKKKKKKKKKKK..",
         "..............KssssssssssssssK..", "..............KssssssssssssGsK..", "..............KssssssssssssssK..",
         "..............KssssssssssssssK..", "..............KssKKKKKKKKKKssK..", "..............KKKKWWWWWWWWKKKK..",
         ".................KWWWWWWWWK.....", ".................KWWWWWWWWK.....", ".................KKKKKKKKKK.....",
         "................................", "................................",
     }},
     0,
     0},
    // a diagonal two-headed arrow for sizing; the hot spot is its middle
    {"GROESSE",
     {{
         "................................", "................................", "..KKKKKKKKKKK...................",
         "..KWWWWWWWWWK...................", "..KWWWWWWWWKK...................", "..KWWWWWWWKK....................",
         "..KWWWWWWKK.....................", "..KWWWWWKKK.....................", "..KWWWWKWWKK....................",
         "..KWWWKKWWWKK...................", "..KWWKKKKWWWKK..................", "..KWKK..KKWWWKK.................",
         "..KKK....KKWWWKK................", "..........KKWWWKK...............", "...........KKWWWKK..............",
         "............KKWWWKK.............", ".............KKWWWKK............", "..............KKWWWKK.....KKK...",
         "...............KKWWWKK...KKWK...", "................KKWWWKK.KKWWK...", ".................KKWWWKKKWWWK...",
         "..................KKWWWKWWWWK...", "...................KKWWWWWWWK...", "....................KKWWWWWWK...",
         "...................KKWWWWWWWK...", "..................KKWWWWWWWWK...", ".................KKWWWWWWWWWK...",
         ".................KWWWWWWWWWWK...", ".................KKKKKKKKKKKK...", "................................",
         "................................", "................................",
     }},
     15,
     15},
    // a four-headed arrow for moving; the hot spot is its middle
    {"SCHIEBEN",
     {{
         "..............KKK...............", ".............KKWKK..............", "............KKWWWKK.............",
         "...........KKWWWWWKK............", "..........KKWWWWWWWKK...........", "..........KWWWWWWWWWK...........",
         "..........KKKKKWWKKKK...........", "..............KWWK..............", "..............KWWK..............",
         "..............KWWK..............", "....KKK.......KWWK......KKK.....", "...KKWK.......KWWK......KWKK....",
         "..KKWWK.......KWWK......KWWKK...", ".KKWWWK.......KWWK......KWWWKK..", "KKWWWWKKKKKKKKKWWKKKKKKKKWWWWKK.",
         "KWWWWWWWWWWWWWWWWWWWWWWWWWWWWWK.", "KWWWWWWWWWWWWWWWWWWWWWWWWWWWWWK.", "KKWWWWKKKKKKKKKWWKKKKKKKKWWWWKK.",
         ".KKWWWK.......KWWK......KWWWKK..", "..KKWWK.......KWWK......KWWKK...", "...KKWK.......KWWK......KWKK....",
         "....KKK.......KWWK......KKK.....", "..............KWWK..............", "..............KWWK..............",
         "..........KKKKKWWKKKKK..........", "..........KWWWWWWWWWWK..........", "..........KKWWWWWWWWKK..........",
         "...........KKWWWWWWKK...........", "............KKWWWWKK............", ".............KKWWKK.............",
         "..............KKKK..............", "................................",
     }},
     15,
     15},
};

// Accepts kTransparent besides the key's codes, since '.' has no colour entry. Within this file it
// is used only by WellFormed, at compile time.
constexpr bool InKey(char c) {
  if (c == kTransparent) return true;
  // Linear scan of the key; a match anywhere accepts the character.
  for (const KeyEntry& entry : kColourKey) {
    if (entry.code == c) return true;
  }
  return false;
}

// Every picture is 32 x 32 and uses only the key's characters.
template <size_t N>
constexpr bool WellFormed(const Art (&pictures)[N]) {
  // Walks every picture of one table; the template size N lets the same check run on all three
  // tables of different lengths.
  for (const Art& art : pictures) {
    for (std::string_view row : art.rows) {
      // A row of 31 or 33 characters fails here. So does each empty view left by a missing row,
      // since its size is 0.
      if (row.size() != kRuntimeIconSize) return false;
      for (char c : row) {
        // An unknown code such as 'Z' fails here instead of reaching KeyColour, where it would
        // render as opaque black with mask 0.
        if (!InKey(c)) return false;
      }
    }
  }
  // Only reached when every row of every picture passed both checks; an empty table passes
  // trivially.
  return true;
}
// Runs during compilation, so a malformed picture stops the build rather than producing a wrong
// picture at run time. Render therefore needs no checks of its own.
static_assert(WellFormed(kIcons) && WellFormed(kSystemIcons) && WellFormed(kPointers));
// Pins the ranges that callers' numbers rely on: RuntimeIconByNumber accepts 1..21 and SystemIcon
// 0..4, so adding or removing a picture means updating this line too.
static_assert(std::size(kIcons) == 21 && std::size(kSystemIcons) == 5);

// Linear search for the colour of c. Thanks to WellFormed the only character that can miss is
// kTransparent, for which 0 is returned.
uint32_t KeyColour(char c) {
  for (const KeyEntry& entry : kColourKey) {
    if (entry.code == c) return entry.rgb;
  }
  // Reached for '.', whose 0 colour is what the mask rule needs to leave the target unchanged.
  return 0;
}

// Builds a fresh IconPicture on each call, pushing pixels and mask bytes in the same order. Each
// row string is a picture row from the top down, which is PixelPicture's layout. Both vectors end
// with kRuntimeIconSize * kRuntimeIconSize entries, matching width * height as PixelPicture and
// IconPicture require.
IconPicture Render(const Art& art) {
  IconPicture icon;
  // Width and height are set from the same constant WellFormed checked the rows against, so they
  // always agree with the number of pixels pushed below.
  icon.picture.width = kRuntimeIconSize;
  icon.picture.height = kRuntimeIconSize;
  icon.hot_x = art.hot_x;
  icon.hot_y = art.hot_y;
  // Row 0 of HAND starts with eight '.', so pixels 0..7 get colour 0 and mask 1. Pixel 8 is 'K':
  // colour 0x000000 with mask 0, drawn as opaque black.
  for (std::string_view row : art.rows) {
    for (char c : row) {
      // Unlike '.', an opaque black 'K' has mask 0, so its 0 replaces the target rather than
      // letting it show.
      icon.picture.pixels.push_back(KeyColour(c));
      // The comparison converts to 1 or 0, matching the mask's one byte per pixel.
      icon.mask.push_back(c == kTransparent);
    }
  }
  return icon;
}

// Compares byte by byte after Cp1252Upper is applied to both sides. Names of different length
// never match: a 3-character name against BAUM fails before any byte is compared. Every table name
// is non-empty, so an empty name finds nothing.
bool SameName(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    // The first differing byte ends the comparison; both sides pass through the same mapping, so
    // the argument order does not matter.
    if (Cp1252Upper(a[i]) != Cp1252Upper(b[i])) return false;
  }
  return true;
}

// Returns the first picture in the given table whose name matches, rendered anew, or nullopt when
// none does. Each table is searched from its start on every call.
template <size_t N>
std::optional<IconPicture> FindByName(const Art (&pictures)[N], std::string_view name) {
  for (const Art& art : pictures) {
    if (SameName(art.name, name)) return Render(art);
  }
  return std::nullopt;
}

// Built once at compile time from kIcons, so names[i] is always the name of icon number i + 1 and
// the list cannot drift from the table.
constexpr auto kIconNames = [] {
  std::array<std::string_view, std::size(kIcons)> names{};
  for (size_t i = 0; i < names.size(); ++i) names[i] = kIcons[i].name;
  // Holds views into the literals of kIcons, which live for the whole program.
  return names;
}();

}  // namespace

// The returned span points at constant storage and stays valid for the whole run; its size equals
// the count pinned by the static_assert.
std::span<const std::string_view> RuntimeIconNames() { return kIconNames; }

// Searches only kIcons; system icons come from SystemIcon and pointers from RuntimePointer, even
// where names look alike.
std::optional<IconPicture> RuntimeIcon(std::string_view name) { return FindByName(kIcons, name); }

// Numbers start at 1: 1 gives A, 15 gives MORVEN (kIcons[14]) and 21 gives WINDOWS. 0, negatives
// and 22 or more give nullopt.
std::optional<IconPicture> RuntimeIconByNumber(int32_t number) {
  if (number < 1 || number > static_cast<int32_t>(std::size(kIcons))) return std::nullopt;
  // The range test above guarantees number - 1 is a valid index into kIcons.
  return Render(kIcons[number - 1]);
}

// Indexes start at 0, unlike RuntimeIconByNumber: 0 gives APPLICATION and 4 gives ASTERISK.
// Negatives and 5 or more give nullopt.
std::optional<IconPicture> SystemIcon(int32_t n) {
  if (n < 0 || n >= static_cast<int32_t>(std::size(kSystemIcons))) return std::nullopt;
  return Render(kSystemIcons[n]);
}

// Only kPointers is searched, so the name of an icon that is not also a pointer gives nullopt. A
// found pointer carries its hot spot from the table.
std::optional<IconPicture> RuntimePointer(std::string_view name) { return FindByName(kPointers, name); }

}  // namespace morven::platform
