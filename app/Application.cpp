#include "Application.h"

#include "platform/Interaction.h"

#include <QIcon>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>
#include <exception>

TApplication::TApplication(int& argc, char** argv) : QApplication(argc, argv) {}

bool TApplication::notify(QObject* receiver, QEvent* event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception& error) {
        Interaction().ShowException(error.what());
    } catch (...) {
        Interaction().ShowException("");
    }
    return false;
}

bool SetUpApplication(QApplication& application)
{
    // The title is the application's name, not its display name: Qt appends
    // a display name to every window caption, and the captions must read
    // exactly as the window sets them.
    QApplication::setApplicationName(QString::fromUtf8("电法观测数据基本处理与图形输出"));
    // Without a desktop (a bare X session) Qt's theme is the empty hicolor
    // one; the icons of Debian's default theme are then the next best.
    QIcon::setFallbackThemeName(QStringLiteral("Adwaita"));
    // The interface is Chinese whatever the desktop's locale, so Qt's own
    // texts (file dialogs, standard buttons) and its formatting of numbers,
    // dates and sizes follow it rather than the desktop's locale.
    QLocale::setDefault(QLocale(QLocale::Chinese, QLocale::China));
    auto* translator = new QTranslator(&application);
    if (!translator->load(QStringLiteral("qtbase_zh_CN"), QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        delete translator;
        return false;
    }
    QApplication::installTranslator(translator);
    return true;
}
