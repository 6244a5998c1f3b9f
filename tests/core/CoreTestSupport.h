// Helpers of the core tests: a fresh temporary folder removed afterwards, and environment
// variables set for one test (the settings folders must never be the real home folder).
#pragma once

#include <cstdlib>
#include <filesystem>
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

}  // namespace fw::test
