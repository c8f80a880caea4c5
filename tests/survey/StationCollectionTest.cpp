#include "TestFiles.h"

#include "platform/EConvertError.h"
#include "platform/ScriptedInteraction.h"
#include "platform/TextFileReader.h"
#include "support/MemoryForm.h"
#include "support/StoppedClock.h"
#include "survey/SaveResults.h"
#include "survey/SavedNumbers.h"
#include "survey/StationCollection.h"

#include <gtest/gtest.h>

#include <csignal>
#include <sstream>
#include <sys/resource.h>
#include <unistd.h>

namespace {

using TKind = TScriptedInteraction::TKind;

const char* const Head = "Z6电法数据处理软件文件.\n文件用途:电测深VES电阻率1D,2D反演及成图.\n";

// A station block with n curve pairs (AB/2 1.5, 3, 10, 20, ...) and m auxiliary pairs.
std::string Block(const std::string& name, int n, int m = 1, const std::string& curveCount = "")
{
    std::string text = name + "\n500.5 1200\n东山测区\nves\n李工\nDZD-6A\n";
    text += (curveCount.empty() ? std::to_string(n) : curveCount) + "\n";
    for (int i = 0; i < n; ++i) {
        const double ab2 = i == 0 ? 1.5 : i == 1 ? 3 : 10.0 * (i - 1);
        text += std::to_string(ab2).substr(0, 6) + " " + std::to_string(100 + i) + "\n";
    }
    text += std::to_string(m) + "\n";
    for (int j = 0; j < m; ++j) text += std::to_string(j * 25) + " 31" + std::to_string(j) + ".5\n";
    return text;
}

std::string Collection(const std::string& count, const std::string& blocks) { return Head + count + "\n" + blocks; }

class StationCollectionTest : public ::testing::Test {
protected:
    void Load(const std::string& text, const std::string& name = "VES/k.ves")
    {
        form.State.FileName = folder.File(name);
        WriteGbk(form.State.FileName, text);
        form.State.DataLoaded = false;
        ui.Clear();
        LoadVesFile(form.State);
    }
    std::vector<data>& Records() { return form.State.Records; }
    std::vector<std::string> Names()
    {
        std::vector<std::string> names;
        for (const data& r : Records()) names.push_back(r.Labels.at(0));
        return names;
    }
    void ExpectOnlyBox(TMsgOwner owner, const std::string& text)
    {
        ASSERT_EQ(ui.Messages().size(), 1u);
        EXPECT_EQ(ui.Messages()[0].Kind, TKind::Box);
        EXPECT_EQ(ui.Messages()[0].Owner, owner);
        EXPECT_EQ(ui.Messages()[0].Text, text);
        EXPECT_EQ(ui.Messages()[0].Caption, "警告");
        EXPECT_EQ(ui.Messages()[0].Flags, MB_OK | MB_ICONWARNING);
    }

    // The window's messages run only where the reader runs them at once, so
    // the tests can count them on a machine of any speed.
    const TStoppedClock clock;
    TTempFolder folder;
    TMemoryForm form;
    TScriptedInteraction ui;
};

} // namespace

TEST_F(StationCollectionTest, ReadsEveryBlockIntoARecord)
{
    Load(Collection("2", Block("K01", 3, 2) + Block("K02", 4, 0)));
    ASSERT_EQ(Names(), (std::vector<std::string>{"K01", "K02"}));
    const data& r = Records()[0];
    EXPECT_EQ(r.Labels, (std::vector<std::string>{"K01", "K01", "K01"}));
    EXPECT_EQ(r.X, (std::vector<float>{500.5f, 500.5f, 500.5f}));
    EXPECT_EQ(r.Y, (std::vector<float>{1200, 1200, 1200}));
    EXPECT_EQ(r.AB2, (std::vector<float>{1.5f, 3, 10}));
    EXPECT_EQ(r.MN2, (std::vector<float>{0.15f, 0.3f, 1}));
    EXPECT_EQ(r.RO, (std::vector<float>{100, 101, 102}));
    for (const auto* zeros : {&r.M1, &r.R, &r.TH, &r.TD, &r.ZP}) EXPECT_EQ(*zeros, (std::vector<float>{0, 0, 0}));
    EXPECT_EQ(r.AuxX, (std::vector<float>{0, 25}));
    EXPECT_EQ(r.AuxY, (std::vector<float>{310.5f, 311.5f}));
    EXPECT_TRUE(Records()[1].AuxX.empty() && Records()[1].AuxY.empty());
    EXPECT_TRUE(form.State.DataLoaded);
    EXPECT_EQ(form.StatusBar.PanelText(1), "处理数据文件:k.ves");
    EXPECT_TRUE(ui.Messages().empty());
}

