/*
 * Checks TTextFileReader, FormatStreamFloat and TTextFileWriter against bytes held in memory,
 * files in a scratch folder and a simulated disk. The reader tests feed the same bytes through
 * OpenText and through Open on a file. They then compare what line reads, number reads, Eof and
 * LineNumber report, including across the 64 KiB chunk boundary. The writer tests follow the order
 * Open, WriteLine, Commit: nothing reaches the file before Commit, and a save goes either through
 * a temporary file or, when the name is too long for one, in place. Failures come from
 * TSimulatedDisk, TFileSizeLimit, ordinary-user rights and TTextFileReader::FailReadsAfter, and
 * each test checks the old content, the error text, Damaged and that no stray file remains.
 */
#include "SimulatedDisk.h"
#include "TestFiles.h"

#include "platform/EFileReadError.h"
#include "platform/TextFileReader.h"
#include "platform/TextFileWriter.h"

#include <gtest/gtest.h>

#include <csignal>
#include <optional>
#include <cstdio>
#include <cstring>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

using TLineRead = TTextFileReader::TLineRead;

namespace {

// Collects every read of the bytes as a pair of result and text. The guard of 100 reads ends the
// loop even if the reader never reports End or LastLine, so a faulty reader fails the comparison
// instead of hanging the test.
std::vector<std::pair<TLineRead, std::string>> AllLines(const std::string& bytes)
{
    TTextFileReader reader;
    reader.OpenText(bytes);
    std::vector<std::pair<TLineRead, std::string>> lines;
    std::string line;
    for (int guard = 0; guard < 100; ++guard) {
        const TLineRead read = reader.ReadLine(line);
        lines.emplace_back(read, line);
        // LastLine is a final line without a line end, and End means nothing was left, so either
        // one closes the list; Line and TooLong go on.
        if (read == TLineRead::End || read == TLineRead::LastLine) break;
    }
    return lines;
}

} // namespace

// Each case lists the reads expected in order. CR LF and LF both end a line, while a lone CR stays
// in the text. A 0x1A byte ends the file, so nothing after it is read. A NUL ends the text of its
// line and drops the rest of that line. GBK bytes come back as UTF-8, and 255 bytes is the longest
// line kept whole.
TEST(TextFileReader, LineEndsEmptyLinesAndTheEndOfTheFile)
{
    using L = std::vector<std::pair<TLineRead, std::string>>;
    const struct {
        std::string Bytes;
        L Lines;
    } cases[] = {
        {"a\nb\r\n\n  \n", {{TLineRead::Line, "a"}, {TLineRead::Line, "b"}, {TLineRead::Line, ""},
                            {TLineRead::Line, "  "}, {TLineRead::End, ""}}},
        {"a\nlast", {{TLineRead::Line, "a"}, {TLineRead::LastLine, "last"}}},
        {"", {{TLineRead::End, ""}}},
        {"a\rb\n", {{TLineRead::Line, "a\rb"}, {TLineRead::End, ""}}},  // a lone CR is text
        {"a\n\x1A" "b\nc\n", {{TLineRead::Line, "a"}, {TLineRead::End, ""}}},
        {"ab\x1A\n", {{TLineRead::LastLine, "ab"}}},
        {std::string("a\0b\nc\n", 6), {{TLineRead::Line, "a"}, {TLineRead::Line, "c"}, {TLineRead::End, ""}}},
        {"\xB2\xE2\xC9\xEE\r\n", {{TLineRead::Line, "测深"}, {TLineRead::End, ""}}},
        {std::string(255, 'x') + "\r\ny\n", {{TLineRead::Line, std::string(255, 'x')}, {TLineRead::Line, "y"},
                                             {TLineRead::End, ""}}},
        // A longer line gives its first 255 bytes, and the reading goes on after it.
        {std::string(256, 'x') + "\ny\n", {{TLineRead::TooLong, std::string(255, 'x')}, {TLineRead::Line, "y"},
                                          {TLineRead::End, ""}}},
        {std::string(255, 'x') + "x\r\n", {{TLineRead::TooLong, std::string(255, 'x')}, {TLineRead::End, ""}}},
        {"a\n" + std::string(70000, 'x') + "\r\nb", {{TLineRead::Line, "a"}, {TLineRead::TooLong, std::string(255, 'x')},
                                                     {TLineRead::LastLine, "b"}}},
        {std::string(300, 'x'), {{TLineRead::TooLong, std::string(255, 'x')}, {TLineRead::End, ""}}},
    };
    // A line of 300 bytes with no line end gives TooLong and then End rather than LastLine. 255
    // x's followed by one more x is TooLong even though CR LF comes right after, because the 256th
    // byte is still text.
    for (const auto& c : cases) EXPECT_EQ(AllLines(c.Bytes), c.Lines) << c.Bytes;
}

