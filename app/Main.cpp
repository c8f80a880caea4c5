#include "Main.h"

#include "Folders.h"
#include "FigureHost.h"
#include "InputGate.h"
#include "survey/ArrayType.h"
#include "survey/LoadDatFile.h"
#include "survey/ReaderSupport.h"
#include "survey/SaveResults.h"
#include "survey/SortStationRows.h"
#include "survey/StationCollection.h"
#include "survey/SurveyTexts.h"

#include "platform/Interaction.h"
#include "platform/SysUtils.h"
#include "platform/TextFileReader.h"

#include <QAction>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QStatusBar>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <exception>

TMainForm* MainForm = nullptr;

namespace {

QString Q(const char* text) { return QString::fromUtf8(text); }

constexpr int WindowWidth = 700;
constexpr int WindowHeight = 595;
constexpr int WindowMaxHeight = 600;
constexpr int LeftPanelWidth = 225;
constexpr const char* WelcomeText = "欢迎使用，请打开数据文件";
// Status panel 2: the hint at start, and the hints of the smoothing button.
constexpr const char* StartHint = "如果滑数据请点击\"光滑数据\"按钮";
constexpr const char* SmoothingHint = "用鼠标选中图中十字后可任意光滑数据";
constexpr const char* CorrectionHint = "如果改正地形效应请点击'地形改正'按钮";

// The desktop theme's icon, or the style's own where the theme has none, so
// that a button never comes up blank.
QIcon ThemeIcon(const char* name, const QStyle& style, QStyle::StandardPixmap fallback)
{
    return QIcon::fromTheme(QString::fromLatin1(name), style.standardIcon(fallback));
}

} // namespace

void TMainForm::Guarded(const std::function<void()>& command)
{
    try {
        command();
    } catch (const std::exception& error) {
        Interaction().ShowException(error.what());
    } catch (...) {
        Interaction().ShowException("");
    }
}

TMainForm::TMainForm(const std::string& executablePath, QWidget* parent)
    : QMainWindow(parent), ExecutablePath(executablePath)
{
    CreateActionsAndMenus();
    CreateControls();
    figure = std::make_unique<TFigureHost>(State, *Image, *ScrollBox1);
    ConnectCommands();
    FormCreate();
}

TMainForm::~TMainForm()
{
    // The panels go first, with their titles, axes, curves and markers; then
    // the records and the controls.
    figure.reset();
    if (MainForm == this) MainForm = nullptr;
}