TEST_F(StationCollectionTest, HeadLineFailures)
{
    // A head that holds nothing to read says so, and why (4); the Part's
    // own messages stay (1 .. 3).
    const struct {
        std::string Text;
        int Message;  // 0: none, 1 .. 4
        std::string Why = "";
    } cases[] = {
        {"", 1},
        {"\n\n", 1},
        {"   \nZ6电法数据\n测深VES\n1\n", 4, "第 1 行不是“Z6电法数据”文件头。"},  // a line of blanks is the header line
        {"电法数据\n测深VES\n1\n", 4, "第 1 行不是“Z6电法数据”文件头。"},
        {"Z6电法数据\n", 4, "文件在文件头之后就结束了。"},
        {"Z6电法数据\n测深 ves\n1\n", 2},
        {"Z6电法数据\nVES\n1\n", 2},
        {"Z6电法数据\n测深VES\n\n", 3},
        {std::string(300, 'Z') + "Z6电法数据\n", 4, "第 1 行太长（超过 255 字节）。"},
        {"\nZ6电法数据\n" + std::string(300, 'V') + "测深VES\n1\n", 4, "第 3 行太长（超过 255 字节）。"},
        {"Z6电法数据\n测深VES\n" + std::string(300, '1') + "\n", 4, "第 3 行太长（超过 255 字节）。"},
    };
    for (const auto& c : cases) {
        form.StatusBar.SetPanelText(1, "before");
        Load(c.Text);
        EXPECT_TRUE(Records().empty()) << c.Text;
        EXPECT_FALSE(form.State.DataLoaded);
        EXPECT_EQ(form.StatusBar.PanelText(1), "before");
        if (c.Message == 0) {
            EXPECT_TRUE(ui.Messages().empty()) << c.Text;
        }
        if (c.Message == 1) ExpectOnlyBox(TMsgOwner::MainWindow, "文件操作失败！\n打开的文件是空的电法数据文件。");
        if (c.Message == 2) ExpectOnlyBox(TMsgOwner::None, "文件操作失败！\n打开的文件不是有效的VES电法数据文件。");
        if (c.Message == 3) ExpectOnlyBox(TMsgOwner::MainWindow, "文件操作失败！\n打开的文件不是有效的电法数据文件。");
        if (c.Message == 4) ExpectOnlyBox(TMsgOwner::MainWindow, "打开的测深数据文件没有数据。\n" + c.Why);
    }
    ui.Clear();
    form.State.FileName = folder.File("missing.ves");
    LoadVesFile(form.State);
    EXPECT_TRUE(ui.Messages().empty());
}

