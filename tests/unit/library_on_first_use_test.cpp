// Libraries loaded at their first use: entry points taken by name from a table, the
// reasons given when a library or one of its entry points is missing, and the tables of
// the runtime's own libraries against the libraries of this host.
#include <gtest/gtest.h>

#include <string>

#include "platform/audio/files/sndfile_api.h"
#include "platform/audio/fluidsynth_api.h"
#include "platform/posix/process/dynamic_library.h"
#include "platform/print/cups_api.h"

namespace morven::platform {
namespace {

struct MathPoints {
  double (*cos)(double);
  double (*sqrt)(double);
};
constexpr EntryPointName<MathPoints> kMath[] = {
    {"cos", TakeEntryPoint<&MathPoints::cos>},
    {"sqrt", TakeEntryPoint<&MathPoints::sqrt>},
};

struct LackingPoints {
  double (*cos)(double);
  void (*missing)();
};
constexpr EntryPointName<LackingPoints> kLacking[] = {
    {"cos", TakeEntryPoint<&LackingPoints::cos>},
    {"morven_no_such_entry_point", TakeEntryPoint<&LackingPoints::missing>},
};

TEST(LibraryOnFirstUse, TakesEveryEntryPointIntoItsMember) {
  LibraryOnFirstUse<MathPoints> library("libm.so.6", kMath);
  const MathPoints* math = library.Get();
  ASSERT_NE(math, nullptr) << library.Failure();
  EXPECT_EQ(math->sqrt(16.0), 4.0);
  EXPECT_EQ(math->cos(0.0), 1.0);
  EXPECT_EQ(library.Get(), math);
}

TEST(LibraryOnFirstUse, SaysWhyItHasNothing) {
  LibraryOnFirstUse<MathPoints> absent("libmorven-no-such-library.so.1", kMath);
  EXPECT_EQ(absent.Get(), nullptr);
  EXPECT_NE(absent.Failure().find("libmorven-no-such-library.so.1"), std::string::npos) << absent.Failure();
  LibraryOnFirstUse<LackingPoints> lacking("libm.so.6", kLacking);
  EXPECT_EQ(lacking.Get(), nullptr);
  EXPECT_EQ(lacking.Failure(), "libm.so.6 has no entry point morven_no_such_entry_point");
}

// A misspelt name in a table would silence a whole subsystem on every host.
TEST(LibraryOnFirstUse, TheRuntimesLibrariesHaveEveryEntryPointItAsksFor) {
  std::string problem;
  EXPECT_NE(audio::fluid::Library(problem), nullptr) << problem;
  EXPECT_NE(audio::sndfile::Library(problem), nullptr) << problem;
  EXPECT_NE(cups::Library(), nullptr);
}

}  // namespace
}  // namespace morven::platform
