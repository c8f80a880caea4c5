/*
 * Stores panel texts in a map keyed by panel number; a panel never set reads as an empty string,
 * and reading does not insert it.
 */
#pragma once

#include "StatusPanels.h"

#include <map>
#include <string>

// A status bar without a window.
class TMemoryStatusPanels final : public TStatusPanels {
public:
    std::map<int, std::string> Texts;

    std::string PanelText(int panel) const override
    {
        const auto found = Texts.find(panel);
        return found == Texts.end() ? std::string() : found->second;
    }
    void SetPanelText(int panel, const std::string& text) override { Texts[panel] = text; }
};