TEST_F(StationCollectionTest, TheCountLineBoundsTheBlocks)
{
    // Blocks of 11 lines: A at lines 4 .. 14, B at 15 .. 25, C at 26 .. 36.
    const std::string three = Block("A", 2) + Block("B", 2) + Block("C", 2);
    const std::string notRead = "文件数据不完整！\n第 3 行的测点数为 ";
    const struct {
        const char* Count;
        std::string Blocks;
        std::vector<std::string> Names;
        std::string Warning;  // "" for none
        size_t LeftOut;
    } cases[] = {
        {"3", Block("A", 2) + Block("B", 2), {"A", "B"}, "", 0},
        {"-1", three, {"A", "B", "C"}, "", 0},
        // A count that promises fewer stations than the file holds: the
        // lines not read are told at once, and a save asks about them.
        {"1", three, {"A"}, notRead + "1，之后还有 22 行没有读取（从第 15 行起）。\n已读入 1 个测点。", 22},
        {"2", three + "\n \n", {"A", "B"}, notRead + "2，之后还有 11 行没有读取（从第 26 行起）。\n已读入 2 个测点。", 11},
        {"2", three.substr(0, three.find("C\n")) + "\n  \n", {"A", "B"}, "", 0},
        // Blanks at either end of the count.
        {"  2", three, {"A", "B"}, notRead + "2，之后还有 11 行没有读取（从第 26 行起）。\n已读入 2 个测点。", 11},
        {"2 ", three, {"A", "B"}, notRead + "2，之后还有 11 行没有读取（从第 26 行起）。\n已读入 2 个测点。", 11},
        {"\t3\t ", three, {"A", "B", "C"}, "", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Count + std::string(" ") + c.Warning);
        Load(Collection(c.Count, c.Blocks));
        EXPECT_EQ(Names(), c.Names);
        if (c.Warning.empty())
            EXPECT_TRUE(ui.Messages().empty());
        else
            ExpectOnlyBox(TMsgOwner::MainWindow, c.Warning);
        EXPECT_EQ(form.State.LeftOut.Count(), c.LeftOut);
    }

    form.StatusBar.SetPanelText(1, "before");
    Load(Collection("0", three));
    EXPECT_TRUE(Records().empty());
    EXPECT_FALSE(form.State.DataLoaded);
    EXPECT_EQ(form.StatusBar.PanelText(1), "k.ves为空文件.请打开其它数据文件.");

    for (const char* count : {"two", "   ", "2 blocks"}) {
        form.State.FileName = folder.File("bad.ves");
        WriteGbk(form.State.FileName, Collection(count, three));
        form.State.DataLoaded = false;
        EXPECT_THROW(LoadVesFile(form.State), EConvertError) << count;
        EXPECT_TRUE(Records().empty());
        EXPECT_FALSE(form.State.DataLoaded);
    }
}

TEST_F(StationCollectionTest, CurveCountsAboveTwoHundredOrBelowOneEndTheReading)
{
    Load(Collection("-1", Block("A", 2) + Block("B", 200) + Block("C", 2)));
    EXPECT_EQ(Names(), (std::vector<std::string>{"A", "B", "C"}));
    EXPECT_EQ(Records()[1].AB2.size(), 200u);

    // The station and the line are named, as for every reading that stops
    // early; block B's curve count stands at line 21.
    Load(Collection("-1", Block("A", 2) + Block("B", 201) + Block("C", 2)));
    EXPECT_EQ(Names(), std::vector<std::string>{"A"});
    ExpectOnlyBox(TMsgOwner::MainWindow, "文件数据不完整！\n测点 B：读取停在第 21 行（数据对数为 201，最多 200）。\n已读入 1 个测点。");
    EXPECT_EQ(form.StatusBar.PanelText(1), "处理数据文件:k.ves");
    EXPECT_FALSE(form.State.LeftOut.Empty());
}

TEST_F(StationCollectionTest, AReadingThatStopsEarlySaysWhereAndHowManyStationsWereRead)
{
    // Block B begins at line 15; its curve count stands at line 21.
    const std::string stop = "文件数据不完整！\n测点 B：读取停在第 ";
    const struct {
        std::string B;
        std::string Warning;
    } cases[] = {
        {Block("B", 0, 1, "0"), stop + "21 行（数据对数为 0）。\n已读入 1 个测点。"},
        {Block("B", 0, 1, "-5"), stop + "21 行（数据对数为 -5）。\n已读入 1 个测点。"},
        {Block("B", 0, 1, "两"), stop + "21 行（此处应为数字）。\n已读入 1 个测点。"},
        {"B\n500.5 北\n东山测区\nves\n李工\nDZD-6A\n2\n1.5 100\n3 110\n0\n", stop + "16 行（此处应为数字）。\n已读入 1 个测点。"},
        // An auxiliary count below 0 reads no pair: the pair after it would
        // become the next station's name. The station is not loaded.
        {"B\n500.5 1200\n东山测区\nves\n李工\nDZD-6A\n2\n1.5 100\n3 110\n-1\n0 312.5\n",
         stop + "24 行（辅助数据对数为 -1），该测点未载入。\n已读入 1 个测点。"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.B);
        Load(Collection("-1", Block("A", 2) + c.B + Block("C", 2)));
        EXPECT_EQ(Names(), std::vector<std::string>{"A"});
        ExpectOnlyBox(TMsgOwner::MainWindow, c.Warning);
        EXPECT_EQ(ui.ProcessMessagesCalls, 1);
        // Station C was not read: a save asks first.
        EXPECT_FALSE(form.State.LeftOut.Empty());
        // Nor was station B, the last of its file here: every line of it is
        // counted, so a save cannot drop it unasked.
        Load(Collection("-1", Block("A", 2) + c.B));
        EXPECT_EQ(Names(), std::vector<std::string>{"A"});
        std::istringstream lines(c.B);
        size_t count = 0;
        for (std::string line; std::getline(lines, line);) count += !line.empty();
        EXPECT_EQ(form.State.LeftOut.Count(), count);
    }
    // A count line that promises more stations than the file holds ends it quietly.
    Load(Collection("3", Block("A", 2) + Block("B", 2)));
    EXPECT_EQ(Names(), (std::vector<std::string>{"A", "B"}));
    EXPECT_TRUE(ui.Messages().empty());
}

