/*
 * Runs a program as a child process whose standard streams are files, and supplies the paths,
 * temporary folders and file helpers this needs. RunProgram writes the input into a TempDir of its
 * own, starts the child on the files there, waits for it, and only then reads the output back, so
 * a child with much output cannot block on a full pipe. The Windows and Linux branches differ in
 * how they start the child, but both copy the parent's environment and apply the changes in order.
 * Compile-time folders go through HostPath before use.
 */
#include "tests/support/process.h"

#include <atomic>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <stdexcept>

#ifdef _WIN32
#include <windows.h>
// windows.h makes CopyFile a macro, which would rename testsupport::CopyFile.
#undef CopyFile
#else
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
// POSIX leaves it to the program to declare this variable.
extern char** environ;
#endif

namespace fs = std::filesystem;

namespace testsupport {

namespace {

// Compile-time paths are Linux paths; Wine sees the Linux root as drive Z:.
std::string HostPath(const std::string& linux_path) {
#ifdef _WIN32
  // "/src/a" becomes "Z:\src\a".
  std::string p = "Z:" + linux_path;
  for (char& c : p)
    if (c == '/') c = '\\';
  return p;
#else
  return linux_path;
#endif
}

// The counter keeps names apart within one process, the random number between test processes
// running at the same time.
std::string UniqueName() {
  static std::atomic<unsigned> counter{0};
  std::random_device rd;
  std::ostringstream s;
  s << "pernoval-test-" << std::hex << rd() << "-" << counter++;
  return s.str();
}

#ifdef _WIN32
std::wstring Widen(const std::string& s) {
  // MultiByteToWideChar reports an error for a length of 0, so the empty string is answered here.
  // Otherwise the first call only measures and the second converts.
  if (s.empty()) return {};
  int n = MultiByteToWideChar(CP_ACP, 0, s.data(), static_cast<int>(s.size()), nullptr, 0);
  std::wstring w(static_cast<std::size_t>(n), L'\0');
  MultiByteToWideChar(CP_ACP, 0, s.data(), static_cast<int>(s.size()), w.data(), n);
  return w;
}

std::wstring QuoteArg(const std::wstring& arg) {
  // An empty argument must be quoted, or it would vanish from the command line.
  if (!arg.empty() && arg.find_first_of(L" \t\"") == std::wstring::npos) return arg;
  std::wstring out = L"\"";
  std::size_t backslashes = 0;
  for (wchar_t c : arg) {
    if (c == L'\\') {
      ++backslashes;
    } else if (c == L'"') {
      out.append(backslashes * 2 + 1, L'\\');
      out.push_back(c);
      backslashes = 0;
      continue;
    } else {
      backslashes = 0;
    }
    out.push_back(c);
  }
  out.append(backslashes * 2, L'\\');
  out.push_back(L'"');
  return out;
}

bool SameNameIgnoringCase(const std::wstring& entry, const std::wstring& name) {
  // The search starts at 1 because Windows keeps hidden entries such as "=C:=C:\dir", whose names
  // begin with '='. For "Path=C:\x" it finds 4, which must equal the length of the name.
  std::size_t eq = entry.find(L'=', 1);
  if (eq == std::wstring::npos || eq != name.size()) return false;
  return CompareStringOrdinal(entry.data(), static_cast<int>(eq), name.data(),
                              static_cast<int>(name.size()), TRUE) == CSTR_EQUAL;
}

HANDLE OpenInheritable(const std::wstring& path, bool write) {
  // TRUE makes the handle inheritable, without which the child could not use it as a standard
  // stream.
  SECURITY_ATTRIBUTES sa{sizeof(sa), nullptr, TRUE};
  return CreateFileW(path.c_str(), write ? GENERIC_WRITE : GENERIC_READ,
                     FILE_SHARE_READ | FILE_SHARE_WRITE, &sa, write ? CREATE_ALWAYS : OPEN_EXISTING,
                     FILE_ATTRIBUTE_NORMAL, nullptr);
}
#endif

}  // namespace

std::string ExeSuffix() {
#ifdef _WIN32
  return ".exe";
#else
  return "";
#endif
}

char PathDelim() {
#ifdef _WIN32
  return '\\';
#else
  return '/';
#endif
}

bool IsWindowsBuild() {
#ifdef _WIN32
  return true;
#else
  return false;
#endif
}

bool RunningAsRoot() {
#ifdef _WIN32
  return false;
#else
  return geteuid() == 0;
#endif
}

std::string ToolPath(const std::string& name) {
  return HostPath(PERNOVAL_BIN_DIR) + PathDelim() + name + ExeSuffix();
}

std::string SourcePath(const std::string& relative) {
  std::string p = HostPath(PERNOVAL_SOURCE_DIR) + PathDelim() + relative;
#ifdef _WIN32
  // HostPath converted only the root folder; the relative part may still hold forward slashes.
  for (char& c : p)
    if (c == '/') c = '\\';
#endif
  return p;
}

TempDir::TempDir() {
  fs::path p = fs::temp_directory_path() / UniqueName();
  fs::create_directories(p);
#ifndef _WIN32
  // Open to every user, so that an unprivileged child can work in it.
  ::chmod(p.c_str(), 0777);
#endif
  path_ = p.string();
}

TempDir::~TempDir() {
  // Errors go into ec, because an exception leaving a destructor would end the test program.
  std::error_code ec;
#ifndef _WIN32
  // Folders a test made read-only are opened again so that they can be removed.
  for (auto it = fs::recursive_directory_iterator(path_, ec); !ec && it != fs::end(it);
       it.increment(ec)) {
    // The iterator enters a folder on the next increment, so the folder has to be opened up before
    // that.
    if (it->is_directory(ec)) ::chmod(it->path().c_str(), 0777);
  }
  ::chmod(path_.c_str(), 0777);
#endif
  fs::remove_all(path_, ec);
}

std::string TempDir::operator/(const std::string& name) const {
  return path_ + PathDelim() + name;
}

std::string ReadFileBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

bool FileExists(const std::string& path) {
  std::error_code ec;
  // Follows links, and gives false for a folder and for a path that cannot be examined.
  return fs::is_regular_file(path, ec);
}

void WriteFileBytes(const std::string& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  // A failed open is caught here too, since the stream then stays in its failed state.
  if (!out) throw std::runtime_error("cannot write " + path);
}

void CopyFile(const std::string& from, const std::string& to) {
  WriteFileBytes(to, ReadFileBytes(from));
#ifndef _WIN32
  struct stat st;
  // Carries the permission bits over, so that a copied program stays executable. The mask drops
  // the file type bits.
  if (::stat(from.c_str(), &st) == 0) ::chmod(to.c_str(), st.st_mode & 07777);
#endif
}

RunResult RunProgram(const std::string& program, const std::vector<std::string>& args,
                     const RunOptions& options) {
  // Lives until the function returns, so the output is read before the folder is removed.
  TempDir io;
  const std::string in_path = io / "stdin";
  const std::string out_path = options.stdout_path.empty() ? io / "stdout" : options.stdout_path;
  const std::string err_path = io / "stderr";
  WriteFileBytes(in_path, options.stdin_data);
  RunResult result;

#ifdef _WIN32
  std::wstring cmd = QuoteArg(Widen(program));
  for (const auto& a : args) cmd += L" " + QuoteArg(Widen(a));

  std::vector<std::wstring> env_entries;
  wchar_t* block = GetEnvironmentStringsW();
  // The block is a row of zero-terminated strings that ends with an empty one.
  for (wchar_t* p = block; *p; p += wcslen(p) + 1) env_entries.emplace_back(p);
  FreeEnvironmentStringsW(block);
  for (const auto& [name, value] : options.env) {
    std::wstring wname = Widen(name);
    // Every spelling of the name goes before the new value is added, and a later change to the
    // same name wins.
    std::erase_if(env_entries,
                  [&](const std::wstring& e) { return SameNameIgnoringCase(e, wname); });
    if (value) env_entries.push_back(wname + L"=" + Widen(*value));
  }
  std::wstring env_block;
  for (const auto& e : env_entries) env_block += e + L'\0';
  env_block += L'\0';

  HANDLE hin = OpenInheritable(Widen(in_path), false);
  HANDLE hout = OpenInheritable(Widen(out_path), true);
  HANDLE herr = OpenInheritable(Widen(err_path), true);
  STARTUPINFOW si{};
  si.cb = sizeof(si);
  si.dwFlags = STARTF_USESTDHANDLES;
  si.hStdInput = hin;
  si.hStdOutput = hout;
  si.hStdError = herr;
  PROCESS_INFORMATION pi{};
  std::wstring cwd = Widen(options.cwd);
  // Under Wine a process start now and then fails when the machine is heavily loaded;
  // a start that fails is tried again a few times before the test gives up.
  BOOL ok = FALSE;
  DWORD start_error = 0;
  for (int attempt = 1; attempt <= 5 && !ok; ++attempt) {
    // CreateProcessW may write into the command line, so it gets the string's own buffer. The
    // Unicode flag belongs to the wide environment block.
    ok = CreateProcessW(nullptr, cmd.data(), nullptr, nullptr, TRUE,
                        CREATE_UNICODE_ENVIRONMENT | CREATE_NO_WINDOW, env_block.data(),
                        cwd.empty() ? nullptr : cwd.c_str(), &si, &pi);
    if (!ok) {
      // Fetched at once, before another call can overwrite it.
      start_error = GetLastError();
      // The pauses grow from 200 to 1000 ms, 3 seconds in all if every attempt fails.
      Sleep(static_cast<DWORD>(200 * attempt));
    }
  }
  // The child has inherited its own copies, so the parent's are no longer needed.
  CloseHandle(hin);
  CloseHandle(hout);
  CloseHandle(herr);
  if (!ok)
    throw std::runtime_error("cannot start " + program + " (error " + std::to_string(start_error) +
                             ")");
  WaitForSingleObject(pi.hProcess, INFINITE);
  DWORD code = 0;
  GetExitCodeProcess(pi.hProcess, &code);
  CloseHandle(pi.hProcess);
  CloseHandle(pi.hThread);
  result.exit_code = static_cast<int>(code);
#else
  std::vector<std::string> env_entries;
  for (char** e = environ; *e; ++e) env_entries.emplace_back(*e);
  for (const auto& [name, value] : options.env) {
    // The '=' has to follow the name directly, so "PATH" does not remove "PATHEXT=...".
    std::erase_if(env_entries, [&](const std::string& e) {
      return e.size() > name.size() && e.compare(0, name.size(), name) == 0 &&
             e[name.size()] == '=';
    });
    if (value) env_entries.push_back(name + "=" + *value);
  }
  std::vector<char*> envp;
  // These pointers lead into env_entries, which must not change from here on; the same holds for
  // argv and argv_s.
  for (auto& e : env_entries) envp.push_back(e.data());
  envp.push_back(nullptr);
  std::vector<std::string> argv_s{program};
  argv_s.insert(argv_s.end(), args.begin(), args.end());
  std::vector<char*> argv;
  for (auto& a : argv_s) argv.push_back(a.data());
  argv.push_back(nullptr);

  if (options.unprivileged && geteuid() == 0) {
    ::chmod(io.path().c_str(), 0777);
    ::chmod(err_path.c_str(), 0666);
    // Creates the file now, so that the change of its mode has something to work on.
    if (options.stdout_path.empty()) WriteFileBytes(out_path, "");
    ::chmod(out_path.c_str(), 0666);
  }
  // All strings and arrays are ready before the fork, so the child does not have to allocate
  // memory.
  pid_t pid = fork();
  if (pid < 0) throw std::runtime_error("fork failed");
  if (pid == 0) {
    int in = open(in_path.c_str(), O_RDONLY);
    int out = open(out_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0666);
    int err = open(err_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0666);
    // _exit skips the destructors and buffers copied from the parent, which would otherwise delete
    // the folder or write output twice. 126 stands for a failed setup, 127 for a failed execve.
    if (in < 0 || out < 0 || err < 0) _exit(126);
    dup2(in, 0);
    dup2(out, 1);
    dup2(err, 2);
    if (!options.cwd.empty() && chdir(options.cwd.c_str()) != 0) _exit(126);
    if (options.unprivileged && geteuid() == 0) {
      // The group goes first, because after setuid the process may no longer change it.
      if (setgid(65534) != 0 || setuid(65534) != 0) _exit(126);
    }
    execve(program.c_str(), argv.data(), envp.data());
    _exit(127);
  }
  int status = 0;
  waitpid(pid, &status, 0);
  // A child ended by a signal gives 128 plus its number, as in a shell: signal 9 becomes 137.
  result.exit_code = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
#endif
  // A path given by the caller is not read back; /dev/full, for one, would deliver zeros without
  // end.
  if (options.stdout_path.empty()) result.out = ReadFileBytes(out_path);
  result.err = ReadFileBytes(err_path);
  return result;
}

}  // namespace testsupport
