#pragma once
// The drain spacing module: a diagram of a drained field whose parts explain themselves, input
// tabs for Hooghoudt and Glover-Dumm with an Accept and a Run per method, the two results grids,
// and a toolbar to load and save spacing files, view all results and reset the tables.

#include "DrainDiagram.h"
#include "ModuleWindow.h"
#include "SpacingGrid.h"

#include <QPushButton>
#include <QTabWidget>

#include <array>
#include <vector>

namespace lintergrav::ui {

class SpacingWindow : public ModuleWindow
{
    Q_OBJECT
public:
    explicit SpacingWindow(core::DesignSession& session, QWidget* parent = nullptr);

    // Seams for tests and the menu window.
    ScrollInput* hooghoudtInput(int index) const
    {
        return inputs(core::Method::Hooghoudt).at(static_cast<size_t>(index));
    }
    ScrollInput* gloverDummInput(int index) const
    {
        return inputs(core::Method::GloverDumm).at(static_cast<size_t>(index));
    }
    QPushButton* hooghoudtAcceptButton() const { return side(core::Method::Hooghoudt).accept; }
    QPushButton* gloverDummAcceptButton() const { return side(core::Method::GloverDumm).accept; }
    QPushButton* hooghoudtRunButton() const { return side(core::Method::Hooghoudt).run; }
    QPushButton* gloverDummRunButton() const { return side(core::Method::GloverDumm).run; }
    QPushButton* viewPictureButton() const { return m_viewPicture; }
    QPushButton* viewInputButton() const { return m_viewInput; }
    QTabWidget* inputTabs() const { return m_tabs; }
    DrainDiagram* diagram() const { return m_diagram; }
    QLabel* descriptionLabel() const { return m_description; }
    SpacingGrid* grid(core::Method m) const { return side(m).grid; }

    void acceptHooghoudt() { accept(core::Method::Hooghoudt); }
    void acceptGloverDumm() { accept(core::Method::GloverDumm); }
    void runHooghoudt() { run(core::Method::Hooghoudt); }
    void runGloverDumm() { run(core::Method::GloverDumm); }
    void refreshTables();
    void showInputTabs();

protected:
    QString resultsText() const override;
    bool readResultsFile(const QString& path) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    //! One method's part of the window: its input tab with Accept and Run, and its results grid
    //! under its caption.
    struct MethodSide
    {
        std::vector<ScrollInput*> inputs; //!< by run table parameter; 0 unused
        QPushButton* accept = nullptr;
        QPushButton* run = nullptr;
        QLabel* label = nullptr;
        SpacingGrid* grid = nullptr;
        //! Accept was pressed since the window opened: the grid shows while the diagram is hidden,
        //! even without a run.
        bool accepted = false;
    };
    const MethodSide& side(core::Method m) const { return m_sides[m == core::Method::Hooghoudt ? 0 : 1]; }
    MethodSide& side(core::Method m) { return m_sides[m == core::Method::Hooghoudt ? 0 : 1]; }
    const std::vector<ScrollInput*>& inputs(core::Method m) const { return side(m).inputs; }

    QWidget* buildInputPage(core::Method m, const char* copyCaption, const char* runCaption);
    void buildInputs();
    void loadScrollBars();
    void showFullPicture();
    void drainPictureHide();
    void drainPictureSmall();
    void closeInputTabs();
    void resetTables();
    void showPartDescription(const QString& text);
    //! Takes the drain depth, the depth to the impermeable layer and U from the other method's tab.
    void copySharedInputs(core::Method to);
    //! Checks the scroll bars' values and stores them as the method's next run.
    void accept(core::Method m);
    //! Shows the first failing check of a run (core::runProblem) as a message of its kind.
    void showCheckMessage(const QString& message);
    void run(core::Method m);

    QTabWidget* m_tabs = nullptr;
    QPushButton* m_viewPicture = nullptr;
    QPushButton* m_viewInput = nullptr;
    DrainDiagram* m_diagram = nullptr;
    QLabel* m_description = nullptr;
    std::array<MethodSide, 2> m_sides; //!< Hooghoudt, Glover-Dumm
};

//! The full-screen view of all spacing results: the grid of each method that has runs.
class SpacingResultsView : public ResultsView
{
    Q_OBJECT
public:
    explicit SpacingResultsView(core::DesignSession& session, QWidget* parent = nullptr);
    SpacingGrid* grid(core::Method m) const { return m_grids[index(m)]; }
    QLabel* label(core::Method m) const { return m_labels[index(m)]; }

private:
    static size_t index(core::Method m) { return m == core::Method::Hooghoudt ? 0 : 1; }
    std::array<SpacingGrid*, 2> m_grids{};
    std::array<QLabel*, 2> m_labels{};
};

} // namespace lintergrav::ui
