#include "Application.h"
#include "Axisset.h"
#include "Main.h"
#include "QtInteraction.h"
#include "Xy.h"
#include "Ztdx.h"

#include "platform/FileSizeSignal.h"

#include <QFont>
#include <QScreen>
#include <exception>

int main(int argc, char** argv)
{
    // Before anything writes a file: a file-size limit then fails the write
    // (a save, a print to a file) instead of ending the program. The writer
    // makes sure of it again before each save.
    CatchFileSizeSignal();
    TApplication application(argc, argv);
    TQtInteraction interaction;
    SetInteraction(&interaction);
    InstallAxisEditor();
    try {
        SetUpApplication(application);
        // The face names of the data files' home platform, resolved to fonts installed here.
        QFont::insertSubstitution(QString::fromUtf8("MS Sans Serif"), "Liberation Sans");
        QFont::insertSubstitutions(QString::fromUtf8("宋体"), {"WenQuanYi Micro Hei", "Noto Sans CJK SC"});
        QFont::insertSubstitutions("Arial", {"Liberation Sans"});

        TMainForm window(TApplication::applicationFilePath().toStdString());
        MainForm = &window;
        // The two terrain dialogs, owned by the window.
        SetZTPos = new TSetZTPos(&window);
        ChangeXY = new TChangeXY(&window);
        interaction.SetMainWindow(&window);
        // Centred on the desktop; the window's size is fixed, so it is not maximised.
        if (const QScreen* screen = window.screen())
            window.move(screen->availableGeometry().center() - window.rect().center());
        window.show();
        TApplication::exec();
        interaction.SetMainWindow(nullptr);
        ChangeXY = nullptr;
        SetZTPos = nullptr;
    } catch (const std::exception& error) {
        interaction.ShowException(error.what());
    } catch (...) {
        interaction.ShowException("");
    }
    SetInteraction(nullptr);
    return 0;
}