void TMainForm::CreateActionsAndMenus()
{
    // Actions: the commands that several controls share. They are not placed
    // in any menu themselves; each control triggers its action.
    acExit = new QAction(Q("关闭程序(&E)"), this);
    acPrint = new QAction(Q("打印图形"), this);
    acCopy = new QAction(Q("复制图形"), this);
    acSmooth = new QAction(Q("光滑数据"), this);
    acCorect = new QAction(Q("地形改正"), this);
    acSave = new QAction(Q("保存处理结果(&S)"), this);

    QMenuBar* bar = menuBar();
    F1 = bar->addMenu(Q("文件(&F)"));
    N3 = F1->addAction(Q("打开Dat格式的数据文件(&A)"));
    N3->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_O));
    N4 = F1->addAction(Q("打开Ves格式测深数据文件(&O)"));
    N4->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_V));
    S1 = F1->addAction(acSave->text());
    S1->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_S));
    F1->addSeparator();
    N6 = F1->addAction(Q("打印机设置(P&S)"));
    N7 = F1->addAction(Q("打印(&P)"));
    N7->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_P));
    F1->addSeparator();
    N9 = F1->addAction(acExit->text());
    N9->setShortcut(QKeySequence(Qt::ALT | Qt::Key_F4));

    P1 = bar->addMenu(Q("曲线参数(&P)"));
    R1 = P1->addAction(Q("视电阻率(&A)"));
    E1 = P1->addAction(Q("视极化率(&E)"));
    I1 = P1->addAction(Q("综合激电参数(&I)"));
    T1 = P1->addAction(Q("半衰时(&T)"));
    D1 = P1->addAction(Q("衰减度(&D)"));
    R2 = P1->addAction(Q("偏离度(&R)"));
    for (QAction* item : {R1, E1, I1, T1, D1, R2}) item->setCheckable(true);

    N14 = bar->addMenu(Q("编辑(&E)"));
    N15 = N14->addAction(acCopy->text());
    N15->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_C));
    mnSmooth = N14->addAction(Q("光滑数据(&S)"));
    mnCorrect = N14->addAction(Q("地形改正(&T)"));
    mnSmooth->setCheckable(true);
    mnCorrect->setCheckable(true);
    N14->addSeparator();
    ChangeHead = N14->addAction(Q("修改图名"));

    H1 = new QMenu(Q("帮助(&H)"), this);
    C1 = H1->addAction(Q("使用方法(&C)"));
    C1->setShortcut(QKeySequence(Qt::Key_F1));
    H1->addSeparator();
    N2 = H1->addAction(Q("关于直流电法数据处理(&A)"));

    PopupMenu1 = new QMenu(this);
    N10 = PopupMenu1->addAction(acPrint->text());
    N11 = PopupMenu1->addAction(acCopy->text());
    tuxingdaxiao1 = PopupMenu1->addAction(Q("图形控制"));
    PopupMenu1->addSeparator();
    N12 = PopupMenu1->addMenu(acSmooth->text());
    N18 = N12->addAction(Q("徒手光滑"));
    N19 = N12->addAction(Q("自动三点光滑"));
    N19->setData(19);
    N20 = N12->addAction(Q("自动五点光滑"));
    N20->setData(20);
    N13 = PopupMenu1->addAction(acCorect->text());

    // Shortcuts of menu items work while the window has focus.
    for (QAction* item : {N3, N4, S1, N7, N9, N15, C1}) item->setShortcutContext(Qt::WindowShortcut);
    addAction(C1);  // F1 reaches the Help item although its menu sits in a corner widget
}

