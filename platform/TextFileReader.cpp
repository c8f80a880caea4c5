#include "TextFileReader.h"

#include "EFileReadError.h"
#include "Gbk.h"
#include "SysUtils.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <fcntl.h>
#include <limits>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Eight bytes at a time: data rows are ASCII, and this runs on every line.
bool IsAscii(std::string_view bytes)
{
    size_t i = 0;
    for (; i + 8 <= bytes.size(); i += 8) {
        uint64_t word;
        std::memcpy(&word, bytes.data() + i, sizeof word);
        if (word & 0x8080808080808080ull) return false;
    }
    for (; i < bytes.size(); ++i)
        if (static_cast<unsigned char>(bytes[i]) >= 0x80) return false;
    return true;
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The failure the tests asked for, taken by each file as it is opened.
size_t failingReadsAfter = std::string::npos;
int failingReadsError = 0;

} // namespace

void TTextFileReader::FailReadsAfter(size_t failAfter, int error)
{
    failingReadsAfter = failAfter;
    failingReadsError = error;
}

void TTextFileReader::ReadNormally() { failingReadsAfter = std::string::npos; }

TTextFileReader::~TTextFileReader() { Close(); }

std::string TTextFileReader::OpenRegularFile(const std::string& path, int& descriptor)
{
    // O_NONBLOCK keeps a FIFO given as a file name from blocking the open;
    // anything but a regular file is refused below.
    descriptor = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (descriptor < 0) return std::strerror(errno);
    struct stat info {};
    std::string why;
    if (::fstat(descriptor, &info) != 0)
        why = std::strerror(errno);
    else if (S_ISDIR(info.st_mode))
        why = std::strerror(EISDIR);
    else if (!S_ISREG(info.st_mode))
        // A pipe, a device or a socket: the system opens it, but it is no file to read.
        why = "不是普通文件";
    if (why.empty()) return why;
    ::close(descriptor);
    descriptor = -1;
    return why;
}

std::string TTextFileReader::WhyNotReadable(const std::string& path)
{
    int descriptor = -1;
    const std::string why = OpenRegularFile(path, descriptor);
    if (descriptor >= 0) ::close(descriptor);
    return why;
}

bool TTextFileReader::Open(const std::string& path)
{
    Close();
    openFailure = OpenRegularFile(path, fd);
    if (fd < 0) return false;
    opened = true;
    exhausted = false;
    this->path = path;
    failAfter = failingReadsAfter;
    failError = failingReadsError;
    Fill();
    return true;
}

void TTextFileReader::OpenText(std::string bytes)
{
    Close();
    buffer = std::move(bytes);
    // Text mode: Ctrl-Z is the end of the file, whatever follows it.
    if (const size_t stop = buffer.find('\x1A'); stop != std::string::npos) {
        afterMark.assign(buffer, stop + 1);
        buffer.resize(stop);
        markMet = true;
    }
    hasNul = buffer.find('\0') != std::string::npos;
    opened = true;
}

void TTextFileReader::Close()
{
    if (fd >= 0) ::close(fd);
    fd = -1;
    chunkTaken = nullptr;
    buffer.clear();
    buffer.shrink_to_fit();
    decoded.clear();
    position = 0;
    dropped = 0;
    linesEnded = 0;
    lineNumber = 0;
    numberMetText = false;
    numberLast = false;
    lineHeldNul = false;
    numberText = {};
    path.clear();
    afterMark.clear();
    markMet = false;
    fromFile = 0;
    failAfter = std::string::npos;
    failError = 0;
    exhausted = true;
    hasNul = false;
    opened = false;
    ended = false;
}

bool TTextFileReader::Fill()
{
    if (exhausted) return false;
    if (chunkTaken) chunkTaken();
    buffer.erase(0, position);
    dropped += position;
    position = 0;
    const size_t kept = buffer.size();
    buffer.resize(kept + ChunkBytes);
    const long got = ReadFile(buffer.data() + kept, ChunkBytes);
    const size_t added = got > 0 ? static_cast<size_t>(got) : 0;
    buffer.resize(kept + added);
    if (got <= 0) {
        exhausted = true;
        return false;
    }
    const char* const fresh = buffer.data() + kept;
    // Ctrl-Z ends the text; what follows it is kept apart for LinesAfterEndMark.
    if (const void* stop = std::memchr(fresh, '\x1A', added)) {
        const size_t at = static_cast<size_t>(static_cast<const char*>(stop) - buffer.data());
        afterMark.assign(buffer, at + 1);
        buffer.resize(at);
        markMet = true;
        exhausted = true;
    }
    hasNul = hasNul || std::memchr(fresh, '\0', buffer.size() - kept) != nullptr;
    return true;
}

long TTextFileReader::ReadFile(char* into, size_t bytes)
{
    if (failAfter != std::string::npos) {
        if (fromFile >= failAfter) ReadFailed(failError);
        bytes = std::min(bytes, failAfter - fromFile);
    }
    ssize_t got;
    do got = ::read(fd, into, bytes);
    while (got < 0 && errno == EINTR);
    if (got < 0) ReadFailed(errno);
    fromFile += static_cast<size_t>(got);
    return static_cast<long>(got);
}

