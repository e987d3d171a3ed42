// ZitateServerDB: the data-folder locator of the viewer. It finds the quote marker file
// (whose folder becomes the quote folder) and the SQLite database file: first the name
// itself, then a fixed list of candidate folders from the registry, the environment, the
// user's profile folder and drive C. It also runs the database check on QuoteDatabase.
#pragma once

#include <string>

#include "platform/registry.h"

namespace viewer {

class TZitateDB;

// Every platform service the locator uses; tests hand in a fake.
class LocatorServices {
 public:
  virtual ~LocatorServices() = default;
  // Command-line parameter i (1 or 2); empty when absent.
  virtual std::string ParamStr(int index) = 0;
  // An existing file that is no folder; false for an empty text.
  virtual bool FileExists(const std::string& path) = 0;
  // An existing folder; false for an empty text.
  virtual bool DirectoryExists(const std::string& path) = 0;
  // A text value of a key opened read-only; false when key or text value is missing.
  virtual bool ReadRegistry(platform::RegistryRoot root, const std::string& key_path,
                            const std::string& value_name, std::string& value) = 0;
  // The value of an environment variable, its name matched in any case; empty when unset.
  virtual std::string GetEnvironment(const std::string& name) = 0;
  // The profile folder with a trailing backslash; empty when the lookup fails.
  virtual std::string ProfileFolder() = 0;
};

// The services of the running system.
LocatorServices& SystemLocatorServices();

struct LocatorOptions {
  LocatorServices* services = nullptr;  // nullptr: the running system
  // The SQLite helper whose CreateAllowed every construction switches off, and on which
  // the database check runs; nullptr: the global QuoteDatabase.
  TZitateDB* database = nullptr;
  // The machine-wide registry keys lie below WOW6432Node (the 64-bit build).
  bool machine_keys_below_wow6432 = sizeof(void*) == 8;
  // The separator JoinPath puts between folder and name. The Windows viewer always uses
  // the backslash; other systems can only find files with their own separator.
  char path_delim = '\\';
};

// The options of this build: the running system's services, QuoteDatabase, and the
// separator of the system (a backslash on Windows).
LocatorOptions DefaultLocatorOptions();

class TPernovalDB {
 public:
  // Runs the search at once (LocateFiles).
  explicit TPernovalDB(const LocatorOptions& options = DefaultLocatorOptions());
  virtual ~TPernovalDB() = default;
  TPernovalDB(const TPernovalDB&) = delete;
  TPernovalDB& operator=(const TPernovalDB&) = delete;

  std::string FoundFolder;
  std::string DatabaseFolder;
  std::string QuoteFolder;
  std::string SearchName;
  std::string DatabaseFileName = "dbZitate.s3db";
  std::string QuoteMarkerName;
  bool Quiet = true;
  bool DatabaseOpen = false;
  bool Found = false;
  bool DatabaseFound = false;

  void LocateFiles();
  // kind 1: the quote marker file; kind 2: the database file.
  void LocateFile(int kind, const std::string& name);
  // method 0 registry, 1 environment, 2 profile folder, 3 drive C.
  void SearchFolder(int method);

  std::string JoinPath(const std::string& folder, const std::string& name) const;
  static std::string EnsureS3dbExtension(const std::string& name);

  bool CheckFolder(const std::string& folder, const std::string& name);
  bool CheckDirectFile(const std::string& folder, const std::string& name);

  enum class RegistryScope { kMachine, kUser };
  std::string FolderFromRegistry(RegistryScope scope, const std::string& key_text,
                                 const std::string& value_name);
  std::string ReadMachineRegistry(const std::string& key_path, const std::string& value_name);
  std::string ReadUserRegistry(const std::string& key_path, const std::string& value_name);
  std::string FolderFromEnvironment(const std::string& name);
  std::string FolderInProfile(const std::string& profile, const std::string& subfolder);
  std::string FolderOnDrive(const std::string& drive, const std::string& subfolder);
  std::string FolderOnDriveC(const std::string& subfolder);

  // The database check.
  bool CheckDatabase(const std::string& name);
  bool OpenDatabase();
  bool DatabaseReadable();
  bool CreateDatabaseTables();

 protected:
  LocatorServices& services_;
  TZitateDB* database_;
  bool machine_keys_below_wow6432_;
  char path_delim_;
};

// Created by the module start-up; nothing uses it afterwards.
extern TPernovalDB* DataLocator;

}  // namespace viewer
