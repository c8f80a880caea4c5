// The main window's point editing and smoothing. The arithmetic (smoothing
// passes, reachable rows, the value of a row) lives in plot/; these members
// wire it to the window's state.

#include "Main.h"

#include "FigureHost.h"
#include "plot/DragValue.h"
#include "plot/PanelValues.h"
#include "plot/Smoothing.h"
#include "survey/SavedNumbers.h"

#include <QAction>
#include <QToolButton>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <string>

namespace {

// The pixels a marker covers, for repainting only them.
QRect MarkerRect(const TCross& cross)
{
    const int x = static_cast<int>(std::trunc(cross.X1));
    const int y = static_cast<int>(std::trunc(cross.Y1));
    const int halfW = cross.Width / 2;
    const int halfH = cross.Height / 2;
    return QRect(QPoint(x - halfW, y - halfH), QPoint(x + halfW, y + halfH));
}

// Status panel 2 when the curve smoothing would work on is not shown.
std::string HiddenCurveStatus(int k)
{
    static const char* const names[PanelCount] = {"视电阻率", "综合激电参数", "半衰时", "衰减度", "偏离度", "视极化率"};
    return std::string(names[k]) + "曲线没有显示，未作光滑。";
}

// Bit for bit, so that a NaN left as it was counts as unchanged.
bool SameValues(const std::vector<float>& a, const std::vector<float>& b)
{
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](float x, float y) {
        return std::bit_cast<std::uint32_t>(x) == std::bit_cast<std::uint32_t>(y);
    });
}

} // namespace

void TMainForm::ConnectEditing()
{
    Image->OnMouseDown = [this](const TImageView::TMouse& mouse) { Guarded([&] { ImageMouseDown(mouse); }); };
    Image->OnMouseMove = [this](const TImageView::TMouse& mouse) { Guarded([&] { ImageMouseMove(mouse); }); };
    Image->OnMouseUp = [this](const TImageView::TMouse& mouse) { Guarded([&] { ImageMouseUp(mouse); }); };
    // Here the context menu opens on the press and takes the release for
    // itself; the drag ends first, as the release before the menu would end it.
    connect(Image, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { Guarded([&] { ImageMouseUp({Qt::RightButton, {}, at.x(), at.y()}); }); });
}

void TMainForm::EndDrag()
{
    TFigure& f = figure->Figure();
    f.MovePanelsBack();
    const bool wrote = State.Dragging && dragWrites;
    State.Dragging = false;
    dragWrites = false;
    // During the drag only the marker moved; its line still runs through the
    // old value. Drawn anew from the record, line and markers agree again on
    // the screen and in a print or copy made next. The values it cannot draw
    // were reported when the panel was built and the drag changed none of
    // them. A station chosen mid-drag gets a figure of its own instead.
    const bool sameStation = State.Stations && State.Stations->ItemIndex() == dragStation;
    if (wrote && sameStation) {
        f.RebuildCurve(f.DragCurve, false);
        figure->Draw();
    }
}

void TMainForm::ImageMouseDown(const TImageView::TMouse& mouse)
{
    // A drag whose release never arrived ends here.
    if (State.Dragging) EndDrag();
    State.Dragging = false;
    if (!spbSmooth->isChecked()) return;
    TFigure& f = figure->Figure();
    f.MovePanelsToSlots();
    // Without a selected record a grab would have nowhere to write.
    if (f.ParamCurves.size() != PanelCount || !State.SelectedRecord()) return;

    // Panel order, then marker order; an unticked panel stands nowhere on
    // screen, so its markers cannot be grabbed.
    for (int k = 0; k < PanelCount; ++k) {
        if (!f.Ticked(k)) continue;
        const auto& crosses = f.ParamCurves[static_cast<size_t>(k)]->Crosses;
        for (size_t j = 0; j < crosses.size(); ++j) {
            if (!crosses[j]->HitTest(mouse.X, mouse.Y)) continue;
            f.DragCurve = k;
            f.DragItem = static_cast<int>(j);
            dragButton = mouse.Button;
            dragStation = State.Stations->ItemIndex();
            State.Dragging = true;
            // A press only grabs: it chooses the curve for smoothing and
            // shows the reading as it is stored; the marker's row, cut to
            // a whole pixel, would give a slightly different value.
            pressMarkerRow = static_cast<int>(std::trunc(crosses[j]->Y1));
            pressPointerRow = mouse.Y;
            dragWrites = false;
            const std::vector<float>& member = *PanelMember(*State.SelectedRecord(), k);
            const int reading = f.ReadingOf(k, static_cast<int>(j));
            if (reading >= 0 && static_cast<size_t>(reading) < member.size()) {
                shownDragValue =
                    DraggedValueStatus(k, ShownValue(member[static_cast<size_t>(reading)], k, State.IsSounding));
                State.StatusBar->SetPanelText(2, shownDragValue);
            }
            return;
        }
    }
}