void TTextFileReader::ReadFailed(int error) const
{
    throw EFileReadError("读取文件 " + ExtractFileName(path) + " 时出错：" + std::strerror(error));
}

bool TTextFileReader::ReachEndMark()
{
    if (!opened) return false;
    std::string_view line;
    while (ReadLineView(line) != TLineRead::End) {
    }
    return markMet;
}

bool TTextFileReader::ReadBeyondEndMark()
{
    afterMark.clear();
    if (fd < 0) return false;
    if (chunkTaken) chunkTaken();
    afterMark.resize(ChunkBytes);
    const long got = ReadFile(afterMark.data(), ChunkBytes);
    afterMark.resize(got > 0 ? static_cast<size_t>(got) : 0);
    return got > 0;
}

void TTextFileReader::FillLine()
{
    // A line of more than MaxLineBytes before its CR LF is too long whatever follows.
    while (!std::memchr(buffer.data() + position, '\n', buffer.size() - position) &&
           buffer.size() - position <= MaxLineBytes + 1 && Fill()) {
    }
}

TTextFileReader::TLineRead TTextFileReader::ReadLine(std::string& line)
{
    std::string_view view;
    const TLineRead result = ReadLineView(view);
    line.assign(view);
    return result;
}

TTextFileReader::TLineRead TTextFileReader::ReadLineView(std::string_view& line)
{
    std::string_view bytes;
    const TLineRead result = ReadLineBytes(bytes);
    if (lineHeldNul) bytes = bytes.substr(0, bytes.find('\0'));
    if (IsAscii(bytes)) {
        line = bytes;
    } else {
        decoded = GbkToUtf8(bytes);  // built whole before it replaces what bytes may view
        line = decoded;
    }
    return result;
}

TTextFileReader::TLineRead TTextFileReader::ReadLineBytes(std::string_view& line)
{
    line = {};
    numberMetText = false;
    numberLast = false;
    lineHeldNul = false;
    numberText = {};
    if (opened && !ended) FillLine();
    if (!opened || ended || position >= buffer.size()) {
        ended = true;
        return TLineRead::End;
    }
    lineNumber = linesEnded + 1;
    const char* const text = buffer.data();
    const auto* lf = static_cast<const char*>(std::memchr(text + position, '\n', buffer.size() - position));
    const bool hasLineEnd = lf != nullptr;
    // Without a line end the line runs to the end of the file, or it is too
    // long (FillLine stopped filling), which the length below tells.
    const size_t lineEnd = hasLineEnd ? static_cast<size_t>(lf - text) : buffer.size();
    size_t contentEnd = lineEnd;
    if (hasLineEnd && contentEnd > position && text[contentEnd - 1] == '\r') --contentEnd;

    const size_t start = position;
    TLineRead result;
    std::string_view bytes;
    if (contentEnd - start > MaxLineBytes) {
        // Passing the rest of the line lets go of the buffer: the head that
        // is handed out is kept apart first.
        decoded.assign(text + start, MaxLineBytes);
        SkipRestOfLine();
        bytes = decoded;
        result = TLineRead::TooLong;
    } else if (hasLineEnd) {
        bytes = std::string_view(text + start, contentEnd - start);
        position = lineEnd + 1;
        ++linesEnded;
        result = TLineRead::Line;
    } else {
        bytes = std::string_view(text + start, contentEnd - start);
        position = buffer.size();
        ended = true;
        result = TLineRead::LastLine;
    }
    lineHeldNul = hasNul && bytes.find('\0') != std::string_view::npos;
    line = bytes;
    return result;
}

void TTextFileReader::SkipRestOfLine()
{
    for (;;) {
        if (const void* lf = std::memchr(buffer.data() + position, '\n', buffer.size() - position)) {
            position = static_cast<size_t>(static_cast<const char*>(lf) - buffer.data()) + 1;
            ++linesEnded;
            return;
        }
        position = buffer.size();
        if (!Fill()) {
            ended = true;
            return;
        }
    }
}

void TTextFileReader::SkipWhiteSpace()
{
    numberMetText = false;
    numberLast = true;
    numberText = {};
    for (bool more = true; more;) {
        while (position < buffer.size()) {
            const char c = buffer[position];
            if (c != ' ' && c != '\t' && c != '\n' && c != '\r' && c != '\v' && c != '\f') {
                more = false;
                break;
            }
            ++position;
            if (c == '\n') ++linesEnded;
        }
        more = more && Fill();
    }
    lineNumber = linesEnded + 1;
}

void TTextFileReader::SkipBlanksAfterNumber()
{
    if (!numberLast) return;
    numberLast = false;
    for (;;) {
        while (position < buffer.size()) {
            const char c = buffer[position];
            if (c != ' ' && c != '\t' && c != '\r' && c != '\v' && c != '\f') return;
            ++position;
        }
        if (!Fill()) return;
    }
}