// Eof turns true only with the read that met the end of the bytes: after the LastLine "b", not
// after "a". Every later read keeps giving End.
TEST(TextFileReader, EofAfterAReadThatMetTheEnd)
{
    TTextFileReader reader;
    std::string line;
    reader.OpenText("a\nb");
    reader.ReadLine(line);
    EXPECT_FALSE(reader.Eof());
    reader.ReadLine(line);
    EXPECT_TRUE(reader.Eof());
    EXPECT_EQ(line, "b");
    EXPECT_EQ(reader.ReadLine(line), TLineRead::End);
    EXPECT_EQ(reader.ReadLine(line), TLineRead::End);

    // Opening new text on the same reader starts afresh. A TooLong read skips to its line end, so
    // Eof stays false while another line follows.
    reader.OpenText(std::string(300, 'z') + "\nmore\n");
    EXPECT_EQ(reader.ReadLine(line), TLineRead::TooLong);
    EXPECT_FALSE(reader.Eof());
    EXPECT_EQ(reader.ReadLine(line), TLineRead::Line);
    EXPECT_EQ(line, "more");
    EXPECT_EQ(reader.ReadLine(line), TLineRead::End);
    EXPECT_TRUE(reader.Eof());
}

TEST(TextFileReader, LinesAreCountedAndNumbersAreReadOnLinesOfAnyLength)
{
    TTextFileReader reader;
    std::string line;
    float f = 0;
    reader.OpenText("a\n\n" + std::string(300, 'x') + "\r\n  1.5\n\n 2 " + std::string(300, ' ') + "3 tail\n4\n");
    EXPECT_EQ(reader.LineNumber(), 0u);
    reader.ReadLine(line);
    EXPECT_EQ(reader.LineNumber(), 1u);
    reader.ReadLine(line);
    EXPECT_EQ(reader.ReadLine(line), TLineRead::TooLong);
    EXPECT_EQ(reader.LineNumber(), 3u);
    ASSERT_TRUE(reader.ReadFloat(f));
    EXPECT_EQ(f, 1.5f);
    EXPECT_EQ(reader.LineNumber(), 4u);
    // The 2 and the 3 stand on a line of more than 255 bytes: a number read
    // knows no line length.
    ASSERT_TRUE(reader.ReadFloat(f));
    EXPECT_EQ(f, 2.0f);
    EXPECT_EQ(reader.LineNumber(), 6u);
    ASSERT_TRUE(reader.ReadFloat(f));
    EXPECT_EQ(f, 3.0f);
    EXPECT_EQ(reader.LineNumber(), 6u);
    // The rest of that line is a line of its own length.
    EXPECT_EQ(reader.ReadLine(line), TLineRead::Line);
    EXPECT_EQ(line, " tail");
    EXPECT_EQ(reader.LineNumber(), 6u);
    ASSERT_TRUE(reader.ReadFloat(f));
    EXPECT_EQ(f, 4.0f);
    EXPECT_EQ(reader.LineNumber(), 7u);

    // A number itself longer than a line is not taken in: the read fails
    // as on text, wherever the chunks of the file end.
    for (const size_t digits : {size_t{255}, size_t{256}, size_t{1} << 17}) {
        // "1 " is the count, then digits-1 zeros and a 7 make a number exactly digits characters
        // long. 255 characters are read as a number. 256 and 131072 fail the same way letters
        // would, and LastReadMetText reports it.
        reader.OpenText("1 " + std::string(digits - 1, '0') + "7\n");
        int count = 0;
        ASSERT_TRUE(reader.ReadInt(count));
        EXPECT_EQ(reader.ReadFloat(f), digits <= 255) << digits;
        EXPECT_EQ(reader.LastReadMetText(), digits > 255) << digits;
    }
}

// Number reads skip blanks, tabs and line ends before a number and stop right after it. "-2e1"
// gives -20 and "+.5" gives 0.5. "3abc" gives the integer 3 and leaves "abc", so the following
// float read fails.
TEST(TextFileReader, NumberReadsSkipWhiteSpaceAndLeaveTheRestOfTheLine)
{
    TTextFileReader reader;
    reader.OpenText("  1.5\n\n\t-2e1 +.5 3abc 7.25 rest of line\nnext\n");
    float f = 0;
    int i = 0;
    std::string line;
    ASSERT_TRUE(reader.ReadFloat(f));
    EXPECT_EQ(f, 1.5f);
    ASSERT_TRUE(reader.ReadFloat(f));
    EXPECT_EQ(f, -20.0f);
    ASSERT_TRUE(reader.ReadFloat(f));
    EXPECT_EQ(f, 0.5f);
    ASSERT_TRUE(reader.ReadInt(i));
    EXPECT_EQ(i, 3);
    EXPECT_FALSE(reader.ReadFloat(f));  // "abc"

    reader.OpenText("3.5 7.25 tail\nnext\n");
    ASSERT_TRUE(reader.ReadInt(i));  // an integer read stops at the point
    EXPECT_EQ(i, 3);
    // The ".5" left behind by the integer read is a float of its own, 0.5.
    ASSERT_TRUE(reader.ReadFloat(f));
    EXPECT_EQ(f, 0.5f);
    ASSERT_TRUE(reader.ReadFloat(f));
    EXPECT_EQ(f, 7.25f);
    // The number read stops before the line end after 7.25, so ReadLine returns the rest of that
    // line with its leading blank, and only then the next line.
    EXPECT_EQ(reader.ReadLine(line), TLineRead::Line);
    EXPECT_EQ(line, " tail");
    EXPECT_EQ(reader.ReadLine(line), TLineRead::Line);
    EXPECT_EQ(line, "next");
    EXPECT_FALSE(reader.ReadFloat(f));  // nothing left
}

