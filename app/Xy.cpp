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
#include <fstream>
#include <iterator>
#include <vector>

TChangeXY* ChangeXY = nullptr;

namespace {

QString Q(const char* text) { return QString::fromUtf8(text); }

constexpr int DesignColumns = 4;
constexpr int DesignRows = 5;
constexpr const char* PosHeader = "x      y      SN";

using TPointRow = std::array<std::string, 3>;

// The point rows of a .pos file: every line whose first two fields are
// numbers, whatever its length and line end; other lines are skipped.
// False when the file cannot be read.
bool ReadPointFile(const std::string& path, std::vector<TPointRow>& rows)
{
    std::ifstream file(path, std::ios::binary);
    if (!file) return false;
    const std::string bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    if (file.bad()) return false;
    std::vector<std::string> fields;
    size_t start = 0;
    while (start < bytes.size()) {
        size_t end = bytes.find('\n', start);
        if (end == std::string::npos) end = bytes.size();
        std::string_view line(bytes.data() + start, end - start);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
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
    const std::optional<std::string> chosen = Interaction().OpenFileDialog({"", "点位文件(*.pos)|*.pos", "", "", ""});
    if (!chosen) return;
    std::vector<TPointRow> rows;
    if (!ReadPointFile(*chosen, rows)) return;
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
    const std::optional<std::string> chosen =
        Interaction().SaveFileDialog({"", "保存点位文件(*.pos)|*.pos", ".", "", ""});
    if (!chosen) return;
    // The old file stays as it was unless every line was written.
    TTextFileWriter writer;
    if (!writer.Open(ChangeFileExt(*chosen, ".pos"))) {
        ShowMessage("保存文件失败！");
        return;
    }
    writer.WriteLine(PosHeader);
    for (int row = 1; row < RowCount(); ++row)
        writer.WriteLine(Cell(1, row) + " " + Cell(2, row) + " " + Cell(3, row) + " ");
    if (!writer.Commit()) ShowMessage("保存文件失败！");
}

void TChangeXY::BitBtn1Click()
{
    for (int row = 1; row < RowCount(); ++row)
        if (!IsFloatText(Cell(1, row)) || !IsFloatText(Cell(2, row))) {
            ShowMessage("第" + IntToStr(row) + "行数据错误！\n请检查数据。");
            return;
        }
    if (!IsFloatText(pEdit)) {
        ShowMessage("输入的点号距离比例非法，请重新输入！");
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
