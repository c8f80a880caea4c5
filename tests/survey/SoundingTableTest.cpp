/*
 * Exercises the twelve-column sounding table from end to end. Each test writes text as GBK into a
 * temporary folder and runs LoadSoundingFile into the form's state. It then checks the grouped
 * records, the left-out report, the messages the scripted interaction caught, and the bytes
 * SaveResults writes back. Row builds lines from one template, so a case states only the fields it
 * varies. FieldToFloat is checked on its own against StrToFloat.
 */
#include "TestFiles.h"

#include "platform/EConvertError.h"
#include "platform/ScriptedInteraction.h"
#include "platform/TextFileWriter.h"
#include "support/LateClock.h"
#include "support/MemoryForm.h"
#include "support/StoppedClock.h"
#include "survey/SaveResults.h"
#include "survey/DataRow.h"
#include "survey/SoundingTable.h"
#include "survey/TRecordIndex.h"
#include "platform/SysUtils.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <unistd.h>

namespace {

// Three head lines: the file tag, a type line and the column title line, so the data rows start at
// line four.
const char* const Head = "Z6电法数据处理软件文件.\n文件用途:电测深\nN AB/2 MN/2 RO M1 R TH TD ZP X1 X2 X3\n";

// A sounding row with the given N, AB/2, RO and X1; the other values fixed.
std::string Row(const std::string& n, const std::string& ab2, const std::string& ro = "100",
                const std::string& x1 = "1")
{
    // Twelve fields in the column order N, AB/2, MN/2, RO, M1, R, TH, TD, ZP, X1, X2, X3; Row("7",
    // "1.5", "10") gives "7 1.5 0.5 10 2.25 1 3 4 5 1 1 1".
    return n + " " + ab2 + " 0.5 " + ro + " 2.25 1 3 4 5 " + x1 + " 1 1\n";
}

class SoundingTableTest : public ::testing::Test {
protected:
    // Writes the table (UTF-8 text, GBK on disk) and reads it.
    void Load(const std::string& text, const std::string& name = "4PVES/t.dat")
    {
        form.State.FileName = folder.File(name);
        WriteGbk(form.State.FileName, text);
        LoadSoundingFile(form.State);
    }
    std::vector<data>& Records() { return form.State.Records; }

    // The window's messages run only where the reader's rules call for them
    // at once, so the tests can count them on a machine of any speed.
    const TStoppedClock clock;
    TTempFolder folder;
    TMemoryForm form;
    TScriptedInteraction ui;
};

} // namespace

TEST_F(SoundingTableTest, GroupsInterleavedStationsInFirstAppearanceOrder)
{
    // Stations 7 and 5 alternate; the rows of one station gather into one record, and records
    // follow first appearance, so 7 with RO 10, 30, 50 comes before 5.
    Load(std::string(Head) + Row("7", "1.5", "10") + Row("5", "1.5", "20") + Row("7", "3", "30") +
         Row("5", "3", "40") + Row("7", "5", "50"));
    ASSERT_EQ(Records().size(), 2u);
    EXPECT_EQ(Records()[0].Labels, (std::vector<std::string>{"7", "7", "7"}));
    EXPECT_EQ(Records()[0].RO, (std::vector<float>{10.0001f, 30.0001f, 50.0001f}));
    EXPECT_EQ(Records()[1].Labels, (std::vector<std::string>{"5", "5"}));
    EXPECT_EQ(Records()[1].AB2, (std::vector<float>{1.5001f, 3.0001f}));
    const data& r = Records()[1];
    // X holds the station number as a float and Y stays zero; R, TH, TD and ZP carry the
    // template's 1, 3, 4 and 5 with the ten-thousandth added.
    EXPECT_EQ(r.X, (std::vector<float>{5, 5}));
    EXPECT_EQ(r.Y, (std::vector<float>{0, 0}));
    EXPECT_EQ(r.MN2[0], 0.5001f);
    EXPECT_EQ(r.M1[0], 2.2501f);
    EXPECT_EQ(r.R[0], 1.0001f);
    EXPECT_EQ(r.TH[0], 3.0001f);
    EXPECT_EQ(r.TD[0], 4.0001f);
    EXPECT_EQ(r.ZP[0], 5.0001f);
    EXPECT_TRUE(r.AuxX.empty() && r.AuxY.empty());
    EXPECT_TRUE(form.State.DataLoaded);
    EXPECT_TRUE(ui.Messages().empty());

    // Station 5 is found at index 1; for the absent station 6 the call returns false and the test
    // expects index to be set to 0, not left at 1.
    int index = -1;
    EXPECT_TRUE(FindRecordByNumber(form.State, 5, index));
    EXPECT_EQ(index, 1);
    EXPECT_FALSE(FindRecordByNumber(form.State, 6, index));
    EXPECT_EQ(index, 0);
}

