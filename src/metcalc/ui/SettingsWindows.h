#pragma once
// The two settings windows: the station window (station file) and the format window (format
// file of the weather data). Each shares the file menu Open, Close, Save, Save As and Exit;
// Exit writes the default file without asking.

#include "metcalc/core/Settings.h"

#include <QMainWindow>

#include <array>

class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QGroupBox;
class QLineEdit;
class QListWidget;
class QRadioButton;
class QSpinBox;

namespace fluvo::metcalc::ui {

//! Yes/No/Cancel before replacing path; No asks for another name. False when cancelled.
bool confirmOverwrite(QWidget* parent, QString& path, const QString& filter);

class StationWindow : public QMainWindow
{
    Q_OBJECT
public:
    //! folder: where "STATION.PAR" lives.
    explicit StationWindow(const QString& folder, QWidget* parent = nullptr);

    void LoadStationFile(const QString& path);
    bool SaveStationFile(const QString& path);
    StationParameters values() const;
    QString stationName() const;
    void exitWindow();

signals:
    void hidden();

protected:
    void hideEvent(QHideEvent* event) override;

private:
    void showMethodFrames();
    static double leadingNumberOf(const QString& text);
    QString m_folder;
    QLineEdit* m_name = nullptr;
    QLineEdit* m_latitude = nullptr;
    QRadioButton* m_north = nullptr;
    QRadioButton* m_south = nullptr;
    QLineEdit* m_altitude = nullptr;
    QDoubleSpinBox* m_height = nullptr;
    QSpinBox* m_synop = nullptr;
    QListWidget* m_methods = nullptr;
    QDoubleSpinBox* m_angstromA = nullptr;
    QDoubleSpinBox* m_angstromB = nullptr;
    QDoubleSpinBox* m_hargreavesA = nullptr;
    QDoubleSpinBox* m_hargreavesB = nullptr;
    QGroupBox* m_anemometer = nullptr;
    QGroupBox* m_angstrom = nullptr;
    QGroupBox* m_hargreaves = nullptr;
    QAction* m_save = nullptr;
};

class FormatWindow : public QMainWindow
{
    Q_OBJECT
public:
    explicit FormatWindow(const QString& folder, QWidget* parent = nullptr);

    void LoadFormatWindow(const QString& path);
    bool SaveFormatFile(const QString& path);
    //! True when two ticked parameters share a column (and the warning has been shown).
    bool CheckColumns();
    FormatDescription values() const;
    void exitWindow();
    QCheckBox* parameterBox(int param) const { return m_present[static_cast<size_t>(param)]; }
    QSpinBox* columnBox(int param) const { return m_column[static_cast<size_t>(param)]; }

private:
    QString m_folder;
    QSpinBox* m_columns = nullptr;
    QComboBox* m_separator = nullptr;
    QCheckBox* m_filePerDay = nullptr;
    int m_timeStepMinutes = 60;
    std::array<QCheckBox*, kParamCount> m_present{};
    std::array<QComboBox*, kParamCount> m_unit{};
    std::array<QSpinBox*, kParamCount> m_column{};
    QAction* m_save = nullptr;
};

} // namespace fluvo::metcalc::ui
