#pragma once

// Reads the data files line by line or number by number. A line ends at LF
// or CR LF; a 0x1A byte ends the text of the file (what stands after it can
// still be looked at, LinesAfterEndMark); a line keeps at most 255 bytes of
// the file; a number read skips white space and takes one number, leaving
// the rest of its line for the next read. Lines are GBK on disk and handed
// out as UTF-8.
//
// A line longer than 255 bytes is not a line of the format: a line read hands
// out its first 255 bytes as TooLong and goes on after the line's end, so the
// caller decides what the line is worth and the rest of the file is still
// read. Numbers know no line length: a number read skips blanks and line
// ends as far as they go, and a line of many numbers is read like a short
// one. Lines are counted, so a reader can name the line that it left out.
//
// A file is read in chunks as the reads need it, and what has been read is
// let go, so a reader holds a few dozen kilobytes whatever the file's size.

#include <functional>
#include <string>
#include <string_view>

class TTextFileReader {
public:
    // What one line read met.
    enum class TLineRead {
        Line,      // a line and its line end
        LastLine,  // a line without a line end: the file ends after it
        TooLong,   // the first 255 bytes of a longer line; the read went on past its end
        End        // nothing: the file had ended before the read
    };

    static constexpr size_t MaxLineBytes = 255;

    TTextFileReader() = default;
    ~TTextFileReader();
    TTextFileReader(const TTextFileReader&) = delete;
    TTextFileReader& operator=(const TTextFileReader&) = delete;

    // Opens a regular file for reading only; false when it cannot be opened.
    // A read that the system fails, here or in any later call, throws
    // EFileReadError naming the file and the system's reason: the file is
    // not to be taken for shorter than it is.
    bool Open(const std::string& path);
    // Why the last Open failed, as the system words it ("No such file or
    // directory"); "" after an Open that succeeded.
    const std::string& OpenFailure() const { return openFailure; }
    // Why path cannot be opened for reading, as OpenFailure would tell it,
    // or "" when it can; reads nothing of the file.
    static std::string WhyNotReadable(const std::string& path);
    // Reads from memory instead of a file (the same rules apply).
    void OpenText(std::string bytes);
    bool IsOpen() const { return opened; }
    void Close();
    // Called each time a chunk of the file is about to be taken in (every 64
    // KiB, whatever the lines hold), so that a long read can let other work
    // run at a steady pace without a look at every line. The call must not
    // use this reader. Set after Open; Close forgets it.
    void OnChunk(std::function<void()> taken) { chunkTaken = std::move(taken); }

    // Reads the next line into line (UTF-8; "" when nothing was read).
    TLineRead ReadLine(std::string& line);
    // The same without a copy: line views the reader's own storage and
    // stays valid until the next read, Open, OpenText or Close.
    TLineRead ReadLineView(std::string_view& line);
    // The same with the file's own bytes, not decoded and not cut at a NUL
    // byte: for texts that are written back as they were read, whatever
    // their encoding.
    TLineRead ReadLineBytes(std::string_view& bytes);
    // Whether the last line read held a NUL byte. ReadLine and ReadLineView
    // end its text there, as the zero-terminated buffers the format was read
    // with did.
    bool LastLineHeldNul() const { return lineHeldNul; }
    // True once a read has met the end of the file.
    bool Eof() const { return ended; }
    // The number, from 1, of the line the last read took its line or its
    // number from (0 before any read).
    size_t LineNumber() const { return lineNumber; }
    // Whether the last read was a number read that failed on text standing
    // where the number belongs (not the end of the file).
    bool LastReadMetText() const { return numberMetText; }

    // Once the reading has ended at a 0x1A byte: calls counted with the
    // number of each line, from the one that holds the byte on, that holds
    // anything but blanks and control characters after the byte. Reads the
    // rest of the file for it; does nothing when no 0x1A byte ended the text.
    template <class TCounted>
    void LinesAfterEndMark(TCounted counted)
    {
        if (!ReachEndMark()) return;
        size_t line = linesEnded + 1;
        bool content = false;
        for (;;) {
            for (const char c : afterMark) {
                if (c == '\n') {
                    if (content) counted(line);
                    ++line;
                    content = false;
                } else if (static_cast<unsigned char>(c) > ' ') {
                    content = true;
                }
            }
            if (!ReadBeyondEndMark()) break;
        }
        if (content) counted(line);
    }

