#pragma once
// Collector pipe design with several diameters: laterals added one by one from the collector's
// upper end, each row giving the cumulative area and discharge and the section's diameter.

#include "ModuleWindow.h"
#include "platform/ui/Grid.h"

#include <QPushButton>

#include <array>

namespace lintergrav::ui {

class CollectorWindow : public ModuleWindow
{
    Q_OBJECT
public:
    explicit CollectorWindow(core::DesignSession& session, QWidget* parent = nullptr);

    ScrollInput* input(int i) const { return m_inputs.at(static_cast<size_t>(i)); }
    QPushButton* addButton() const { return m_add; }
    QPushButton* removeButton() const { return m_remove; }
    QPushButton* undoButton() const { return m_undo; }
    QPushButton* clearButton() const { return m_clear; }
    fluvo::platform::Grid* table() const { return m_grid; }

    void addLateral();
    void removeLaterals();
    void undoRemove();
    void clearCommand();
    void refreshTable();

protected:
    QString resultsText() const override;
    bool readResultsFile(const QString& path) override;

private:
    void clearTable();
    void render();

    std::array<ScrollInput*, 6> m_inputs{};
    QPushButton* m_add = nullptr;
    QPushButton* m_remove = nullptr;
    QPushButton* m_undo = nullptr;
    QPushButton* m_clear = nullptr;
    fluvo::platform::Grid* m_grid = nullptr;
};

} // namespace lintergrav::ui
