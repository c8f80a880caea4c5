#include "Xy.h"

#include "EntryCheck.h"

#include "platform/Gbk.h"
#include "platform/Interaction.h"
#include "platform/SysUtils.h"
#include "platform/TextFileWriter.h"
#include "survey/SplitFields.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QStyle>
#include <QStyledItemDelegate>
#include <QSpinBox>
#include <QTableWidget>
#include <QVBoxLayout>

#include <array>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <vector>

TChangeXY* ChangeXY = nullptr;

namespace {

QString Q(const char* text) { return QString::fromUtf8(text); }

constexpr int DesignColumns = 4;
constexpr int DesignRows = 5;
constexpr const char* PosHeader = "x      y      SN";

using TPointRow = std::array<std::string, 3>;

// The point rows of a .pos file: every line whose first two fields are
// numbers, whatever its length and line end (LF, CR LF or a lone CR); other
// lines are skipped. False, with the system's reason, when the file cannot
// be read.
bool ReadPointFile(const std::string& path, std::vector<TPointRow>& rows, std::string& reason)
{
    std::string bytes;
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (!file) {
        reason = std::strerror(errno);
        return false;
    }
    char buffer[65536];
    size_t got = 0;
    while ((got = std::fread(buffer, 1, sizeof buffer, file)) > 0) bytes.append(buffer, got);
    const bool failed = std::ferror(file);
    if (failed) reason = std::strerror(errno);
    std::fclose(file);
    if (failed) return false;
    std::vector<std::string> fields;
    size_t start = 0;
    while (start < bytes.size()) {
        // GBK never uses CR or LF inside a character; the empty line between
        // the two bytes of a CR LF is skipped like any empty line.
        size_t end = bytes.find_first_of("\r\n", start);
        if (end == std::string::npos) end = bytes.size();
        const std::string_view line(bytes.data() + start, end - start);
        start = end + 1;
        SplitFields(GbkToUtf8(line), fields);
        if (fields.size() < 2 || !IsFloatText(fields[0]) || !IsFloatText(fields[1])) continue;
        rows.push_back({fields[0], fields[1], fields.size() > 2 ? fields[2] : std::string()});
    }
    return true;
}

// A grid cell holds one line, cut at its edge, with the narrow margin of a
// string grid, so that a title of four Chinese characters fits 50 pixels.
class TGridCellDelegate final : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        QStyleOptionViewItem cell(option);
        initStyleOption(&cell, index);
        const QString text = cell.text;
        cell.text.clear();
        const QStyle* style = cell.widget ? cell.widget->style() : QApplication::style();
        style->drawControl(QStyle::CE_ItemViewItem, &cell, painter, cell.widget);
        painter->save();
        painter->setPen(cell.palette.color(cell.state & QStyle::State_Selected ? QPalette::HighlightedText
                                                                                : QPalette::Text));
        painter->setClipRect(cell.rect);
        painter->drawText(cell.rect.adjusted(2, 0, -1, 0), Qt::AlignLeft | Qt::AlignVCenter, text);
        painter->restore();
    }
};

void MarkFixed(QTableWidgetItem* item)
{
    item->setFlags(item->flags() & ~Qt::ItemIsEditable);
    item->setBackground(QPalette().button());
}

} // namespace

