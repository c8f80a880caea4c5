// A save writes back what was read: the saved file shows the values the
// user's file had, and loading it gives the records of the first load bit
// for bit, however often the cycle is repeated.

#include "TestFiles.h"

#include "platform/ScriptedInteraction.h"
#include "platform/SysUtils.h"
#include "platform/TextFileWriter.h"
#include "support/MemoryForm.h"
#include "survey/ArrayType.h"
#include "survey/LoadDatFile.h"
#include "survey/SaveResults.h"
#include "survey/SplitFields.h"
#include "survey/StationCollection.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <sstream>

namespace {

using FloatMember = std::vector<float> data::*;
constexpr FloatMember FloatMembers[] = {&data::X,  &data::Y,  &data::AB2, &data::MN2,  &data::RO,  &data::M1,
                                        &data::R,  &data::TH, &data::TD,  &data::ZP, &data::AuxY, &data::AuxX};

std::vector<uint32_t> Bits(const std::vector<float>& values)
{
    std::vector<uint32_t> bits;
    for (const float v : values) bits.push_back(std::bit_cast<uint32_t>(v));
    return bits;
}

void ExpectSameRecords(const std::vector<data>& now, const std::vector<data>& first)
{
    ASSERT_EQ(now.size(), first.size());
    for (size_t i = 0; i < first.size(); ++i) {
        EXPECT_EQ(now[i].Labels, first[i].Labels) << "record " << i;
        for (const FloatMember member : FloatMembers)
            EXPECT_EQ(Bits(now[i].*member), Bits(first[i].*member)) << "record " << i;
    }
}

// The data rows of a table: each row's first nine fields (N to ZP).
std::vector<std::vector<std::string>> RowFields(const std::string& text, size_t headLines)
{
    std::vector<std::vector<std::string>> rows;
    std::istringstream in(text);
    std::string line;
    for (size_t n = 0; std::getline(in, line); ++n) {
        if (n < headLines) continue;
        std::vector<std::string> fields;
        SplitFields(line, fields);
        if (fields.size() != 12) continue;
        fields.resize(9);
        rows.push_back(fields);
    }
    return rows;
}

// A typed number in the six significant digits a save writes.
std::string SixDigits(const std::string& typed) { return FormatStreamFloat(static_cast<double>(StrToFloat(typed))); }

class RoundTripTest : public ::testing::Test {
protected:
    // Opens a file as the open commands do: a .ves file through the
    // collection reader, anything else as a table, a sounding when its
    // folder or its type line says so.
    static void Open(TMemoryForm& form, const std::string& path, bool collection)
    {
        form.State.FileName = path;
        form.State.DataLoaded = false;
        if (collection) {
            LoadVesFile(form.State);
        } else {
            form.LoadDatAsOpened();
        }
        ASSERT_TRUE(form.State.DataLoaded) << path;
    }

    // Saves the loaded records, opens the saved file anew three times over
    // and expects the first load's records and the first save's bytes each time.
    void ExpectStableCycles(const std::string& path, bool collection, const std::vector<data>& first)
    {
        std::string firstSave;
        for (int cycle = 1; cycle <= 3; ++cycle) {
            SCOPED_TRACE("cycle " + std::to_string(cycle));
            ASSERT_TRUE(SaveResults(form.State));
            const std::string saved = ReadBytes(path);
            if (cycle == 1) firstSave = saved;
            EXPECT_EQ(saved, firstSave);
            TMemoryForm again;
            Open(again, path, collection);
            ExpectSameRecords(again.State.Records, first);
        }
    }

