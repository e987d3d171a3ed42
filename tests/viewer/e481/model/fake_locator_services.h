// A fake platform for the locator: parameters, registry, environment, profile folder and
// a file system of exact path texts. Every lookup is logged, so tests can see the order
// in which the candidates are tried.
#pragma once

#include <map>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "viewer/e481/zitate_server_db.h"

namespace modeltest {

class FakeLocatorServices : public viewer::LocatorServices {
 public:
  std::string param1, param2;
  std::map<std::tuple<platform::RegistryRoot, std::string, std::string>, std::string> registry;
  std::map<std::string, std::string> environment;  // names matched in any case
  std::string profile;
  std::set<std::string> files;
  std::set<std::string> folders;
  std::vector<std::string> folder_checks;  // every folder asked for, in order

  std::string ParamStr(int index) override {
    return index == 1 ? param1 : index == 2 ? param2 : std::string();
  }
  bool FileExists(const std::string& path) override { return !path.empty() && files.count(path); }
  bool DirectoryExists(const std::string& path) override {
    folder_checks.push_back(path);
    std::string p = path;
    while (p.size() > 1 && p.back() == '\\') p.pop_back();
    return !p.empty() && folders.count(p);
  }
  bool ReadRegistry(platform::RegistryRoot root, const std::string& key_path,
                    const std::string& value_name, std::string& value) override {
    // Key names are matched without regard to case, value names likewise.
    for (const auto& [key, text] : registry) {
      if (std::get<0>(key) == root && Upper(std::get<1>(key)) == Upper(key_path) &&
          Upper(std::get<2>(key)) == Upper(value_name)) {
        value = text;
        return true;
      }
    }
    return false;
  }
  std::string GetEnvironment(const std::string& name) override {
    for (const auto& [key, value] : environment)
      if (Upper(key) == Upper(name)) return value;
    return {};
  }
  std::string ProfileFolder() override { return profile; }

  // A folder holding a file: both are entered.
  void AddFile(const std::string& folder, const std::string& name) {
    folders.insert(folder);
    files.insert(folder + "\\" + name);
  }
  void SetMachineKey(const std::string& key_path, const std::string& folder) {
    registry[{platform::RegistryRoot::kLocalMachine, key_path, ""}] = folder;
  }
  void SetUserKey(const std::string& key_path, const std::string& folder) {
    registry[{platform::RegistryRoot::kCurrentUser, key_path, "Sqlite"}] = folder;
  }

 private:
  static std::string Upper(std::string s) {
    for (char& c : s)
      if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return s;
  }
};

// Options for a locator on the fake, with the Windows separator.
inline viewer::LocatorOptions FakeOptions(FakeLocatorServices& fake, viewer::TZitateDB& db,
                                          bool below_wow6432 = true) {
  viewer::LocatorOptions options;
  options.services = &fake;
  options.database = &db;
  options.machine_keys_below_wow6432 = below_wow6432;
  options.path_delim = '\\';
  return options;
}

}  // namespace modeltest
