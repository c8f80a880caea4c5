#pragma once

// The main window: the state of the open file, the controls, and every
// command of the program. The survey layer and the figure work on the state
// of the open file, State, and reach the controls through its narrow interfaces.

#include "ImageView.h"
#include "QtCheckControl.h"
#include "QtComboControl.h"
#include "QtStatusPanels.h"
#include "platform/Interaction.h"
#include "survey/SurveyState.h"

#include <QMainWindow>
#include <array>
#include <functional>
#include <memory>

class QAction;
class QCheckBox;
class QComboBox;
class QLabel;
class QMenu;
class QPrinter;
class QPushButton;
class QScrollArea;
class QToolButton;
class TFigureHost;
class THelpWindow;
struct TCorrectionPlan;
struct TFactorResult;

class TMainForm final : public QMainWindow {
public:
    // executablePath locates the Data and Help folders beside the program.
    explicit TMainForm(const std::string& executablePath, QWidget* parent = nullptr);
    ~TMainForm() override;
    TMainForm(const TMainForm&) = delete;
    TMainForm& operator=(const TMainForm&) = delete;

    // Runs a command inside the guard: an exception that escapes it is shown
    // in the standard exception box and the window goes on.
    static void Guarded(const std::function<void()>& command);

    // The state of the open file: FileName .. Records, and the controls as
    // the survey layer sees them.
    TSurveyState State;

    // --- the figure (display slots, panels, page title)
    TFigureHost& Figure() { return *figure; }
    void BuildFigure();
    void DrawFigure();
    void ClearFigure();

    // --- file commands
    void N3Click();
    void N4Click();
    void acSaveExecute();
    void acExitExecute();
    // The close query: true when the window may close.
    bool FormCloseQuery();

    // --- station, parameter and mode selection
    void StationsChange();
    void AppResClick();
    void SyncCommandStates();
    void R1Click();
    void I1Click();
    void T1Click();
    void D1Click();
    void R2Click();
    void E1Click();
    void spbSmoothClick();
    void mnSmoothClick();
    void mnCorrectClick();
    void acSmoothExecute();

    // --- point editing and smoothing (MainEditing.cpp)
    // The mouse on the drawing area: in smoothing mode a press grabs the
    // marker under the pointer (ticked panels only) and shows its reading, a
    // move that takes it to another row drags it up or down and writes its
    // value into the selected record, a release ends it.
    void ImageMouseDown(const TImageView::TMouse& mouse);
    void ImageMouseMove(const TImageView::TMouse& mouse);
    void ImageMouseUp(const TImageView::TMouse& mouse);
    // A drag belongs to the figure and the record it started on: every
    // command that rebuilds or re-slots the figure, changes the station or
    // loads a file calls this first. It puts the panels back where the
    // press took them from and clears Dragging.
    void EndDrag();
    // The value of the grabbed marker's row on its panel's value axis;
    // value is left alone when there is no grabbed marker.
    void ValueAtCross(float& value) const;
    // Shows the value in status panel 2 and stores it into the reading the
    // grabbed marker stands for.
    void ShowDraggedValue(float value);
    // Replaces the curve and the markers of panel k from the selected record,
    // keeping the panel's axis ranges; draws nothing.
    void RebuildCurve(int k);
    // N19 (three points) and N20 (five points), told apart by the item's
    // data (its tag): one smoothing pass over the member of the panel
    // grabbed last, then the figure is drawn again. A panel that is not
    // ticked is not smoothed; status panel 2 says so.
    void N19Click(const QAction* Sender);

    // --- terrain correction (MainCorrection.cpp)
    // Corrects the apparent resistivity of the open data for the terrain:
    // every factor is computed first, on all cores, and the values are
    // divided only when all of them are good.
    void acCorectExecute();
    void spbCorrectClick();

    // --- printing, copying, page title, image size, help and About (MainOutput.cpp)
    void N6Click();
    void N7Click();
    void acCopyExecute();
    void ChangeHeadClick();
    void tuxingdaxiao1Click();
    void C1Click();
    void N2Click();
    // The program's printer: the choices of the print and page-setup
    // dialogs last from one command to the next.
    QPrinter& Printer();
    // The help window, once the help command has made it (owned as a child).
    THelpWindow* HelpWindow = nullptr;