void TMainForm::CreateControls()
{
    setWindowTitle(Q("Z6电法数据处理程序"));
    QFont formFont(Q("MS Sans Serif"));
    formFont.setPixelSize(11);
    setFont(formFont);

    auto* central = new QWidget(this);
    auto* outer = new QVBoxLayout(central);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);

    // Title strip.
    auto* strip = new QWidget(central);
    auto* stripLayout = new QHBoxLayout(strip);
    stripLayout->setContentsMargins(6, 2, 6, 2);
    auto* Image1 = new QLabel(strip);
    Image1->setPixmap(style()->standardIcon(QStyle::SP_FileDialogDetailedView).pixmap(20, 20));
    StaticText1 = new QLabel(Q("绘制、光滑、改正观测曲线"), strip);
    QFont titleFont(Q("宋体"));
    titleFont.setPixelSize(14);
    StaticText1->setFont(titleFont);
    StaticText1->setStyleSheet("QLabel { background: yellow; padding: 1px 4px; }");
    stripLayout->addWidget(Image1);
    stripLayout->addWidget(StaticText1);
    stripLayout->addStretch();
    outer->addWidget(strip);

    auto* body = new QHBoxLayout;
    body->setContentsMargins(0, 0, 0, 0);
    body->setSpacing(2);
    outer->addLayout(body, 1);

    // Left panel.
    Panel2 = new QWidget(central);
    Panel2->setFixedWidth(LeftPanelWidth);
    auto* left = new QVBoxLayout(Panel2);
    left->setContentsMargins(6, 4, 6, 4);
    StaticText2 = new QLabel(Q("请选择处理参数"), Panel2);
    left->addWidget(StaticText2);

    auto* grid = new QGridLayout;
    auto addCombo = [&](int row, const char* label, QComboBox*& box) {
        auto* caption = new QLabel(Q(label), Panel2);
        caption->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        box = new QComboBox(Panel2);
        box->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
        caption->setBuddy(box);
        grid->addWidget(caption, row, 0);
        grid->addWidget(box, row, 1);
    };
    addCombo(0, "装置类型：", Configs);
    addCombo(1, "测线名称：", Profiles);
    addCombo(2, "测点选择：", Stations);
    grid->setColumnStretch(1, 1);
    Configs->setEnabled(false);
    Profiles->setEnabled(false);
    left->addLayout(grid);

    auto* GroupBox1 = new QGroupBox(Q("处理参数"), Panel2);
    auto* boxes = new QVBoxLayout(GroupBox1);
    AppRes = new QCheckBox(Q("视电阻率曲线"), GroupBox1);
    Eta = new QCheckBox(Q("视极化率"), GroupBox1);
    HalfLife = new QCheckBox(Q("半衰时曲线"), GroupBox1);
    DecayRate = new QCheckBox(Q("衰减度曲线"), GroupBox1);
    OffSet = new QCheckBox(Q("偏离度曲线"), GroupBox1);
    Etaes = new QCheckBox(Q("综合激电参数"), GroupBox1);
    for (QCheckBox* box : ScreenOrderBoxes()) {
        box->setEnabled(false);
        boxes->addWidget(box);
    }
    left->addWidget(GroupBox1);

    auto* buttons = new QGridLayout;
    BitBtn3 = new QPushButton(Q("打印图形"), Panel2);
    BitBtn4 = new QPushButton(Q("复制图形"), Panel2);
    BitBtn3->setIcon(ThemeIcon("document-print", *style(), QStyle::SP_FileIcon));
    BitBtn4->setIcon(ThemeIcon("edit-copy", *style(), QStyle::SP_FileLinkIcon));
    spbSmooth = new QToolButton(Panel2);
    spbSmooth->setText(Q("光滑数据"));
    spbSmooth->setCheckable(true);
    spbCorrect = new QToolButton(Panel2);
    spbCorrect->setText(Q("地形改正"));
    for (QToolButton* tool : {spbSmooth, spbCorrect}) tool->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    buttons->addWidget(BitBtn3, 0, 0);
    buttons->addWidget(BitBtn4, 0, 1);
    buttons->addWidget(spbSmooth, 1, 0);
    buttons->addWidget(spbCorrect, 1, 1);
    for (QWidget* button : std::initializer_list<QWidget*>{BitBtn3, BitBtn4, spbSmooth, spbCorrect})
        button->setEnabled(false);
    left->addLayout(buttons);
    left->addStretch();
    body->addWidget(Panel2);

    // Drawing area.
    ScrollBox1 = new QScrollArea(central);
    ScrollBox1->setBackgroundRole(QPalette::Base);
    ScrollBox1->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    Image = new TImageView;
    Image->setContextMenuPolicy(Qt::CustomContextMenu);
    ScrollBox1->setWidget(Image);
    body->addWidget(ScrollBox1, 1);
    HalfLife->setContextMenuPolicy(Qt::CustomContextMenu);

    setCentralWidget(central);

    // Status bar: 15, 250 and 240 pixels.
    const int widths[3] = {15, 250, 240};
    const char* texts[3] = {"", WelcomeText, StartHint};
    for (int i = 0; i < 3; ++i) {
        auto* panel = new QLabel(Q(texts[i]), this);
        panel->setFixedWidth(widths[i]);
        panel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        statusBar()->addWidget(panel);
        StatusPanels[static_cast<size_t>(i)] = panel;
    }
    statusBar()->setSizeGripEnabled(false);

    // The narrow interfaces the survey layer and the figure work through.
    configsControl = std::make_unique<TQtComboControl>(Configs);
    profilesControl = std::make_unique<TQtComboControl>(Profiles);
    stationsControl = std::make_unique<TQtComboControl>(Stations);
    appResControl = std::make_unique<TQtCheckControl>(AppRes);
    etaControl = std::make_unique<TQtCheckControl>(Eta);
    halfLifeControl = std::make_unique<TQtCheckControl>(HalfLife);
    decayRateControl = std::make_unique<TQtCheckControl>(DecayRate);
    offSetControl = std::make_unique<TQtCheckControl>(OffSet);
    etaesControl = std::make_unique<TQtCheckControl>(Etaes);
    statusControl = std::make_unique<TQtStatusPanels>(StatusPanels);
    State.Configs = configsControl.get();
    State.Profiles = profilesControl.get();
    State.Stations = stationsControl.get();
    State.AppRes = appResControl.get();
    State.Eta = etaControl.get();
    State.HalfLife = halfLifeControl.get();
    State.DecayRate = decayRateControl.get();
    State.OffSet = offSetControl.get();
    State.Etaes = etaesControl.get();
    State.StatusBar = statusControl.get();

    setMinimumSize(WindowWidth, WindowHeight);
    setMaximumSize(WindowWidth, WindowMaxHeight);
    resize(WindowWidth, WindowHeight);
}

