// Atomic file replacement: temporary file beside the target, fsync, rename, folder fsync.
#include "framework/core/AtomicFile.h"

#include <atomic>
#include <cerrno>
#include <filesystem>
#include <fcntl.h>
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

// A name in the target's folder that no other writer (thread or process) uses at once.
std::string TempNameFor(const std::string& FileName, unsigned Attempt) {
  static std::atomic<unsigned> Counter{0};
  const std::string Dir = ExtractFilePath(FileName);
  return Dir + "." + ExtractFileName(FileName) + "." + std::to_string(::getpid()) + "-" +
         std::to_string(Counter++) + "-" + std::to_string(Attempt) + ".tmp";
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

TAtomicFile::TAtomicFile(const std::string& FileName) : FFileName(ResolveTarget(FileName)) {
  struct stat Old;
  const bool Replacing = ::stat(FFileName.c_str(), &Old) == 0;
  if (Replacing && S_ISDIR(Old.st_mode)) Fail(true, EISDIR);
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

void TAtomicFile::Fail(bool Creating, int ErrorCode) {
  Discard();
  const std::string Reason = SysErrorMessage(ErrorCode);
  if (Creating) throw EFCreateError(Format(SFCreateErrorEx, FFileName, Reason));
  throw EWriteError(Format(SFWriteErrorEx, FFileName, Reason));
}

void WriteFileAtomic(const std::string& FileName, std::string_view Data, TFolderSync SyncFolder) {
  TAtomicFile File(FileName);
  File.Write(Data.data(), Data.size());
  File.Commit(SyncFolder);
}

}  // namespace fw
