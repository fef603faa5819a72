// The program's file dialogs on a screen of 1024 x 768 (tests/data/screens/1024x768.json): they
// open wide enough to show the name, size, type and date of ordinary files whole, they enter a
// folder whose name is typed, and they answer with the file chosen in them.
#include "platform/ui/Dialogs.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QCompleter>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QGuiApplication>
#include <QHeaderView>
#include <QLineEdit>
#include <QScreen>
#include <QSettings>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QTreeView>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <ostream>

void PrintTo(const QString& text, std::ostream* os)
{
    *os << '"' << text.toStdString() << '"';
}

void PrintTo(const QDir& folder, std::ostream* os)
{
    PrintTo(folder.path(), os);
}

using namespace fluvo::platform;

namespace {

//! A folder of ordinary files: a results export of 324 KiB, results and climate files, notes, a
//! Markdown report (its type, "Markdown document", is longer than any of the others) and a folder
//! of older runs with a run in it. Qt's file dialog keeps its column widths among the user's
//! settings: each test begins without any, as on a first start.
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
        write(QStringLiteral("Field report.md"), QByteArray("# Field 3\n\nDrains at 1.8 m, 40 m apart.\n"));
        ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("older runs")));
        write(QStringLiteral("older runs/run 1.drr"), QByteArray(96000, '\0'));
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

