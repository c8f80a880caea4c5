#pragma once

// What the commands need of a parameter check box. Changing the state from
// code runs the box's click command at once, before the caller goes on, as a
// user's click would; setting the state it already has runs nothing.
class TCheckControl {
public:
    virtual ~TCheckControl() = default;

    virtual bool Checked() const = 0;
    virtual void SetChecked(bool checked) = 0;
    virtual bool Enabled() const = 0;
    virtual void SetEnabled(bool enabled) = 0;
};