// Float reads fail outside the float range, since 1e39 and -1e39 lie beyond about 3.4e38, yet they
// accept 1e-50 although it is below the smallest float. A lone exponent mark, point or sign fails.
// Int reads take exactly the 32-bit signed range: 2147483647 and -2147483648 pass, and 2147483648
// fails.
TEST(TextFileReader, NumbersThatDoNotFitFail)
{
    const struct {
        const char* Text;
        bool Float;
        bool Ok;
    } cases[] = {
        {"1e39", true, false}, {"-1e39", true, false}, {"1e-50", true, true}, {"1e", true, false},
        {".", true, false},    {"-", true, false},     {"2147483647", false, true},
        {"2147483648", false, false}, {"-2147483648", false, true}, {"99999999999999999999", false, false},
    };
    for (const auto& c : cases) {
        // A fresh reader for each case, so one failed read cannot affect the next case.
        TTextFileReader reader;
        reader.OpenText(c.Text);
        float f = 0;
        int i = 0;
        EXPECT_EQ(c.Float ? reader.ReadFloat(f) : reader.ReadInt(i), c.Ok) << c.Text;
    }
}

// Open accepts only a regular file: a missing name, a folder and a named pipe are all refused, and
// a plain file then reads normally.
TEST(TextFileReader, OpensRegularFilesOnly)
{
    TTempFolder folder;
    TTextFileReader reader;
    EXPECT_FALSE(reader.Open(folder.File("missing.dat")));
    EXPECT_FALSE(reader.Open(folder.Path()));
    const std::string fifo = folder.File("fifo");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    EXPECT_FALSE(reader.Open(fifo));  // and does not wait for a writer
    WriteBytes(folder.File("f.dat"), "x\n");
    EXPECT_TRUE(reader.Open(folder.File("f.dat")));
    std::string line;
    EXPECT_EQ(reader.ReadLine(line), TLineRead::Line);
    EXPECT_EQ(line, "x");
}

namespace {

// Every line read and every number read of a reader, with what Eof said after each.
std::string Transcript(TTextFileReader& reader, bool numbers)
{
    std::string out;
    // In number mode the reads alternate, ReadFloat on even turns and ReadInt on odd ones. The
    // guard of 10000 reads bounds a reader that never fails.
    for (int guard = 0; guard < 10000; ++guard) {
        if (numbers) {
            float value = 0;
            int count = 0;
            const bool ok = guard % 2 ? reader.ReadInt(count) : reader.ReadFloat(value);
            // value and count both start at 0 on every turn, so their sum is simply the number
            // just read, of either kind.
            out += (ok ? std::to_string(value + static_cast<float>(count)) : "fail") + (reader.Eof() ? " eof\n" : "\n");
            if (!ok) break;
        } else {
            std::string line;
            const TLineRead read = reader.ReadLine(line);
            out += std::to_string(static_cast<int>(read)) + " " + line + (reader.Eof() ? " eof\n" : "\n");
            // Line mode stops at the first result other than Line, so End, LastLine and TooLong
            // each close the transcript.
            if (read != TLineRead::Line) break;
        }
    }
    return out;
}

} // namespace

