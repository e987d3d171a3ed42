// Loading shared libraries by file name: SQLite 3 (on Windows the sqlite3.dll beside this
// test program, elsewhere the system's libsqlite3.so.0), a missing library, a missing
// function and, on Windows, a library that lies only in the current folder.
#include "platform/shared_library.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace {

#ifdef _WIN32
constexpr const char* kSqlite = "sqlite3.dll";
constexpr const char* kMissing = "pernoval_no_such_library.dll";
#else
constexpr const char* kSqlite = "libsqlite3.so.0";
constexpr const char* kMissing = "libpernoval_no_such_library.so";
#endif

using LibVersionFn = const char* (*)();

TEST(SharedLibrary, LoadsALibraryByNameAndFindsItsFunctions) {
  platform::SharedLibrary* library = platform::LoadSharedLibrary(kSqlite);
  ASSERT_NE(library, nullptr);
  LibVersionFn version = nullptr;
  ASSERT_TRUE(platform::FindLibraryFunction(library, "sqlite3_libversion", version));
  EXPECT_EQ(std::string(version()).substr(0, 2), "3.");
  EXPECT_EQ(platform::FindLibraryFunction(library, "pernoval_no_such_function"), nullptr);
  LibVersionFn missing = version;
  EXPECT_FALSE(platform::FindLibraryFunction(library, "pernoval_no_such_function", missing));
  EXPECT_EQ(missing, nullptr);
  platform::UnloadSharedLibrary(library);
}

TEST(SharedLibrary, AMissingLibraryIsNotLoaded) {
  EXPECT_EQ(platform::LoadSharedLibrary(kMissing), nullptr);
  EXPECT_EQ(platform::LoadSharedLibrary(""), nullptr);
}

TEST(SharedLibrary, NothingIsFoundInNoLibraryAndUnloadingNoneIsHarmless) {
  EXPECT_EQ(platform::FindLibraryFunction(nullptr, "sqlite3_libversion"), nullptr);
  platform::UnloadSharedLibrary(nullptr);
}

#ifdef _WIN32
// A copy of sqlite3.dll under another name, only in the current folder: the search never
// looks there, though the copy loads by its full path.
TEST(SharedLibrary, ALibraryOnlyInTheCurrentFolderIsNotFound) {
  namespace fs = std::filesystem;
  const fs::path folder = fs::temp_directory_path() / "pernoval_shared_library_test";
  fs::remove_all(folder);
  fs::create_directories(folder);
  const fs::path copy = folder / "pernoval_probe.dll";
  fs::copy_file(fs::path(PERNOVAL_BIN_DIR) / "sqlite3.dll", copy);
  const fs::path before = fs::current_path();
  fs::current_path(folder);
  EXPECT_EQ(platform::LoadSharedLibrary("pernoval_probe.dll"), nullptr);
  platform::SharedLibrary* by_path = platform::LoadSharedLibrary(copy.string());
  EXPECT_NE(by_path, nullptr);
  platform::UnloadSharedLibrary(by_path);
  fs::current_path(before);
  fs::remove_all(folder);
}
#endif

}  // namespace
