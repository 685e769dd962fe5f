#include "platform/audio/files/midi_file.h"

#include <algorithm>

// The layout of a standard MIDI file:
//
//   "MThd" length(4, = 6) format(2) tracks(2) division(2)
//   then per track: "MTrk" length(4) events
//   event: delta time (variable length, at most 4 bytes) then
//     0x80..0xEF  channel message (running status: the status byte may be left out)
//     0xF0, 0xF7  system exclusive: variable length, data
//     0xFF        meta event: type(1), variable length, data (0x51 tempo, 0x2F track end)
//
// All numbers are big-endian. Division: ticks per quarter note, or with the top bit
// set a negative SMPTE frame rate (high byte) and ticks per frame (low byte).
namespace morven::platform::audio {
namespace {

class Reader {
 public:
  explicit Reader(std::string_view bytes) : bytes_(bytes) {}
  bool AtEnd() const { return pos_ >= bytes_.size(); }
  size_t Left() const { return bytes_.size() - pos_; }
  bool Byte(uint8_t& out) {
    if (AtEnd()) return false;
    out = static_cast<uint8_t>(bytes_[pos_++]);
    return true;
  }
  bool Number(size_t width, uint32_t& out) {
    out = 0;
    for (size_t i = 0; i < width; ++i) {
      uint8_t b;
      if (!Byte(b)) return false;
      out = out << 8 | b;
    }
    return true;
  }
  bool VariableLength(uint32_t& out) {
    out = 0;
    for (int i = 0; i < 4; ++i) {
      uint8_t b;
      if (!Byte(b)) return false;
      out = out << 7 | (b & 0x7F);
      if ((b & 0x80) == 0) return true;
    }
    return false;  // a fifth byte: not a MIDI number
  }
  bool Skip(uint32_t count) {
    if (count > Left()) return false;
    pos_ += count;
    return true;
  }
  bool Tag(std::string_view tag) {
    if (Left() < tag.size() || bytes_.substr(pos_, tag.size()) != tag) return false;
    pos_ += tag.size();
    return true;
  }
  std::string_view Take(uint32_t count) {
    std::string_view part = bytes_.substr(pos_, count);
    pos_ += part.size();
    return part;
  }

 private:
  std::string_view bytes_;
  size_t pos_ = 0;
};

// One event of a track at its tick; tempo changes carry microseconds per quarter note.
struct TickEvent {
  uint64_t tick;
  uint32_t message;  // 0 for a tempo change
  uint32_t tempo;
};

// Data bytes of a channel message by its status's high nibble.
int DataBytes(uint8_t status) { return (status & 0xF0) == 0xC0 || (status & 0xF0) == 0xD0 ? 1 : 2; }

bool ReadTrack(std::string_view chunk, std::vector<TickEvent>& events, uint64_t& end_tick) {
  Reader r(chunk);
  uint64_t tick = 0;
  uint8_t running = 0;
  while (!r.AtEnd()) {
    uint32_t delta;
    if (!r.VariableLength(delta)) return false;
    tick += delta;
    uint8_t first;
    if (!r.Byte(first)) return false;
    if (first == 0xFF) {
      uint8_t type;
      uint32_t length;
      if (!r.Byte(type) || !r.VariableLength(length) || length > r.Left()) return false;
      std::string_view data = r.Take(length);
      if (type == 0x51 && data.size() == 3) {
        uint32_t tempo =
            static_cast<uint8_t>(data[0]) << 16 | static_cast<uint8_t>(data[1]) << 8 | static_cast<uint8_t>(data[2]);
        if (tempo != 0) events.push_back({tick, 0, tempo});
      }
      if (type == 0x2F) break;
      continue;
    }
    if (first == 0xF0 || first == 0xF7) {
      uint32_t length;
      if (!r.VariableLength(length) || !r.Skip(length)) return false;
      running = 0;
      continue;
    }
    uint8_t status = first;
    uint32_t message = 0;
    uint8_t data1;
    if (first < 0x80) {
      if (running == 0) return false;
      status = running;
      data1 = first;
    } else {
      if (first >= 0xF0) return false;  // system common messages do not belong in a file
      if (!r.Byte(data1)) return false;
    }
    running = status;
    uint8_t data2 = 0;
    if (DataBytes(status) == 2 && !r.Byte(data2)) return false;
    if (data1 > 0x7F || data2 > 0x7F) return false;
    message = status | static_cast<uint32_t>(data1) << 8 | static_cast<uint32_t>(data2) << 16;
    if (events.size() >= kMaxMidiEvents) return false;
    events.push_back({tick, message, 0});
  }
  end_tick = std::max(end_tick, tick);
  return true;
}

}  // namespace

std::optional<Sequence> ParseMidiFile(std::string_view bytes) {
  if (bytes.size() > kMaxMidiFileBytes) return std::nullopt;
  Reader r(bytes);
  uint32_t header_length, format, tracks, division;
  if (!r.Tag("MThd") || !r.Number(4, header_length) || header_length < 6 || !r.Number(2, format) ||
      !r.Number(2, tracks) || !r.Number(2, division) || !r.Skip(header_length - 6))
    return std::nullopt;
  if (format > 1 || tracks == 0 || division == 0) return std::nullopt;

  std::vector<TickEvent> events;
  uint64_t end_tick = 0;
  for (uint32_t t = 0; t < tracks; ++t) {
    uint32_t length;
    // Chunks of other kinds are skipped, as the format asks.
    while (!r.AtEnd() && !r.Tag("MTrk")) {
      if (!r.Skip(4) || !r.Number(4, length) || !r.Skip(length)) return std::nullopt;
    }
    if (!r.Number(4, length) || length > r.Left()) return std::nullopt;
    if (!ReadTrack(r.Take(length), events, end_tick)) return std::nullopt;
  }
  std::stable_sort(events.begin(), events.end(),
                   [](const TickEvent& a, const TickEvent& b) { return a.tick < b.tick; });

  // Microseconds per tick: from the tempo for metrical time, fixed for SMPTE time.
  const bool smpte = (division & 0x8000) != 0;
  const double smpte_us_per_tick = smpte ? 1e6 / (static_cast<double>(256 - (division >> 8)) *
                                                  static_cast<double>(division & 0xFF ? division & 0xFF : 1))
                                         : 0;
  double tempo_us = 500000;
  double us = 0;
  uint64_t last_tick = 0;
  auto advance = [&](uint64_t tick) {
    double per_tick = smpte ? smpte_us_per_tick : tempo_us / static_cast<double>(division);
    us += static_cast<double>(tick - last_tick) * per_tick;
    last_tick = tick;
  };
  constexpr double kMaxMs = 0x7FFFFFFF;
  Sequence sequence;
  sequence.messages.reserve(events.size());
  for (const TickEvent& e : events) {
    advance(e.tick);
    if (e.message == 0) {
      tempo_us = e.tempo;
      continue;
    }
    sequence.messages.push_back({static_cast<uint32_t>(std::min(us / 1000.0, kMaxMs)), e.message});
  }
  advance(std::max(end_tick, last_tick));
  sequence.length_ms = static_cast<uint32_t>(std::min(us / 1000.0, kMaxMs));
  return sequence;
}

}  // namespace morven::platform::audio