size_t TTextFileReader::ScanNumber(bool fraction, bool& reachedEnd) const
{
    const size_t size = buffer.size();
    reachedEnd = false;
    // The character at i, or none when the buffer ends there.
    auto at = [&](size_t i) {
        if (i < size) return buffer[i];
        reachedEnd = true;
        return '\0';
    };
    size_t i = position;
    if (at(i) == '+' || at(i) == '-') ++i;
    size_t digits = 0;
    while (IsDigit(at(i))) ++i, ++digits;
    if (fraction && at(i) == '.') {
        ++i;
        while (IsDigit(at(i))) ++i, ++digits;
    }
    if (digits == 0) return std::string::npos;
    if (fraction && (at(i) == 'e' || at(i) == 'E')) {
        size_t e = i + 1;
        if (at(e) == '+' || at(e) == '-') ++e;
        const size_t exponentStart = e;
        while (IsDigit(at(e))) ++e;
        // The stream takes the exponent mark and then finds no digits: a failed read.
        if (e == exponentStart) return std::string::npos;
        i = e;
    }
    return i;
}

size_t TTextFileReader::NumberEnd(bool fraction)
{
    for (;;) {
        bool reachedEnd = false;
        const size_t end = ScanNumber(fraction, reachedEnd);
        // No number of a data file runs on for a line's length: one that
        // does is not taken in further, so the reader's memory stays bounded.
        if ((reachedEnd ? buffer.size() : end == std::string::npos ? position : end) - position > MaxLineBytes)
            return std::string::npos;
        if (!reachedEnd || exhausted) return end;
        // Filling moves the buffer's content, also when the file has no
        // more: the number is scanned again either way.
        Fill();
    }
}

bool TTextFileReader::ReadFloat(float& value)
{
    if (!opened) return false;
    SkipWhiteSpace();
    // The common case, a plain number inside the buffer: std::from_chars
    // takes exactly what the stream takes once the number starts with a
    // digit, except an exponent mark without digits, which fails the read.
    // It is shown a short stretch only, as its cost grows with what it is shown.
    if (position < buffer.size() && IsDigit(buffer[position])) {
        const char* const start = buffer.data() + position;
        const size_t room = std::min<size_t>(buffer.size() - position, 64);
        const bool toTheEnd = room == buffer.size() - position && exhausted;
        float parsed = 0;
        const auto [stop, error] = std::from_chars(start, start + room, parsed);
        if (error == std::errc() && (stop < start + room ? *stop != 'e' && *stop != 'E' : toTheEnd)) {
            position = static_cast<size_t>(stop - buffer.data());
            if (position >= buffer.size()) ended = true;
            value = parsed;
            numberText = std::string_view(start, static_cast<size_t>(stop - start));
            return true;
        }
    }
    const size_t i = NumberEnd(true);
    if (i == std::string::npos) {
        numberMetText = position < buffer.size();
        return false;
    }
    const size_t start = position;
    position = i;
    if (position >= buffer.size()) ended = true;

    const char* first = buffer.data() + start;
    const std::string_view text(first, i - start);
    if (*first == '+') ++first;
    float parsed = 0;
    const auto [end, error] = std::from_chars(first, buffer.data() + i, parsed);
    if (error == std::errc()) {
        value = parsed;
        numberText = text;
        return true;
    }
    // A number that does not fit stands where the number belongs: text as well.
    numberMetText = true;
    if (error != std::errc::result_out_of_range) return false;
    // Out of range: too large fails as the stream's read does; too small
    // (an underflow) gives the nearest float, zero or denormal.
    double wide = 0;
    const auto [wideEnd, wideError] = std::from_chars(first, buffer.data() + i, wide);
    (void)wideEnd;
    if (wideError == std::errc::result_out_of_range) {
        // Out of the double range as well: underflow when the exponent is negative.
        const size_t mark = std::string_view(first, static_cast<size_t>(buffer.data() + i - first)).find_first_of("eE");
        if (mark == std::string_view::npos || first[mark + 1] != '-') return false;
        numberMetText = false;
        value = *first == '-' ? -0.0f : 0.0f;
        numberText = text;
        return true;
    }
    if (wideError != std::errc() || std::fabs(wide) > std::numeric_limits<float>::max()) return false;
    numberMetText = false;
    value = static_cast<float>(wide);
    numberText = text;
    return true;
}

bool TTextFileReader::ReadInt(int& value)
{
    if (!opened) return false;
    SkipWhiteSpace();
    const size_t end = NumberEnd(false);
    if (end == std::string::npos) {
        numberMetText = position < buffer.size();
        return false;
    }
    size_t i = position;
    const bool negative = buffer[i] == '-';
    if (buffer[i] == '+' || buffer[i] == '-') ++i;
    long long magnitude = 0;
    bool overflow = false;
    for (; i < end && !overflow; ++i) {
        magnitude = magnitude * 10 + (buffer[i] - '0');
        overflow = magnitude > 2147483648LL;
    }
    position = end;
    if (position >= buffer.size()) ended = true;
    const long long signedValue = negative ? -magnitude : magnitude;
    if (overflow || signedValue > std::numeric_limits<int>::max() || signedValue < std::numeric_limits<int>::min()) {
        numberMetText = true;
        return false;
    }
    value = static_cast<int>(signedValue);
    return true;
}
