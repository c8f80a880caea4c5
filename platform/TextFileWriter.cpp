#include "TextFileWriter.h"

#include "FileOperations.h"
#include "FileSizeSignal.h"
#include "Gbk.h"

#include <cerrno>
#include <charconv>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

bool IsAscii(std::string_view bytes)
{
    for (const char c : bytes)
        if (static_cast<unsigned char>(c) >= 0x80) return false;
    return true;
}

constexpr size_t FlushThreshold = 1 << 16;

} // namespace

TTextFileWriter::~TTextFileWriter() { Discard(); }

bool TTextFileWriter::Fail(int error)
{
    if (!failed) errorNumber = error;
    failed = true;
    return false;
}

std::string TTextFileWriter::ErrorText() const { return errorNumber != 0 ? std::strerror(errorNumber) : ""; }

bool TTextFileWriter::Open(const std::string& path)
{
    Discard();
    CatchFileSizeSignal();
    failed = false;
    errorNumber = 0;
    inPlace = false;
    creates = false;
    written = 0;
    oldLength = 0;
    grown = false;
    reserving = false;
    overwrote = false;
    damaged = false;
    if (path.empty()) return Fail(ENOENT);

    // Save through a symbolic link into the file it names, so the link stays.
    target = path;
    struct stat existing {};
    const bool exists = ::stat(path.c_str(), &existing) == 0;
    // A name the system cannot look up (too long, a file where a folder
    // should be) cannot be written either; a missing one is made.
    if (!exists && errno != ENOENT) return Fail(errno);
    if (exists) {
        if (!S_ISREG(existing.st_mode)) return Fail(S_ISDIR(existing.st_mode) ? EISDIR : EINVAL);
        // A read-only file must refuse the save although its folder would
        // allow the rename that replaces it. Without any write bit it is
        // read-only for root too, who may write anything: its owner marked
        // it so, as editors take it.
        if ((existing.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0) return Fail(EACCES);
        if (::access(path.c_str(), W_OK) != 0) return Fail(errno);
        if (char* resolved = ::realpath(path.c_str(), nullptr)) {
            target = resolved;
            std::free(resolved);
        }
    }

    const size_t slash = target.rfind('/');
    const std::string folder = slash == std::string::npos ? std::string() : target.substr(0, slash + 1);
    const std::string name = slash == std::string::npos ? target : target.substr(slash + 1);
    std::string pattern = folder + "." + name + ".XXXXXX";
    fd = ::mkstemp(pattern.data());
    if (fd < 0) {
        // The file itself may still be written where its folder refuses a
        // new one, or where the temporary name, eight bytes longer, is over
        // the longest a name may be; any other reason (no room, no inodes)
        // fails the save.
        const int error = errno;
        const bool nameTooLong = error == ENAMETOOLONG;
        if (!nameTooLong && (!exists || (error != EACCES && error != EPERM))) return Fail(error);
        inPlace = true;
        creates = !exists;
        open = true;
        return true;
    }
    temporary = pattern;
    ::fcntl(fd, F_SETFD, FD_CLOEXEC);

    // The new file takes the old one's permissions and owner, or those a
    // newly created file would get. An owner or group the process may not
    // give it would change with the rename: the file is written in place.
    mode_t mode;
    if (exists) {
        mode = existing.st_mode & 07777;
        struct stat made {};
        const bool sameOwner = ::fstat(fd, &made) == 0 && made.st_uid == existing.st_uid &&
                               made.st_gid == existing.st_gid;
        if (!sameOwner && ::fchown(fd, existing.st_uid, existing.st_gid) != 0) {
            Discard();
            inPlace = true;
            open = true;
            return true;
        }
    } else {
        const mode_t mask = ::umask(0);
        ::umask(mask);
        mode = 0666 & ~mask;
    }
    if (::fchmod(fd, mode) != 0) {
        const int error = errno;
        Discard();
        return Fail(error);
    }
    open = true;
    return true;
}

void TTextFileWriter::WriteLine(std::string_view utf8)
{
    if (!open || failed) return;
    if (IsAscii(utf8))
        WriteLineBytes(utf8);
    else
        WriteLineBytes(Utf8ToGbk(utf8));
}

void TTextFileWriter::WriteLineBytes(std::string_view bytes)
{
    if (!open || failed) return;
    pending.append(bytes);
    pending += "\r\n";
    // In place, nothing touches the file before the content is whole.
    if (!inPlace && pending.size() >= FlushThreshold) Flush();
}

bool TTextFileWriter::WriteAll(const char* bytes, size_t count, off_t offset)
{
    TFileOperations& files = FileOperations();
    while (count > 0) {
        const ssize_t done = files.WriteAt(fd, bytes, count, offset);
        if (done < 0) {
            if (errno == EINTR) continue;
            return Fail(errno);
        }
        if (done == 0) return Fail(ENOSPC);
        if (offset < oldLength) overwrote = true;
        bytes += done;
        count -= static_cast<size_t>(done);
        offset += done;
    }
    return true;
}

bool TTextFileWriter::Flush()
{
    const bool ok = WriteAll(pending.data(), pending.size(), written);
    written += static_cast<off_t>(pending.size());
    pending.clear();
    return ok;
}

bool TTextFileWriter::AssureRoom(const std::string& content)
{
    const auto length = static_cast<off_t>(content.size());
    if (length == 0) return true;
    TFileOperations& files = FileOperations();
    reserving = true;
    int reserved;
    do
        reserved = files.Reserve(fd, length);
    while (reserved != 0 && errno == EINTR);
    if (reserved == 0) return true;
    if (errno != EOPNOTSUPP && errno != ENOSYS) return Fail(errno);
    // The old content's own blocks take the new content up to the old
    // length; only the part past the old end needs room. Written and synced
    // first, it shows a full disk (found by the sync, where the file system
    // finds out late) before a byte of the old content is touched.
    if (length <= oldLength) return true;
    grown = true;
    return WriteAll(content.data() + oldLength, static_cast<size_t>(length - oldLength), oldLength) &&
           (files.Sync(fd) == 0 || Fail(errno));
}

bool TTextFileWriter::CommitInPlace()
{
    open = false;
    const std::string content = std::move(pending);
    pending.clear();
    const auto length = static_cast<off_t>(content.size());
    // The process's file-size limit (ulimit -f) would stop the write part of
    // the way, and reserving the room below does not check it.
    rlimit sizeLimit {};
    if (!failed && ::getrlimit(RLIMIT_FSIZE, &sizeLimit) == 0 && sizeLimit.rlim_cur != RLIM_INFINITY &&
        static_cast<rlim_t>(length) > sizeLimit.rlim_cur)
        Fail(EFBIG);
    if (failed) return false;
    // A new file is made only now, and only if nobody made it meanwhile.
    const int flags = O_WRONLY | O_CLOEXEC | O_NOFOLLOW | (creates ? O_CREAT | O_EXCL : 0);
    fd = ::open(target.c_str(), flags, 0666);
    if (fd < 0) return Fail(errno);
    struct stat before {};
    bool ok = ::fstat(fd, &before) == 0 || Fail(errno);
    oldLength = before.st_size;

    TFileOperations& files = FileOperations();
    ok = ok && AssureRoom(content);
    // Over the old content from its start, then cut to the new length.
    const off_t head = grown ? oldLength : length;
    ok = ok && WriteAll(content.data(), static_cast<size_t>(head), 0);
    if (ok && length < oldLength) {
        if (files.Truncate(fd, length) == 0)
            overwrote = true;
        else
            ok = Fail(errno);
    }
    ok = ok && (files.Sync(fd) == 0 || Fail(errno));
    // Refused before the old content was touched: the part written past
    // the old end goes again, so the file is as it was, byte for byte, and
    // so does the room reserved past it (a cut to the same length frees it).
    if (!ok && !overwrote && (grown || reserving)) {
        if (files.Truncate(fd, oldLength) == 0)
            (void)files.Sync(fd);
        else
            overwrote = true;  // old content with new bytes after it is not the old file either
    }
    ok = (::close(fd) == 0 || Fail(errno)) && ok;
    fd = -1;
    if (ok) return true;
    // What a failed save made is not left behind as if it were a file.
    if (creates)
        ::unlink(target.c_str());
    else
        damaged = overwrote;
    return false;
}

bool TTextFileWriter::Commit()
{
    if (!open) return false;
    if (inPlace) return CommitInPlace();
    open = false;
    bool ok = !failed && Flush();
    ok = ok && (FileOperations().Sync(fd) == 0 || Fail(errno));
    ok = (::close(fd) == 0 || Fail(errno)) && ok;
    fd = -1;
    ok = ok && (::rename(temporary.c_str(), target.c_str()) == 0 || Fail(errno));
    if (!ok) {
        ::unlink(temporary.c_str());
        temporary.clear();
        return false;
    }
    temporary.clear();
    // Make the rename itself durable, so a crash cannot bring back the old name.
    const size_t slash = target.rfind('/');
    const std::string folder = slash == std::string::npos ? std::string(".") : target.substr(0, slash + 1);
    const int dirFd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dirFd >= 0) {
        (void)::fsync(dirFd);
        ::close(dirFd);
    }
    return true;
}