void TMainForm::ConnectCommands()
{
    auto on = [this](QAction* item, void (TMainForm::*command)()) {
        connect(item, &QAction::triggered, this, [this, command] { Guarded([&] { (this->*command)(); }); });
    };
    on(acExit, &TMainForm::acExitExecute);
    on(acPrint, &TMainForm::N7Click);
    on(acCopy, &TMainForm::acCopyExecute);
    on(acSmooth, &TMainForm::acSmoothExecute);
    on(acCorect, &TMainForm::acCorectExecute);
    on(acSave, &TMainForm::acSaveExecute);

    // Controls that name an action run the action's command.
    auto runs = [this](QAction* item, QAction* action) {
        connect(item, &QAction::triggered, action, [action] { action->trigger(); });
    };
    runs(S1, acSave);
    runs(N9, acExit);
    runs(N7, acPrint);
    runs(N15, acCopy);
    runs(N10, acPrint);
    runs(N11, acCopy);
    runs(N13, acCorect);
    connect(BitBtn3, &QPushButton::clicked, acPrint, &QAction::trigger);
    connect(BitBtn4, &QPushButton::clicked, acCopy, &QAction::trigger);
    connect(spbCorrect, &QToolButton::clicked, acCorect, &QAction::trigger);

    on(N3, &TMainForm::N3Click);
    on(N4, &TMainForm::N4Click);
    on(N6, &TMainForm::N6Click);
    on(ChangeHead, &TMainForm::ChangeHeadClick);
    on(C1, &TMainForm::C1Click);
    on(N2, &TMainForm::N2Click);
    on(tuxingdaxiao1, &TMainForm::tuxingdaxiao1Click);
    for (QAction* item : {N19, N20})
        connect(item, &QAction::triggered, this, [this, item] { Guarded([&] { N19Click(item); }); });

    // Qt flips a checkable item before "triggered"; the commands flip the
    // mark themselves, so the flip is undone first.
    auto flips = [this](QAction* item, void (TMainForm::*command)()) {
        connect(item, &QAction::triggered, this, [this, item, command] {
            item->setChecked(!item->isChecked());
            Guarded([&] { (this->*command)(); });
        });
    };
    flips(R1, &TMainForm::R1Click);
    flips(I1, &TMainForm::I1Click);
    flips(T1, &TMainForm::T1Click);
    flips(D1, &TMainForm::D1Click);
    flips(R2, &TMainForm::R2Click);
    flips(mnSmooth, &TMainForm::mnSmoothClick);
    flips(mnCorrect, &TMainForm::mnCorrectClick);
    flips(E1, &TMainForm::E1Click);

    for (QCheckBox* box : ScreenOrderBoxes())
        connect(box, &QCheckBox::toggled, this, [this] { Guarded([this] { AppResClick(); }); });
    connect(Stations, &QComboBox::activated, this, [this] { Guarded([this] { StationsChange(); }); });
    connect(spbSmooth, &QToolButton::clicked, this, [this] { Guarded([this] { spbSmoothClick(); }); });

    ConnectEditing();  // before the popup, which must find the drag finished
    auto popup = [this](QWidget* owner) {
        connect(owner, &QWidget::customContextMenuRequested, this,
                [this, owner](const QPoint& at) { PopupMenu1->popup(owner->mapToGlobal(at)); });
    };
    popup(Image);
    popup(HalfLife);
}