    // For tests: every file opened after this call fails to read, with the
    // system error error, once failAfter of its bytes have been read.
    // ReadNormally undoes it.
    static void FailReadsAfter(size_t failAfter, int error);
    static void ReadNormally();

    // Number reads: skip blanks, tabs and line ends, then take a decimal
    // number (sign, fraction and exponent allowed) or a decimal integer,
    // however long the line it stands in.
    // False when no number stands there, it does not fit the type or it
    // runs on for more than 255 bytes; the reading position is then
    // unspecified and the caller stops reading.
    bool ReadFloat(float& value);
    bool ReadInt(int& value);
    // After a number read, passes the blanks and tabs that follow the number
    // on its line, up to the line end: what is left of a line of numbers,
    // however long, is then a line of its own only where it holds text.
    // Does nothing after a line read.
    void SkipBlanksAfterNumber();
    // The file's bytes of the number the last successful ReadFloat took, as
    // they stand ("38512345.5", "+5", "1.0e3"); valid until the next read.
    std::string_view LastNumberText() const { return numberText; }

private:
    static constexpr size_t ChunkBytes = 1 << 16;

    // Opens path as a regular file for reading into descriptor; "" when it
    // opened, else the reason, with descriptor closed.
    static std::string OpenRegularFile(const std::string& path, int& descriptor);
    // read(2), or the failure a test asked for.
    long ReadFile(char* into, size_t bytes);
    // Throws EFileReadError for the system error error.
    [[noreturn]] void ReadFailed(int error) const;
    // Passes the rest of the text; true when a 0x1A byte ended it.
    bool ReachEndMark();
    // The next chunk of the file after the 0x1A byte into afterMark; false
    // when the file has no more.
    bool ReadBeyondEndMark();

    // Appends the next chunk of the file to the buffer, first letting go of
    // what was read before position. False when the file has no more.
    bool Fill();
    // Until the line at position is in the buffer whole, or enough of it to
    // tell that it is too long, or the file has no more.
    void FillLine();
    // The end of the number at position by the stream's rules (sign, digits,
    // and with fraction a point, digits and an exponent), or npos when none
    // stands there; reachedEnd tells whether the scan met the buffer's end.
    size_t ScanNumber(bool fraction, bool& reachedEnd) const;
    // The same, taking in more of the file while the number may go on
    // there, up to MaxLineBytes of it.
    size_t NumberEnd(bool fraction);
    // Skips white space to where the next number should stand, and makes
    // that the line of the read.
    void SkipWhiteSpace();
    // Moves position past the line end of the line it stands in, taking in
    // and letting go of the file as it goes, so a line of any length is
    // passed in bounded memory.
    void SkipRestOfLine();

    std::string buffer;   // the part of the file not yet let go, up to a 0x1A byte
    std::string decoded;  // the last line read, when it had to be turned into UTF-8
    size_t position = 0;
    size_t dropped = 0;     // bytes of the file let go before buffer[0]
    size_t linesEnded = 0;  // line ends passed before position
    size_t lineNumber = 0;
    bool numberMetText = false;
    bool numberLast = false;  // the last read was a number read
    bool lineHeldNul = false;
    std::string_view numberText;
    std::string path;       // the file's name, for the read error
    std::string afterMark;  // bytes after the 0x1A byte not yet looked at
    bool markMet = false;   // a 0x1A byte ended the text
    size_t fromFile = 0;    // bytes read from the file so far
    size_t failAfter = std::string::npos;
    int failError = 0;
    std::function<void()> chunkTaken;
    int fd = -1;
    std::string openFailure;
    bool exhausted = true;  // the buffer holds the rest of the file
    bool hasNul = false;    // whether any line may have to be cut at a NUL byte
    bool opened = false;
    bool ended = false;
};