TEST_F(StationCollectionTest, StationsAfterAStray0x1AAreToldOf)
{
    Load(Collection("-1", Block("A", 2) + "\x1A" + Block("B", 2)));
    EXPECT_EQ(Names(), std::vector<std::string>{"A"});
    ExpectOnlyBox(TMsgOwner::MainWindow, "文件数据不完整！\n文件结束符（0x1A）之后还有 11 行没有读取（从第 15 行起）。");
    EXPECT_EQ(form.State.LeftOut.Count(), 11u);

    // A line that holds the byte is counted once: here for the name before
    // it, which the count line left unread.
    Load(Collection("1", Block("A", 2) + "B\x1A junk\n" + Block("C", 2)));
    ExpectOnlyBox(TMsgOwner::MainWindow, "文件数据不完整！\n文件结束符（0x1A）之后还有 11 行没有读取（从第 16 行起）。\n"
                                         "第 3 行的测点数为 1，之后还有 1 行没有读取（从第 15 行起）。\n已读入 1 个测点。");
    EXPECT_EQ(form.State.LeftOut.Count(), 12u);
}

TEST_F(StationCollectionTest, AnAuxiliaryCountAboveTwoHundredKeepsTheCurveAndEndsTheReading)
{
    std::string b = "B\n1 2\nw\nf\no\ni\n2\n1.5 10\n3 20\n201\n";
    for (int j = 0; j < 201; ++j) b += "1 2\n";
    Load(Collection("-1", Block("A", 2) + b + Block("C", 2)));
    EXPECT_EQ(Names(), (std::vector<std::string>{"A", "B"}));
    EXPECT_EQ(Records()[1].AB2, (std::vector<float>{1.5f, 3}));
    EXPECT_TRUE(Records()[1].AuxX.empty() && Records()[1].AuxY.empty());
    ExpectOnlyBox(TMsgOwner::MainWindow, "文件数据不完整！\n测点 B：读取停在第 24 行（辅助数据对数为 201，最多 200），"
                                         "该测点的辅助数据未载入。\n已读入 2 个测点。");
    // Its auxiliary pairs and station C were not read: a save asks first.
    EXPECT_EQ(form.State.LeftOut.Count(), 201u + 11u);
}

TEST_F(StationCollectionTest, LayoutFreedoms)
{
    // Blank lines and blanks around the name and the text lines, both
    // coordinates on one line, pairs two to a line, CR LF line ends.
    const std::string loose = "\r\n  \r\n  K 01  \r\n500.5\r\n1200\r\n\r\n  东山测区 \r\n\r\nves\r\n李工\r\n\r\nDZD-6A\r\n"
                              "3 1.5 100\r\n3 101 10 102\r\n2 0 310.5\r\n25\r\n311.5";
    Load(Collection("1", loose));
    ASSERT_EQ(Names(), std::vector<std::string>{"K 01"});
    EXPECT_EQ(Records()[0].X[0], 500.5f);
    EXPECT_EQ(Records()[0].Y[0], 1200.0f);
    EXPECT_EQ(Records()[0].AB2, (std::vector<float>{1.5f, 3, 10}));
    EXPECT_EQ(Records()[0].RO, (std::vector<float>{100, 101, 102}));
    EXPECT_EQ(Records()[0].AuxY, (std::vector<float>{310.5f, 311.5f}));

    // A word after the second coordinate becomes the first text line; the
    // fourth text line then stands where the curve count should.
    Load(Collection("-1", Block("A", 2) + "B\n1 2 word\nw\nf\no\ni\n2\n1 1\n2 2\n0\n" + Block("C", 2)));
    EXPECT_EQ(Names(), std::vector<std::string>{"A"});
}