// Each tail starts at offset 65536 + shift. With shift -3 its first byte lies 3 bytes before the
// end of the first chunk, and with 2 it lies 2 bytes past it. Shift -9 adds no padding, so the
// tail is read as the whole file.
TEST(TextFileReader, AFileReadsLikeItsBytesInMemoryWhereverItsChunksEnd)
{
    // A file is taken in by chunks of 64 KiB: each tail below is read as a
    // file of its own, and put across the end of the first chunk at every
    // offset near it.
    const std::string tails[] = {
        "12.5 -3e2\r\n4e-1 name\n",     "\xB2\xE2\xC9\xEE\r\n7 8\n", std::string("a\0b\nc\n", 6),
        "1.5\x1A" "2\n",                std::string(300, 'z') + "\n1\n", "123456789012345", "5 12",
    };
    TTempFolder folder;
    const std::string file = folder.File("chunks.dat");
    for (const std::string& tail : tails) {
        for (int shift = -9; shift <= 2; ++shift) {
            for (const bool numbers : {false, true}) {
                // Lines of blanks for the line reads, blanks and numbers for the number reads.
                std::string bytes;
                // Padding lines are added only while another one still fits below 65536, and the
                // blanks appended next fill exactly up to 65536 + shift. For line reads that is
                // 655 lines of 100 bytes, 65500 bytes, plus 36 + shift blanks.
                while (shift > -9 && bytes.size() + 100 < 65536)
                    bytes += numbers ? std::string(95, ' ') + "1 2\n" : std::string(99, ' ') + "\n";
                if (shift > -9) bytes.append(static_cast<size_t>(65536 + shift) - bytes.size(), ' ');
                bytes += tail;
                WriteBytes(file, bytes);
                TTextFileReader fromFile, fromMemory;
                ASSERT_TRUE(fromFile.Open(file));
                // The in-memory reader holds the same bytes, so any difference between the
                // transcripts can only come from reading the file in chunks.
                fromMemory.OpenText(bytes);
                // Compared whole, reported briefly: the padding makes long transcripts.
                EXPECT_TRUE(Transcript(fromFile, numbers) == Transcript(fromMemory, numbers))
                    << tail << " at " << shift << (numbers ? ", number reads" : ", line reads");
            }
        }
    }
}

// Matches printf's %g: six significant digits, trailing zeros and a bare point dropped, and
// scientific form when the decimal exponent is below -4 or at least 6. So 123456.7 rounds to
// 123457, 1e6 becomes 1e+06 and 0.00001 becomes 1e-05, while 0.0001 stays fixed. 0.1f, which is
// not exactly 0.1, still prints as 0.1 at six digits.
TEST(FormatStreamFloat, GeneralNotationWithSixSignificantDigits)
{
    const struct {
        double Value;
        const char* Text;
    } cases[] = {
        {0.1f, "0.1"},     {120.5001f, "120.5"}, {1.5001f, "1.5001"}, {0, "0"},          {-2.5f, "-2.5"},
        {1e6f, "1e+06"},   {999999.0, "999999"}, {123456.7f, "123457"}, {0.0001f, "0.0001"},
        {0.00001f, "1e-05"}, {100.0001f, "100"}, {3.0, "3"},
    };
    for (const auto& c : cases) EXPECT_EQ(FormatStreamFloat(c.Value), c.Text) << c.Value;
}

TEST(FormatStreamFloat, AgreesWithPrintfOnEveryKindOfFloat)
{
    // A fixed seed makes every run check the same values; each step below is a linear congruential
    // generator.
    unsigned seed = 2024;
    int mismatches = 0;
    // Stopping after five mismatches keeps a broken formatter from flooding the output.
    for (int i = 0; i < 300000 && mismatches < 5; ++i) {
        seed = seed * 1664525u + 1013904223u;
        float f;
        if (i % 2 == 0) {
            std::memcpy(&f, &seed, sizeof f);  // any bit pattern: tiny, huge, inf, nan
        } else {
            // Gives values from 0.0001 up to 19999999 * 0.0001 + 0.0001 = 2000.0, in steps of
            // 0.0001.
            f = static_cast<float>(seed % 20000000u) * 0.0001f + 0.0001f;  // the values the readers store
        }
        char expected[64];
        std::snprintf(expected, sizeof expected, "%g", static_cast<double>(f));
        const std::string text = FormatStreamFloat(f);
        if (text != expected) {
            ++mismatches;
            ADD_FAILURE() << text << " should be " << expected;
        }
    }
}

class TextFileWriterTest : public ::testing::Test {
protected:
    // A file replaced by another one keeps its name but not its inode, so comparing inodes tells a
    // save in place from one through a temporary file.
    static ino_t Inode(const std::string& file)
    {
        // The stat result is not checked: a missing file leaves the zeroed struct, so its inode
        // reads as 0.
        struct stat info {};
        ::stat(file.c_str(), &info);
        return info.st_ino;
    }
    // Counts every entry in the folder; a count of one after a save shows that no temporary file
    // stayed behind.
    size_t FilesInFolder() const
    {
        return static_cast<size_t>(std::distance(std::filesystem::directory_iterator(folder.Path()), {}));
    }
    TTempFolder folder;
};

TEST_F(TextFileWriterTest, WritesGbkLinesEndingInCrLfAndKeepsThePermissions)
{
    const std::string file = folder.File("a.dat");
    WriteBytes(file, "old");
    ::chmod(file.c_str(), 0640);
    TTextFileWriter out;
    ASSERT_TRUE(out.Open(file));
    out.WriteLine("测深 1.5");
    out.WriteLine("");
    EXPECT_EQ(ReadBytes(file), "old");  // nothing shows before the commit
    ASSERT_TRUE(out.Commit());
    // WriteLine takes UTF-8, and the file gets GBK with CR LF after every line, the empty line
    // included.
    EXPECT_EQ(ReadBytes(file), "\xB2\xE2\xC9\xEE 1.5\r\n\r\n");
    struct stat info {};
    ::stat(file.c_str(), &info);
    EXPECT_EQ(info.st_mode & 07777, 0640u);
    EXPECT_EQ(FilesInFolder(), 1u);
}

