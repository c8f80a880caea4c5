// Dragging markers and smoothing curves in the real window: mouse events go
// to the image at the pixel positions of markers read from the built figure.

#include "app/FigureHost.h"
#include "app/Main.h"

#include "plot/DragValue.h"
#include "plot/PanelValues.h"
#include "plot/Smoothing.h"

#include "platform/RecordingCanvas.h"
#include "platform/ScriptedInteraction.h"
#include "platform/TextFileWriter.h"
#include "support/EditingWindowTest.h"
#include "survey/SavedNumbers.h"
#include "survey/TestFiles.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QImage>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QToolButton>
#include <algorithm>
#include <cmath>
#include <bit>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <gtest/gtest.h>

namespace {

namespace fs = std::filesystem;

const char* const SoundingFile = "4PVES/101线测深.dat";
const char* const ProfileFile = "3PPRFL/剖面400线.dat";

class EditingTest : public TEditingWindowTest {
protected:
    QCheckBox* Box(int k)
    {
        QCheckBox* const boxes[PanelCount] = {form->AppRes,    form->Etaes,  form->HalfLife,
                                              form->DecayRate, form->OffSet, form->Eta};
        return boxes[k];
    }

    // Panel k drawn in its slot, as the figure draws it: the line has a
    // vertex at the centre of every cross, in order, and no other.
    void ExpectLineThroughEveryCross(int k)
    {
        ParamCurve& panel = Panel(k);
        const TPoint at = Figure().CurveOrigins[static_cast<size_t>(Figure().SlotOf(k))];
        panel.Move(at.x, at.y);
        TRecordingCanvas line;
        panel.Curve->Draw(&line);
        std::vector<TPoint> vertices;
        for (const auto& call : line.Calls) vertices.push_back({call.X, call.Y});
        std::vector<TPoint> centres;
        for (const auto& cross : panel.Crosses) {
            TRecordingCanvas strokes;  // across, then down through the centre
            cross->Draw(&strokes);
            centres.push_back({strokes.Calls.at(2).X, strokes.Calls.at(0).Y});
        }
        panel.Move(-at.x, -at.y);
        EXPECT_EQ(vertices, centres);
    }
};

bool SameBits(const std::vector<float>& a, const std::vector<float>& b)
{
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](float x, float y) {
        return std::bit_cast<std::uint32_t>(x) == std::bit_cast<std::uint32_t>(y);
    });
}

bool SameBits(const std::vector<data>& a, const std::vector<data>& b)
{
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        if (a[i].Labels != b[i].Labels) return false;
        for (auto member : {&data::X, &data::Y, &data::AB2, &data::MN2, &data::RO, &data::M1, &data::R, &data::TH,
                            &data::TD, &data::ZP, &data::AuxY, &data::AuxX})
            if (!SameBits(a[i].*member, b[i].*member)) return false;
    }
    return true;
}