// Numbers stand among blanks and line ends with no line length of their own:
// 25 pairs on one line, coordinates far apart, a count with its pairs, blanks
// after the last number of a line. Line numbers told afterwards stay right.
TEST_F(StationCollectionTest, NumbersStandOnLinesOfAnyLength)
{
    std::string pairs;
    std::vector<float> ab2, ro;
    for (int i = 0; i < 25; ++i) {
        pairs += std::to_string(10 * i + 1) + ".5 " + std::to_string(1000 + i) + ".25 ";
        ab2.push_back(static_cast<float>(10 * i) + 1.5f);
        ro.push_back(static_cast<float>(1000 + i) + 0.25f);
    }
    ASSERT_GT(pairs.size(), 255u);
    const std::string blanks(300, ' ');
    const std::string k02 = "K02\n500.5 1200\n东山测区\nves\n李工\nDZD-6A\n25\n" + pairs + "\n1 0 312.5" + blanks + "\n";
    const std::string c = "C\n500.5" + blanks + "1200" + blanks + "\n东山测区\nves\n李工\nDZD-6A\n2" + blanks + "1.5 100" + blanks +
                          "3 110 0" + blanks + "\n";

    // Station A takes lines 4 to 14, K02 15 to 23, C 24 to 30, D 31 to 41;
    // E's curve count stands at line 48.
    Load(Collection("-1", Block("A", 2) + k02 + c + Block("D", 2) + Block("E", 0, 1, "0")));
    EXPECT_EQ(Names(), (std::vector<std::string>{"A", "K02", "C", "D"}));
    EXPECT_EQ(Records()[1].AB2, ab2);
    EXPECT_EQ(Records()[1].RO, ro);
    EXPECT_EQ(Records()[1].AuxX, std::vector<float>{0});
    EXPECT_EQ(Records()[1].AuxY, std::vector<float>{312.5f});
    EXPECT_EQ(Records()[2].X[0], 500.5f);
    EXPECT_EQ(Records()[2].Y[0], 1200.0f);
    EXPECT_EQ(Records()[2].AB2, (std::vector<float>{1.5f, 3}));
    EXPECT_EQ(form.State.StationTexts[2].WorkArea, Utf8ToGbk("东山测区"));
    ExpectOnlyBox(TMsgOwner::MainWindow, "文件数据不完整！\n测点 E：读取停在第 48 行（数据对数为 0）。\n已读入 4 个测点。");

    // A count line that ends the reading after a long line counts the lines after it.
    Load(Collection("1", k02 + Block("B", 2)));
    EXPECT_EQ(Names(), std::vector<std::string>{"K02"});
    ExpectOnlyBox(TMsgOwner::MainWindow,
                  "文件数据不完整！\n第 3 行的测点数为 1，之后还有 11 行没有读取（从第 13 行起）。\n已读入 1 个测点。");
    EXPECT_EQ(form.State.LeftOut.Count(), 11u);
}

TEST_F(StationCollectionTest, BadInputEndsWithoutCrashOrHang)
{
    std::string garbage;
    for (int i = 0; i < 100000; ++i) garbage += static_cast<char>((i * 7919 + 13) % 256);
    const std::string inputs[] = {
        garbage,
        Collection("-1", std::string(10 * 1024 * 1024, 'n') + "\n1 2\nw\nf\no\ni\n1\n1 1\n0\n"),
        Collection("2147483647", Block("A", 2) + "B\n1 2\nw\nf\no\ni\n2147483647\n1 1\n"),
        Collection("-1", Block("A", 2) + "B\n1 2\nw\nf\no\ni\n2\n1 1 2 2 -2147483648\n"),
        Collection("-1", std::string(100000, ' ') + "\n"),
        Collection("-1", Block("A", 2) + "B\n1e999 2\n"),
    };
    for (const std::string& bytes : inputs) {
        form.State.FileName = folder.File("bad.ves");
        WriteBytes(form.State.FileName, Utf8ToGbk(bytes));
        LoadVesFile(form.State);
        EXPECT_LE(Records().size(), 2u);
        for (const data& r : Records()) EXPECT_FALSE(r.AB2.empty());
    }
}

