// While a reader takes in a file, pending window messages run at a steady
// pace whatever kind of line the file holds: the reader looks at the pump's
// clock each time it takes in another chunk of the file (64 KiB). On a clock
// where the interval has always passed every look runs the messages, so a
// file of n chunks is pumped at least n - 1 times, all through the file.

#include "TestFiles.h"

#include "platform/ScriptedInteraction.h"
#include "support/LateClock.h"
#include "support/MemoryForm.h"
#include "survey/StationCollection.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

constexpr size_t ChunkBytes = size_t{1} << 16;
constexpr size_t Chunks = 16;

std::string Filled(std::string text, const std::string& line)
{
    while (text.size() < Chunks * ChunkBytes) text += line;
    return text;
}

const std::string CleanRow = "1 10 1 100 1 1 1 1 1 1 1 1\n";
const std::string VesHead = "Z6电法数据处理软件文件.\n文件用途:电测深VES电阻率1D,2D反演及成图.\n";
const std::string Station = "K\n500 1200\nWorkArea\nves\nOperator\nDZD\n2\n1.5 100\n3 110\n0\n";

struct TCase {
    const char* What;
    std::string Text;
};

class LoadPumpTest : public ::testing::Test {
protected:
    TTempFolder folder;
    TScriptedInteraction ui;
    TLateClock clock;

    // Loads text as the open commands do; true when the reader took something.
    bool Load(TMemoryForm& form, const std::string& name, const std::string& text)
    {
        form.State.FileName = folder.File(name);
        WriteGbk(form.State.FileName, text);
        if (name.ends_with(".ves"))
            LoadVesFile(form.State);
        else
            form.LoadDatAsOpened();
        return form.State.DataLoaded;
    }
};

} // namespace

TEST_F(LoadPumpTest, BothTablesArePumpedAllThroughEveryKindOfLine)
{
    for (const auto& [name, head] : {std::pair<std::string, std::string>{"4PVES/t.dat", SoundingHead},
                                     std::pair<std::string, std::string>{"RECTCL/t.dat", ProfileHead}}) {
        const TCase cases[] = {
            {"clean rows", Filled(head, CleanRow)},
            {"rejected rows", Filled(head + CleanRow, "1 10 1 100 1 1 1 1 1 0 1 1\n")},
            {"other field counts", Filled(head + CleanRow, "1 2 3 4 5 6 7 8 9 10 11\n")},
            {"blank lines", Filled(head + CleanRow, "\n")},
            {"lines too long", Filled(head + CleanRow, std::string(300, '7') + "\n")},
            {"lines after a 0x1A", Filled(head + CleanRow + "\x1A", CleanRow)},
            // The profile table's head lines are its first three lines.
            {"empty lines before the head", name.starts_with("4PVES") ? Filled("", "\n") + head + CleanRow : ""},
        };
        for (const TCase& c : cases) {
            if (c.Text.empty()) continue;
            SCOPED_TRACE(name + ": " + c.What);
            TMemoryForm form;
            ui.ProcessMessagesCalls = 0;
            EXPECT_TRUE(Load(form, name, c.Text));
            EXPECT_GE(ui.ProcessMessagesCalls, static_cast<int>(Chunks) - 1);
        }
    }
}

TEST_F(LoadPumpTest, TheCollectionIsPumpedAllThroughEveryKindOfLine)
{
    const TCase cases[] = {
        {"stations", Filled(VesHead + "-1\n", Station)},
        {"blank lines before a station", Filled(VesHead + "1\n", "\n") + Station},
        {"lines after the stations the count promised", Filled(VesHead + "1\n" + Station, Station)},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.What);
        TMemoryForm form;
        ui.ProcessMessagesCalls = 0;
        EXPECT_TRUE(Load(form, "4PVES/t.ves", c.Text));
        EXPECT_GE(ui.ProcessMessagesCalls, static_cast<int>(Chunks) - 1);
    }
}

// Where in the file the messages ran: no stretch of clean rows longer than
// one chunk goes without, from the first row to the last.
TEST_F(LoadPumpTest, CleanRowsArePumpedAtAnEvenPace)
{
    const struct {
        const char* Name;
        std::string Text;
        size_t LinesPerChunk;
    } files[] = {
        {"4PVES/t.dat", Filled(SoundingHead, CleanRow), ChunkBytes / CleanRow.size() + 1},
        {"4PVES/t.ves", Filled(VesHead + "-1\n", Station), ChunkBytes / Station.size() + 1},
    };
    for (const auto& f : files) {
        SCOPED_TRACE(f.Name);
        TMemoryForm form;
        // Readings of the one station, or stations of the collection, read so far.
        const auto loaded = [&form] {
            const auto& records = form.State.Records;
            return records.size() == 1 ? records[0].AB2.size() : records.size();
        };
        std::vector<size_t> at = {0};
        ui.OnProcessMessages = [&] { at.push_back(loaded()); };
        ASSERT_TRUE(Load(form, f.Name, f.Text));
        ui.OnProcessMessages = nullptr;
        at.push_back(form.State.Records.size() == 1 ? form.State.Records[0].AB2.size() : form.State.Records.size());
        size_t widest = 0;
        for (size_t i = 1; i < at.size(); ++i) widest = std::max(widest, at[i] - at[i - 1]);
        EXPECT_LE(widest, f.LinesPerChunk);
        EXPECT_GE(at.size(), Chunks);
    }
}
