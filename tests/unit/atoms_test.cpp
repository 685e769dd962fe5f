// Global atoms: one number per name, counted uses.
#include <gtest/gtest.h>

#include "platform/atoms.h"

namespace morven::platform {
namespace {

TEST(Atoms, NamesNumbersAndUses) {
  EXPECT_EQ(AddAtom(""), 0);
  uint16_t a = AddAtom("Partner");
  EXPECT_GE(a, 0xC000);
  EXPECT_EQ(AddAtom("PARTNER"), a);  // letter case does not count; a second use
  uint16_t b = AddAtom("Zweiter");
  EXPECT_NE(a, b);
  EXPECT_EQ(AtomName(a), "Partner");
  DeleteAtom(a);
  EXPECT_EQ(AtomName(a), "Partner");  // one use left
  DeleteAtom(a);
  EXPECT_EQ(AtomName(a), "");
  EXPECT_EQ(AddAtom("Neu"), a);  // the free number is taken again
  EXPECT_EQ(AtomName(0x1234), "");
  DeleteAtom(b);
  DeleteAtom(a);
}

}  // namespace
}  // namespace morven::platform