TEST_F(TextFileWriterTest, CreatesANewFileAndWritesThroughASymbolicLink)
{
    TTextFileWriter out;
    ASSERT_TRUE(out.Open(folder.File("new.dat")));
    out.WriteLine("x");
    ASSERT_TRUE(out.Commit());
    EXPECT_EQ(ReadBytes(folder.File("new.dat")), "x\r\n");

    // After the commit through the link, the link is still a link and the file it points at holds
    // the new content, so the save goes to the target rather than replacing the link.
    std::filesystem::create_symlink(folder.File("new.dat"), folder.File("link.dat"));
    ASSERT_TRUE(out.Open(folder.File("link.dat")));
    out.WriteLine("y");
    ASSERT_TRUE(out.Commit());
    EXPECT_TRUE(std::filesystem::is_symlink(folder.File("link.dat")));
    EXPECT_EQ(ReadBytes(folder.File("new.dat")), "y\r\n");
}

TEST_F(TextFileWriterTest, RefusesWhatCannotBeWrittenAndTouchesNothing)
{
    TTextFileWriter out;
    EXPECT_FALSE(out.Open(folder.Path() + "gone/a.dat"));  // vanished folder
    EXPECT_FALSE(out.Open(folder.Path()));                 // a folder
    EXPECT_FALSE(out.Open(""));
    // None of the refused opens left any file in the folder.
    EXPECT_EQ(FilesInFolder(), 0u);
}

TEST_F(TextFileWriterTest, RefusesAReadOnlyFile)
{
    // The folder is open to writing, so only the file's own rights decide;
    // the same file writable by everyone is the control.
    std::filesystem::permissions(folder.Path(), std::filesystem::perms::others_all, std::filesystem::perm_options::add);
    for (const bool readOnly : {false, true}) {
        SCOPED_TRACE(readOnly ? "read-only" : "writable");
        const std::string file = folder.File(readOnly ? "ro.dat" : "rw.dat");
        WriteBytes(file, "keep");
        if (readOnly)
            MakeReadOnly(file);
        else
            std::filesystem::permissions(file, std::filesystem::perms::all & ~std::filesystem::perms::owner_exec &
                                                   ~std::filesystem::perms::group_exec & ~std::filesystem::perms::others_exec);
        // When run as root, the open runs as the nobody account. It must succeed for the writable
        // file and fail for the read-only one. The file keeps "keep" either way, since nothing is
        // committed.
        EXPECT_TRUE(AsOrdinaryUser([&] {
            TTextFileWriter out;
            return out.Open(file) != readOnly;
        }));
        EXPECT_EQ(ReadBytes(file), "keep");
    }
    // Without any write bit the file is read-only for whoever runs the
    // program, root too, on both ways of saving.
    for (const std::string& name : {std::string("ro.dat"), std::string(251, 'r') + ".dat"}) {
        // "ro.dat" is saved through a temporary file, and the 255-byte name is too long for one
        // and goes in place. So both ways must check the file's own write bits, even for root.
        const std::string file = folder.File(name);
        WriteBytes(file, "keep");
        MakeReadOnly(file);
        TTextFileWriter out;
        EXPECT_FALSE(out.Open(file));
        EXPECT_EQ(out.ErrorText(), "Permission denied");
        EXPECT_EQ(ReadBytes(file), "keep");
    }
}

// The signal that a write past the limit raises is at its default here, so
// the process lives only if the writer catches it.
TEST_F(TextFileWriterTest, AFileSizeLimitFailsTheSaveOnBothWaysAndKeepsTheOldFile)
{
    for (const bool inPlace : {false, true}) {
        SCOPED_TRACE(inPlace ? "in place" : "temporary file");
        // "big.dat" goes through a temporary file and the 255-byte name goes in place, so the loop
        // covers both ways of saving.
        const std::string file = folder.File(inPlace ? std::string(251, 'b') + ".dat" : std::string("big.dat"));
        WriteBytes(file, "the user's data\r\n");
        bool committed = true;
        {
            // The limit lasts only for this block: its destructor restores the old limit and
            // signal handler before the file is read back.
            const TFileSizeLimit limit(100000);
            ASSERT_TRUE(limit.Applied());
            TTextFileWriter out;
            ASSERT_TRUE(out.Open(file));
            EXPECT_EQ(out.InPlace(), inPlace);
            // 20000 lines of 47 characters plus CR LF come to 980000 bytes, far past the
            // 100000-byte limit.
            for (int i = 0; i < 20000; ++i) out.WriteLine("12 1.5 0.5 120.5 2.25 0 0 0 0 -9999 -9999 -9999");
            committed = out.Commit();
            EXPECT_EQ(out.ErrorText(), "File too large");
            // Damaged stays false because the old content was still whole when the save failed,
            // even on the in-place way.
            EXPECT_FALSE(out.Damaged());
        }
        EXPECT_FALSE(committed);
        EXPECT_EQ(ReadBytes(file), "the user's data\r\n");
        EXPECT_EQ(FilesInFolder(), 1u);
        std::filesystem::remove(file);
    }
}

