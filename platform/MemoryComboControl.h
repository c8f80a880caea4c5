/*
 * Keeps a drop-down list's items, selection and enabled flag in public fields, so commands run
 * without a window and tests can set or read the state directly.
 */
#pragma once

#include "ComboControl.h"

#include <string>
#include <vector>

// A drop-down list without a window: for tests and for running the commands headless.
class TMemoryComboControl final : public TComboControl {
public:
    std::vector<std::string> Items;
    int Index = -1;
    bool IsEnabled = true;

    void Clear() override
    {
        Items.clear();
        Index = -1;
    }
    void Add(const std::string& item) override { Items.push_back(item); }
    int Count() const override { return static_cast<int>(Items.size()); }
    // at() throws std::out_of_range for a bad index, including -1, which converts to a huge
    // size_t.
    std::string Item(int index) const override { return Items.at(static_cast<size_t>(index)); }
    int ItemIndex() const override { return Index; }
    // An out-of-range index clears the selection instead of throwing; with three items,
    // SetItemIndex(3) leaves Index at -1.
    void SetItemIndex(int index) override { Index = index >= 0 && index < Count() ? index : -1; }
    bool Enabled() const override { return IsEnabled; }
    void SetEnabled(bool enabled) override { IsEnabled = enabled; }
};
