/*
 * Turns a string number into display text for a language: the program's string table is tried
 * first, then the shell's own table of language-0 texts, and when neither holds the key the number
 * itself comes back as digits. The language value is added to the number to form the key, so both
 * tables are searched with that sum while the fallback shows only the plain number; a number found
 * in neither table, such as 9999, shows as "9999".
 */
#include "shell/ShellStrings.h"

#include "localise/StringTable.h"
#include "session/Session.h"

#include <QHash>

namespace fluvo::shell {
namespace {

// The shell's own strings of language 0, for numbers the program's string table does not hold.
const QHash<int, QString>& builtIn()
{
    // Built on the first call and shared after that; as a function-local static its construction
    // is thread-safe under C++11 and later. The & in each text marks the keyboard mnemonic Qt uses
    // in menus and on buttons.
    static const QHash<int, QString> table = {
        {107, QStringLiteral("E&xit")},
        {110, QStringLiteral("Clear Input &Details")},
        {111, QStringLiteral("&Input")},
        {114, QStringLiteral("&First Crop Schedule")},
        {115, QStringLiteral("&Second Crop Schedule")},
        {116, QStringLiteral("&Third Crop Schedule")},
        {117, QStringLiteral("&First Crop")},
        {118, QStringLiteral("&Second Crop")},
        {119, QStringLiteral("&Third Crop")},
        {121, QStringLiteral("&Crops")},
        {122, QStringLiteral("&Soil")},
        {123, QStringLiteral("&Irrigation")},
        {124, QStringLiteral("&Drainage")},
        {125, QStringLiteral("C&limate")},
        {140, QStringLiteral("&Analysis")},
        {141, QStringLiteral("&Run")},
        {142, QStringLiteral("&Settings")},
        {160, QStringLiteral("&Results")},
        {161, QStringLiteral("&View Complete Results File")},
        {162, QStringLiteral("&Plot Results")},
        {163, QStringLiteral("Add/&Import Results File")},
        {164, QStringLiteral("Export Results As .csv File")},
        {165, QStringLiteral("Import Old Style .bal File")},
        {166, QStringLiteral("Import New .csv File")},
        {167, QStringLiteral("Remove Results")},
        {168, QStringLiteral("Export Results As .drr File")},
        {169, QStringLiteral("Edit Table Display Settings")},
        {171, QStringLiteral("View Summary Results")},
        {182, QStringLiteral("Status &Bar")},
        {183, QStringLiteral("&Toolbar")},
        {184, QStringLiteral("Status &Grid")},
        {185, QStringLiteral("Operation &Mode")},
        {200, QStringLiteral("&Help")},
        {201, QStringLiteral("&Contents")},
        {202, QStringLiteral("&Search For Help On...")},
        {203, QStringLiteral("&About Fluvo...")},
        {240, QStringLiteral("Please enter the password")},
        {241, QStringLiteral("Password Incorrect! Please try again (Password is Case Sensitive)")},
        {242, QStringLiteral("Set Password")},
        {243, QStringLiteral("Clear Password")},
        {244, QStringLiteral("Password cleared!")},
        {245, QStringLiteral("Please enter new Password")},
        {246, QStringLiteral("Please re-type Password")},
        {247, QStringLiteral("The two entered passwords did not match. Please re-set Password")},
        {248, QStringLiteral("Password set!")},
        {272, QStringLiteral("Operation Mode")},
        {273, QStringLiteral("Full Access")},
        {274, QStringLiteral("Normal Access")},
        {275, QStringLiteral("Restricted Access")},
        {281, QStringLiteral("Please select a user level")},
        {290,
         QStringLiteral("Are you sure you wish to exclude irrigation calculations from the analysis (all "
                        "irrigation selected will be removed)?")},
        {291, QStringLiteral("Are you sure you wish to exclude drainage calculations from the analysis (all "
                             "drainage settings specified will be lost)?")},
        {299,
         QStringLiteral("Some of the result files already loaded into memory do no comply with this "
                        "operation mode. Do you want to remove these results files from memory and proceed "
                        "with the changes to the operation method.")},
        {305, QStringLiteral("&Cancel")},
        {306, QStringLiteral("&OK")},
        {401, QStringLiteral("Version")},
        {2015,
         QStringLiteral("The program has been designed for screen resolutions 800 x 600 and greater. Please "
                        "exit this program and adjust Display Settings prior to using this program!")},
        {2400, QStringLiteral("Input Data Status")},
        {2401, QStringLiteral("Soil Data")},
        {2402, QStringLiteral("Drainage Data")},
        {2403, QStringLiteral("Climate Data")},
        {2404, QStringLiteral("Crop Data (1)")},
        {2405, QStringLiteral("Irrigation Crop (1)")},
        {2406, QStringLiteral("Crop Data (2)")},
        {2407, QStringLiteral("Irrigation Crop (2)")},
        {2408, QStringLiteral("Crop Data (3)")},
        {2409, QStringLiteral("Irrigation Crop (3)")},
        {2410, QStringLiteral("Run Parameters")},
        {2433, QStringLiteral("Not Specified")},
        {2434, QStringLiteral("Not Used")},
        {2435, QStringLiteral("No Irrigation")},
        {2436, QStringLiteral("Irrigation Dates Conflict")},
        {2640, QStringLiteral("Please Wait....")},
        {3411, QStringLiteral("Drainage")},
        {3412, QStringLiteral("Soil")},
        {3413, QStringLiteral("Climate")},
        {3414, QStringLiteral("Crop 1")},
        {3415, QStringLiteral("Irrigation - Crop 1")},
        {3416, QStringLiteral("Crop 2")},
        {3417, QStringLiteral("Irrigation - Crop 2")},
        {3418, QStringLiteral("Crop 3")},
        {3419, QStringLiteral("Irrigation - Crop 3")},
        {3420, QStringLiteral("Run Settings")},
        {3421, QStringLiteral("Run Model")},
        {3422, QStringLiteral("View Complete Results")},
        {3423, QStringLiteral("Plot Results")},
        {3424, QStringLiteral("View Summary Results")},
        {3425, QStringLiteral("Import Results File")},
        {3426, QStringLiteral("Export Results (*.csv)")},
        {3427, QStringLiteral("Remove Results")},
        {3428, QStringLiteral("Help")},
    };
    return table;
}

} // namespace

QString numbered(int number, int language)
{
    // With language 0, number 244 looks up key 244 and, when the program table lacks it, gets
    // "Password cleared!" from the built-in table.
    if (const std::optional<QString> text = localise::StringTable::builtIn().find(number + language))
        return *text;
    // The built-in table holds only language-0 texts, so with a non-zero language it answers only
    // if number + language happens to be one of its keys; otherwise the plain number comes back,
    // such as "244" rather than "1244" for language 1000.
    const auto it = builtIn().find(number + language);
    return it != builtIn().end() ? *it : QString::number(number);
}

// Uses the session's intLanguage as the offset, so every caller passing the session follows its
// current language.
QString numbered(const state::Session& session, int number)
{
    return numbered(number, session.intLanguage);
}

} // namespace fluvo::shell