namespace {

// count lines of ten bytes each, CR LF included.
std::string TenByteLines(const char* word, int count)
{
    std::string bytes;
    char line[16];
    for (int i = 0; i < count; ++i) {
        // A three-letter word gives 3 + 1 + 4 + 2 = 10 bytes, for example "old 0042\r\n". The
        // four-digit field keeps the length fixed up to 9999 lines.
        std::snprintf(line, sizeof line, "%s %04d\r\n", word, i);
        bytes += line;
    }
    return bytes;
}

void WriteAsLines(TTextFileWriter& out, const std::string& bytes)
{
    // Takes the 8 bytes before each CR LF of ten-byte lines as one line. WriteLine adds the CR LF
    // back, so the file receives exactly the given bytes.
    for (size_t at = 0; at < bytes.size(); at += 10) out.WriteLine(bytes.substr(at, 8));
}

} // namespace

// In place, through a disk that may not reserve, may be full or may fail:
// the old file is 1000 bytes, the new content 1500 or 600.
TEST_F(TextFileWriterTest, InPlaceRoomComesFirstAndAFailureAfterwardsIsDamage)
{
    // The old file is 100 lines, 1000 bytes. The new content is 150 lines, 1500 bytes, or 60
    // lines, 600 bytes.
    const std::string old = TenByteLines("old", 100);
    const std::string longer = TenByteLines("new", 150);
    const std::string shorter = TenByteLines("new", 60);
    enum class TLeft { Old, New, Mixed };
    const struct {
        const char* Case;
        bool Longer;
        bool CanReserve;
        // FullAt is set to 1000 plus this room. A room of 100 is too little for the 500 extra
        // bytes, while 500 is just enough; no Room means the disk never fills.
        std::optional<off_t> Room;  // past the old end
        std::optional<size_t> FailAfter;
        int SyncError;
        const char* Reason;  // "" when the save succeeds
        // What the file holds after the save: the old bytes, the new ones, or a mixture of both.
        TLeft Left;
    } cases[] = {
        {"no reserving, too little room", true, false, 100, {}, 0, "No space left on device", TLeft::Old},
        {"no reserving, no room at all", true, false, 0, {}, 0, "No space left on device", TLeft::Old},
        {"no reserving, just enough room", true, false, 500, {}, 0, "", TLeft::New},
        {"no reserving, shorter, no room", false, false, 0, {}, 0, "", TLeft::New},
        {"reserving, too little room", true, true, 100, {}, 0, "No space left on device", TLeft::Old},
        {"reserving, enough room", true, true, 500, {}, 0, "", TLeft::New},
        {"no reserving, the new end does not sync", true, false, {}, {}, EIO, "Input/output error", TLeft::Old},
        {"no reserving, the new end written, the first byte over the old fails", true, false, {}, 500, 0,
         "Input/output error", TLeft::Old},
        {"no reserving, fails part-way over the old", true, false, {}, 700, 0, "Input/output error", TLeft::Mixed},
        {"reserving, fails part-way over the old", false, true, {}, 200, 0, "Input/output error", TLeft::Mixed},
        {"reserving, the last sync fails", false, true, {}, {}, EIO, "Input/output error", TLeft::New},
    };
    // A 255-byte name leaves no room for a temporary file, so every case here saves in place, as
    // the InPlace check below confirms.
    const std::string file = folder.File(std::string(251, 'c') + ".dat");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Case);
        const std::string& content = c.Longer ? longer : shorter;
        WriteBytes(file, old);
        bool committed = false;
        bool damaged = false;
        {
            TSimulatedDisk disk;
            disk.CanReserve = c.CanReserve;
            if (c.Room) disk.FullAt = static_cast<off_t>(old.size()) + *c.Room;
            disk.FailAfter = c.FailAfter;
            disk.SyncError = c.SyncError;
            TTextFileWriter out;
            ASSERT_TRUE(out.Open(file));
            ASSERT_TRUE(out.InPlace());
            WriteAsLines(out, content);
            committed = out.Commit();
            EXPECT_EQ(out.ErrorText(), c.Reason);
            damaged = out.Damaged();
        }
        // A save succeeds exactly when the case gives no reason text.
        EXPECT_EQ(committed, *c.Reason == 0);
        // Damaged must be set when the file is left mixed, and when the commit failed after the
        // new content was fully written, as when only the last sync fails. Otherwise the old file
        // is whole and Damaged is false.
        EXPECT_EQ(damaged, c.Left == TLeft::Mixed || (!committed && c.Left == TLeft::New));
        switch (c.Left) {
        case TLeft::Old: EXPECT_EQ(ReadBytes(file), old); break;
        case TLeft::New: EXPECT_EQ(ReadBytes(file), content); break;
        case TLeft::Mixed: {
            // New bytes up to the failure, the old after them, and where the
            // part past the old end went first, that part too: longer than
            // the old file.
            const size_t overwritten = *c.FailAfter - (c.Longer && !c.CanReserve ? longer.size() - old.size() : 0);
            std::string expected = content.substr(0, overwritten) + old.substr(overwritten);
            if (c.Longer && !c.CanReserve) expected += longer.substr(old.size());
            EXPECT_EQ(ReadBytes(file), expected);
            break;
        }
        }
        EXPECT_EQ(FilesInFolder(), 1u);
    }
}

