#pragma once

#include <QIdentityProxyModel>

// The size, type and date columns of the file dialogs in the program's own
// locale. Qt's file model formats sizes and dates in the desktop's locale
// and names folders in English, so a Chinese dialog on an English desktop
// would mix both. Set on a widget-based QFileDialog with setProxyModel.
class TFileDialogColumns final : public QIdentityProxyModel {
public:
    explicit TFileDialogColumns(QObject* parent = nullptr);

    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
};
