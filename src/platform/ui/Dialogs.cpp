#include "platform/ui/Dialogs.h"

#include "platform/core/DriveType.h"
#include "platform/ui/WindowPlacement.h"

#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QInputDialog>
#include <QLayout>
#include <QMessageBox>
#include <QSpacerItem>

#include <algorithm>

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

//! A save dialog that asks before replacing a file through dialogs(): Qt's own question is a bare
//! message box that cuts a long caption such as "Select File Name and Location for Analysis
//! Results" short in its title bar.
class SaveDialog final : public QFileDialog
{
public:
    using QFileDialog::QFileDialog;

    void accept() override
    {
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

QString QtDialogs::openFileName(QWidget* parent, const FileRequest& request)
{
    // A proposed name that is a full path stands alone; a bare name goes into the folder.
    QString start = request.directory;
    if (!request.fileName.isEmpty())
        start = start.isEmpty() || QDir::isAbsolutePath(request.fileName)
                    ? request.fileName
                    : QDir(start).filePath(request.fileName);
    return QFileDialog::getOpenFileName(parent, request.caption, start, request.filter);
}

std::unique_ptr<QFileDialog> makeSaveDialog(QWidget* parent, const FileRequest& request)
{
    auto dialog = std::make_unique<SaveDialog>(parent, request.caption, request.directory, request.filter);
    // Qt's own dialog on every desktop, so that its replace question is SaveDialog's.
    dialog->setOption(QFileDialog::DontUseNativeDialog);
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
    const std::unique_ptr<QFileDialog> dialog = makeSaveDialog(parent, request);
    if (dialog->exec() != QDialog::Accepted || dialog->selectedFiles().isEmpty())
        return {};
    return dialog->selectedFiles().constFirst();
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
