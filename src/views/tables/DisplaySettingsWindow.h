#pragma once
// The results table display settings: the four highlights of the daily results tables and the
// water-table distance that triggers one, kept in the daily column formats until the program
// ends, and re-applied at once to the tables of the loaded sets.

#include "views/tables/ResultsTableWindow.h"

#include <QDialog>

class QCheckBox;
class QLabel;
class QScrollBar;

namespace fluvo::state {
struct Session;
}

namespace fluvo::views {

class DisplaySettingsWindow : public QDialog
{
    Q_OBJECT
public:
    DisplaySettingsWindow(state::Session& session, QWidget* parent = nullptr);

    QCheckBox* chkCrops() const { return m_chkCrops; }
    QCheckBox* chkrzonedef() const { return m_chkRzoneDef; }
    QCheckBox* chkwt() const { return m_chkWt; }
    QCheckBox* chksalt() const { return m_chkSalt; }
    QScrollBar* HSWT() const { return m_hswt; }
    QLabel* lblWT() const { return m_lblWT; }
    const HighlightSettings& found() const { return m_old; }

    void confirm();

private:
    state::Session& m_session;
    QCheckBox* m_chkCrops = nullptr;
    QCheckBox* m_chkRzoneDef = nullptr;
    QCheckBox* m_chkWt = nullptr;
    QCheckBox* m_chkSalt = nullptr;
    QScrollBar* m_hswt = nullptr;
    QLabel* m_lblWT = nullptr;
    QLabel* m_status = nullptr;
    HighlightSettings m_old{};
    int m_hswtAtLoad = 0;
};

} // namespace fluvo::views
