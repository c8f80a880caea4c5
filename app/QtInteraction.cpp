/*
 * Maps the interaction seam onto Qt's modal boxes and dialogs. Each call builds its box or dialog
 * on the stack, with the main window as parent, and runs it with exec. The result comes back in
 * the seam's form: an IDOK, IDYES, IDNO or IDCANCEL code, or an optional string left empty when
 * the user cancels. The parent is read at each call, so boxes shown before SetMainWindow have
 * none.
 */
#include "QtInteraction.h"

#include "FileDialogColumns.h"

#include <QApplication>
#include <QDesktopServices>
#include <QDialog>
#include <QFileDialog>
#include <QInputDialog>
#include <QMessageBox>
#include <QPageSetupDialog>
#include <QPrintDialog>
#include <QPrinter>
#include <QStringList>
#include <QUrl>

namespace {

QString Q(const std::string& text) { return QString::fromStdString(text); }

// "Description|*.ext|Description|*.ext" into Qt's "Description (*.ext);;...".
QString QtFilter(const std::string& filter)
{
    // Pairs are taken two parts at a time, so a trailing part without a partner is dropped;
    // "Text|*.txt;*.log" gives "Text (*.txt *.log)".
    const QStringList parts = Q(filter).split('|');
    QStringList filters;
    for (int i = 0; i + 1 < parts.size(); i += 2) {
        const QString& description = parts[i];
        const QString& patterns = QString(parts[i + 1]).replace(';', ' ');
        // A description that already names its patterns, as "...(*.pos)" with "*.pos", is kept as
        // it is so the patterns do not show twice.
        filters << (description.contains(patterns) ? description : description + " (" + patterns + ")");
    }
    return filters.join(";;");
}

QString ApplicationTitle() { return QApplication::applicationDisplayName(); }

} // namespace

void TQtInteraction::ShowMessage(const std::string& text)
{
    QMessageBox box(QMessageBox::NoIcon, ApplicationTitle(), Q(text), QMessageBox::Ok, mainWindow);
    box.exec();
}

int TQtInteraction::MessageBox(TMsgOwner owner, const std::string& text, const std::string& caption,
                               unsigned flags)
{
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    // Only the icon bits choose the icon; a value outside the four known ones shows no icon.
    switch (flags & MB_ICONMASK) {
    case MB_ICONERROR: icon = QMessageBox::Critical; break;
    case MB_ICONQUESTION: icon = QMessageBox::Question; break;
    case MB_ICONWARNING: icon = QMessageBox::Warning; break;
    case MB_ICONINFORMATION: icon = QMessageBox::Information; break;
    default: break;
    }
    QMessageBox::StandardButtons buttons = QMessageBox::Ok;
    // A button combination not listed here falls back to Ok alone.
    switch (flags & MB_BUTTONMASK) {
    case MB_OKCANCEL: buttons = QMessageBox::Ok | QMessageBox::Cancel; break;
    case MB_YESNOCANCEL: buttons = QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel; break;
    case MB_YESNO: buttons = QMessageBox::Yes | QMessageBox::No; break;
    default: break;
    }
    // A box without an owner has no parent, so the application-wide modality set next is what
    // keeps the rest of the program blocked while it is up.
    QWidget* parent = owner == TMsgOwner::MainWindow ? mainWindow : nullptr;
    QMessageBox box(icon, Q(caption), Q(text), buttons, parent);
    box.setWindowModality(Qt::ApplicationModal);
    switch (box.exec()) {
    case QMessageBox::Yes: return IDYES;
    case QMessageBox::No: return IDNO;
    case QMessageBox::Cancel: return IDCANCEL;
    // Ok and any result not listed above come back as IDOK.
    default: return IDOK;
    }
}

void TQtInteraction::ShowException(const std::string& message)
{
    QMessageBox box(QMessageBox::Critical, ApplicationTitle(), Q(message), QMessageBox::Ok, mainWindow);
    box.exec();
}

// Pending events, repaints among them, run inside this call, so input can reach the windows before
// it returns.
void TQtInteraction::ProcessMessages() { QCoreApplication::processEvents(); }

std::optional<std::string> TQtInteraction::OpenFileDialog(const TFileDialogOptions& options)
{
    QFileDialog dialog(mainWindow, Q(options.Title), Q(options.InitialDir), QtFilter(options.Filter));
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    TFileDialogColumns::Install(dialog);
    if (!options.FileName.empty()) dialog.selectFile(Q(options.FileName));
    // Only the first selected file is returned; a cancelled dialog or an empty selection gives
    // nullopt.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
    return dialog.selectedFiles().first().toStdString();
}

std::optional<std::string> TQtInteraction::SaveFileDialog(const TFileDialogOptions& options)
{
    QFileDialog dialog(mainWindow, Q(options.Title), Q(options.InitialDir), QtFilter(options.Filter));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    // With confirmation off Qt does not ask before replacing a file, and the caller must ask
    // itself.
    if (!options.ConfirmOverwrite) dialog.setOption(QFileDialog::DontConfirmOverwrite);
    TFileDialogColumns::Install(dialog);
    // Qt appends this suffix when the typed name has none.
    if (!options.DefaultExt.empty()) dialog.setDefaultSuffix(Q(options.DefaultExt));
    if (!options.FileName.empty()) dialog.selectFile(Q(options.FileName));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
    return dialog.selectedFiles().first().toStdString();
}

std::optional<std::string> TQtInteraction::InputBox(const std::string& caption, const std::string& prompt,
                                                    const std::string& defaultText)
{
    bool ok = false;
    const QString text = QInputDialog::getText(mainWindow, Q(caption), Q(prompt), QLineEdit::Normal, Q(defaultText), &ok);
    // A cancel gives nullopt, while an accepted empty field gives an empty string, so callers can
    // tell the two apart.
    if (!ok) return std::nullopt;
    return text.toStdString();
}

int TQtInteraction::ShowModal(QDialog& dialog) { return dialog.exec() == QDialog::Accepted ? IDOK : IDCANCEL; }

int TQtInteraction::PrintDialog(QPrinter& printer)
{
    QPrintDialog dialog(&printer, mainWindow);
    // The dialog writes its choices into the printer passed in; only acceptance is reported back.
    return dialog.exec() == QDialog::Accepted ? IDOK : IDCANCEL;
}

int TQtInteraction::PageSetupDialog(QPrinter& printer)
{
    QPageSetupDialog dialog(&printer, mainWindow);
    return dialog.exec() == QDialog::Accepted ? IDOK : IDCANCEL;
}

bool TQtInteraction::OpenUrl(const std::string& url)
{
    // In strict mode a malformed URL is invalid, and openUrl then returns false instead of opening
    // anything.
    return QDesktopServices::openUrl(QUrl(Q(url), QUrl::StrictMode));
}
