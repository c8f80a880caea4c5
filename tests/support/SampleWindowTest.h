#pragma once

// A test fixture: the main window over a private copy of the sample data,
// with the scripted seam installed.

#include "app/Main.h"

#include "platform/ScriptedInteraction.h"
#include "survey/TestFiles.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <memory>
#include <string>

class TSampleWindowTest : public ::testing::Test {
protected:
    TTempFolder folder;
    TScriptedInteraction script;
    std::unique_ptr<TMainForm> form;

    void SetUp() override
    {
        namespace fs = std::filesystem;
        fs::copy(fs::path(OHMPLOT_SOURCE_DIR) / "Data", fs::path(folder.Path()) / "Data", fs::copy_options::recursive);
        form = std::make_unique<TMainForm>(folder.Path() + "bin/ohmplot");
    }

    // A sample file by its path under Data/.
    std::string Sample(const char* name) const { return folder.Path() + "Data/" + name; }
};