TEST_F(SoundingTableTest, ConvertsAndBoundsEveryRowAsStated)
{
    // Bounds marked by the cases: N is at most 20000 and rounds to the nearest whole number when
    // within 0.005 (12.996 gives 13, -0.003 gives 0); AB/2 runs from 0.0999 (stored as 0.1) to
    // 100000; RO must be above zero; X1 -1 loads, 0.5 does not.
    const struct {
        std::string Line;
        bool Accepted;
        std::string Label;
        float AB2;
    } cases[] = {
        {Row("12.996", "2"), true, "13", 2.0001f},
        // N is a whole number within the 0.005 allowed for typed digits.
        {Row("12.004", "2"), true, "12", 2.0001f},
        {Row("11.996", "2"), true, "12", 2.0001f},
        {Row("12.5", "2"), false, "", 0},
        {Row("-2.5", "2"), false, "", 0},
        {Row("-3", "2"), true, "-3", 2.0001f},
        {Row("-2.996", "2"), true, "-3", 2.0001f},
        {Row("-0.003", "2"), true, "0", 2.0001f},
        {Row("0", "2"), true, "0", 2.0001f},
        {Row("20000", "2"), true, "20000", 2.0001f},
        {Row("20001", "2"), false, "", 0},
        {Row("1", "0.0999"), true, "1", 0.1f},
        {Row("1", "0.09"), false, "", 0},
        {Row("1", "100000"), true, "1", 100000.0f},
        {Row("1", "100000.01"), false, "", 0},
        // RO is tested as typed: the ten-thousandth added on reading lifts
        // neither 0 nor a little below it into the table.
        {Row("1", "2", "0"), false, "", 0},
        {Row("1", "2", "-0"), false, "", 0},
        {Row("1", "2", "-0.0001"), false, "", 0},
        {Row("1", "2", "-0.00005"), false, "", 0},
        {Row("1", "2", "0.00001"), true, "1", 2.0001f},
        {Row("1", "2", "100", "0.5"), false, "", 0},
        {Row("1", "2", "100", "-1"), true, "1", 2.0001f},
        {Row("1", "2", "1e39"), false, "", 0},  // beyond a float: never stored
        {Row("3e9", "2"), false, "", 0},        // beyond an int
    };
    // A fresh form and script per row make DataLoaded and ProcessMessagesCalls describe that row
    // alone: a rejected row makes exactly one call, an accepted row none.
    for (const auto& c : cases) {
        TMemoryForm fresh;
        TScriptedInteraction script;
        fresh.State.FileName = folder.File("4PVES/row.dat");
        WriteGbk(fresh.State.FileName, Head + c.Line);
        LoadSoundingFile(fresh.State);
        EXPECT_EQ(fresh.State.DataLoaded, c.Accepted) << c.Line;
        EXPECT_EQ(script.ProcessMessagesCalls, c.Accepted ? 0 : 1) << c.Line;
        if (c.Accepted && fresh.State.Records.size() == 1) {
            EXPECT_EQ(fresh.State.Records[0].Labels[0], c.Label) << c.Line;
            EXPECT_EQ(fresh.State.Records[0].AB2[0], c.AB2) << c.Line;
        }
    }
}