void TTextFileWriter::Discard()
{
    if (fd >= 0) {
        ::close(fd);
        fd = -1;
    }
    if (!temporary.empty()) {
        ::unlink(temporary.c_str());
        temporary.clear();
    }
    pending.clear();
    open = false;
}

namespace {

constexpr unsigned long long PowersOfTen[] = {
    1ull,          10ull,          100ull,          1000ull,          10000ull,          100000ull,
    1000000ull,    10000000ull,    100000000ull,    1000000000ull,    10000000000ull,    100000000000ull,
    1000000000000ull, 10000000000000ull, 100000000000000ull, 1000000000000000ull,
};

// The six significant digits of mantissa × 2^exponent × 10^scale, rounded
// half to even on the exact value, as printf rounds.
unsigned long long RoundedDigits(unsigned long long mantissa, int exponent, int scale)
{
    // The common case of a float in the ranges of field data: a shift does it.
    if (scale >= 0 && exponent < 0 && exponent > -64 && mantissa < (1ull << 32) && scale <= 9) {
        const unsigned long long num = mantissa * PowersOfTen[scale];
        const int shift = -exponent;
        unsigned long long quotient = num >> shift;
        const unsigned long long remainder = num & ((1ull << shift) - 1);
        const unsigned long long half = 1ull << (shift - 1);
        if (remainder > half || (remainder == half && (quotient & 1))) ++quotient;
        return quotient;
    }
    unsigned __int128 num = mantissa;
    unsigned __int128 den = 1;
    if (exponent >= 0) num <<= exponent; else den <<= -exponent;
    if (scale >= 0) num *= PowersOfTen[scale]; else den *= PowersOfTen[-scale];
    auto quotient = static_cast<unsigned long long>(num / den);
    const unsigned __int128 twice = (num % den) * 2;
    if (twice > den || (twice == den && (quotient & 1))) ++quotient;
    return quotient;
}

// %g with six digits for magnitudes from 1e-5 to below 1e15 whose binary
// mantissa has at most 32 significant bits (every float does); false for
// the rest, which take the general path.
bool QuickStreamFloat(double value, std::string& text)
{
    const double magnitude = std::fabs(value);
    if (!(magnitude >= 1e-5 && magnitude < 1e15)) return false;
    int binaryExponent = 0;
    const double fraction = std::frexp(magnitude, &binaryExponent);  // magnitude = fraction × 2^binaryExponent
    auto mantissa = static_cast<unsigned long long>(std::ldexp(fraction, 53));
    int exponent = binaryExponent - 53;
    const int zeros = __builtin_ctzll(mantissa);
    mantissa >>= zeros;
    exponent += zeros;
    if (mantissa >> 32) return false;

    // log10(2) ≈ 0.30103: a first guess, put right by the loop below.
    int decimalExponent = (binaryExponent - 1) * 30103 / 100000 - ((binaryExponent - 1) < 0 ? 1 : 0);
    unsigned long long digits = 0;
    for (int attempt = 0; attempt < 4; ++attempt) {
        if (5 - decimalExponent > 15 || 5 - decimalExponent < -15) return false;
        digits = RoundedDigits(mantissa, exponent, 5 - decimalExponent);
        if (digits < 100000) --decimalExponent;
        else if (digits >= 1000000) ++decimalExponent;
        else break;
    }
    if (digits < 100000 || digits >= 1000000) return false;

    char six[7];
    for (int i = 5; i >= 0; --i, digits /= 10) six[i] = static_cast<char>('0' + digits % 10);
    six[6] = 0;
    int used = 6;
    while (used > 1 && six[used - 1] == '0') --used;

    text.clear();
    if (value < 0) text += '-';
    if (decimalExponent >= -4 && decimalExponent < 6) {
        if (decimalExponent >= 0) {
            const int whole = decimalExponent + 1;
            text.append(six, static_cast<size_t>(whole));
            if (used > whole) {
                text += '.';
                text.append(six + whole, static_cast<size_t>(used - whole));
            }
        } else {
            text += "0.";
            text.append(static_cast<size_t>(-decimalExponent - 1), '0');
            text.append(six, static_cast<size_t>(used));
        }
    } else {
        text += six[0];
        if (used > 1) {
            text += '.';
            text.append(six + 1, static_cast<size_t>(used - 1));
        }
        text += decimalExponent < 0 ? "e-" : "e+";
        const int e = decimalExponent < 0 ? -decimalExponent : decimalExponent;
        if (e < 10) text += '0';
        if (e >= 10) text += static_cast<char>('0' + e / 10);
        text += static_cast<char>('0' + e % 10);
    }
    return true;
}

} // namespace

std::string FormatStreamFloat(double value)
{
    std::string text;
    if (QuickStreamFloat(value, text)) return text;
    // to_chars with a precision is printf's %g, without the locale.
    char buffer[32];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, 6);
    return std::string(buffer, result.ptr);
}
