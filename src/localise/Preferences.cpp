/*
 * Reads and writes the program's preferences as text values in a platform::Settings store. load
 * reads each key through typed helpers that fall back to a default when the key is missing or its
 * text does not convert. It then completes the results folder and the database path. save writes
 * the values back as text, either all of them or only two when the window is minimised, and then
 * syncs. Numbers are parsed and written in the C locale, so stored values read the same under any
 * system locale. Window geometry is kept in twips and converted to and from pixels with a factor
 * from twipsPerPixel.
 */
#include "localise/Preferences.h"

#include "platform/core/CheckedNumber.h"
#include "platform/ui/Settings.h"

#include <QLocale>

#include <cmath>
#include <limits>
#include <optional>

namespace fluvo::localise {
namespace {

// Keys in the order the main window reads them.
const QString kCalcSpeed = QStringLiteral("CalcSpeed");
const QString kDisplayOn = QStringLiteral("DisplayOn");
const QString kMainLeft = QStringLiteral("MainLeft");
const QString kMainTop = QStringLiteral("MainTop");
const QString kMainWidth = QStringLiteral("MainWidth");
const QString kMainHeight = QStringLiteral("MainHeight");
const QString kLanguage = QStringLiteral("Language");
const QString kResultsPath = QStringLiteral("ResultsPath");
const QString kPassword = QStringLiteral("Password");
const QString kTableOnLoading = QStringLiteral("TableOnLoading");
const QString kDatabasePath = QStringLiteral("DatabasePath");
const QString kViewPreferences = QStringLiteral("ViewPreferences");
const QString kUserLevel = QStringLiteral("UserLevel");
const QString kSalinityOff = QStringLiteral("SalinityOff");
const QString kDrainageOff = QStringLiteral("DrainageOff");
const QString kIrrigationOff = QStringLiteral("IrrigationOff");
// save writes this key, but load does not read it back.
const QString kResultsViewPrefs = QStringLiteral("ResultsViewPrefs1");

// Always "/", whatever the platform, for both path completions in load.
const QChar kFolderSeparator = QLatin1Char('/');

// An invalid variant means the key is not stored. Any stored value is turned into text, so numbers
// and booleans are read as text too.
std::optional<QString> storedText(const platform::Settings& store, const QString& key)
{
    const QVariant value = store.value(key);
    if (!value.isValid())
        return std::nullopt;
    return value.toString();
}

// The text is trimmed and read in the C locale, so " 1000 " reads as 1000, while "1,5" does not
// convert. Infinity and NaN count as not converting.
std::optional<double> storedNumber(const platform::Settings& store, const QString& key)
{
    const std::optional<QString> text = storedText(store, key);
    if (!text)
        return std::nullopt;
    bool ok = false;
    const double value = QLocale::c().toDouble(text->trimmed(), &ok);
    if (!ok || !std::isfinite(value))
        return std::nullopt;
    return value;
}

//! A whole number of the given range; a decimal part rounds half to even. A text that does not
//! convert, or a number out of range, gives the default.
template <typename Whole>
Whole readWhole(const platform::Settings& store, const QString& key, Whole defaultValue)
{
    const std::optional<double> value = storedNumber(store, key);
    if (!value)
        return defaultValue;
    // For example, a stored "2.5" gives 2, and "3.5" gives 4.
    return platform::roundedIn<Whole>(*value).value_or(defaultValue);
}

//! An Integer preference: 16 bits, as the program-wide values that hold them.
int readInteger(const platform::Settings& store, const QString& key, int defaultValue)
{
    // For example, a stored "40000" does not fit 16 bits and gives the default. The defaults
    // passed in load (0, 1 and 111) all fit the narrowing cast.
    return readWhole<std::int16_t>(store, key, static_cast<std::int16_t>(defaultValue));
}

// A magnitude beyond float, such as "1e39", gives the default rather than an infinite float.
float readSingle(const platform::Settings& store, const QString& key, float defaultValue)
{
    const std::optional<double> value = storedNumber(store, key);
    if (!value || std::abs(*value) > std::numeric_limits<float>::max())
        return defaultValue;
    return static_cast<float>(*value);
}

// Accepts "True" or "False" in any letter case. Otherwise any C-locale number counts, non-zero as
// true: "-1" gives true and "0" gives false. Any other text, such as "yes", gives the default.
bool readBoolean(const platform::Settings& store, const QString& key, bool defaultValue)
{
    const std::optional<QString> text = storedText(store, key);
    if (!text)
        return defaultValue;
    const QString trimmed = text->trimmed();
    if (trimmed.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0)
        return true;
    if (trimmed.compare(QLatin1String("False"), Qt::CaseInsensitive) == 0)
        return false;
    bool ok = false;
    const double number = QLocale::c().toDouble(trimmed, &ok);
    return ok ? number != 0.0 : defaultValue;
}

QString readText(const platform::Settings& store, const QString& key, const QString& defaultValue)
{
    return storedText(store, key).value_or(defaultValue);
}

QString booleanText(bool value)
{
    // These are the same words that readBoolean accepts first.
    return value ? QStringLiteral("True") : QStringLiteral("False");
}

QString singleText(float value)
{
    // Written with seven significant digits, which storedNumber reads back. For example,
    // 1234.5678f writes as "1234.568".
    return QString::number(static_cast<double>(value), 'g', 7);
}

//! Twips as pixels; a stored size or position that no screen holds (beyond an int) reads as 0.
int pixels(float twips, double twipsPerPixel)
{
    // For example, 8000 twips at 15 twips per pixel is 533.33, which rounds to 533.
    return platform::roundedIn(static_cast<double>(twips) / twipsPerPixel).value_or(0);
}

} // namespace

Preferences Preferences::load(const platform::Settings& store, const QString& programFolder)
{
    Preferences p;
    p.intCalcSpeed = readInteger(store, kCalcSpeed, 0);
    p.intDisplayOn = readInteger(store, kDisplayOn, 0);
    p.mainLeft = readSingle(store, kMainLeft, 1000.0f);
    p.mainTop = readSingle(store, kMainTop, 1000.0f);
    p.mainWidth = readSingle(store, kMainWidth, 8000.0f);
    p.mainHeight = readSingle(store, kMainHeight, 6500.0f);
    p.intLanguage = readInteger(store, kLanguage, 0);
    // Both folders default to the program folder when their key is not stored.
    p.strResultsPath = readText(store, kResultsPath, programFolder);
    p.strPassword = readText(store, kPassword, QString());
    p.bTableOnLoading = readBoolean(store, kTableOnLoading, true);
    p.strDatabasePath = readText(store, kDatabasePath, programFolder);
    // A default of 111 shows the toolbar, the status bar and the input-status grid.
    p.intViewPreferences = readInteger(store, kViewPreferences, 111);
    p.intUserLevel = readInteger(store, kUserLevel, 1);
    p.bSalinityOff = readBoolean(store, kSalinityOff, false);
    p.bDrainageOff = readBoolean(store, kDrainageOff, false);
    p.bIrrigationOff = readBoolean(store, kIrrigationOff, false);

    // The results folder always ends in a separator, so that file names can be appended to it.
    if (!p.strResultsPath.endsWith(kFolderSeparator))
        p.strResultsPath += kFolderSeparator;
    // A database path that does not name an ".mdb" file (letter case counts) is taken as a folder
    // and gets the default file name; whether a separator goes first depends on the program folder.
    if (!p.strDatabasePath.endsWith(QLatin1String(".mdb"), Qt::CaseSensitive)) {
        // With no stored path, a program folder of "C:/Fluvo/" gives "C:/Fluvo/fluvo.mdb", and
        // "C:/Fluvo" gives "C:/Fluvo/Fluvo.mdb".
        p.strDatabasePath += programFolder.endsWith(kFolderSeparator) ? QStringLiteral("fluvo.mdb")
                                                                      : QStringLiteral("/Fluvo.mdb");
    }
    // The run display shows every daily item at each start, whatever was stored.
    p.lResultsViewPrefs = kAllResultsView;
    return p;
}

// When minimised, every key except DatabasePath and ViewPreferences keeps the value already in the
// store. Both cases end with sync, so the store is flushed before return.
void Preferences::save(platform::Settings& store, bool minimised) const
{
    if (!minimised) {
        store.setValue(kMainLeft, singleText(mainLeft));
        store.setValue(kMainTop, singleText(mainTop));
        store.setValue(kMainWidth, singleText(mainWidth));
        store.setValue(kMainHeight, singleText(mainHeight));
        store.setValue(kLanguage, QString::number(intLanguage));
        store.setValue(kResultsPath, strResultsPath);
        // Always kAllResultsView after load, unless the caller changed it in between.
        store.setValue(kResultsViewPrefs, QString::number(lResultsViewPrefs));
        store.setValue(kUserLevel, QString::number(intUserLevel));
        store.setValue(kDrainageOff, booleanText(bDrainageOff));
        store.setValue(kIrrigationOff, booleanText(bIrrigationOff));
        store.setValue(kSalinityOff, booleanText(bSalinityOff));
        store.setValue(kPassword, strPassword);
        store.setValue(kDisplayOn, QString::number(intDisplayOn));
        store.setValue(kCalcSpeed, QString::number(intCalcSpeed));
        store.setValue(kTableOnLoading, booleanText(bTableOnLoading));
    }
    store.setValue(kDatabasePath, strDatabasePath);
    store.setValue(kViewPreferences, QString::number(intViewPreferences));
    store.sync();
}

// Changes only the store, not any Preferences value. Unless strPassword is updated as well, a
// later save that is not minimised writes the old password back.
void Preferences::savePassword(platform::Settings& store, const QString& password)
{
    store.setValue(kPassword, password);
    store.sync();
}

int Preferences::viewPreferencesFrom(bool toolbarVisible, bool statusBarVisible, bool statusGridVisible)
{
    // For example, with the toolbar and grid shown and the status bar hidden, the result is 1 + 0
    // + 100 = 101. The accessors read it back as follows: 101 % 10 = 1 shows the toolbar, 101 %
    // 100 = 1 is not above 1 so the status bar is hidden, and 101 % 1000 = 101 is above 11 so the
    // grid is shown.
    return (toolbarVisible ? 1 : 0) + (statusBarVisible ? 10 : 0) + (statusGridVisible ? 100 : 0);
}

QRect Preferences::mainGeometryPixels(double twipsPerPixel) const
{
    // For example, the defaults at 15 twips per pixel give (67, 67, 533, 433): 1000 / 15 = 66.67
    // rounds up and 6500 / 15 = 433.33 rounds down.
    return QRect(pixels(mainLeft, twipsPerPixel), pixels(mainTop, twipsPerPixel),
                 pixels(mainWidth, twipsPerPixel), pixels(mainHeight, twipsPerPixel));
}

void Preferences::setMainGeometryPixels(const QRect& rect, double twipsPerPixel)
{
    // Not rounded, so a round trip can shift the geometry. For example, 8000 twips becomes 533 px
    // and comes back as 7995 twips.
    mainLeft = static_cast<float>(rect.x() * twipsPerPixel);
    mainTop = static_cast<float>(rect.y() * twipsPerPixel);
    mainWidth = static_cast<float>(rect.width() * twipsPerPixel);
    mainHeight = static_cast<float>(rect.height() * twipsPerPixel);
}

double twipsPerPixel(double logicalDotsPerInch)
{
    // For example, 96 dpi gives 15 and 120 dpi gives 12. A dpi of zero or below falls back to 15
    // instead of dividing by it.
    return logicalDotsPerInch > 0.0 ? 1440.0 / logicalDotsPerInch : 15.0;
}

} // namespace fluvo::localise
