// What the readers leave out of a file: long lines skipped whole with the
// reading going on, rows failing a bound counted by cause and line, and the
// one box that tells the user after the load.

#include "TestFiles.h"

#include "platform/ScriptedInteraction.h"
#include "support/MemoryForm.h"
#include "survey/LoadDatFile.h"
#include "survey/StationCollection.h"

#include <gtest/gtest.h>

namespace {

using TKind = TScriptedInteraction::TKind;


// A row of either table with N, AB/2, RO, X1 and X2; good by both tables' bounds by default.
std::string Row(const std::string& n, const std::string& ab2 = "10", const std::string& ro = "100",
                const std::string& x1 = "1", const std::string& x2 = "1")
{
    return n + " " + ab2 + " 0.5 " + ro + " 2.25 1 3 4 5 " + x1 + " " + x2 + " 1\n";
}

// A good row of station 9, padded with blanks to length bytes before its
// line end: its first 255 bytes alone would read as a row of station 9.
std::string LongRow(size_t length)
{
    std::string row = Row("9");
    row.pop_back();
    return row + std::string(length - row.size() - 1, ' ') + "7\n";
}

class RowsLeftOutTest : public ::testing::Test {
protected:
    // The state the .dat open command leaves before it calls the dispatcher.
    void LoadTable(const std::string& text, bool sounding)
    {
        form.State.FileName = folder.File(sounding ? "4PVES/t.dat" : "RECTCL/p.dat");
        WriteGbk(form.State.FileName, text);
        form.Configs.Clear();
        form.Configs.Add("folder");
        form.Configs.SetItemIndex(0);
        form.State.ConfigCode = sounding ? 1 : 5;
        form.State.IsSounding = sounding;
        form.State.DataLoaded = false;
        ui.Clear();
        LoadDatFile(form.State);
    }
    std::vector<std::string> Labels() const
    {
        std::vector<std::string> labels;
        for (const data& r : form.State.Records) labels.insert(labels.end(), r.Labels.begin(), r.Labels.end());
        return labels;
    }
    // The one warning box after the load, or "" when there was none.
    std::string Warning() const
    {
        const auto shown = ui.Messages();
        if (shown.empty()) return "";
        EXPECT_EQ(shown.size(), 1u);
        EXPECT_EQ(shown[0].Kind, TKind::Box);
        EXPECT_EQ(shown[0].Owner, TMsgOwner::MainWindow);
        EXPECT_EQ(shown[0].Caption, "警告");
        EXPECT_EQ(shown[0].Flags, MB_OK | MB_ICONWARNING);
        return shown[0].Text;
    }

    TTempFolder folder;
    TMemoryForm form;
    TScriptedInteraction ui;
};

} // namespace

TEST_F(RowsLeftOutTest, ALongLineInEitherTableIsSkippedWholeAndEveryRowAfterItLoaded)
{
    for (const bool sounding : {true, false}) {
        for (const size_t length : {256u, 300u, 5000u}) {
            SCOPED_TRACE(std::to_string(length) + (sounding ? " sounding" : " profile"));
            // Lines 4 and 5 are rows, line 6 is too long, lines 7 and 8 are rows.
            LoadTable(std::string(sounding ? SoundingHead : ProfileHead) + Row("1") + Row("2") + LongRow(length) +
                          Row("3") + Row("4", "20"),
                      sounding);
            EXPECT_TRUE(form.State.DataLoaded);
            EXPECT_EQ(Labels(), (std::vector<std::string>{"1", "2", "3", "4"}));
            EXPECT_EQ(form.State.LeftOut.Count(), 1u);
            EXPECT_EQ(Warning(), "有 1 行数据没有载入：\n行太长：1 行（第 6 行）");
        }
    }
}

TEST_F(RowsLeftOutTest, RowsFailingABoundAreCountedByCauseWithTheirFirstLines)
{
    // Each file: rows at lines 4 .. 9, the bad ones at 5, 6, 8 and 9.
    const struct {
        bool Sounding;
        const char* Head;
        std::string Bad;
        const char* Cause;
    } cases[] = {
        {true, SoundingHead, Row("20001"), "测点号大于 20000"},
        {true, SoundingHead, Row("3", "0.09"), "AB/2 小于 0.1"},
        {true, SoundingHead, Row("3", "100001"), "AB/2 大于 100000"},
        {true, SoundingHead, Row("3", "10", "-1"), "RO 不大于 0"},
        {true, SoundingHead, Row("12.5"), "测点号不是整数"},
        {true, SoundingHead, Row("3", "10", "100", "0"), "X1 为 0"},
        {true, SoundingHead, Row("3", "10", "100", "0.5"), "X1 取整后为 0"},
        {true, SoundingHead, Row("3", "1e39"), "数值超出范围"},
        {false, ProfileHead, Row("100001"), "点号大于 100000"},
        {false, ProfileHead, Row("3", "0.0099"), "AB/2 小于 0.01"},
        {false, ProfileHead, Row("3", "10000.0004"), "AB/2 大于 10000"},
        {false, ProfileHead, Row("3", "10", "0.0008"), "RO 不大于 0.001"},
        {false, ProfileHead, Row("12.5"), "点号不是整数"},
        {false, ProfileHead, Row("3", "10", "100", "0"), "X1 为 0"},
        {false, ProfileHead, Row("3", "10", "100", "-0.9"), "X1 取整后为 0"},
        {false, CombinedHead, Row("3", "10", "100", "1", "3"), "X2 不是 1 或 2"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Cause);
        LoadTable(c.Head + Row("1") + c.Bad + c.Bad + Row("2", "20") + c.Bad + c.Bad, c.Sounding);
        EXPECT_EQ(Labels(), (std::vector<std::string>{"1", "2"}));
        EXPECT_EQ(form.State.LeftOut.Count(), 4u);
        EXPECT_EQ(Warning(), "有 4 行数据没有载入：\n" + std::string(c.Cause) + "：4 行（第 5、6、8 行……）");
    }
}