// A press on a marker grabs it for smoothing and shows its reading as
// stored; a release, or a shake that keeps the pointer on its row, leaves
// the records bit for bit and nothing to save, on every kind of panel.
TEST_F(EditingTest, APressWithoutAMoveOnlyGrabs)
{
    const struct {
        const char* File;
        int Panel;
    } cases[] = {
        {SoundingFile, 0}, {SoundingFile, 1}, {SoundingFile, 2}, {SoundingFile, 3}, {SoundingFile, 4},
        {SoundingFile, 5}, {ProfileFile, 0},  {ProfileFile, 2},  // a profile's half-life shows in thousands
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.File) + " panel " + std::to_string(c.Panel));
        script.FileAnswers.push_back(Sample(c.File));
        form->N3Click();
        ASSERT_TRUE(form->State.DataLoaded);
        Box(c.Panel)->setChecked(true);
        if (!form->spbSmooth->isChecked()) form->spbSmooth->click();
        ASSERT_TRUE(form->State.Saved);
        const std::vector<data> before = form->State.Records;
        const std::vector<float> local = MarkerCoordinates();
        const float stored = (*PanelMember(Record(), c.Panel))[4];
        const TCurve* line = Panel(c.Panel).Curve.get();
        const QImage shown = form->Image->Bitmap().copy();

        const QPoint at = MarkerAt(c.Panel, 4);
        Press(at);
        EXPECT_TRUE(form->State.Dragging);
        EXPECT_EQ(Figure().DragCurve, c.Panel);
        EXPECT_EQ(Figure().DragItem, 4);
        EXPECT_EQ(Status(), DraggedValueStatus(c.Panel, ShownValue(stored, c.Panel, form->State.IsSounding)));
        MoveTo(at + QPoint(2, 0));
        MoveTo(at + QPoint(-1, 0));
        Release(at + QPoint(-1, 0));

        EXPECT_TRUE(SameBits(form->State.Records, before));
        EXPECT_TRUE(form->State.Saved);
        EXPECT_FALSE(form->S1->isEnabled());
        EXPECT_EQ(MarkerCoordinates(), local);
        EXPECT_EQ(Panel(c.Panel).Curve.get(), line);  // nothing drawn anew
        EXPECT_EQ(form->Image->Bitmap(), shown);
        EXPECT_EQ(Figure().DragCurve, c.Panel);  // kept for smoothing
        Box(c.Panel)->setChecked(false);
    }
}

// The first move that takes the marker to another row writes, however
// small; from then on every move writes, one back to the first row too.
TEST_F(EditingTest, AMoveToAnotherRowWritesFromThenOn)
{
    OpenForEditing(SoundingFile, {form->AppRes, form->DecayRate});
    const TPoint origin = Figure().CurveOrigins[static_cast<size_t>(Figure().SlotOf(3))];
    const int row = static_cast<int>(std::trunc(Marker(3, 4).Y1 + static_cast<float>(origin.y)));
    const int x = MarkerAt(3, 4).x();
    Press({x, row});
    ASSERT_TRUE(form->State.Dragging);
    ASSERT_EQ(Figure().DragItem, 4);
    const TAxis& axis = *Panel(3).YAxis;
    const auto valueAt = [&](int r) { return ValueAtRow(axis.Y1, axis.Y2, axis.Min, axis.Max, false, r); };

    // Stored as a reader stores the value typed, so that a save writes it.
    const auto storedAt = [&](int r) { return StoredAsRead(valueAt(r), TFileFormat::SoundingTable); };

    MoveTo({x, row - 1});
    EXPECT_FALSE(form->State.Saved);
    EXPECT_TRUE(form->S1->isEnabled());
    EXPECT_EQ(Record().TD[4], storedAt(row - 1));
    EXPECT_EQ(Status(), DraggedValueStatus(3, valueAt(row - 1)));
    MoveTo({x, row});
    EXPECT_EQ(Record().TD[4], storedAt(row));
    Release({x, row});
}

TEST_F(EditingTest, DraggingStopsAtTheClampAndNeverMovesSideways)
{
    OpenForEditing(SoundingFile, {form->AppRes, form->Etaes});
    const QPoint at = MarkerAt(1, 6);
    const int x = static_cast<int>(std::trunc(Marker(1, 6).X1 + 89));
    Press(at);
    const float y0 = Panel(1).YAxis->Y1;  // in its slot while the button is down
    ASSERT_EQ(y0, 330);
    const float min = Panel(1).YAxis->Min;
    const float max = Panel(1).YAxis->Max;

    MoveTo(at + QPoint(40, -1000));
    EXPECT_EQ(Marker(1, 6).X1, static_cast<float>(x));
    EXPECT_EQ(Marker(1, 6).Y1, 219);  // y0 - 111
    EXPECT_NEAR(Record().ZP[6], min + 1.11 * (max - min), 1e-4 * max);
    MoveTo(at + QPoint(-25, 1000));
    EXPECT_EQ(Marker(1, 6).X1, static_cast<float>(x));
    EXPECT_EQ(Marker(1, 6).Y1, 340);  // y0 + 10
    EXPECT_NEAR(Record().ZP[6], min - 0.1 * (max - min), 1e-4 * max);
    EXPECT_EQ(Status(), DraggedValueStatus(1, Record().ZP[6]));
    MoveTo({x, 300});
    EXPECT_EQ(Marker(1, 6).Y1, 300);
    const float dropped = Record().ZP[6];
    Release({x, 300});

    // After the release moves do nothing; the cross was drawn anew from the
    // record, with the ordinary pen.
    MoveTo({x, 250});
    EXPECT_EQ(Record().ZP[6], dropped);
    EXPECT_EQ(Marker(1, 6).PenMode, pmCopy);
}

