/*
 * Checks that DataFolder and HelpFolder put Data/ and Help/ beside the folder that holds the
 * program: /opt/survey/bin/ohmplot gives /opt/survey/Data/, and a program at the root gives
 * /Data/.
 */
#include "app/Folders.h"

#include <gtest/gtest.h>

namespace {

TEST(Folders, BesideTheProgramsFolder)
{
    struct Case { const char* program; const char* data; const char* help; };
    const Case cases[] = {
        {"/opt/survey/bin/ohmplot", "/opt/survey/Data/", "/opt/survey/Help/"},
        {"/ohmplot", "/Data/", "/Help/"},
        {"/home/geo/ohmplot/build/bin/ohmplot", "/home/geo/ohmplot/build/Data/", "/home/geo/ohmplot/build/Help/"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(DataFolder(c.program), c.data) << c.program;
        EXPECT_EQ(HelpFolder(c.program), c.help) << c.program;
    }
}

} // namespace