void TMainForm::ImageMouseMove(const TImageView::TMouse& mouse)
{
    if (!State.Dragging || !spbSmooth->isChecked()) return;
    // The release went elsewhere (a dialog took the mouse, the pointer left
    // the window): the drag ended there, and the pointer now only hovers.
    if (!(mouse.Buttons & dragButton)) {
        EndDrag();
        return;
    }
    TFigure& f = figure->Figure();
    const size_t k = static_cast<size_t>(f.DragCurve);
    if (k >= f.ParamCurves.size()) return;
    ParamCurve& panel = *f.ParamCurves[k];
    if (f.DragItem < 0 || static_cast<size_t>(f.DragItem) >= panel.Crosses.size()) return;
    TCross& cross = *panel.Crosses[static_cast<size_t>(f.DragItem)];
    const int y = ClampDragRow(panel.YAxis->Y1, panel.YAxis->Y2, mouse.Y);
    // The hand that clicks shakes: the drag begins only once the pointer has
    // left the row it pressed on and the marker goes to another row. From
    // then on every move writes, one back to the first row too.
    if (!dragWrites) {
        if (mouse.Y == pressPointerRow || y == pressMarkerRow) return;
        dragWrites = true;
        State.Saved = false;
        S1->setEnabled(true);
    }

    // Drawn twice with the inverting pen the marker leaves its old place as
    // it was; the curve line and the other markers are not drawn again.
    TCanvas* canvas = figure->Canvas();
    const QRect before = MarkerRect(cross);
    cross.PenMode = pmNotXor;
    cross.Draw(canvas);
    cross.SetFirstPoint(static_cast<int>(std::trunc(cross.X1)), y);
    cross.PenMode = pmNotXor;
    cross.Draw(canvas);
    canvas->Flush();
    Image->update(before);
    Image->update(MarkerRect(cross));

    float value = 0;
    ValueAtCross(value);
    ShowDraggedValue(value);
}

void TMainForm::ImageMouseUp(const TImageView::TMouse&)
{
    if (!spbSmooth->isChecked() && !figure->Figure().PanelsInSlots()) return;
    EndDrag();
}

void TMainForm::ValueAtCross(float& value) const
{
    const TFigure& f = figure->Figure();
    const size_t k = static_cast<size_t>(f.DragCurve);
    if (k >= f.ParamCurves.size()) return;
    const ParamCurve& panel = *f.ParamCurves[k];
    if (f.DragItem < 0 || static_cast<size_t>(f.DragItem) >= panel.Crosses.size()) return;
    const TAxis& axis = *panel.YAxis;
    value = ValueAtRow(axis.Y1, axis.Y2, axis.Min, axis.Max, f.DragCurve == 0,
                       panel.Crosses[static_cast<size_t>(f.DragItem)]->Y1);
}

void TMainForm::ShowDraggedValue(float value)
{
    const TFigure& f = figure->Figure();
    const int k = f.DragCurve;
    if (k < 0 || k >= PanelCount) return;
    shownDragValue = DraggedValueStatus(k, value);
    State.StatusBar->SetPanelText(2, shownDragValue);

    // The marker's own reading: after a value the curve skipped, marker j
    // stands for a later reading than j.
    ::data* record = State.SelectedRecord();
    const int reading = f.ReadingOf(k, f.DragItem);
    if (!record || reading < 0) return;
    std::vector<float>& member = *PanelMember(*record, k);
    if (static_cast<size_t>(reading) < member.size())
        member[static_cast<size_t>(reading)] = StoredAsRead(StoredValue(value, k, State.IsSounding), State.ReadAs);
}

void TMainForm::RebuildCurve(int k) { figure->Figure().RebuildCurve(k); }

void TMainForm::N19Click(const QAction* Sender)
{
    // The curve is rebuilt in panel-local coordinates.
    EndDrag();
    const TFigure& f = figure->Figure();
    const int k = f.DragCurve;
    ::data* record = State.SelectedRecord();
    if (!record || k < 0 || k >= PanelCount || f.ParamCurves.size() != PanelCount) return;

    // Values the user cannot see must not change.
    if (!f.Ticked(k)) {
        shownDragValue = HiddenCurveStatus(k);
        State.StatusBar->SetPanelText(2, shownDragValue);
        return;
    }

    std::vector<float>& member = *PanelMember(*record, k);
    std::vector<float> smoothed = member;
    if (Sender && Sender->data().toInt() == 19)
        SmoothThreePoint(smoothed);
    else
        SmoothFivePoint(smoothed);
    // A bad point label stops the rebuild before the panel changes; the
    // record then keeps its values too, so the figure still shows the record.
    member.swap(smoothed);
    try {
        RebuildCurve(k);
    } catch (...) {
        member.swap(smoothed);
        throw;
    }
    // A pass that changed nothing (too few readings, a constant curve)
    // leaves nothing to save.
    if (!SameValues(member, smoothed)) {
        State.Saved = false;
        S1->setEnabled(true);
    }
    ClearFigure();
    DrawFigure();
}
