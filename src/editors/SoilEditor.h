#pragma once
// The soil type editor `frmSoil`: one record of `Soils` (water retention, drainage coefficient
// Tau, hydraulic conductivity, curve number, leaching efficiency, profile depth, soil
// evaporation), with the texture-class estimates and the guideline values, on the record editor
// protocol (RecordEditor.h).

#include "editors/RecordEditor.h"

#include <array>

class QComboBox;
class QPushButton;
class QTabWidget;

namespace fluvo::editors {

class ValueSlider;

//! `frmEstimate`: the picker of a soil texture class for the Estimate buttons.
class SoilEstimatePicker : public QDialog
{
    Q_OBJECT
public:
    explicit SoilEstimatePicker(QWidget* parent = nullptr);
    //! `lngEstimate`: 0 no class, 1 to 11 the class chosen by a click in the list.
    int chosenClass() const { return m_chosen; }
    QComboBox* classList() const { return m_list; }
    QPushButton* closeButton() const { return m_close; }
    //! A click on entry index of the list (-1 for none).
    void choose(int index);

private:
    QComboBox* m_list = nullptr;
    QPushButton* m_close = nullptr;
    int m_chosen = 0;
};

class SoilEditor : public RecordEditor
{
    Q_OBJECT
public:
    explicit SoilEditor(const EditorSetup& setup, QWidget* parent = nullptr);

    //! `ThetaScroll(i)`: 0 saturated paste, 1 saturation, 2 field capacity, 3 wilting point.
    ValueSlider& theta(int i) const { return *m_theta[static_cast<std::size_t>(i)]; }
    ValueSlider& tau() const { return *m_tau; }
    ValueSlider& k() const { return *m_k; }
    ValueSlider& c() const { return *m_c; }
    ValueSlider& curveNumber() const { return *m_cn; }
    ValueSlider& leaching() const { return *m_leach; }
    ValueSlider& soilProfile() const { return *m_profile; }
    ValueSlider& evaporationU() const { return *m_u; }
    ValueSlider& evaporationAlpha() const { return *m_alpha; }
    QTabWidget* tabs() const { return m_tabs; }
    //! `cmdEstimate(i)`: 0 beside Tau, 1 beside the water retentions.
    QPushButton* estimateButton(int i) const { return m_estimate[static_cast<std::size_t>(i)]; }
    //! Estimate with the class that the picker leaves (0: none).
    void estimate(int button);
    //! Help Values: the guideline values window.
    void showGuideValues();

protected:
    bool entriesRefused() override;
    void afterOpen() override;
    void enterViewOnly() override;

private:
    void runSettingsTest();

    std::array<ValueSlider*, 4> m_theta{};
    ValueSlider* m_tau = nullptr;
    ValueSlider* m_k = nullptr;
    ValueSlider* m_c = nullptr;
    ValueSlider* m_cn = nullptr;
    ValueSlider* m_leach = nullptr;
    ValueSlider* m_profile = nullptr;
    ValueSlider* m_u = nullptr;
    ValueSlider* m_alpha = nullptr;
    QTabWidget* m_tabs = nullptr;
    std::array<QPushButton*, 2> m_estimate{};
    QWidget* m_profileFrame = nullptr;
};

} // namespace fluvo::editors
