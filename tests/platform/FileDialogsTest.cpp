// The program's file dialogs on a screen of 1024 x 768 (tests/data/screens/1024x768.json): they
// open wide enough to show the name, size, type and date of ordinary files whole, and they answer
// with the file chosen in them.
#include "platform/ui/Dialogs.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QGuiApplication>
#include <QHeaderView>
#include <QScreen>
#include <QSettings>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTimer>
#include <QTreeView>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

using namespace fluvo::platform;

namespace {

//! A folder of ordinary files: a results export of 324 KiB, results and climate files, notes and
//! a folder of older runs. Qt's file dialog keeps its column widths among the user's settings:
//! each test begins without any, as on a first start.
class OrdinaryFolder : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(settings.isValid());
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settings.path());
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, settings.path());
        ASSERT_TRUE(dir.isValid());
        write(QStringLiteral("Drain flow of the clay 2010-2014.csv"), QByteArray(332000, 'a'));
        write(QStringLiteral("Ponded rice on clay 20-80 mm.drr"), QByteArray(96000, '\0'));
        write(QStringLiteral("Griffith 1990-2019.cld"), QByteArray(1500000, '\x7f'));
        write(QStringLiteral("notes.txt"), QByteArray("Drains at 1.8 m\n"));
        ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("older runs")));
    }

    void write(const QString& name, const QByteArray& bytes)
    {
        QFile file(dir.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }

    QTemporaryDir settings;
    QTemporaryDir dir;
};

//! Shows `dialog`; its detail view, once its model has read the folder `path`.
QTreeView* showLoaded(QFileDialog& dialog, const QString& path)
{
    auto* model = dialog.findChild<QFileSystemModel*>();
    if (model == nullptr)
        return nullptr;
    QSignalSpy loaded(model, &QFileSystemModel::directoryLoaded);
    dialog.show();
    const auto read = [&] {
        for (const QList<QVariant>& signal : loaded)
            if (QDir(signal.at(0).toString()) == QDir(path))
                return true;
        return false;
    };
    while (!read())
        if (!loaded.wait())
            return nullptr;
    QApplication::processEvents(); // the view takes the rows
    return dialog.findChild<QTreeView*>(QStringLiteral("treeView"));
}

} // namespace

// Qt's dialog opened at 624 x 412 with "324…KiB", "CSV…ent" and "13 Dec…:42:48" in its columns.
TEST_F(OrdinaryFolder, FileDialogsOpenWideEnoughForTheirColumnsWithinTheScreen)
{
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    ASSERT_EQ(screen.size(), QSize(1024, 768));
    const struct
    {
        const char* name;
        std::function<std::unique_ptr<QFileDialog>(const FileRequest&)> make;
        const char* filter;
    } cases[] = {
        {"open", [](const FileRequest& r) { return makeOpenDialog(nullptr, r); }, "All files (*)"},
        {"open CSV", [](const FileRequest& r) { return makeOpenDialog(nullptr, r); },
         "CSV Files (*.csv);;All files (*)"},
        {"save", [](const FileRequest& r) { return makeSaveDialog(nullptr, r); }, "Results Files (*.drr)"},
    };
    for (const auto& c : cases) {
        FileRequest request;
        request.caption = QStringLiteral("Select File Name and Location");
        request.directory = dir.path();
        request.filter = QString::fromLatin1(c.filter);
        const std::unique_ptr<QFileDialog> dialog = c.make(request);
        EXPECT_TRUE(dialog->testOption(QFileDialog::DontUseNativeDialog)) << c.name;
        QTreeView* view = showLoaded(*dialog, dir.path());
        ASSERT_NE(view, nullptr) << c.name;
        ASSERT_EQ(dialog->viewMode(), QFileDialog::Detail) << c.name;
        ASSERT_GE(view->model()->rowCount(view->rootIndex()), 2) << c.name; // a file and the folder
        QHeaderView* header = view->header();
        ASSERT_EQ(header->count(), 4) << c.name;
        for (int column = 0; column < 4; ++column) {
            const int content = static_cast<QAbstractItemView*>(view)->sizeHintForColumn(column);
            EXPECT_GE(header->sectionSize(column), content) << c.name << ", column " << column;
            EXPECT_GE(header->sectionSize(column), header->sectionSizeHint(column))
                << c.name << ", column " << column;
        }
        // every column within the view, none scrolled out of sight
        EXPECT_LE(header->length(), view->viewport()->width()) << c.name;
        EXPECT_TRUE(screen.contains(dialog->frameGeometry())) << c.name;
        dialog->hide();
    }
}

// The open dialog answers with the file chosen in it, beginning at the file proposed.
TEST_F(OrdinaryFolder, TheOpenDialogAnswersWithTheFileChosen)
{
    FileRequest request;
    request.directory = dir.path();
    request.fileName = QStringLiteral("notes.txt");
    request.filter = QStringLiteral("Results Files (*.drr);;All files (*)");
    for (const bool cancel : {false, true}) {
        QTimer::singleShot(0, [cancel] {
            for (QWidget* w : QApplication::topLevelWidgets())
                if (auto* dialog = qobject_cast<QFileDialog*>(w); dialog != nullptr && dialog->isVisible()) {
                    if (cancel)
                        dialog->reject();
                    else
                        static_cast<QDialog*>(dialog)->accept(); // as the Open button does
                    return;
                }
            FAIL() << "no file dialog open";
        });
        QtDialogs real;
        EXPECT_EQ(real.openFileName(nullptr, request), cancel ? QString() : dir.filePath("notes.txt"));
    }
}
