/*
 * Builds the station and format settings windows, which load their files into controls, read the
 * controls back into settings records and write them out. Each window keeps the path of its
 * current file in its title; Save writes to that title, so Save stays disabled until a file has
 * been loaded or saved under a name. StationWindow::values and FormatWindow::values turn the
 * controls into StationParameters and FormatDescription, and the Save paths pass those records to
 * writeStationFile and writeFormatFile. Exit writes the default file in the folder and hides the
 * window only when that write succeeds. confirmOverwrite handles the Yes/No/Cancel question before
 * a file is replaced.
 */
#include "SettingsWindows.h"

#include "metcalc/core/DailyRun.h"
#include "platform/core/CheckedNumber.h"
#include "platform/ui/Dialogs.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QDoubleSpinBox>
#include <QFileInfo>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <QRadioButton>
#include <QSpinBox>

#include <cmath>

namespace fluvo::metcalc::ui {

using platform::dialogs;

namespace {

// Unit names per parameter, in the same order as kCaptions. A unit's position in its row is the
// index stored as ParamUnit. Rows shorter than ten are padded with null pointers, which the format
// window skips.
const char* const kUnits[kParamCount][10] = {
    {"DD MM YY", "DDMMYY", "DD/MM/YY(YY)", "DD.MM.YY", "Julian Day No.", "+ 01/01/91", "YY MM",
     "DD/MM HH:MM:SS", "YYYY.JJJ", "MMDDYY"},
    {"HHMM", "HH:MM", "HH:MM:SS", "seconds", "HH MM"},
    {"\u00b0C", "\u00b0F"},
    {"\u00b0C", "\u00b0F"},
    {"\u00b0C", "\u00b0F"},
    {"Percentage (%)", "Fraction"},
    {"\u00b0C", "\u00b0F"},
    {"\u00b0C", "\u00b0F"},
    {"kPa", "mbar"},
    {"km", "m", "miles", "m/s", "knots", "mph", "kph"},
    {"hours", "fraction", "cum. minutes"},
    {"MJ/m\u00b2", "W/m\u00b2", "mWh/cm\u00b2", "Langleys", "kW/m\u00b2", "kWh/m\u00b2", "kJ/m\u00b2"},
    {"MJ/m\u00b2", "W/m\u00b2", "mWh/cm\u00b2", "Langleys", "kW/m\u00b2", "kWh/m\u00b2", "kJ/m\u00b2"},
    {"kPa", "hPa", "mbar"},
    {"mm", "inches", "0.1mm tips", "0.2mm tips", "cumulative mm"},
    {"MJ/m\u00b2", "W/m\u00b2", "mWh/cm\u00b2", "Langleys"},
};
// The '&' marks each checkbox's keyboard mnemonic. Index i here and in kUnits is the parameter
// index used by every per-parameter array.
const char* const kCaptions[kParamCount] = {"&Date",
                                            "&Time",
                                            "Ma&ximum Temperature",
                                            "Mi&nimum Temperature",
                                            "Me&an Temperature",
                                            "Mean &Rel. Humidity",
                                            "&Dry Bulb Temperature",
                                            "&Wet Bulb Temperature",
                                            "Mean &Vapour Pressure",
                                            "&Wind Speed",
                                            "&Sunshine",
                                            "Solar &Radiation",
                                            "&Net Radiation",
                                            "Air &Pressure",
                                            "Rain&fall",
                                            "Soil heat flu&x"};

// New boxes have no parent; the layout they are added to takes them over.
QDoubleSpinBox* spin(double min, double max, int decimals, double step)
{
    auto* box = new QDoubleSpinBox;
    box->setRange(min, max);
    box->setDecimals(decimals);
    box->setSingleStep(step);
    return box;
}

} // namespace

// The loop runs again for each replacement name, so a new name that also exists is asked about in
// turn. A path that does not exist returns true at once, with no question asked.
bool confirmOverwrite(QWidget* parent, QString& path, const QString& filter)
{
    while (QFileInfo::exists(path)) {
        const auto answer =
            dialogs().message(parent, path + QStringLiteral(" already exists.\nDo you want to overwrite it?"),
                              QStringLiteral("Warning!"), platform::Icon::Warning,
                              platform::Buttons::YesNoCancel, platform::Answer::Cancel);
        // The default answer is Cancel, so closing the question box counts as Cancel.
        if (answer == platform::Answer::Yes)
            return true;
        // Only No goes on to ask for another name; any other answer gives up.
        if (answer != platform::Answer::No)
            return false;
        platform::FileRequest request;
        request.filter = filter;
        // This loop asks its own overwrite question, so the file dialog is told not to ask one as
        // well.
        request.overwritePrompt = false;
        path = dialogs().saveFileName(parent, request);
        if (path.isEmpty())
            return false;
    }
    return true;
}

// Builds the controls, wires the menu and the range checks, then loads STATION.PAR from the
// folder. When that file is missing, the controls get their defaults instead.
StationWindow::StationWindow(const QString& folder, QWidget* parent) : QMainWindow(parent), m_folder(folder)
{
    setWindowTitle(QStringLiteral("Params"));
    auto* central = new QWidget;
    auto* layout = new QGridLayout(central);
    m_name = new QLineEdit;
    auto* nameRow = new QFormLayout;
    nameRow->addRow(QStringLiteral("S&tation Name"), m_name);
    // The name row spans both grid columns; the method list below it spans rows 1 and 2 of column
    // 1.
    layout->addLayout(nameRow, 0, 0, 1, 2);

    auto* location = new QGroupBox(QStringLiteral("Location"));
    auto* locLayout = new QFormLayout(location);
    m_latitude = new QLineEdit(QStringLiteral("00.0"));
    m_latitude->setAlignment(Qt::AlignCenter);
    m_north = new QRadioButton(QStringLiteral("&North"));
    m_south = new QRadioButton(QStringLiteral("&South"));
    // South is ticked here, but LoadStationFile then ticks North when no file is found, or the
    // file's own side when one is loaded.
    m_south->setChecked(true);
    auto* ns = new QHBoxLayout;
    ns->addWidget(m_north);
    ns->addWidget(m_south);
    m_altitude = new QLineEdit(QStringLiteral("000"));
    m_altitude->setAlignment(Qt::AlignCenter);
    locLayout->addRow(QStringLiteral("&Latitude (\u00b0)"), m_latitude);
    locLayout->addRow(ns);
    locLayout->addRow(QStringLiteral("&Altitude (m)"), m_altitude);
    layout->addWidget(location, 1, 0);

    auto* method = new QGroupBox(QStringLiteral("ET Method"));
    auto* methodLayout = new QVBoxLayout(method);
    m_methods = new QListWidget;
    m_methods->addItems({QStringLiteral("Hargreaves"), QStringLiteral("Penman Monteith"),
                         QStringLiteral("FAO Modified Penman"), QStringLiteral("Penman"),
                         QStringLiteral("Penman open water")});
    methodLayout->addWidget(m_methods);
    layout->addWidget(method, 1, 1, 2, 1);

    m_anemometer = new QGroupBox(QStringLiteral("Anemometer"));
    auto* anemoLayout = new QFormLayout(m_anemometer);
    m_height = spin(0.1, 50.0, 1, 0.1);
    anemoLayout->addRow(QStringLiteral("&Height (m)"), m_height);
    m_angstrom = new QGroupBox(QStringLiteral("An&gstrom constants"));
    auto* angLayout = new QFormLayout(m_angstrom);
    m_angstromA = spin(0.0, 1.0, 2, 0.01);
    m_angstromB = spin(0.0, 1.0, 2, 0.01);
    angLayout->addRow(QStringLiteral("&a"), m_angstromA);
    angLayout->addRow(QStringLiteral("&b"), m_angstromB);
    m_hargreaves = new QGroupBox(QStringLiteral("Hargrea&ves constants"));
    auto* hLayout = new QFormLayout(m_hargreaves);
    m_hargreavesA = spin(0.0, 0.5, 4, 0.0001);
    m_hargreavesB = spin(-1.0, 1.0, 2, 0.01);
    hLayout->addRow(QStringLiteral("&a"), m_hargreavesA);
    hLayout->addRow(QStringLiteral("&b"), m_hargreavesB);
    auto* constants = new QVBoxLayout;
    constants->addWidget(m_anemometer);
    constants->addWidget(m_hargreaves);
    constants->addWidget(m_angstrom);
    constants->addStretch(1);
    layout->addLayout(constants, 2, 0);
    layout->setRowStretch(2, 1);
    // The synoptic hour is kept in the file; no calculation uses it, so it has no control shown.
    m_synop = new QSpinBox(this);
    m_synop->setRange(0, 23);
    m_synop->hide();
    setCentralWidget(central);

    auto* file = menuBar()->addMenu(QStringLiteral("&File"));
    file->addAction(QStringLiteral("&Open"), this, [this] {
        platform::FileRequest request;
        request.directory = m_folder;
        request.filter = QStringLiteral("Data File (*.PAR)");
        const QString path = dialogs().openFileName(this, request);
        if (!path.isEmpty())
            LoadStationFile(path);
    });
    file->addAction(QStringLiteral("&Close"), this, &QWidget::hide);
    // Writes to the path held in the window title, so the action stays disabled until a file has
    // been loaded or saved under a name.
    m_save = file->addAction(QStringLiteral("&Save"), this, [this] { SaveStationFile(windowTitle()); });
    m_save->setEnabled(false);
    file->addAction(QStringLiteral("Save &As"), this, [this] {
        platform::FileRequest request;
        request.directory = m_folder;
        request.filter = QStringLiteral("Data File (*.PAR)");
        QString path = dialogs().saveFileName(this, request);
        // An empty name from the dialog, or Cancel in confirmOverwrite, leaves the window and its
        // title unchanged.
        if (path.isEmpty() || !confirmOverwrite(this, path, request.filter))
            return;
        // The title becomes the new path only after a successful write, so later Saves go to that
        // file.
        if (SaveStationFile(path)) {
            m_save->setEnabled(true);
            setWindowTitle(path);
        }
    });
    file->addSeparator();
    file->addAction(QStringLiteral("&Exit"), this, &StationWindow::exitWindow);

    connect(m_methods, &QListWidget::currentRowChanged, this, &StationWindow::showMethodFrames);
    // Latitude may be 0 to 90, since its sign comes from the North/South buttons; altitude may be
    // -1000 to 10000. Text that does not parse reads as 0, which passes both checks.
    for (QLineEdit* box : {m_latitude, m_altitude}) {
        connect(box, &QLineEdit::editingFinished, this, [this, box] {
            const double v = leadingNumberOf(box->text());
            const bool latitude = box == m_latitude;
            if (!platform::finiteIn(v, latitude ? 0.0 : -1000.0, latitude ? 90.0 : 10000.0)) {
                dialogs().message(this, QStringLiteral("Value out of range"), QString());
                dialogs().message(this, QStringLiteral("Data out of range"), QString());
            }
        });
    }
    // The window always starts from the folder's STATION.PAR.
    LoadStationFile(QDir(m_folder).filePath(QStringLiteral("STATION.PAR")));
    resize(560, 420);
}

// Reads the first space-separated word of the trimmed text, so "12.5 deg" gives 12.5. Text whose
// first word is not a number gives 0.0, not an error.
double StationWindow::leadingNumberOf(const QString& text)
{
    bool ok = false;
    const double v = text.trimmed().section(QLatin1Char(' '), 0, 0).toDouble(&ok);
    return ok ? v : 0.0;
}

void StationWindow::showMethodFrames()
{
    // currentRow is -1 when nothing is selected; then all three groups are hidden.
    const int method = m_methods->currentRow();
    m_hargreaves->setVisible(method == 0);
    m_anemometer->setVisible(method > 0);
    m_angstrom->setVisible(method > 0);
}

void StationWindow::LoadStationFile(const QString& path)
{
    // When the exact path is missing, findFileNoCase is tried with the same folder and file name.
    const QString found = QFileInfo::exists(path)
                              ? path
                              : findFileNoCase(QFileInfo(path).absolutePath(), QFileInfo(path).fileName());
    StationParameters s;
    // No file: the controls get the defaults (method row 1, Angstrom 0.25 and 0.5, Hargreaves
    // 0.0023 and 0). The latitude and altitude text, and the Save state, stay as they were.
    if (found.isEmpty()) {
        m_name->clear();
        m_north->setChecked(true);
        m_height->setValue(2.0);
        m_synop->setValue(9);
        m_methods->setCurrentRow(1);
        m_angstromA->setValue(0.25);
        m_angstromB->setValue(0.5);
        m_hargreavesA->setValue(0.0023);
        m_hargreavesB->setValue(0.0);
        showMethodFrames();
        return;
    }
    const ReadOutcome outcome = ReadStationFile(found, s);
    // A file that cannot be read leaves every control as it was.
    if (!outcome.ok) {
        dialogs().message(this, outcome.message, QStringLiteral("Params"), platform::Icon::Warning);
        return;
    }
    // The controls cannot hold such values: say so rather than show clipped ones.
    QStringList outside;
    using platform::finiteIn;
    // These limits are the ranges of the spin boxes and the five method rows, so a value that
    // passes can be shown unchanged.
    if (!finiteIn(s.anemometerHeight, 0.0, 50.0))
        outside << QStringLiteral("anemometer height");
    if (s.method < 0 || s.method > 4)
        outside << QStringLiteral("method");
    if (!finiteIn(s.angstromA, 0.0, 1.0) || !finiteIn(s.angstromB, 0.0, 1.0))
        outside << QStringLiteral("Angstrom constants");
    if (!finiteIn(s.HargreavesA, 0.0, 0.5) || !finiteIn(s.HargreavesB, -1.0, 1.0))
        outside << QStringLiteral("Hargreaves constants");
    if (!outside.isEmpty()) {
        dialogs().message(this,
                          found + QStringLiteral(" holds values outside the ranges of this window (") +
                              outside.join(QStringLiteral(", ")) + QStringLiteral("); it was not loaded."),
                          QStringLiteral("Params"), platform::Icon::Warning);
        return;
    }
    m_name->setText(s.name);
    (s.latitude < 0.0f ? m_south : m_north)->setChecked(true);
    m_latitude->setText(QString::number(std::fabs(s.latitude), 'f', 1));
    // Altitude is shown in whole metres: 123.6 shows as "124".
    m_altitude->setText(QString::number(std::nearbyint(s.altitude), 'f', 0));
    // A stored height of 0 is shown as the 2 m default.
    m_height->setValue(s.anemometerHeight == 0.0f ? 2.0 : s.anemometerHeight);
    m_synop->setValue(s.synopticHour);
    m_methods->setCurrentRow(s.method);
    m_angstromA->setValue(s.angstromA);
    m_angstromB->setValue(s.angstromB);
    m_hargreavesA->setValue(s.HargreavesA);
    m_hargreavesB->setValue(s.HargreavesB);
    showMethodFrames();
    // The loaded path becomes the title, which Save writes back to.
    m_save->setEnabled(true);
    setWindowTitle(found);
}

StationParameters StationWindow::values() const
{
    // Rebuilds the record from the controls. Latitude and altitude go through leadingNumberOf, so
    // text that does not parse is saved as 0.
    StationParameters s;
    s.name = m_name->text();
    const float lat = static_cast<float>(leadingNumberOf(m_latitude->text()));
    // South turns the typed magnitude negative, the reverse of the split made when a file is
    // loaded.
    s.latitude = m_south->isChecked() ? -lat : lat;
    s.altitude = static_cast<float>(leadingNumberOf(m_altitude->text()));
    s.anemometerHeight = static_cast<float>(m_height->value());
    s.synopticHour = static_cast<std::int16_t>(m_synop->value());
    s.method = static_cast<std::int16_t>(m_methods->currentRow());
    s.angstromA = static_cast<float>(m_angstromA->value());
    s.angstromB = static_cast<float>(m_angstromB->value());
    s.HargreavesA = static_cast<float>(m_hargreavesA->value());
    s.HargreavesB = static_cast<float>(m_hargreavesB->value());
    return s;
}

QString StationWindow::stationName() const
{
    return m_name->text();
}

bool StationWindow::SaveStationFile(const QString& path)
{
    // A station without a method would give runs that compute nothing.
    if (!isRunMethod(m_methods->currentRow())) {
        dialogs().message(this, QStringLiteral("Choose an ET method before saving."),
                          QStringLiteral("Params"), platform::Icon::Warning);
        return false;
    }
    QString error;
    // The writer's error text is shown under the path.
    if (!writeStationFile(path, values(), &error)) {
        dialogs().message(this, QStringLiteral("Unable to save ") + path + QStringLiteral("\n") + error,
                          QStringLiteral("Params"), platform::Icon::Critical);
        return false;
    }
    return true;
}

void StationWindow::exitWindow()
{
    // The window stays open when no method is chosen or the write fails, so the user can correct
    // it.
    if (SaveStationFile(QDir(m_folder).filePath(QStringLiteral("STATION.PAR"))))
        hide();
}

void StationWindow::hideEvent(QHideEvent* event)
{
    // hidden is emitted after every hide, whether from Close, Exit or elsewhere.
    QMainWindow::hideEvent(event);
    emit hidden();
}

// Builds one row per parameter (checkbox, unit list, column box), then loads default.fmt from the
// folder if it is found.
FormatWindow::FormatWindow(const QString& folder, QWidget* parent) : QMainWindow(parent), m_folder(folder)
{
    auto* central = new QWidget;
    auto* layout = new QGridLayout(central);
    m_columns = new QSpinBox;
    m_columns->setRange(1, 40);
    m_separator = new QComboBox;
    m_separator->addItems({QStringLiteral("Space"), QStringLiteral("Comma"), QStringLiteral("Tab")});
    m_filePerDay = new QCheckBox(QStringLiteral("One file per day"));
    auto* top = new QHBoxLayout;
    auto* columnsLabel = new QLabel(QStringLiteral("&Number of Columns"));
    columnsLabel->setBuddy(m_columns);
    auto* separatorLabel = new QLabel(QStringLiteral("&Separator"));
    separatorLabel->setBuddy(m_separator);
    top->addWidget(columnsLabel);
    top->addWidget(m_columns);
    top->addWidget(separatorLabel);
    top->addWidget(m_separator);
    top->addWidget(m_filePerDay);
    layout->addLayout(top, 0, 0, 1, 3);
    const QString headingStyle = QStringLiteral("color: white; background: #000080; padding: 2px");
    int column = 0;
    for (const char* heading : {"       PARAMETER", "  UNITS", "COLUMN"}) {
        auto* label = new QLabel(QString::fromLatin1(heading));
        label->setStyleSheet(headingStyle);
        layout->addWidget(label, 1, column++);
    }
    // Parameter rows start at grid row 2, below the top controls and the heading row.
    for (int i = 0; i < kParamCount; ++i) {
        auto* box = new QCheckBox(QString::fromUtf8(kCaptions[i]));
        auto* units = new QComboBox;
        for (const char* unit : kUnits[i]) {
            // Skips the null padding of the shorter kUnits rows, so each list holds only real
            // units.
            if (unit)
                units->addItem(QString::fromUtf8(unit));
        }
        auto* col = new QSpinBox;
        // The date's column box allows up to 32767. The other parameters allow up to 40, and later
        // up to the column count.
        col->setRange(1, i == 0 ? 32767 : 40);
        m_present[static_cast<size_t>(i)] = box;
        m_unit[static_cast<size_t>(i)] = units;
        m_column[static_cast<size_t>(i)] = col;
        layout->addWidget(box, i + 2, 0);
        layout->addWidget(units, i + 2, 1);
        layout->addWidget(col, i + 2, 2);
        // Unit and column controls stay hidden until their parameter is ticked; the toggled
        // connections keep them in step.
        units->setVisible(false);
        col->setVisible(false);
        connect(box, &QCheckBox::toggled, units, &QWidget::setVisible);
        connect(box, &QCheckBox::toggled, col, &QWidget::setVisible);
    }
    // The loop starts at 1, so the date's column box keeps its own maximum.
    connect(m_columns, &QSpinBox::valueChanged, this, [this](int count) {
        for (int i = 1; i < kParamCount; ++i)
            m_column[static_cast<size_t>(i)]->setMaximum(count);
    });
    setCentralWidget(central);

    auto* file = menuBar()->addMenu(QStringLiteral("&File"));
    file->addAction(QStringLiteral("&Open"), this, [this] {
        platform::FileRequest request;
        request.directory = m_folder;
        request.filter = QStringLiteral("Data File (*.FMT)");
        const QString path = dialogs().openFileName(this, request);
        if (path.isEmpty())
            return;
        LoadFormatWindow(path);
    });
    file->addAction(QStringLiteral("&Close"), this, &QWidget::hide);
    m_save = file->addAction(QStringLiteral("&Save"), this, [this] {
        // CheckColumns returns true on a clash, so a save goes ahead only when no two ticked
        // parameters share a column.
        if (!CheckColumns())
            SaveFormatFile(windowTitle());
    });
    file->addAction(QStringLiteral("Save &As"), this, [this] {
        // Checking first means no file dialog opens while columns clash.
        if (CheckColumns())
            return;
        platform::FileRequest request;
        request.directory = m_folder;
        request.filter = QStringLiteral("Format File (*.FMT)");
        const QString path = dialogs().saveFileName(this, request);
        if (path.isEmpty())
            return;
        if (SaveFormatFile(path)) {
            m_save->setEnabled(true);
            setWindowTitle(path);
        }
    });
    file->addSeparator();
    file->addAction(QStringLiteral("E&xit"), this, &FormatWindow::exitWindow);

    const QString found = findFileNoCase(m_folder, QStringLiteral("default.fmt"));
    // Without a default file the window is "Untitled" and Save stays disabled, since Save writes
    // to the title.
    if (!found.isEmpty()) {
        LoadFormatWindow(found);
    } else {
        setWindowTitle(QStringLiteral("Untitled"));
        m_save->setEnabled(false);
    }
}

void FormatWindow::LoadFormatWindow(const QString& path)
{
    FormatDescription f;
    const ReadOutcome outcome = ReadFormatFile(path, f);
    // A file that cannot be read leaves every control as it was.
    if (!outcome.ok) {
        dialogs().message(this, outcome.message, QStringLiteral("Format"), platform::Icon::Warning);
        return;
    }
    // A tab maps to row 2 and a comma to row 1; any other separator shows as Space.
    m_separator->setCurrentIndex(
        f.FieldSeparator == QLatin1Char('\t') ? 2 : (f.FieldSeparator == QLatin1Char(',') ? 1 : 0));
    m_columns->setValue(f.ColumnCount);
    // The step is held in whole minutes: 0.25 h becomes 15.
    m_timeStepMinutes = static_cast<int>(std::nearbyint(f.TimeStepHours * 60.0f));
    m_filePerDay->setChecked(f.OneFilePerDay != 0);
    for (size_t i = 0; i < kParamCount; ++i) {
        m_present[i]->setChecked(f.ParamPresent[i] != 0);
        // A stored unit beyond the list is clamped to its last entry; for example, 9 on a two-unit
        // row selects row 1.
        m_unit[i]->setCurrentIndex(std::clamp<int>(f.ParamUnit[i], 0, m_unit[i]->count() - 1));
        m_column[i]->setValue(f.ParamColumn[i]);
    }
    m_save->setEnabled(true);
    // A default.fmt in any letter case is titled with its folder plus "/DEFAULT.FMT". For example,
    // "/data/default.fmt" becomes "/data/DEFAULT.FMT". Any other file is titled with its path as
    // given.
    setWindowTitle(QFileInfo(path).fileName().compare(QStringLiteral("default.fmt"), Qt::CaseInsensitive) == 0
                       ? QStringLiteral("DEFAULT.FMT")
                       : path);
    if (windowTitle() == QStringLiteral("DEFAULT.FMT"))
        setWindowTitle(path.section(QLatin1Char('/'), 0, -2) + QStringLiteral("/DEFAULT.FMT"));
}

FormatDescription FormatWindow::values() const
{
    FormatDescription f;
    const int sep = m_separator->currentIndex();
    // The reverse of the mapping made on loading: row 2 writes a tab, row 1 a comma, row 0 a
    // space.
    f.FieldSeparator = sep == 2 ? QLatin1Char('\t') : (sep == 1 ? QLatin1Char(',') : QLatin1Char(' '));
    f.ColumnCount = static_cast<std::int16_t>(m_columns->value());
    // Minutes back to hours: 15 gives 0.25.
    f.TimeStepHours = static_cast<float>(m_timeStepMinutes / 60.0);
    f.OneFilePerDay = m_filePerDay->isChecked() ? 1 : 0;
    for (size_t i = 0; i < kParamCount; ++i) {
        f.ParamPresent[i] = m_present[i]->isChecked() ? 1 : 0;
        f.ParamUnit[i] = static_cast<std::int16_t>(m_unit[i]->currentIndex());
        f.ParamColumn[i] = static_cast<std::int16_t>(m_column[i]->value());
    }
    return f;
}

bool FormatWindow::CheckColumns()
{
    // Each ticked pair is compared once (k after i). Unticked parameters may share a column, and
    // the first clash ends the check with one warning.
    for (size_t i = 0; i < kParamCount; ++i) {
        if (!m_present[i]->isChecked())
            continue;
        for (size_t k = i + 1; k < kParamCount; ++k) {
            if (m_present[k]->isChecked() && m_column[k]->value() == m_column[i]->value()) {
                dialogs().message(this, QStringLiteral("Two or more parameters have the same column"),
                                  QStringLiteral("Warning!"), platform::Icon::Warning);
                return true;
            }
        }
    }
    return false;
}

bool FormatWindow::SaveFormatFile(const QString& path)
{
    if (CheckColumns())
        return false;
    QString error;
    // The separator row and the step in minutes are passed as well as the record.
    if (!writeFormatFile(path, values(), m_separator->currentIndex(), m_timeStepMinutes, &error)) {
        dialogs().message(this, QStringLiteral("Unable to save ") + path + QStringLiteral("\n") + error,
                          QStringLiteral("Format"), platform::Icon::Critical);
        return false;
    }
    return true;
}

void FormatWindow::exitWindow()
{
    if (CheckColumns())
        return;
    // Exit always writes DEFAULT.FMT in the folder, whatever file the title names.
    if (SaveFormatFile(QDir(m_folder).filePath(QStringLiteral("DEFAULT.FMT"))))
        hide();
}

} // namespace fluvo::metcalc::ui