    // Panels, in the order of the Parts' data model (kept public so the
    // commands of other units and the tests reach them as the window's own).
    QWidget* Panel2 = nullptr;
    QLabel* StaticText1 = nullptr;
    QLabel* StaticText2 = nullptr;
    QComboBox* Configs = nullptr;
    QComboBox* Profiles = nullptr;
    QComboBox* Stations = nullptr;
    QCheckBox* AppRes = nullptr;
    QCheckBox* Eta = nullptr;
    QCheckBox* HalfLife = nullptr;
    QCheckBox* DecayRate = nullptr;
    QCheckBox* OffSet = nullptr;
    QCheckBox* Etaes = nullptr;
    QPushButton* BitBtn3 = nullptr;
    QPushButton* BitBtn4 = nullptr;
    QToolButton* spbSmooth = nullptr;
    QToolButton* spbCorrect = nullptr;
    QScrollArea* ScrollBox1 = nullptr;
    TImageView* Image = nullptr;
    std::array<QLabel*, 3> StatusPanels{};

    QAction* acExit = nullptr;
    QAction* acPrint = nullptr;
    QAction* acCopy = nullptr;
    QAction* acSmooth = nullptr;
    QAction* acCorect = nullptr;
    QAction* acSave = nullptr;

    QMenu* F1 = nullptr;
    QAction* N3 = nullptr;
    QAction* N4 = nullptr;
    QAction* S1 = nullptr;
    QAction* N6 = nullptr;
    QAction* N7 = nullptr;
    QAction* N9 = nullptr;
    QMenu* P1 = nullptr;
    QAction* R1 = nullptr;
    QAction* E1 = nullptr;
    QAction* I1 = nullptr;
    QAction* T1 = nullptr;
    QAction* D1 = nullptr;
    QAction* R2 = nullptr;
    QMenu* N14 = nullptr;
    QAction* N15 = nullptr;
    QAction* mnSmooth = nullptr;
    QAction* mnCorrect = nullptr;
    QAction* ChangeHead = nullptr;
    QMenu* H1 = nullptr;
    QAction* C1 = nullptr;
    QAction* N2 = nullptr;
    QMenu* PopupMenu1 = nullptr;
    QAction* N10 = nullptr;
    QAction* N11 = nullptr;
    QAction* tuxingdaxiao1 = nullptr;
    QMenu* N12 = nullptr;
    QAction* N18 = nullptr;
    QAction* N19 = nullptr;
    QAction* N20 = nullptr;
    QAction* N13 = nullptr;

    // The open dialog's starting folder, set by FormCreate.
    std::string OpenDialogInitialDir;
    std::string ExecutablePath;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void CreateControls();
    void CreateActionsAndMenus();
    void FormCreate();
    void ConnectCommands();
    // The save question of the open commands; false when the user asked to
    // save and saving failed, so the command must not go on.
    bool SaveFirstIfWanted(TMsgOwner owner);
    void FailedOpen();
    // Runs an open command's reader with user input held back; a reader
    // that fails, by its result or by an exception, leaves FailedOpen's state.
    void Load(void (*reader)(TSurveyState&));
    // A file that has just loaded has nothing to save.
    void FileLoaded();
    // Status panel 2 goes back to the mode hint if it still shows the value
    // of a drag.
    void ClearDraggedValue();
    // The factors of a correction plan, with the wait cursor and, for a run
    // that takes a while, a progress dialog whose Cancel gives no factors.
    TFactorResult RunCorrection(const TCorrectionPlan& plan);
    // The six parameter boxes, top to bottom on screen.
    std::array<QCheckBox*, PanelCount> ScreenOrderBoxes() const;
    void DisableParamItems();
    // Flip the mark of a parameter menu item, set its box to it, redraw.
    void ParamMenuClick(QAction* item, QCheckBox* box);

    std::unique_ptr<TQtComboControl> configsControl, profilesControl, stationsControl;
    std::unique_ptr<TQtCheckControl> appResControl, etaControl, halfLifeControl, decayRateControl,
        offSetControl, etaesControl;
    std::unique_ptr<TQtStatusPanels> statusControl;
    std::unique_ptr<TFigureHost> figure;
    // Shared, so that this header and Main.cpp need no print-support header
    // to destroy it.
    std::shared_ptr<QPrinter> printer;

    // Point editing (MainEditing.cpp).
    void ConnectEditing();
    // The button whose press grabbed the marker being dragged.
    Qt::MouseButton dragButton = Qt::NoButton;
    // Where the grabbing press found the marker and the pointer, and whether
    // the drag has begun to write: until then the press has only grabbed.
    int pressMarkerRow = 0;
    int pressPointerRow = 0;
    bool dragWrites = false;
    // The station entry selected when the marker was grabbed: the record the
    // drag writes into and the figure its end draws anew.
    int dragStation = -1;
    // The text the last dragged value left in status panel 2.
    std::string shownDragValue;
};

// The main window, once created.
extern TMainForm* MainForm;
