#include "system/library/bridge_call.h"

#include <cstdlib>
#include <string>
#include <vector>

#include "console/message_pump.h"
#include "core/errors/run_error.h"
#include "core/program/program_state.h"
#include "core/program/shutdown.h"
#include "core/values/argument_reader.h"
#include "core/values/number_text.h"
#include "core/values/registers.h"
#include "core/variables/area_variables.h"
#include "core/variables/variables.h"
#include "platform/codepage.h"
#include "platform/command_line.h"
#include "platform/le_bytes.h"
#include "platform/posix/files/file_io.h"
#include "platform/posix/files/start_directory.h"
#include "platform/posix/host/clock.h"
#include "platform/posix/process/process.h"
#include "platform/posix/process/process_start.h"
#include "platform/posix/process/signals.h"

namespace morven {
namespace {

// The parameter file, all integers little-endian, no header:
//   per argument   '%': 2 bytes, the low 16 bits of the integer form
//                  '&': 4 bytes, the long form
//                  '#': 4 bytes, the area's size s, then its s bytes (size 0 and no
//                       bytes when the long form is no area's address)
//   result field   4 bytes after the last argument, written by the bridge program
constexpr int32_t kDescriptionLength = 245;
constexpr int32_t kDescriptionType = 246;
constexpr int32_t kBridgeMissing = 304;
constexpr uint64_t kDefaultTimeLimitSeconds = 60;
constexpr uint32_t kPollMilliseconds = 10;

// The call number of the last bridge call: names of two calls never repeat, even
// within one millisecond.
uint32_t g_last_call_number = 0;

// The parameter file of the call that waits for the bridge program: a run that ends
// meanwhile (the window closed, the break key, a host signal) removes it.
std::string g_waiting_parameter_file;

void RemoveWaitingParameterFile() {
  if (g_waiting_parameter_file.empty()) return;
  platform::DeleteFile(g_waiting_parameter_file);
  g_waiting_parameter_file.clear();
}

const ShutdownStep kBridgeCallAtEnd{ShutdownPhase::CloseFiles, "bridge call", RemoveWaitingParameterFile};

struct AreaField {
  int64_t position = 0;  // of the size field
  AreaVariable* area = nullptr;
};

struct ParameterFile {
  std::string host_path;
  std::vector<AreaField> areas;
  int64_t result_position = 0;
};

std::string TemporaryName() {
  uint32_t number = platform::TickCount();
  if (number <= g_last_call_number) number = g_last_call_number + 1;
  g_last_call_number = number;
  std::string digits = std::to_string(number);
  if (digits.size() > 7) digits.erase(0, digits.size() - 7);
  return "P" + digits + ".$";
}

// Creates the file, then checks the description (a rejected call leaves the file).
ParameterFile WriteParameterFile(const std::string& description) {
  ParameterFile file;
  file.host_path = platform::CurrentDirectory() + "/" + TemporaryName();
  platform::File out;
  out.Open(file.host_path, platform::Access::Write, true, true);
  for (char c : description)
    if (c != '%' && c != '&' && c != '#') RunError(kDescriptionType, "");
  std::string data;
  for (size_t i = 0; i < description.size(); ++i) {
    const int slot = static_cast<int>(i) + 1;
    switch (description[i]) {
      case '%': platform::AppendLe(data, static_cast<uint32_t>(ArgSlots.integers[slot]), 2); break;
      case '&': platform::AppendLe(data, static_cast<uint32_t>(ArgSlots.longs[slot]), 4); break;
      case '#': {
        AreaVariable* area = AreaContaining(ArgSlots.longs[slot]);
        if (area != nullptr && AreaAddress(*area) != ArgSlots.longs[slot]) area = nullptr;
        file.areas.push_back({static_cast<int64_t>(data.size()), area});
        int32_t size = area != nullptr ? area->size : 0;
        platform::AppendLe(data, static_cast<uint32_t>(size), 4);
        if (size > 0) data.append(reinterpret_cast<const char*>(area->block), static_cast<size_t>(size));
        break;
      }
    }
  }
  file.result_position = static_cast<int64_t>(data.size());
  size_t put = 0;
  out.Write(data.data(), data.size(), put);
  return file;
}

uint64_t TimeLimitMilliseconds() {
  std::string configured = platform::EnvironmentValue("MORVEN_BRIDGE_TIMEOUT");
  char* end = nullptr;
  unsigned long long seconds = std::strtoull(configured.c_str(), &end, 10);
  if (configured.empty() || *end != '\0' || seconds == 0) seconds = kDefaultTimeLimitSeconds;
  return seconds * 1000;
}

[[noreturn]] void BridgeFailed(const ParameterFile& file) {
  platform::DeleteFile(file.host_path);
  RunError(kBridgeMissing, "");
}

// Starts the bridge program: the words of the command text after "MORV16" by
// Windows' rules, the parameter file's absolute host path as one last argument.
bool StartBridge(const std::string& words, const std::string& parameter_path) {
  std::string program = platform::EnvironmentValue("MORVEN_BRIDGE");
  if (program.empty()) return false;
  if (program.find('/') != std::string::npos) program = platform::StartRelativePath(program);
  std::vector<std::string> argv{program};
  for (const std::string& word : platform::SplitArguments(words)) argv.push_back(platform::Cp1252ToUtf8(word));
  argv.push_back(parameter_path);
  return platform::StartHostCommand(argv).process != 0;
}

// Waits for the signal file, letting window messages through; false after the limit.
bool WaitForSignal(const std::string& signal_path) {
  const uint64_t deadline = platform::MonotonicMilliseconds() + TimeLimitMilliseconds();
  platform::FileInfo info;
  while (!platform::GetFileInfo(signal_path, info)) {
    if (platform::MonotonicMilliseconds() >= deadline) return false;
    PumpMessages();
    platform::SleepUnlessEndSignal(kPollMilliseconds);
  }
  platform::DeleteFile(signal_path);
  platform::ReapEndedPrograms();
  return true;
}

// The area contents (at most each area's size) and the result from the file.
int32_t ReadBack(const ParameterFile& file) {
  platform::File in;
  if (in.Open(file.host_path, platform::Access::Read, false, false) != 0) return 0;
  for (const AreaField& field : file.areas) {
    uint8_t size_field[4];
    size_t got = 0;
    if (in.Seek(field.position) != 0 || in.Read(size_field, 4, got) != 0 || got != 4) continue;
    int64_t size = platform::ReadLe32(size_field);
    if (field.area == nullptr || field.area->block == nullptr) continue;
    if (size > field.area->size) size = field.area->size;
    in.Read(field.area->block, static_cast<size_t>(size), got);
  }
  uint8_t result[4];
  size_t got = 0;
  if (in.Seek(file.result_position) != 0 || in.Read(result, 4, got) != 0 || got != 4) return 0;
  return static_cast<int32_t>(platform::ReadLe32(result));
}

std::string ReadName() {
  ReadArgument(',', kKindString);
  return StringValue.Str();
}

}  // namespace

void CallThroughBridge(int32_t count) {
  RestOfLine.remove_prefix(1);  // the "*"
  const std::string library = ReadName();
  const std::string function = ReadName();
  const std::string description = ReadName();
  std::string words = library + "|" + function + "|" + description + "|";
  if (static_cast<int32_t>(description.size()) != count) RunError(kDescriptionLength, "");
  ParameterFile file = WriteParameterFile(description);
  ReadArgument(' ', kKindString);
  const std::string return_type = StringValue.Str();
  words += return_type;
  g_waiting_parameter_file = file.host_path;
  const bool answered = StartBridge(words, file.host_path) && WaitForSignal(file.host_path + "!");
  g_waiting_parameter_file.clear();
  if (!answered) BridgeFailed(file);
  const bool numeric_result = return_type == "%" || return_type == "&";
  const int32_t result = ReadBack(file);  // also brings the areas' contents back
  LongValue = numeric_result ? result : 0;
  IntValue = LongValue;
  FloatValue = LongValue;
  platform::DeleteFile(file.host_path);
  StringValue = IntegerText(LongValue);
}

}  // namespace morven