// Qt's dialog opened at 624 x 412 with "324…KiB", "CSV…ent" and "13 Dec…:42:48" in its columns;
// later the widths of common types left "Markdow…ocument" cut.
TEST_F(OrdinaryFolder, FileDialogsOpenWideEnoughForTheirColumnsWithinTheScreen)
{
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    ASSERT_EQ(screen.size(), QSize(1024, 768));
    const auto open = [](const FileRequest& r) { return makeOpenDialog(nullptr, r); };
    const auto save = [](const FileRequest& r) { return makeSaveDialog(nullptr, r); };
    const struct
    {
        const char* name;
        std::function<std::unique_ptr<QFileDialog>(const FileRequest&)> make;
        const char* filter;
        bool allFilesLater; //!< the user chooses the last filter, all files, once the folder is shown
    } cases[] = {
        {"open", open, "All files (*)", false},
        {"open CSV", open, "CSV Files (*.csv);;All files (*)", false},
        {"open CSV, then all files", open, "CSV Files (*.csv);;All files (*)", true},
        {"save", save, "Results Files (*.drr)", false},
        {"save any file", save, "All files (*)", false},
        {"save, then all files", save, "Results Files (*.drr);;All files (*)", true},
    };
    for (const auto& c : cases) {
        // each case as on a first start, without the column widths an earlier dialog kept
        QSettings(QSettings::UserScope, QStringLiteral("QtProject")).remove(QStringLiteral("FileDialog"));
        FileRequest request;
        request.caption = QStringLiteral("Select File Name and Location");
        request.directory = dir.path();
        request.filter = QString::fromLatin1(c.filter);
        const std::unique_ptr<QFileDialog> dialog = c.make(request);
        EXPECT_TRUE(dialog->testOption(QFileDialog::DontUseNativeDialog)) << c.name;
        QTreeView* view = showLoaded(*dialog, dir.path());
        ASSERT_NE(view, nullptr) << c.name;
        ASSERT_EQ(dialog->viewMode(), QFileDialog::Detail) << c.name;
        if (c.allFilesLater) {
            // the model shows the filter's files once it has sorted them anew
            auto* types = dialog->findChild<QComboBox*>(QStringLiteral("fileTypeCombo"));
            ASSERT_NE(types, nullptr) << c.name;
            QSignalSpy sorted(view->model(), &QAbstractItemModel::layoutChanged);
            QTest::keyClick(types, Qt::Key_End);
            ASSERT_EQ(dialog->selectedNameFilter(), "All files (*)") << c.name;
            ASSERT_TRUE(sorted.wait()) << c.name;
            QApplication::processEvents(); // the dialog fits its columns to them
        }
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

// A folder's name typed into a file dialog and entered opens that folder: the dialog stays open,
// shows the folder and chooses nothing; a name typed next is a file of that folder. The save
// dialog once added its extension to the folder's name and chose "older runs.csv" beside it.
TEST_F(OrdinaryFolder, AFolderNameTypedIntoAFileDialogOpensTheFolder)
{
    const QString folder = dir.filePath(QStringLiteral("older runs"));
    const struct
    {
        const char* name;
        bool save; //!< a save dialog, else an open dialog
        const char* filter;
        const char* suffix; //!< the request's default suffix
        bool prompt;        //!< the request's overwritePrompt
        QString typed;      //!< the folder as typed
        const char* next;   //!< the name typed in the folder
        const char* chosen; //!< the file the dialog gives for it
    } cases[] = {
        {"save CSV", true, "CSV Files (*.csv);;All files (*)", "", true, "older runs", "run 2", "run 2.csv"},
        {"save unprompted", true, "Results Files (*.drr)", "", false, "older runs", "run 2", "run 2.drr"},
        {"save with a suffix of its own", true, "All files (*)", "txt", true, "older runs", "run 2",
         "run 2.txt"},
        {"save, the folder with a slash", true, "Results Files (*.drr)", "", true, "older runs/", "run 3",
         "run 3.drr"},
        {"save, the folder's whole path", true, "Results Files (*.drr)", "", true, folder, "run 4",
         "run 4.drr"},
        {"save over a file of the folder", true, "Results Files (*.drr)", "", false, "older runs", "run 1",
         "run 1.drr"},
        {"open", false, "Results Files (*.drr);;All files (*)", "", true, "older runs", "run 1.drr",
         "run 1.drr"},
    };
    for (const auto& c : cases) {
        // a question asked in any case would be a fault: it is counted, not shown
        ScopedScriptedDialogs scripted;
        FileRequest request;
        request.caption = QStringLiteral("Select File Name and Location");
        request.directory = dir.path();
        request.filter = QString::fromLatin1(c.filter);
        request.defaultSuffix = QString::fromLatin1(c.suffix);
        request.overwritePrompt = c.prompt;
        const std::unique_ptr<QFileDialog> dialog =
            c.save ? makeSaveDialog(nullptr, request) : makeOpenDialog(nullptr, request);
        // the program writes the file a save dialog chose
        QStringList chosen;
        QObject::connect(dialog.get(), &QFileDialog::fileSelected, [&chosen, &c](const QString& f) {
            chosen << f;
            if (c.save) {
                EXPECT_TRUE(QFile(f).open(QIODevice::WriteOnly)) << f.toStdString();
            }
        });
        const QStringList files = QDir(dir.path()).entryList(QDir::Files);
        ASSERT_NE(showLoaded(*dialog, dir.path()), nullptr) << c.name;
        auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        ASSERT_NE(name, nullptr) << c.name;

        name->clear();
        QTest::keyClicks(name, c.typed);
        QTest::keyClick(name, Qt::Key_Return);
        EXPECT_TRUE(chosen.isEmpty()) << c.name << ": " << chosen.join(u' ').toStdString();
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), files) << c.name;
        EXPECT_TRUE(dialog->isVisible()) << c.name;
        EXPECT_EQ(QDir(dialog->directory()), QDir(folder)) << c.name;
        EXPECT_EQ(name->text(), QString()) << c.name;
        if (c.save) {
            // no completions of the folder's name are left over the dialog
            EXPECT_FALSE(name->completer()->popup()->isVisible()) << c.name;
        }

        QTest::keyClicks(name, QString::fromLatin1(c.next));
        QTest::keyClick(name, Qt::Key_Return);
        EXPECT_EQ(chosen, QStringList{QDir(folder).filePath(QString::fromLatin1(c.chosen))}) << c.name;
        EXPECT_FALSE(dialog->isVisible()) << c.name;
        EXPECT_EQ(dialog->result(), QDialog::Accepted) << c.name;
        EXPECT_EQ(scripted.texts(), QStringList()) << c.name;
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
