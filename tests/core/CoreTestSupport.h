// Helpers of the core tests: a fresh temporary folder removed afterwards, and environment
// variables set for one test (the settings folders must never be the real home folder).
#pragma once

#include <cstdlib>
#include <exception>
#include <filesystem>
#include <functional>
#include <sys/wait.h>
#include <unistd.h>
#include <fstream>
#include <optional>
#include <sstream>
#include <algorithm>
#include <string>
#include <vector>

namespace fw::test {

class TTempDir {
public:
  TTempDir() {
    std::string Template = (std::filesystem::temp_directory_path() / "ombrix-core-XXXXXX").string();
    if (!::mkdtemp(Template.data())) std::abort();
    FPath = Template;
  }
  ~TTempDir() {
    std::error_code Ec;
    std::filesystem::remove_all(FPath, Ec);
  }
  TTempDir(const TTempDir&) = delete;
  TTempDir& operator=(const TTempDir&) = delete;

  const std::string& Path() const { return FPath; }
  std::string operator/(const std::string& Name) const { return FPath + "/" + Name; }

  static void WriteFile(const std::string& Name, const std::string& Data) {
    std::ofstream(Name, std::ios::binary) << Data;
  }
  static std::string ReadFile(const std::string& Name) {
    std::ifstream In(Name, std::ios::binary);
    std::ostringstream S;
    S << In.rdbuf();
    return S.str();
  }
  // The names in a folder, sorted, to see that no temporary file was left behind.
  static std::string ListFolder(const std::string& Folder) {
    std::vector<std::string> Names;
    for (const auto& E : std::filesystem::directory_iterator(Folder)) Names.push_back(E.path().filename().string());
    std::sort(Names.begin(), Names.end());
    std::string R;
    for (const auto& N : Names) R += (R.empty() ? "" : " ") + N;
    return R;
  }

private:
  std::string FPath;
};

// Sets (or, with nullptr, removes) an environment variable until the end of the scope.
class TEnvVar {
public:
  TEnvVar(const char* Name, const char* Value) : FName(Name) {
    if (const char* Old = std::getenv(Name)) FOld = Old;
    if (Value) ::setenv(Name, Value, 1);
    else ::unsetenv(Name);
  }
  ~TEnvVar() {
    if (FOld) ::setenv(FName.c_str(), FOld->c_str(), 1);
    else ::unsetenv(FName.c_str());
  }
  TEnvVar(const TEnvVar&) = delete;
  TEnvVar& operator=(const TEnvVar&) = delete;

private:
  std::string FName;
  std::optional<std::string> FOld;
};

// Runs Work(0) … Work(Count - 1) at once in as many child processes, which start together;
// true when every one of them returned normally.
inline bool RunInProcesses(int Count, const std::function<void(int Process)>& Work) {
  int Start[2];
  if (::pipe(Start) != 0) return false;
  std::vector<pid_t> Children;
  for (int I = 0; I < Count; ++I) {
    const pid_t Pid = ::fork();
    if (Pid == 0) {
      ::close(Start[1]);
      char Go;
      bool Ok = ::read(Start[0], &Go, 1) == 0;   // all children wake when the pipe closes
      try {
        if (Ok) Work(I);
      } catch (const std::exception&) {
        Ok = false;
      }
      ::_exit(Ok ? 0 : 1);
    }
    if (Pid > 0) Children.push_back(Pid);
  }
  ::close(Start[0]);
  ::close(Start[1]);
  bool AllOk = int(Children.size()) == Count;
  for (pid_t Pid : Children) {
    int Status = 0;
    AllOk = ::waitpid(Pid, &Status, 0) == Pid && WIFEXITED(Status) && WEXITSTATUS(Status) == 0 && AllOk;
  }
  return AllOk;
}

}  // namespace fw::test