TEST_F(SoundingTableTest, TakesAnyLineAsTitleAndCountsNumbersThatAreNoRow)
{
    // Empty lines before the head lines are skipped; the title line may hold
    // anything, and when it is a row of numbers that row is counted as left
    // out, like the lines of numbers with other than twelve fields.
    Load("\n\nZ6电法数据\n\n测深\n\n1 2 3 4 5 6 7 8 9 10 11 12\n" + std::string("1 2 3 4 5 6 7 8 9 10 11\n") +
         "1 2 3 4 5 6 7 8 9 10 11 12 13\n" + Row("4", "6") + "  \n");
    ASSERT_EQ(Records().size(), 1u);
    EXPECT_EQ(Records()[0].Labels, std::vector<std::string>{"4"});
    // Lines left out for their shape make no ProcessMessages call, unlike rejected rows.
    EXPECT_EQ(ui.ProcessMessagesCalls, 0);
    EXPECT_EQ(form.State.LeftOut.Report(), "被当作列标题行的数据行：1 行（第 7 行）\n数据项不是 12 个：2 行（第 8、9 行）");
}

TEST_F(SoundingTableTest, TypeLineKeywordPairsNameTheArray)
{
    const struct {
        const char* TypeLine;
        const char* Name;
        int Code;
    } cases[] = {
        {"对称四极测深", "四极垂向电测深", 1},
        {"三极测深", "三极垂向电测深", 2},
        {"五极测深", "五极纵轴测深", 8},
        {"对称三极测深", "四极垂向电测深", 1},
        {"测深", "folder", 9},
        {"对称", "folder", 9},
    };
    // A full keyword pair sets the code and the name and leaves that name as the form's only
    // configuration; 对称三极测深 gives code 1, not 2, and a single keyword keeps the preset.
    for (const auto& c : cases) {
        TMemoryForm fresh;
        // The form starts on a configuration named folder with code 9, so a type line that names
        // no array shows as these values left standing.
        fresh.Configs.Add("folder");
        fresh.State.ConfigName = "folder";
        fresh.State.ConfigCode = 9;
        fresh.State.FileName = folder.File("t.dat");
        WriteGbk(fresh.State.FileName, std::string("Z6电法数据\n") + c.TypeLine + "\nN\n" + Row("1", "2"));
        LoadSoundingFile(fresh.State);
        EXPECT_EQ(fresh.State.ConfigCode, c.Code) << c.TypeLine;
        EXPECT_EQ(fresh.State.ConfigName, c.Name) << c.TypeLine;
        EXPECT_EQ(fresh.Configs.Items, std::vector<std::string>{c.Name}) << c.TypeLine;
    }
}

TEST_F(SoundingTableTest, TableWithoutTitleLineWarnsAndLoadsNothing)
{
    // Four texts with no data row, ended with or without a final line end, with trailing blank
    // lines or with a lone N line, each give one warning box owned by the main window and load
    // nothing.
    for (const char* text : {"Z6电法数据\n测深\n", "Z6电法数据\n测深\n\n\n", "Z6电法数据\n测深", "Z6电法数据\n测深\nN"}) {
        TMemoryForm fresh;
        TScriptedInteraction script;
        fresh.State.FileName = folder.File("t.dat");
        WriteGbk(fresh.State.FileName, text);
        LoadSoundingFile(fresh.State);
        EXPECT_FALSE(fresh.State.DataLoaded);
        EXPECT_TRUE(fresh.State.Records.empty());
        ASSERT_EQ(script.Shown.size(), 1u) << text;
        EXPECT_EQ(script.Shown[0].Kind, TScriptedInteraction::TKind::Box);
        EXPECT_EQ(script.Shown[0].Owner, TMsgOwner::MainWindow);
        EXPECT_EQ(script.Shown[0].Text, "文件操作失败！\n打开的文件不是有效的电法数据文件。");
        EXPECT_EQ(script.Shown[0].Caption, "警告");
        EXPECT_EQ(script.Shown[0].Flags, MB_OK | MB_ICONWARNING);
    }
}

