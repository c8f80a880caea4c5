// The axis-settings dialog as TAxis::Edit shows it: filled from the axis,
// played through the interaction seam, copied back on OK.

#include "app/Axisset.h"

#include "plot/AxisEditor.h"
#include "plot/TAxis.h"

#include "platform/EConvertError.h"
#include "platform/ScriptedInteraction.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFontDialog>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSpinBox>
#include <QTabWidget>

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <tuple>

namespace {

// Builds a QString from a UTF-8 literal, used for every non-ASCII text the tests compare.
QString Q(const char* text) { return QString::fromUtf8(text); }

// Every setting the dialog shows or writes, for comparing whole axes.
auto Settings(const TAxis& a)
{
    // A tuple lets one EXPECT_EQ compare whole axes; Horizontal and any other TAxis member not
    // listed here is not compared.
    return std::make_tuple(a.LogScale, a.ShowLabel, a.ShowTick, a.ShowTitle, a.TickDir, a.sTickLen, a.sTickNum,
                           a.lTickLen, a.lTickNum, a.AxisWidth, a.Title, a.TitleToAxis, a.TitleFont, a.LabelFormat,
                           a.LabelToAxis, a.LabelFont, a.LimitMin, a.LimitMax, a.X1, a.Y1, a.X2, a.Y2);
}

// The value axis of a figure panel: upward from (30, 0), turned title.
TAxis ValueAxis()
{
    TAxis axis({30, 0}, {30, -100}, 0.5f, 12.34f);
    axis.Horizontal = false;
    // The dialog does not show this value for this axis: the OK test expects its tick-direction
    // boxes at index 3 and TickDir 4 afterwards.
    axis.TickDir = 3;
    // Font angles are in tenths of a degree, so the dialog shows a title angle of 90.
    axis.TitleFont.lfEscapement = 900;
    axis.TitleFont.lfOrientation = 900;
    axis.TitleFont.lfHeight = 10;
    axis.LabelFont.lfHeight = -10;
    axis.TitleToAxis = 50;
    axis.LabelToAxis = 20;
    axis.lTickNum = 40;
    // Both limits then show as 12.3 in the dialog's 0.0 format, and OK writes 12.3f back.
    axis.LimitMin = 12.34f;
    return axis;
}

class AxisDialogTest : public ::testing::Test {
protected:
    TScriptedInteraction script;
    // SetAxisEditor returns the editor it replaces: the fixture clears it here, the constructor
    // installs the dialog's editor and the destructor restores the old one, so no test leaves its
    // editor behind.
    TAxisEditor previous = SetAxisEditor({});

    AxisDialogTest() { InstallAxisEditor(); }
    ~AxisDialogTest() override { SetAxisEditor(previous); }

