#pragma once
// What Lintergrav's three module windows (drain spacing, single pipe, collector pipe) and their
// full-screen results views have in common: a column of controls over a gradient that fills the
// screen, a tool bar of keyed commands, and one flow for the results file: Save, Open with its
// question about unsaved results, the question when the tables are full, and the autosave file
// written at every close. Each window keeps its own rules (what the file holds, what reading one
// changes on screen) in its own class.

#include "Widgets.h"
#include "lintergrav/core/DesignSession.h"

#include <QAction>
#include <QPointer>
#include <QPushButton>
#include <QToolBar>
#include <QVBoxLayout>
#include <QWidget>

#include <functional>
#include <initializer_list>

namespace lintergrav::ui {

//! The questions before unsaved results leave the tables.
inline const QString kRefreshQuestion = QStringLiteral("Save results before refreshing tables?");
inline const QString kOpenQuestion = QStringLiteral("Save results before opening another file?");

//! A window over the whole screen, its controls in one column over a gradient; it deletes itself
//! when it closes.
class ScreenForm : public QWidget
{
    Q_OBJECT
public:
    //! Showing the window first gives it the screen: placed before it shows, as a window
    //! manager places a window that asked for no place of its own where it likes.
    void setVisible(bool visible) override;

protected:
    ScreenForm(const QString& title, Gradient gradient, QWidget* parent);
    QVBoxLayout* form() const { return m_form; }

    void paintEvent(QPaintEvent* event) override;

private:
    Gradient m_gradient;
    QVBoxLayout* m_form;
};

//! The full-screen view of a module window's results, above every other window until its Exit
//! button closes it.
class ResultsView : public ScreenForm
{
    Q_OBJECT
protected:
    ResultsView(const QString& title, Gradient gradient, QWidget* parent);
};

class ModuleWindow : public ScreenForm
{
    Q_OBJECT
public:
    QAction* toolbarAction(const QString& key) const;

    //! Save: asks for a file name and writes the results there; false when cancelled or failed.
    bool saveResultsAs();
    //! Open: asks about unsaved results, then for a file; the results on screen go only once the
    //! file was read whole, and then count as saved.
    void openResultsFile();

protected:
    //! What a window's results file is.
    struct ResultsFile
    {
        QString filter;    //!< of the save and open dialogs
        QString module;    //!< the module identifier of the window's autosave file
        QString readError; //!< the message when a file cannot be read
    };
    //! One tool bar button; one without a key is a separator.
    struct ToolbarCommand
    {
        const char* key = nullptr; //!< the button's name, and its text unless it has one of its own
        const char* tip = nullptr;
        std::function<void()> run;
        const char* text = nullptr;
    };

    //! resultsSaved is the session's flag: the window's results need no saving.
    ModuleWindow(core::DesignSession& session, bool& resultsSaved, ResultsFile file, const QString& title,
                 Gradient gradient, QWidget* parent);

    void addToolbar(std::initializer_list<ToolbarCommand> commands);
    //! A "Return to Main Menu" button that closes the window.
    QPushButton* newReturnButton();
    //! Shows a results view in place of the last one; the window closes it when it closes.
    void showResultsView(QWidget* view);

    //! The whole text of the window's results file.
    virtual QString resultsText() const = 0;
    //! Reads a results file into the tables and shows it; false, the tables unchanged, when it
    //! cannot be read whole.
    virtual bool readResultsFile(const QString& path) = 0;

    //! readResultsFile, with the window's read error when it fails.
    bool loadResultsFile(const QString& path);
    //! Asks question (Yes, No, Cancel) about results not saved: Yes saves and goes on when the save
    //! succeeded, No goes on, Cancel stops. True at once when the results are saved.
    bool askToSaveResults(const QString& question);
    //! The tables are full: asks to save them. True when they were saved and may be reset.
    bool askToSaveFullTables();
    void showFileError(const QString& message);
    //! Writes the results to a new autosave file, which the window reads back when it opens again;
    //! false, after the message, when the write failed.
    bool writeAutosaveFile();

    //! Writes the autosave file and closes the results view.
    void closeEvent(QCloseEvent* event) override;

    core::DesignSession& m_session;

private:
    bool& m_resultsSaved;
    ResultsFile m_file;
    QToolBar* m_toolbar;
    QList<QAction*> m_actions;
    QPointer<QWidget> m_resultsView;
};

} // namespace lintergrav::ui
