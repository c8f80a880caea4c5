// A drag belongs to the figure and the record it started on. Whatever
// rebuilds or re-slots the figure, changes the station or loads a file ends
// it first, and a move writes only while the button that grabbed is held.
// Each test plays a drag whose release never reaches the image.

#include "support/EditingWindowTest.h"

#include "platform/SysUtils.h"
#include "survey/TestFiles.h"

#include <QAction>
#include <QComboBox>
#include <QImage>
#include <QKeyEvent>
#include <functional>
#include <tuple>

namespace {

const char* const SoundingFile = "4PVES/101线测深.dat";
const char* const CollectionFile = "4PVES/东山测区.ves";
const char* const GradientFile = "RECTCL/中梯300线.dat";
const char* const SmoothingHint = "用鼠标选中图中十字后可任意光滑数据";
const char* const StartHint = "如果滑数据请点击\"光滑数据\"按钮";

// Moves add whole pixels to float coordinates and subtract them again, so a
// panel drawn in between comes back within rounding, not bit for bit.
bool SamePlaces(const std::vector<float>& a, const std::vector<float>& b)
{
    return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                      [](float x, float y) { return std::abs(x - y) < 0.01f; });
}

bool SameRecords(const std::vector<data>& a, const std::vector<data>& b)
{
    auto members = [](const data& d) {
        return std::tie(d.Labels, d.X, d.Y, d.AB2, d.MN2, d.RO, d.M1, d.R, d.TH, d.TD, d.ZP, d.AuxY, d.AuxX);
    };
    return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                      [&](const data& x, const data& y) { return members(x) == members(y); });
}

class DragEndTest : public TEditingWindowTest {
protected:
    void Key(QWidget* target, Qt::Key key)
    {
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
        QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier);
        QApplication::sendEvent(target, &press);
        QApplication::sendEvent(target, &release);
    }

    // Opens a sample (answering No to the save question), ticks the boxes
    // of the given panels and makes sure smoothing mode is on.
    void OpenTicked(const char* name, std::initializer_list<int> panels)
    {
        script.BoxAnswers = {IDNO};
        script.FileAnswers.push_back(Sample(name));
        form->N3Click();
        ASSERT_TRUE(form->State.DataLoaded);
        for (int k : panels) Box(k)->setChecked(true);
        if (!form->spbSmooth->isChecked()) form->spbSmooth->click();
        ASSERT_TRUE(form->spbSmooth->isChecked());
    }

    QCheckBox* Box(int k)
    {
        QCheckBox* const boxes[PanelCount] = {form->AppRes,    form->Etaes,  form->HalfLife,
                                              form->DecayRate, form->OffSet, form->Eta};
        return boxes[k];
    }
};

// Down on the focused station list with the button still held on a marker.
TEST_F(DragEndTest, AStationChosenMidDragTakesNoValue)
{
    OpenTicked(SoundingFile, {0, 1});
    const QPoint at = MarkerAt(1, 3);
    Press(at);
    ASSERT_TRUE(form->State.Dragging);
    ASSERT_NE(Status(), SmoothingHint);
    const std::vector<data> grabbed = form->State.Records;

    Key(form->Stations, Qt::Key_Down);
    ASSERT_EQ(form->Stations->currentIndex(), 1);
    EXPECT_FALSE(form->State.Dragging);
    EXPECT_EQ(Status(), SmoothingHint);
    const std::vector<float> local = PanelCoordinates();
    MoveTo(at + QPoint(0, -40));
    // The new station's panel shown again under the held button.
    form->Etaes->setChecked(true);
    MoveTo(at + QPoint(0, -60));
    Release(at + QPoint(0, -60));
    EXPECT_TRUE(SameRecords(form->State.Records, grabbed));
    EXPECT_TRUE(SamePlaces(PanelCoordinates(), local));
}

// Ctrl+O mid-drag: the release goes to the dialogs; the pointer then hovers
// over (or drags on) the new file's figure.
class OpenMidDragTest : public DragEndTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(OpenMidDragTest, TheNewFileStaysAsItWasRead)
{
    const bool ves = ExtractFileExt(GetParam()) == ".ves";
    OpenTicked(SoundingFile, {0, 1});
    const QPoint at = MarkerAt(1, 3);
    Press(at);
    ASSERT_TRUE(form->State.Dragging);
    const std::string before = ReadBytes(Sample(GetParam()));

    script.Clear();
    script.BoxAnswers = {IDNO};
    script.FileAnswers.push_back(Sample(GetParam()));
    (ves ? form->N4 : form->N3)->trigger();
    ASSERT_TRUE(form->State.DataLoaded);
    ASSERT_EQ(form->State.FileName, Sample(GetParam()));
    EXPECT_FALSE(form->State.Dragging);
    EXPECT_EQ(Status(), SmoothingHint);
    const std::vector<data> loaded = form->State.Records;

    Hover(at + QPoint(0, -30));
    MoveTo(at + QPoint(0, -30));
    form->AppRes->setChecked(true);
    Hover(at + QPoint(0, -50));
    MoveTo(at + QPoint(0, -50));
    Release(at + QPoint(0, -50));
    EXPECT_TRUE(SameRecords(form->State.Records, loaded));
    EXPECT_TRUE(form->State.Saved);
    EXPECT_FALSE(form->S1->isEnabled());
    script.Clear();
    EXPECT_TRUE(form->FormCloseQuery());
    EXPECT_TRUE(script.Messages().empty());
    EXPECT_EQ(ReadBytes(Sample(GetParam())), before);
}

