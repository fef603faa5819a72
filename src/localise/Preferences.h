#pragma once
// Fluvo's preferences: read once when the main window loads, written when it closes (the password
// also at the moment it is set or cleared). They live in the per-user settings store under the
// application "Fluvo", section "Settings"; every value is stored as text.

#include <QRect>
#include <QString>

#include <cstdint>

namespace fluvo::platform {
class Settings;
}

namespace fluvo::localise {

//! The program title, which names the settings store.
inline constexpr char kPreferencesApplication[] = "Fluvo";

struct Preferences
{
    //! Run display speed slider position ("CalcSpeed").
    int intCalcSpeed = 0;
    //! 0 full display, 1 graphical display only, 2 no display ("DisplayOn").
    int intDisplayOn = 0;
    //! Main window geometry ("MainLeft", "MainTop", "MainWidth", "MainHeight") [twips].
    float mainLeft = 1000.0f;
    float mainTop = 1000.0f;
    float mainWidth = 8000.0f;
    float mainHeight = 6500.0f;
    //! Offset of every numbered string ("Language"); the main window's load hands it to
    //! setLanguageOffset (StringTable.h) before it localises any window.
    int intLanguage = 0;
    //! Folder of results and export files, always ending in "/" ("ResultsPath").
    QString strResultsPath;
    //! Operation-mode password; empty asks for none ("Password").
    QString strPassword;
    //! A loaded result set also gets its results table ("TableOnLoading").
    bool bTableOnLoading = true;
    //! Full path of the scenario database ("DatabasePath").
    QString strDatabasePath;
    //! Units the toolbar, tens the status bar, hundreds the input-status grid; 1 shown ("ViewPreferences").
    int intViewPreferences = 111;
    //! 1 full, 2 normal, 3 restricted access ("UserLevel").
    int intUserLevel = 1;
    bool bSalinityOff = false;
    bool bDrainageOff = false;
    bool bIrrigationOff = false;
    //! Daily result items the run display shows, bit i for daily column i + 1 ("ResultsViewPrefs1",
    //! written but never read back: every start shows all 29 items).
    std::int32_t lResultsViewPrefs = kAllResultsView;

    static constexpr std::int32_t kAllResultsView = 0x1FFFFFFF;

    //! Reads every preference (a key not stored, or a text that does not convert, gives its
    //! default) and completes the results folder and the database path. programFolder is the
    //! folder of the program, the default of both.
    static Preferences load(const platform::Settings& store, const QString& programFolder);

    //! Writes the preferences as the main window closes: all of them unless the window is
    //! minimised, "DatabasePath" and "ViewPreferences" always. Set the geometry and
    //! intViewPreferences from the window first.
    void save(platform::Settings& store, bool minimised) const;

    //! Writes the password at once (when it is set or cleared).
    static void savePassword(platform::Settings& store, const QString& password);

    bool toolbarVisible() const { return intViewPreferences % 10 != 0; }
    bool statusBarVisible() const { return intViewPreferences % 100 > 1; }
    //! False: the input-status grid is hidden and the background picture shows.
    bool statusGridVisible() const { return intViewPreferences % 1000 > 11; }
    static int viewPreferencesFrom(bool toolbarVisible, bool statusBarVisible, bool statusGridVisible);

    //! The stored geometry in pixels, at twipsPerPixel (15 at 96 dots per inch).
    QRect mainGeometryPixels(double twipsPerPixel) const;
    void setMainGeometryPixels(const QRect& pixels, double twipsPerPixel);
};

//! Twips per pixel of the screen a widget is on (1440 twips to the inch).
double twipsPerPixel(double logicalDotsPerInch);

} // namespace fluvo::localise
