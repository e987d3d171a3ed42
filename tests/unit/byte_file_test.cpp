// Files of bytes: open errors, pieces read and written, a write at an offset, the copy of
// the rest of one file into another and the permission bits a copy takes over.
#include "platform/byte_file.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/ioerror.h"
#include "tests/support/process.h"

#ifndef _WIN32
#include <sys/stat.h>
#endif

namespace {

using platform::ByteFile;

TEST(ByteFile, OpenErrors) {
  testsupport::TempDir dir;
  ByteFile f;
  EXPECT_EQ(f.OpenRead(dir / "missing"), platform::kFileNotFound);
  EXPECT_FALSE(f.IsOpen());
  EXPECT_EQ(f.OpenRead(dir.path()), platform::kAccessDenied);  // a folder is no file
  EXPECT_NE(f.Create(dir / "no/such/folder"), platform::kIoOk);
  EXPECT_EQ(f.Close(), platform::kFileNotOpen);
  char byte = 0;
  EXPECT_THROW(f.Read(&byte, 1), platform::IoError);
}

TEST(ByteFile, ReadWriteAndWriteAt) {
  testsupport::TempDir dir;
  ByteFile out;
  ASSERT_EQ(out.Create(dir / "f"), platform::kIoOk);
  out.Write("hello world", 11);
  out.WriteAt(6, "W", 1);
  out.Write("!", 1);  // goes on at the end, not after the byte written at 6
  EXPECT_EQ(out.Position(), 12u);
  ASSERT_EQ(out.Close(), platform::kIoOk);
  EXPECT_EQ(testsupport::ReadFileBytes(dir / "f"), "hello World!");

  ByteFile in;
  ASSERT_EQ(in.OpenRead(dir / "f"), platform::kIoOk);
  char buffer[8];
  EXPECT_EQ(in.Read(buffer, sizeof buffer), 8u);
  EXPECT_EQ(std::string(buffer, 8), "hello Wo");
  EXPECT_EQ(in.Read(buffer, sizeof buffer), 4u);
  EXPECT_EQ(in.Read(buffer, sizeof buffer), 0u);
  EXPECT_EQ(in.SetPosition(2), platform::kIoOk);
  EXPECT_EQ(in.Read(buffer, 3), 3u);
  EXPECT_EQ(std::string(buffer, 3), "llo");
  EXPECT_EQ(in.Close(), platform::kIoOk);
}

TEST(ByteFile, CopyRestFromCopiesFromThePositionOn) {
  testsupport::TempDir dir;
  std::string bytes;
  for (int i = 0; i < 300000; ++i) bytes += static_cast<char>(i * 7 % 251);
  testsupport::WriteFileBytes(dir / "src", bytes);
  // Small and large pieces through the buffer, and the whole rest in one call.
  for (std::size_t buffer_size : {std::size_t{1}, std::size_t{4096}, std::size_t{1 << 20}}) {
    ByteFile src;
    ByteFile dst;
    ASSERT_EQ(src.OpenRead(dir / "src"), platform::kIoOk);
    ASSERT_EQ(dst.Create(dir / "dst"), platform::kIoOk);
    char head[1000];
    ASSERT_EQ(src.Read(head, sizeof head), sizeof head);
    dst.Write("AB", 2);
    std::string buffer(buffer_size, '\0');
    EXPECT_EQ(dst.CopyRestFrom(src, buffer.data(), buffer.size()), bytes.size() - 1000);
    EXPECT_EQ(src.Position(), bytes.size());
    dst.Write("Z", 1);  // after the copied bytes
    ASSERT_EQ(dst.Close(), platform::kIoOk);
    EXPECT_EQ(testsupport::ReadFileBytes(dir / "dst"), "AB" + bytes.substr(1000) + "Z")
        << buffer_size;
  }
}

#ifndef _WIN32
TEST(ByteFile, TakeOverPermissions) {
  testsupport::TempDir dir;
  testsupport::WriteFileBytes(dir / "prog", "x");
  ASSERT_EQ(chmod((dir / "prog").c_str(), 0751), 0);
  ByteFile copy;
  ASSERT_EQ(copy.Create(dir / "copy"), platform::kIoOk);
  EXPECT_EQ(copy.TakeOverPermissions(dir / "prog"), platform::kIoOk);
  ASSERT_EQ(copy.Close(), platform::kIoOk);
  struct stat st;
  ASSERT_EQ(stat((dir / "copy").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0751u);
}
#endif

}  // namespace
