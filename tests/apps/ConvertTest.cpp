// Tests of the programs in apps/ and examples/ as a shell runs them: exit codes, what they
// print, and where the converter's output goes (files, devices, pipes).
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "core/CoreTestSupport.h"

namespace {

using fw::test::TTempDir;

struct TRun {
  int ExitCode = -1;
  std::string Out;
  std::string Err;
};

// Runs a shell command line with its output and errors kept in files of Temp; Redirect, when
// given, replaces the redirection of standard output.
TRun RunCommand(const TTempDir& Temp, const std::string& CommandLine, const std::string& Redirect = "") {
  const std::string Out = Temp / "stdout", Err = Temp / "stderr";
  const std::string Full =
      CommandLine + (Redirect.empty() ? " >'" + Out + "'" : " " + Redirect) + " 2>'" + Err + "'";
  const int Status = std::system(Full.c_str());
  TRun R;
  R.ExitCode = WIFEXITED(Status) ? WEXITSTATUS(Status) : 128 + WTERMSIG(Status);
  R.Out = TTempDir::ReadFile(Out);
  R.Err = TTempDir::ReadFile(Err);
  return R;
}

std::string Convert(const std::string& Arguments) {
  return std::string("'") + OMBRIX_CONVERT + "' " + Arguments;
}

const char Layout[] = "object Form1: TForm1\n  Caption = 'Orders'\n  Left = 8\nend\n";

// A binary stream of Layout, made by the converter from the text form in a regular file.
std::string MakeBinary(const TTempDir& Temp) {
  TTempDir::WriteFile(Temp / "form.txt", Layout);
  const TRun R =
      RunCommand(Temp, Convert("to-binary '" + Temp / "form.txt" + "' '" + Temp / "form.bin" + "'"));
  EXPECT_EQ(R.ExitCode, 0) << R.Err;
  return Temp / "form.bin";
}

TEST(Programs, HelpPrintsTheUsageAndExitsZero) {
  TTempDir Temp;
  struct Case { std::string Command; std::string Usage; };
  std::vector<Case> Cases = {{Convert("--help"), "usage: ombrix-convert"},
                             {Convert("-h"), "usage: ombrix-convert"}};
#ifdef OMBRIX_HOSTAPP   // built with the examples
  Cases.push_back({std::string("'") + OMBRIX_HOSTAPP + "' --help", "usage: hostapp"});
#endif
  for (const auto& C : Cases) {
    const TRun R = RunCommand(Temp, C.Command);
    EXPECT_EQ(R.ExitCode, 0) << C.Command;
    EXPECT_EQ(R.Out.rfind(C.Usage, 0), 0u) << C.Command << " printed: " << R.Out;
    EXPECT_EQ(R.Out.find("hostapp: "), std::string::npos) << "the host ran its session: " << R.Out;
  }
  const TRun Wrong = RunCommand(Temp, Convert("to-nowhere"));
  EXPECT_EQ(Wrong.ExitCode, 2);
  EXPECT_NE(Wrong.Err.find("usage:"), std::string::npos);
}

TEST(Programs, ConverterRoundTripsThroughRegularFiles) {
  TTempDir Temp;
  const std::string Binary = MakeBinary(Temp);
  const TRun ToFile = RunCommand(Temp, Convert("to-text '" + Binary + "' '" + Temp / "again.txt" + "'"));
  ASSERT_EQ(ToFile.ExitCode, 0) << ToFile.Err;
  EXPECT_EQ(TTempDir::ReadFile(Temp / "again.txt"), Layout);
  const TRun ToStdout = RunCommand(Temp, Convert("to-text '" + Binary + "'"));
  EXPECT_EQ(ToStdout.ExitCode, 0) << ToStdout.Err;
  EXPECT_EQ(ToStdout.Out, Layout);
}

TEST(Programs, ConverterFailsWithTheReasonWhenTheOutputCannotBeWritten) {
  TTempDir Temp;
  const std::string Binary = MakeBinary(Temp);
  const struct { std::string Arguments; std::string Redirect; } Cases[] = {
      {"to-text '" + Binary + "' /dev/full", ""},   // a device given as the output
      {"to-text '" + Binary + "'", ">/dev/full"},   // standard output is the device
      {"to-res '" + Temp / "form.txt" + "' /dev/full", ""},
  };
  for (const auto& C : Cases) {
    const TRun R = RunCommand(Temp, Convert(C.Arguments), C.Redirect);
    EXPECT_EQ(R.ExitCode, 1) << C.Arguments << " " << C.Redirect;
    EXPECT_NE(R.Err.find("No space left on device"), std::string::npos) << R.Err;
  }
  struct stat Info;
  ASSERT_EQ(::stat("/dev/full", &Info), 0);
  EXPECT_TRUE(S_ISCHR(Info.st_mode)) << "the device was replaced by a file";
}

TEST(Programs, ConverterWritesIntoAPipeItIsGiven) {
  TTempDir Temp;
  const std::string Binary = MakeBinary(Temp);
  const std::string Fifo = Temp / "pipe";
  ASSERT_EQ(::mkfifo(Fifo.c_str(), 0600), 0);
  std::string Received;
  std::thread Reader([&] {
    const int Handle = ::open(Fifo.c_str(), O_RDONLY);
    char Buffer[4096];
    for (ssize_t N; (N = ::read(Handle, Buffer, sizeof Buffer)) > 0;) Received.append(Buffer, size_t(N));
    ::close(Handle);
  });
  const TRun R = RunCommand(Temp, Convert("to-text '" + Binary + "' '" + Fifo + "'"));
  // Should the converter not have opened the pipe, this lets the reader's open return.
  const int Unblock = ::open(Fifo.c_str(), O_WRONLY | O_NONBLOCK);
  if (Unblock >= 0) ::close(Unblock);
  Reader.join();
  EXPECT_EQ(R.ExitCode, 0) << R.Err;
  EXPECT_EQ(Received, Layout);
  struct stat Info;
  ASSERT_EQ(::stat(Fifo.c_str(), &Info), 0);
  EXPECT_TRUE(S_ISFIFO(Info.st_mode)) << "the pipe was replaced by a file";
}

#ifdef OMBRIX_HOSTAPP
// The host's scripted session from a copy of the program in a temporary folder, so its saved
// layouts, screenshots, profile and registry all stay there.
TEST(Programs, HostSessionDesignsSavesAndRestartsFromTheSavedLayout) {
  TTempDir Temp;
  const std::string Exe = Temp / "hostapp";
  std::filesystem::copy_file(OMBRIX_HOSTAPP, Exe);
  std::filesystem::create_directories(Temp / "profile");
  const std::string Env = "OMBRIX_BACKEND=headless OMBRIX_PROFILE_DIR='" + Temp / "profile" +
                          "' OMBRIX_REGISTRY_DIR='" + Temp / "registry" + "' ";
  const TRun R = RunCommand(Temp, Env + "'" + Exe + "' --screenshots '" + Temp / "shots" + "'");
  EXPECT_EQ(R.ExitCode, 0) << R.Out << R.Err;
  EXPECT_EQ(R.Out.find("FAILED"), std::string::npos) << R.Out;
  for (const char* Line : {"2 palettes, MDI editing", "band-selected 2 controls", "created Button1 from the palette",
                           "hostapp: done"})
    EXPECT_NE(R.Out.find(Line), std::string::npos) << "missing '" << Line << "' in:\n" << R.Out;
  EXPECT_NE(R.Out.find("restarted: contacts screen from " + Temp / "ContactsForm.QSF"), std::string::npos) << R.Out;
  for (const char* Shot : {"01-run.png", "02-design-mode.png", "05-button-created.png"}) {
    std::error_code Missing;
    const auto Size = std::filesystem::file_size(Temp / "shots/" + Shot, Missing);
    EXPECT_TRUE(!Missing && Size > 1000) << Shot;
  }

  const TRun Wrong = RunCommand(Temp, Env + "'" + Exe + "' --no-such-option");
  EXPECT_EQ(Wrong.ExitCode, 2);
  EXPECT_NE(Wrong.Err.find("usage: hostapp"), std::string::npos) << Wrong.Err;
}
#endif

}  // namespace