TEST_F(RowsLeftOutTest, SeveralCausesAreToldInTheOrderTheyCame)
{
    // Stations 19995 .. 20005: those above 20000 are not loaded, and the
    // long line between them is told too.
    std::string text = SoundingHead;
    for (int n = 19995; n <= 20005; ++n) text += (n == 20003 ? LongRow(300) : "") + Row(std::to_string(n));
    LoadTable(text, true);
    EXPECT_EQ(form.State.Records.size(), 6u);
    EXPECT_EQ(form.State.Records.back().Labels[0], "20000");
    EXPECT_EQ(Warning(), "有 6 行数据没有载入：\n测点号大于 20000：5 行（第 10、11、13 行……）\n行太长：1 行（第 12 行）");
}

TEST_F(RowsLeftOutTest, LinesThatAreNotDataStaySilent)
{
    // Empty and blank lines, text, a second title line, a remark whose first
    // field is a word, blanks after a 0x1A byte.
    LoadTable(std::string(SoundingHead) + "\n   \n注释\nN AB/2 MN/2 RO\n备注 1 2 3 4 5 6 7 8 9 10 11 12\n" + Row("1") + "\x1A \t\n\n",
              true);
    EXPECT_EQ(Labels(), std::vector<std::string>{"1"});
    EXPECT_TRUE(form.State.LeftOut.Empty());
    EXPECT_EQ(Warning(), "");
}

TEST_F(RowsLeftOutTest, EveryLineThatLooksLikeDataIsCounted)
{
    const std::string eleven = "2 10 0.5 100 2.25 1 3 4 5 1 1\n";
    const std::string thirteen = "2 10 0.5 100 2.25 1 3 4 5 1 1 1 1\n";
    const std::string remark = "2 10 0.5 100 2.25 1 3 4 5 1 1 1 复测\n";
    const struct {
        bool Sounding;
        std::string Text;
        std::vector<std::string> Labels;
        std::string Report;
    } cases[] = {
        // A row missing a value, one value too many, a remark after X3.
        {true, SoundingHead + Row("1") + eleven + thirteen + remark, {"1"}, "数据项不是 12 个：3 行（第 5、6、7 行）"},
        {false, ProfileHead + Row("1") + eleven + thirteen + remark, {"1"}, "数据项不是 12 个：3 行（第 5、6、7 行）"},
        // No title line: the first row is read as the title.
        {true, "Z6电法数据\n测深\n" + Row("1") + Row("2"), {"2"}, "被当作列标题行的数据行：1 行（第 3 行）"},
        {false, "Z6电法数据\n剖面\n" + Row("1") + Row("2"), {"2"}, "被当作列标题行的数据行：1 行（第 3 行）"},
        // A 0x1A byte ends the text; every line after it that holds more than blanks is counted,
        // the rest of its own line included.
        {true, SoundingHead + Row("1") + "\x1A" + Row("2") + " \t\n\n" + Row("3"), {"1"},
         "文件结束符（0x1A）之后的行：2 行（第 5、8 行）"},
        {false, ProfileHead + Row("1") + Row("2") + "\x1A\n" + Row("3"), {"1", "2"},
         "文件结束符（0x1A）之后的行：1 行（第 7 行）"},
        // A line that holds a 0x1A is counted once: for what stands before
        // the byte, or else for what stands after it.
        {true, SoundingHead + Row("1") + Row("2", "0.01").substr(0, Row("2", "0.01").size() - 1) + "\x1A junk\n" + Row("3"), {"1"},
         "AB/2 小于 0.1：1 行（第 5 行）\n文件结束符（0x1A）之后的行：1 行（第 6 行）"},
        {false, ProfileHead + Row("1") + "2 10\x1A junk\n" + Row("3"), {"1"},
         "数据项不是 12 个：1 行（第 5 行）\n文件结束符（0x1A）之后的行：1 行（第 6 行）"},
        {false, ProfileHead + Row("1") + "备注\x1A junk\n" + Row("3"), {"1"},
         "文件结束符（0x1A）之后的行：2 行（第 5、6 行）"},
        // A NUL byte ends a line's text: the line is not loaded, whatever
        // stands before the byte, and counted.
        {true, SoundingHead + Row("1") + "2 10 0.5 100 2.25 1 3 4 5 1 1 1" + std::string(1, '\0') + " junk 7\n" + Row("3"),
         {"1", "3"}, "含有空字符（0x00）的行：1 行（第 5 行）"},
        {false, ProfileHead + Row("1") + std::string(1, '\0') + "\n" + Row("3"), {"1", "3"},
         "含有空字符（0x00）的行：1 行（第 5 行）"},
        // RO as typed, not as stored with the ten-thousandth added.
        {true, SoundingHead + Row("1") + Row("2", "10", "0") + Row("3", "10", "-0.00005"), {"1"},
         "RO 不大于 0：2 行（第 5、6 行）"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Text);
        LoadTable(c.Text, c.Sounding);
        EXPECT_TRUE(form.State.DataLoaded);
        EXPECT_EQ(Labels(), c.Labels);
        EXPECT_EQ(form.State.LeftOut.Report(), c.Report);
        EXPECT_EQ(Warning(), "有 " + std::to_string(form.State.LeftOut.Count()) + " 行数据没有载入：\n" + c.Report);
    }
}

