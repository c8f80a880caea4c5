#pragma once

#include <string>

// What the readers and the figure need of a drop-down list (the array type,
// the line name, the station list). Setting the item index from code does not
// run the list's change command; only the user's choice does.
class TComboControl {
public:
    virtual ~TComboControl() = default;

    virtual void Clear() = 0;
    virtual void Add(const std::string& item) = 0;
    virtual int Count() const = 0;
    virtual std::string Item(int index) const = 0;
    virtual int ItemIndex() const = 0;  // -1 when nothing is selected
    virtual void SetItemIndex(int index) = 0;
    virtual bool Enabled() const = 0;
    virtual void SetEnabled(bool enabled) = 0;

    // The selected item's text, or "" with nothing selected.
    std::string Text() const
    {
        const int index = ItemIndex();
        return index >= 0 && index < Count() ? Item(index) : std::string();
    }
};
