#include "HelpWindow.h"

#include <QAbstractTextDocumentLayout>
#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QScreen>
#include <QScrollBar>
#include <QShowEvent>
#include <QSplitter>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextDocument>
#include <QVBoxLayout>
#include <QWindow>

#include <algorithm>

namespace {

QString Q(const char* text) { return QString::fromUtf8(text); }

constexpr int PositionRole = Qt::UserRole;

QMargins FrameMargins(const QWidget& window)
{
    const QRect frame = window.frameGeometry();
    const QRect client = window.geometry();
    return {client.left() - frame.left(), client.top() - frame.top(), frame.right() - client.right(),
            frame.bottom() - client.bottom()};
}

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

void THelpWindow::showEvent(QShowEvent* event)
{
    // Only when the program opens it: a window the desktop restores stays
    // where the user left it.
    if (!event->spontaneous()) PlaceOverOwner();
    QWidget::showEvent(event);
}

void THelpWindow::PlaceOverOwner()
{
    const QWidget* owner = parentWidget() ? parentWidget()->window() : nullptr;
    const QScreen* screen = owner ? owner->screen() : nullptr;
    if (!screen) return;
    // Before the desktop has framed this window its frame is unknown; the
    // owner's, framed by the same desktop, is the best guess.
    QMargins margins = FrameMargins(*this);
    if (margins.isNull()) margins = FrameMargins(*owner);

    const QRect available = screen->availableGeometry();
    QRect frame(QPoint(), size().grownBy(margins).boundedTo(available.size()));
    frame.moveCenter(owner->frameGeometry().center());
    frame.moveLeft(std::clamp(frame.left(), available.left(), available.right() - frame.width() + 1));
    frame.moveTop(std::clamp(frame.top(), available.top(), available.bottom() - frame.height() + 1));
    resize(frame.size().shrunkBy(margins));
    // A window's position is that of its frame. A window still where it was
    // made, at the screen's corner, would not pass an unchanged position on,
    // and the desktop would place it as it likes.
    move(frame.topLeft());
    if (QWindow* window = windowHandle()) window->setFramePosition(frame.topLeft());
}
