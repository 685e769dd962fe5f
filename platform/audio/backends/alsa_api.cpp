#include "platform/audio/backends/alsa_api.h"

#include "platform/posix/process/dynamic_library.h"

namespace morven::platform::audio::alsa {
namespace {

constexpr EntryPointName<EntryPoints> kEntryPointNames[] = {
    {"snd_lib_error_set_handler", TakeEntryPoint<&EntryPoints::snd_lib_error_set_handler>},
};

void QuietHandler(const char*, int, const char*, int, const char*, ...) {}

}  // namespace

void SilenceErrorMessages() {
  // Never destroyed: its entry points may be called until the process ends.
  static auto& library = *new LibraryOnFirstUse<EntryPoints>(kLibraryFile, kEntryPointNames);
  if (const EntryPoints* points = library.Get()) points->snd_lib_error_set_handler(QuietHandler);
}

}  // namespace morven::platform::audio::alsa
