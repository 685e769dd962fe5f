#include "sound/mci.h"

#include <memory>
#include <optional>
#include <vector>

#include "core/values/text_ops.h"
#include "platform/audio/files/media.h"
#include "platform/audio/sound_timeline.h"
#include "platform/posix/files/host_files.h"
#include "platform/posix/host/clock.h"
#include "sound/mci_errors.h"

namespace morven {
namespace {

using platform::audio::MediaKind;

enum class Mode { Stopped, Playing, Paused };

struct MciDevice {
  uint32_t id;
  std::string name;  // the alias, else the file name as written; upper case
  platform::audio::MediaFile media;
  Mode mode = Mode::Stopped;
  uint32_t position_ms = 0;  // where it stands; while playing, where the play began
  uint32_t play_to_ms = 0;   // while playing or paused: where the play ends
  uint32_t play_tick = 0;    // while playing: the tick count when it began
  int voice = 0;             // while playing: the sound on the timeline
};

std::vector<std::unique_ptr<MciDevice>> g_devices;
uint32_t g_next_device_id = 1;

std::string Upper(std::string_view text) {
  std::string out;
  for (char c : text) out += UpperChar(c);
  return out;
}

// The words of a command: blanks separate them, double quotes hold blanks together.
uint32_t SplitWords(std::string_view command, std::vector<std::string>& words) {
  size_t i = 0;
  while (i < command.size()) {
    if (command[i] == ' ' || command[i] == '\t') {
      ++i;
      continue;
    }
    std::string word;
    if (command[i] == '"') {
      size_t close = command.find('"', i + 1);
      if (close == std::string_view::npos) return kMciNoClosingQuote;
      word = command.substr(i + 1, close - i - 1);
      i = close + 1;
    } else {
      while (i < command.size() && command[i] != ' ' && command[i] != '\t') word += command[i++];
    }
    words.push_back(word);
  }
  return kMciOk;
}

bool ParseMilliseconds(const std::string& word, uint32_t& ms) {
  if (word.empty() || word.size() > 10) return false;
  uint64_t value = 0;
  for (char c : word) {
    if (c < '0' || c > '9') return false;
    value = value * 10 + static_cast<uint64_t>(c - '0');
  }
  if (value > 0xFFFFFFFFu) return false;
  ms = static_cast<uint32_t>(value);
  return true;
}

MciDevice* FindDevice(const std::string& name) {
  std::string key = Upper(name);
  for (auto& d : g_devices)
    if (d->name == key) return d.get();
  return nullptr;
}

// Brings a playing device up to the clock: a play that reached its end has stopped.
uint32_t Position(MciDevice& d) {
  if (d.mode != Mode::Playing) return d.position_ms;
  uint32_t passed = platform::TickCount() - d.play_tick;
  uint32_t span = d.play_to_ms - d.position_ms;
  if (passed < span) return d.position_ms + passed;
  d.mode = Mode::Stopped;
  d.position_ms = d.play_to_ms;
  d.voice = 0;
  return d.position_ms;
}

void Halt(MciDevice& d, Mode mode) {
  d.position_ms = Position(d);
  if (d.mode == Mode::Playing) platform::audio::StopMedia(d.voice);
  d.voice = 0;
  d.mode = mode;
}

void StartPlay(MciDevice& d, uint32_t from, uint32_t to) {
  d.position_ms = from;
  d.play_to_ms = to;
  d.play_tick = platform::TickCount();
  d.mode = Mode::Playing;
  d.voice = from < to ? platform::audio::PlayMedia(d.media, from, to) : 0;
}

// The words after the device name that every command takes and ignores.
bool IsCommonFlag(const std::string& upper) { return upper == "NOTIFY" || upper == "WAIT" || upper == "SHAREABLE"; }

struct Command {
  std::vector<std::string> words;  // as written
  std::string Word(size_t i) const { return i < words.size() ? Upper(words[i]) : std::string(); }
};

// open FILE [type T] [alias A]
uint32_t Open(const Command& c, std::string& result) {
  if (c.words.size() < 2) return kMciMissingDeviceName;
  std::string element = c.words[1];
  std::string type, alias;
  if (size_t bang = element.find('!'); bang != std::string::npos) {
    type = Upper(element.substr(0, bang));
    element = element.substr(bang + 1);
  }
  for (size_t i = 2; i < c.words.size(); ++i) {
    std::string w = c.Word(i);
    if (w == "TYPE" || w == "ALIAS") {
      if (i + 1 >= c.words.size()) return kMciMissingParameter;
      (w == "TYPE" ? type : alias) = w == "TYPE" ? c.Word(++i) : c.words[++i];
    } else if (!IsCommonFlag(w)) {
      return kMciUnrecognizedKeyword;
    }
  }
  if (type.empty()) {
    size_t dot = element.rfind('.');
    if (dot == std::string::npos || element.find_first_of("\\/", dot) != std::string::npos)
      return kMciInvalidDeviceName;
    std::string extension = Upper(element.substr(dot + 1));
    if (extension == "WAV") type = "WAVEAUDIO";
    else if (extension == "MID" || extension == "MIDI" || extension == "RMI") type = "SEQUENCER";
    else return kMciExtensionNotFound;
  }
  if (type != "WAVEAUDIO" && type != "SEQUENCER") return kMciInvalidDeviceName;
  const std::string name = alias.empty() ? element : alias;
  if (FindDevice(name) != nullptr) return alias.empty() ? kMciDeviceOpen : kMciDuplicateAlias;

  auto device = std::make_unique<MciDevice>();
  MediaKind kind = type == "WAVEAUDIO" ? MediaKind::Wave : MediaKind::Midi;
  switch (platform::audio::OpenMedia(platform::HostPath(element), kind, device->media)) {
    case platform::audio::MediaOpenResult::NotFound: return kMciFileNotFound;
    case platform::audio::MediaOpenResult::Invalid: return kMciInvalidFile;
    case platform::audio::MediaOpenResult::Ok: break;
  }
  device->id = g_next_device_id++;
  device->name = Upper(name);
  result = std::to_string(device->id);
  g_devices.push_back(std::move(device));
  return kMciOk;
}

// play NAME [from MS] [to MS]
uint32_t Play(MciDevice& d, const Command& c, std::string&) {
  std::optional<uint32_t> from, to;
  for (size_t i = 2; i < c.words.size(); ++i) {
    std::string w = c.Word(i);
    if (w == "FROM" || w == "TO") {
      if (i + 1 >= c.words.size()) return kMciMissingParameter;
      uint32_t ms;
      if (!ParseMilliseconds(c.words[++i], ms)) return kMciBadInteger;
      (w == "FROM" ? from : to) = ms;
    } else if (!IsCommonFlag(w)) {
      return kMciUnrecognizedKeyword;
    }
  }
  const uint32_t length = d.media.length_ms;
  const uint32_t start = from.value_or(Position(d));
  const uint32_t end = to.value_or(length);
  if (start > length || end > length || start > end) return kMciOutOfRange;
  Halt(d, Mode::Stopped);
  StartPlay(d, start, end);
  bool wait = false;
  for (size_t i = 2; i < c.words.size(); ++i) wait = wait || c.Word(i) == "WAIT";
  if (wait) {
    platform::audio::WaitUntil(d.play_tick, end - start);
    Position(d);
  }
  return kMciOk;
}

// seek NAME to start|end|MS
uint32_t Seek(MciDevice& d, const Command& c, std::string&) {
  if (c.Word(2) != "TO") return c.words.size() > 2 ? kMciUnrecognizedKeyword : kMciMissingParameter;
  if (c.words.size() < 4) return kMciMissingParameter;
  std::string target = c.Word(3);
  uint32_t ms;
  if (target == "START") ms = 0;
  else if (target == "END") ms = d.media.length_ms;
  else if (!ParseMilliseconds(target, ms)) return kMciBadInteger;
  if (ms > d.media.length_ms) return kMciOutOfRange;
  Halt(d, Mode::Stopped);
  d.position_ms = ms;
  return kMciOk;
}

// status NAME mode|length|position|ready
uint32_t Status(MciDevice& d, const Command& c, std::string& result) {
  std::string item = c.Word(2);
  if (item.empty()) return kMciMissingParameter;
  uint32_t position = Position(d);
  if (item == "MODE") result = d.mode == Mode::Playing ? "playing" : d.mode == Mode::Paused ? "paused" : "stopped";
  else if (item == "LENGTH") result = std::to_string(d.media.length_ms);
  else if (item == "POSITION") result = std::to_string(position);
  else if (item == "READY") result = "true";
  else return kMciUnrecognizedKeyword;
  return kMciOk;
}

// set NAME time format milliseconds|ms
uint32_t Set(MciDevice&, const Command& c, std::string&) {
  if (c.Word(2) != "TIME" || c.Word(3) != "FORMAT")
    return c.words.size() > 2 ? kMciUnrecognizedKeyword : kMciMissingParameter;
  std::string format = c.Word(4);
  if (format.empty()) return kMciMissingParameter;
  return format == "MILLISECONDS" || format == "MS" ? kMciOk : kMciBadTimeFormat;
}

uint32_t Pause(MciDevice& d, const Command&, std::string&) {
  Position(d);
  if (d.mode == Mode::Playing) Halt(d, Mode::Paused);
  return kMciOk;
}

uint32_t Resume(MciDevice& d, const Command&, std::string&) {
  if (d.mode == Mode::Paused) StartPlay(d, d.position_ms, d.play_to_ms);
  return kMciOk;
}

uint32_t Stop(MciDevice& d, const Command&, std::string&) {
  Halt(d, Mode::Stopped);
  return kMciOk;
}

void CloseDevice(MciDevice& d) {
  Halt(d, Mode::Stopped);
  std::erase_if(g_devices, [&](const std::unique_ptr<MciDevice>& p) { return p.get() == &d; });
}

using DeviceCommand = uint32_t (*)(MciDevice&, const Command&, std::string&);

struct DeviceCommandEntry {
  const char* word;
  DeviceCommand run;
  bool takes_words;  // further words beyond the common flags
};

constexpr DeviceCommandEntry kDeviceCommands[] = {
    {"PLAY", Play, true},    {"SEEK", Seek, true},      {"STATUS", Status, true}, {"SET", Set, true},
    {"PAUSE", Pause, false}, {"RESUME", Resume, false}, {"STOP", Stop, false},
};

uint32_t Close(const Command& c) {
  if (c.words.size() < 2) return kMciMissingDeviceName;
  for (size_t i = 2; i < c.words.size(); ++i)
    if (!IsCommonFlag(c.Word(i))) return kMciUnrecognizedKeyword;
  if (c.Word(1) == "ALL") {
    while (!g_devices.empty()) CloseDevice(*g_devices.front());
    return kMciOk;
  }
  MciDevice* d = FindDevice(c.words[1]);
  if (d == nullptr) return kMciInvalidDeviceName;
  CloseDevice(*d);
  return kMciOk;
}

uint32_t Run(const Command& c, std::string& result) {
  if (c.words.empty()) return kMciMissingCommandString;
  const std::string verb = c.Word(0);
  if (verb == "OPEN") return Open(c, result);
  if (verb == "CLOSE") return Close(c);
  for (const DeviceCommandEntry& e : kDeviceCommands) {
    if (verb != e.word) continue;
    if (c.words.size() < 2) return kMciMissingDeviceName;
    if (c.Word(1) == "ALL") return kMciCannotUseAll;
    MciDevice* d = FindDevice(c.words[1]);
    if (d == nullptr) return kMciInvalidDeviceName;
    if (!e.takes_words)
      for (size_t i = 2; i < c.words.size(); ++i)
        if (!IsCommonFlag(c.Word(i))) return kMciUnrecognizedKeyword;
    return e.run(*d, c, result);
  }
  return kMciUnrecognizedCommand;
}

}  // namespace

uint32_t SendMciCommand(std::string_view command, std::string& result) {
  result.clear();
  Command c;
  uint32_t error = SplitWords(command, c.words);
  if (error == kMciOk) error = Run(c, result);
  if (error != kMciOk) result.clear();
  platform::audio::LogMciCommand(command, error);
  return error;
}

void CloseAllMciDevices() {
  while (!g_devices.empty()) CloseDevice(*g_devices.front());
}

}  // namespace morven
