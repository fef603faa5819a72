#pragma once
// `frmRunSettings`, "Initial Conditions": the run's dates inside the climate record, the annual
// summary day and the initial water, water table and salinity of the current scenario. OK writes
// them into `RunSettings` and sets the run-settings flag; the caller brings the main window's
// input-status grid in line when the window was accepted.

#include <QColor>
#include <QDialog>

#include <array>

class QCheckBox;
class QFrame;
class QLabel;
class QPushButton;
class QRadioButton;
class QScrollBar;
class QTabWidget;

namespace fluvo::state {
struct Session;
}

namespace fluvo::run {

class RunSettingsWindow : public QDialog
{
    Q_OBJECT
public:
    //! Loads the window from the current scenario and `RunSettings` (the loading messages are shown
    //! here, before the window itself).
    explicit RunSettingsWindow(state::Session& session, QWidget* parent = nullptr);

    //! Help topic of the Settings item of the Help menu.
    static constexpr int kHelpTopic = 1070;

    //! Swatch colour of a salinity slider value: white at 0, pure red from 1200 (12 dS/m) on.
    static QColor salinityColour(int value);
    //! The summary day as "dd/mmm" (1 is "01/Jan", 365 is "31/Dec").
    static QString summaryDayText(int day);

    QTabWidget* tabs() const { return m_tabs; }
    QRadioButton* optDates(int i) const { return m_optDates[i]; }
    QScrollBar* HSDate(int i) const { return m_hsDate[i]; }
    QLabel* lblDate(int i) const { return m_lblDate[i]; }
    QLabel* lblDateRange() const { return m_lblDateRange; }
    QCheckBox* chkSummary() const { return m_chkSummary; }
    QRadioButton* optSummary(int i) const { return m_optSummary[i]; }
    QScrollBar* HSSummary() const { return m_hsSummary; }
    QLabel* lblSumDate() const { return m_lblSumDate; }
    QRadioButton* optContent(int i) const { return m_optContent[i]; }
    QPushButton* cmdProfile() const { return m_cmdProfile; }
    QScrollBar* HSDepth() const { return m_hsDepth; }
    QScrollBar* HSDeficit() const { return m_hsDeficit; }
    QRadioButton* optdepth(int i) const { return m_optDepth[i]; }
    QScrollBar* HSWT() const { return m_hsWT; }
    QLabel* lblWT() const { return m_lblWT; }
    QScrollBar* HScrollPond() const { return m_hsPond; }
    QLabel* lblPond() const { return m_lblPond; }
    QScrollBar* HSSalinity(int i) const { return m_hsSalinity[i]; }
    QLabel* lblSalinityValue(int i) const { return m_lblSalinityValue[i]; }
    QColor rSalt(int i) const;
    QPushButton* cmdOK() const { return m_cmdOK; }
    QPushButton* cmdCancel() const { return m_cmdCancel; }

    //! Click of `cmdOK`: checks, asks, writes `RunSettings` and flag 6, and closes.
    void ok();
    //! Click of `cmdProfile`: gathers the start-date values and shows the profile editor.
    void editProfiles();

private:
    void build();
    void load();
    void restore();
    void proposeDefaults();
    void optDatesClicked();
    void summaryClicked();
    void optContentClicked();
    void optDepthClicked();
    void showDate(int i);
    void showSalinity(int i);
    int startDate() const;
    int finishDate() const;
    int chosen(const std::array<QRadioButton*, 3>& options) const;

    state::Session& m_session;
    QTabWidget* m_tabs = nullptr;
    std::array<QRadioButton*, 2> m_optDates{};
    std::array<QScrollBar*, 2> m_hsDate{};
    std::array<QLabel*, 2> m_lblDate{};
    QLabel* m_lblDateRange = nullptr;
    QLabel* m_lblFrom = nullptr;
    QLabel* m_lblTo = nullptr;
    QCheckBox* m_chkSummary = nullptr;
    std::array<QRadioButton*, 2> m_optSummary{};
    QScrollBar* m_hsSummary = nullptr;
    QLabel* m_lblSumDate = nullptr;
    QLabel* m_lblContent = nullptr;
    std::array<QRadioButton*, 2> m_optContent{};
    QPushButton* m_cmdProfile = nullptr;
    QScrollBar* m_hsDepth = nullptr;
    QLabel* m_lblDepth = nullptr;
    QScrollBar* m_hsDeficit = nullptr;
    QLabel* m_lblDeficit = nullptr;
    QWidget* m_waterTableFrame = nullptr;
    std::array<QRadioButton*, 3> m_optDepth{};
    QScrollBar* m_hsWT = nullptr;
    QLabel* m_lblWT = nullptr;
    QScrollBar* m_hsPond = nullptr;
    QLabel* m_lblPond = nullptr;
    std::array<QLabel*, 3> m_lblSalinity{};
    std::array<QScrollBar*, 3> m_hsSalinity{};
    std::array<QLabel*, 3> m_lblSalinityValue{};
    std::array<QFrame*, 3> m_rSalt{};
    QPushButton* m_cmdOK = nullptr;
    QPushButton* m_cmdCancel = nullptr;
};

} // namespace fluvo::run
