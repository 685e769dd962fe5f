// Header bytes written through the shared mapping of a file's first page: other
// readers see them at once, a file cut below the page by another program is written
// through instead of faulting, and faults elsewhere still end the process.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "data/dbase/format/dbase_file.h"
#include "platform/posix/files/file_head_mapping.h"

namespace morven {
namespace {

class HeadBytes : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = std::filesystem::temp_directory_path() / ("head-test-" + std::to_string(getpid()) + "-" +
                                                     ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::create_directories(dir_);
    path_ = (dir_ / "T.DBF").string();
    std::ofstream(path_, std::ios::binary) << std::string(64, 'x');
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }

  // The file as another program reads it.
  std::string Contents() const {
    std::ifstream in(path_, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }

  std::filesystem::path dir_;
  std::string path_;
};

TEST_F(HeadBytes, ReachOtherReadersAtOnceAndTheFilesOwnBuffer) {
  BufferedFile file(4096);
  ASSERT_EQ(file.Open(path_, platform::Access::ReadWrite, false, false, 0), 0);
  char before[8];
  size_t got = 0;
  ASSERT_EQ(file.Read(0, before, sizeof before, got), 0);  // the span now holds bytes 0..63
  for (const char* count : {"\x01\x02\x03\x04", "\x05\x06\x07\x08"}) {
    ASSERT_EQ(file.WriteHead(4, count, 4), 0);
    EXPECT_EQ(Contents(), std::string(4, 'x') + count + std::string(56, 'x'));
    char read[4];
    ASSERT_EQ(file.Read(4, read, sizeof read, got), 0);
    EXPECT_EQ(std::string(read, 4), count);
  }
  file.Close();
  EXPECT_EQ(Contents(), std::string(4, 'x') + "\x05\x06\x07\x08" + std::string(56, 'x'));
}

TEST_F(HeadBytes, AFileCutToNothingIsWrittenThroughWithoutAFault) {
  BufferedFile file(4096);
  ASSERT_EQ(file.Open(path_, platform::Access::ReadWrite, false, false, 0), 0);
  ASSERT_EQ(file.WriteHead(4, "\x01\x02\x03\x04", 4), 0);  // mapped from now on
  std::filesystem::resize_file(path_, 0);                  // another program cuts the file
  // A store into the mapped page would fault now; it is written instead.
  ASSERT_EQ(file.WriteHead(4, "\x05\x06\x07\x08", 4), 0);
  EXPECT_EQ(Contents(), std::string(4, '\0') + "\x05\x06\x07\x08");
  ASSERT_EQ(file.WriteHead(0, "\x03", 1), 0);
  EXPECT_EQ(Contents(), std::string("\x03\0\0\0\x05\x06\x07\x08", 8));
  file.Close();
}

TEST_F(HeadBytes, AFileOpenedForReadingReportsTheFailedWrite) {
  BufferedFile file(4096);
  ASSERT_EQ(file.Open(path_, platform::Access::Read, false, false, 0), 0);
  EXPECT_NE(file.WriteHead(4, "\x01\x02\x03\x04", 4), 0);
  EXPECT_EQ(Contents(), std::string(64, 'x'));
}

TEST_F(HeadBytes, AFaultOutsideTheMappedPagesStillEndsTheProcess) {
  platform::File file;
  ASSERT_EQ(file.Open(path_, platform::Access::ReadWrite, false, false, 0), 0);
  platform::FileHeadMapping mapping;
  ASSERT_TRUE(mapping.Map(file));  // the fault guard is in place
  const std::string empty = (dir_ / "EMPTY").string();
  std::ofstream(empty, std::ios::binary).flush();
  EXPECT_EXIT(
      {
        int fd = open(empty.c_str(), O_RDWR);
        auto* page = static_cast<volatile char*>(mmap(nullptr, 4096, PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0));
        page[0] = 1;  // beyond the end of an empty file
        _exit(0);
      },
      [](int status) { return !(WIFEXITED(status) && WEXITSTATUS(status) == 0); }, "");
}

}  // namespace
}  // namespace morven