TEST_F(RowsLeftOutTest, ATableWithNothingReadableSaysSoInOneBox)
{
    const struct {
        bool Sounding;
        std::string Text;
        std::string Warning;
    } cases[] = {
        {true, SoundingHead + LongRow(300) + LongRow(300),
         "打开的测深数据文件没有数据。\n有 2 行数据没有载入：\n行太长：2 行（第 4、5 行）"},
        {true, SoundingHead + Row("1", "10", "-1"), "打开的测深数据文件没有数据。\n有 1 行数据没有载入：\nRO 不大于 0：1 行（第 4 行）"},
        {true, SoundingHead, "打开的测深数据文件没有数据。"},
        {false, ProfileHead + LongRow(5000), "打开的剖面数据文件没有数据。\n有 1 行数据没有载入：\n行太长：1 行（第 4 行）"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Text);
        LoadTable(c.Text, c.Sounding);
        EXPECT_FALSE(form.State.DataLoaded);
        EXPECT_TRUE(form.State.Records.empty());
        EXPECT_EQ(Warning(), c.Warning);
    }
}

namespace {

const char* const VesHead = "Z6电法数据处理软件文件.\n文件用途:电测深VES电阻率1D,2D反演及成图.\n-1\n";

// A station block of 7 + 2 lines with curve pairs (1.5, 100) and (3, 110) and no auxiliary pair.
std::string Block(const std::string& name, const std::string& workArea = "东山测区")
{
    return name + "\n500.5 1200\n" + workArea + "\nves\n李工\nDZD-6A\n2\n1.5 100\n3 110\n0\n";
}

} // namespace

TEST_F(RowsLeftOutTest, ALongNameOrTextLineInAStationIsToldAndTheReadingGoesOnWhereTheFileAllows)
{
    const std::string longText(300, 'w');
    const struct {
        std::string Blocks;
        std::vector<std::string> Stations;
        std::string Warning;
    } cases[] = {
        // A text line too long: the station is left out, the next one read.
        {Block("A") + Block("B", longText) + Block("C"), {"A", "C"}, "文件数据不完整！\n测点 B：第 16 行太长，该测点未载入。"},
        // A name line too long: the same, named by its line.
        {Block("A") + Block(longText) + Block("C"), {"A", "C"}, "文件数据不完整！\n第 14 行起的测点：第 14 行太长，该测点未载入。"},
        // A text line too long in a station cut short: the station is left
        // out, and the reading ends.
        {Block("A") + "B\n500.5 1200\n" + longText + "\nves\n李工\nDZD-6A\n2\n1.5 100\n", {"A"},
         "文件数据不完整！\n测点 B：第 16 行太长，该测点未载入。"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Warning);
        form.State.FileName = folder.File("VES/k.ves");
        WriteGbk(form.State.FileName, VesHead + c.Blocks);
        ui.Clear();
        LoadVesFile(form.State);
        std::vector<std::string> names;
        for (const data& r : form.State.Records) names.push_back(r.Labels[0]);
        EXPECT_EQ(names, c.Stations);
        EXPECT_EQ(Warning(), c.Warning);
        // A save would write the file without what was not read.
        EXPECT_FALSE(form.State.LeftOut.Empty());
    }
    // A whole file leaves nothing out.
    WriteGbk(form.State.FileName, VesHead + Block("A") + Block("B"));
    ui.Clear();
    LoadVesFile(form.State);
    EXPECT_EQ(form.State.Records.size(), 2u);
    EXPECT_TRUE(form.State.LeftOut.Empty());
    EXPECT_EQ(Warning(), "");
}
