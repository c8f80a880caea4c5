/*
 * Builds the gradient-array geometry dialog: six line edits in one group box, laid out as two
 * columns of label, edit and unit, with OK and Cancel below. Cancel rejects at once; OK runs
 * BitBtn1Click, which walks a fixed table of checks, shows the first failure's message and keeps
 * the dialog open, and accepts only when every row passes.
 */
#include "Ztdx.h"

#include "EntryCheck.h"

#include "platform/Interaction.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

#include <cmath>
#include <functional>

// Null until main creates the dialog with the main window as its owner; main sets it back to null
// once the event loop ends.
TSetZTPos* SetZTPos = nullptr;

namespace {

QString Q(const char* text) { return QString::fromUtf8(text); }

} // namespace

TSetZTPos::TSetZTPos(QWidget* owner) : QDialog(owner)
{
    setWindowTitle(Q("修改点位"));
    setFixedSize(403, 235);

    GroupBox1 = new QGroupBox(Q("装置信息"), this);
    auto* grid = new QGridLayout(GroupBox1);
    auto label = [this](const char* text) { return new QLabel(Q(text), GroupBox1); };
    // Every edit starts at 10, so pressing OK on an untouched dialog stops at the B check: a = 10
    // and b = 10 fail b > a.
    auto edit = [this] { return new QLineEdit(Q("10"), GroupBox1); };
    // Two columns of entries: label, edit, unit.
    auto place = [grid](int row, int column, QLabel* caption, QLineEdit* entry, QLabel* unit) {
        caption->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        caption->setBuddy(entry);
        grid->addWidget(caption, row, column * 3);
        grid->addWidget(entry, row, column * 3 + 1);
        // The A and main-line entries pass no unit, so their third grid cell stays empty.
        if (unit) grid->addWidget(unit, row, column * 3 + 2);
    };
    StaticText2 = label("A极点号");
    Edit1 = edit();
    StaticText3 = label("B极点号");
    Edit3 = edit();
    StaticText9 = label("m");
    StaticText4 = label("主剖面号");
    Edit2 = edit();
    StaticText5 = label("每线号代表");
    Edit4 = edit();
    StaticText8 = label("m");
    StaticText6 = label("MN长度");
    Edit5 = edit();
    StaticText7 = label("m");
    PST = label("每点号代表");
    pEdit = edit();
    mST = label("m");
    place(0, 0, StaticText2, Edit1, nullptr);
    place(0, 1, StaticText3, Edit3, StaticText9);
    place(1, 0, StaticText4, Edit2, nullptr);
    place(1, 1, StaticText5, Edit4, StaticText8);
    place(2, 0, StaticText6, Edit5, StaticText7);
    place(2, 1, PST, pEdit, mST);

    BitBtn1 = new QPushButton(style()->standardIcon(QStyle::SP_DialogOkButton), Q("确定"), this);
    BitBtn2 = new QPushButton(style()->standardIcon(QStyle::SP_DialogCancelButton), Q("取消"), this);
    // As the default button, Enter in any edit presses OK and runs the same checks.
    BitBtn1->setDefault(true);
    connect(BitBtn1, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
    connect(BitBtn2, &QPushButton::clicked, this, &QDialog::reject);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(BitBtn1);
    buttons->addWidget(BitBtn2);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(GroupBox1);
    layout->addStretch();
    layout->addLayout(buttons);
}

void TSetZTPos::BitBtn1Click()
{
    // The two spacings scale every position: zero or below places nothing.
    // B must lie beyond A and MN must have a length, or the library returns
    // factors that look sound but are not; both are compared as the floats
    // the command stores. A value too large for a float is left to the
    // command, whose refusal names it as the overflow it is.
    const auto stored = [](const QLineEdit* edit) { return static_cast<float>(StrToFloat(edit->text().toStdString())); };
    // Infinite or NaN floats pass here, so the command can report them as overflow; for example, a
    // = 2 and b = 5 pass, while a = 5 and b = 2 fail.
    const auto beyondA = [&] {
        const float a = stored(Edit1), b = stored(Edit3);
        return !std::isfinite(a) || !std::isfinite(b) || b > a;
    };
    const auto hasLength = [&] { return stored(Edit5) > 0; };
    // The rows run in array order, not screen order, so the metres-per-point edit is checked
    // first.
    const struct {
        QLineEdit* edit;
        bool spacing;
        const char* message;
        std::function<bool()> sound;
        const char* unsound;
    } checks[] = {
        {pEdit, true, "输入的点号距离比例非法，请重新输入！", {}, nullptr},
        {Edit1, false, "输入的A极点号不是有效的数字，请重新输入！", {}, nullptr},
        {Edit2, false, "输入的主剖面编号不是有效的数字，请重新输入！", {}, nullptr},
        {Edit3, false, "输入的B极点号不是有效的数字，请重新输入！", beyondA, "B极点号须大于A极点号，请重新输入！"},
        {Edit4, true, "输入的线号距离比例非法，请重新输入！", {}, nullptr},
        {Edit5, false, "输入的MN长度不是有效的数字，请重新输入！", hasLength, "MN长度须大于0，请重新输入！"},
    };
    // Edit1's row comes before Edit3's, so beyondA converts A only after IsFloatText has passed
    // it. A later conversion therefore never meets the text it would raise EConvertError on.
    for (const auto& check : checks) {
        if (check.spacing ? !IsSpacingText(check.edit) : !IsFloatText(check.edit)) {
            ShowMessage(check.message);
            return;
        }
        if (check.sound && !check.sound()) {
            ShowMessage(check.unsound);
            return;
        }
    }
    // Reached only after all six rows pass both their form check and any soundness check.
    accept();
}
