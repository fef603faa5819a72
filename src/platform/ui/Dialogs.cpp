#include "platform/ui/Dialogs.h"

#include "platform/core/DriveType.h"
#include "platform/ui/WindowPlacement.h"

#include <QAbstractItemView>
#include <QCompleter>
#include <QDateTime>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QGridLayout>
#include <QHeaderView>
#include <QInputDialog>
#include <QLayout>
#include <QLineEdit>
#include <QLocale>
#include <QMessageBox>
#include <QMimeDatabase>
#include <QRegularExpression>
#include <QScrollBar>
#include <QSet>
#include <QSpacerItem>
#include <QStyle>
#include <QStyleOptionViewItem>
#include <QTreeView>

#include <algorithm>
#include <array>

namespace fluvo::platform {
namespace {

Dialogs* g_installed = nullptr;

QMessageBox::StandardButton toButton(Answer a)
{
    switch (a) {
    case Answer::Ok:
        return QMessageBox::Ok;
    case Answer::Cancel:
        return QMessageBox::Cancel;
    case Answer::Yes:
        return QMessageBox::Yes;
    case Answer::No:
        return QMessageBox::No;
    case Answer::Retry:
        return QMessageBox::Retry;
    case Answer::Abort:
        return QMessageBox::Abort;
    case Answer::Ignore:
        return QMessageBox::Ignore;
    case Answer::Help:
        return QMessageBox::Help;
    }
    return QMessageBox::Ok;
}

QList<Answer> offered(Buttons b)
{
    switch (b) {
    case Buttons::Ok:
        return {Answer::Ok};
    case Buttons::OkCancel:
        return {Answer::Ok, Answer::Cancel};
    case Buttons::YesNo:
        return {Answer::Yes, Answer::No};
    case Buttons::YesNoCancel:
        return {Answer::Yes, Answer::No, Answer::Cancel};
    case Buttons::RetryCancel:
        return {Answer::Retry, Answer::Cancel};
    case Buttons::AbortRetryIgnore:
        return {Answer::Abort, Answer::Retry, Answer::Ignore};
    case Buttons::OkHelp:
        return {Answer::Ok, Answer::Help};
    }
    return {Answer::Ok};
}

//! A strut that, laid across a dialog's layout, keeps the dialog as wide as its title bar needs
//! to show its title whole, within the screen.
QSpacerItem* titleStrut(const QWidget& dialog, const QLayout& layout)
{
    const int margins = layout.contentsMargins().left() + layout.contentsMargins().right();
    const int width = widthForTitle(dialog) - margins;
    return new QSpacerItem(width, 0, QSizePolicy::Fixed, QSizePolicy::Fixed);
}

//! A file name of ordinary length, for the width of the name column.
const char* const kOrdinaryName = "Second field, results of 2010 to 2014 (2).csv";

//! The width a cell of `tree` needs to show `text` whole, beside an icon when `icon` [px]: as the
//! view's own delegate measures it.
int cellWidth(const QTreeView& tree, const QString& text, bool icon)
{
    QStyleOptionViewItem option;
    option.initFrom(&tree);
    option.widget = &tree;
    option.font = tree.font();
    option.fontMetrics = tree.fontMetrics();
    option.features = QStyleOptionViewItem::HasDisplay;
    option.text = text;
    if (icon) {
        option.features |= QStyleOptionViewItem::HasDecoration;
        const int side = tree.iconSize().isValid()
                             ? tree.iconSize().width()
                             : tree.style()->pixelMetric(QStyle::PM_SmallIconSize, nullptr, &tree);
        option.decorationSize = QSize(side, side);
    }
    return tree.style()->sizeFromContents(QStyle::CT_ItemViewItem, &option, QSize(), &tree).width();
}

int widestCell(const QTreeView& tree, const QStringList& texts)
{
    int widest = 0;
    for (const QString& text : texts)
        widest = std::max(widest, cellWidth(tree, text, false));
    return widest;
}

//! The types of the files and folders that `tree` shows, as its file system model writes them
//! (a file's from its contents and extension, e.g. "Markdown document").
QStringList typesShown(const QTreeView& tree)
{
    const QAbstractItemModel* model = tree.model();
    if (model == nullptr)
        return {};
    const QModelIndex folder = tree.rootIndex();
    QSet<QString> types;
    for (int row = 0, rows = model->rowCount(folder); row < rows; ++row)
        types.insert(model->index(row, 2, folder).data().toString());
    return QStringList(types.cbegin(), types.cend());
}

//! The widths the columns of a file dialog's detail view need (name, size, type, date modified)
//! for ordinary files: a name of ordinary length, any size below a thousand gigabytes, the types
//! of the files shown, of those its filter offers and of common ones, any date, as the dialog
//! writes them [px].
std::array<int, 4> columnWidths(const QTreeView& tree, const QString& filter)
{
    // the file system model writes sizes and dates in the system's locale
    const QLocale locale = QLocale::system();
    QStringList sizes;
    for (const qint64 bytes : {qint64{1023}, (qint64{1} << 20) - 11, (qint64{1} << 30) - (qint64{11} << 10),
                               (qint64{1} << 40) - (qint64{11} << 20)})
        sizes << locale.formattedDataSize(bytes);

    const QMimeDatabase mime;
    QStringList types = {mime.mimeTypeForName(QStringLiteral("inode/directory")).comment(),
                         mime.mimeTypeForName(QStringLiteral("text/plain")).comment(),
                         mime.mimeTypeForName(QStringLiteral("application/octet-stream")).comment()};
    QStringList suffixes = {QStringLiteral("csv"), QStringLiteral("txt")};
    static const QRegularExpression pattern(QStringLiteral(R"(\*\.([^\s;()*?]+))"));
    for (auto it = pattern.globalMatch(filter); it.hasNext();)
        suffixes << it.next().captured(1);
    for (const QString& suffix : suffixes)
        types << mime.mimeTypeForFile(QStringLiteral("a.") + suffix, QMimeDatabase::MatchExtension).comment();
    types << typesShown(tree);

    QStringList dates;
    for (int month = 1; month <= 12; ++month)
        dates << locale.toString(QDateTime(QDate(2000, month, 28), QTime(20, 58, 58)), QLocale::ShortFormat);

    return {cellWidth(tree, QString::fromLatin1(kOrdinaryName), true), widestCell(tree, sizes),
            widestCell(tree, types), widestCell(tree, dates)};
}

//! Qt's own file dialog on every desktop, opening wide enough to show the columns of its detail
//! view whole, within the screen: Qt opens it at about 624 x 412 pixels, which cuts the size, type
//! and date of every file short. A folder read, entered or filtered anew once it is shown may hold
//! a file of a longer type ("Markdown document"): the dialog widens for it.
class FileDialog : public QFileDialog
{
public:
    FileDialog(QWidget* parent, const FileRequest& request)
        : QFileDialog(parent, request.caption, request.directory, request.filter), m_filter(request.filter)
    {
        setOption(QFileDialog::DontUseNativeDialog);
        // The model reads a folder's files, with their types, after the dialog has asked for it,
        // and shows a filter's files once it has sorted them.
        if (auto* model = findChild<QFileSystemModel*>()) {
            connect(model, &QFileSystemModel::directoryLoaded, this, &FileDialog::fitColumnsSoon);
            connect(model, &QAbstractItemModel::layoutChanged, this, &FileDialog::fitColumnsSoon);
        }
        connect(this, &QFileDialog::directoryEntered, this, &FileDialog::fitColumnsSoon);
    }

protected:
    void showEvent(QShowEvent* event) override
    {
        // The dialog has taken its place (centred over its parent) and its layout has been laid
        // out: it grows before it reaches the screen.
        QFileDialog::showEvent(event);
        if (!m_shown) {
            m_shown = true;
            fitColumns();
        }
    }

private:
    //! Fits the columns to the files shown once the view has taken the change at hand (a folder
    //! entered is shown after the dialog tells of it); changes in one turn of the event loop are
    //! fitted once.
    void fitColumnsSoon()
    {
        if (!m_shown || m_fitPending)
            return;
        m_fitPending = true;
        QMetaObject::invokeMethod(
            this,
            [this] {
                m_fitPending = false;
                if (isVisible())
                    fitColumns();
            },
            Qt::QueuedConnection);
    }