    // Edit, with the dialog played by `play`.
    void Edit(TAxis& axis, std::function<int(TSetAxis&)> play)
    {
        // play is captured by value so it outlives this call; the dynamic_cast throws
        // std::bad_cast if the modal dialog shown is not a TSetAxis, and the returned int becomes
        // the dialog's result.
        script.ModalAnswers.push_back([play](QDialog& dialog) { return play(dynamic_cast<TSetAxis&>(dialog)); });
        axis.Edit();
    }
};

TEST_F(AxisDialogTest, TheDialogShowsEveryControlWithItsRangeAndDesignText)
{
    // A dialog made directly, without an axis, still holds its design-time texts and up-down
    // positions.
    TSetAxis dialog;
    EXPECT_EQ(dialog.windowTitle(), Q("设置坐标轴"));
    ASSERT_EQ(dialog.PageControl1->count(), 4);
    const char* tabs[] = {"基本属性", "标        记", "标        注", "坐 标 轴"};
    for (int i = 0; i < 4; ++i) EXPECT_EQ(dialog.PageControl1->tabText(i), Q(tabs[i]));

    struct TUpDown {
        QSpinBox* box;
        int min, max, step, position;
    };
    // Each row gives minimum, maximum, step and starting value; only X1 and Y1 start at 5.
    const TUpDown upDowns[] = {
        {dialog.TitleAngle, -360, 360, 5, 0},  {dialog.TitleToAxis, -1000, 360, 1, 0},
        {dialog.AxisWidth, 0, 360, 1, 0},      {dialog.sTickLen, -1000, 360, 1, 0},
        {dialog.lTickLen, -1000, 360, 1, 0},   {dialog.sTickNum, 0, 10, 1, 0},
        {dialog.lTickNum, 0, 50, 1, 0},        {dialog.LabelToAxis, -360, 360, 1, 0},
        {dialog.LabelAngle, -360, 360, 5, 0},  {dialog.AxisLength, -5000, 5000, 1, 0},
        {dialog.X1, -10000, 10000, 1, 5},      {dialog.Y1, -10000, 10000, 1, 5},
    };
    for (const TUpDown& u : upDowns) {
        // Names the failing box in the gtest output.
        SCOPED_TRACE(u.box->objectName().toStdString());
        EXPECT_EQ(u.box->minimum(), u.min);
        EXPECT_EQ(u.box->maximum(), u.max);
        EXPECT_EQ(u.box->singleStep(), u.step);
        EXPECT_EQ(u.box->value(), u.position);
    }
    EXPECT_EQ(dialog.AxisTitle->toPlainText(), "AxisTitle");
    EXPECT_EQ(dialog.LabelFormat->text(), "0.0");
    EXPECT_EQ(dialog.LimitMin->text(), "LimitMin");
    EXPECT_EQ(dialog.LimitMax->text(), "LimitMin");
    EXPECT_EQ(dialog.AxisTypeIndex(), 0);
    for (QComboBox* direction : {dialog.sTickDir, dialog.lTickDir}) {
        ASSERT_EQ(direction->count(), 4);
        EXPECT_EQ(direction->itemText(0), Q("向上"));
        EXPECT_EQ(direction->itemText(3), Q("向下"));
    }
    // FormCreate took the design-time limit texts.
    EXPECT_EQ(dialog.SavedMin, "LimitMin");
    EXPECT_EQ(dialog.SavedMax, "LimitMin");
}

TEST_F(AxisDialogTest, CancelLeavesTheAxisUnchanged)
{
    TAxis axis = ValueAxis();
    const auto before = Settings(axis);
    // Every change made before IDCANCEL must be discarded.
    Edit(axis, [](TSetAxis& d) {
        d.SetAxisTypeIndex(1);
        d.AxisTitle->setPlainText("x");
        d.LimitMin->setText("3");
        d.lTickDir->setCurrentIndex(0);
        return IDCANCEL;
    });
    EXPECT_EQ(Settings(axis), before);
    // SetAxis is cleared again once the dialog closes.
    EXPECT_EQ(SetAxis, nullptr);
}

TEST_F(AxisDialogTest, OkWithoutChangesStoresTheAxisAgainExceptItsTickSideAndAngles)
{
    struct TCase {
        const char* name;
        TAxis axis;
        int tickDir;
        float limitMin, limitMax;  // as "0.0" shows them
    };
    TAxis horizontal({30, 0}, {330, 0}, 1, 1000);
    horizontal.LogScale = true;
    // The logarithmic horizontal axis is shown and stored with tick direction 3, the value axis
    // with 4.
    const TCase cases[] = {{"horizontal", horizontal, 3, 1.0f, 1000.0f},
                           {"value axis", ValueAxis(), 4, 12.3f, 12.3f}};
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.name);
        TAxis axis = c.axis;
        Edit(axis, [&](TSetAxis& d) {
            // While shown, the dialog is reachable through SetAxis and has no parent.
            EXPECT_EQ(SetAxis, &d);
            EXPECT_EQ(d.windowTitle(), Q("设置图形坐标轴"));
            EXPECT_EQ(d.parent(), nullptr);
            EXPECT_EQ(d.AxisTypeIndex(), c.axis.LogScale ? 1 : 0);
            EXPECT_EQ(d.lTickDir->currentIndex(), c.tickDir - 1);
            EXPECT_EQ(d.sTickDir->currentIndex(), c.tickDir - 1);
            return IDOK;
        });
        TAxis expected = c.axis;
        expected.TickDir = c.tickDir;
        expected.LimitMin = c.limitMin;
        expected.LimitMax = c.limitMax;
        // OK turns each font's escapement into minus its orientation, the only other change an
        // edit without changes makes.
        expected.TitleFont.lfEscapement = -expected.TitleFont.lfOrientation;
        expected.LabelFont.lfEscapement = -expected.LabelFont.lfOrientation;
        EXPECT_EQ(Settings(axis), Settings(expected));
    }
}

