#pragma once

// Writes a data file as the program's text streams did (GBK on disk, every
// line ending in CR LF) without ever leaving the user's file half written.
//
// The usual way: the lines go to a temporary file in the same folder, which
// takes the old file's permission bits and owner and group, and replaces it
// by a rename only when every byte was written and synced. Until then, and
// after any failure, the old file stays exactly as it was.
//
// In place: where no temporary file can be made beside the file (a folder
// the user may not write, or a name of 248 bytes or more, whose temporary
// name would be longer than a name may be) or the temporary file could not
// be given the old file's owner and group (the process may not set them),
// the whole content is built in memory and written into the file itself at
// Commit. The file keeps its owner, group, rights and links. Room comes
// first: a file-size limit below the new length refuses at once, and the
// room for the new length is reserved; where the file system cannot reserve
// room, the part of the new content past the old end is written and synced
// first, and the file is cut back to its old length if that fails. So a full
// disk refuses the save with the file byte for byte as it was. Then the new
// content goes over the old from its start, the file is cut to its new
// length and synced. A write that fails after that has begun (a failing
// device, a disk that only finds out it is full later) leaves the file
// damaged, and Damaged says so: new content up to the failure and old
// content after it, or, when the new content is longer, the new content's
// end too, so the file can be longer than before. A new file with such a
// long name is made at Commit, and removed again if the save fails.
//
// The disk is reached through FileOperations, which tests replace. Open
// catches the file-size signal (see CatchFileSizeSignal), so that a limit
// fails the save instead of ending the program.

#include <string>
#include <string_view>
#include <sys/types.h>

class TTextFileWriter {
public:
    TTextFileWriter() = default;
    ~TTextFileWriter();
    TTextFileWriter(const TTextFileWriter&) = delete;
    TTextFileWriter& operator=(const TTextFileWriter&) = delete;

    // False when the target cannot be written: an existing file that is not
    // a writable regular file, or a new file in a folder that is gone or
    // refuses it. Nothing is changed then; ErrorText says why.
    bool Open(const std::string& path);
    // A UTF-8 line, written in GBK and ended with CR LF. A failed write is
    // remembered and makes Commit fail.
    void WriteLine(std::string_view utf8);
    // A line of bytes as a file had them, written as they stand.
    void WriteLineBytes(std::string_view bytes);
    // Puts the new content in place of the target. False on any failure,
    // with ErrorText saying why; the usual way leaves the target untouched
    // and removes the temporary file.
    bool Commit();
    // Drops what was written; the target stays as it was.
    void Discard();
    // After a failed Commit in place: the old content had begun to be
    // overwritten, so the file is neither the old nor the new one.
    bool Damaged() const { return damaged; }

    // Whether the content goes into the file itself (see above).
    bool InPlace() const { return inPlace; }
    // The system's words for the first failure ("Permission denied", "No
    // space left on device"), or "" when nothing failed.
    std::string ErrorText() const;

private:
    bool Flush();
    // count bytes at offset, retried until all are written; false on failure.
    bool WriteAll(const char* bytes, size_t count, off_t offset);
    // Remembers the first failure's errno; returns false for chaining.
    bool Fail(int error);
    bool CommitInPlace();
    // The room for the new length, before the old content is touched.
    bool AssureRoom(const std::string& content);

    std::string target;
    std::string temporary;
    std::string pending;
    int fd = -1;
    off_t written = 0;     // bytes of the temporary file written so far
    off_t oldLength = 0;   // of the file written in place
    bool grown = false;    // in place, the part past the old end is written
    bool reserving = false;  // in place, room past the old end was asked for
    bool overwrote = false;  // in place, a byte of the old content is changed
    bool damaged = false;
    int errorNumber = 0;
    bool failed = false;
    bool inPlace = false;
    bool creates = false;  // in place, and the file is new
    bool open = false;
};

// A measured value as the text streams write a double by default: general
// notation, six significant digits, trailing zeros and point dropped
// (0.1f -> "0.1", 120.5001f -> "120.5", 1.5001f -> "1.5001", 1e6 -> "1e+06").
std::string FormatStreamFloat(double value);
