#include "tools/program_source.h"

#include <fstream>
#include <iterator>

#include "core/program/program_file.h"

namespace morven {

bool ReadWholeFile(const std::string& path, std::string& data) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  // A file of known size is read in one piece: a runtime is tens of megabytes, and
  // taking it a character at a time costs seconds in an unoptimised build.
  const std::streamoff size = in.seekg(0, std::ios::end) ? std::streamoff(in.tellg()) : -1;
  if (size >= 0 && in.seekg(0)) {
    data.resize(static_cast<size_t>(size));
    in.read(data.data(), size);
    return !in.bad() && in.gcount() == size;
  }
  in.clear();  // not seekable (a pipe): read up to its end
  data.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  return !in.bad();
}

ProgramBytes ReadProgramBytes(const std::string& path) {
  ProgramBytes result;
  std::string file;
  if (!ReadWholeFile(path, file)) {
    result.error = "cannot read " + path;
    return result;
  }
  WindowsProgramPlace place = FindWindowsProgram(file);
  switch (place.kind) {
    case WindowsExecutable::kNone: result.bytes = std::move(file); break;
    case WindowsExecutable::kWithoutProgram:
      result.error = path + " is a Windows program without an appended MORVEN program";
      return result;
    case WindowsExecutable::kWithProgram:
      result.bytes = file.substr(place.start);
      result.from_windows_executable = true;
      result.start = place.start;
      break;
  }
  result.ok = true;
  return result;
}

}  // namespace morven