void TMainForm::FormCreate()
{
    N12->menuAction()->setEnabled(false);
    N13->setEnabled(false);

    // The bitmap is 344 × 1000, or as wide as the scroll box when that is wider.
    // The window is not shown yet: lay it out at its design size so the scroll
    // box has the client width it will show with.
    layout()->activate();
    centralWidget()->layout()->activate();
    // The viewport itself is sized only when shown; the bitmap is taller
    // than the box, so the vertical scroll bar takes its share of the width.
    const int clientWidth = ScrollBox1->width() - 2 * ScrollBox1->frameWidth() -
                            ScrollBox1->verticalScrollBar()->sizeHint().width();
    figure->SetBitmapSize(std::max(TFigureHost::MinimumBitmapWidth, clientWidth), TFigureHost::BitmapHeight);

    // The Help menu stands at the right end of the menu bar, in a bar of its
    // own so that it looks and opens like the other menus.
    auto* helpBar = new QMenuBar(menuBar());
    helpBar->addMenu(H1);
    menuBar()->setCornerWidget(helpBar, Qt::TopRightCorner);

    OpenDialogInitialDir = DataFolder(ExecutablePath);
    S1->setEnabled(false);
    N7->setEnabled(false);
    N15->setEnabled(false);
    mnSmooth->setEnabled(false);
    mnCorrect->setEnabled(false);
    for (QAction* item : {R1, E1, I1, T1, D1, R2}) item->setEnabled(false);
}

// ---------------------------------------------------------------- figure

// Both move the panels, so neither may find them still in a drag's slots.
void TMainForm::BuildFigure()
{
    EndDrag();
    figure->Build();
}

void TMainForm::DrawFigure()
{
    EndDrag();
    figure->Draw();
}

void TMainForm::ClearFigure() { figure->Clear(); }

// ---------------------------------------------------------------- file commands

bool TMainForm::SaveFirstIfWanted(TMsgOwner owner)
{
    if (State.FileName.empty() || State.Saved) return true;
    if (MessageBoxA(owner, "是否保存数据处理结果?", "提示", MB_YESNO | MB_ICONQUESTION) == IDYES) {
        // A failed save has been reported; opening another file now would
        // drop the results the user just asked to keep.
        if (!SaveResults(State)) return false;
        State.Saved = true;
    }
    return true;
}

std::array<QCheckBox*, PanelCount> TMainForm::ScreenOrderBoxes() const
{
    return {AppRes, Eta, HalfLife, DecayRate, OffSet, Etaes};
}

// The open commands leave only R1 to follow AppRes.
void TMainForm::DisableParamItems()
{
    for (QAction* item : {I1, E1, T1, D1, R2}) item->setEnabled(false);
}

// Every way an open fails ends here: no file is loaded, nothing is left to
// save (so no later command writes into the file that failed), and no
// control names either file.
void TMainForm::FailedOpen()
{
    State.Records.clear();
    State.StationTexts.clear();
    State.ReadAs = TFileFormat::Unknown;
    State.LeftOut.Clear();
    State.DataLoaded = false;
    State.Saved = true;
    figure->DiscardPanels();
    ClearFigure();
    for (QCheckBox* box : ScreenOrderBoxes()) box->setChecked(false);
    DisableParamItems();
    for (QCheckBox* box : ScreenOrderBoxes()) box->setEnabled(false);
    S1->setEnabled(false);
    State.Profiles->Clear();
    State.Configs->Clear();
    State.ConfigName.clear();
    State.Stations->Clear();
    StatusPanels[1]->setText(Q(WelcomeText));
    ClearDraggedValue();
    // Nothing is left to smooth: the modes and their hint are as at start.
    spbSmooth->setChecked(false);
    mnSmooth->setChecked(false);
    mnCorrect->setChecked(false);
    N12->menuAction()->setEnabled(false);
    N13->setEnabled(false);
    StatusPanels[2]->setText(Q(StartHint));
}

void TMainForm::Load(void (*reader)(TSurveyState&))
{
    // A box that the load shows is a window of its own and takes its input.
    const TInputGate gate([this](const QWidget& widget) { return widget.window() == this; });
    // Input that reached the queue after the reader's last look at it was
    // still pressed during the load: it is dropped here, before the gate opens.
    const auto dropLateInput = [] { ProcessMessages(); };
    try {
        reader(State);
    } catch (...) {
        dropLateInput();
        // A number that is not one or a read the system failed: what was
        // read is not the file. The guard shows why.
        FailedOpen();
        throw;
    }
    dropLateInput();
    if (!State.DataLoaded) FailedOpen();
}