TChangeXY::TChangeXY(QWidget* owner) : QDialog(owner)
{
    setWindowTitle(Q("修改点位"));
    setFixedSize(403, 359);

    TST = new QLabel(Q("点位"), this);
    StringGrid1 = new QTableWidget(this);
    StringGrid1->setColumnCount(DesignColumns);
    StringGrid1->horizontalHeader()->hide();
    StringGrid1->verticalHeader()->hide();
    StringGrid1->horizontalHeader()->setDefaultSectionSize(50);
    StringGrid1->verticalHeader()->setDefaultSectionSize(20);
    StringGrid1->setSelectionMode(QAbstractItemView::ContiguousSelection);
    StringGrid1->setItemDelegate(new TGridCellDelegate(StringGrid1));
    SetRowCount(DesignRows);

    Button1 = new QPushButton(Q("调入数据"), this);
    Button2 = new QPushButton(Q("保存点位"), this);
    BitBtn1 = new QPushButton(style()->standardIcon(QStyle::SP_DialogOkButton), Q("确定"), this);
    BitBtn2 = new QPushButton(style()->standardIcon(QStyle::SP_DialogCancelButton), Q("取消"), this);
    BitBtn1->setDefault(true);
    PST = new QLabel(Q("每点号代表"), this);
    pEdit = new QLineEdit(Q("10"), this);
    mST = new QLabel(Q("m"), this);
    RESET = new QPushButton(Q("重置数据"), this);
    TNST = new QLabel(Q("地形点数"), this);
    TN = new QSpinBox(this);
    TN->setRange(3, 30);
    TN->setValue(3);
    TNEDIT = TN->findChild<QLineEdit*>();
    for (QWidget* hidden : std::initializer_list<QWidget*>{PST, pEdit, mST, RESET, TNST, TN}) hidden->hide();

    connect(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
    connect(Button2, &QPushButton::clicked, this, [this] { Button2Click(); });
    connect(BitBtn1, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
    connect(BitBtn2, &QPushButton::clicked, this, &QDialog::reject);
    connect(RESET, &QPushButton::clicked, this, [this] { RESETClick(); });

    auto* left = new QVBoxLayout;
    left->addWidget(TST);
    left->addWidget(StringGrid1, 1);
    auto* spacing = new QHBoxLayout;
    spacing->addWidget(PST);
    spacing->addWidget(pEdit);
    spacing->addWidget(mST);
    auto* points = new QHBoxLayout;
    points->addWidget(TNST);
    points->addWidget(TN);
    auto* right = new QVBoxLayout;
    right->addSpacing(TST->sizeHint().height());
    right->addWidget(Button1);
    right->addWidget(Button2);
    right->addSpacing(12);
    right->addLayout(spacing);
    right->addLayout(points);
    right->addWidget(RESET);
    right->addStretch();
    right->addWidget(BitBtn1);
    right->addWidget(BitBtn2);
    // The table shows its four 50-pixel columns in full; the buttons take
    // the rest of the 403 pixels.
    StringGrid1->setMinimumWidth(DesignColumns * 50 + 2 * StringGrid1->frameWidth() +
                                 StringGrid1->style()->pixelMetric(QStyle::PM_ScrollBarExtent) + 2);
    auto* buttons = new QWidget(this);
    buttons->setLayout(right);
    right->setContentsMargins(0, 0, 0, 0);
    auto* layout = new QHBoxLayout(this);
    layout->addLayout(left);
    layout->addWidget(buttons, 1);

    FormCreate();
}

std::string TChangeXY::Cell(int col, int row) const
{
    const QTableWidgetItem* item = StringGrid1->item(row, col);
    return item ? item->text().toStdString() : std::string();
}

void TChangeXY::SetCell(int col, int row, const std::string& text)
{
    QTableWidgetItem* item = StringGrid1->item(row, col);
    if (!item) {
        item = new QTableWidgetItem;
        if (row == 0 || col == 0) MarkFixed(item);
        StringGrid1->setItem(row, col, item);
    }
    item->setText(QString::fromStdString(text));
}

int TChangeXY::RowCount() const { return StringGrid1->rowCount(); }

void TChangeXY::SetRowCount(int count)
{
    const int before = StringGrid1->rowCount();
    StringGrid1->setRowCount(count);
    // The title row and the number column are not edited by the user.
    for (int row = before; row < count; ++row)
        for (int col = 0; col < DesignColumns; ++col)
            if (row == 0 || col == 0) SetCell(col, row, "");
}

void TChangeXY::FormCreate()
{
    const char* titles[DesignColumns] = {"序号", "x", "y", "块号"};
    for (int col = 0; col < DesignColumns; ++col) SetCell(col, 0, titles[col]);
    TN->setValue(RowCount() - 1);
}

void TChangeXY::Button1Click()
{
    const std::optional<std::string> chosen =
        Interaction().OpenFileDialog({"", "点位文件(*.pos)|*.pos", PointFileFolder, "", ""});
    if (!chosen) return;
    // A file that gives no point leaves the table as it was, and says so.
    std::vector<TPointRow> rows;
    std::string reason;
    if (!ReadPointFile(*chosen, rows, reason)) {
        ShowMessage("无法读取点位文件: " + *chosen + "\n" + reason);
        return;
    }
    if (rows.empty()) {
        ShowMessage("点位文件中没有地形点数据: " + *chosen);
        return;
    }
    SetRowCount(static_cast<int>(rows.size()) + 1);
    for (size_t i = 0; i < rows.size(); ++i) {
        const int row = static_cast<int>(i) + 1;
        SetCell(0, row, IntToStr(row));
        for (int col = 1; col <= 3; ++col) SetCell(col, row, rows[i][static_cast<size_t>(col - 1)]);
    }
    StringGrid1->viewport()->update();
}

void TChangeXY::Button2Click()
{
    // The dialog would ask about the name typed; the question belongs to the
    // .pos written, so it is asked here.
    TFileDialogOptions options{"", "保存点位文件(*.pos)|*.pos", PointFileFolder.empty() ? "." : PointFileFolder, "", ""};
    options.ConfirmOverwrite = false;
    const std::optional<std::string> chosen = Interaction().SaveFileDialog(options);
    if (!chosen) return;
    const std::string name = ChangeFileExt(*chosen, ".pos");
    std::error_code error;
    // A folder of that name cannot be replaced: the write fails and says so.
    if (std::filesystem::exists(name, error) && !std::filesystem::is_directory(name, error) &&
        MessageBoxA(TMsgOwner::MainWindow, "点位文件已存在: " + name + "\n是否替换?", "提示",
                    MB_YESNO | MB_ICONQUESTION) != IDYES)
        return;
    // The old file stays as it was unless every line was written.
    TTextFileWriter writer;
    const auto failed = [&writer, &name] {
        const std::string reason = writer.ErrorText();
        if (writer.Damaged())
            ShowMessage("保存文件失败！\n点位文件已被部分改写，现已损坏:\n" + name +
                        "\n表中的点位仍未保存。排除故障后请再次保存，以写出完整的文件。\n" + reason);
        else
            ShowMessage(reason.empty() ? std::string("保存文件失败！") : "保存文件失败！\n" + reason);
    };
    if (!writer.Open(name)) {
        failed();
        return;
    }
    writer.WriteLine(PosHeader);
    for (int row = 1; row < RowCount(); ++row)
        writer.WriteLine(Cell(1, row) + " " + Cell(2, row) + " " + Cell(3, row) + " ");
    if (!writer.Commit()) failed();
}

void TChangeXY::BitBtn1Click()
{
    for (int row = 1; row < RowCount(); ++row)
        if (!IsFloatText(Cell(1, row)) || !IsFloatText(Cell(2, row))) {
            ShowMessage("第" + IntToStr(row) + "行数据错误！\n请检查数据。");
            return;
        }
    if (!IsSpacingText(pEdit)) {
        ShowMessage("输入的点号距离比例非法，请重新输入！");
        return;
    }
    // Three points make the first slope break; fewer correct nothing.
    if (RowCount() - 1 < 3) {
        ShowMessage("地形点不足3个，无法进行地形改正！\n请检查数据。");
        return;
    }
    accept();
}

void TChangeXY::RESETClick()
{
    SetRowCount(TN->value() + 1);
    for (int row = 1; row < RowCount(); ++row)
        for (int col = 1; col <= 3; ++col) SetCell(col, row, "");
}
