// The locator on the running system: environment, and under Wine the registry, the
// profile folder and drive C of the prefix. On other systems the registry and the
// profile folder answer "nothing found".
#include <gtest/gtest.h>

#include <string>

#ifdef _WIN32
#include <windows.h>
#endif

#include "platform/registry.h"
#include "platform/special_folders.h"
#include "platform/system.h"
#include "platform/textfile.h"
#include "tests/support/process.h"
#include "tests/viewer/e481/model/model_test_support.h"
#include "viewer/e481/model_startup.h"
#include "viewer/e481/zitate_db.h"
#include "viewer/e481/zitate_server.h"
#include "viewer/e481/zitate_server_db.h"

namespace {

using viewer::TPernovalDB;
using viewer::TZitateDB;

// The TPernovalDB constructor does the whole search, so its fields can be read right after
// construction. The marker file has a unique name, so only the folder made here can hold it; a hit
// therefore proves that the lower-case variable name was honoured.
TEST(SystemLocator, EnvironmentVariableInAnyCase) {
  testsupport::TempDir dir;
  const std::string name = modeltest::UniqueName("probe") + ".txt";
  testsupport::WriteFileBytes(dir / name, "x");
  modeltest::ScopedEnv env("pernoval2", dir.path());
  modeltest::SetParameters(name);
  TZitateDB db;
  TPernovalDB locator(modeltest::SystemOptions(db));
  EXPECT_EQ(locator.QuoteFolder, dir.path());
  EXPECT_EQ(locator.QuoteMarkerName, name);
  // A fresh TZitateDB may create tables; building a locator on it turns that off, so that a search
  // never leads to a new database.
  EXPECT_FALSE(db.CreateAllowed);
}

// Here the parameter is a complete path, not a bare name. It is found as it stands, so no folder
// is put in front: QuoteFolder stays empty and the marker name keeps the whole path.
TEST(SystemLocator, DirectHitInTheCurrentFolder) {
  testsupport::TempDir dir;
  const std::string path = dir / (modeltest::UniqueName("probe") + ".txt");
  testsupport::WriteFileBytes(path, "x");
  modeltest::SetParameters(path);
  TZitateDB db;
  TPernovalDB locator(modeltest::SystemOptions(db));
  EXPECT_EQ(locator.QuoteFolder, "");
  EXPECT_EQ(locator.QuoteMarkerName, path);
}

TEST(ModelStartup, ModulesInTheirOrder) {
  testsupport::TempDir dir;
  const std::string name = modeltest::UniqueName("probe") + ".txt";
  testsupport::WriteFileBytes(dir / name, "x");
  // Zero bytes are enough for DatabaseFound, which asks only for the file, but not for
  // OpenDatabase further down.
  testsupport::WriteFileBytes(dir / "dbZitate.s3db", "");
  modeltest::ScopedEnv env("Pernoval", dir.path());
  modeltest::SetParameters(name);
  // The model lives in globals, so this holds only while nothing earlier in the process has
  // initialised it. Variable and parameters must be set before the call below, since the search
  // runs inside it.
  ASSERT_EQ(viewer::QuoteServer, nullptr);
  viewer::InitialiseViewerModel();
  ASSERT_NE(viewer::QuoteDatabase, nullptr);
  ASSERT_NE(viewer::DataLocator, nullptr);
  ASSERT_NE(viewer::QuoteServer, nullptr);
  // Created before the locators, which switched its creation off.
  EXPECT_FALSE(viewer::QuoteDatabase->CreateAllowed);
  EXPECT_EQ(viewer::DataLocator->QuoteFolder, dir.path());
  EXPECT_EQ(viewer::QuoteServer->QuoteFolder, dir.path());
  EXPECT_EQ(viewer::QuoteServer->DatabaseFolder, dir.path());
  EXPECT_TRUE(viewer::QuoteServer->DatabaseFound);
  EXPECT_EQ(viewer::QuoteServer->SecondsPerQuote, 5);
  EXPECT_EQ(viewer::QuoteServer->QuotesPerShow, 10);
  // The empty file fails the check on QuoteServer, through the global QuoteDatabase.
  EXPECT_TRUE(viewer::QuoteServer->CheckDatabase("dbZitate.s3db"));
  // SqlText still holding the count statement afterwards shows that the attempt got as far as the
  // query and failed there, not earlier at finding the file.
  EXPECT_FALSE(viewer::QuoteServer->OpenDatabase());
  EXPECT_EQ(viewer::QuoteDatabase->SqlText, viewer::TZitateDB::kCountSql);
  EXPECT_EQ(testsupport::ReadFileBytes(dir / "dbZitate.s3db"), "");
  viewer::TPernoval* server = viewer::QuoteServer;
  // A second call must keep the existing objects: the server pointer is compared, because other
  // code may already hold it.
  viewer::InitialiseViewerModel();
  EXPECT_EQ(viewer::QuoteServer, server);
}

#ifndef _WIN32

// The value starts as "old" to prove that a failed read empties the output instead of leaving it
// untouched.
TEST(SystemServices, NothingFoundOutsideWindows) {
  std::string value = "old";
  EXPECT_FALSE(platform::ReadRegistryText(platform::RegistryRoot::kLocalMachine,
                                          "SOFTWARE\\Kestrum\\Pernoval", "", value));
  EXPECT_EQ(value, "");
  EXPECT_FALSE(platform::ReadRegistryText(platform::RegistryRoot::kCurrentUser,
                                          "SOFTWARE\\Kestrum\\Pernoval", "Sqlite", value));
  EXPECT_EQ(platform::ProfileFolder(), "");
}

#else

// The machine-wide key of this build, as the locator reads it.
std::wstring MachineKey(const std::wstring& key_text) {
  // A 64-bit process must name the 32-bit branch itself, so "Kestrum\\Pernoval" becomes
  // SOFTWARE\\WOW6432Node\\Kestrum\\Pernoval. In a 32-bit process Windows redirects SOFTWARE there
  // on its own.
  return sizeof(void*) == 8 ? L"SOFTWARE\\WOW6432Node\\" + key_text : L"SOFTWARE\\" + key_text;
}

std::wstring Wide(const std::string& text) {
  return std::wstring(text.begin(), text.end());  // the test paths are plain ASCII
}

// Sets a value below a key it creates, and removes value and key again.
class ScopedRegistryValue {
 public:
  // Missing parent keys are created along the way, and an empty name sets the key's default value.
  // Failure is only recorded, so a test must assert ok() before relying on the value.
  ScopedRegistryValue(HKEY root, const std::wstring& key, const std::wstring& name, DWORD type,
                      const void* data, DWORD size)
      : root_(root), key_(key), name_(name) {
    HKEY handle = nullptr;
    ok_ = RegCreateKeyExW(root, key.c_str(), 0, nullptr, 0, KEY_WRITE, nullptr, &handle, nullptr) ==
              ERROR_SUCCESS &&
          RegSetValueExW(handle, name.c_str(), 0, type, static_cast<const BYTE*>(data), size) ==
              ERROR_SUCCESS;
    if (handle != nullptr) RegCloseKey(handle);
  }
  // REG_SZ data is counted in bytes with its terminator: "C:\\Quotes" has 9 characters, so (9 + 1)
  // * 2 = 20 bytes. The object is returned unnamed and is built directly in the caller's variable;
  // a copy would delete the key when it was destroyed.
  static ScopedRegistryValue Text(HKEY root, const std::wstring& key, const std::wstring& name,
                                  const std::string& text) {
    std::wstring w = Wide(text);
    return ScopedRegistryValue(root, key, name, REG_SZ, w.c_str(),
                               static_cast<DWORD>((w.size() + 1) * sizeof(wchar_t)));
  }
  // This deletes the whole key, including values set by others, and also runs when the constructor
  // failed.
  ~ScopedRegistryValue() { RemoveKey(root_, key_); }
  bool ok() const { return ok_; }

