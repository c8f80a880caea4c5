/*
 * Shows the status bar's three labels through the panel interface. An index outside 0 to 2 is
 * ignored when setting text and reads back as an empty string.
 */
#pragma once

#include "platform/StatusPanels.h"

#include <QLabel>
#include <array>

// The status bar's three panels, each a label of fixed width.
class TQtStatusPanels final : public TStatusPanels {
public:
    explicit TQtStatusPanels(std::array<QLabel*, 3> panels) : panels(panels) {}

    std::string PanelText(int panel) const override
    {
        return panel >= 0 && panel < 3 ? panels[static_cast<size_t>(panel)]->text().toStdString() : std::string();
    }
    void SetPanelText(int panel, const std::string& text) override
    {
        if (panel >= 0 && panel < 3) panels[static_cast<size_t>(panel)]->setText(QString::fromStdString(text));
    }

private:
    std::array<QLabel*, 3> panels;
};
