#pragma once
// Every message box, question, input box and file dialog of the suite goes through Dialogs,
// so that tests answer them by script and no test waits on a modal window.
//
//   platform::setDialogs(&scripted);        // in a test
//   scripted.queueAnswer(Answer::No);
//   scripted.queueFileName("/tmp/run1.drr");

#include <QList>
#include <QString>
#include <QStringList>

#include <deque>
#include <functional>
#include <memory>
#include <optional>

class QFileDialog;
class QMessageBox;
class QWidget;

namespace fluvo::platform {

enum class Icon
{
    None,
    Information,
    Warning,
    Critical,
    Question,
};

enum class Buttons
{
    Ok,
    OkCancel,
    YesNo,
    YesNoCancel,
    RetryCancel,
    AbortRetryIgnore,
    OkHelp, //!< the caller opens the message's help topic on Help
};

enum class Answer
{
    Ok,
    Cancel,
    Yes,
    No,
    Retry,
    Abort,
    Ignore,
    Help,
};

//! What a file dialog asks for.
struct FileRequest
{
    QString caption;
    QString directory; //!< initial folder
    QString fileName;  //!< proposed file name (may be a full path)
    QString filter;    //!< Qt filter text, e.g. "Results files (*.drr);;All files (*)"
    //! Save dialogs: the extension added to a name typed without one; empty takes the filter's.
    QString defaultSuffix;
    bool overwritePrompt = true; //!< save dialogs: ask before replacing a file
};

//! What a dialog's Help button does; the dialog stays open meanwhile. `owner` is the dialog, for
//! the help to show over it.
using HelpAction = std::function<void(QWidget* owner)>;

class Dialogs
{
public:
    virtual ~Dialogs() = default;

    virtual Answer message(QWidget* parent, const QString& text, const QString& title, Icon icon = Icon::None,
                           Buttons buttons = Buttons::Ok, Answer defaultAnswer = Answer::Ok) = 0;
    //! The text entered, or nothing when the user cancelled. With a help action the box has a
    //! Help button that runs it.
    virtual std::optional<QString> input(QWidget* parent, const QString& prompt, const QString& title,
                                         const QString& defaultText = {}, const HelpAction& help = {}) = 0;
    //! The chosen path, or an empty text when the user cancelled.
    virtual QString openFileName(QWidget* parent, const FileRequest& request) = 0;
    virtual QString saveFileName(QWidget* parent, const FileRequest& request) = 0;

    // Shorthands for the common cases.
    void inform(QWidget* parent, const QString& text, const QString& title = {})
    {
        message(parent, text, title, Icon::Information);
    }
    void warn(QWidget* parent, const QString& text, const QString& title = {})
    {
        message(parent, text, title, Icon::Warning);
    }
    void critical(QWidget* parent, const QString& text, const QString& title = {})
    {
        message(parent, text, title, Icon::Critical);
    }
    bool askYesNo(QWidget* parent, const QString& text, const QString& title = {}, Icon icon = Icon::Question)
    {
        return message(parent, text, title, icon, Buttons::YesNo, Answer::Yes) == Answer::Yes;
    }
    //! A command whose window is not part of the program yet says so ("&Edit" reads "Edit").
    void notAvailable(QWidget* parent, QString command, const QString& program)
    {
        command = command.remove(QLatin1Char('&')).trimmed();
        message(parent,
                QStringLiteral("\"%1\" is not available in this version of %2.").arg(command, program),
                program, Icon::Information);
    }
};

//! The box that QtDialogs::message shows, not yet shown: wide enough for its whole title also
//! when its text is short or empty.
std::unique_ptr<QMessageBox> makeMessageBox(QWidget* parent, const QString& text, const QString& title,
                                            Icon icon, Buttons buttons, Answer defaultAnswer);

//! The dialog that QtDialogs::openFileName shows, not yet shown: Qt's own (not the desktop's), as
//! the save dialog, opening wide enough to show its columns whole within the screen.
std::unique_ptr<QFileDialog> makeOpenDialog(QWidget* parent, const FileRequest& request);

//! The dialog that QtDialogs::saveFileName shows, not yet shown, as wide as the open dialog. A
//! folder's name typed in it opens that folder, as in the open dialog, whatever extension the
//! dialog adds to a file's name. Its question before replacing an existing file is a message of
//! dialogs(), so that it is as wide as its title (the dialog's caption) and a test answers it.
std::unique_ptr<QFileDialog> makeSaveDialog(QWidget* parent, const FileRequest& request);

//! The program's dialogs: real modal Qt windows; message and input boxes are wide enough for their
//! whole title, file dialogs for their columns.
class QtDialogs : public Dialogs
{
public:
    Answer message(QWidget* parent, const QString& text, const QString& title, Icon icon, Buttons buttons,
                   Answer defaultAnswer) override;
    std::optional<QString> input(QWidget* parent, const QString& prompt, const QString& title,
                                 const QString& defaultText, const HelpAction& help) override;
    QString openFileName(QWidget* parent, const FileRequest& request) override;
    QString saveFileName(QWidget* parent, const FileRequest& request) override;
};

//! Answers from queues filled by a test, and a record of everything that was shown.
//! An empty queue answers as a user who closes the window would: Cancel, No or Ok (whichever
//! the buttons offer, in that order), no input, no file; such calls are counted in unexpected().
class ScriptedDialogs : public Dialogs
{
public:
    struct Shown
    {
        QString text;
        QString title;
        Icon icon = Icon::None;
        Buttons buttons = Buttons::Ok;
        QString defaultText; //!< input boxes: the text they opened with
        bool help = false;   //!< input boxes: they offered a Help button
        //! The window the message was given for; to compare only, it may be gone.
        const QWidget* parent = nullptr;
        //! That window was on the screen when the message came.
        bool parentVisible = false;
    };