TEST_F(StationCollectionTest, ReadFailuresStoreOnlyWhatWasRead)
{
    TStation station;
    TTextFileReader in;
    // The file ends among the curve pairs: the complete pairs are kept.
    in.OpenText("K1\n1 2\nw\nf\no\ni\n3\n1.5 10\n3 20\n10");
    EXPECT_FALSE(ReadStation(in, station));
    EXPECT_EQ(station.Name, "K1");
    EXPECT_EQ(station.Curve.X, (std::vector<float>{1.5f, 3}));
    EXPECT_EQ(station.Curve.Y, (std::vector<float>{10, 20}));

    // A word where a pair value must stand.
    in.OpenText("K1\n1 2\nw\nf\no\ni\n2\n1.5 x\n3 20\n0\n");
    EXPECT_FALSE(ReadStation(in, station));
    EXPECT_TRUE(station.Curve.X.empty());

    // A name line too long still counts as the name line: the block is read
    // to its end, and the line is named.
    TBlockLines lines;
    in.OpenText(std::string(300, 'n') + "\n1 2\nw\nf\no\ni\n1\n1 1\n0\n");
    EXPECT_TRUE(ReadStation(in, station, &lines));
    EXPECT_EQ(lines.TooLong, 1u);
    // Numbers know no line length.
    in.OpenText("K1\n1 2\nw\nf\no\ni\n3\n1.5 10\n" + std::string(300, ' ') + "3 20\n10 30\n0\n");
    EXPECT_TRUE(ReadStation(in, station, &lines));
    EXPECT_EQ(station.Curve.X, (std::vector<float>{1.5f, 3, 10}));
    EXPECT_EQ(lines.TooLong, 0u);

    // In a collection the truncated block is stored and the reading ends.
    Load(Collection("-1", Block("A", 2) + "B\n1 2\nw\nf\no\ni\n3\n1.5 10\n3 20\n10"));
    EXPECT_EQ(Names(), (std::vector<std::string>{"A", "B"}));
    EXPECT_EQ(Records()[1].AB2.size(), 2u);
}

// Each station's name, coordinates and text lines go back in their places
// as they were typed: projected metres need eight or nine digits.
TEST_F(StationCollectionTest, SaveAndReloadKeepsStationsTheirTextLinesAndCoordinates)
{
    std::string blocks = Block("K01", 3, 2);
    blocks += "测点2\n38512345.5 4234567.8\n西沟  测区\nVES 文件\n张三\nDZD-8\n2\n1.5 81.32\n3 85\n0\n";
    blocks += "P3\n-120.25\n0.001\n北山\nves\n李工\nWDJD-4\n1\n2 90\n0\n";
    Load(Collection("3", blocks), "VES/k.VES");
    const std::vector<data> first = Records();
    SaveResults(form.State);
    EXPECT_TRUE(ui.Messages().empty());
    const std::string saved = ReadGbk(form.State.FileName);
    EXPECT_EQ(saved.substr(0, saved.find("1.5 100")),
              "Z6电法数据处理软件文件.\r\n文件用途:电测深VES电阻率1D,2D反演及成图.\r\n3\r\n"
              "K01\r\n500.5 1200\r\n东山测区\r\nves\r\n李工\r\nDZD-6A\r\n3\r\n");
    EXPECT_NE(saved.find("\r\n测点2\r\n38512345.5 4234567.8\r\n西沟  测区\r\nVES 文件\r\n张三\r\nDZD-8\r\n2\r\n"),
              std::string::npos);
    EXPECT_NE(saved.find("\r\nP3\r\n-120.25 0.001\r\n北山\r\nves\r\n李工\r\nWDJD-4\r\n1\r\n2 90\r\n0\r\n"),
              std::string::npos);
    const std::vector<TStationTexts> texts = form.State.StationTexts;
    form.State.Records.clear();
    form.State.FileName = folder.File("VES/k.VES");
    LoadVesFile(form.State);
    ASSERT_EQ(Records().size(), first.size());
    for (size_t i = 0; i < first.size(); ++i) {
        EXPECT_EQ(Records()[i].Labels, first[i].Labels);
        EXPECT_EQ(Records()[i].X, first[i].X);
        EXPECT_EQ(Records()[i].Y, first[i].Y);
        EXPECT_EQ(Records()[i].AB2, first[i].AB2);
        EXPECT_EQ(Records()[i].MN2, first[i].MN2);
        EXPECT_EQ(Records()[i].RO, first[i].RO);
        EXPECT_EQ(Records()[i].AuxX, first[i].AuxX);
        EXPECT_EQ(Records()[i].AuxY, first[i].AuxY);
        const TStationTexts& now = form.State.StationTexts.at(i);
        const TStationTexts& before = texts.at(i);
        EXPECT_EQ((std::vector{now.Name, now.X, now.Y, now.WorkArea, now.FileKind, now.Operator, now.Instrument}),
                  (std::vector{before.Name, before.X, before.Y, before.WorkArea, before.FileKind, before.Operator,
                               before.Instrument}));
    }
    EXPECT_EQ(ReadGbk(form.State.FileName), saved);
}

