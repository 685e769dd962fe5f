#pragma once
// The part of libcups' C interface the runtime uses: destinations, their default paper,
// and submitting a file as a job, with the types and constants of CUPS' public API
// reference written down here (its headers are not included). The library is loaded
// at the first print job for a CUPS queue (or the first look for the default one), not
// with the program: a run that prints to PDF files or not at all never loads it.
namespace morven::platform::cups {

struct Http;      // http_t: a connection; nullptr is CUPS_HTTP_DEFAULT, the default server
struct DestInfo;  // cups_dinfo_t, only ever handled through a pointer
struct Option;    // cups_option_t, never read here

// cups_dest_t: a destination as libcups returns it.
struct Dest {
  char* name;
  char* instance;
  int is_default;
  int num_options;
  Option* options;
};

// cups_size_t: a paper size with its margins, in hundredths of millimetres.
struct Size {
  char media[128];
  int width;
  int length;
  int bottom;
  int left;
  int right;
  int top;
};

constexpr Http* kDefaultServer = nullptr;  // CUPS_HTTP_DEFAULT

// The entry points, taken from the library by these names.
struct EntryPoints {
  Dest* (*cupsGetNamedDest)(Http* http, const char* name, const char* instance);
  void (*cupsFreeDests)(int count, Dest* dests);
  DestInfo* (*cupsCopyDestInfo)(Http* http, Dest* dest);
  int (*cupsGetDestMediaDefault)(Http* http, Dest* dest, DestInfo* info, unsigned flags, Size* size);
  void (*cupsFreeDestInfo)(DestInfo* info);
  int (*cupsPrintFile)(const char* name, const char* file, const char* title, int num_options, Option* options);
  const char* (*cupsLastErrorString)();
};

// The library's file, by its Debian package libcups2.
constexpr char kLibraryFile[] = "libcups.so.2";

// The entry points, the library loaded at the first call. Nothing when it cannot be
// loaded: then there are no queues, and the first call that found so wrote a note
// naming the library and the reason.
const EntryPoints* Library();

}  // namespace morven::platform::cups
