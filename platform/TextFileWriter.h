#pragma once

// Writes a data file as the program's text streams did (GBK on disk, every
// line ending in CR LF) without ever leaving the user's file half written:
// the lines go to a temporary file in the same folder, which replaces the
// target by a rename only when every byte was written and flushed. Until
// then, and after any failure, the old file stays exactly as it was.

#include <string>
#include <string_view>

class TTextFileWriter {
public:
    TTextFileWriter() = default;
    ~TTextFileWriter();
    TTextFileWriter(const TTextFileWriter&) = delete;
    TTextFileWriter& operator=(const TTextFileWriter&) = delete;

    // False when the target could not be written: an existing file that is
    // not a writable regular file, or a folder that is gone or refuses a new
    // file. Nothing is changed then.
    bool Open(const std::string& path);
    // A UTF-8 line, written in GBK and ended with CR LF. A failed write is
    // remembered and makes Commit fail.
    void WriteLine(std::string_view utf8);
    // Flushes, syncs and puts the new content in place of the target. False
    // on any failure, with the target untouched and the temporary removed.
    bool Commit();
    // Drops what was written; the target stays as it was.
    void Discard();

private:
    bool Flush();

    std::string target;
    std::string temporary;
    std::string pending;
    int fd = -1;
    bool failed = false;
};

// A measured value as the text streams write a double by default: general
// notation, six significant digits, trailing zeros and point dropped
// (0.1f -> "0.1", 120.5001f -> "120.5", 1.5001f -> "1.5001", 1e6 -> "1e+06").
std::string FormatStreamFloat(double value);
