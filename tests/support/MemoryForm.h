#pragma once

// A survey state wired to window-less controls, for tests of the commands
// that read and write the main window's controls.

#include "platform/MemoryCheckControl.h"
#include "platform/MemoryComboControl.h"
#include "platform/MemoryStatusPanels.h"
#include "survey/ArrayType.h"
#include "survey/LoadDatFile.h"
#include "survey/SurveyState.h"

struct TMemoryForm {
    TMemoryComboControl Configs, Profiles, Stations;
    TMemoryCheckControl AppRes, Eta, HalfLife, DecayRate, OffSet, Etaes;
    TMemoryStatusPanels StatusBar;
    TSurveyState State;

    TMemoryForm()
    {
        State.Configs = &Configs;
        State.Profiles = &Profiles;
        State.Stations = &Stations;
        State.AppRes = &AppRes;
        State.Eta = &Eta;
        State.HalfLife = &HalfLife;
        State.DecayRate = &DecayRate;
        State.OffSet = &OffSet;
        State.Etaes = &Etaes;
        State.StatusBar = &StatusBar;
        StatusBar.SetPanelText(1, "欢迎使用，请打开数据文件");
    }
    TMemoryForm(const TMemoryForm&) = delete;
    TMemoryForm& operator=(const TMemoryForm&) = delete;

    // Loads State.FileName as the open command does: the array from the
    // file's folder, sounding or profile from that array, then the reader.
    void LoadDatAsOpened()
    {
        ConfigFromFolder(State);
        Configs.SetItemIndex(0);
        State.ConfigName = Configs.Item(0);
        const int code = ClassifyArrayType(State.ConfigName);
        State.IsSounding = code == 1 || code == 2 || code == 8 || code == 9;
        LoadDatFile(State);
    }

    TMemoryCheckControl& Box(int panel)
    {
        return *static_cast<TMemoryCheckControl*>(State.ParamBox(panel));
    }
};
