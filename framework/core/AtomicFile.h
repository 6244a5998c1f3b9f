// Replacing files all at once, so that a crash or a full disk never leaves a half-written
// settings, layout or form file: every writer of whole files in the framework goes through here.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace fw {

// Whether Commit also waits until the rename itself is on disk (the folder is synced), or only
// guarantees that the file is either the old one or the complete new one after a crash.
enum class TFolderSync : uint8_t { No, Yes };

// The new content goes to a temporary file in the target's folder, which is flushed, synced
// and renamed over the target. On any failure the temporary file is removed and the previous
// file stays as it was. A symbolic link is followed: the file it names is replaced. Only a
// regular file is ever replaced: a folder, a device, a pipe or a socket is refused, since a
// rename would put a plain file in its place. A new file gets the permissions the umask
// allows; a replaced one keeps its own.
//
// The temporary file is named ".<name>.<pid>-<n>-<attempt>.tmp" and locked while it is
// written; each write removes the temporaries of the same target whose writer process is gone
// and which nobody holds locked (left by a writer that was killed).
class TAtomicFile {
public:
  // Creates the temporary file; EFCreateError ("Cannot create file "x". <reason>") on failure,
  // also when FileName exists and is no regular file.
  explicit TAtomicFile(const std::string& FileName);
  // Removes the temporary file unless Commit succeeded.
  ~TAtomicFile();
  TAtomicFile(const TAtomicFile&) = delete;
  TAtomicFile& operator=(const TAtomicFile&) = delete;

  // EWriteError ("Cannot write file "x". <reason>") on failure.
  void Write(const void* Data, size_t Size);
  // Puts the new content in place: EWriteError when it cannot be flushed, EFCreateError when
  // the rename fails; the target is untouched in both cases.
  void Commit(TFolderSync SyncFolder = TFolderSync::Yes);

  const std::string& FileName() const { return FFileName; }   // the file being replaced

private:
  [[noreturn]] void Fail(bool Creating, int ErrorCode);
  [[noreturn]] void Fail(bool Creating, const std::string& Reason);
  void Discard();

  std::string FFileName;
  std::string FTempName;
  int FHandle = -1;
  bool FCommitted = false;
};

// An exclusive lock on changing FileName, between processes and between objects of one
// process, held from construction to destruction: a read-modify-write of a settings file under
// it loses no other writer's change. The lock is on the companion file ".<name>.lock" beside
// FileName, since FileName itself is replaced by every write; the companion stays (removing
// it would let two writers lock two different files). EFCreateError when it cannot be made.
class TFileLock {
public:
  explicit TFileLock(const std::string& FileName);
  ~TFileLock();
  TFileLock(const TFileLock&) = delete;
  TFileLock& operator=(const TFileLock&) = delete;

private:
  int FHandle = -1;
};

// True when TAtomicFile may write FileName: it is absent or a regular file (after following
// symbolic links). Tools that accept any output (a device, a pipe) write directly otherwise.
bool IsReplaceableFile(const std::string& FileName);

// Writes Data as the whole new content of FileName, atomically (see TAtomicFile).
void WriteFileAtomic(const std::string& FileName, std::string_view Data,
                     TFolderSync SyncFolder = TFolderSync::Yes);

// Test seam: the hook runs before each step and returns the errno to fail that step with, or
// 0 to let it run. Tests run as root, where permissions cannot make a write fail.
enum class TAtomicStep : uint8_t { Create, Write, Sync, Rename };
using TAtomicFaultHook = std::function<int(TAtomicStep Step)>;
void SetAtomicFaultHook(TAtomicFaultHook Hook);   // an empty hook removes it

}  // namespace fw