    void queueAnswer(Answer answer) { m_answers.push_back(answer); }
    //! A text to enter, or nothing to cancel the input box.
    void queueInput(std::optional<QString> text)
    {
        m_inputs.push_back({text ? Press::Ok : Press::Cancel, text.value_or(QString())});
    }
    //! Presses Help in the next input box: its help action runs, and the box takes the next queued
    //! input. A box without a Help button counts it in unexpected().
    void queueInputHelp() { m_inputs.push_back({Press::Help, QString()}); }
    void queueFileName(const QString& path) { m_fileNames.push_back(path); }

    Answer message(QWidget* parent, const QString& text, const QString& title, Icon icon, Buttons buttons,
                   Answer defaultAnswer) override;
    std::optional<QString> input(QWidget* parent, const QString& prompt, const QString& title,
                                 const QString& defaultText, const HelpAction& help) override;
    QString openFileName(QWidget* parent, const FileRequest& request) override;
    //! The queued name, with the request's extension added when it has none (as the real dialog).
    QString saveFileName(QWidget* parent, const FileRequest& request) override;

    const QList<Shown>& shown() const { return m_shown; }
    //! Texts of all messages and prompts shown, in order.
    QStringList texts() const;
    const QList<FileRequest>& fileRequests() const { return m_fileRequests; }
    int unexpected() const { return m_unexpected; }
    bool allAnswersUsed() const { return m_answers.empty() && m_inputs.empty() && m_fileNames.empty(); }
    void clear();

private:
    enum class Press
    {
        Ok,
        Cancel,
        Help,
    };
    struct Input
    {
        Press press = Press::Ok;
        QString text; //!< entered with Ok
    };

    std::deque<Answer> m_answers;
    std::deque<Input> m_inputs;
    std::deque<QString> m_fileNames;
    QList<Shown> m_shown;
    QList<FileRequest> m_fileRequests;
    int m_unexpected = 0;
};

//! The extension of a filter's first pattern ("drr" for "Results Files (*.drr);;All files (*)");
//! empty for a filter whose first pattern names no extension ("*", "*.*").
QString filterSuffix(const QString& filter);
//! The extension a save dialog adds to a name typed without one: the request's own, else its
//! filter's.
QString saveSuffix(const FileRequest& request);
//! path with "." and suffix added when its file name has no extension, as a save dialog does.
QString withSuffix(const QString& path, const QString& suffix);

//! A save dialog that warns and asks again while the chosen path lies on a CD-ROM drive; an
//! empty text when the user cancelled.
QString saveFileNameOffCdRom(QWidget* parent, const FileRequest& request, const QString& warning,
                             const QString& title);

//! The dialogs in use: QtDialogs unless a test installed its own.
Dialogs& dialogs();
//! Installs dialogs (nullptr restores the real ones); the caller keeps ownership.
void setDialogs(Dialogs* dialogs);

//! Installs scripted dialogs for the lifetime of a scope (tests).
class ScopedScriptedDialogs : public ScriptedDialogs
{
public:
    ScopedScriptedDialogs() { setDialogs(this); }
    ~ScopedScriptedDialogs() override { setDialogs(nullptr); }
    ScopedScriptedDialogs(const ScopedScriptedDialogs&) = delete;
    ScopedScriptedDialogs& operator=(const ScopedScriptedDialogs&) = delete;
};

} // namespace fluvo::platform
