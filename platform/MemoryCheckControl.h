#pragma once

#include "CheckControl.h"

#include <functional>

// A check box without a window; OnClick plays the box's click command.
class TMemoryCheckControl final : public TCheckControl {
public:
    bool IsChecked = false;
    bool IsEnabled = false;
    std::function<void()> OnClick;

    bool Checked() const override { return IsChecked; }
    void SetChecked(bool checked) override
    {
        if (checked == IsChecked) return;
        IsChecked = checked;
        if (OnClick) OnClick();
    }
    bool Enabled() const override { return IsEnabled; }
    void SetEnabled(bool enabled) override { IsEnabled = enabled; }
};
