#pragma once
// The part of libsndfile's C interface the runtime uses: opening a sound file (on disk,
// or on bytes in memory through callbacks), reading and writing frames as floats, with
// the types and constants of libsndfile's public API reference written down here (its
// header is not included). The library is loaded at the first sound of a run, not with
// the program.
#include <cstdint>
#include <string>

namespace morven::platform::audio::sndfile {

struct File;  // SNDFILE, only ever handled through a pointer

using Count = int64_t;  // sf_count_t

// SF_INFO: what a file holds, or (for writing) what it shall hold.
struct Info {
  Count frames;
  int samplerate;
  int channels;
  int format;
  int sections;
  int seekable;
};

// SF_VIRTUAL_IO: the callbacks through which a file in memory is read.
struct VirtualIo {
  Count (*get_filelen)(void* data);
  Count (*seek)(Count offset, int whence, void* data);
  Count (*read)(void* out, Count count, void* data);
  Count (*write)(const void* in, Count count, void* data);
  Count (*tell)(void* data);
};

constexpr int kRead = 0x10;           // SFM_READ
constexpr int kWrite = 0x20;          // SFM_WRITE
constexpr int kFormatWav = 0x010000;  // SF_FORMAT_WAV
constexpr int kFormatPcm16 = 0x0002;  // SF_FORMAT_PCM_16

// The entry points, taken from the library by these names.
struct EntryPoints {
  File* (*sf_open)(const char* path, int mode, Info* info);
  File* (*sf_open_virtual)(VirtualIo* io, int mode, Info* info, void* data);
  int (*sf_close)(File* file);
  const char* (*sf_strerror)(File* file);
  Count (*sf_readf_float)(File* file, float* frames, Count count);
  Count (*sf_writef_float)(File* file, const float* frames, Count count);
};

// The library's file, by its Debian package libsndfile1.
constexpr char kLibraryFile[] = "libsndfile.so.1";

// The entry points, the library loaded at the first call. Nothing when it cannot be
// loaded; then `problem` says so ("libsndfile cannot be loaded: REASON").
const EntryPoints* Library(std::string& problem);

}  // namespace morven::platform::audio::sndfile