INSTANTIATE_TEST_SUITE_P(Tables, OpenMidDragTest, ::testing::Values(GradientFile, CollectionFile));

// A box ticked or unticked by keyboard while the button is held, then the
// release: every panel is back in panel-local coordinates, so the screen
// (and a print) shows each panel in its own slot.
TEST_F(DragEndTest, ABoxToggledMidDragLeavesEveryPanelInPlace)
{
    struct Case {
        std::initializer_list<int> ticked;
        int pressed;  // the panel whose marker is grabbed
        int toggled;  // the panel whose box changes
    };
    const Case cases[] = {
        {{0, 1, 3}, 3, 2},  // a panel slides down a slot
        {{0, 1, 3}, 3, 0},  // two panels slide up
        {{1, 3}, 3, 3},     // the grabbed panel itself is hidden
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.toggled);
        OpenTicked(SoundingFile, c.ticked);
        const std::vector<float> local = PanelCoordinates();
        const QPoint at = MarkerAt(c.pressed, 4);
        Press(at);
        ASSERT_TRUE(form->State.Dragging);
        const std::vector<data> grabbed = form->State.Records;

        const bool wasTicked = Box(c.toggled)->isChecked();
        Key(Box(c.toggled), Qt::Key_Space);
        ASSERT_NE(Box(c.toggled)->isChecked(), wasTicked);
        MoveTo(at + QPoint(0, -25));
        Release(at + QPoint(0, -25));
        EXPECT_TRUE(SamePlaces(PanelCoordinates(), local));
        EXPECT_TRUE(SameRecords(form->State.Records, grabbed));
        const QImage shown = form->Image->Bitmap().copy();
        form->DrawFigure();
        EXPECT_EQ(form->Image->Bitmap(), shown);
    }
}

TEST_F(DragEndTest, AMoveWithoutTheGrabbingButtonWritesNothing)
{
    OpenTicked(SoundingFile, {0, 1});
    const std::vector<float> local = PanelCoordinates();
    const QPoint at = MarkerAt(1, 5);
    for (const Qt::MouseButtons held : {Qt::MouseButtons(Qt::NoButton), Qt::MouseButtons(Qt::RightButton)}) {
        SCOPED_TRACE(held.toInt());
        Press(at);
        ASSERT_TRUE(form->State.Dragging);
        const std::vector<data> grabbed = form->State.Records;
        Hover(at + QPoint(0, -30), held);
        MoveTo(at + QPoint(0, -40));  // the left button again: the drag is over
        EXPECT_TRUE(SameRecords(form->State.Records, grabbed));
        EXPECT_FALSE(form->State.Dragging);
        EXPECT_TRUE(SamePlaces(PanelCoordinates(), local));
        Release(at);
    }
    // Even with Dragging left set, a hovering pointer changes nothing.
    form->State.Dragging = true;
    const std::vector<data> released = form->State.Records;
    Hover(at + QPoint(0, -30));
    EXPECT_TRUE(SameRecords(form->State.Records, released));
}

// Commands that draw, print, copy, smooth or correct end the drag before
// they touch the figure; a move with the button still held then writes
// nothing and the panels stand where they were built.
TEST_F(DragEndTest, FigureCommandsEndTheDragFirst)
{
    struct Case {
        const char* name;
        std::function<void(TMainForm&)> run;
    };
    const Case cases[] = {
        {"print", [](TMainForm& f) { f.N7Click(); }},
        {"copy", [](TMainForm& f) { f.acCopyExecute(); }},
        {"page title", [](TMainForm& f) { f.ChangeHeadClick(); }},
        {"correction", [](TMainForm& f) { f.acCorectExecute(); }},
        {"smoothing", [](TMainForm& f) { f.N19->trigger(); }},
        {"menu item", [](TMainForm& f) { f.R1->trigger(); }},
    };
    OpenTicked(SoundingFile, {0, 1, 3});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (!form->AppRes->isChecked()) form->AppRes->setChecked(true);
        const std::vector<float> local = PanelCoordinates();
        const QPoint at = MarkerAt(3, 2);
        Press(at);
        ASSERT_TRUE(form->State.Dragging);
        c.run(*form);
        EXPECT_FALSE(form->State.Dragging);
        EXPECT_FALSE(Figure().PanelsInSlots());
        const std::vector<data> after = form->State.Records;
        MoveTo(at + QPoint(0, -30));
        Release(at + QPoint(0, -30));
        EXPECT_TRUE(SameRecords(form->State.Records, after));
        if (std::string(c.name) != "smoothing") {
            EXPECT_TRUE(SamePlaces(PanelCoordinates(), local));
        }
    }
    EXPECT_EQ(Exceptions(), 0u);
}

// With smoothing mode turned off from the menu the status bar keeps the
// value; opening a file puts the hint of the start back.
TEST_F(DragEndTest, OpeningClearsTheDraggedValue)
{
    OpenTicked(SoundingFile, {0});
    DragMarker(0, 2, -10);
    const std::string value = Status();
    ASSERT_EQ(value.rfind("当前电阻率值为:", 0), 0u);
    form->mnSmooth->trigger();
    ASSERT_FALSE(form->spbSmooth->isChecked());
    ASSERT_EQ(Status(), value);

    script.BoxAnswers = {IDNO};
    script.FileAnswers.push_back(std::nullopt);
    form->N3Click();
    EXPECT_EQ(Status(), value);  // a cancelled dialog leaves the file and its value
    script.BoxAnswers = {IDNO};
    script.FileAnswers.push_back(Sample(GradientFile));
    form->N3Click();
    EXPECT_EQ(Status(), StartHint);
}

} // namespace
