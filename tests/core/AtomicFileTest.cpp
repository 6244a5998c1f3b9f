// Tests of atomic file replacement: the new content appears whole, and any failing step keeps
// the previous file and leaves no temporary file behind.
#include "framework/core/AtomicFile.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "CoreTestSupport.h"
#include "framework/core/SysUtils.h"

namespace fw {
namespace {

using test::TTempDir;

// Fails one step with an errno for the lifetime of the object.
class TFailStep {
public:
  // The hook copies Step and Error, so it stays valid after the constructor returns. It answers 0
  // for the other steps, which lets them run normally.
  TFailStep(TAtomicStep Step, int Error) {
    SetAtomicFaultHook([=](TAtomicStep S) { return S == Step ? Error : 0; });
  }
  // Without this the fault would outlast the object and fail the saves of later cases. As a
  // destructor it also runs when a test leaves early.
  ~TFailStep() { SetAtomicFaultHook(nullptr); }
};

TEST(AtomicFile, ReplacesContentAndCreatesNewFiles) {
  TTempDir Temp;
  const std::string Name = Temp / "settings.ini";
  WriteFileAtomic(Name, "first");
  EXPECT_EQ(TTempDir::ReadFile(Name), "first");
  WriteFileAtomic(Name, std::string(100000, 'x'), TFolderSync::No);
  EXPECT_EQ(TTempDir::ReadFile(Name), std::string(100000, 'x'));
  // Going from 100000 bytes to none shows that empty content counts as a save and that nothing of
  // the longer file survives.
  WriteFileAtomic(Name, "");
  EXPECT_EQ(TTempDir::ReadFile(Name), "");
  // ListFolder gives the names as one string, so this equality also rules out a second entry of
  // any name.
  EXPECT_EQ(TTempDir::ListFolder(Temp.Path()), "settings.ini") << "no temporary file is left";
}

TEST(AtomicFile, EveryFailingStepKeepsThePreviousFile) {
  // Create picks the expected exception: true for EFCreateError, false for EWriteError. A failed
  // sync is reported as a write error, a failed rename as a create error. The reasons are the
  // system's own texts for the errno values.
  const struct { TAtomicStep Step; int Error; const char* Message; bool Create; } Cases[] = {
      {TAtomicStep::Create, EACCES, "Cannot create file \"%s\". Permission denied", true},
      {TAtomicStep::Write, ENOSPC, "Cannot write file \"%s\". No space left on device", false},
      {TAtomicStep::Sync, EIO, "Cannot write file \"%s\". Input/output error", false},
      {TAtomicStep::Rename, EXDEV, "Cannot create file \"%s\". Invalid cross-device link", true},
  };
  for (const auto& C : Cases) {
    // A fresh folder for each case, so that a file left by one failing step cannot show up in the
    // listing of the next.
    TTempDir Temp;
    const std::string Name = Temp / "form.qsf";
    // This save has to come before Fail is constructed, because the hook would make it fail too
    // and there would be no previous file to keep.
    WriteFileAtomic(Name, "old content");
    TFailStep Fail(C.Step, C.Error);
    try {
      WriteFileAtomic(Name, "new content that never lands");
      // ADD_FAILURE records the failure and goes on, so the content checks below and the remaining
      // steps still run. FAIL would return from the test.
      ADD_FAILURE() << "step " << int(C.Step) << " did not raise";
    } catch (const EFCreateError& E) {
      EXPECT_TRUE(C.Create) << E.Message();
      EXPECT_EQ(E.Message(), Format(C.Message, Name));
    } catch (const EWriteError& E) {
      EXPECT_FALSE(C.Create) << E.Message();
      EXPECT_EQ(E.Message(), Format(C.Message, Name));
    }
    EXPECT_EQ(TTempDir::ReadFile(Name), "old content") << "step " << int(C.Step);
    EXPECT_EQ(TTempDir::ListFolder(Temp.Path()), "form.qsf") << "step " << int(C.Step);
  }
}

TEST(AtomicFile, AbandonedWriteLeavesNothing) {
  TTempDir Temp;
  {
    // The inner block ends the life of File before the folder is listed. Its destructor has to
    // discard what was written, as Commit was not called.
    TAtomicFile File(Temp / "x");
    File.Write("partial", 7);
  }
  EXPECT_EQ(TTempDir::ListFolder(Temp.Path()), "") << "destroyed without Commit";
}

TEST(AtomicFile, ErrorsOfTheFileSystemCarryTheirReason) {
  TTempDir Temp;
  EXPECT_THROW(WriteFileAtomic(Temp / "missing/x", "a"), EFCreateError);
  ::mkdir((Temp / "dir").c_str(), 0777);
  try {
    WriteFileAtomic(Temp / "dir", "a");
    FAIL() << "a folder was replaced";
  } catch (const EFCreateError& E) {
    EXPECT_EQ(E.Message(), "Cannot create file \"" + (Temp / "dir") + "\". Is a directory");
  }
}

TEST(AtomicFile, KeepsPermissionsAndWritesThroughSymbolicLinks) {
  TTempDir Temp;
  const std::string Real = Temp / "real.ini", Link = Temp / "link.ini";
  WriteFileAtomic(Real, "a");
  ::chmod(Real.c_str(), 0640);
  ASSERT_EQ(::symlink(Real.c_str(), Link.c_str()), 0);
  // A rename onto the link's own name would turn the link into a plain file, so the save has to
  // work on the path the link leads to.
  WriteFileAtomic(Link, "b");
  struct stat St;
  // lstat describes the link itself, while the stat further down follows it to the real file. Both
  // fill the same St, so each result is checked before the next call.
  ASSERT_EQ(::lstat(Link.c_str(), &St), 0);
  EXPECT_TRUE(S_ISLNK(St.st_mode)) << "the link stays a link";
  EXPECT_EQ(TTempDir::ReadFile(Real), "b");
  ASSERT_EQ(::stat(Real.c_str(), &St), 0);
  // The renamed file is a new one with a mode of its own, so 0640 survives only if the save
  // carries it over.
  EXPECT_EQ(St.st_mode & 0777, 0640u);
}

// Run as root, a rename over a device or a pipe would replace it with a plain file.
TEST(AtomicFile, OnlyRegularFilesAreReplaced) {
  TTempDir Temp;
  const std::string Fifo = Temp / "pipe", Link = Temp / "to-pipe", Plain = Temp / "plain";
  ASSERT_EQ(::mkfifo(Fifo.c_str(), 0666), 0);
  ASSERT_EQ(::symlink(Fifo.c_str(), Link.c_str()), 0);
  ::mkdir((Temp / "dir").c_str(), 0777);
  WriteFileAtomic(Plain, "x");
  // A name that does not exist yet counts as replaceable, since nothing is lost. A link is judged
  // by what it leads to, here the pipe.
  const struct { std::string Name; bool Replaceable; } Cases[] = {
      {Plain, true}, {Temp / "absent", true}, {Fifo, false}, {Link, false},
      {Temp / "dir", false}, {"/dev/null", false},
  };
  for (const auto& C : Cases) EXPECT_EQ(IsReplaceableFile(C.Name), C.Replaceable) << C.Name;
  for (const std::string& Target : {Fifo, Link}) {
    try {
      WriteFileAtomic(Target, "a");
      ADD_FAILURE() << Target << " was replaced";
    } catch (const EFCreateError& E) {
      // The message names Fifo even when Target is Link: the link is resolved before the check.
      EXPECT_EQ(E.Message(), "Cannot create file \"" + Fifo + "\". It is no regular file, so it is not replaced");
    }
  }
  struct stat St;
  ASSERT_EQ(::lstat(Fifo.c_str(), &St), 0);
  EXPECT_TRUE(S_ISFIFO(St.st_mode));
  EXPECT_EQ(TTempDir::ListFolder(Temp.Path()), "dir pipe plain to-pipe");
}

// The pid of a process that has ended.
pid_t GonePid() {
  const pid_t Child = ::fork();
  // _exit skips the exit handlers and stream buffers the child inherited, so test output is not
  // written twice.
  if (Child == 0) ::_exit(0);
  ::waitpid(Child, nullptr, 0);
  // Until waitpid collects it, an ended child still holds its pid as a zombie. Only after that
  // does the number belong to no process.
  return Child;
}

// A save removes the temporaries of its own target left by writers that are gone, and no
// other file: not another target's, not a live writer's, not one a writer still holds locked.
TEST(AtomicFile, ASaveRemovesStaleTemporariesOfItsTarget) {
  TTempDir Temp;
  const std::string Gone = std::to_string(GonePid());
  const std::string Live = std::to_string(::getppid());
  // The two names differ only in the numbers after the pid, so the cleanup may not depend on
  // particular values there.
  const std::string Stale1 = ".form.qsf." + Gone + "-0-0.tmp", Stale2 = ".form.qsf." + Gone + "-17-2.tmp";
  // The last four names each miss the pattern in one way: another target, a letter before the pid,
  // one number too few, or no pid at all.
  const std::string Kept[] = {".form.qsf." + Live + "-0-0.tmp",   // its writer runs
                              ".form.qsf." + Gone + "-3-0.tmp",   // locked: see below
                              ".other.qsf." + Gone + "-0-0.tmp", ".form.qsf.x" + Gone + "-0-0.tmp",
                              ".form.qsf." + Gone + "-0.tmp", ".form.qsf.bak"};
  for (const std::string& Name : {Stale1, Stale2}) TTempDir::WriteFile(Temp / Name, "partial");
  for (const std::string& Name : Kept) TTempDir::WriteFile(Temp / Name, "keep");
  const int Held = ::open((Temp / Kept[1]).c_str(), O_RDONLY);
  // The writer in this name is gone, so only the lock protects the file. flock belongs to the open
  // file, not to the process, so it also blocks a second open made by the save below. It must be
  // held until that save is done.
  ASSERT_EQ(::flock(Held, LOCK_EX), 0);
  WriteFileAtomic(Temp / "form.qsf", "new");
  ::close(Held);
  for (const std::string& Name : {Stale1, Stale2}) EXPECT_FALSE(FileExists(Temp / Name)) << Name;
  for (const std::string& Name : Kept) EXPECT_TRUE(FileExists(Temp / Name)) << Name;
  EXPECT_EQ(TTempDir::ReadFile(Temp / "form.qsf"), "new");
}

}  // namespace
}  // namespace fw