    //! Widens each column whose texts need more than when it was last fitted, and the dialog with
    //! it; a column the user narrowed since stays so until then.
    void fitColumns()
    {
        auto* tree = findChild<QTreeView*>(QStringLiteral("treeView"));
        if (tree == nullptr)
            return;
        QHeaderView* header = tree->header();
        const std::array<int, 4> needed = columnWidths(*tree, m_filter);
        bool widened = false;
        for (std::size_t c = 0; c < needed.size() && static_cast<int>(c) < header->count(); ++c) {
            if (needed[c] <= m_fittedFor[c])
                continue;
            m_fittedFor[c] = needed[c];
            widened = true;
            // widths the user gave the columns in an earlier dialog stay when they are wider
            const int section = static_cast<int>(c);
            header->resizeSection(section, std::max({header->sectionSize(section),
                                                     header->sectionSizeHint(section), needed[c]}));
        }
        if (!widened)
            return;
        // room for a vertical scroll bar, which a folder of many files shows
        const int treeWidth =
            header->length() + 2 * tree->frameWidth() + tree->verticalScrollBar()->sizeHint().width();
        const int wanted = width() + treeWidth - tree->width();
        const int room = roomForWindow(this).width();
        if (wanted > room) {
            // a screen too narrow for all of it: the name column gives up what is missing
            const int name = header->sectionSize(0) - (wanted - room);
            header->resizeSection(0, std::max(name, header->sectionSizeHint(0)));
        }
        const int grown = std::min(wanted, room) - width();
        if (grown <= 0)
            return;
        const QPoint at = pos();
        resize(width() + grown, height());
        // it grows on both sides, so as to stay centred where the dialog placed it
        move(at.x() - grown / 2, at.y());
        keepWithinScreen(this);
    }

