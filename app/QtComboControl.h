#pragma once

#include "platform/ComboControl.h"

#include <QComboBox>

// A window's combo box seen through the narrow list interface. Selecting
// from code emits no "activated", so the station command runs only on the
// user's choice.
class TQtComboControl final : public TComboControl {
public:
    explicit TQtComboControl(QComboBox* box) : box(box) {}

    void Clear() override { box->clear(); }
    void Add(const std::string& item) override { box->addItem(QString::fromStdString(item)); }
    int Count() const override { return box->count(); }
    std::string Item(int index) const override { return box->itemText(index).toStdString(); }
    int ItemIndex() const override { return box->currentIndex(); }
    void SetItemIndex(int index) override { box->setCurrentIndex(index >= 0 && index < box->count() ? index : -1); }
    bool Enabled() const override { return box->isEnabled(); }
    void SetEnabled(bool enabled) override { box->setEnabled(enabled); }

private:
    QComboBox* box;
};