TEST_F(SoundingTableTest, ANonNumberInATwelveFieldRowEndsTheLoadKeepingEarlierRows)
{
    form.State.FileName = folder.File("t.dat");
    // The second row has x as its twelfth field: the conversion error leaves LoadSoundingFile, yet
    // the first row stays stored and DataLoaded is already true.
    WriteGbk(form.State.FileName, std::string(Head) + Row("3", "2") + "3 4 0.5 100 1 1 1 1 1 1 1 x\n" + Row("4", "2"));
    EXPECT_THROW(LoadSoundingFile(form.State), EConvertError);
    ASSERT_EQ(Records().size(), 1u);
    EXPECT_EQ(Records()[0].Labels[0], "3");
    EXPECT_TRUE(form.State.DataLoaded);
}

TEST_F(SoundingTableTest, AFileThatCannotBeOpenedForWritingIsRefused)
{
    // A folder in place of the file fails on every account, root or not.
    form.State.FileName = folder.File("4PVES/adir.dat");
    // The message names the path and the system's text for EISDIR.
    std::filesystem::create_directory(form.State.FileName);
    LoadSoundingFile(form.State);
    ASSERT_EQ(ui.Shown.size(), 1u);
    EXPECT_EQ(ui.Shown[0].Kind, TScriptedInteraction::TKind::Message);
    EXPECT_EQ(ui.Shown[0].Text, "无法打开数据文件:\n" + form.State.FileName + "\n" + std::strerror(EISDIR));
    EXPECT_FALSE(form.State.DataLoaded);
}

TEST_F(SoundingTableTest, AReadOnlyFileOpensAndASaveIntoItReportsTheFailure)
{
    form.State.FileName = folder.File("4PVES/ro.dat");
    WriteGbk(form.State.FileName, std::string(Head) + Row("1", "2"));
    const std::string before = ReadBytes(form.State.FileName);
    MakeReadOnly(form.State.FileName);
    folder.OpenToOthers();
    // Inside AsOrdinaryUser the load succeeds without a message, while the save shows one box
    // ending in Permission denied and leaves the bytes alone; the lambda returns whether any
    // expectation failed, so a failure in there reaches the outer EXPECT_TRUE.
    EXPECT_TRUE(AsOrdinaryUser([&] {
        LoadSoundingFile(form.State);
        EXPECT_TRUE(ui.Messages().empty());
        EXPECT_TRUE(form.State.DataLoaded);
        EXPECT_EQ(Records().size(), 1u);
        form.State.IsSounding = true;
        SaveResults(form.State);
        const auto shown = ui.Messages();
        EXPECT_EQ(shown.size(), 1u);
        EXPECT_TRUE(!shown.empty() && shown[0].Text == "文件保存失败.\n非常抱歉，您的处理结果没有及时保存。\nPermission denied");
        EXPECT_EQ(ReadBytes(form.State.FileName), before);
        return !::testing::Test::HasFailure();
    }));
}

TEST_F(SoundingTableTest, RejectedRowsNeitherRebuildTheStationIndexNorProcessMessagesEachTime)
{
    // Each station's first row is rejected (X1 0), so every new station
    // comes right after pending messages were due.
    for (const int stations : {10, 100, 1000}) {
        std::string text = Head;
        for (int station = 1; station <= stations; ++station)
            for (const char* x1 : {"0", "1", "1"}) text += Row(std::to_string(station), "2", "100", x1);
        WriteGbk(folder.File("4PVES/rejected.dat"), text);
        // Each load has a TRecordIndex of its own, so Rebuilds() counts only what that load did.
        const auto load = [&](int& calls) {
            TMemoryForm fresh;
            TScriptedInteraction script;
            fresh.State.FileName = folder.File("4PVES/rejected.dat");
            TRecordIndex index;
            LoadSoundingFile(fresh.State, index);
            calls = script.ProcessMessagesCalls;
            EXPECT_EQ(index.Rebuilds(), 0u) << stations;
            ASSERT_EQ(fresh.State.Records.size(), static_cast<size_t>(stations));
            EXPECT_EQ(fresh.State.Records.back().Labels, (std::vector<std::string>(2, std::to_string(stations))));
        };
        // The first rejected row processes them at once, later ones only
        // once the window's interval has passed: not while it stands still.
        int calls = 0;
        load(calls);
        EXPECT_EQ(calls, 1) << stations;
        // Messages that ran after every rejected row changed no record:
        // the index is still not built again.
        const TLateClock late;
        // With the late clock in scope, at least one call per station is expected, since each
        // rejection may now run the messages.
        load(calls);
        EXPECT_GE(calls, stations) << stations;
    }
}