TEST_F(TextFileWriterTest, ARefusedSaveInPlaceLeavesNoRoomReservedPastTheEnd)
{
    // Room for the whole new content is reserved, then the first write over
    // the old content fails: the file keeps its length and its blocks.
    const std::string file = folder.File(std::string(251, 'd') + ".dat");
    WriteBytes(file, "x");
    struct stat before {};
    ASSERT_EQ(::stat(file.c_str(), &before), 0);
    {
        TSimulatedDisk disk;
        disk.FailAfter = 0;
        TTextFileWriter out;
        ASSERT_TRUE(out.Open(file));
        ASSERT_TRUE(out.InPlace());
        // 100000 ten-byte lines make a million bytes against a one-byte old file, so any room
        // still reserved for them would show in st_blocks.
        WriteAsLines(out, TenByteLines("new", 100000));
        EXPECT_FALSE(out.Commit());
        EXPECT_EQ(out.ErrorText(), "Input/output error");
        EXPECT_FALSE(out.Damaged());
    }
    struct stat after {};
    ASSERT_EQ(::stat(file.c_str(), &after), 0);
    EXPECT_EQ(ReadBytes(file), "x");
    EXPECT_LE(after.st_blocks, before.st_blocks);
}

TEST_F(TextFileWriterTest, OnTheUsualWayAFailingDiskLeavesTheOldFileAndNoTemporaryFile)
{
    const std::string file = folder.File("a.dat");
    for (const bool syncFails : {false, true}) {
        SCOPED_TRACE(syncFails ? "the sync fails" : "a write fails part-way");
        WriteBytes(file, "old");
        bool committed = true;
        {
            TSimulatedDisk disk;
            // A failing sync leaves every write done but not synced. FailAfter 100 stops a write
            // after 100 of the 1500 bytes.
            if (syncFails)
                disk.SyncError = EIO;
            else
                disk.FailAfter = 100;
            TTextFileWriter out;
            ASSERT_TRUE(out.Open(file));
            // "a.dat" is short enough for a temporary file, so this covers the usual way, not the
            // in-place one.
            ASSERT_FALSE(out.InPlace());
            WriteAsLines(out, TenByteLines("new", 150));
            committed = out.Commit();
            EXPECT_EQ(out.ErrorText(), "Input/output error");
            EXPECT_FALSE(out.Damaged());
        }
        EXPECT_FALSE(committed);
        EXPECT_EQ(ReadBytes(file), "old");
        EXPECT_EQ(FilesInFolder(), 1u);
    }
}

TEST_F(TextFileWriterTest, AWriterLeftUncommittedLeavesNoTrace)
{
    const std::string file = folder.File("a.dat");
    WriteBytes(file, "old");
    {
        TTextFileWriter out;
        ASSERT_TRUE(out.Open(file));
        out.WriteLine("new");
    }
    // The writer went out of scope without a Commit: the old content stays, and no temporary file
    // remains.
    EXPECT_EQ(ReadBytes(file), "old");
    EXPECT_EQ(FilesInFolder(), 1u);
}

// The temporary file's name is the file's own with a dot before and seven
// bytes after it, so from 248 bytes on it cannot be made: such a file is
// written in place, and a new one made at Commit.
TEST_F(TextFileWriterTest, NamesTooLongForATemporaryFileAreWrittenInPlace)
{
    const struct {
        size_t Length;  // of the name, ".dat" included
        bool Exists;
        bool InPlace;
    } cases[] = {
        {247, true, false}, {248, true, true}, {255, true, true}, {248, false, true}, {255, false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.Length) + (c.Exists ? " existing" : " new"));
        std::filesystem::remove_all(folder.Path() + "d");
        // The name is c.Length bytes, ".dat" included. It sits in a fresh sub-folder "d", so the
        // count below sees only this case's files.
        const std::string file = folder.File("d/" + std::string(c.Length - 4, 'a') + ".dat");
        if (c.Exists) WriteBytes(file, "old content that is longer than the new one\r\n");
        const ino_t before = c.Exists ? Inode(file) : 0;
        TTextFileWriter out;
        ASSERT_TRUE(out.Open(file));
        EXPECT_EQ(out.InPlace(), c.InPlace);
        out.WriteLine("测点");
        ASSERT_TRUE(out.Commit()) << out.ErrorText();
        EXPECT_EQ(ReadBytes(file), Utf8ToGbk("测点") + "\r\n");
        if (c.Exists) {
            // The same inode means the file was written in place; a save through a temporary file
            // leaves a different inode.
            EXPECT_EQ(Inode(file) == before, c.InPlace);
        }
        EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.Path() + "d"), {}), 1);
    }

    // A name the system refuses is refused at once, with its reason.
    TTextFileWriter out;
    // 252 + 4 = 256 bytes is one more than the 255 the cases above could use, and Open refuses it
    // with the system's reason.
    EXPECT_FALSE(out.Open(folder.File(std::string(252, 'a') + ".dat")));
    EXPECT_EQ(out.ErrorText(), "File name too long");
}

