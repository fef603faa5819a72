#pragma once
// `frmSettings`, "Moisture and Salinity profiles": the editor of the initial moisture and
// salinity profiles of `RunSettings`, and `ModSettings.ShowProfiles`, which fills and shows it.

#include "run/settings/ProfileLayers.h"

#include <QDialog>

#include <array>

class QLabel;
class QPushButton;

namespace fluvo::platform {
class Grid;
}
namespace fluvo::state {
struct Session;
}

namespace fluvo::run {

class ProfileEditor : public QDialog
{
    Q_OBJECT
public:
    //! Grid rows: 0 headings, then the five layers; columns 0 names, 1 depth, 2 moisture, 3 salinity.
    static constexpr int kRows = 6;

    ProfileEditor(state::Session& session, QWidget* parent = nullptr);

    //! Steps 1 to 7 of filling the window: labels, grid layout and the starting values.
    void fill(const ProfileInputs& inputs, const ProfileLayers& layers);

    float msSoilSat = 0.0f; //!< saturation fraction the water contents are checked against
    float msSoilPWP = 0.0f; //!< wilting-point fraction the water contents are checked against

    platform::Grid* grid() const { return m_grid; }
    QPushButton* confirmButton() const { return m_confirm; }
    QPushButton* cancelButton() const { return m_cancel; }
    QLabel* valueLabel(const char* name) const;
    //! False when the layer of a grid row has no thickness (its row is hidden).
    bool rowShown(int row) const { return m_rowShown.at(row); }
    //! True when the cell's text is grey (not editable).
    bool cellGrey(int row, int column) const;
    //! Makes a cell current, as a click on it does.
    void setCurrentCell(int row, int column);
    //! One typed key for the current cell (KeyPress of the grid); the Qt key code.
    void keyPress(int key, const QString& text);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void build();
    void confirm();
    void cancel();
    void enterCell();
    bool cellEditable(int row, int column) const;
    int currentRow() const;
    int currentColumn() const;

    state::Session& m_session;
    platform::Grid* m_grid = nullptr;
    QPushButton* m_confirm = nullptr;
    QPushButton* m_cancel = nullptr;
    QLabel* m_wtCaption = nullptr;
    std::array<bool, kRows> m_rowShown{};
    std::array<std::array<bool, 4>, kRows> m_grey{};
    QString m_tag; //!< text of the current cell when it became current (the grid's Tag)
    int m_columns = 4;
};

//! `ModSettings.ShowProfiles`: works out the layers, fills the editor and shows it modally;
//! returns when the window has closed.
void ShowProfiles(state::Session& session, const ProfileInputs& inputs, QWidget* parent = nullptr);

//! The leading number of a text, as the editor reads a cell (0 when there is none).
float leadingNumber(const QString& text);

} // namespace fluvo::run
