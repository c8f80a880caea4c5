/*
 * Edits every setting of one axis in a four-tab dialog. The constructor builds the tabs first,
 * then connects the buttons and checkboxes they created, then records the limit texts. EditAxis
 * runs a cycle: FillFrom copies the axis into the controls, the dialog runs modally, and CopyTo
 * writes the controls back only on OK. The two font dialogs carry two dynamic properties. These
 * let FontHeight tell an untouched size from a new one, so the axis keeps the sign of its font
 * height. While the dialog is up, SetAxis points at it.
 */
#include "Axisset.h"

#include "plot/AxisEditor.h"
#include "plot/TAxis.h"

#include "platform/Interaction.h"
#include "platform/SysUtils.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFontDialog>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QStyle>
#include <QTabWidget>
#include <QVBoxLayout>

#include <cmath>
#include <memory>

// EditAxis sets this for the length of one modal run and clears it afterwards.
TSetAxis* SetAxis = nullptr;

namespace {

QString Q(const char* text) { return QString::fromUtf8(text); }
QString Q(const std::string& text) { return QString::fromStdString(text); }

// The order is the one the combo boxes show. CopyTo stores the chosen index plus one, so "向左"
// (index 2) becomes TickDir 3.
const char* const TickDirections[] = {"向上", "向右", "向左", "向下"};

// The dialog's properties that remember how a font height was filled.
const char* const FilledHeight = "ohmplotFilledHeight";
const char* const FilledPixels = "ohmplotFilledPixels";

// The range is set before the value, so setValue clamps the starting position into the range.
QSpinBox* UpDown(QWidget* parent, const char* name, int min, int max, int step = 1, int position = 0)
{
    auto* box = new QSpinBox(parent);
    box->setObjectName(Q(name));
    box->setRange(min, max);
    box->setSingleStep(step);
    box->setValue(position);
    return box;
}

QComboBox* DirectionBox(QWidget* parent)
{
    auto* box = new QComboBox(parent);
    for (const char* item : TickDirections) box->addItem(Q(item));
    return box;
}

// The dialog's size in pixels; a user's choice there comes in points.
int ShownPixels(const QFontDialog& dialog)
{
    // A font sized in points is converted at the dialog's vertical DPI, rounded. For example, 9 pt
    // at 96 dpi gives 9 × 96 / 72 = 12 pixels.
    const QFont font = dialog.currentFont();
    if (font.pixelSize() > 0) return font.pixelSize();
    return static_cast<int>(std::lround(font.pointSizeF() * dialog.logicalDpiY() / 72.0));
}

} // namespace

