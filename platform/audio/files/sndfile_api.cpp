/*
 * Resolves the libsndfile functions the runtime calls, by name, into one shared EntryPoints
 * record, loading the library at the first call to Library.
 */
#include "platform/audio/files/sndfile_api.h"

#include "platform/posix/process/dynamic_library.h"

namespace morven::platform::audio::sndfile {
namespace {

using E = EntryPoints;

// Each entry pairs an exported symbol with the EntryPoints member it fills.
constexpr EntryPointName<E> kEntryPointNames[] = {
    {"sf_open", TakeEntryPoint<&E::sf_open>},
    {"sf_open_virtual", TakeEntryPoint<&E::sf_open_virtual>},
    {"sf_close", TakeEntryPoint<&E::sf_close>},
    {"sf_strerror", TakeEntryPoint<&E::sf_strerror>},
    {"sf_readf_float", TakeEntryPoint<&E::sf_readf_float>},
    {"sf_writef_float", TakeEntryPoint<&E::sf_writef_float>},
};

}  // namespace

const EntryPoints* Library(std::string& problem) {
  // Never destroyed: its entry points may be called until the process ends.
  static auto& library = *new LibraryOnFirstUse<EntryPoints>(kLibraryFile, kEntryPointNames);
  const EntryPoints* points = library.Get();
  // `problem` is written only on failure; otherwise the caller's text stays as it was.
  if (points == nullptr) problem = "libsndfile cannot be loaded: " + library.Failure();
  return points;
}

}  // namespace morven::platform::audio::sndfile