void TMainForm::N3Click()
{
    EndDrag();
    if (!SaveFirstIfWanted(TMsgOwner::MainWindow)) return;
    const std::optional<std::string> chosen = Interaction().OpenFileDialog(
        {"打开数据文件...", "Dat格式剖面或测深数据文件(*.dat)|*.dat", OpenDialogInitialDir, "", ""});
    if (chosen) {
        // Cleared only once a file is chosen: a cancelled dialog leaves the
        // open file loaded, drawable and guarded by the close query.
        State.DataLoaded = false;
        State.FileName = *chosen;
        ConfigFromFolder(State);
        State.Configs->SetItemIndex(0);
        State.ConfigName = State.Configs->Text();
        State.Profiles->Clear();
        State.Profiles->Add(ChangeFileExt(ExtractFileName(State.FileName), ""));
        State.Profiles->SetItemIndex(0);
        State.Stations->Clear();
        State.Stations->SetItemIndex(0);
        const int code = ClassifyArrayType(State.ConfigName);
        State.IsSounding = code == 1 || code == 2 || code == 8 || code == 9;
        Load(LoadDatFile);
        if (!State.DataLoaded) return;
        for (QCheckBox* box : ScreenOrderBoxes())
            if (box->isChecked()) box->setChecked(false);
        DisableParamItems();
        for (QCheckBox* box : ScreenOrderBoxes()) box->setEnabled(true);
        BuildFigure();
        FileLoaded();
    }
    S1->setEnabled(!State.Saved);
    ProcessMessages();
}

void TMainForm::N4Click()
{
    EndDrag();
    if (!SaveFirstIfWanted(TMsgOwner::None)) return;
    const std::optional<std::string> chosen = Interaction().OpenFileDialog(
        {"打开测深数据文件", "Z6电阻率测深数据文件(*.ves)|*.ves", OpenDialogInitialDir, "", ""});
    if (!chosen) return;
    State.DataLoaded = false;
    State.FileName = *chosen;
    // The collection reader gives up silently on a file it cannot open; say
    // so here, in the words the table readers use.
    if (const std::string why = TTextFileReader::WhyNotReadable(State.FileName); !why.empty())
        ShowMessage(CannotOpenMessage(State.FileName, why));
    Load(LoadVesFile);
    if (!State.DataLoaded) return;
    S1->setEnabled(!State.Saved);
    State.Profiles->Clear();
    State.Profiles->Add(ChangeFileExt(ExtractFileName(State.FileName), ""));
    State.Profiles->SetItemIndex(0);
    State.Configs->Clear();
    State.Configs->Add("四极垂向电测深");
    State.Configs->SetItemIndex(0);
    State.ConfigName = State.Configs->Text();
    State.ConfigCode = 1;
    State.Stations->Clear();
    for (const ::data& record : State.Records) State.Stations->Add(record.Labels.empty() ? "" : record.Labels[0]);
    State.Stations->SetItemIndex(0);
    State.IsSounding = true;
    Stations->setEnabled(true);
    AppRes->setEnabled(true);
    for (QCheckBox* box : {Eta, Etaes, HalfLife, OffSet, DecayRate}) box->setEnabled(false);
    for (QCheckBox* box : {AppRes, Eta, Etaes, HalfLife, OffSet, DecayRate}) box->setChecked(false);
    DisableParamItems();
    SortStationRows(State);
    BuildFigure();
    FileLoaded();
}

void TMainForm::FileLoaded()
{
    State.Saved = true;
    S1->setEnabled(false);
    ClearDraggedValue();
}

void TMainForm::acSaveExecute()
{
    // Only a file that loaded may be written.
    if (!State.DataLoaded) return;
    if (!SaveResults(State)) return;
    State.Saved = true;
    S1->setEnabled(false);
}

void TMainForm::acExitExecute() { close(); }

bool TMainForm::FormCloseQuery()
{
    if (!State.DataLoaded || State.Saved) return true;
    switch (MessageBoxA(TMsgOwner::MainWindow, "是否保存您的处理结果？", "提示", MB_YESNOCANCEL | MB_ICONWARNING)) {
    case IDYES:
        // After a failed save the window stays, so the results are not lost.
        return SaveResults(State);
    case IDNO:
        return true;
    default:
        return false;
    }
}

