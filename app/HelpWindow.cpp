#include "HelpWindow.h"

#include <QAbstractTextDocumentLayout>
#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QScrollBar>
#include <QSplitter>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextDocument>
#include <QVBoxLayout>

namespace {

QString Q(const char* text) { return QString::fromUtf8(text); }

constexpr int PositionRole = Qt::UserRole;

} // namespace

THelpWindow::THelpWindow(QWidget* owner) : QWidget(owner, Qt::Window)
{
    setWindowTitle(Q("使用方法"));
    resize(820, 600);

    auto* splitter = new QSplitter(this);
    auto* contentsPane = new QWidget(splitter);
    auto* contentsLayout = new QVBoxLayout(contentsPane);
    contentsLayout->setContentsMargins(4, 4, 0, 4);
    contentsLayout->addWidget(new QLabel(Q("目录"), contentsPane));
    Contents = new QListWidget(contentsPane);
    contentsLayout->addWidget(Contents);
    Browser = new QTextBrowser(splitter);
    Browser->setOpenExternalLinks(false);
    splitter->setStretchFactor(0, 0);
    splitter->setStretchFactor(1, 1);
    splitter->setSizes({220, 600});
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(splitter);

    // Over the middle of the main window, wherever the desktop puts new windows.
    if (owner) move(owner->geometry().center() - rect().center());

    connect(Contents, &QListWidget::currentRowChanged, this, [this](int row) { ShowTopic(row); });
}

bool THelpWindow::Open(const std::string& path)
{
    QFile file(QString::fromStdString(path));
    if (!file.open(QIODevice::ReadOnly)) return false;
    const QString html = QString::fromUtf8(file.readAll());

    // Pictures of the manual are looked up beside it.
    Browser->setSearchPaths({QFileInfo(file).absolutePath()});
    Browser->setHtml(html);
    if (!Browser->documentTitle().isEmpty()) setWindowTitle(Browser->documentTitle());

    const QSignalBlocker quiet(Contents);
    Contents->clear();
    const QTextDocument* document = Browser->document();
    for (QTextBlock block = document->begin(); block.isValid(); block = block.next()) {
        const int level = block.blockFormat().headingLevel();
        if (level == 0 || block.text().trimmed().isEmpty()) continue;
        auto* item = new QListWidgetItem(QString(2 * (level - 1), ' ') + block.text().trimmed(), Contents);
        item->setData(PositionRole, block.position());
    }
    return true;
}

void THelpWindow::ShowTopic(int row)
{
    const QListWidgetItem* item = Contents->item(row);
    if (!item) return;
    const QTextBlock block = Browser->document()->findBlock(item->data(PositionRole).toInt());
    const QRectF box = Browser->document()->documentLayout()->blockBoundingRect(block);
    Browser->verticalScrollBar()->setValue(static_cast<int>(box.top()));
}