TEST_F(AxisDialogTest, AnglesAreTenthsOfADegreeAndLimitsHaveOneDecimal)
{
    TAxis axis = ValueAxis();
    Edit(axis, [](TSetAxis& d) {
        EXPECT_EQ(d.TitleAngle->value(), 90);
        EXPECT_EQ(d.LabelAngle->value(), 0);
        EXPECT_EQ(d.LimitMin->text(), "12.3");
        EXPECT_EQ(d.LimitMax->text(), "12.3");
        return IDOK;
    });
    EXPECT_EQ(axis.TitleFont.lfOrientation, 900);
    // Orientation 900 is kept and escapement becomes -900.
    EXPECT_EQ(axis.TitleFont.lfEscapement, -900);
    EXPECT_EQ(axis.LimitMin, 12.3f);
    // The value axis keeps its upward length.
    EXPECT_EQ(axis.X2, 30.0f);
    EXPECT_EQ(axis.Y2, -100.0f);
}

TEST_F(AxisDialogTest, EverySettingTheUserChangesIsCopiedBack)
{
    // A horizontal axis 300 units long from (30, 0).
    TAxis axis({30, 0}, {330, 0}, 0, 100);
    Edit(axis, [](TSetAxis& d) {
        d.SetAxisTypeIndex(1);
        d.bShowLabel->setChecked(false);
        d.bShowTitle->setChecked(false);
        d.bShowTick->setChecked(false);
        d.AxisTitle->setPlainText(Q("AB/2 (米)"));
        d.AxisWidth->setValue(3);
        d.sTickLen->setValue(-4);
        d.sTickNum->setValue(4);
        d.lTickNum->setValue(12);
        d.lTickLen->setValue(-8);
        d.LabelToAxis->setValue(9);
        d.TitleToAxis->setValue(-40);
        d.LabelFormat->setText("0.00");
        d.LimitMin->setText("-2.5");
        d.LimitMax->setText("250");
        d.X1->setValue(100);
        d.Y1->setValue(-20);
        d.AxisLength->setValue(240);
        d.sTickDir->setCurrentIndex(0);  // not stored: the axis has one tick side
        d.lTickDir->setCurrentIndex(1);
        d.TitleAngle->setValue(45);
        d.LabelAngle->setValue(-30);
        d.TitleAngle->setValue(d.TitleAngle->value() + 400);  // an up-down keeps to its range
        return IDOK;
    });
    EXPECT_TRUE(axis.LogScale);
    EXPECT_FALSE(axis.ShowLabel);
    EXPECT_FALSE(axis.ShowTitle);
    EXPECT_FALSE(axis.ShowTick);
    EXPECT_EQ(axis.Title, "AB/2 (米)");
    EXPECT_EQ(axis.AxisWidth, 3);
    EXPECT_EQ(axis.sTickLen, -4);
    EXPECT_EQ(axis.sTickNum, 4);
    EXPECT_EQ(axis.lTickNum, 12);
    EXPECT_EQ(axis.lTickLen, -8);
    EXPECT_EQ(axis.LabelToAxis, 9);
    EXPECT_EQ(axis.TitleToAxis, -40);
    EXPECT_EQ(axis.LabelFormat, "0.00");
    EXPECT_EQ(axis.LimitMin, -2.5f);
    EXPECT_EQ(axis.LimitMax, 250.0f);
    EXPECT_EQ(axis.X1, 100.0f);
    EXPECT_EQ(axis.Y1, -20.0f);
    // The end point follows X1 and AxisLength along the axis: 100 + 240 = 340, with Y2 equal to
    // the new Y1.
    EXPECT_EQ(axis.X2, 340.0f);
    EXPECT_EQ(axis.Y2, -20.0f);
    // Only the long-tick box is stored: index 1 gives TickDir 2.
    EXPECT_EQ(axis.TickDir, 2);
    // The title angle was held from 445 to 360, stored as 3600 tenths; the label's -30 becomes
    // -300, each escapement the negated orientation.
    EXPECT_EQ(axis.TitleFont.lfOrientation, 3600);
    EXPECT_EQ(axis.TitleFont.lfEscapement, -3600);
    EXPECT_EQ(axis.LabelFont.lfOrientation, -300);
    EXPECT_EQ(axis.LabelFont.lfEscapement, 300);
}

