/*
 * Checks the main window's start-up state, and how its six boxes, their menu items, the smoothing
 * and correction commands and the status hints keep in step. Each fixture test builds a TMainForm
 * for a program under /opt/survey/bin, so its data folder is /opt/survey/Data/. Next to it sits a
 * TScriptedInteraction that collects the messages the form reports. EnableBoxes turns on the six
 * boxes, which start disabled, so a test can tick them without loading data. The start-up test of
 * the Chinese set-up builds no window and undoes that set-up itself before it ends.
 */
#include "app/Application.h"
#include "app/FigureHost.h"
#include "app/Main.h"

#include "platform/ScriptedInteraction.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLocale>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QScrollArea>
#include <QToolButton>
#include <QTranslator>
#include <gtest/gtest.h>

namespace {

class MainFormTest : public ::testing::Test {
protected:
    // Declared before form, so it is constructed before the window and destroyed after it.
    TScriptedInteraction script;
    TMainForm form{"/opt/survey/bin/ohmplot"};

    void EnableBoxes()
    {
        for (QCheckBox* box : {form.AppRes, form.Eta, form.HalfLife, form.DecayRate, form.OffSet, form.Etaes})
            box->setEnabled(true);
    }
};

TEST_F(MainFormTest, StartUpState)
{
    EXPECT_TRUE(form.State.Saved);
    EXPECT_FALSE(form.State.DataLoaded);
    EXPECT_TRUE(form.State.Records.empty());
    EXPECT_EQ(form.windowTitle().toStdString(), "Z6电法数据处理程序");
    // The data folder follows from the program path given to form: the parent of bin, plus Data/.
    EXPECT_EQ(form.OpenDialogInitialDir, "/opt/survey/Data/");

    for (QCheckBox* box : {form.AppRes, form.Eta, form.HalfLife, form.DecayRate, form.OffSet, form.Etaes}) {
        EXPECT_FALSE(box->isEnabled()) << box->text().toStdString();
        EXPECT_FALSE(box->isChecked());
    }
    // Every command that needs data or a ticked box starts disabled. N12 is a submenu, so its menu
    // action stands for it.
    for (QAction* item : {form.R1, form.E1, form.I1, form.T1, form.D1, form.R2, form.S1, form.N7, form.N15,
                          form.mnSmooth, form.mnCorrect, form.N13, form.N12->menuAction()})
        EXPECT_FALSE(item->isEnabled()) << item->text().toStdString();
    for (QWidget* button : std::initializer_list<QWidget*>{form.BitBtn3, form.BitBtn4, form.spbSmooth, form.spbCorrect})
        EXPECT_FALSE(button->isEnabled());
    EXPECT_TRUE(form.Stations->isEnabled());
    EXPECT_FALSE(form.Configs->isEnabled());
    EXPECT_FALSE(form.Profiles->isEnabled());
    // The commands that need no data are usable from the start.
    for (QAction* item : {form.ChangeHead, form.N3, form.N4, form.N6, form.N9, form.C1, form.N2, form.tuxingdaxiao1,
                          form.N10, form.N11})
        EXPECT_TRUE(item->isEnabled()) << item->text().toStdString();

    EXPECT_EQ(form.StatusPanels[1]->text().toStdString(), "欢迎使用，请打开数据文件");
    EXPECT_EQ(form.StatusPanels[2]->text().toStdString(), "如果滑数据请点击\"光滑数据\"按钮");
    // The design size leaves the scroll box wider than 344: the bitmap takes its width.
    EXPECT_GT(form.Image->Bitmap().width(), 344);
    // Showing the window lays out the scroll box, after which the bitmap is no wider than its
    // viewport.
    form.show();
    EXPECT_LE(form.Image->Bitmap().width(), form.ScrollBox1->viewport()->width());
    EXPECT_EQ(form.Image->Bitmap().height(), 1000);
    const TFigure& figure = form.Figure().Figure();
    // Panel k's curve origin is (89, 180 + 150 k), running from (89, 180) for k = 0 to (89, 930)
    // for k = 5.
    for (int k = 0; k < 6; ++k) {
        EXPECT_EQ(figure.CurveOrigins[static_cast<size_t>(k)].x, 89);
        EXPECT_EQ(figure.CurveOrigins[static_cast<size_t>(k)].y, 180 + 150 * k);
    }
    EXPECT_EQ(figure.PanelWidth, 300);
    EXPECT_EQ(figure.PanelHeight, 100);
    EXPECT_TRUE(figure.ParamCurves.empty());
    EXPECT_EQ(form.S1->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_S));
    // The Help menu is a menu at the right end of the bar, not a tool button.
    const auto* helpBar = qobject_cast<const QMenuBar*>(form.menuBar()->cornerWidget(Qt::TopRightCorner));
    ASSERT_NE(helpBar, nullptr);
    EXPECT_TRUE(helpBar->actions().contains(form.H1->menuAction()));
    EXPECT_FALSE(form.BitBtn3->icon().isNull());
    EXPECT_FALSE(form.BitBtn4->icon().isNull());
    EXPECT_EQ(form.N4->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_V));
}