TEST_F(TextFileWriterTest, AFailedInPlaceSaveOfANewFileLeavesNothingBehind)
{
    // The file does not exist yet. The 21 bytes of "more than ten bytes" plus CR LF exceed the
    // 10-byte limit, and the folder must end empty, so the file the failed in-place save created
    // is removed.
    const std::string file = folder.File(std::string(251, 'a') + ".dat");
    bool committed = true;
    {
        const TFileSizeLimit limit(10);
        ASSERT_TRUE(limit.Applied());
        TTextFileWriter out;
        ASSERT_TRUE(out.Open(file));
        out.WriteLine("more than ten bytes");
        committed = out.Commit();
        EXPECT_EQ(out.ErrorText(), "File too large");
    }
    EXPECT_FALSE(committed);
    EXPECT_EQ(FilesInFolder(), 0u);
}

TEST(TextFileReader, LinesAfterAnEndMarkAreFoundInTheFileAndInMemory)
{
    // The 0x1A byte stands in the first chunk, the lines after it run into later chunks.
    std::string tail;
    for (int i = 0; i < 20000; ++i) tail += i % 2 ? "  \t\r\n" : "1 2 3\r\n";
    const std::string bytes = "a\nb \x1A" "c\n" + tail;
    TTempFolder folder;
    WriteBytes(folder.File("z.dat"), bytes);
    for (const bool inMemory : {true, false}) {
        SCOPED_TRACE(inMemory);
        TTextFileReader reader;
        if (inMemory)
            reader.OpenText(bytes);
        else
            ASSERT_TRUE(reader.Open(folder.File("z.dat")));
        std::vector<size_t> lines;
        reader.LinesAfterEndMark([&](size_t line) { lines.push_back(line); });
        ASSERT_EQ(lines.size(), 10001u);
        EXPECT_EQ(lines[0], 2u);  // the rest of the line the byte stands in
        EXPECT_EQ(lines[1], 3u);
        EXPECT_EQ(lines.back(), 20001u);
    }
    // Without the byte there is nothing after the end.
    TTextFileReader reader;
    reader.OpenText("a\n\n1 2\n");
    size_t found = 0;
    reader.LinesAfterEndMark([&](size_t) { ++found; });
    // With no mark nothing is reported, even though blank and number lines are present.
    EXPECT_EQ(found, 0u);
}

TEST(TextFileReader, AReadTheSystemFailsThrowsWithTheFileAndTheReason)
{
    TTempFolder folder;
    std::string bytes;
    for (int i = 0; i < 20000; ++i) bytes += "1.5 2\n";
    WriteBytes(folder.File("r.dat"), bytes);
    // The failure comes at the very start, inside the first line, at the 64 KiB chunk boundary, or
    // on the last of the 120000 bytes.
    for (const size_t failAfter : {size_t{0}, size_t{7}, size_t{65536}, bytes.size() - 1}) {
        SCOPED_TRACE(failAfter);
        for (const bool numbers : {false, true}) {
            // FailReadsAfter is a static call, so it holds for every reader until ReadNormally
            // puts reading back, which must happen before the next case and any later test.
            TTextFileReader::FailReadsAfter(failAfter, ENOSPC);
            TTextFileReader reader;
            size_t read = 0;
            try {
                // Open sits inside the try, because with a failure at byte 0 the error may already
                // come from opening.
                reader.Open(folder.File("r.dat"));
                std::string line;
                float value = 0;
                while (numbers ? reader.ReadFloat(value) : reader.ReadLine(line) != TLineRead::End) ++read;
                ADD_FAILURE() << "the reading ended without the error";
            } catch (const EFileReadError& error) {
                // The message carries the file's name without its folder, followed by the system's
                // text for ENOSPC.
                EXPECT_EQ(std::string(error.what()), "读取文件 r.dat 时出错：" + std::string(std::strerror(ENOSPC)));
            }
            // A line here is 6 bytes and a number 3 on average, so read * 6 or read * 3 measures
            // the bytes the counted reads used; the slack of 6 allows one partly read item.
            TTextFileReader::ReadNormally();
            // Never more than the bytes before the failure.
            EXPECT_LE(read * (numbers ? 3 : 6), failAfter + 6);
        }
    }
}