TEST_F(SoundingTableTest, BadInputEndsWithoutCrashOrHang)
{
    std::string garbage;
    // Fixed bytes from i·7919+13 modulo 256, so every run feeds the same 100000 bytes.
    for (int i = 0; i < 100000; ++i) garbage += static_cast<char>((i * 7919 + 13) % 256);
    const std::string longLine = std::string(Head) + std::string(10 * 1024 * 1024, '7') + "\n" + Row("1", "2");
    const std::string separators = std::string(Head) + std::string(5000, ',') + "\n ，\t,\n";
    // The row after a line of 10 MB is still read.
    const struct {
        const std::string& Bytes;
        size_t Records;
    } cases[] = {{garbage, 0}, {longLine, 1}, {separators, 0}};
    for (const auto& c : cases) {
        TMemoryForm fresh;
        TScriptedInteraction script;
        fresh.State.FileName = folder.File("bad.dat");
        WriteBytes(fresh.State.FileName, Utf8ToGbk(c.Bytes));
        // A conversion error is an allowed end here; only the record count is checked.
        try {
            LoadSoundingFile(fresh.State);
        } catch (const EConvertError&) {
        }
        EXPECT_EQ(fresh.State.Records.size(), c.Records);
    }
}

TEST_F(SoundingTableTest, WritesTheStatedLines)
{
    form.State.FileName = folder.File("w.dat");
    form.State.IsSounding = true;
    // As the reader stores them: each value plus 0.0001.
    data record;
    record.Labels = {"12", "12"};
    record.AB2 = {1.5001f, 120.5001f};
    record.MN2 = {0.5001f, 0.1001f};
    record.RO = {120.5001f, 1.5001f};
    record.M1 = {2.2501f, 1e6f};
    record.R = record.TH = record.TD = record.ZP = {0.0001f, 0.00009f};
    record.X = record.Y = {0, 0};
    form.State.Records = {record};
    SaveResults(form.State);
    EXPECT_TRUE(ui.Shown.empty());
    // CRLF line ends, the sounding type line, each value less its ten-thousandth (0.00009 is
    // written as -1e-05, 1e6 as 1e+06), and X1 to X3 written as -9999.
    EXPECT_EQ(ReadGbk(form.State.FileName),
              "Z6电法数据处理软件文件.\r\n"
              "文件用途:电测深各参数参数断面图及电阻率1D,2D反演\r\n"
              "N  AB/2  MN/2  RO  M1  R  TH  TD  ZP  X1  X2  X3\r\n"
              "12 1.5 0.5 120.5 2.25 0 0 0 0 -9999 -9999 -9999\r\n"
              "12 120.5 0.1 1.5 1e+06 -1e-05 -1e-05 -1e-05 -1e-05 -9999 -9999 -9999\r\n");
}

TEST_F(SoundingTableTest, SavingTwiceWithoutChangesWritesTheSameFile)
{
    // Station 6 splits the rows of station 5, so the save writes grouped records; both saves start
    // from the same records, so their bytes must match.
    Load(std::string(Head) + Row("5", "1.5", "250") + Row("6", "3", "80.5") + Row("5", "100", "1234.5"));
    form.State.IsSounding = true;
    SaveResults(form.State);
    const std::string once = ReadBytes(form.State.FileName);
    SaveResults(form.State);
    EXPECT_EQ(ReadBytes(form.State.FileName), once);
}

