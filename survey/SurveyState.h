#pragma once

// The state of the open file as the main window holds it, and the controls
// the readers fill, reached through narrow interfaces so that reading,
// saving and building the figure run without a window.

#include "TRowsLeftOut.h"
#include "TStationTexts.h"
#include "data.h"

#include "platform/CheckControl.h"
#include "platform/ComboControl.h"
#include "platform/StatusPanels.h"

#include <string>
#include <vector>

// Panel order: 0 RO, 1 ZP, 2 TH, 3 TD, 4 R, 5 M1.
inline constexpr int PanelCount = 6;

// The reader that filled Records, which a save writes the file as: a
// collection renamed x.ves.bak stays a collection, a table named x.ves a table.
enum class TFileFormat { Unknown, SoundingTable, ProfileTable, StationCollection };

struct TSurveyState {
    std::string FileName;
    std::string ConfigName;
    int ConfigCode = 0;
    bool IsSounding = false;
    bool Dragging = false;
    bool DataLoaded = false;
    bool Saved = true;
    std::vector<data> Records;
    // What the reader that filled Records left out of the file; a save asks
    // before it writes the file without them.
    TRowsLeftOut LeftOut;
    TFileFormat ReadAs = TFileFormat::Unknown;
    // What each station of a collection carries as read, one entry beside
    // each record of Records.
    std::vector<TStationTexts> StationTexts;

    // Controls, owned by the window (or a test fixture) and set before use.
    TComboControl* Configs = nullptr;   // the array name
    TComboControl* Profiles = nullptr;  // the line name
    TComboControl* Stations = nullptr;  // station numbers, or "A" and "B"
    // The six parameter boxes, in their on-screen order.
    TCheckControl* AppRes = nullptr;     // panel 0
    TCheckControl* Eta = nullptr;        // panel 5
    TCheckControl* HalfLife = nullptr;   // panel 2
    TCheckControl* DecayRate = nullptr;  // panel 3
    TCheckControl* OffSet = nullptr;     // panel 4
    TCheckControl* Etaes = nullptr;      // panel 1
    TStatusPanels* StatusBar = nullptr;

    // The box of panel k (panel order).
    TCheckControl* ParamBox(int k) const
    {
        switch (k) {
        case 0: return AppRes;
        case 1: return Etaes;
        case 2: return HalfLife;
        case 3: return DecayRate;
        case 4: return OffSet;
        case 5: return Eta;
        default: return nullptr;
        }
    }

    // The record the station list selects, or nullptr without a valid selection.
    data* SelectedRecord()
    {
        const int index = Stations ? Stations->ItemIndex() : -1;
        return index >= 0 && index < static_cast<int>(Records.size()) ? &Records[static_cast<size_t>(index)]
                                                                       : nullptr;
    }
};
