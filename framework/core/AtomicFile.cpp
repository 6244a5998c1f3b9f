// Atomic file replacement: temporary file beside the target, fsync, rename, folder fsync.
#include "framework/core/AtomicFile.h"

#include <atomic>
#include <cerrno>
#include <csignal>
#include <dirent.h>
#include <filesystem>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include "framework/core/RtlConsts.h"
#include "framework/core/SysUtils.h"

namespace fw {

namespace fs = std::filesystem;

namespace {

TAtomicFaultHook& FaultHook() {
  static TAtomicFaultHook Hook;
  return Hook;
}

int InjectedFault(TAtomicStep Step) { return FaultHook() ? FaultHook()(Step) : 0; }

// The file a write to FileName really replaces: the target of a symbolic link.
std::string ResolveTarget(const std::string& FileName) {
  std::error_code Ec;
  if (!fs::is_symlink(fs::symlink_status(FileName, Ec))) return FileName;
  const fs::path Target = fs::weakly_canonical(FileName, Ec);
  return Ec ? FileName : Target.string();
}

std::string FolderOf(const std::string& FileName) {
  const std::string Dir = ExtractFileDir(FileName);
  return Dir.empty() ? "." : Dir;
}

// A name in the target's folder that no other writer (thread or process) uses at once. The
// writer's pid in it tells a later writer whether the file may be left over.
std::string TempNameFor(const std::string& FileName, unsigned Attempt) {
  static std::atomic<unsigned> Counter{0};
  const std::string Dir = ExtractFilePath(FileName);
  return Dir + "." + ExtractFileName(FileName) + "." + std::to_string(::getpid()) + "-" +
         std::to_string(Counter++) + "-" + std::to_string(Attempt) + ".tmp";
}

bool AllDigits(std::string_view S) {
  return !S.empty() && S.find_first_not_of("0123456789") == std::string_view::npos;
}

// The writer's pid when Entry is a temporary of Target's ("." Target "." pid-n-attempt ".tmp");
// 0 when it is not one.
pid_t TempWriterOf(std::string_view Entry, std::string_view Target) {
  const std::string_view Suffix = ".tmp";
  if (Entry.size() <= Target.size() + 2 + Suffix.size() || Entry[0] != '.' ||
      Entry.substr(1, Target.size()) != Target || Entry[Target.size() + 1] != '.' ||
      !Entry.ends_with(Suffix))
    return 0;
  std::string_view Id = Entry.substr(Target.size() + 2, Entry.size() - Target.size() - 2 - Suffix.size());
  const size_t Dash1 = Id.find('-'), Dash2 = Id.rfind('-');
  if (Dash1 == std::string_view::npos || Dash1 == Dash2 || !AllDigits(Id.substr(0, Dash1)) ||
      !AllDigits(Id.substr(Dash1 + 1, Dash2 - Dash1 - 1)) || !AllDigits(Id.substr(Dash2 + 1)) ||
      Dash1 > 9)
    return 0;
  return pid_t(std::stol(std::string(Id.substr(0, Dash1))));
}

bool ProcessIsGone(pid_t Pid) { return Pid != ::getpid() && ::kill(Pid, 0) != 0 && errno == ESRCH; }

// Removes the temporary file Path when nobody holds it locked: a pid alone could belong to a
// writer in another pid namespace sharing the folder.
void RemoveIfUnlocked(const std::string& Path) {
  const int Fd = ::open(Path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
  if (Fd < 0) return;
  struct stat St;
  if (::fstat(Fd, &St) == 0 && S_ISREG(St.st_mode) && ::flock(Fd, LOCK_EX | LOCK_NB) == 0)
    ::unlink(Path.c_str());
  ::close(Fd);
}

// Temporaries of FileName left by writers that were killed. Best effort: a folder that cannot
// be listed leaves them, and the write itself goes on.
void RemoveStaleTemporaries(const std::string& FileName) {
  DIR* Dir = ::opendir(FolderOf(FileName).c_str());
  if (!Dir) return;
  const std::string Target = ExtractFileName(FileName), Path = ExtractFilePath(FileName);
  while (const dirent* Entry = ::readdir(Dir)) {
    const pid_t Writer = TempWriterOf(Entry->d_name, Target);
    if (Writer > 0 && ProcessIsGone(Writer)) RemoveIfUnlocked(Path + Entry->d_name);
  }
  ::closedir(Dir);
}

void SyncFolder(const std::string& Folder) {
  const int Fd = ::open(Folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (Fd < 0) return;
  // The file is already replaced at this point: a folder that cannot be synced (some file
  // systems refuse) changes nothing about what is on disk now, so it is not an error.
  ::fsync(Fd);
  ::close(Fd);
}

}  // namespace

void SetAtomicFaultHook(TAtomicFaultHook Hook) { FaultHook() = std::move(Hook); }

bool IsReplaceableFile(const std::string& FileName) {
  struct stat St;
  return ::stat(FileName.c_str(), &St) != 0 || S_ISREG(St.st_mode);
}

TAtomicFile::TAtomicFile(const std::string& FileName) : FFileName(ResolveTarget(FileName)) {
  struct stat Old;
  const bool Replacing = ::stat(FFileName.c_str(), &Old) == 0;
  if (Replacing && S_ISDIR(Old.st_mode)) Fail(true, EISDIR);
  if (Replacing && !S_ISREG(Old.st_mode)) Fail(true, std::string(SNotRegularFile));
  RemoveStaleTemporaries(FFileName);
  for (unsigned Attempt = 0; FHandle < 0; ++Attempt) {
    FTempName = TempNameFor(FFileName, Attempt);
    if (const int Fault = InjectedFault(TAtomicStep::Create)) Fail(true, Fault);
    // 0666 lets the umask decide the permissions of a new file.
    FHandle = ::open(FTempName.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (FHandle < 0 && (errno != EEXIST || Attempt >= 100)) {
      FTempName.clear();
      Fail(true, errno);
    }
  }
  // Held until the handle closes: a later writer never takes a live temporary for stale.
  ::flock(FHandle, LOCK_EX);
  if (Replacing) ::fchmod(FHandle, Old.st_mode & 07777);
}

TAtomicFile::~TAtomicFile() {
  if (!FCommitted) Discard();
}

void TAtomicFile::Write(const void* Data, size_t Size) {
  FW_ASSERT(FHandle >= 0, "write after the file was committed or failed");
  const char* P = static_cast<const char*>(Data);
  while (Size > 0) {
    if (const int Fault = InjectedFault(TAtomicStep::Write)) Fail(false, Fault);
    const ssize_t N = ::write(FHandle, P, Size);
    if (N < 0 && errno == EINTR) continue;
    if (N <= 0) Fail(false, N < 0 ? errno : ENOSPC);
    P += N;
    Size -= size_t(N);
  }
}

void TAtomicFile::Commit(TFolderSync Sync) {
  FW_ASSERT(FHandle >= 0, "commit of a file already committed or failed");
  if (const int Fault = InjectedFault(TAtomicStep::Sync)) Fail(false, Fault);
  if (::fsync(FHandle) != 0) Fail(false, errno);
  const int Handle = FHandle;
  FHandle = -1;
  if (::close(Handle) != 0) Fail(false, errno);
  if (const int Fault = InjectedFault(TAtomicStep::Rename)) Fail(true, Fault);
  if (::rename(FTempName.c_str(), FFileName.c_str()) != 0) Fail(true, errno);
  FCommitted = true;
  if (Sync == TFolderSync::Yes) SyncFolder(FolderOf(FFileName));
}

void TAtomicFile::Discard() {
  if (FHandle >= 0) ::close(FHandle);
  FHandle = -1;
  if (!FTempName.empty()) ::unlink(FTempName.c_str());
  FTempName.clear();
}

void TAtomicFile::Fail(bool Creating, int ErrorCode) { Fail(Creating, SysErrorMessage(ErrorCode)); }

void TAtomicFile::Fail(bool Creating, const std::string& Reason) {
  Discard();
  if (Creating) throw EFCreateError(Format(SFCreateErrorEx, FFileName, Reason));
  throw EWriteError(Format(SFWriteErrorEx, FFileName, Reason));
}

TFileLock::TFileLock(const std::string& FileName) {
  const std::string Target = ResolveTarget(FileName);
  const std::string LockName = ExtractFilePath(Target) + "." + ExtractFileName(Target) + ".lock";
  FHandle = ::open(LockName.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0666);
  if (FHandle < 0) throw EFCreateError(Format(SFCreateErrorEx, LockName, SysErrorMessage(errno)));
  while (::flock(FHandle, LOCK_EX) != 0) {
    if (errno == EINTR) continue;
    const int Error = errno;
    ::close(FHandle);
    throw EFCreateError(Format(SFCreateErrorEx, LockName, SysErrorMessage(Error)));
  }
}

TFileLock::~TFileLock() { ::close(FHandle); }   // closing releases the lock

void WriteFileAtomic(const std::string& FileName, std::string_view Data, TFolderSync SyncFolder) {
  TAtomicFile File(FileName);
  File.Write(Data.data(), Data.size());
  File.Commit(SyncFolder);
}

}  // namespace fw