TEST_F(MainFormTest, TickingAppResAloneEnablesItsCommands)
{
    EnableBoxes();
    // Of the six box items, only R1 follows the box. The smoothing and correction commands, N7,
    // N15 and the four buttons all come on.
    form.AppRes->setChecked(true);
    EXPECT_TRUE(form.R1->isChecked());
    EXPECT_TRUE(form.R1->isEnabled());
    for (QAction* item : {form.E1, form.I1, form.T1, form.D1, form.R2}) {
        EXPECT_FALSE(item->isChecked());
        EXPECT_FALSE(item->isEnabled());
    }
    for (QAction* item : {form.mnSmooth, form.mnCorrect, form.N7, form.N15}) EXPECT_TRUE(item->isEnabled());
    for (QWidget* button : std::initializer_list<QWidget*>{form.BitBtn3, form.BitBtn4, form.spbSmooth, form.spbCorrect})
        EXPECT_TRUE(button->isEnabled());
}

TEST_F(MainFormTest, TickingOnlyEtaLeavesCorrectionOff)
{
    EnableBoxes();
    form.Eta->setChecked(true);
    EXPECT_TRUE(form.E1->isChecked());
    EXPECT_TRUE(form.E1->isEnabled());
    // Unlike AppRes, Eta alone leaves the correction command and its button disabled, while the
    // other commands still come on.
    EXPECT_FALSE(form.mnCorrect->isEnabled());
    EXPECT_FALSE(form.spbCorrect->isEnabled());
    EXPECT_TRUE(form.BitBtn3->isEnabled());
    EXPECT_TRUE(form.N15->isEnabled());
}

TEST_F(MainFormTest, MenuItemUnticksItsBox)
{
    EnableBoxes();
    form.AppRes->setChecked(true);
    form.HalfLife->setChecked(true);
    form.R1->trigger();  // as the user chooses it
    // Triggering the checked R1 unchecks it, which unticks AppRes and disables R1 again. HalfLife
    // and T1 are untouched.
    EXPECT_FALSE(form.AppRes->isChecked());
    EXPECT_FALSE(form.R1->isChecked());
    EXPECT_FALSE(form.R1->isEnabled());
    EXPECT_TRUE(form.HalfLife->isChecked());
    EXPECT_TRUE(form.T1->isEnabled());
}

TEST_F(MainFormTest, SmoothingButtonMirrorsInMenusAndHints)
{
    EnableBoxes();
    form.AppRes->setChecked(true);
    form.mnCorrect->setChecked(true);
    form.spbSmooth->click();
    // The button click checks mnSmooth and takes the check from mnCorrect. It also enables the N12
    // submenu and shows the smoothing hint.
    EXPECT_TRUE(form.mnSmooth->isChecked());
    EXPECT_FALSE(form.mnCorrect->isChecked());
    EXPECT_TRUE(form.N12->menuAction()->isEnabled());
    EXPECT_EQ(form.StatusPanels[2]->text().toStdString(), "用鼠标选中图中十字后可任意光滑数据");
    form.spbSmooth->click();
    // A second click turns smoothing off, disables N12 and moves the hint on to terrain
    // correction.
    EXPECT_FALSE(form.N12->menuAction()->isEnabled());
    EXPECT_EQ(form.StatusPanels[2]->text().toStdString(), "如果改正地形效应请点击'地形改正'按钮");
}