TEST_F(SoundingTableTest, ANonIntegerLabelFailsTheSaveAndKeepsTheFile)
{
    form.State.FileName = folder.File("keep.dat");
    WriteBytes(form.State.FileName, "old content\r\n");
    form.State.IsSounding = true;
    data good, bad;
    good.Labels = {"1"};
    bad.Labels = {"P1"};
    // Every field holds a single 1, so only the label P1 of the second record can make the save
    // fail.
    for (data* r : {&good, &bad}) r->X = r->Y = r->AB2 = r->MN2 = r->RO = r->M1 = r->R = r->TH = r->TD = r->ZP = {1};
    form.State.Records = {good, bad};
    EXPECT_THROW(SaveResults(form.State), EConvertError);
    EXPECT_EQ(ReadBytes(form.State.FileName), "old content\r\n");
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.Path()), {}), 1);  // no temporary left
}

TEST(FieldToFloat, GivesExactlyWhatStrToFloatGives)
{
    // Hand-picked texts: signs, bare points, blanks around the number, more than 19 digits, tiny
    // and huge exponents and the float bounds.
    std::vector<std::string> texts = {"0", "-0", "+1", "1.", ".5", "0.1", "0.0999", "12.996", "-3", "1e5", "1E-5",
                                      "123456789012345678", "1234567890123456789", "12345678901234567890",
                                      "0.000000000000000000000000001", "9.999999999999999999e27", " 7 ", "1e-30",
                                      "100000.01", "3.4028235e38", "-0.00005", "0000000000000000000000012.5"};
    unsigned seed = 12345;
    for (int i = 0; i < 20000; ++i) {
        // A fixed linear congruential sequence adds 20000 texts of up to eight digits: the point
        // goes point digits from the right when digits remain before it (4821 with 2 gives 48.21),
        // bit 16 adds a minus sign, bit 17 an exponent from -20 to 19.
        seed = seed * 1103515245u + 12345u;
        const unsigned digits = seed % 100000000u;
        seed = seed * 1103515245u + 12345u;
        const int point = static_cast<int>(seed % 10);
        std::string text = std::to_string(digits);
        if (point < static_cast<int>(text.size())) text.insert(text.size() - static_cast<size_t>(point), 1, '.');
        if (seed & 0x10000) text.insert(0, 1, '-');
        if (seed & 0x20000) {
            text += 'e';
            text += std::to_string(static_cast<int>(seed >> 24) % 40 - 20);
        }
        texts.push_back(text);
    }
    for (const std::string& text : texts) {
        const long double expected = StrToFloat(text);
        const long double quick = FieldToFloat(text);
        // Only ten bytes are compared: on x86 they hold the whole 80-bit long double, and any
        // padding after them may hold anything.
        EXPECT_EQ(std::memcmp(&quick, &expected, 10), 0) << text;
    }
    for (const char* bad : {"", "x", "1e", "1.2.3", "--1", "1 2", "e5"}) EXPECT_THROW(FieldToFloat(bad), EConvertError) << bad;
}

TEST_F(SoundingTableTest, GroupsLikeTheLinearSearchWhenOtherCommandsChangeTheRecordsMidLoad)
{
    // A rejected row lets pending commands run; here one replaces the records.
    ui.OnProcessMessages = [this] {
        data other;
        other.Labels = {"8"};
        other.X = other.Y = other.AB2 = other.MN2 = other.RO = other.M1 = other.R = other.TH = other.TD = other.ZP = {1};
        data five = other;
        five.Labels = {"5"};
        form.State.Records = {other, five};
    };
    // Trace: 5 and 7 start records, and the rejected third row replaces them with 8 and 5; 8 at
    // AB/2 3 and 5 at 4 join those, and 7 starts a new record because its old one is gone, giving
    // 8, 5, 7.
    Load(std::string(Head) + Row("5", "2") + Row("7", "2") + Row("5", "0.01") + Row("8", "3") + Row("5", "4") +
         Row("7", "5"));
    ASSERT_EQ(Records().size(), 3u);
    EXPECT_EQ(Records()[0].Labels, (std::vector<std::string>{"8", "8"}));
    EXPECT_EQ(Records()[0].AB2.back(), 3.0001f);
    EXPECT_EQ(Records()[1].Labels, (std::vector<std::string>{"5", "5"}));
    EXPECT_EQ(Records()[2].Labels, (std::vector<std::string>{"7"}));
}
