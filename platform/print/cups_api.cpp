/*
 * Loads libcups on first use and hands out its entry points. The table pairs each libcups symbol
 * name with the EntryPoints member it fills, and LibraryOnFirstUse resolves them all when
 * Library() first asks for them.
 */
#include "platform/print/cups_api.h"

#include "platform/posix/host/diagnostics.h"
#include "platform/posix/process/dynamic_library.h"

namespace morven::platform::cups {
namespace {

using E = EntryPoints;

constexpr EntryPointName<E> kEntryPointNames[] = {
    {"cupsGetNamedDest", TakeEntryPoint<&E::cupsGetNamedDest>},
    {"cupsFreeDests", TakeEntryPoint<&E::cupsFreeDests>},
    {"cupsCopyDestInfo", TakeEntryPoint<&E::cupsCopyDestInfo>},
    {"cupsGetDestMediaDefault", TakeEntryPoint<&E::cupsGetDestMediaDefault>},
    {"cupsFreeDestInfo", TakeEntryPoint<&E::cupsFreeDestInfo>},
    {"cupsPrintFile", TakeEntryPoint<&E::cupsPrintFile>},
    {"cupsLastErrorString", TakeEntryPoint<&E::cupsLastErrorString>},
};

}  // namespace

const EntryPoints* Library() {
  // Never destroyed: its entry points may be called until the process ends.
  static auto& library = *new LibraryOnFirstUse<EntryPoints>(kLibraryFile, kEntryPointNames);
  // This lambda runs once, at the first call. If the load fails, the note is written a single
  // time. Every later call returns the cached pointer, nullptr included, and never tries the load
  // again.
  static const EntryPoints* const points = [] {
    const EntryPoints* loaded = library.Get();
    if (loaded == nullptr)
      Diagnose("CUPS' library cannot be loaded: %s: there are no printer queues", library.Failure().c_str());
    return loaded;
  }();
  return points;
}

}  // namespace morven::platform::cups
