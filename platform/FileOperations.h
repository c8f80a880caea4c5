#pragma once

// The calls through which the text-file writer changes a file on disk. The
// program uses the system's; a test puts in its own to stand for a disk that
// cannot reserve room, that is full after so many bytes, or whose writes fail
// part of the way, without needing such a disk.

#include <sys/types.h>

class TFileOperations {
public:
    virtual ~TFileOperations() = default;

    // Each behaves as the system call it stands for: -1 with errno set on
    // failure, and EINTR is the caller's to retry.
    // fallocate with FALLOC_FL_KEEP_SIZE: the room for the first length
    // bytes, without changing the file's length; EOPNOTSUPP where the file
    // system cannot reserve room.
    virtual int Reserve(int fd, off_t length);
    // pwrite: may write fewer bytes than asked, as at the end of the room.
    virtual ssize_t WriteAt(int fd, const char* bytes, size_t count, off_t offset);
    // ftruncate.
    virtual int Truncate(int fd, off_t length);
    // fsync: where the file system finds out late (a network file system, a
    // disk that fills under delayed allocation), a failed write shows here.
    virtual int Sync(int fd);
};

// The operations in use: the system's, unless a test has put in its own.
TFileOperations& FileOperations();
// nullptr puts the system's back.
void SetFileOperations(TFileOperations* operations);
