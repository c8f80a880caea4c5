#pragma once

// A test fixture: the main window over the sample data, with the mouse on
// the drawing area. Mouse events go to the image at the pixel positions of
// markers read from the built figure.

#include "app/FigureHost.h"
#include "app/Main.h"

#include "platform/ScriptedInteraction.h"
#include "support/SampleWindowTest.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QMouseEvent>
#include <QToolButton>
#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>
#include <initializer_list>
#include <string>
#include <vector>

class TEditingWindowTest : public TSampleWindowTest {
protected:
    // Opens a sample, ticks the given boxes and enters smoothing mode.
    void OpenForEditing(const char* name, std::initializer_list<QCheckBox*> boxes)
    {
        script.FileAnswers.push_back(Sample(name));
        form->N3Click();
        ASSERT_TRUE(form->State.DataLoaded);
        for (QCheckBox* box : boxes) box->setChecked(true);
        form->spbSmooth->click();
        ASSERT_TRUE(form->spbSmooth->isChecked());
    }

    TFigure& Figure() { return form->Figure().Figure(); }
    ParamCurve& Panel(int k) { return *Figure().ParamCurves.at(static_cast<size_t>(k)); }
    TCross& Marker(int k, int j) { return *Panel(k).Crosses.at(static_cast<size_t>(j)); }
    data& Record() { return *form->State.SelectedRecord(); }

    // The pixel of marker j of panel k in its display slot, read while the
    // panels stand in panel-local coordinates (no button down).
    QPoint MarkerAt(int k, int j)
    {
        const TPoint origin = Figure().CurveOrigins[static_cast<size_t>(Figure().SlotOf(k))];
        const TCross& cross = Marker(k, j);
        return {static_cast<int>(std::lround(cross.X1 + static_cast<float>(origin.x))),
                static_cast<int>(std::lround(cross.Y1 + static_cast<float>(origin.y)))};
    }

    void Mouse(QEvent::Type type, QPoint at, Qt::MouseButton button = Qt::LeftButton)
    {
        const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(button);
        QMouseEvent event(type, QPointF(at), QPointF(form->Image->mapToGlobal(at)),
                          type == QEvent::MouseMove ? Qt::NoButton : button, held, Qt::NoModifier);
        QApplication::sendEvent(form->Image, &event);
    }
    void Press(QPoint at, Qt::MouseButton button = Qt::LeftButton) { Mouse(QEvent::MouseButtonPress, at, button); }
    void MoveTo(QPoint at) { Mouse(QEvent::MouseMove, at); }
    // A move with only the given buttons held (none: the pointer hovers).
    void Hover(QPoint at, Qt::MouseButtons held = Qt::NoButton)
    {
        QMouseEvent event(QEvent::MouseMove, QPointF(at), QPointF(form->Image->mapToGlobal(at)), Qt::NoButton, held,
                          Qt::NoModifier);
        QApplication::sendEvent(form->Image, &event);
    }
    void Release(QPoint at) { Mouse(QEvent::MouseButtonRelease, at); }
    // Press on marker j of panel k, move it dy rows, release.
    void DragMarker(int k, int j, int dy)
    {
        const QPoint at = MarkerAt(k, j);
        Press(at);
        MoveTo(at + QPoint(0, dy));
        Release(at + QPoint(0, dy));
    }

    // Every coordinate of every marker, to see that the panels are back in place.
    std::vector<float> MarkerCoordinates()
    {
        std::vector<float> c;
        for (const auto& panel : Figure().ParamCurves)
            for (const auto& cross : panel->Crosses) c.insert(c.end(), {cross->X1, cross->Y1});
        return c;
    }

    // Every coordinate of every object of every panel: title, axes, curve
    // and markers.
    std::vector<float> PanelCoordinates()
    {
        std::vector<float> c;
        for (const auto& panel : Figure().ParamCurves) {
            for (const TUnit* unit : std::initializer_list<const TUnit*>{panel->Title.get(), panel->XAxis.get(),
                                                                         panel->YAxis.get(), panel->Curve.get()})
                if (unit) c.insert(c.end(), {unit->X1, unit->Y1});
            for (const auto& cross : panel->Crosses) c.insert(c.end(), {cross->X1, cross->Y1});
        }
        return c;
    }

    size_t Exceptions() const
    {
        return static_cast<size_t>(std::count_if(script.Shown.begin(), script.Shown.end(), [](const auto& shown) {
            return shown.Kind == TScriptedInteraction::TKind::Exception;
        }));
    }

    std::string Status() const { return form->StatusPanels[2]->text().toStdString(); }
};

