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
#include <QTimer>
#include <QTranslator>
#include <QTreeView>

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <map>

namespace {

struct TRow {
    std::string Size, Type, Date;
};

class FileDialogLocaleTest : public ::testing::Test {
protected:
    TTempFolder folder;
    TQtInteraction interaction;
    QString name;

    void SetUp() override
    {
        name = QApplication::applicationName();
        ASSERT_TRUE(SetUpApplication(*qApp)) << "Qt's Chinese translations are missing";
        std::ofstream(folder.File("a.dat")) << std::string(499, 'x') << "\n";
        QFile file(QString::fromStdString(folder.File("a.dat")));
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        ASSERT_TRUE(file.setFileTime(QDateTime(QDate(2026, 3, 5), QTime(8, 7, 6)), QFileDevice::FileModificationTime));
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
    }

    // The rows the dialog that `open` shows lists, by name, once the file
    // model has read the folder; the dialog is then cancelled.
    std::map<std::string, TRow> Listed(const std::function<void()>& open)
    {
        std::map<std::string, TRow> rows;
        QTimer::singleShot(0, [&] {
            auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            if (!dialog) return;
            const QTreeView* view = dialog->findChild<QTreeView*>("treeView");
            const QAbstractItemModel* model = view ? view->model() : nullptr;
            const QDeadlineTimer deadline(5000);
            while (model && !deadline.hasExpired()) {
                rows.clear();
                const QModelIndex root = view->rootIndex();
                for (int row = 0; row < model->rowCount(root); ++row) {
                    auto text = [&](int column) { return model->index(row, column, root).data().toString().toStdString(); };
                    rows[text(0)] = {text(1), text(2), text(3)};
                }
                if (rows.count("a.dat") && rows["a.dat"].Size != "0 字节" && rows.count("sub")) break;
                QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
            }
            dialog->reject();
        });
        open();
        return rows;
    }
};

TEST_F(FileDialogLocaleTest, SizesTypesAndDatesAreChineseWhateverTheDesktopsLocale)
{
    ASSERT_EQ(QLocale().name(), "zh_CN");
    const TFileDialogOptions options{"打开", "数据文件|*.dat", folder.Path(), "", "dat"};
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
        EXPECT_EQ(rows["a.dat"].Date, "2026/3/5 08:07");
        EXPECT_EQ(rows["sub"].Size, "");
        EXPECT_EQ(rows["sub"].Type, "文件夹");
    }
}

} // namespace
