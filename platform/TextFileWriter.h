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
// Commit: the room for it is taken first, then it goes over the old content
// from the start, the file is cut to its new length and synced. The file
// keeps its owner, group, rights and links; a failure before Commit, no
// room on the disk or a file-size limit leaves it untouched, but a write
// that fails or is killed half-way leaves the new content up to that point
// and the old content after it. A new file with such a long name is made at
// Commit, and removed again if the save fails.

#include <string>
#include <string_view>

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

    // Whether the content goes into the file itself (see above).
    bool InPlace() const { return inPlace; }
    // The system's words for the first failure ("Permission denied", "No
    // space left on device"), or "" when nothing failed.
    std::string ErrorText() const;

private:
    bool Flush();
    // Remembers the first failure's errno; returns false for chaining.
    bool Fail(int error);
    bool CommitInPlace();

    std::string target;
    std::string temporary;
    std::string pending;
    int fd = -1;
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