TEST_F(AxisDialogTest, ALimitThatIsNotANumberChangesNothing)
{
    // Letters, an empty text and a comma decimal are each tried in the lower and then the upper
    // limit.
    for (const char* bad : {"abc", "", "1,5"}) {
        SCOPED_TRACE(bad);
        for (bool first : {true, false}) {
            TAxis axis = ValueAxis();
            const auto before = Settings(axis);
            // The lambda captures bad and first by reference; it runs inside axis.Edit() below,
            // within the same iteration.
            script.ModalAnswers.push_back([&](QDialog& dialog) {
                auto& d = dynamic_cast<TSetAxis&>(dialog);
                d.AxisTitle->setPlainText("changed");
                (first ? d.LimitMin : d.LimitMax)->setText(Q(bad));
                return IDOK;
            });
            // The conversion error leaves Edit before anything is copied back, so even the changed
            // title is lost.
            EXPECT_THROW(axis.Edit(), EConvertError);
            EXPECT_EQ(Settings(axis), before);
            EXPECT_EQ(SetAxis, nullptr);
        }
    }
}

TEST_F(AxisDialogTest, TheAutoBoxesPutBackTheLimitsAsFilled)
{
    TAxis axis = ValueAxis();
    axis.LimitMax = 40;
    Edit(axis, [](TSetAxis& d) {
        d.LimitMin->setText("oops");
        d.LimitMax->setText("");
        // Ticking an auto box refills its text from the axis limit in the 0.0 format, replacing
        // the invalid texts.
        d.bLimitMin->setChecked(true);
        d.bLimitMax->setChecked(true);
        EXPECT_EQ(d.LimitMin->text(), "12.3");
        EXPECT_EQ(d.LimitMax->text(), "40.0");
        // Unticking leaves the text alone.
        d.LimitMin->setText("7");
        d.bLimitMin->setChecked(false);
        EXPECT_EQ(d.LimitMin->text(), "7");
        return IDOK;
    });
    // The lower limit comes from the text typed after unticking, the upper one from the refilled
    // 40.0.
    EXPECT_EQ(axis.LimitMin, 7.0f);
    EXPECT_EQ(axis.LimitMax, 40.0f);
}

TEST_F(AxisDialogTest, FontButtonsChangeOnlyTheHeightAndKeepItsKind)
{
    TAxis axis = ValueAxis();  // title 10 (cell height), labels -10 (character height)
    const LOGFONTA labelBefore = axis.LabelFont;
    // The pixel height that the font dialog's point size maps to.
    long chosen = 0;
    Edit(axis, [this, &chosen](TSetAxis& d) {
        // The user picks a size in points, as the font dialog offers them.
        script.ModalAnswers.push_back([&chosen](QDialog& dialog) {
            auto& fonts = dynamic_cast<QFontDialog&>(dialog);
            QFont font(Q("Liberation Serif"));
            font.setPointSize(15);
            // Points to pixels at the dialog's vertical DPI: 15 × 96 / 72 = 20 at 96 DPI.
            chosen = std::lround(15 * fonts.logicalDpiY() / 72.0);
            // Bold is chosen so the test can show that the weight is not copied.
            font.setBold(true);
            fonts.setCurrentFont(font);
            return IDOK;
        });
        d.TitleFontClick();
        d.LabelFontClick();  // cancelled by the empty queue
        return IDOK;
    });
    // Ensures the chosen height differs from the title's previous 10, so the check below proves a
    // change.
    ASSERT_GT(chosen, 10);
    EXPECT_EQ(axis.TitleFont.lfHeight, chosen);
    // Weight and face name stay those of the default title font despite the bold face chosen.
    EXPECT_EQ(axis.TitleFont.lfWeight, TAxis::DefaultTitleFont().lfWeight);
    EXPECT_EQ(axis.TitleFont.FaceName(), TAxis::DefaultTitleFont().FaceName());
    // The second font dialog found no queued answer, so the label font is untouched.
    EXPECT_EQ(axis.LabelFont, labelBefore);
}

TEST_F(AxisDialogTest, WithoutTheDialogInstalledEditDoesNothing)
{
    // Removes the editor the fixture installed; the destructor still restores the previous one.
    SetAxisEditor({});
    TAxis axis = ValueAxis();
    const auto before = Settings(axis);
    axis.Edit();
    // No modal dialog was shown.
    EXPECT_TRUE(script.Shown.empty());
    EXPECT_EQ(Settings(axis), before);
}

} // namespace