    TTempFolder folder;
    TScriptedInteraction ui;
    TMemoryForm form;
};

TEST_F(RoundTripTest, SamplesComeBackAsTheyWereRead)
{
    const char* const samples[] = {"4PVES/101线测深.dat", "4PPRFL/联剖200线.dat", "3PPRFL/剖面400线.dat",
                                   "RECTCL/300.dat",      "RECTCL/中梯300线.dat", "4PVES/东山测区.ves"};
    for (const char* sample : samples) {
        SCOPED_TRACE(sample);
        const std::string original = ReadGbk(std::string(OHMPLOT_SOURCE_DIR) + "/Data/" + sample);
        const std::string path = folder.File(sample);
        WriteGbk(path, original);
        const bool collection = ExtractFileExt(path) == ".ves";
        Open(form, path, collection);
        const std::vector<data> first = form.State.Records;
        ExpectStableCycles(path, collection, first);

        // Field by field, the saved text is the typed text in six digits,
        // a station's coordinates as they were typed (the order of a table's
        // rows may change, by station or curve).
        const std::string saved = ReadGbk(path);
        if (collection) {
            std::istringstream typed(original), written(saved);
            const auto isNumber = [](const std::string& a) {
                return !a.empty() && (std::isdigit(static_cast<unsigned char>(a[0])) || a[0] == '-');
            };
            std::string lineA, lineB;
            std::vector<std::string> before;  // the fields of the line before
            while (std::getline(typed, lineA)) {
                ASSERT_TRUE(std::getline(written, lineB)) << lineA;
                std::istringstream fieldsA(lineA), fieldsB(lineB);
                std::vector<std::string> fields;
                for (std::string a; fieldsA >> a;) fields.push_back(a);
                // The line after a name: the two coordinates.
                const bool coordinates = before.size() == 1 && !isNumber(before[0]) && fields.size() == 2;
                for (const std::string& a : fields) {
                    std::string b;
                    ASSERT_TRUE(fieldsB >> b) << a;
                    EXPECT_EQ(b, isNumber(a) && !coordinates ? SixDigits(a) : a);
                }
                before = fields;
            }
            EXPECT_FALSE(std::getline(written, lineB));
        } else {
            auto typedRows = RowFields(original, 3);
            for (auto& row : typedRows)
                for (std::string& field : row) field = SixDigits(field);
            auto savedRows = RowFields(saved, 3);
            std::sort(typedRows.begin(), typedRows.end());
            std::sort(savedRows.begin(), savedRows.end());
            EXPECT_EQ(savedRows, typedRows);
        }
    }
}

// Values of one to six significant digits from 0.0001 to 999999, zeros and
// numbers below zero, and each table's bounds: the saved rows show them as
// typed, and the cycles are stable.
TEST_F(RoundTripTest, TypedValuesOfUpToSixDigitsComeBackAsTyped)
{
    uint32_t seed = 2024;
    const auto next = [&seed] { return seed = seed * 1664525u + 1013904223u; };
    const auto typedValue = [&](bool positive) {
        const int digits = 1 + static_cast<int>(next() % 6);
        uint32_t mantissa = 1 + next() % 9;
        for (int d = 1; d < digits; ++d) mantissa = mantissa * 10 + next() % 10;
        const int exponent = static_cast<int>(next() % 10) - 4;  // of the leading digit
        double value = mantissa;
        for (int e = digits - 1; e > exponent; --e) value /= 10;
        for (int e = digits - 1; e < exponent; ++e) value *= 10;
        if (!positive && next() % 3 == 0) value = -value;
        if (!positive && next() % 17 == 0) value = 0;
        return FormatStreamFloat(value);
    };
    const auto within = [&](double low, double high) {
        std::string text;
        do text = typedValue(true);
        while (!(std::stod(text) >= low && std::stod(text) <= high));
        return text;
    };
    const struct {
        const char* Name;
        const char* Head;
        double Low, High, LowRO;  // the bounds of AB/2 and the least RO taken
        std::vector<std::string> AB2;  // the bounds and their neighbours, then values within them
        std::vector<std::string> RO;
    } tables[] = {
        {"4PVES/typed.dat", SoundingHead, 0.0999, 100000, 0.0001, {"0.0999", "100000", "0.1", "99999.9"},
         {"0.0001", "0.001"}},
        {"3PPRFL/typed.dat", ProfileHead, 0.01, 10000, 0.0011, {"0.01", "10000", "0.0100001", "9999.99"},
         {"0.0011", "0.00123"}},
    };
    for (const auto& t : tables) {
        SCOPED_TRACE(t.Name);
        std::vector<std::vector<std::string>> typedRows;
        std::string text = t.Head;
        for (int i = 0; i < 600; ++i) {
            std::vector<std::string> row = {std::to_string(i - 3)};
            const auto at = static_cast<size_t>(i);
            row.push_back(at < t.AB2.size() ? t.AB2[at] : within(t.Low, t.High));
            row.push_back(typedValue(false));
            row.push_back(at < t.RO.size() ? t.RO[at] : within(t.LowRO, 1e6));
            for (int k = 0; k < 5; ++k) row.push_back(typedValue(false));
            typedRows.push_back(row);
            for (const std::string& field : row) text += field + " ";
            text += "1 0 0\n";
        }
        const std::string path = folder.File(t.Name);
        WriteGbk(path, text);
        Open(form, path, false);
        const std::vector<data> first = form.State.Records;
        ExpectStableCycles(path, false, first);
        EXPECT_EQ(RowFields(ReadGbk(path), 3), typedRows);
    }
}

// A dragged, smoothed or corrected value is any float, stored like a read
// one: it is written the same way and comes back within six digits, and
// from the first save on the cycles are stable.
TEST_F(RoundTripTest, AnEditedValueIsStableFromItsFirstSave)
{
    const std::string path = folder.File("4PVES/edited.dat");
    WriteGbk(path, std::string(SoundingHead) + "7 1.5 0.5 118.53 1.11 1.012 308.2 28.2 3.37 1 0 0\n" +
                       "7 2.05 0.5 115.30 1.22 0.963 319.4 26.4 3.74 1 0 0\n");
    Open(form, path, false);
    form.State.Records[0].RO[0] = 123.456789f;
    form.State.Records[0].M1[1] = -0.0123456789f;
    form.State.Records[0].ZP[1] = 0.0001f;  // dragged to exactly the reader's offset: written as 0
    ASSERT_TRUE(SaveResults(form.State));
    EXPECT_EQ(RowFields(ReadGbk(path), 3)[0][3], "123.457");
    EXPECT_EQ(RowFields(ReadGbk(path), 3)[1][4], "-0.0124457");
    EXPECT_EQ(RowFields(ReadGbk(path), 3)[1][8], "0");

    TMemoryForm saved;
    Open(saved, path, false);
    EXPECT_NEAR(saved.State.Records[0].RO[0], 123.456789f, 1e-3);
    EXPECT_NEAR(saved.State.Records[0].M1[1], -0.0123456789f, 1e-7);
    EXPECT_EQ(saved.State.Records[0].ZP[1], 0.0001f);
    form.State.Records = saved.State.Records;
    ExpectStableCycles(path, false, saved.State.Records);
}

TEST_F(RoundTripTest, TheFormatFollowsTheReaderNotTheName)
{
    // A collection under another name stays a collection, text lines,
    // coordinates and auxiliary pairs included.
    const std::string bak = folder.File("VES/stations.ves.bak");
    WriteGbk(bak, "Z6电法数据处理软件文件.\n文件用途:电测深VES电阻率1D,2D反演及成图.\n1\n"
                  "K7\n38512345.5 4234567.8\n北山\nves\n王工\nDZD-8\n2\n1.5 81.32\n3 85\n1\n0 310.5\n");
    Open(form, bak, true);
    const std::vector<data> collection = form.State.Records;
    ASSERT_TRUE(SaveResults(form.State));
    EXPECT_EQ(ReadGbk(bak), "Z6电法数据处理软件文件.\r\n文件用途:电测深VES电阻率1D,2D反演及成图.\r\n1\r\n"
                            "K7\r\n38512345.5 4234567.8\r\n北山\r\nves\r\n王工\r\nDZD-8\r\n2\r\n1.5 81.32\r\n3 85\r\n1\r\n"
                            "0 310.5\r\n");
    ExpectStableCycles(bak, true, collection);

    // A table under a collection's name stays a table.
    const std::string table = folder.File("4PVES/table.ves");
    WriteGbk(table, std::string(SoundingHead) + "7 1.5 0.5 118.53 1.11 1.012 308.2 28.2 3.37 1 0 0\n");
    TMemoryForm tableForm;
    Open(tableForm, table, false);
    ASSERT_TRUE(SaveResults(tableForm.State));
    EXPECT_EQ(RowFields(ReadGbk(table), 3),
              (std::vector<std::vector<std::string>>{{"7", "1.5", "0.5", "118.53", "1.11", "1.012", "308.2", "28.2",
                                                      "3.37"}}));
}

// What a station carries as read comes back byte for byte after a save that
// changed another station: coordinates of any number of digits, names and
// text lines in GBK, in UTF-8 or in neither. The window shows each name as
// well as it can.
TEST_F(RoundTripTest, AStationComesBackByteForByteAfterAnEditOfAnother)
{
    // The head and the counts as a save writes them; the blocks as bytes.
    const std::string head = Utf8ToGbk("Z6电法数据处理软件文件.\r\n文件用途:电测深VES电阻率1D,2D反演及成图.\r\n2\r\n");
    const auto block = [](const std::string& name, const std::string& coordinates, const std::string& texts,
                          const std::string& ro) {
        return name + "\r\n" + coordinates + "\r\n" + texts + "2\r\n1.5 " + ro + "\r\n3 110\r\n1\r\n0 312.5\r\n";
    };
    const std::string gbkTexts = Utf8ToGbk("东山测区\r\nves\r\n李工\r\nDZD-6A\r\n");
    const std::string utf8Texts = "东山测区\r\nves\r\n李工\r\nDZD-6A\r\n";
    const struct {
        const char* Why;
        std::string Name, Coordinates, Texts;
        std::string Shown;  // Labels[0] of the station
        std::string LaterTexts = "";  // the other station's text lines, when not Texts
    } cases[] = {
        {"eight-digit easting, seven-digit northing", "K01", "38512345.5 3800000", gbkTexts, "K01"},
        {"eight digits without a fraction", "K01", "38030233 4234567.8", gbkTexts, "K01"},
        {"digits a float does not hold", "K01", "+500.50 1.0e3", gbkTexts, "K01"},
        {"GBK", Utf8ToGbk("测点1"), "500.5 1200", gbkTexts, "测点1"},
        // A name that alone would pass for UTF-8 (GBK C4 A3) in a GBK file.
        {"GBK, a name that passes for UTF-8", Utf8ToGbk("模"), "500.5 1200", gbkTexts, "模"},
        {"GBK, known from a later station", Utf8ToGbk("模"), "500.5 1200", "w\r\nves\r\no\r\ni\r\n", "模", gbkTexts},
        {"UTF-8", "中", "500.5 1200", utf8Texts, "中"},
        // Two Chinese characters in UTF-8 pass for GBK.
        {"UTF-8, a name that passes for GBK", "测点", "500.5 1200", utf8Texts, "测点"},
        {"neither", "K\xFF" "1", "500.5 1200", gbkTexts, "K\xEF\xBF\xBD" "1"},
        // A NUL byte ends the text shown; what follows it is kept all the same.
        {"a NUL byte", std::string("K1\0junk", 7), "500.5 1200", "w\r\n" + std::string("v\0s", 3) + "\r\no\r\ni\r\n", "K1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Why);
        const std::string path = folder.File("VES/bytes.ves");
        const std::string first = block(c.Name, c.Coordinates, c.Texts, "100");
        const std::string& laterTexts = c.LaterTexts.empty() ? c.Texts : c.LaterTexts;
        const std::string other = block("K02", "500.5 1200", laterTexts, "100");
        WriteBytes(path, head + first + other);
        Open(form, path, true);
        ASSERT_EQ(form.State.Records.size(), 2u);
        EXPECT_EQ(form.State.Records[0].Labels, (std::vector<std::string>{c.Shown, c.Shown}));
        form.State.Records[1].RO[0] = 123.5f;
        ASSERT_TRUE(SaveResults(form.State));
        EXPECT_EQ(ReadBytes(path), head + first + block("K02", "500.5 1200", laterTexts, "123.5"));
    }
}

} // namespace
