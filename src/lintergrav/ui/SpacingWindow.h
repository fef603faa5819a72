#pragma once
// The drain spacing module: a diagram of a drained field whose parts explain themselves, input
// tabs for Hooghoudt and Glover-Dumm with an Accept and a Run per method, the two results grids,
// and a toolbar to load and save spacing files, view all results and reset the tables.

#include "DrainDiagram.h"
#include "SpacingGrid.h"
#include "Widgets.h"
#include "lintergrav/core/Session.h"

#include <QAction>
#include <QPointer>
#include <QPushButton>
#include <QTabWidget>
#include <QWidget>

#include <array>

namespace lintergrav::ui {

class SpacingResultsView;

class SpacingWindow : public QWidget
{
    Q_OBJECT
public:
    explicit SpacingWindow(core::Session& session, QWidget* parent = nullptr);

    // Seams for tests and the menu window.
    ScrollInput* hooghoudtInput(int index) const { return m_hoog.at(static_cast<size_t>(index)); }
    ScrollInput* gloverDummInput(int index) const { return m_gd.at(static_cast<size_t>(index)); }
    QPushButton* hooghoudtAcceptButton() const { return m_hoogAccept; }
    QPushButton* gloverDummAcceptButton() const { return m_gdAccept; }
    QPushButton* hooghoudtRunButton() const { return m_hoogRun; }
    QPushButton* gloverDummRunButton() const { return m_gdRun; }
    QPushButton* viewPictureButton() const { return m_viewPicture; }
    QPushButton* viewInputButton() const { return m_viewInput; }
    QTabWidget* inputTabs() const { return m_tabs; }
    DrainDiagram* diagram() const { return m_diagram; }
    QLabel* descriptionLabel() const { return m_description; }
    SpacingGrid* grid(core::Method m) const { return m == core::Method::Hooghoudt ? m_grid1 : m_grid2; }
    QAction* toolbarAction(const QString& key) const;

    void acceptHooghoudt();
    void acceptGloverDumm();
    void runHooghoudt();
    void runGloverDumm();
    void saveSpacingFile();
    void openSpacingFile();
    void refreshTables();
    void showInputTabs();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void buildInputs();
    void loadScrollBars();
    void showFullPicture();
    void drainPictureHide();
    void drainPictureSmall();
    void resetTables();
    void showPartDescription(const QString& text);
    //! The first failing check of a method's run, empty when the run is fit to solve.
    QString checkRun(core::Method m, int run) const;
    void showCheckMessage(const QString& message);
    void run(core::Method m);
    //! Asks for a file name and writes the spacing file; false when cancelled or failed.
    bool saveWithDialog();

    core::Session& m_session;
    std::array<ScrollInput*, 9> m_hoog{};
    std::array<ScrollInput*, 10> m_gd{};
    QTabWidget* m_tabs = nullptr;
    QPushButton* m_returnButton = nullptr;
    QPushButton* m_viewPicture = nullptr;
    QPushButton* m_viewInput = nullptr;
    QPushButton* m_hoogAccept = nullptr;
    QPushButton* m_gdAccept = nullptr;
    QPushButton* m_hoogRun = nullptr;
    QPushButton* m_gdRun = nullptr;
    DrainDiagram* m_diagram = nullptr;
    QLabel* m_description = nullptr;
    QLabel* m_hoogLabel = nullptr;
    QLabel* m_gdLabel = nullptr;
    SpacingGrid* m_grid1 = nullptr;
    SpacingGrid* m_grid2 = nullptr;
    QList<QAction*> m_actions;
    bool m_hooghoudtAccepted = false;
    bool m_gloverDummAccepted = false;
    bool m_fullPicture = true;
    int m_descriptionGeneration = 0;
    QPointer<SpacingResultsView> m_resultsView;
};

//! The full-screen view of all spacing results, above all other windows until it closes.
class SpacingResultsView : public QWidget
{
    Q_OBJECT
public:
    explicit SpacingResultsView(core::Session& session, QWidget* parent = nullptr);
    SpacingGrid* grid(core::Method m) const { return m == core::Method::Hooghoudt ? m_grid1 : m_grid2; }
    QLabel* label(core::Method m) const { return m == core::Method::Hooghoudt ? m_hoogLabel : m_gdLabel; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    SpacingGrid* m_grid1;
    SpacingGrid* m_grid2;
    QLabel* m_hoogLabel;
    QLabel* m_gdLabel;
};

} // namespace lintergrav::ui