// However a drag that wrote ends (its release, a release the image never
// saw, a press after such a lost release, a command that ends it), the
// panel's line is drawn anew through the stored values, and the screen
// shows what a full redraw shows.
TEST_F(EditingTest, TheLineFollowsADragOnceItEnds)
{
    OpenForEditing(SoundingFile, {form->AppRes, form->Etaes, form->DecayRate});
    const struct {
        const char* Name;
        int Panel;
        std::function<void(QPoint)> End;
    } cases[] = {
        {"release", 3, [this](QPoint at) { Release(at); }},
        {"release elsewhere", 1, [this](QPoint at) { Hover(at); }},
        {"the next press", 3, [this](QPoint) { Press({5, 5}); Release({5, 5}); }},
        {"copy", 0, [this](QPoint) { form->acCopyExecute(); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        const int item = 5;
        const TPoint origin = Figure().CurveOrigins[static_cast<size_t>(Figure().SlotOf(c.Panel))];
        const int row = static_cast<int>(std::trunc(Marker(c.Panel, item).Y1 + static_cast<float>(origin.y)));
        const int x = MarkerAt(c.Panel, item).x();
        Press({x, row});
        ASSERT_EQ(Figure().DragItem, item);
        const QPoint to(x, row - 1);  // one row up
        MoveTo(to);
        ASSERT_FALSE(form->State.Saved);
        c.End(to);
        EXPECT_FALSE(form->State.Dragging);

        const std::vector<float>& member = *PanelMember(Record(), c.Panel);
        std::vector<float> shownValues;
        for (float v : member) shownValues.push_back(ShownValue(v, c.Panel, true));
        EXPECT_EQ(Panel(c.Panel).Curve->YData, shownValues);
        ExpectLineThroughEveryCross(c.Panel);
        // The cross stays on the row it was let go on, now on its line.
        EXPECT_NEAR(Marker(c.Panel, item).Y1 + static_cast<float>(origin.y), row - 1, 0.01);
        const QImage shown = form->Image->Bitmap().copy();
        form->DrawFigure();
        EXPECT_EQ(form->Image->Bitmap(), shown);
    }
    EXPECT_EQ(Exceptions(), 0u);
}

TEST_F(EditingTest, PressesThatGrabNothing)
{
    OpenForEditing(SoundingFile, {form->DecayRate});
    const std::vector<float> local = MarkerCoordinates();
    const data before = Record();

    // Empty space: nothing grabbed, and the release moves the panels back.
    Press({5, 5});
    EXPECT_FALSE(form->State.Dragging);
    EXPECT_TRUE(form->State.Saved);
    EXPECT_EQ(Figure().DragCurve, 0);
    EXPECT_EQ(Figure().DragItem, 0);
    Release({5, 5});
    EXPECT_EQ(MarkerCoordinates(), local);

    // A marker of an unticked panel stays above the image's top edge, in
    // panel-local rows; one at its axis origin would be reachable in row 0.
    Record().RO[0] = 10;  // the bottom of the resistivity axis
    form->BuildFigure();
    ASSERT_EQ(Panel(0).YAxis->Min, 10);
    ASSERT_NEAR(Marker(0, 0).Y1, 0, 0.5);
    const QPoint hidden(static_cast<int>(std::lround(Marker(0, 0).X1)), 0);
    Press(hidden);
    EXPECT_FALSE(form->State.Dragging);
    EXPECT_EQ(Record().RO[0], 10);
    Release(hidden);

    // Out of smoothing mode a press only clears Dragging.
    form->spbSmooth->click();
    ASSERT_FALSE(form->spbSmooth->isChecked());
    form->State.Dragging = true;
    const std::vector<float> built = MarkerCoordinates();
    Press({200, 200});
    EXPECT_FALSE(form->State.Dragging);
    EXPECT_EQ(MarkerCoordinates(), built);
    EXPECT_TRUE(form->State.Saved);
    EXPECT_EQ(Record().TD, before.TD);
}

TEST_F(EditingTest, OfTwoMarkersInReachTheEarlierIsGrabbed)
{
    OpenForEditing(SoundingFile, {form->AppRes});
    Record().AB2[1] = Record().AB2[0] * 1.004f;
    Record().RO[1] = Record().RO[0];
    form->BuildFigure();
    Press(MarkerAt(0, 1));
    EXPECT_TRUE(form->State.Dragging);
    EXPECT_EQ(Figure().DragItem, 0);
}

TEST_F(EditingTest, MarkersKeepTheirReadingsWhenACurveSkipsAValue)
{
    OpenForEditing(SoundingFile, {form->AppRes});
    Record().RO[2] = -1;
    form->BuildFigure();  // reports the value it cannot plot
    ASSERT_EQ(Panel(0).Readings.at(2), 3);
    const float ro2 = Record().RO[2];
    const float ro3 = Record().RO[3];
    const QPoint at = MarkerAt(0, 2);  // read while the panels stand in panel-local coordinates
    Press(at);
    MoveTo(at + QPoint(0, -20));
    EXPECT_EQ(Record().RO[2], ro2);
    EXPECT_GT(Record().RO[3], ro3);
}

// A .ves station whose second reading cannot stand on the logarithmic axis:
// it is left out, and every other cross stands at its own AB/2 and value, so
// the status and the drag of a cross name the reading it shows.
TEST_F(EditingTest, EveryCrossStandsAtItsOwnReading)
{
    const std::string file = folder.File("Data/4PVES/gap.ves");
    WriteGbk(file, "Z6电法数据处理软件文件.\n文件用途:电测深VES电阻率1D,2D反演及成图.\n1\nK1\n500.0 1200.0\n"
                   "东山测区\nves\n李工\nDZD-6A\n4\n1 100\n2 0\n5 50\n10 30\n1\n0 312.5\n");
    script.FileAnswers.push_back(file);
    form->N4Click();
    ASSERT_TRUE(form->State.DataLoaded);
    const std::vector<float> ab2{1, 2, 5, 10};
    ASSERT_EQ(Record().AB2, ab2);
    ASSERT_EQ(Record().RO, (std::vector<float>{100, 0, 50, 30}));
    bool told = false;
    for (const auto& m : script.Messages()) told = told || m.Text == "y-轴的第1个数据小于0";
    EXPECT_TRUE(told);
    form->AppRes->setChecked(true);
    form->Etaes->setChecked(true);
    form->spbSmooth->click();

    const std::vector<int> readings{0, 2, 3};
    ASSERT_EQ(Panel(0).Readings, readings);
    const TAxis& xAxis = *Panel(0).XAxis;
    const TAxis& yAxis = *Panel(0).YAxis;
    for (size_t j = 0; j < readings.size(); ++j) {
        const size_t r = static_cast<size_t>(readings[j]);
        const double x = 30 + 300 * std::log10(ab2[r] / xAxis.Min) / std::log10(xAxis.Max / xAxis.Min);
        const double y = -100 * std::log10(Record().RO[r] / yAxis.Min) / std::log10(yAxis.Max / yAxis.Min);
        EXPECT_NEAR(Marker(0, static_cast<int>(j)).X1, x, 1e-3) << j;
        EXPECT_NEAR(Marker(0, static_cast<int>(j)).Y1, y, 1e-3) << j;
        // Above the same AB/2 as the reading's cross on a panel that shows all four.
        EXPECT_EQ(Marker(0, static_cast<int>(j)).X1, Marker(1, readings[j]).X1) << j;
    }
    ExpectLineThroughEveryCross(0);

    script.Clear();
    const QPoint at = MarkerAt(0, 2);
    Press(at);
    EXPECT_EQ(Status(), "当前电阻率值为:30.0");
    MoveTo(at + QPoint(0, -10));
    const float dragged = Record().RO[3];
    Release(at + QPoint(0, -10));
    EXPECT_GT(dragged, 30);
    EXPECT_EQ(Status(), DraggedValueStatus(0, dragged));
    EXPECT_EQ(Record().RO, (std::vector<float>{100, 0, 50, dragged}));
    EXPECT_EQ(Panel(0).Readings, readings);
    ExpectLineThroughEveryCross(0);
    EXPECT_TRUE(script.Messages().empty());  // told once, at the load
}

TEST_F(EditingTest, RightPressSelectsThePanelForFivePointSmoothing)
{
    OpenForEditing(SoundingFile, {form->AppRes, form->Etaes, form->HalfLife, form->DecayRate});
    const std::vector<data> before = form->State.Records;
    const size_t selected = static_cast<size_t>(form->Stations->currentIndex());
    const QPoint at = MarkerAt(3, 5);
    Press(at, Qt::RightButton);
    // The context menu takes the release here; asking for it ends the drag.
    emit form->Image->customContextMenuRequested(at);
    form->PopupMenu1->close();
    EXPECT_FALSE(form->State.Dragging);
    const std::vector<float> grabbedTD = Record().TD;

    form->N20->trigger();
    std::vector<float> expected = grabbedTD;
    SmoothFivePoint(expected);
    EXPECT_EQ(Record().TD, expected);
    for (size_t i = 0; i < before.size(); ++i) {
        const data& was = before[i];
        const data& now = form->State.Records[i];
        EXPECT_EQ(now.RO, was.RO);
        EXPECT_EQ(now.ZP, was.ZP);
        EXPECT_EQ(now.TH, was.TH);
        EXPECT_EQ(now.R, was.R);
        EXPECT_EQ(now.M1, was.M1);
        EXPECT_EQ(now.AB2, was.AB2);
        if (i != selected) {
            EXPECT_EQ(now.TD, was.TD);
        }
    }
    // The rebuilt curve stands in panel-local coordinates like the others.
    EXPECT_EQ(Panel(3).Curve->YData, expected);
    EXPECT_EQ(Panel(3).Curve->X1, 30);
    EXPECT_TRUE(script.Messages().empty());
}

// Smoothing works on the curve grabbed last, apparent resistivity before
// any grab; one the user cannot see is left alone, and the status says so.
TEST_F(EditingTest, SmoothingAHiddenCurveChangesNothing)
{
    OpenForEditing(SoundingFile, {form->Etaes});
    const std::vector<data> loaded = form->State.Records;
    form->N19->trigger();
    EXPECT_TRUE(SameBits(form->State.Records, loaded));
    EXPECT_TRUE(form->State.Saved);
    EXPECT_FALSE(form->S1->isEnabled());
    EXPECT_EQ(Status(), "视电阻率曲线没有显示，未作光滑。");

    // Grabbed, then unticked.
    const QPoint at = MarkerAt(1, 3);
    Press(at);
    Release(at);
    form->Etaes->setChecked(false);
    form->N20->trigger();
    EXPECT_TRUE(SameBits(form->State.Records, loaded));
    EXPECT_TRUE(form->State.Saved);
    EXPECT_EQ(Status(), "综合激电参数曲线没有显示，未作光滑。");

    // Shown again, it is smoothed.
    form->Etaes->setChecked(true);
    std::vector<float> expected = Record().ZP;
    SmoothFivePoint(expected);
    form->N20->trigger();
    EXPECT_EQ(Record().ZP, expected);
    EXPECT_FALSE(form->State.Saved);
}

TEST_F(EditingTest, SmoothingAfterADragUsesTheDraggedValue)
{
    OpenForEditing(SoundingFile, {form->AppRes, form->Etaes});
    DragMarker(1, 7, -30);
    std::vector<float> expected = Record().ZP;  // with the dragged value
    SmoothThreePoint(expected);
    std::vector<float> twice = expected;
    SmoothThreePoint(twice);

    form->N19->trigger();
    EXPECT_EQ(Record().ZP, expected);
    EXPECT_EQ(Panel(1).Curve->YData, expected);
    ASSERT_EQ(Panel(1).Crosses.size(), expected.size());
    EXPECT_EQ(Panel(1).Crosses[7]->PenMode, pmCopy);
    // Drawing moves the panel into its slot and back, which may round the
    // last bits of a marker's place.
    EXPECT_FLOAT_EQ(Panel(1).Crosses[7]->Y1, Panel(1).Curve->Y1 + Panel(1).Curve->YPix[7]);
    // A second click smooths the values the first one wrote.
    form->N19->trigger();
    EXPECT_EQ(Record().ZP, twice);
}

TEST_F(EditingTest, ProfileHalfLifeKeepsItsOwnUnit)
{
    OpenForEditing(ProfileFile, {form->HalfLife});
    const QPoint at = MarkerAt(2, 3);
    // Shown in thousands on the axis, stored in the record's unit.
    DragMarker(2, 3, -10);
    const TAxis& axis = *Panel(2).YAxis;  // back in panel-local rows
    const auto top = static_cast<float>(Figure().CurveOrigins[0].y);
    EXPECT_NEAR(Record().TH[3],
                1000 * ValueAtRow(axis.Y1 + top, axis.Y2 + top, axis.Min, axis.Max, false, at.y() - 10), 0.01);
    EXPECT_GT(Record().TH[3], 100);

    std::vector<float> expected = Record().TH;
    SmoothFivePoint(expected);
    form->N20->trigger();
    EXPECT_EQ(Record().TH, expected);
    for (size_t i = 0; i < expected.size(); ++i)
        EXPECT_EQ(Panel(2).Curve->YData[i], static_cast<float>(expected[i] * 0.001)) << i;
}

TEST_F(EditingTest, BadPointLabelLeavesRecordAndPanel)
{
    OpenForEditing(ProfileFile, {form->Etaes});
    Record().Labels[3] = "6a";
    const std::vector<float> zp = Record().ZP;
    const TCurve* curve = Panel(1).Curve.get();
    form->State.Saved = true;
    const QPoint at = MarkerAt(1, 2);
    Press(at);
    Release(at);
    const std::vector<float> grabbed = Record().ZP;
    form->State.Saved = true;

    form->N19->trigger();
    ASSERT_EQ(Exceptions(), 1u);
    EXPECT_EQ(Record().ZP, grabbed);
    EXPECT_EQ(Panel(1).Curve.get(), curve);
    EXPECT_TRUE(form->State.Saved);
}

TEST_F(EditingTest, NothingSelectedOrNothingBuilt)
{
    OpenForEditing(SoundingFile, {form->AppRes});
    const std::vector<data> before = form->State.Records;
    form->Stations->setCurrentIndex(-1);
    const QPoint at = MarkerAt(0, 3);
    Press(at);
    EXPECT_FALSE(form->State.Dragging);
    EXPECT_TRUE(form->State.Saved);
    MoveTo(at + QPoint(0, -10));
    Release(at + QPoint(0, -10));
    form->N19->trigger();
    form->N20->trigger();
    for (size_t i = 0; i < before.size(); ++i) EXPECT_EQ(form->State.Records[i].RO, before[i].RO);

    // A panel number the figure no longer has, then no panels at all.
    Figure().DragCurve = 7;
    Figure().DragItem = 400;
    form->Stations->setCurrentIndex(0);
    form->N19->trigger();
    form->State.Dragging = true;
    MoveTo({200, 200});
    Figure().DiscardPanels();
    Figure().DragCurve = 0;
    Press({200, 200});
    MoveTo({200, 150});
    Release({200, 150});
    form->N20->trigger();
    EXPECT_EQ(Exceptions(), 0u);
    for (size_t i = 0; i < before.size(); ++i) EXPECT_EQ(form->State.Records[i].RO, before[i].RO);
}

TEST_F(EditingTest, SavedEditsComeBackOnReopening)
{
    OpenForEditing(SoundingFile, {form->AppRes, form->Eta});
    DragMarker(5, 8, -25);
    const float dragged = Record().M1[8];
    form->N20->trigger();  // smooths M1, the panel grabbed last
    const std::vector<float> edited = Record().M1;
    EXPECT_NE(edited[8], dragged);

    form->S1->trigger();
    EXPECT_TRUE(form->State.Saved);
    EXPECT_FALSE(form->S1->isEnabled());
    script.FileAnswers.push_back(Sample(SoundingFile));
    form->N3Click();
    ASSERT_TRUE(form->State.DataLoaded);
    ASSERT_EQ(Record().M1.size(), edited.size());
    // As stored, within the six digits a save writes.
    for (size_t i = 0; i < edited.size(); ++i)
        EXPECT_NEAR(Record().M1[i], edited[i], 5e-6 * std::abs(edited[i]) + 1e-6) << i;
    for (size_t i = 0; i < edited.size(); ++i)
        EXPECT_EQ(Panel(5).Curve->YData[i], Record().M1[i]) << i;
}

TEST_F(EditingTest, ADraggedValueIsSavedAsSet)
{
    // A table's reader stores a value as typed + 0.0001 and the writer takes
    // that off again: a value set in the window is stored the same way.
    for (const float v : {0.0f, 2.5f, -3.0f, 123.456f, 0.05f}) {
        EXPECT_EQ(TableValueText(StoredAsRead(v, TFileFormat::SoundingTable)), FormatStreamFloat(v)) << v;
        EXPECT_EQ(TableValueText(StoredAsRead(v, TFileFormat::ProfileTable)), FormatStreamFloat(v)) << v;
        EXPECT_EQ(StoredAsRead(v, TFileFormat::StationCollection), v) << v;
    }

    OpenForEditing(SoundingFile, {form->AppRes, form->Eta});
    const QPoint at = MarkerAt(5, 8);
    DragMarker(5, 8, -25);
    const TAxis& axis = *Panel(5).YAxis;
    const auto top = static_cast<float>(Figure().CurveOrigins[1].y);
    const float set = ValueAtRow(axis.Y1 + top, axis.Y2 + top, axis.Min, axis.Max, false, at.y() - 25);
    EXPECT_EQ(Record().M1[8], StoredAsRead(set, TFileFormat::SoundingTable));
    form->S1->trigger();
    ASSERT_TRUE(form->State.Saved);
    script.FileAnswers.push_back(Sample(SoundingFile));
    form->N3Click();
    ASSERT_TRUE(form->State.DataLoaded);
    // The file holds the value set, to six digits, not 0.0001 less.
    EXPECT_NEAR(Record().M1[8], StoredAsRead(set, TFileFormat::SoundingTable), 1e-5f);
}

// The inverting pen: after a drag from row a to row b the bitmap is the
// figure drawn with the marker at b, except where the marker at a covered
// other lines, which the erased marker leaves white. The path chosen crosses
// nothing but the marker's own curve line at its centre, which both strokes
// invert and so leave as it was.
TEST_F(EditingTest, DragRedrawsOnlyTheMarker)
{
    OpenForEditing(SoundingFile, {form->AppRes, form->Etaes});
    // A marker with no other marker within reach of its path.
    int j = -1;
    for (size_t i = 1; i + 1 < Panel(1).Crosses.size() && j < 0; ++i) {
        const float x = Panel(1).Crosses[i]->X1;
        if (std::abs(Panel(1).Crosses[i - 1]->X1 - x) > 6 && std::abs(Panel(1).Crosses[i + 1]->X1 - x) > 6)
            j = static_cast<int>(i);
    }
    ASSERT_GE(j, 0);
    const QPoint a = MarkerAt(1, j);
    const int xa = static_cast<int>(std::trunc(Marker(1, j).X1 + 89));
    const int ya = static_cast<int>(std::trunc(Marker(1, j).Y1 + 330));
    const QImage before = form->Image->Bitmap().copy();
    Press(a);
    MoveTo(a + QPoint(0, -12));
    MoveTo(a + QPoint(3, -30));
    Release(a + QPoint(3, -30));
    const QImage dragged = form->Image->Bitmap().copy();
    EXPECT_NE(dragged, before);

    form->DrawFigure();  // the figure with the marker at b
    const QImage& reference = form->Image->Bitmap();
    auto onOldMarker = [&](int x, int y) {
        return (y == ya && x >= xa - 2 && x <= xa + 1) || (x == xa && y >= ya - 2 && y <= ya + 1);
    };
    int differing = 0;
    for (int y = 0; y < reference.height(); ++y)
        for (int x = 0; x < reference.width(); ++x) {
            if (dragged.pixel(x, y) == reference.pixel(x, y)) continue;
            ++differing;
            EXPECT_TRUE(onOldMarker(x, y)) << x << "," << y;
            EXPECT_EQ(dragged.pixel(x, y), qRgb(255, 255, 255)) << x << "," << y;
        }
    EXPECT_LE(differing, 8);
    // The marker stands at b, x cut to a whole pixel. The value stored is
    // the one set at b as a reader stores a typed value, 0.0001 more, which
    // may stand just above b's row.
    const int xb = static_cast<int>(Marker(1, j).X1 + 89);
    const int yb = static_cast<int>(Marker(1, j).Y1 + 330);
    EXPECT_GE(yb, a.y() - 31);
    EXPECT_LE(yb, a.y() - 30);
    EXPECT_EQ(xb, xa);
    EXPECT_EQ(dragged.pixel(xb - 2, yb), qRgb(0, 0, 0));
    EXPECT_EQ(dragged.pixel(xb, yb - 2), qRgb(0, 0, 0));
}

// A pass that changes no value leaves a freshly opened file with nothing to
// save; the curve is still rebuilt and drawn.
TEST_F(EditingTest, SmoothingThatChangesNothingLeavesNothingToSave)
{
    struct Pass { const char* name; size_t readings; bool constant; bool fivePoint; };
    const Pass passes[] = {
        {"three points on two readings", 2, false, false},
        {"five points on four readings", 4, false, true},
        {"three points on a constant curve", 0, true, false},
        {"five points on a constant curve", 0, true, true},
    };
    for (const Pass& p : passes) {
        SCOPED_TRACE(p.name);
        script.BoxAnswers = {IDNO};
        script.FileAnswers.push_back(Sample(SoundingFile));
        form->N3Click();
        ASSERT_TRUE(form->State.Saved);
        form->AppRes->setChecked(true);
        data& r = Record();
        if (p.readings > 0) {
            for (auto* member : {&r.X, &r.Y, &r.AB2, &r.MN2, &r.RO, &r.M1, &r.R, &r.TH, &r.TD, &r.ZP})
                member->resize(p.readings);
            r.Labels.resize(p.readings);
        }
        if (p.constant) std::fill(r.RO.begin(), r.RO.end(), 120.0f);
        form->BuildFigure();
        const std::vector<float> values = r.RO;
        (p.fivePoint ? form->N20 : form->N19)->trigger();
        EXPECT_EQ(Record().RO, values);
        EXPECT_EQ(Panel(0).Curve->YData, values);
        EXPECT_TRUE(form->State.Saved);
        EXPECT_FALSE(form->S1->isEnabled());
    }
    EXPECT_EQ(Exceptions(), 0u);
}

} // namespace
