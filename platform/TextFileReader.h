#pragma once

// Reads a data file the way the text streams of the original platform read
// it: lines end at LF or CR LF, a 0x1A byte ends the file, a line keeps at
// most 255 bytes of the file, and a number read skips white space and takes
// one number, leaving the rest of its line for the next read. Lines are GBK
// on disk and handed out as UTF-8.
//
// A line longer than 255 bytes hands out its first 255 bytes and then counts
// as the end of the file: the stream this replaces fell into a failed state
// there, from which no later read returned, so every reading loop must end.

#include <string>

class TTextFileReader {
public:
    // What one line read met.
    enum class TLineRead {
        Line,      // a line and its line end
        LastLine,  // a line without a line end: the file ends after it
        TooLong,   // the first 255 bytes of a longer line; the reading ends here
        End        // nothing: the file had ended before the read
    };

    static constexpr size_t MaxLineBytes = 255;

    // Opens a regular file and takes in all of it. With forWriting the file
    // must also be writable by us, as a stream opened for reading and writing
    // needs, though nothing is ever written through the reader.
    bool Open(const std::string& path, bool forWriting = false);
    // Reads from memory instead of a file (the same rules apply).
    void OpenText(std::string bytes);
    bool IsOpen() const { return opened; }
    void Close();

    // Reads the next line into line (UTF-8; "" when nothing was read).
    TLineRead ReadLine(std::string& line);
    // True once a read has met the end of the file, or a line too long.
    bool Eof() const { return ended; }

    // Number reads: skip blanks, tabs and line ends, then take a decimal
    // number (sign, fraction and exponent allowed) or a decimal integer.
    // False when no number stands there or it does not fit the type; the
    // reading position is then unspecified and the caller stops reading.
    bool ReadFloat(float& value);
    bool ReadInt(int& value);

private:
    void SkipWhiteSpace();

    std::string buffer;  // the file up to its first 0x1A byte
    size_t position = 0;
    bool opened = false;
    bool ended = false;
};
