#pragma once

#include <QIdentityProxyModel>

class QFileDialog;

// The size, type and date columns of the file dialogs in the program's own
// locale. Qt's file model formats sizes and dates in the desktop's locale
// and names folders in English, so a Chinese dialog on an English desktop
// would mix both.
class TFileDialogColumns final : public QIdentityProxyModel {
public:
    explicit TFileDialogColumns(QObject* parent = nullptr);

    // Sets the columns on a widget-based dialog (DontUseNativeDialog), wide
    // enough for their Chinese texts, and lets the dialog grow to show them.
    static void Install(QFileDialog& dialog);

    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};
