/*
 * Keeps one process-wide table of names with use counts, where an atom's number is its slot index
 * plus 0xC000; names match without regard to case, and a slot whose count reaches zero is reused.
 */
#include "platform/atoms.h"

#include <vector>

#include "platform/name_match.h"

namespace morven::platform {
namespace {

constexpr uint16_t kFirstAtom = 0xC000;
constexpr size_t kMaxAtoms = 0x4000;
constexpr size_t kMaxName = 255;

struct Atom {
  std::string name;
  uint32_t uses = 0;  // 0: the slot is free
};

std::vector<Atom> g_atoms;

}  // namespace

uint16_t AddAtom(std::string_view name) {
  if (name.empty()) return 0;
  name = name.substr(0, kMaxName);
  // The table's size stands for "no free slot yet"; a live match found later in the scan still
  // wins over a freed slot.
  size_t free_slot = g_atoms.size();
  for (size_t i = 0; i < g_atoms.size(); ++i) {
    if (g_atoms[i].uses == 0) {
      if (free_slot == g_atoms.size()) free_slot = i;
    } else if (SameIgnoringCase(g_atoms[i].name, name)) {
      ++g_atoms[i].uses;
      return static_cast<uint16_t>(kFirstAtom + i);
    }
  }
  if (free_slot == g_atoms.size()) {
    // 0x4000 slots end at 0xFFFF, so the cast never wraps.
    if (g_atoms.size() >= kMaxAtoms) return 0;
    g_atoms.emplace_back();
  }
  g_atoms[free_slot] = Atom{std::string(name), 1};
  return static_cast<uint16_t>(kFirstAtom + free_slot);
}

std::string AtomName(uint16_t atom) {
  size_t i = static_cast<size_t>(atom) - kFirstAtom;
  return atom >= kFirstAtom && i < g_atoms.size() && g_atoms[i].uses > 0 ? g_atoms[i].name : std::string();
}

void DeleteAtom(uint16_t atom) {
  size_t i = static_cast<size_t>(atom) - kFirstAtom;
  if (atom >= kFirstAtom && i < g_atoms.size() && g_atoms[i].uses > 0) --g_atoms[i].uses;
}

}  // namespace morven::platform
