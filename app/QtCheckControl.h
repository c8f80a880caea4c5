#pragma once

#include "platform/CheckControl.h"

#include <QCheckBox>

// A parameter check box. Its click command is connected to "toggled", which
// Qt emits for the user's click and for a change made from code alike, so a
// command that unticks a box runs the box's command before it goes on.
class TQtCheckControl final : public TCheckControl {
public:
    explicit TQtCheckControl(QCheckBox* box) : box(box) {}

    bool Checked() const override { return box->isChecked(); }
    void SetChecked(bool checked) override { box->setChecked(checked); }
    bool Enabled() const override { return box->isEnabled(); }
    void SetEnabled(bool enabled) override { box->setEnabled(enabled); }

private:
    QCheckBox* box;
};
