/*
 * Finds two files, the quote marker and the SQLite database, by trying candidate folders until one
 * holds the wanted name, then lets a caller check and open the database. Construction runs
 * LocateFiles, which searches for the marker and then the database through LocateFile,
 * SearchFolder and the FolderFrom/FolderIn/FolderOn helpers. These steps share SearchName,
 * FoundFolder and Found, so one search must finish and have its result copied before the next
 * begins. An empty folder string means "nothing yet" throughout. CheckDatabase and OpenDatabase
 * work on the outcome of the last search.
 */
#include "viewer/e481/zitate_server_db.h"

#include "platform/special_folders.h"
#include "platform/system.h"
#include "platform/textfile.h"
#include "viewer/e481/zitate_db.h"

namespace viewer {

TPernovalDB* DataLocator = nullptr;

namespace {

class SystemServices : public LocatorServices {
 public:
  std::string ParamStr(int index) override {
    // The test comes before the cast because a negative index would turn into a huge size_t; index
    // 0 also gives an empty text.
    return index > 0 ? platform::ParamStr(static_cast<std::size_t>(index)) : std::string();
  }
  bool FileExists(const std::string& path) override { return platform::FileExists(path); }
  bool DirectoryExists(const std::string& path) override { return platform::DirectoryExists(path); }
  bool ReadRegistry(platform::RegistryRoot root, const std::string& key_path,
                    const std::string& value_name, std::string& value) override {
    return platform::ReadRegistryText(root, key_path, value_name, value);
  }
  std::string GetEnvironment(const std::string& name) override {
    return platform::GetEnvAnyCase(name);
  }
  std::string ProfileFolder() override { return platform::ProfileFolder(); }
};

// SearchFolder takes the first row completely, machine keys and then user keys, before it looks at
// the second row.
constexpr const char* kRegistryKeyGroups[2][3] = {
    {"Kestrum\\Pernoval", "KESTRUM\\PERNOVAL", "kestrum\\pernoval"},
    {"Kestrum\\Pernoval4", "KESTRUM\\PERNOVAL4", "kestrum\\pernoval4"},
};
constexpr const char* kEnvironmentNames[] = {"Pernoval",  "PERNOVAL",  "pernoval",
                                             "Pernoval2", "PERNOVAL2", "pernoval2"};
constexpr const char* kUserValueName = "Sqlite";

}  // namespace

LocatorServices& SystemLocatorServices() {
  // Built at the first call, so a locator constructed during static initialisation still gets a
  // finished object.
  static SystemServices services;
  return services;
}

LocatorOptions DefaultLocatorOptions() {
  LocatorOptions options;
  options.services = &SystemLocatorServices();
  // Copies the pointer as it stands now; a QuoteDatabase assigned later does not reach these
  // options.
  options.database = QuoteDatabase;
  options.path_delim = platform::kPathDelim;
  return options;
}

TPernovalDB::TPernovalDB(const LocatorOptions& options)
    : services_(options.services != nullptr ? *options.services : SystemLocatorServices()),
      database_(options.database != nullptr ? options.database : QuoteDatabase),
      machine_keys_below_wow6432_(options.machine_keys_below_wow6432),
      path_delim_(options.path_delim) {
  // Creation is off after each construction, so a caller that wants a new database must set
  // CreateAllowed afterwards and before CheckDatabase.
  if (database_ != nullptr) database_->CreateAllowed = false;
  LocateFiles();
}

std::string TPernovalDB::JoinPath(const std::string& folder, const std::string& name) const {
  // No separator is added where it would be doubled or would stand alone: "" and "a.s3db" give
  // "a.s3db", "c:\" and "" give "c:\", while "c:" and "Pernoval" give "c:\Pernoval" with the
  // backslash as separator.
  if (folder.empty() || folder.back() == path_delim_ || name.empty()) return folder + name;
  return folder + path_delim_ + name;
}

std::string TPernovalDB::EnsureS3dbExtension(const std::string& name) {
  static const std::string kExtension = ".s3db";
  // The length test keeps the subtraction below from wrapping around for names shorter than five
  // characters. "quotes" becomes "quotes.s3db"; "quotes.s3db" stays as it is.
  if (name.size() >= kExtension.size() &&
      name.compare(name.size() - kExtension.size(), kExtension.size(), kExtension) == 0)
    return name;
  return name + kExtension;
}

bool TPernovalDB::CheckFolder(const std::string& folder, const std::string& name) {
  // A failed lookup arrives here as an empty folder, which DirectoryExists rejects, so callers
  // need no test of their own.
  bool result = services_.DirectoryExists(folder) && services_.FileExists(JoinPath(folder, name));
  // Found is only ever raised here; LocateFile lowers it before each search.
  if (result) Found = true;
  return result;
}

bool TPernovalDB::CheckDirectFile(const std::string& folder, const std::string& name) {
  // A hit leaves FoundFolder empty, so Found, not the folder, tells a direct hit from a failed
  // search.
  bool result = folder.empty() && services_.FileExists(name);
  if (result) Found = true;
  return result;
}

void TPernovalDB::LocateFiles() {
  std::string first = services_.ParamStr(1);
  // Without a parameter the name from the previous search stays in force, which lets a changed
  // QuoteMarkerName take effect at the next call.
  if (!first.empty()) QuoteMarkerName = first;
  std::string second = services_.ParamStr(2);
  if (!second.empty()) DatabaseFileName = EnsureS3dbExtension(second);
  // With an empty marker name no candidate passes, since JoinPath then yields the folder itself
  // and that is no file; QuoteFolder stays empty.
  LocateFile(1, QuoteMarkerName);
  // Runs last, so Found, FoundFolder and SearchName describe the database search after this method
  // returns.
  LocateFile(2, DatabaseFileName);
}

void TPernovalDB::LocateFile(int kind, const std::string& name) {
  FoundFolder.clear();
  SearchName = name;
  Found = false;
  if (!CheckDirectFile(FoundFolder, SearchName)) {
    // All four methods are called, but SearchFolder returns at once when an earlier one has filled
    // FoundFolder; the order sets the priority.
    for (int method = 0; method <= 3; ++method) SearchFolder(method);
  }
  if (kind == 1) {
    QuoteMarkerName = SearchName;
    QuoteFolder = FoundFolder;
  } else if (kind == 2) {
    DatabaseFileName = SearchName;
    DatabaseFolder = FoundFolder;
    // Kept separately because the next search resets Found.
    DatabaseFound = Found;
  }
}

void TPernovalDB::SearchFolder(int method) {
  if (!FoundFolder.empty()) return;
  switch (method) {
    case 0:
      for (const auto& group : kRegistryKeyGroups) {
        for (const char* key : group) {
          if (FoundFolder.empty())
            FoundFolder = FolderFromRegistry(RegistryScope::kMachine, key, "");
        }
        for (const char* key : group) {
          if (FoundFolder.empty())
            FoundFolder = FolderFromRegistry(RegistryScope::kUser, key, kUserValueName);
        }
      }
      break;
    case 1:
      for (const char* name : kEnvironmentNames) {
        if (FoundFolder.empty()) FoundFolder = FolderFromEnvironment(name);
      }
      break;
    case 2: {
      // The first entry stands for the profile folder itself. If the profile lookup fails, the
      // others become relative paths, for example "Pernoval" below the current folder.
      const std::string subfolders[] = {
          "",
          "Pernoval",
          "PERNOVAL",
          "pernoval",
          "documents",
          "Dokumente",
          JoinPath("documents", "Pernoval"),
          JoinPath("Dokumente", "Pernoval"),
          JoinPath("documents", "PERNOVAL"),
          JoinPath("Dokumente", "PERNOVAL"),
          JoinPath("documents", "pernoval"),
          JoinPath("Dokumente", "pernoval"),
      };
      // One lookup of the profile folder serves every candidate of this search.
      const std::string profile = services_.ProfileFolder();
      for (const std::string& subfolder : subfolders) {
        if (FoundFolder.empty()) FoundFolder = FolderInProfile(profile, subfolder);
      }
      break;
    }
    case 3: {
      const std::string subfolders[] = {
          "Pernoval", JoinPath("Ovlan", "Pernoval"),  JoinPath("ovlan", "Pernoval"),
          "PERNOVAL", JoinPath("Ovlan", "PERNOVAL1"), JoinPath("ovlan", "PERNOVAL1"),
          "pernoval", JoinPath("Ovlan", "pernoval"),  JoinPath("ovlan", "pernoval"),
      };
      for (const std::string& subfolder : subfolders) {
        if (FoundFolder.empty()) FoundFolder = FolderOnDriveC(subfolder);
      }
      break;
    }
    default:
      break;
  }
}

std::string TPernovalDB::FolderFromRegistry(RegistryScope scope, const std::string& key_text,
                                            const std::string& value_name) {
  std::string candidate;
  if (scope == RegistryScope::kMachine) {
    std::string key_path = "SOFTWARE";
    // In the 64-bit build "Kestrum\Pernoval" is read from "SOFTWARE\WOW6432Node\Kestrum\Pernoval";
    // user keys never get the extra level.
    if (machine_keys_below_wow6432_) key_path += "\\WOW6432Node";
    candidate = ReadMachineRegistry(key_path + "\\" + key_text, value_name);
  } else {
    candidate = ReadUserRegistry("SOFTWARE\\" + key_text, value_name);
  }
  // A registry entry whose folder is gone or lacks the file counts as no entry, and the search
  // goes on.
  return CheckFolder(candidate, SearchName) ? candidate : std::string();
}

std::string TPernovalDB::ReadMachineRegistry(const std::string& key_path,
                                             const std::string& value_name) {
  std::string value;
  if (!services_.ReadRegistry(platform::RegistryRoot::kLocalMachine, key_path, value_name, value))
    return {};
  return value;
}

std::string TPernovalDB::ReadUserRegistry(const std::string& key_path,
                                          const std::string& value_name) {
  std::string value;
  if (!services_.ReadRegistry(platform::RegistryRoot::kCurrentUser, key_path, value_name, value))
    return {};
  return value;
}

std::string TPernovalDB::FolderFromEnvironment(const std::string& name) {
  // The cut comes before the check, so a value over 255 bytes is tested, and returned, in its
  // shortened form.
  std::string candidate = platform::Cut255(services_.GetEnvironment(name));
  return CheckFolder(candidate, SearchName) ? candidate : std::string();
}

std::string TPernovalDB::FolderInProfile(const std::string& profile, const std::string& subfolder) {
  std::string candidate = JoinPath(profile, subfolder);
  return CheckFolder(candidate, SearchName) ? candidate : std::string();
}

std::string TPernovalDB::FolderOnDrive(const std::string& drive, const std::string& subfolder) {
  std::string candidate = JoinPath(drive, subfolder);
  return CheckFolder(candidate, SearchName) ? candidate : std::string();
}

std::string TPernovalDB::FolderOnDriveC(const std::string& subfolder) {
  std::string folder = FolderOnDrive("c:", subfolder);
  if (folder.empty()) folder = FolderOnDrive("C:", subfolder);
  return folder;
}

// ---- database check ----

bool TPernovalDB::CheckDatabase(const std::string& name) {
  bool result = false;
  // A new name repeats the whole search, marker file included, and a second command-line parameter
  // takes precedence over it. An empty name judges the result already at hand.
  if (!name.empty()) {
    DatabaseFileName = name;
    LocateFiles();
  }
  // Read at the time of the call, not remembered from construction. True from this method means
  // found or allowed to be created; nothing is opened or created here.
  bool create_allowed = database_ != nullptr && database_->CreateAllowed;
  if (DatabaseFound) {
    result = true;
    if (!Quiet)
      ReportSystemMessage("Datenbank: " + JoinPath(DatabaseFolder, DatabaseFileName) + " gefunden");
  } else if (create_allowed) {
    result = true;
    if (!Quiet) ReportSystemMessage("Datenbank: " + DatabaseFileName + " wird neu angelegt");
  } else {
    if (!Quiet)
      ReportSystemMessage("Datenbank: " + DatabaseFileName + " darf nicht angelegt werden");
  }
  return result;
}

bool TPernovalDB::OpenDatabase() {
  // An open connection is kept even if a later search has changed the folder or name.
  if (DatabaseOpen) return true;
  if (database_ == nullptr) return false;
  // When the search found no folder, the path is the bare file name, relative to the current
  // folder.
  DatabaseOpen = database_->CreateConnection(JoinPath(DatabaseFolder, DatabaseFileName));
  // A failed count is taken as the sign that the tables are missing. If creating them fails too,
  // DatabaseOpen ends false and the next call connects again.
  if (DatabaseOpen && !DatabaseReadable()) {
    DatabaseOpen = CreateDatabaseTables();
    // The count of the new, empty view; the tables are there whatever it gives.
    if (DatabaseOpen) DatabaseReadable();
  }
  return DatabaseOpen;
}

bool TPernovalDB::DatabaseReadable() {
  return database_ != nullptr && database_->CountRows();
}

bool TPernovalDB::CreateDatabaseTables() {
  // The null test must stand first, as the locator can be built without any database helper.
  bool r = database_ != nullptr && database_->CreateTables();
  if (r && !Quiet) ReportSystemMessage("Die Tabellen in der Datenbank wurden neu angelegt");
  return r;
}

}  // namespace viewer