TEST(CoordinateText, SixDigitsWhereTheyReadBackElseWhatTheFloatNeeds)
{
    const struct {
        float Value;
        const char* Text;
    } cases[] = {
        {500.5f, "500.5"},         {1200, "1200"},           {0, "0"},
        {-120.25f, "-120.25"},     {0.001f, "0.001"},        {1e-7f, "1e-07"},
        {38512345.5f, "38512344"}, {4234567.8f, "4234568"},  {123456.7f, "123456.7"},
        {1234567.9f, "1234567.9"}, {0.1234567f, "0.1234567"}, {3.4028235e38f, "3.4028235e+38"},
    };
    for (const auto& c : cases) EXPECT_EQ(CoordinateText(c.Value), c.Text) << c.Value;
}

TEST_F(StationCollectionTest, ExtensionAndIsSoundingChooseTheFormat)
{
    data r;
    r.Labels = {"7"};
    r.X = r.Y = r.AB2 = r.MN2 = r.RO = r.M1 = r.R = r.TH = r.TD = r.ZP = {2};
    form.State.Records = {r};
    form.Configs.Items = {"对称四极剖面法"};
    form.Configs.SetItemIndex(0);
    const struct {
        const char* Name;
        bool IsSounding;
        const char* SecondLine;
    } cases[] = {
        {"a.ves", false, "文件用途:电测深VES电阻率1D,2D反演及成图."},
        {"a.Ves", true, "文件用途:电测深VES电阻率1D,2D反演及成图."},
        {"a", true, "文件用途:电测深各参数参数断面图及电阻率1D,2D反演"},
        {"a", false, "文件用途:对称四极剖面法电法剖面数据，用于绘制剖面图及综合剖面图."},
        {"a.ves.dat", true, "文件用途:电测深各参数参数断面图及电阻率1D,2D反演"},
    };
    for (const auto& c : cases) {
        form.State.FileName = folder.File(c.Name);
        form.State.IsSounding = c.IsSounding;
        SaveResults(form.State);
        const std::string text = ReadGbk(form.State.FileName);
        EXPECT_EQ(text.substr(text.find("\r\n") + 2, text.find("\r\n", text.find("\r\n") + 2) - text.find("\r\n") - 2),
                  c.SecondLine)
            << c.Name;
    }
}

TEST_F(StationCollectionTest, FailedSavesReportAndLeaveTheFileAsItWas)
{
    Load(Collection("1", Block("K01", 3, 2)));
    const std::string failed = "文件保存失败.\n非常抱歉，您的处理结果没有及时保存。\n";

    // A vanished folder.
    const std::string kept = form.State.FileName;
    form.State.FileName = folder.Path() + "gone/k.ves";
    ui.Clear();
    EXPECT_FALSE(SaveResults(form.State));
    ExpectOnlyBox(TMsgOwner::None, failed + "No such file or directory");

    // A write that fails half-way, as on a full disk.
    form.State.FileName = kept;
    std::string big = Head + std::string("-1\n");
    for (int i = 0; i < 3000; ++i) {
        std::string name = "K";
        name += std::to_string(i);
        big += Block(name, 30, 5);
    }
    WriteGbk(kept, big);
    LoadVesFile(form.State);
    const std::string before = ReadBytes(kept);
    const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit previous {};
    ::getrlimit(RLIMIT_FSIZE, &previous);
    rlimit limited = previous;
    limited.rlim_cur = 200000;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &limited), 0);
    ui.Clear();
    const bool saved = SaveResults(form.State);
    ::setrlimit(RLIMIT_FSIZE, &previous);
    EXPECT_FALSE(saved);
    std::signal(SIGXFSZ, previousHandler);
    ExpectOnlyBox(TMsgOwner::None, failed + "File too large");
    EXPECT_EQ(ReadBytes(kept), before);
}

