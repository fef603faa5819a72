#pragma once
// Collector pipe design with several diameters: laterals added one by one from the collector's
// upper end, each row giving the cumulative area and discharge and the section's diameter.

#include "Widgets.h"
#include "lintergrav/core/Session.h"
#include "platform/ui/Grid.h"

#include <QAction>
#include <QPushButton>
#include <QWidget>

#include <array>

namespace lintergrav::ui {

class CollectorWindow : public QWidget
{
    Q_OBJECT
public:
    explicit CollectorWindow(core::Session& session, QWidget* parent = nullptr);

    ScrollInput* input(int i) const { return m_inputs.at(static_cast<size_t>(i)); }
    QPushButton* addButton() const { return m_add; }
    QPushButton* removeButton() const { return m_remove; }
    QPushButton* undoButton() const { return m_undo; }
    QPushButton* clearButton() const { return m_clear; }
    fluvo::platform::Grid* table() const { return m_grid; }
    QAction* toolbarAction(const QString& key) const;

    void addLateral();
    void removeLaterals();
    void undoRemove();
    void clearCommand();
    bool saveWithDialog();
    void openFile();
    void refreshTable();

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void clearTable();
    void render();
    //! Reads a collector file into the table; on failure the message, and the table unchanged.
    bool readFile(const QString& path);
    //! Asks to save unsaved laterals: false when the command should stop.
    bool askToSave(const QString& question);

    core::Session& m_session;
    std::array<ScrollInput*, 6> m_inputs{};
    QPushButton* m_add = nullptr;
    QPushButton* m_remove = nullptr;
    QPushButton* m_undo = nullptr;
    QPushButton* m_clear = nullptr;
    fluvo::platform::Grid* m_grid = nullptr;
    QList<QAction*> m_actions;
};

} // namespace lintergrav::ui
