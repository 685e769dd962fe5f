// Icons and mouse pointers: the runtime's own icons and the system's, icons from icon
// files, the window icon, the mouse pointer and its visibility. Windows modules
// (programs and libraries) cannot be loaded on this system, so their icons, bitmaps
// and pointers are never found.
#include <cctype>
#include <optional>
#include <span>
#include <string>

#include "console/main_window.h"
#include "core/errors/run_error.h"
#include "core/program/program_state.h"
#include "core/values/argument_reader.h"
#include "core/values/registers.h"
#include "graphics/bmp_files.h"
#include "graphics/drawing_support.h"
#include "graphics/icon_commands.h"
#include "platform/gdi/drawing.h"
#include "platform/gdi/pictures/ico_file.h"
#include "platform/gdi/pictures/runtime_icons.h"
#include "platform/user/input/pointer.h"

namespace morven {
namespace {

using platform::IconPicture;
using platform::Pointer;

// A name-or-number argument is a number when its text is a valid decimal number.
std::optional<int32_t> AsNumber(const std::string& text) {
  if (text.empty() || text.size() > 9) return std::nullopt;
  for (char c : text)
    if (!std::isdigit(static_cast<unsigned char>(c))) return std::nullopt;
  return std::stoi(text);
}

std::optional<IconPicture> RuntimeIconNamed(const std::string& name) {
  if (std::optional<int32_t> number = AsNumber(name)) return platform::RuntimeIconByNumber(*number);
  return platform::RuntimeIcon(name);
}

// Draws on TargetContext and then on MirrorContext; a missing icon draws nothing on
// either, after the warning.
void DrawOnBoth(const std::optional<IconPicture>& icon, int32_t x, int32_t y, int32_t warning,
                const std::string& name) {
  if (!icon) RunWarning(warning, name);
  if (!icon) return;
  for (uint32_t c : {TargetContext, MirrorContext}) platform::DrawIcon(c, x, y, *icon);
}

// An icon file is one icon, whatever sizes it holds: the image nearest the system's
// 32 x 32 icon size is drawn. Programs and libraries hold no icons here.
constexpr int32_t kIconSize = 32;
constexpr int64_t kMaxIconFileBytes = 1 << 24;

std::optional<IconPicture> IconFromFile(const std::string& name, int32_t index) {
  if (index != 0) return std::nullopt;
  std::optional<std::string> data = ReadPictureFile(name, kMaxIconFileBytes);
  if (!data) return std::nullopt;
  auto bytes = std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(data->data()), data->size());
  std::optional<IconPicture> best;
  for (int i = 0; i < platform::CountIcoImages(bytes); ++i) {
    std::optional<IconPicture> image = platform::DecodeIcoImage(bytes, i);
    if (!image) continue;
    auto distance = [](const IconPicture& p) { return std::abs(p.picture.width - kIconSize); };
    if (!best || distance(*image) < distance(*best)) best = std::move(image);
  }
  return best;
}

// The pointer numbers programs use: the system's pointers and the runtime's own.
constexpr Pointer kPointers[] = {
    Pointer::Arrow, Pointer::IBeam,    Pointer::Wait,        Pointer::Cross,       Pointer::UpArrow, Pointer::Move,
    Pointer::Icon,  Pointer::SizeNwse, Pointer::SizeNesw,    Pointer::SizeWe,      Pointer::SizeNs,  Pointer::Printer,
    Pointer::Move,  Pointer::Resize,   Pointer::Unavailable, Pointer::AppStarting, Pointer::Help,
};

}  // namespace

void DrawIconCommand() {
  LineHandled = true;
  std::string name = ReadStringForm(',');
  int32_t x = ReadIntegerForm(','), y = ReadIntegerForm(' ');
  DrawOnBoth(RuntimeIconNamed(name), x, y, 224, name);
}

void DrawFileIconCommand() {
  LineHandled = true;
  ReadArgument(',', kKindRawString);
  std::string file = StringValue.Str();
  int32_t index = ReadIntegerForm(',');
  int32_t x = ReadIntegerForm(','), y = ReadIntegerForm(' ');
  DrawOnBoth(IconFromFile(file, index), x, y, 224, file);
}

void DrawModuleIconCommand() {
  LineHandled = true;
  ReadArgument(',', kKindAny);
  std::string name = ReadStringForm(',');
  ReadIntegerForm(',');
  ReadIntegerForm(' ');
  RunWarning(224, name);
}

void DrawSystemIconCommand() {
  LineHandled = true;
  int32_t n = ReadIntegerForm(',');
  int32_t x = ReadIntegerForm(','), y = ReadIntegerForm(' ');
  std::optional<IconPicture> icon = n >= 0 && n <= 4 ? platform::SystemIcon(n) : std::nullopt;
  DrawOnBoth(icon, x, y, 225, "");
}

void WindowIconCommand() {
  LineHandled = true;
  RequireWindow();
  std::string name = ReadStringForm(' ');
  std::optional<IconPicture> icon = platform::RuntimeIcon(name);
  if (!icon) {
    RunWarning(224, name);
    return;
  }
  platform::SetWindowIcon(MainWindow.handle, *icon);
}

void StandardPointerCommand() {
  LineHandled = true;
  int32_t n = ReadIntegerForm(' ');
  if (n < 0 || n >= static_cast<int32_t>(std::size(kPointers))) RunError(230, "");
  if (MainWindowExists()) platform::SetWindowPointer(MainWindow.handle, kPointers[n]);
}

// A pointer from a module: never found here, and not finding one is no error.
void ModulePointerCommand() {
  LineHandled = true;
  ReadArgument(',', kKindAny);
  ReadArgument(' ', kKindAny);
}

void ShowPointerCommand() {
  LineHandled = true;
  bool show = ReadIntegerForm(' ') != 0;
  // Up to a count of 0 or more to show, down below 0 to hide.
  if (show) {
    while (platform::ShowPointer(true) < 0) {}
  } else {
    while (platform::ShowPointer(false) >= 0) {}
  }
}

}  // namespace morven