TEST_F(StationCollectionTest, AReadOnlyFileIsNotSaved)
{
    Load(Collection("1", Block("K01", 3, 2)));
    const std::string before = ReadBytes(form.State.FileName);
    MakeReadOnly(form.State.FileName);
    folder.OpenToOthers();
    ui.Clear();
    EXPECT_TRUE(AsOrdinaryUser([&] {
        SaveResults(form.State);
        ExpectOnlyBox(TMsgOwner::None, "文件保存失败.\n非常抱歉，您的处理结果没有及时保存。\nPermission denied");
        EXPECT_EQ(ReadBytes(form.State.FileName), before);
        return !::testing::Test::HasFailure();
    }));
}

TEST_F(StationCollectionTest, AStationCutShortIsKeptAndTheUserTold)
{
    const std::string cut = "文件数据不完整！\n测点 B 应有 ";
    const struct {
        std::string Blocks;
        std::vector<std::string> Names;
        size_t LastReadings;
        std::string Warning;  // "" for none
    } cases[] = {
        // The file ends among the pairs; a number cut in half still reads as one.
        {Block("A", 2) + "B\n1 2\nw\nf\no\ni\n5\n1.5 10\n3 2", {"A", "B"}, 2,
         cut + "5 对数据，只读到 2 对，已载入读到的数据。"},
        // A word where a pair should stand ends the reading just as well.
        {Block("A", 2) + "B\n1 2\nw\nf\no\ni\n3\n1.5 10\nx\n" + Block("C", 2), {"A", "B"}, 1,
         cut + "3 对数据，只读到 1 对，已载入读到的数据。\n测点 B：读取停在第 23 行（此处应为数字）。\n已读入 2 个测点。"},
        // Not one pair: the station is left out.
        {Block("A", 2) + "B\n1 2\nw\nf\no\ni\n4\n", {"A"}, 2, cut + "4 对数据，只读到 0 对，该测点未载入。"},
        // Cut before the curve count (after a block of 2 pairs) or among the auxiliary pairs: no pair of
        // the curve is missing.
        {Block("A", 2) + "B\n1 2\nw\nf\n", {"A"}, 2, ""},
        {Block("A", 2) + "B\n1 2\nw\nf\no\ni\n1\n1.5 10\n3\n0 1\n", {"A", "B"}, 1, ""},
    };
    for (const auto& c : cases) {
        Load(Collection("-1", c.Blocks));
        EXPECT_EQ(Names(), c.Names) << c.Blocks;
        EXPECT_EQ(Records().back().AB2.size(), c.LastReadings) << c.Blocks;
        if (c.Warning.empty())
            EXPECT_TRUE(ui.Messages().empty()) << c.Blocks;
        else
            ExpectOnlyBox(TMsgOwner::MainWindow, c.Warning);
    }
    EXPECT_EQ(Records().back().AB2, std::vector<float>{1.5f});
}

TEST_F(StationCollectionTest, AFileWithoutAStationSaysSo)
{
    // The box says why, and where the reading stopped.
    const struct {
        std::string Text;
        std::string Why;
    } cases[] = {
        {Collection("0", Block("A", 2)), "第 3 行的测点数为 0，之后还有 11 行没有读取（从第 4 行起）。"},
        {Collection("0", "\n"), "第 3 行的测点数为 0。"},
        {Collection("2", ""), "读到第 3 行文件就结束了，没有完整的测点。"},
        {Collection("-1", Block("A", 0, 1, "0")), "测点 A：读取停在第 10 行（数据对数为 0）。"},
        {Collection("-1", "A\n500.5 1200\n东山测区\nves\n李工\nDZD-6A\n多\n"), "测点 A：读取停在第 10 行（此处应为数字）。"},
        {Collection("-1", Block("A", 201)), "测点 A：读取停在第 10 行（数据对数为 201，最多 200）。"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Why);
        form.StatusBar.SetPanelText(1, "before");
        Load(c.Text);
        EXPECT_TRUE(Records().empty());
        EXPECT_FALSE(form.State.DataLoaded);
        EXPECT_EQ(form.StatusBar.PanelText(1), "k.ves为空文件.请打开其它数据文件.");
        ExpectOnlyBox(TMsgOwner::MainWindow, "打开的测深数据文件没有数据。\n" + c.Why);
    }
}
