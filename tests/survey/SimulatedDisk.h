#pragma once

// The disk as the writer sees it while this lives: the real one, but it may
// refuse to reserve room (as ext2 and many network file systems do), be full
// once a file reaches a given size, fail every write after a given number of
// bytes (a failing device), or fail the sync (a network file system that
// finds out late).

#include "platform/FileOperations.h"

#include <algorithm>
#include <cerrno>
#include <optional>

class TSimulatedDisk : public TFileOperations {
public:
    TSimulatedDisk() { SetFileOperations(this); }
    ~TSimulatedDisk() override { SetFileOperations(nullptr); }
    TSimulatedDisk(const TSimulatedDisk&) = delete;
    TSimulatedDisk& operator=(const TSimulatedDisk&) = delete;

    bool CanReserve = true;
    // The disk is full once a file would grow past this many bytes.
    std::optional<off_t> FullAt;
    // Bytes written before every write fails with WriteError.
    std::optional<size_t> FailAfter;
    int WriteError = EIO;
    int SyncError = 0;

    size_t Written = 0;
    int Syncs = 0;

    int Reserve(int fd, off_t length) override
    {
        if (!CanReserve) return Refuse(EOPNOTSUPP);
        if (FullAt && length > *FullAt) return Refuse(ENOSPC);
        return TFileOperations::Reserve(fd, length);
    }

    ssize_t WriteAt(int fd, const char* bytes, size_t count, off_t offset) override
    {
        size_t allowed = count;
        int error = 0;
        if (FullAt && static_cast<off_t>(offset + count) > *FullAt) {
            allowed = offset < *FullAt ? static_cast<size_t>(*FullAt - offset) : 0;
            error = ENOSPC;
        }
        if (FailAfter && Written + allowed > *FailAfter) {
            allowed = std::min(allowed, *FailAfter > Written ? *FailAfter - Written : 0);
            error = WriteError;
        }
        // As the system does: a short write first, then the error.
        if (allowed == 0 && count > 0) return Refuse(error);
        const ssize_t done = TFileOperations::WriteAt(fd, bytes, allowed, offset);
        if (done > 0) Written += static_cast<size_t>(done);
        return done;
    }

    int Sync(int fd) override
    {
        ++Syncs;
        if (SyncError != 0) return Refuse(SyncError);
        return TFileOperations::Sync(fd);
    }

private:
    static int Refuse(int error)
    {
        errno = error;
        return -1;
    }
};
