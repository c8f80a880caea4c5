#pragma once

#include <string>

// The status bar's panels, counted from 0.
class TStatusPanels {
public:
    virtual ~TStatusPanels() = default;

    virtual std::string PanelText(int panel) const = 0;
    virtual void SetPanelText(int panel, const std::string& text) = 0;
};
