#pragma once
// The rules of a plan that hold for the whole season, on tabs 1 to 4 of the irrigation plan
// editor: pre-irrigation with its day and condition, the abort after rainfall and the
// interception adjustment, the irrigation water's salinity, the limit on the system's flow rate,
// the additional leaching irrigation, and the crop's controlled-drainage period.
//
// A rule's check box governs whether its controls can be changed (the box follows the opposite
// of its key slider's state); the values are stored whether it is ticked or not. Sliders hold
// whole numbers: the pre-irrigation quantity is mm (condition 0), cm of wetting depth (1) or
// hundredths of dS/m (2); salinities are hundredths of dS/m, the flow rate tenths of mm/day.
// A stored condition that the operation mode does not offer is kept, shown as a disabled item,
// and written back unchanged.

#include "scenariodb/Database.h"

#include <QObject>
#include <QString>

#include <array>
#include <optional>
#include <utility>

class QCheckBox;
class QComboBox;
class QLabel;
class QTabWidget;
class QWidget;

namespace fluvo::editors {
class StoredValues;
class ValueSlider;
}

namespace fluvo::irrigation {

class SideRules : public QObject
{
    Q_OBJECT
public:
    //! What the rules depend on, fixed when the window loads.
    struct Setup
    {
        int plantingDate = 1;      //!< [day of the year]
        int seasonDays = 1;        //!< `HarvestDuration` [days]
        int maxWettingDepth = 100; //!< [cm]
        bool salinityOff = false;
        bool cdVersion = false; //!< the controlled-drainage variant (the only one that leaches)
    };

    //! Adds tabs 1 to 4 (Pre-Irrigation, Rainfall/Interception, Water Salinity/Flow Rate,
    //! Controlled Drainage) to tabs; `Set_Up_PIRules` runs here.
    SideRules(QTabWidget* tabs, const Setup& setup, QObject* parent);

    //! Reads the rules' columns of a row in the load's order, the numbers through values (each
    //! brought into its control's range). A new plan's row gives only the pre-irrigation,
    //! leaching, interception and controlled-drainage columns; the rainfall, flow and water
    //! salinity controls keep their first values.
    void showRecord(editors::StoredValues& values, bool newRecord);
    //! Writes the rules' columns.
    void writeRecord(scenariodb::Recordset& row) const;

    //! The seven additional leaching controls, on or off (grid mode, salinity off).
    void setLeachingAvailable(bool available);
    //! The irrigation water's salinity (off in the controlled-drainage variant).
    void setWaterSalinityAvailable(bool available);
    //! The pre-irrigation as an amount of water [mm] to plot: only under "Fixed Amount".
    std::optional<std::pair<int, double>> preIrrigationAmount() const;

    QWidget* preIrrigationFrame() const { return m_frames[0]; }
    QWidget* rainfallFrame() const { return m_frames[1]; }
    QWidget* salinityFrame() const { return m_frames[2]; }
    QWidget* controlledDrainageFrame() const { return m_frames[3]; }

    QCheckBox* preIrrigationBox() const { return m_chkPreIrrigation; }
    QComboBox* preIrrigationRule() const { return m_cmbPIRule; }
    editors::ValueSlider& preIrrigationDate() const { return *m_preDate; }
    editors::ValueSlider& preIrrigationAmountSlider() const { return *m_preAmount; }
    QLabel* preIrrigationAmountCaption() const;
    QCheckBox* rainfallBox() const { return m_chkRainfall; }
    editors::ValueSlider& rainfallAmount() const { return *m_rainAmount; }
    editors::ValueSlider& rainfallDuration() const { return *m_rainDays; }
    QCheckBox* interceptionBox() const { return m_chkInterception; }
    editors::ValueSlider& waterSalinity() const { return *m_waterSalinity; }
    QCheckBox* maxFlowBox() const { return m_chkMaxFlow; }
    editors::ValueSlider& maxFlowRate() const { return *m_maxFlow; }
    QCheckBox* leachingBox() const { return m_chkSalinityRule; }
    QComboBox* leachingRule() const { return m_cmbSalinityRule; }
    //! `HScrollSalinityRule(i)`: 0 the rule's value, 1 the trigger salinity.
    editors::ValueSlider& leachingSlider(int i) const { return *m_leaching[static_cast<std::size_t>(i)]; }
    QCheckBox* controlledDrainageBox() const { return m_chkCD; }
    //! `HScrollControlledDrainage(i)`: 0 the first day, 1 the length.
    editors::ValueSlider& cdSlider(int i) const { return *m_cd[static_cast<std::size_t>(i)]; }

signals:
    //! Any handler ran: the editor enables Confirm.
    void changed();

private:
    void buildPreIrrigation(QTabWidget* tabs);
    void buildRainfall(QTabWidget* tabs);
    void buildSalinity(QTabWidget* tabs);
    void buildControlledDrainage(QTabWidget* tabs);
    void ruleBoxClicked(QCheckBox* box);
    void preIrrigationRuleChosen();
    void leachingRuleChosen();
    void cdChanged(int index);
    int preRule() const;
    int leachRule() const;

    Setup m_setup;
    std::array<QWidget*, 4> m_frames{};
    //! Pre-irrigation maxima by condition; the wetting depth widens for a stored deeper one.
    std::array<int, 3> m_preMaximum{500, 100, 500};
    int m_cdEndDay = 0; //!< `intCDEndDay`: first day + length after the last change

    QCheckBox* m_chkPreIrrigation = nullptr;
    QComboBox* m_cmbPIRule = nullptr;
    QLabel* m_lblPIRule = nullptr;
    editors::ValueSlider* m_preDate = nullptr;
    editors::ValueSlider* m_preAmount = nullptr;
    QCheckBox* m_chkRainfall = nullptr;
    editors::ValueSlider* m_rainAmount = nullptr;
    editors::ValueSlider* m_rainDays = nullptr;
    QCheckBox* m_chkInterception = nullptr;
    editors::ValueSlider* m_waterSalinity = nullptr;
    QCheckBox* m_chkMaxFlow = nullptr;
    editors::ValueSlider* m_maxFlow = nullptr;
    QCheckBox* m_chkSalinityRule = nullptr;
    QComboBox* m_cmbSalinityRule = nullptr;
    QLabel* m_lblSalinityRule = nullptr;
    std::array<editors::ValueSlider*, 2> m_leaching{};
    QCheckBox* m_chkCD = nullptr;
    std::array<editors::ValueSlider*, 2> m_cd{};
};

} // namespace fluvo::irrigation
