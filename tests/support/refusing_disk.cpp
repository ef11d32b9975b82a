/*
 * Registers a SQLite file layer named "refusing-disk" as the default. It wraps the previous
 * default layer and passes every call through to it, with two switches that make the disk refuse.
 * While "full" is set, writes that would grow the main database file fail with SQLITE_FULL. While
 * "read-only folder" is set, creating journal or WAL files fails with SQLITE_CANTOPEN. Each
 * refusal is counted. The switches and the count are process-wide atomics: a RefusingDisk object
 * zeroes the count when it is made and turns both switches off when it goes.
 */
#include "support/refusing_disk.h"

#include <sqlite3.h>

#include <atomic>
#include <cstring>

namespace selvane::test {

namespace {

// These are atomic because SQLite may call the layer from any thread that uses a connection.
std::atomic<bool> g_full{false};
std::atomic<bool> g_readOnlyFolder{false};
std::atomic<int> g_refusals{0};
sqlite3_vfs* g_real = nullptr;

// A file of the wrapped layer: ours in front, the real one right behind.
struct File {
  // base comes first, so the sqlite3_file pointer SQLite hands in can be cast to File. The real
  // layer's file lives in memory right after this struct, which is why szOsFile adds the two sizes
  // together.
  sqlite3_file base;
  sqlite3_file* real;
  bool mainDatabase;
};

sqlite3_file* real(sqlite3_file* f) { return reinterpret_cast<File*>(f)->real; }

int xClose(sqlite3_file* f) { return real(f)->pMethods->xClose(real(f)); }
int xRead(sqlite3_file* f, void* out, int amount, sqlite3_int64 offset) {
  return real(f)->pMethods->xRead(real(f), out, amount, offset);
}
int xWrite(sqlite3_file* f, const void* in, int amount, sqlite3_int64 offset) {
  // Only growth of the main database is refused; overwriting existing bytes still works. With a
  // file size of 8192, a 4096-byte write at offset 8192 ends at 12288 and is refused, while one at
  // offset 4096 ends at 8192 and passes.
  if (g_full && reinterpret_cast<File*>(f)->mainDatabase) {
    sqlite3_int64 size = 0;
    if (real(f)->pMethods->xFileSize(real(f), &size) == SQLITE_OK && offset + amount > size) {
      ++g_refusals;
      return SQLITE_FULL;
    }
  }
  return real(f)->pMethods->xWrite(real(f), in, amount, offset);
}
int xTruncate(sqlite3_file* f, sqlite3_int64 size) { return real(f)->pMethods->xTruncate(real(f), size); }
int xSync(sqlite3_file* f, int flags) { return real(f)->pMethods->xSync(real(f), flags); }
int xFileSize(sqlite3_file* f, sqlite3_int64* size) { return real(f)->pMethods->xFileSize(real(f), size); }
int xLock(sqlite3_file* f, int level) { return real(f)->pMethods->xLock(real(f), level); }
int xUnlock(sqlite3_file* f, int level) { return real(f)->pMethods->xUnlock(real(f), level); }
int xCheckReservedLock(sqlite3_file* f, int* out) { return real(f)->pMethods->xCheckReservedLock(real(f), out); }
int xFileControl(sqlite3_file* f, int op, void* arg) { return real(f)->pMethods->xFileControl(real(f), op, arg); }
int xSectorSize(sqlite3_file* f) { return real(f)->pMethods->xSectorSize(real(f)); }
int xDeviceCharacteristics(sqlite3_file* f) { return real(f)->pMethods->xDeviceCharacteristics(real(f)); }
int xShmMap(sqlite3_file* f, int page, int size, int extend, void volatile** out) {
  return real(f)->pMethods->xShmMap(real(f), page, size, extend, out);
}
int xShmLock(sqlite3_file* f, int offset, int n, int flags) {
  return real(f)->pMethods->xShmLock(real(f), offset, n, flags);
}
void xShmBarrier(sqlite3_file* f) { real(f)->pMethods->xShmBarrier(real(f)); }
int xShmUnmap(sqlite3_file* f, int deleteFlag) { return real(f)->pMethods->xShmUnmap(real(f), deleteFlag); }
int xFetch(sqlite3_file* f, sqlite3_int64 offset, int amount, void** out) {
  return real(f)->pMethods->xFetch(real(f), offset, amount, out);
}
int xUnfetch(sqlite3_file* f, sqlite3_int64 offset, void* p) { return real(f)->pMethods->xUnfetch(real(f), offset, p); }

const sqlite3_io_methods kMethods = {3,           xClose,        xRead,       xWrite,    xTruncate,
                                     xSync,       xFileSize,     xLock,       xUnlock,   xCheckReservedLock,
                                     xFileControl, xSectorSize,  xDeviceCharacteristics, xShmMap,
                                     xShmLock,    xShmBarrier,   xShmUnmap,   xFetch,    xUnfetch};

// Covers rollback journals, super-journals and WAL files, but not temporary files or the main
// database itself.
constexpr int kJournals = SQLITE_OPEN_MAIN_JOURNAL | SQLITE_OPEN_SUPER_JOURNAL | SQLITE_OPEN_WAL;

int xOpen(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* f, int flags, int* outFlags) {
  auto* file = reinterpret_cast<File*>(f);
  // pMethods stays null until the real open succeeds; SQLite does not call xClose on a file whose
  // methods are null, so a failed open is never closed through this layer.
  file->base.pMethods = nullptr;
  file->real = reinterpret_cast<sqlite3_file*>(file + 1);
  file->mainDatabase = (flags & SQLITE_OPEN_MAIN_DB) != 0;
  // The refusal comes before the real open, so no file is created on disk.
  if (g_readOnlyFolder && (flags & kJournals) && (flags & SQLITE_OPEN_CREATE)) {
    ++g_refusals;
    return SQLITE_CANTOPEN;
  }
  const int rc = g_real->xOpen(g_real, name, file->real, flags, outFlags);
  // The real file's methods decide whether it must be closed.
  if (file->real->pMethods) file->base.pMethods = &kMethods;
  return rc;
}

int xDelete(sqlite3_vfs*, const char* name, int syncDir) { return g_real->xDelete(g_real, name, syncDir); }
int xAccess(sqlite3_vfs*, const char* name, int flags, int* out) { return g_real->xAccess(g_real, name, flags, out); }
int xFullPathname(sqlite3_vfs*, const char* name, int size, char* out) {
  return g_real->xFullPathname(g_real, name, size, out);
}
int xRandomness(sqlite3_vfs*, int size, char* out) { return g_real->xRandomness(g_real, size, out); }
int xSleep(sqlite3_vfs*, int us) { return g_real->xSleep(g_real, us); }
int xCurrentTime(sqlite3_vfs*, double* out) { return g_real->xCurrentTime(g_real, out); }
int xGetLastError(sqlite3_vfs*, int size, char* out) { return g_real->xGetLastError(g_real, size, out); }
int xCurrentTimeInt64(sqlite3_vfs*, sqlite3_int64* out) { return g_real->xCurrentTimeInt64(g_real, out); }

void install() {
  // The static initializer runs once, even if several RefusingDisk objects are made.
  static const bool installed = [] {
    sqlite3_initialize();
    // The current default layer is captured before this one replaces it.
    g_real = sqlite3_vfs_find(nullptr);
    // Static storage, because SQLite keeps the pointer for as long as the layer stays registered.
    static sqlite3_vfs vfs{};
    vfs.iVersion = 2;
    vfs.szOsFile = int(sizeof(File)) + g_real->szOsFile;
    vfs.mxPathname = g_real->mxPathname;
    vfs.zName = "refusing-disk";
    vfs.xOpen = xOpen;
    vfs.xDelete = xDelete;
    vfs.xAccess = xAccess;
    vfs.xFullPathname = xFullPathname;
    vfs.xRandomness = xRandomness;
    vfs.xSleep = xSleep;
    vfs.xCurrentTime = xCurrentTime;
    vfs.xGetLastError = xGetLastError;
    vfs.xCurrentTimeInt64 = xCurrentTimeInt64;
    // The 1 makes this layer the default, so connections that name no layer go through it.
    return sqlite3_vfs_register(&vfs, 1) == SQLITE_OK;
  }();
  (void)installed;
}

}  // namespace

RefusingDisk::RefusingDisk() {
  install();
  // Only the count is reset here; both switches start as the last destructor left them.
  g_refusals = 0;
}

RefusingDisk::~RefusingDisk() {
  // Switching both off is enough to restore ordinary behaviour, because the layer stays registered
  // and simply passes every call through.
  g_full = false;
  g_readOnlyFolder = false;
}

void RefusingDisk::setFull(bool full) { g_full = full; }
void RefusingDisk::setFolderReadOnly(bool readOnly) { g_readOnlyFolder = readOnly; }
int RefusingDisk::refusals() const { return g_refusals; }

}  // namespace selvane::test
