#include "TextFileReader.h"

#include "Gbk.h"

#include <cerrno>
#include <charconv>
#include <cmath>
#include <fcntl.h>
#include <limits>
#include <sys/stat.h>
#include <unistd.h>

namespace {

bool IsAscii(std::string_view bytes)
{
    for (const char c : bytes)
        if (static_cast<unsigned char>(c) >= 0x80) return false;
    return true;
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

} // namespace

bool TTextFileReader::Open(const std::string& path, bool forWriting)
{
    Close();
    // O_NONBLOCK keeps a FIFO given as a file name from blocking the open;
    // anything but a regular file is refused below.
    const int fd = ::open(path.c_str(), (forWriting ? O_RDWR : O_RDONLY) | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) return false;
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        return false;
    }
    std::string bytes;
    if (info.st_size > 0) bytes.reserve(static_cast<size_t>(info.st_size));
    char chunk[65536];
    for (;;) {
        const ssize_t got = ::read(fd, chunk, sizeof chunk);
        if (got == 0) break;
        if (got < 0) {
            if (errno == EINTR) continue;
            ::close(fd);
            return false;
        }
        bytes.append(chunk, static_cast<size_t>(got));
    }
    ::close(fd);
    OpenText(std::move(bytes));
    return true;
}

void TTextFileReader::OpenText(std::string bytes)
{
    buffer = std::move(bytes);
    // Text mode: Ctrl-Z is the end of the file, whatever follows it.
    if (const size_t stop = buffer.find('\x1A'); stop != std::string::npos) buffer.resize(stop);
    position = 0;
    opened = true;
    ended = false;
}

void TTextFileReader::Close()
{
    buffer.clear();
    buffer.shrink_to_fit();
    position = 0;
    opened = false;
    ended = false;
}

TTextFileReader::TLineRead TTextFileReader::ReadLine(std::string& line)
{
    line.clear();
    if (!opened || ended || position >= buffer.size()) {
        ended = true;
        return TLineRead::End;
    }
    const size_t lf = buffer.find('\n', position);
    const bool hasLineEnd = lf != std::string::npos;
    const size_t lineEnd = hasLineEnd ? lf : buffer.size();
    size_t contentEnd = lineEnd;
    if (hasLineEnd && contentEnd > position && buffer[contentEnd - 1] == '\r') --contentEnd;

    const size_t start = position;
    TLineRead result;
    size_t length = contentEnd - start;
    if (length > MaxLineBytes) {
        length = MaxLineBytes;
        ended = true;
        position = buffer.size();
        result = TLineRead::TooLong;
    } else if (hasLineEnd) {
        position = lf + 1;
        result = TLineRead::Line;
    } else {
        position = buffer.size();
        ended = true;
        result = TLineRead::LastLine;
    }
    std::string_view bytes(buffer.data() + start, length);
    // The line went through a zero-terminated buffer: a NUL byte ends its text.
    if (const size_t nul = bytes.find('\0'); nul != std::string_view::npos) bytes = bytes.substr(0, nul);
    line = IsAscii(bytes) ? std::string(bytes) : GbkToUtf8(bytes);
    return result;
}

void TTextFileReader::SkipWhiteSpace()
{
    while (position < buffer.size()) {
        const char c = buffer[position];
        if (c != ' ' && c != '\t' && c != '\n' && c != '\r' && c != '\v' && c != '\f') break;
        ++position;
    }
}

bool TTextFileReader::ReadFloat(float& value)
{
    if (!opened) return false;
    SkipWhiteSpace();
    const size_t start = position;
    size_t i = start;
    const size_t size = buffer.size();
    if (i < size && (buffer[i] == '+' || buffer[i] == '-')) ++i;
    size_t digits = 0;
    while (i < size && IsDigit(buffer[i])) { ++i; ++digits; }
    if (i < size && buffer[i] == '.') {
        ++i;
        while (i < size && IsDigit(buffer[i])) { ++i; ++digits; }
    }
    if (digits == 0) return false;
    if (i < size && (buffer[i] == 'e' || buffer[i] == 'E')) {
        size_t e = i + 1;
        if (e < size && (buffer[e] == '+' || buffer[e] == '-')) ++e;
        size_t expDigits = 0;
        while (e < size && IsDigit(buffer[e])) { ++e; ++expDigits; }
        // The stream takes the exponent mark and then finds no digits: a failed read.
        if (expDigits == 0) return false;
        i = e;
    }
    position = i;
    if (position >= size) ended = true;

    const char* first = buffer.data() + start;
    if (*first == '+') ++first;
    float parsed = 0;
    const auto [end, error] = std::from_chars(first, buffer.data() + i, parsed);
    if (error == std::errc()) {
        value = parsed;
        return true;
    }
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
        value = *first == '-' ? -0.0f : 0.0f;
        return true;
    }
    if (wideError != std::errc() || std::fabs(wide) > std::numeric_limits<float>::max()) return false;
    value = static_cast<float>(wide);
    return true;
}

bool TTextFileReader::ReadInt(int& value)
{
    if (!opened) return false;
    SkipWhiteSpace();
    size_t i = position;
    const size_t size = buffer.size();
    bool negative = false;
    if (i < size && (buffer[i] == '+' || buffer[i] == '-')) {
        negative = buffer[i] == '-';
        ++i;
    }
    const size_t digitsStart = i;
    long long magnitude = 0;
    bool overflow = false;
    while (i < size && IsDigit(buffer[i])) {
        if (!overflow) {
            magnitude = magnitude * 10 + (buffer[i] - '0');
            if (magnitude > 2147483648LL) overflow = true;
        }
        ++i;
    }
    if (i == digitsStart) return false;
    position = i;
    if (position >= size) ended = true;
    const long long signedValue = negative ? -magnitude : magnitude;
    if (overflow || signedValue > std::numeric_limits<int>::max() || signedValue < std::numeric_limits<int>::min())
        return false;
    value = static_cast<int>(signedValue);
    return true;
}