void TMainForm::closeEvent(QCloseEvent* event)
{
    // An exception in the query (a failed conversion while saving) keeps the
    // window open: the user sees the error and can choose again.
    bool mayClose = false;
    Guarded([&] { mayClose = FormCloseQuery(); });
    if (mayClose)
        event->accept();
    else
        event->ignore();
}

// ---------------------------------------------------------------- selection

void TMainForm::StationsChange()
{
    EndDrag();
    ClearDraggedValue();
    for (QCheckBox* box : {AppRes, Etaes, HalfLife, DecayRate, OffSet, Eta}) box->setChecked(false);
    SortStationRows(State);
    BuildFigure();
}

void TMainForm::AppResClick()
{
    SyncCommandStates();
    DrawFigure();
}

void TMainForm::SyncCommandStates()
{
    R1->setChecked(AppRes->isChecked());
    I1->setChecked(Etaes->isChecked());
    E1->setChecked(Eta->isChecked());
    T1->setChecked(HalfLife->isChecked());
    D1->setChecked(DecayRate->isChecked());
    R2->setChecked(OffSet->isChecked());

    const bool anyTicked = AppRes->isChecked() || Etaes->isChecked() || Eta->isChecked() ||
                           HalfLife->isChecked() || DecayRate->isChecked() || OffSet->isChecked();
    mnSmooth->setEnabled(anyTicked);
    mnCorrect->setEnabled(AppRes->isChecked());
    spbSmooth->setEnabled(mnSmooth->isEnabled());
    spbCorrect->setEnabled(AppRes->isChecked());
    BitBtn3->setEnabled(mnSmooth->isEnabled());
    BitBtn4->setEnabled(mnSmooth->isEnabled());
    for (QAction* item : {R1, I1, E1, T1, D1, R2}) item->setEnabled(item->isChecked());
    N15->setEnabled(BitBtn4->isEnabled());
    N7->setEnabled(BitBtn4->isEnabled());
}

void TMainForm::ParamMenuClick(QAction* item, QCheckBox* box)
{
    item->setChecked(!item->isChecked());
    box->setChecked(item->isChecked());
    DrawFigure();
}

void TMainForm::R1Click() { ParamMenuClick(R1, AppRes); }
void TMainForm::I1Click() { ParamMenuClick(I1, Etaes); }
void TMainForm::T1Click() { ParamMenuClick(T1, HalfLife); }
void TMainForm::D1Click() { ParamMenuClick(D1, DecayRate); }
void TMainForm::R2Click() { ParamMenuClick(R2, OffSet); }
void TMainForm::E1Click() { ParamMenuClick(E1, Eta); }

void TMainForm::spbSmoothClick()
{
    const bool smoothing = spbSmooth->isChecked();
    const bool correcting = spbCorrect->isChecked();  // never down: the button has no group
    N12->menuAction()->setEnabled(smoothing);
    N13->setEnabled(correcting);
    mnSmooth->setChecked(smoothing);
    mnCorrect->setChecked(correcting);
    State.StatusBar->SetPanelText(2, smoothing ? SmoothingHint : CorrectionHint);
}

void TMainForm::ClearDraggedValue()
{
    if (!shownDragValue.empty() && State.StatusBar->PanelText(2) == shownDragValue)
        State.StatusBar->SetPanelText(2, spbSmooth->isChecked() ? SmoothingHint : StartHint);
    shownDragValue.clear();
}

void TMainForm::mnSmoothClick()
{
    mnSmooth->setChecked(!mnSmooth->isChecked());
    if (mnCorrect->isChecked()) mnCorrect->setChecked(false);
    spbSmooth->setChecked(mnSmooth->isChecked());
    N13->setEnabled(spbCorrect->isChecked());
    N12->menuAction()->setEnabled(spbSmooth->isChecked());
}

void TMainForm::mnCorrectClick()
{
    mnCorrect->setChecked(!mnCorrect->isChecked());
    if (mnSmooth->isChecked()) mnSmooth->setChecked(!mnCorrect->isChecked());
    // The correction button cannot stay down: it has no group.
    N13->setEnabled(spbCorrect->isChecked());
    N12->menuAction()->setEnabled(spbSmooth->isChecked());
}

void TMainForm::acSmoothExecute() {}