TEST_F(MainFormTest, SmoothingFromTheMenuLeavesTheHint)
{
    form.mnSmooth->setEnabled(true);
    const QString hint = form.StatusPanels[2]->text();
    // The menu item presses the button too, but unlike a click it leaves the status hint as it
    // was.
    form.mnSmooth->trigger();
    EXPECT_TRUE(form.mnSmooth->isChecked());
    EXPECT_TRUE(form.spbSmooth->isChecked());
    EXPECT_TRUE(form.N12->menuAction()->isEnabled());
    form.mnSmooth->trigger();
    EXPECT_FALSE(form.spbSmooth->isChecked());
    EXPECT_FALSE(form.N12->menuAction()->isEnabled());
    EXPECT_EQ(form.StatusPanels[2]->text(), hint);
}

TEST_F(MainFormTest, CorrectionMarkRemovesSmoothingMarkButNotTheMode)
{
    form.mnSmooth->setEnabled(true);
    form.mnCorrect->setEnabled(true);
    form.mnSmooth->trigger();
    // Correction takes only the check mark from mnSmooth. The button stays down, N12 stays enabled
    // and N13 is off.
    form.mnCorrect->trigger();
    EXPECT_TRUE(form.mnCorrect->isChecked());
    EXPECT_FALSE(form.mnSmooth->isChecked());
    EXPECT_TRUE(form.spbSmooth->isChecked());
    EXPECT_TRUE(form.N12->menuAction()->isEnabled());
    EXPECT_FALSE(form.N13->isEnabled());
}

TEST_F(MainFormTest, UntickingTheLastBoxKeepsSmoothingModeDown)
{
    EnableBoxes();
    form.OffSet->setChecked(true);
    form.spbSmooth->click();
    // With no box ticked, the button is disabled but stays down, and N12 stays enabled.
    form.OffSet->setChecked(false);
    EXPECT_FALSE(form.spbSmooth->isEnabled());
    EXPECT_TRUE(form.spbSmooth->isChecked());
    EXPECT_TRUE(form.N12->menuAction()->isEnabled());
}

TEST(StartUp, BoxCaptionsKeepTheTitleAndQtSpeaksChinese)
{
    QApplication& application = *qobject_cast<QApplication*>(QCoreApplication::instance());
    const QString name = QApplication::applicationName();
    ASSERT_TRUE(SetUpApplication(application)) << "Qt's Chinese translations are missing";
    EXPECT_EQ(QApplication::applicationDisplayName().toStdString(), "电法观测数据基本处理与图形输出");
    // No display name of its own, which Qt would append to every window
    // caption: the display name only follows the name.
    QApplication::setApplicationName("probe");
    EXPECT_EQ(QApplication::applicationDisplayName(), "probe");
    // Standard buttons and the file dialog.
    EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "Cancel").toStdString(), "取消");
    EXPECT_EQ(QCoreApplication::translate("QFileDialog", "Look in:").toStdString(), "查找范围：");

    // Removes the translators parented to the application and resets the locale and the name, so
    // later tests see the system state.
    for (QTranslator* translator : application.findChildren<QTranslator*>()) {
        QApplication::removeTranslator(translator);
        delete translator;
    }
    QLocale::setDefault(QLocale::system());
    QApplication::setApplicationName(name);
}

TEST_F(MainFormTest, ExceptionInACommandIsShownAndTheWindowGoesOn)
{
    // Guarded catches the exception and reports its text as one Exception message. Without that,
    // the test would end with the exception.
    TMainForm::Guarded([] { throw std::runtime_error("'x' is not a valid floating point value"); });
    ASSERT_EQ(script.Messages().size(), 1u);
    EXPECT_EQ(script.Messages()[0].Kind, TScriptedInteraction::TKind::Exception);
    EXPECT_EQ(script.Messages()[0].Text, "'x' is not a valid floating point value");
}

} // namespace