  // Removes the key and, when they are empty then, the keys above it up to SOFTWARE.
  static void RemoveKey(HKEY root, std::wstring key) {
    RegDeleteTreeW(root, key.c_str());
    // For SOFTWARE\\Kestrum\\Pernoval the first cut leaves SOFTWARE\\Kestrum, which is deleted
    // unless it still has subkeys; the next cut leaves SOFTWARE, where the loop must stop before
    // deleting.
    for (std::size_t cut = key.rfind(L'\\'); cut != std::wstring::npos; cut = key.rfind(L'\\')) {
      key.resize(cut);
      if (key == L"SOFTWARE" || key == L"SOFTWARE\\WOW6432Node") break;
      if (RegDeleteKeyW(root, key.c_str()) != ERROR_SUCCESS) break;  // not empty
    }
  }

 private:
  HKEY root_;
  std::wstring key_, name_;
  bool ok_ = false;
};

// Runs a command line inside Wine and waits for it: its exit code, or -1.
int RunCommand(std::wstring command_line) {
  STARTUPINFOW startup = {};
  startup.cb = sizeof(startup);
  PROCESS_INFORMATION process = {};
  // CreateProcessW may write into the command line, which is why the string is taken by value and
  // passed as a mutable buffer.
  if (!CreateProcessW(nullptr, command_line.data(), nullptr, nullptr, FALSE, CREATE_NO_WINDOW,
                      nullptr, nullptr, &startup, &process))
    return -1;
  // This start value remains when the command has not ended within 60 seconds; the process is then
  // left running and only its handles are closed.
  DWORD code = static_cast<DWORD>(-1);
  if (WaitForSingleObject(process.hProcess, 60000) == WAIT_OBJECT_0)
    GetExitCodeProcess(process.hProcess, &code);
  CloseHandle(process.hThread);
  CloseHandle(process.hProcess);
  return static_cast<int>(code);
}

TEST(SystemServices, RegistryDefaultValueAndNamedValue) {
  const std::wstring key = MachineKey(Wide(modeltest::UniqueName("PernovalProbe")));
  auto value = ScopedRegistryValue::Text(HKEY_LOCAL_MACHINE, key, L"", "C:\\Quotes");
  ASSERT_TRUE(value.ok());
  const std::string key_path(key.begin(), key.end());
  std::string text;
  EXPECT_TRUE(
      platform::ReadRegistryText(platform::RegistryRoot::kLocalMachine, key_path, "", text));
  EXPECT_EQ(text, "C:\\Quotes");
  // Key names are matched without regard to case.
  std::string upper = key_path;
  for (char& c : upper) c = static_cast<char>(toupper(static_cast<unsigned char>(c)));
  EXPECT_TRUE(platform::ReadRegistryText(platform::RegistryRoot::kLocalMachine, upper, "", text));
  // The key exists but has no value of this name. That must count as not found and clear the text
  // filled by the reads above.
  EXPECT_FALSE(
      platform::ReadRegistryText(platform::RegistryRoot::kLocalMachine, key_path, "Sqlite", text));
  EXPECT_EQ(text, "");
  EXPECT_FALSE(platform::ReadRegistryText(platform::RegistryRoot::kLocalMachine,
                                          key_path + "\\missing", "", text));
  EXPECT_FALSE(
      platform::ReadRegistryText(platform::RegistryRoot::kCurrentUser, key_path, "", text));
}

TEST(SystemServices, NonTextValueCountsAsAbsent) {
  // The user's SOFTWARE branch has no separate 32-bit view, so MachineKey is not needed here.
  const std::wstring key = L"SOFTWARE\\" + Wide(modeltest::UniqueName("PernovalProbe"));
  const DWORD number = 42;
  ScopedRegistryValue value(HKEY_CURRENT_USER, key, L"Sqlite", REG_DWORD, &number, sizeof(number));
  ASSERT_TRUE(value.ok());
  std::string text = "old";
  EXPECT_FALSE(platform::ReadRegistryText(platform::RegistryRoot::kCurrentUser,
                                          std::string(key.begin(), key.end()), "Sqlite", text));
  EXPECT_EQ(text, "");
}

TEST(SystemLocator, MachineRegistryKey) {
  testsupport::TempDir dir;
  const std::string name = modeltest::UniqueName("probe") + ".txt";
  testsupport::WriteFileBytes(dir / name, "x");
  auto value = ScopedRegistryValue::Text(HKEY_LOCAL_MACHINE, MachineKey(L"Kestrum\\Pernoval"), L"",
                                         dir.path());
  ASSERT_TRUE(value.ok());
  modeltest::SetParameters(name);
  TZitateDB db;
  TPernovalDB locator(modeltest::SystemOptions(db));
  EXPECT_EQ(locator.QuoteFolder, dir.path());
}

// The per-user value set by reg.exe, as a user would set it.
TEST(SystemLocator, UserRegistryValueSetByRegExe) {
  testsupport::TempDir dir;
  const std::string name = modeltest::UniqueName("probe") + ".txt";
  testsupport::WriteFileBytes(dir / name, "x");
  const std::wstring key = L"SOFTWARE\\Kestrum\\Pernoval4";
  // Without /t reg.exe writes a REG_SZ value, and /f keeps it from asking before it overwrites
  // one, which would block until the timeout.
  ASSERT_EQ(RunCommand(L"reg.exe add \"HKCU\\" + key + L"\" /v Sqlite /d \"" + Wide(dir.path()) +
                       L"\" /f"),
            0);
  modeltest::SetParameters(name);
  TZitateDB db;
  {
    TPernovalDB locator(modeltest::SystemOptions(db));
    EXPECT_EQ(locator.QuoteFolder, dir.path());
  }
  // No ScopedRegistryValue owns this key, so it has to be removed by hand.
  ScopedRegistryValue::RemoveKey(HKEY_CURRENT_USER, key);
}

TEST(SystemLocator, ProfileFolder) {
  const std::string profile = platform::ProfileFolder();
  // Must stop the test here, since back() on an empty string is undefined.
  ASSERT_FALSE(profile.empty());
  EXPECT_EQ(profile.back(), '\\');
  EXPECT_TRUE(platform::DirectoryExists(profile));
  const std::string folder = profile + "Pernoval";
  // False when the folder was already there; it is then left in place at the end, and only the
  // probe file is deleted.
  const bool made = CreateDirectoryA(folder.c_str(), nullptr) != 0;
  const std::string name = modeltest::UniqueName("probe") + ".txt";
  testsupport::WriteFileBytes(folder + "\\" + name, "x");
  modeltest::SetParameters(name);
  TZitateDB db;
  {
    TPernovalDB locator(modeltest::SystemOptions(db));
    EXPECT_EQ(locator.QuoteFolder, folder);
  }
  DeleteFileA((folder + "\\" + name).c_str());
  if (made) RemoveDirectoryA(folder.c_str());
}

TEST(SystemLocator, FolderOnDriveC) {
  const std::string folder = "C:\\Pernoval";
  const bool made = CreateDirectoryA(folder.c_str(), nullptr) != 0;
  const std::string name = modeltest::UniqueName("probe") + ".txt";
  testsupport::WriteFileBytes(folder + "\\" + name, "x");
  modeltest::SetParameters(name);
  TZitateDB db;
  {
    TPernovalDB locator(modeltest::SystemOptions(db));
    // Windows ignores case in paths, so the lower-case candidate finds the folder created as C:,
    // and QuoteFolder keeps the candidate's spelling.
    EXPECT_EQ(locator.QuoteFolder, "c:\\Pernoval");  // the lower-case drive is tried first
  }
  DeleteFileA((folder + "\\" + name).c_str());
  if (made) RemoveDirectoryA(folder.c_str());
}

#endif

}  // namespace
