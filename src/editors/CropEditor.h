#pragma once
// The crop type editor `frmCrops`: one record of `Crops` (planting day and stage days, rooting,
// cover, crop coefficient, interception, salinity tolerance, yield response, ponding), on the
// record editor protocol (RecordEditor.h).
//
// Beyond the protocol: Confirm asks another question when another crop slot holds the crop type,
// carries a new name into the crop type's plans, the saved scenarios and the other slots, and
// reloads every other slot that holds the crop type, checking its irrigation dates again. Remove
// New Record is refused while another slot holds the crop type. A database without the three
// ponding columns is edited without them.

#include "editors/CropDevelopmentPlot.h"
#include "editors/RecordEditor.h"

#include <array>

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;

namespace fluvo::editors {

class ValueSlider;

class CropEditor : public RecordEditor
{
    Q_OBJECT
public:
    explicit CropEditor(const EditorSetup& setup, QWidget* parent = nullptr);

    //! `scrollDate(i)`: 0 planting day of the year; 1 emergence, 2 20 % cover, 3 full cover,
    //! 4 maturity, 5 harvest, 6 maximum root depth (days after planting).
    ValueSlider& date(int i) const { return *m_date[static_cast<std::size_t>(i)]; }
    //! `scrollDepth(i)`: 0 planting depth, 1 maximum root depth [cm].
    ValueSlider& depth(int i) const { return *m_depth[static_cast<std::size_t>(i)]; }
    //! `scrollCover(i)`: 0 maximum cover, 1 mulch cover, 2 crop coefficient [%].
    ValueSlider& cover(int i) const { return *m_cover[static_cast<std::size_t>(i)]; }
    //! `scrollIntercept(i)`: 0 a x 100, 1 b [mm].
    ValueSlider& intercept(int i) const { return *m_intercept[static_cast<std::size_t>(i)]; }
    ValueSlider& pFraction() const { return *m_pFraction; }
    ValueSlider& ky() const { return *m_ky; }
    ValueSlider& salinityThreshold() const { return *m_salThresh; }
    ValueSlider& salinitySlope() const { return *m_salSlope; }
    ValueSlider& maxPond() const { return *m_maxPond; }
    ValueSlider& kcPond() const { return *m_kcPond; }
    QCheckBox* interceptionBox() const { return m_interception; }
    QCheckBox* excessWaterBox() const { return m_excessWater; }
    QGroupBox* pondingFrame() const { return m_pondingFrame; }
    QLineEdit* cropNumberBox() const { return m_cropNumber; }
    QPushButton* plotButton() const { return m_plot; }
    //! True while the database has no ponding columns: they are neither shown nor written.
    bool pondingMissing() const { return m_pondingMissing; }

    //! The nine numbers of the plot, from the controls as they stand.
    CropDevelopmentInput plotInput() const;
    //! Plot Crop Development.
    void plotDevelopment();

protected:
    void showRecord(const scenariodb::Recordset& row, StoredValues& values) override;
    void writeRecord(scenariodb::Recordset& row) const override;
    bool entriesRefused() override;
    bool askToProceed() override;
    void afterOpen() override;
    void confirmed(const QString& oldName, const QString& newName, bool renamed) override;
    bool removalRefused() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool validateDates();
    bool validateNameAndRootDepth();
    void showStageLabel(int i);
    void interceptionChanged();
    void setPondingShown(bool shown);
    //! The other crop slots, ascending: 1 to 3, and 4 in the controlled-drainage variant.
    QList<int> otherSlots() const;

    std::array<ValueSlider*, 7> m_date{};
    std::array<ValueSlider*, 2> m_depth{};
    std::array<ValueSlider*, 3> m_cover{};
    std::array<ValueSlider*, 2> m_intercept{};
    ValueSlider* m_pFraction = nullptr;
    ValueSlider* m_ky = nullptr;
    ValueSlider* m_salThresh = nullptr;
    ValueSlider* m_salSlope = nullptr;
    ValueSlider* m_maxPond = nullptr;
    ValueSlider* m_kcPond = nullptr;
    QCheckBox* m_interception = nullptr;
    QCheckBox* m_excessWater = nullptr;
    QLabel* m_peff = nullptr;
    QGroupBox* m_pondingFrame = nullptr;
    QLineEdit* m_cropNumber = nullptr;
    QPushButton* m_plot = nullptr;
    int m_plantingDay = 365;
    bool m_pondingMissing = false;
};

} // namespace fluvo::editors
