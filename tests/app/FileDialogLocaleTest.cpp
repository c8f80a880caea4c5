// The program's file dialogs on a desktop whose locale is not Chinese: the
// size, type and date columns are as Chinese as Qt's own texts.

#include "app/Application.h"
#include "app/QtInteraction.h"

#include "survey/TestFiles.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QDateTime>
#include <QDeadlineTimer>
#include <QFile>
#include <QFileDialog>
#include <QLocale>
#include <QSettings>
#include <QStandardPaths>
#include <QStyle>
#include <QTimer>
#include <QTranslator>
#include <QTreeView>

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <map>

namespace {

// The texts of one listed file's size, type and date columns as the file model reports them. Whole
// is set only when each of the three texts, measured with the view's font and with the cell
// margins added, is no wider than its column.
struct TRow {
    std::string Size, Type, Date;
    bool Whole = false;  // each of the three fits its column
};

// Each test gets a temporary data folder with a 500-byte a.dat and a sub folder, a temporary
// folder for Qt's user settings, and the application set up in Chinese. TearDown removes the
// translators and puts back the locale, the application name and the settings path, so later tests
// in the process start as before.
class FileDialogLocaleTest : public ::testing::Test {
protected:
    TTempFolder folder;
    TTempFolder settings;
    TQtInteraction interaction;
    QString name;
    bool columnsShown = false;  // the list shows its four columns side by side, none cut off

    void SetUp() override
    {
        // The dialogs remember their folders in Qt's settings of the user,
        // which the test leaves alone.
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, QString::fromStdString(settings.Path()));
        // Saved before SetUpApplication runs, so TearDown can restore it.
        name = QApplication::applicationName();
        ASSERT_TRUE(SetUpApplication(*qApp)) << "Qt's Chinese translations are missing";
        // 499 characters and a newline make exactly 500 bytes, which the size column must show as
        // "500 字节".
        std::ofstream(folder.File("a.dat")) << std::string(499, 'x') << "\n";
        QFile file(QString::fromStdString(folder.File("a.dat")));
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        // A fixed modification time gives the date column a known text whenever the test runs.
        ASSERT_TRUE(file.setFileTime(QDateTime(QDate(2026, 12, 28), QTime(23, 59, 6)), QFileDevice::FileModificationTime));
        folder.File("sub/x.dat");
    }

    void TearDown() override
    {
        for (QTranslator* translator : qApp->findChildren<QTranslator*>()) {
            QApplication::removeTranslator(translator);
            delete translator;
        }
        QLocale::setDefault(QLocale::system());
        QApplication::setApplicationName(name);
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope,
                           QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation));
    }

    // The rows the dialog that `open` shows lists, by name, once the file
    // model has read the folder; the dialog is then cancelled.
    std::map<std::string, TRow> Listed(const std::function<void()>& open)
    {
        std::map<std::string, TRow> rows;
        // The lambda is queued before open runs, so it fires inside the dialog's own event loop,
        // when the dialog is already on screen.
        QTimer::singleShot(0, [&] {
            QFileDialog* dialog = nullptr;
            for (QWidget* window : QApplication::topLevelWidgets())
                if (auto* shown = qobject_cast<QFileDialog*>(window); shown && shown->isVisible()) dialog = shown;
            ASSERT_NE(dialog, nullptr);
            // Rejects the dialog whenever the lambda ends, including the early return of a failed
            // ASSERT, so the modal dialog inside open always closes and Listed returns.
            const struct TCancel {
                QFileDialog* dialog;
                ~TCancel() { dialog->reject(); }
            } cancel{dialog};
            const QTreeView* view = dialog->findChild<QTreeView*>("treeView");
            ASSERT_NE(view, nullptr);
            const QAbstractItemModel* model = view->model();
            int columns = 0;
            // The four columns are name, size, type and date. For example, widths 250, 80, 100 and
            // 150 sum to 580, which fits a 600-pixel viewport.
            for (int column = 0; column < 4; ++column) columns += view->columnWidth(column);
            columnsShown = columns <= view->viewport()->width();
            // The file model reads the folder and the file sizes in the background, so the rows
            // are read again until they are complete or five seconds have passed.
            const QDeadlineTimer deadline(5000);
            while (model && !deadline.hasExpired()) {
                rows.clear();
                const QModelIndex root = view->rootIndex();
                for (int row = 0; row < model->rowCount(root); ++row) {
                    auto text = [&](int column) { return model->index(row, column, root).data().toString(); };
                    // The margins a view keeps either side of a cell's text.
                    const int margins = 2 * (view->style()->pixelMetric(QStyle::PM_FocusFrameHMargin) + 1);
                    bool whole = true;
                    // Only columns 1 to 3 are checked. With a focus frame margin of 2, the margins
                    // are 2 × (2 + 1) = 6, so a 94-pixel text just fits a 100-pixel column.
                    for (int column = 1; column <= 3; ++column)
                        whole &= view->fontMetrics().horizontalAdvance(text(column)) + margins <= view->columnWidth(column);
                    rows[text(0).toStdString()] = {text(1).toStdString(), text(2).toStdString(),
                                                   text(3).toStdString(), whole};
                }
                // A listing that lacks either row, or whose a.dat still reads "0 字节", is not final
                // yet.
                if (rows.count("a.dat") && rows["a.dat"].Size != "0 字节" && rows.count("sub")) break;
                QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
            }
        });
        open();
        return rows;
    }
};

TEST_F(FileDialogLocaleTest, SizesTypesAndDatesAreChineseWhateverTheDesktopsLocale)
{
    // SetUpApplication in SetUp has to make Chinese the default locale even on a desktop set to
    // another language.
    ASSERT_EQ(QLocale().name(), "zh_CN");
    const TFileDialogOptions options{"打开", "数据文件|*.dat", folder.Path(), "", "dat"};
    // Listed cancels each dialog, so both calls must report that no file was chosen.
    const std::pair<const char*, std::function<void()>> dialogs[] = {
        {"open", [&] { EXPECT_EQ(interaction.OpenFileDialog(options), std::nullopt); }},
        {"save", [&] { EXPECT_EQ(interaction.SaveFileDialog(options), std::nullopt); }},
    };
    for (const auto& [kind, open] : dialogs) {
        SCOPED_TRACE(kind);
        std::map<std::string, TRow> rows = Listed(open);
        ASSERT_TRUE(rows.count("a.dat") && rows.count("sub"));
        EXPECT_EQ(rows["a.dat"].Size, "500 字节");
        EXPECT_EQ(rows["a.dat"].Type, "纯文本文档");
        // The Chinese short date format runs to the minute, so the seconds set in SetUp are not
        // shown.
        EXPECT_EQ(rows["a.dat"].Date, "2026/12/28 23:59");
        EXPECT_TRUE(rows["a.dat"].Whole);
        EXPECT_TRUE(columnsShown);
        EXPECT_EQ(rows["sub"].Size, "");
        EXPECT_EQ(rows["sub"].Type, "文件夹");
    }
}

} // namespace