TSetAxis::TSetAxis(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(Q("设置坐标轴"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                   Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);

    // The tab builders create TitleFont, LabelFont, bLimitMin and bLimitMax. They must run before
    // the connect calls below, which would otherwise be given null senders.
    PageControl1 = new QTabWidget(this);
    CreateBasicTab();
    CreateTickTab();
    CreateLabelTab();
    CreateAxisTab();

    BitBtn1 = new QPushButton(style()->standardIcon(QStyle::SP_DialogOkButton), Q("确定"), this);
    BitBtn2 = new QPushButton(style()->standardIcon(QStyle::SP_DialogCancelButton), Q("取消"), this);
    Apply = new QPushButton(Q("应用(&A)"), this);
    BitBtn1->setDefault(true);
    connect(BitBtn1, &QPushButton::clicked, this, &QDialog::accept);
    connect(BitBtn2, &QPushButton::clicked, this, &QDialog::reject);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(BitBtn1);
    buttons->addWidget(BitBtn2);
    buttons->addWidget(Apply);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(PageControl1);
    layout->addLayout(buttons);
    // The dialog takes the layout's size hint and cannot be resized.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    TitleFontDialog = new QFontDialog(this);
    LabelFontDialog = new QFontDialog(this);
    for (QFontDialog* dialog : {TitleFontDialog, LabelFontDialog}) dialog->setOption(QFontDialog::DontUseNativeDialog);
    connect(TitleFont, &QPushButton::clicked, this, [this] { TitleFontClick(); });
    connect(LabelFont, &QPushButton::clicked, this, [this] { LabelFontClick(); });
    // toggled fires on both checking and unchecking. The handlers act only when the box becomes
    // checked.
    connect(bLimitMin, &QCheckBox::toggled, this, [this] { bLimitMinClick(); });
    connect(bLimitMax, &QCheckBox::toggled, this, [this] { bLimitMaxClick(); });

    FormCreate();
}

void TSetAxis::CreateBasicTab()
{
    TabSheet1 = new QWidget;
    PageControl1->addTab(TabSheet1, Q("基本属性"));

    GroupBox1 = new QGroupBox(Q("轴名"), TabSheet1);
    AxisTitle = new QPlainTextEdit(Q("AxisTitle"), GroupBox1);
    AxisTitle->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    AxisTitle->setFixedHeight(60);
    TitleFont = new QPushButton(Q("字体"), GroupBox1);
    TitleAngle = UpDown(GroupBox1, "TitleAngle", -360, 360, 5);
    TitleToAxis = UpDown(GroupBox1, "TitleToAxis", -1000, 360);
    bShowTitle = new QCheckBox(Q("显示"), GroupBox1);
    auto* title = new QGridLayout(GroupBox1);
    title->addWidget(AxisTitle, 0, 0, 1, 4);
    title->addWidget(new QLabel(Q("角度:"), GroupBox1), 1, 0);
    title->addWidget(TitleAngle, 1, 1);
    title->addWidget(new QLabel(Q("到轴距离:"), GroupBox1), 1, 2);
    title->addWidget(TitleToAxis, 1, 3);
    title->addWidget(TitleFont, 2, 0);
    title->addWidget(bShowTitle, 2, 3);

    AxisWidth = UpDown(TabSheet1, "AxisWidth", 0, 360);
    AxisType = new QGroupBox(Q("轴类型"), TabSheet1);
    AxisTypeItems = new QButtonGroup(AxisType);
    auto* types = new QHBoxLayout(AxisType);
    // The button ids 0 and 1 follow the item order, and AxisTypeIndex returns them.
    for (int i = 0; const char* item : {"线性", "对数"}) {
        auto* button = new QRadioButton(Q(item), AxisType);
        AxisTypeItems->addButton(button, i++);
        types->addWidget(button);
    }
    // A group with nothing checked reports -1. CopyTo would read -1 as not 0, that is, as a log
    // axis, so item 0 is checked from the start.
    SetAxisTypeIndex(0);

    auto* width = new QHBoxLayout;
    width->addWidget(new QLabel(Q("轴线粗细:"), TabSheet1));
    width->addWidget(AxisWidth);
    width->addStretch();
    auto* layout = new QVBoxLayout(TabSheet1);
    layout->addWidget(GroupBox1);
    layout->addLayout(width);
    layout->addWidget(AxisType);
    layout->addStretch();
}

void TSetAxis::CreateTickTab()
{
    TabSheet2 = new QWidget;
    PageControl1->addTab(TabSheet2, Q("标        记"));

    // The group box, spin box and combo are handed back through the reference parameters into the
    // named members.
    auto tickGroup = [this](const char* caption, const char* lengthName, QGroupBox*& group, QSpinBox*& length,
                            QComboBox*& direction) {
        group = new QGroupBox(Q(caption), TabSheet2);
        length = UpDown(group, lengthName, -1000, 360);
        direction = DirectionBox(group);
        auto* form = new QFormLayout(group);
        form->addRow(Q("长度:"), length);
        form->addRow(Q("方向:"), direction);
    };
    tickGroup("小标记", "sTickLen", GroupBox2, sTickLen, sTickDir);
    tickGroup("大标记", "lTickLen", GroupBox3, lTickLen, lTickDir);
    sTickNum = UpDown(TabSheet2, "sTickNum", 0, 10);
    lTickNum = UpDown(TabSheet2, "lTickNum", 0, 50);
    bShowTick = new QCheckBox(Q("显示标记"), TabSheet2);

    auto* groups = new QHBoxLayout;
    groups->addWidget(GroupBox2);
    groups->addWidget(GroupBox3);
    auto* counts = new QFormLayout;
    counts->addRow(Q("大标记间小标记个数:"), sTickNum);
    counts->addRow(Q("大标记间隔个数:"), lTickNum);
    auto* layout = new QVBoxLayout(TabSheet2);
    layout->addLayout(groups);
    layout->addLayout(counts);
    layout->addWidget(bShowTick);
    layout->addStretch();
}

void TSetAxis::CreateLabelTab()
{
    TabSheet3 = new QWidget;
    PageControl1->addTab(TabSheet3, Q("标        注"));

    bShowLabel = new QCheckBox(Q("绘制标注"), TabSheet3);
    LabelToAxis = UpDown(TabSheet3, "LabelToAxis", -360, 360);
    LabelAngle = UpDown(TabSheet3, "LabelAngle", -360, 360, 5);
    LabelFont = new QPushButton(Q("字体"), TabSheet3);
    LabelFormat = new QLineEdit(Q("0.0"), TabSheet3);
    LabelFormat->setToolTip(Q("0 表示整数         0.0 表示一位小数     0.00两位小数"));
    auto* formatLabel = new QLabel(Q("标注格式"), TabSheet3);
    formatLabel->setToolTip(Q("标注格式例子: "));
    formatLabel->setBuddy(LabelFormat);

    auto* form = new QFormLayout;
    form->addRow(Q("到轴距离:"), LabelToAxis);
    form->addRow(Q("角度:"), LabelAngle);
    form->addRow(formatLabel, LabelFormat);
    auto* layout = new QVBoxLayout(TabSheet3);
    layout->addWidget(bShowLabel);
    layout->addLayout(form);
    layout->addWidget(LabelFont, 0, Qt::AlignLeft);
    layout->addStretch();
}

void TSetAxis::CreateAxisTab()
{
    TabSheet4 = new QWidget;
    PageControl1->addTab(TabSheet4, Q("坐 标 轴"));

    GroupBox4 = new QGroupBox(Q("坐标轴极限"), TabSheet4);
    bLimitMin = new QCheckBox(Q("最小值"), GroupBox4);
    bLimitMax = new QCheckBox(Q("最大值"), GroupBox4);
    LimitMin = new QLineEdit(Q("LimitMin"), GroupBox4);
    LimitMax = new QLineEdit(Q("LimitMin"), GroupBox4);
    auto* limits = new QGridLayout(GroupBox4);
    limits->addWidget(new QLabel(Q("自动设置"), GroupBox4), 0, 0);
    limits->addWidget(bLimitMin, 1, 0);
    limits->addWidget(LimitMin, 1, 1);
    limits->addWidget(bLimitMax, 2, 0);
    limits->addWidget(LimitMax, 2, 1);

    GroupBox5 = new QGroupBox(Q("长度与位置"), TabSheet4);
    // Value axes run upward, with a negative length: the range takes them
    // too, so that OK does not fold them to nothing.
    AxisLength = UpDown(GroupBox5, "AxisLength", -5000, 5000);
    X1 = UpDown(GroupBox5, "X1", -10000, 10000, 1, 5);
    Y1 = UpDown(GroupBox5, "Y1", -10000, 10000, 1, 5);
    auto* place = new QFormLayout(GroupBox5);
    place->addRow(Q("长度"), AxisLength);
    place->addRow(Q("X:"), X1);
    place->addRow(Q("Y:"), Y1);

    auto* layout = new QVBoxLayout(TabSheet4);
    layout->addWidget(GroupBox4);
    layout->addWidget(GroupBox5);
    layout->addStretch();
}

// This is -1 only when no button is checked, which the constructor prevents.
int TSetAxis::AxisTypeIndex() const { return AxisTypeItems->checkedId(); }

void TSetAxis::SetAxisTypeIndex(int index)
{
    // An index with no button, for example 2, is ignored, and the current choice stays.
    if (QAbstractButton* button = AxisTypeItems->button(index)) button->setChecked(true);
}

// For example, filled -16 shows 16 pixels. If the user leaves it, the result is -16. If the user
// picks 9 pt at 96 dpi (12 pixels), the result is -12. A filled +20 changed to 12 pixels gives
// +12. Without a prior SetFontHeight, both properties read 0, so any size comes back negative.
int32_t TSetAxis::FontHeight(const QFontDialog& dialog)
{
    const int32_t filled = dialog.property(FilledHeight).toInt();
    const int shown = ShownPixels(dialog);
    if (shown == dialog.property(FilledPixels).toInt()) return filled;
    // A new size keeps the kind of height the axis had; a default (0) one
    // becomes a character height, the size a font dialog speaks of.
    return filled > 0 ? shown : -shown;
}

void TSetAxis::SetFontHeight(QFontDialog& dialog, int32_t height)
{
    // A height of 0 leaves the dialog's current font. The properties still record 0 and the size
    // shown, so an untouched dialog returns 0.
    if (height != 0) {
        QFont font = dialog.currentFont();
        font.setPixelSize(std::abs(height));
        dialog.setCurrentFont(font);
    }
    dialog.setProperty(FilledHeight, height);
    dialog.setProperty(FilledPixels, ShownPixels(dialog));
}

void TSetAxis::FormCreate()
{
    // These are the texts the line edits were created with. FillFrom replaces them with the axis's
    // own.
    SavedMin = LimitMin->text().toStdString();
    SavedMax = LimitMax->text().toStdString();
}

void TSetAxis::TitleFontClick() { Interaction().ShowModal(*TitleFontDialog); }

void TSetAxis::LabelFontClick() { Interaction().ShowModal(*LabelFontDialog); }

void TSetAxis::bLimitMinClick()
{
    // Unchecking leaves whatever the user typed. Only checking puts the saved text back.
    if (bLimitMin->isChecked()) LimitMin->setText(Q(SavedMin));
}

void TSetAxis::bLimitMaxClick()
{
    if (bLimitMax->isChecked()) LimitMax->setText(Q(SavedMax));
}

void TSetAxis::FillFrom(const TAxis& axis)
{
    // Only a log axis changes the choice. A linear one relies on item 0 having been checked at
    // construction, since each call of EditAxis makes a new dialog.
    if (axis.LogScale) SetAxisTypeIndex(1);
    bShowLabel->setChecked(axis.ShowLabel);
    bShowTick->setChecked(axis.ShowTick);
    bShowTitle->setChecked(axis.ShowTitle);
    AxisTitle->setPlainText(Q(axis.Title));
    AxisWidth->setValue(axis.AxisWidth);
    sTickLen->setValue(axis.sTickLen);
    sTickNum->setValue(axis.sTickNum);
    lTickLen->setValue(axis.lTickLen);
    lTickNum->setValue(axis.lTickNum);
    LabelToAxis->setValue(axis.LabelToAxis);
    TitleToAxis->setValue(axis.TitleToAxis);
    SetFontHeight(*LabelFontDialog, axis.LabelFont.lfHeight);
    SetFontHeight(*TitleFontDialog, axis.TitleFont.lfHeight);
    // The font's lfOrientation is in tenths of a degree and integer division truncates, so 455
    // shows as 45.
    TitleAngle->setValue(axis.TitleFont.lfOrientation / 10);
    LabelAngle->setValue(axis.LabelFont.lfOrientation / 10);
    LabelFormat->setText(Q(axis.LabelFormat));
    LimitMin->setText(Q(FormatFloat("0.0", axis.LimitMin)));
    LimitMax->setText(Q(FormatFloat("0.0", axis.LimitMax)));
    X1->setValue(static_cast<int>(std::trunc(axis.X1)));
    Y1->setValue(static_cast<int>(std::trunc(axis.Y1)));
    // The length is signed and truncated toward zero: Y1 = 930 and Y2 = 630.7 give -299. Values
    // beyond ±5000 are clamped by the spin box.
    AxisLength->setValue(static_cast<int>(std::trunc(axis.Horizontal ? axis.X2 - axis.X1 : axis.Y2 - axis.Y1)));
    // Preselected by orientation: the axis keeps one tick direction, which
    // the dialog does not show.
    const int direction = axis.Horizontal ? 2 : 3;
    sTickDir->setCurrentIndex(direction);
    lTickDir->setCurrentIndex(direction);

    // The boxes put back what was shown here, not the design-time text that
    // the form took at creation and that no axis could take.
    SavedMin = LimitMin->text().toStdString();
    SavedMax = LimitMax->text().toStdString();
}

void TSetAxis::CopyTo(TAxis& axis) const
{
    // Both conversions come before any assignment, so a text that fails to convert throws while
    // the axis is still unchanged. The results are narrowed to float.
    const float limitMin = static_cast<float>(StrToFloat(LimitMin->text().toStdString()));
    const float limitMax = static_cast<float>(StrToFloat(LimitMax->text().toStdString()));

    axis.LogScale = AxisTypeIndex() != 0;
    axis.ShowLabel = bShowLabel->isChecked();
    axis.ShowTitle = bShowTitle->isChecked();
    axis.Title = AxisTitle->toPlainText().toStdString();
    axis.AxisWidth = AxisWidth->value();
    axis.ShowTick = bShowTick->isChecked();
    axis.sTickLen = sTickLen->value();
    axis.sTickNum = sTickNum->value();
    axis.lTickNum = lTickNum->value();
    axis.lTickLen = lTickLen->value();
    axis.LabelToAxis = LabelToAxis->value();
    axis.TitleToAxis = TitleToAxis->value();
    axis.LabelFormat = LabelFormat->text().toStdString();
    axis.LimitMin = limitMin;
    axis.LimitMax = limitMax;
    axis.X1 = static_cast<float>(X1->value());
    axis.Y1 = static_cast<float>(Y1->value());
    const int length = AxisLength->value();
    // The second end follows from the first end and the length. For example, X1 = 5 and length 300
    // give X2 = 305 with Y2 = Y1, while a vertical axis with Y1 = 930 and length -300 gets Y2 =
    // 630.
    if (axis.Horizontal) {
        axis.X2 = axis.X1 + static_cast<float>(length);
        axis.Y2 = axis.Y1;
    } else {
        axis.X2 = axis.X1;
        axis.Y2 = axis.Y1 + static_cast<float>(length);
    }
    // Only the large-tick combo sets TickDir; the choice in sTickDir is not written.
    axis.TickDir = lTickDir->currentIndex() + 1;
    axis.LabelFont.lfHeight = FontHeight(*LabelFontDialog);
    axis.TitleFont.lfHeight = FontHeight(*TitleFontDialog);
    // Angles go back in tenths of a degree, with escapement the negated orientation. For example,
    // 45 becomes lfOrientation 450 and lfEscapement -450.
    axis.TitleFont.lfOrientation = TitleAngle->value() * 10;
    axis.TitleFont.lfEscapement = -(TitleAngle->value() * 10);
    axis.LabelFont.lfOrientation = LabelAngle->value() * 10;
    axis.LabelFont.lfEscapement = -(LabelAngle->value() * 10);
}

void EditAxis(TAxis& axis)
{
    // The dialog has no owner and the unique_ptr deletes it when EditAxis returns.
    auto dialog = std::make_unique<TSetAxis>();
    SetAxis = dialog.get();
    // The guard is declared after the dialog, so it is destroyed first. SetAxis is cleared before
    // the dialog is deleted, even when CopyTo throws.
    struct TForget {
        ~TForget() { SetAxis = nullptr; }
    } forget;
    dialog->setWindowTitle(Q("设置图形坐标轴"));
    dialog->FillFrom(axis);
    if (Interaction().ShowModal(*dialog) == IDOK) dialog->CopyTo(axis);
}

// The plot layer's TAxis::Edit then opens this dialog through EditAxis.
void InstallAxisEditor() { SetAxisEditor(EditAxis); }