    QString m_filter;
    bool m_shown = false;
    bool m_fitPending = false;
    //! What each column's texts needed when it was last fitted [px].
    std::array<int, 4> m_fittedFor{};
};

//! A save dialog that asks before replacing a file through dialogs(): Qt's own question is a bare
//! message box that cuts a long caption such as "Select File Name and Location for Analysis
//! Results" short in its title bar.
class SaveDialog final : public FileDialog
{
public:
    using FileDialog::FileDialog;

    void accept() override
    {
        if (enterTypedFolder())
            return;
        if (testOption(DontConfirmOverwrite)) {
            QFileDialog::accept();
            return;
        }
        const QStringList files = selectedFiles();
        const QFileInfo info(files.isEmpty() ? QString() : files.constFirst());
        // No file to replace: a folder is entered, a new name taken, by the dialog itself.
        if (files.isEmpty() || !info.exists() || info.isDir()) {
            QFileDialog::accept();
            return;
        }
        const QString question =
            QFileDialog::tr("%1 already exists.\nDo you want to replace it?").arg(info.fileName());
        if (dialogs().message(this, question, windowTitle(), Icon::Warning, Buttons::YesNo, Answer::No) !=
            Answer::Yes)
            return;
        setOption(DontConfirmOverwrite, true);
        QFileDialog::accept();
        setOption(DontConfirmOverwrite, false);
    }

private:
    //! A folder's name (or path) typed in the name box opens that folder, with the box emptied for
    //! a file's name, as the open dialog does: Qt adds the default suffix to a typed name unless it
    //! names a folder of the program's working folder, not the dialog's, so that "Documents"
    //! became the file "Documents.csv" beside that folder.
    bool enterTypedFolder()
    {
        auto* name = findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        if (name == nullptr || name->text().isEmpty())
            return false;
        const QString path = directory().absoluteFilePath(name->text());
        if (!QFileInfo(path).isDir())
            return false;
        setDirectory(path);
        name->clear();
        // the completions offered for the folder's name are gone with it
        if (QCompleter* completer = name->completer(); completer != nullptr && completer->popup() != nullptr)
            completer->popup()->hide();
        return true;
    }
};

} // namespace

std::unique_ptr<QMessageBox> makeMessageBox(QWidget* parent, const QString& text, const QString& title,
                                            Icon icon, Buttons buttons, Answer defaultAnswer)
{
    auto box = std::make_unique<QMessageBox>(parent);
    box->setText(text);
    box->setWindowTitle(title);
    switch (icon) {
    case Icon::None:
        box->setIcon(QMessageBox::NoIcon);
        break;
    case Icon::Information:
        box->setIcon(QMessageBox::Information);
        break;
    case Icon::Warning:
        box->setIcon(QMessageBox::Warning);
        break;
    case Icon::Critical:
        box->setIcon(QMessageBox::Critical);
        break;
    case Icon::Question:
        box->setIcon(QMessageBox::Question);
        break;
    }
    QMessageBox::StandardButtons standard;
    const QList<Answer> answers = offered(buttons);
    for (Answer a : answers)
        standard |= toButton(a);
    box->setStandardButtons(standard);
    if (answers.contains(defaultAnswer))
        box->setDefaultButton(toButton(defaultAnswer));
    // The box sizes itself by its text and allows its title little room beside the window's
    // buttons: a box with a short text would cut its title short. A strut across the box's
    // layout keeps it as wide as the title bar needs, within the screen.
    if (auto* grid = qobject_cast<QGridLayout*>(box->layout()))
        grid->addItem(titleStrut(*box, *grid), grid->rowCount(), 0, 1, grid->columnCount());
    return box;
}

Answer QtDialogs::message(QWidget* parent, const QString& text, const QString& title, Icon icon,
                          Buttons buttons, Answer defaultAnswer)
{
    const std::unique_ptr<QMessageBox> owned =
        makeMessageBox(parent, text, title, icon, buttons, defaultAnswer);
    QMessageBox& box = *owned;
    const QList<Answer> answers = offered(buttons);
    const int result = box.exec();
    for (Answer a : answers)
        if (result == toButton(a))
            return a;
    // Closed with Escape or the title bar: the cancelling answer.
    return answers.contains(Answer::Cancel) ? Answer::Cancel
           : answers.contains(Answer::No)   ? Answer::No
                                            : answers.front();
}

std::optional<QString> QtDialogs::input(QWidget* parent, const QString& prompt, const QString& title,
                                        const QString& defaultText, const HelpAction& help)
{
    QInputDialog box(parent);
    box.setWindowTitle(title);
    box.setLabelText(prompt);
    box.setInputMode(QInputDialog::TextInput);
    box.setTextValue(defaultText);
    // Asking for a button's text makes the box build its layout and buttons.
    box.okButtonText();
    if (help) {
        if (auto* buttons = box.findChild<QDialogButtonBox*>()) {
            buttons->addButton(QDialogButtonBox::Help);
            QObject::connect(buttons, &QDialogButtonBox::helpRequested, &box, [&box, &help] { help(&box); });
        }
    }
    // The box sizes itself by its prompt and the entry box: a title such as "New Drainage
    // Scenario" would be cut short in its title bar.
    if (QLayout* layout = box.layout())
        layout->addItem(titleStrut(box, *layout));
    if (box.exec() != QDialog::Accepted)
        return std::nullopt;
    return box.textValue();
}

std::unique_ptr<QFileDialog> makeOpenDialog(QWidget* parent, const FileRequest& request)
{
    auto dialog = std::make_unique<FileDialog>(parent, request);
    dialog->setAcceptMode(QFileDialog::AcceptOpen);
    dialog->setFileMode(QFileDialog::ExistingFile);
    // A proposed name that is a full path stands alone; a bare name goes into the folder.
    if (!request.fileName.isEmpty())
        dialog->selectFile(request.directory.isEmpty() || QDir::isAbsolutePath(request.fileName)
                               ? request.fileName
                               : QDir(request.directory).filePath(request.fileName));
    return dialog;
}

namespace {
//! The file chosen in `dialog`, shown modal; empty when the user cancels.
QString chosenFile(QFileDialog& dialog)
{
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().constFirst();
}
} // namespace

QString QtDialogs::openFileName(QWidget* parent, const FileRequest& request)
{
    return chosenFile(*makeOpenDialog(parent, request));
}

std::unique_ptr<QFileDialog> makeSaveDialog(QWidget* parent, const FileRequest& request)
{
    // Qt's own dialog on every desktop (FileDialog), so that its replace question is SaveDialog's.
    auto dialog = std::make_unique<SaveDialog>(parent, request);
    dialog->setAcceptMode(QFileDialog::AcceptSave);
    dialog->setFileMode(QFileDialog::AnyFile);
    dialog->setDefaultSuffix(saveSuffix(request));
    // Another filter chosen in the dialog brings its own extension.
    QFileDialog* shown = dialog.get();
    QObject::connect(shown, &QFileDialog::filterSelected, shown,
                     [shown, fallback = request.defaultSuffix](const QString& f) {
                         const QString suffix = filterSuffix(f);
                         shown->setDefaultSuffix(suffix.isEmpty() ? fallback : suffix);
                     });
    if (!request.overwritePrompt)
        dialog->setOption(QFileDialog::DontConfirmOverwrite);
    if (!request.fileName.isEmpty())
        dialog->selectFile(request.fileName);
    return dialog;
}

QString QtDialogs::saveFileName(QWidget* parent, const FileRequest& request)
{
    return chosenFile(*makeSaveDialog(parent, request));
}

Answer ScriptedDialogs::message(QWidget* parent, const QString& text, const QString& title, Icon icon,
                                Buttons buttons, Answer)
{
    m_shown.append(
        {text, title, icon, buttons, QString(), false, parent, parent != nullptr && parent->isVisible()});
    const QList<Answer> answers = offered(buttons);
    // A message with a Help button takes a queued Help (or Ok); unanswered, it is read and closed.
    const bool plain = buttons == Buttons::Ok || buttons == Buttons::OkHelp;
    if (!m_answers.empty() &&
        (!plain || (buttons == Buttons::OkHelp && answers.contains(m_answers.front())))) {
        const Answer a = m_answers.front();
        m_answers.pop_front();
        return a;
    }
    if (plain)
        return Answer::Ok; // a plain message needs no answer
    ++m_unexpected;
    return answers.contains(Answer::Cancel) ? Answer::Cancel
           : answers.contains(Answer::No)   ? Answer::No
                                            : answers.front();
}

std::optional<QString> ScriptedDialogs::input(QWidget* parent, const QString& prompt, const QString& title,
                                              const QString& defaultText, const HelpAction& help)
{
    Shown box{prompt, title, Icon::None, Buttons::OkCancel, defaultText};
    box.help = static_cast<bool>(help);
    box.parent = parent;
    box.parentVisible = parent != nullptr && parent->isVisible();
    m_shown.append(box);
    for (;;) {
        if (m_inputs.empty()) {
            ++m_unexpected;
            return std::nullopt;
        }
        const Input next = m_inputs.front();
        m_inputs.pop_front();
        switch (next.press) {
        case Press::Ok:
            return next.text;
        case Press::Cancel:
            return std::nullopt;
        case Press::Help:
            // The box stays open: the next queued input answers it.
            if (help)
                help(parent);
            else
                ++m_unexpected;
            break;
        }
    }
}

QString ScriptedDialogs::openFileName(QWidget*, const FileRequest& request)
{
    m_fileRequests.append(request);
    if (m_fileNames.empty()) {
        ++m_unexpected;
        return {};
    }
    QString path = m_fileNames.front();
    m_fileNames.pop_front();
    return path;
}

QString ScriptedDialogs::saveFileName(QWidget* parent, const FileRequest& request)
{
    const QString path = openFileName(parent, request);
    return path.isEmpty() ? path : withSuffix(path, saveSuffix(request));
}

QStringList ScriptedDialogs::texts() const
{
    QStringList list;
    for (const Shown& s : m_shown)
        list.append(s.text);
    return list;
}

void ScriptedDialogs::clear()
{
    m_answers.clear();
    m_inputs.clear();
    m_fileNames.clear();
    m_shown.clear();
    m_fileRequests.clear();
    m_unexpected = 0;
}

QString filterSuffix(const QString& filter)
{
    // The first pattern of the first filter: inside its brackets, or the bare text.
    QString first = filter.section(QStringLiteral(";;"), 0, 0).trimmed();
    const qsizetype open = first.lastIndexOf(u'(');
    const qsizetype close = first.lastIndexOf(u')');
    if (open >= 0 && close > open)
        first = first.mid(open + 1, close - open - 1);
    const QString pattern = first.simplified().section(u' ', 0, 0);
    if (!pattern.startsWith(QStringLiteral("*.")))
        return {};
    const QString suffix = pattern.mid(2);
    if (suffix.isEmpty() || suffix.contains(u'*') || suffix.contains(u'?'))
        return {};
    return suffix;
}

QString saveSuffix(const FileRequest& request)
{
    return request.defaultSuffix.isEmpty() ? filterSuffix(request.filter) : request.defaultSuffix;
}

QString withSuffix(const QString& path, const QString& suffix)
{
    // As the file dialog does: only a name without any dot gets the extension.
    const QString name = path.mid(std::max(path.lastIndexOf(u'/'), path.lastIndexOf(u'\\')) + 1);
    if (suffix.isEmpty() || name.isEmpty() || name.contains(u'.'))
        return path;
    return path + u'.' + suffix;
}

QString saveFileNameOffCdRom(QWidget* parent, const FileRequest& request, const QString& warning,
                             const QString& title)
{
    for (;;) {
        const QString path = dialogs().saveFileName(parent, request);
        if (path.isEmpty() || !ModTools::isCdRomTarget(path))
            return path;
        dialogs().message(parent, warning, title, Icon::Warning);
    }
}

Dialogs& dialogs()
{
    static QtDialogs real;
    return g_installed ? *g_installed : real;
}

void setDialogs(Dialogs* d)
{
    g_installed = d;
}

} // namespace fluvo::platform
