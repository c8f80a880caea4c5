#include "FileDialogColumns.h"

#include <QDateTime>
#include <QEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QFontMetrics>
#include <QLocale>
#include <QMimeDatabase>
#include <QScreen>
#include <QTreeView>

#include <algorithm>

namespace {

enum TColumn { NameColumn, SizeColumn, TypeColumn, DateColumn };

bool HasChinese(const QString& text)
{
    return std::any_of(text.begin(), text.end(), [](QChar c) { return c.unicode() >= 0x4E00 && c.unicode() <= 0x9FFF; });
}

// The MIME description, which Qt takes from the shared MIME database in the
// program's locale; where the database has no Chinese text for it, the
// file's extension, as the desktops of the data files' home platform name
// a type they do not know.
QString TypeName(const QFileSystemModel& files, const QModelIndex& source)
{
    if (files.isDir(source)) return QString::fromUtf8("文件夹");
    const QString described = files.type(source);
    if (HasChinese(described)) return described;
    const QString suffix = QFileInfo(files.fileName(source)).suffix();
    return suffix.isEmpty() ? QString::fromUtf8("文件") : suffix.toUpper() + QString::fromUtf8(" 文件");
}

} // namespace

TFileDialogColumns::TFileDialogColumns(QObject* parent) : QIdentityProxyModel(parent) {}

void TFileDialogColumns::Install(QFileDialog& dialog)
{
    auto* columns = new TFileDialogColumns(&dialog);
    dialog.setProxyModel(columns);
    // Chinese dates and type names are wider than the columns Qt sizes for
    // English ones and would be cut to "2026/1…": the columns are widened
    // to the longest usual text. A resize mode would be saved with the
    // dialog's state and handed on to every Qt program's file dialogs.
    auto* view = dialog.findChild<QTreeView*>(QStringLiteral("treeView"));
    if (!view) return;
    const QLocale locale;
    const QString widest[] = {
        locale.formattedDataSize(999999999),  // 953.67 MiB
        QMimeDatabase().mimeTypeForName(QStringLiteral("text/plain")).comment(),
        locale.toString(QDateTime(QDate(2000, 12, 28), QTime(23, 59)), QLocale::ShortFormat),
    };
    const QFontMetrics metrics = view->fontMetrics();
    const int padding = 3 * metrics.averageCharWidth();
    for (const int column : {SizeColumn, TypeColumn, DateColumn}) {
        const int width = metrics.horizontalAdvance(widest[column - SizeColumn]) + padding;
        view->setColumnWidth(column, std::max(view->columnWidth(column), width));
    }
    view->installEventFilter(columns);
}

bool TFileDialogColumns::eventFilter(QObject* watched, QEvent* event)
{
    auto* view = qobject_cast<QTreeView*>(watched);
    if (!view || event->type() != QEvent::Show) return false;
    view->removeEventFilter(this);
    // Once laid out, and before it places itself over its owner, the dialog
    // grows until its list shows all four columns, as far as the screen
    // allows.
    int columns = 0;
    for (const int column : {NameColumn, SizeColumn, TypeColumn, DateColumn}) columns += view->columnWidth(column);
    QWidget* dialog = view->window();
    const int missing = columns - view->viewport()->width();
    if (missing <= 0 || !dialog->screen()) return false;
    const int room = dialog->screen()->availableGeometry().width() - (dialog->frameGeometry().width() - dialog->width());
    dialog->resize(std::max(dialog->width(), std::min(dialog->width() + missing, room)), dialog->height());
    return false;
}

QVariant TFileDialogColumns::data(const QModelIndex& index, int role) const
{
    const auto* files = qobject_cast<const QFileSystemModel*>(sourceModel());
    if (role != Qt::DisplayRole || !files || !index.isValid()) return QIdentityProxyModel::data(index, role);
    const QModelIndex source = mapToSource(index);
    const QLocale locale;
    switch (index.column()) {
    case SizeColumn: return files->isDir(source) ? QString() : locale.formattedDataSize(files->size(source));
    case TypeColumn: return TypeName(*files, source);
    case DateColumn: return locale.toString(files->lastModified(source), QLocale::ShortFormat);
    default: return QIdentityProxyModel::data(index, role);
    }
}
