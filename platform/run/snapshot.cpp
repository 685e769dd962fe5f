/*
 * Writes the snapshot PNG and the screen-text file as exit steps registered by StartSnapshots. The
 * picture comes from whichever of the live source or the kept picture was set last.
 */
#include "platform/run/snapshot.h"

#include <cstdio>
#include <cstdlib>

#include "platform/gdi/device.h"
#include "platform/posix/files/start_directory.h"
#include "platform/posix/host/diagnostics.h"
#include "platform/run/run_end.h"

namespace morven::platform {
namespace {

std::string g_snapshot_path;
std::string g_screen_text_path;
PictureSource g_source = nullptr;
std::unique_ptr<Device> g_kept;
std::string (*g_screen_text)() = nullptr;

std::string SettingPath(const char* variable) {
  const char* path = std::getenv(variable);
  return path != nullptr && *path != '\0' ? StartRelativePath(path) : std::string();
}

void WriteSnapshot() {
  std::unique_ptr<Device> live = g_source != nullptr ? g_source() : nullptr;
  // A live picture wins; the kept one is used when no source is set or the source returns nullptr.
  const Device* picture = live != nullptr ? live.get() : g_kept.get();
  if (picture == nullptr) return;
  if (!picture->SavePng(g_snapshot_path)) Diagnose("cannot write MORVEN_SNAPSHOT %s", g_snapshot_path.c_str());
}

void WriteScreenText() {
  if (g_screen_text == nullptr) return;
  // The file is opened before the text is asked for, so an unwritable path skips the text source
  // entirely.
  FILE* f = std::fopen(g_screen_text_path.c_str(), "wb");
  if (f == nullptr) {
    Diagnose("cannot write MORVEN_SCREEN_TEXT %s", g_screen_text_path.c_str());
    return;
  }
  std::string text = g_screen_text();
  std::fwrite(text.data(), 1, text.size(), f);
  std::fclose(f);
}

}  // namespace

void StartSnapshots() {
  g_snapshot_path = SettingPath("MORVEN_SNAPSHOT");
  g_screen_text_path = SettingPath("MORVEN_SCREEN_TEXT");
  // Registered in this order, so the screen text is written before the snapshot, each only when
  // its variable is set.
  if (!g_screen_text_path.empty()) AddExitStep(WriteScreenText);
  if (!g_snapshot_path.empty()) AddExitStep(WriteSnapshot);
}

void SetSnapshotSource(PictureSource source) {
  g_source = source;
  // A source and a kept picture never coexist: setting one drops the other.
  g_kept.reset();
}

void KeepSnapshot(std::unique_ptr<Device> last_picture) {
  g_kept = std::move(last_picture);
  g_source = nullptr;
}

void SetScreenTextSource(std::string (*source)()) { g_screen_text = source; }

}  // namespace morven::platform
