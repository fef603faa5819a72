#pragma once
// The drainage scenario editor `frmDrains`: one record of `Drains` (drain depth, diameter and
// spacing, depth to the impermeable layer, whether drains are installed, canal seepage and
// tubewell extraction), on the record editor protocol (RecordEditor.h).

#include "editors/RecordEditor.h"

#include <array>

class QCheckBox;
class QGroupBox;

namespace fluvo::editors {

class ValueSlider;

class DrainageEditor : public RecordEditor
{
    Q_OBJECT
public:
    explicit DrainageEditor(const EditorSetup& setup, QWidget* parent = nullptr);

    //! `DrainScroll(i)`: 0 drain depth, 1 diameter, 2 depth to the impermeable layer, 3 spacing.
    ValueSlider& drainScroll(int i) const { return *m_drain[static_cast<std::size_t>(i)]; }
    //! `HScrollSeepage(i)`: 0 canal seepage rate, 1 tubewell extraction rate.
    ValueSlider& seepageScroll(int i) const { return *m_rate[static_cast<std::size_t>(i)]; }
    QCheckBox* installedBox() const { return m_installed; }
    QCheckBox* seepageBox(int i) const { return m_seepage[static_cast<std::size_t>(i)]; }
    QGroupBox* drainFrame() const { return m_drainFrame; }
    QGroupBox* seepageFrame() const { return m_seepageFrame; }

protected:
    void showRecord(const scenariodb::Recordset& row, StoredValues& values) override;
    bool entriesRefused() override;
    void afterOpen() override;

private:
    void installedChanged();
    void seepageChanged(int i);
    void runSettingsTest();

    std::array<ValueSlider*, 4> m_drain{};
    std::array<ValueSlider*, 2> m_rate{};
    std::array<QCheckBox*, 2> m_seepage{};
    QCheckBox* m_installed = nullptr;
    QGroupBox* m_drainFrame = nullptr;
    QGroupBox* m_seepageFrame = nullptr;
};

} // namespace fluvo::editors
