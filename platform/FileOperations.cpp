/*
 * Each member forwards straight to its Linux system call, passing through the result and errno.
 * The installed pointer starts at a static system instance; SetFileOperations swaps it, and null
 * restores the default.
 */
#include "FileOperations.h"

#include <fcntl.h>
#include <linux/falloc.h>
#include <unistd.h>

// Reserves room from offset 0 up to length.
int TFileOperations::Reserve(int fd, off_t length) { return ::fallocate(fd, FALLOC_FL_KEEP_SIZE, 0, length); }

ssize_t TFileOperations::WriteAt(int fd, const char* bytes, size_t count, off_t offset)
{
    return ::pwrite(fd, bytes, count, offset);
}

int TFileOperations::Truncate(int fd, off_t length) { return ::ftruncate(fd, length); }

int TFileOperations::Sync(int fd) { return ::fsync(fd); }

namespace {

TFileOperations systemOperations;
TFileOperations* installed = &systemOperations;

} // namespace

TFileOperations& FileOperations() { return *installed; }

void SetFileOperations(TFileOperations* operations) { installed = operations ? operations : &systemOperations; }
