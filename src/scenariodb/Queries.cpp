/*
 * Builds every selection the program makes on the scenario tables, and keeps the tables consistent
 * when a base record is renamed, removed or deleted. Selections are Recordsets with fixed where
 * and order texts and bound values, and names are compared under the FOLD collation, so letter
 * case never matters. A saved scenario's InputFiles row names base records, and the scenario may
 * keep private copies of them under privateName(scenario, base). The rename and removal effects
 * update both those rows and the copies. Each public operation runs inside a Transaction, so a
 * step that fails rolls everything back; failures leave their text in the Database's errorText
 * through fail.
 */
#include "scenariodb/Queries.h"

#include "scenariodb/RecordNames.h"
#include "scenariodb/Schema.h"

#include <QSet>

namespace fluvo::scenariodb {

namespace {

QVariant flag(bool value)
{
    return value ? 1 : 0;
}

//! Slot columns of InputFiles: crop and plan column of slotList 1 to 3, and slot 4 when present.
struct SlotColumns
{
    QString crop;
    QString plan;
};

std::vector<SlotColumns> slotColumns(Database& db, bool withSlot4)
{
    std::vector<SlotColumns> slotList = {{QStringLiteral("Crop1"), QStringLiteral("IPlan1")},
                                         {QStringLiteral("Crop2"), QStringLiteral("IPlan2")},
                                         {QStringLiteral("Crop3"), QStringLiteral("IPlan3")}};
    // Each call reads the layout from the database. The fourth slot is used only when the caller
    // asks for it and the table has it.
    if (withSlot4 && readLayout(db).hasSlot4())
        slotList.push_back({QStringLiteral("Crop4XXX"), QStringLiteral("IPlan4XXX")});
    return slotList;
}

bool sameName(const QString& a, const QString& b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

bool fail(Database& db, const Recordset& rs)
{
    // Moves the set's error text onto the database, so callers read it in one place; always
    // returns false.
    db.setError(rs.errorText());
    return false;
}

//! Renames the private copy of a record that one saved scenario keeps, when it exists.
bool renamePrivateCopy(Database& db, RecordKind kind, const QString& scenario, const QString& oldBase,
                       const QString& newBase, const QString& cropBaseName)
{
    Recordset rs = findRecord(db, kind, privateName(scenario, oldBase), cropBaseName);
    if (!rs.isValid())
        return fail(db, rs);
    for (rs.moveFirst(); !rs.eof(); rs.moveNext()) {
        rs.edit();
        // Column 0 is taken to hold the record's name. Every matching copy is renamed.
        rs.setValue(0, privateName(scenario, newBase));
        if (!rs.update())
            return fail(db, rs);
    }
    return true;
}

bool deleteAll(Database& db, Recordset& rs)
{
    if (!rs.isValid())
        return fail(db, rs);
    for (rs.moveFirst(); !rs.eof(); rs.moveNext()) {
        // deleteCurrent leaves the position on the deleted row, so moveNext goes on to the
        // following one. An empty set returns true.
        if (!rs.deleteCurrent())
            return fail(db, rs);
    }
    return true;
}

//! Sets `column` of every row of rs to value.
bool setAll(Database& db, Recordset& rs, const QString& column, const QVariant& value)
{
    if (!rs.isValid())
        return fail(db, rs);
    for (rs.moveFirst(); !rs.eof(); rs.moveNext()) {
        rs.edit();
        rs.setValue(column, value);
        if (!rs.update())
            return fail(db, rs);
    }
    return true;
}

//! Whether the saved scenario keeps its own private copy of a record: its row then names that
//! frozen copy, not a base record of the same name.
bool keepsCopy(Database& db, RecordKind kind, const QString& scenario, const QString& name,
               const QString& cropBaseName = {})
{
    // For plans the crop narrows the lookup; for other kinds cropBaseName is not used.
    return findRecord(db, kind, privateName(scenario, name), cropBaseName).recordCount() > 0;
}

//! Empties `column` in every row of rs whose scenario keeps no private copy of the record.
bool clearUnlessCopied(Database& db, Recordset& rs, const QString& column, RecordKind kind,
                       const QString& name)
{
    if (!rs.isValid())
        return fail(db, rs);
    for (rs.moveFirst(); !rs.eof(); rs.moveNext()) {
        // The scenario's name is read from the row's Name column.
        if (keepsCopy(db, kind, rs.text(QStringLiteral("Name")), name))
            continue;
        rs.edit();
        // The column is cleared to an empty text, not to Null.
        rs.setValue(column, QString(""));
        if (!rs.update())
            return fail(db, rs);
    }
    return true;
}

} // namespace

QString tableOf(RecordKind kind)
{
    switch (kind) {
    case RecordKind::CropTypes:
        return table::Crops;
    case RecordKind::DrainageScenarios:
        return table::Drains;
    case RecordKind::SoilTypes:
        return table::Soils;
    case RecordKind::IrrigationPlans:
        return table::Irrigation;
    case RecordKind::SavedScenarios:
        return table::InputFiles;
    case RecordKind::Climate:
        break;
    }
    // Climate has no table and gets an empty name; sets made on it are not valid.
    return {};
}

QString keyColumnOf(RecordKind kind)
{
    // Drains are keyed on Scenario; every other table is keyed on Name.
    return kind == RecordKind::DrainageScenarios ? QStringLiteral("Scenario") : QStringLiteral("Name");
}

// ---- record lists -------------------------------------------------------------------------------

QString initialOrderBy(RecordKind kind)
{
    return keyColumnOf(kind);
}

std::optional<QString> orderByForColumn(RecordKind kind, int column)
{
    QStringList orders;
    switch (kind) {
    case RecordKind::CropTypes:
        orders = {
            QStringLiteral("Name,PlantingDate,HarvestDate"), QStringLiteral("PlantingDate,HarvestDate,Name"),
            // by the day of the year of the harvest
            QStringLiteral("(HarvestDate + PlantingDate) % 366,Name"), QStringLiteral("DateEdited,Name")};
        break;
    case RecordKind::DrainageScenarios:
        orders = {QStringLiteral("Scenario,DateEdited"), QStringLiteral("Size,Scenario,DateEdited"),
                  QStringLiteral("Depth,Scenario,DateEdited"), QStringLiteral("Spacing,Scenario,DateEdited"),
                  QStringLiteral("DateEdited,Scenario")};
        break;
    case RecordKind::SoilTypes:
        orders = {QStringLiteral("Name,DateEdited"), QStringLiteral("Saturation,Name,DateEdited"),
                  QStringLiteral("FieldCapacity,Name,DateEdited"), QStringLiteral("PWP,Name,DateEdited"),
                  QStringLiteral("DateEdited,Name")};
        break;
    case RecordKind::IrrigationPlans:
        // Jet's True (-1) sorts before False (0), and so does ours.
        orders = {QStringLiteral("Name,DateEdited"), QStringLiteral("NumberOfApplications,Name,DateEdited"),
                  QStringLiteral("PreIrrigation,Name,DateEdited"), QStringLiteral("DateEdited,Name")};
        break;
    case RecordKind::SavedScenarios: {
        const QStringList columns = {
            QStringLiteral("Soil"),   QStringLiteral("Drainage"), QStringLiteral("Climate"),
            QStringLiteral("Crop1"),  QStringLiteral("IPlan1"),   QStringLiteral("Crop2"),
            QStringLiteral("IPlan2"), QStringLiteral("Crop3"),    QStringLiteral("IPlan3")};
        // Column 1 sorts by Name; columns 2 to 10 sort by the nine listed columns in turn, each
        // followed by Name and DateSaved; column 11 sorts by DateSaved. Example: column 2 gives
        // "Soil,Name,DateSaved".
        orders << QStringLiteral("Name,DateSaved");
        for (const QString& c : columns)
            orders << c + QStringLiteral(",Name,DateSaved");
        orders << QStringLiteral("DateSaved,Name");
        break;
    }
    case RecordKind::Climate:
        break;
    }
    // column counts from 1, as the list headers do. Example: SoilTypes column 2 gives
    // "Saturation,Name,DateEdited", and column 6 gives nothing. For Climate the list is empty, so
    // every column gives nothing.
    if (column < 1 || column > orders.size())
        return std::nullopt;
    return orders[column - 1];
}

int headerStringNumber(RecordKind kind, int position)
{
    // Example: position 3 of a saved scenario gives 917. Irrigation position 2 gives 602, while
    // position 0 falls through to kindtext.
    if (kind == RecordKind::SavedScenarios)
        return 914 + position;
    if (kind == RecordKind::IrrigationPlans && position >= 1)
        return 600 + position;
    return kindtext::listHeading(kind, position);
}

std::vector<ListColumn> listColumns(RecordKind kind, const QStringList& tableColumns)
{
    std::vector<ListColumn> result;
    // The last table column is never listed, and columns ending in "XXX" (case-sensitive) are
    // skipped; positions stay table positions. Example: {Name, Soil, CropXXX, DateEdited} yields
    // Name at 0 and Soil at 1. A table with fewer than two columns gives an empty list.
    for (int p = 0; p <= tableColumns.size() - 2; ++p) {
        const QString& name = tableColumns[p];
        if (name.endsWith(QLatin1String("XXX"), Qt::CaseSensitive))
            continue;
        result.push_back({p, name, headerStringNumber(kind, p)});
    }
    return result;
}

Recordset recordList(Database& db, RecordKind kind, const QString& orderBy, const QString& cropBaseName,
                     const OperationModes& modes)
{
    switch (kind) {
    case RecordKind::IrrigationPlans:
        // Irrigation plans are listed for one crop type only.
        return Recordset(db, table::Irrigation, QStringLiteral("CropXXX = ? COLLATE FOLD"), {cropBaseName},
                         orderBy);
    case RecordKind::SavedScenarios:
        // Booleans are stored as -1 for True. Each column is therefore turned into 1 or 0 by "<>
        // 0" before it is compared with flag. A scenario is listed only when all three modes
        // match.
        return Recordset(db, table::InputFiles,
                         QStringLiteral("(IrrigationOffXXX <> 0) = ? AND (DrainageOffXXX <> 0) = ? AND "
                                        "(SalinityOffXXX <> 0) = ?"),
                         {flag(modes.irrigationOff), flag(modes.drainageOff), flag(modes.salinityOff)},
                         orderBy);
    default:
        // Every other kind lists all its rows. Climate's empty table name gives a set that is not
        // valid.
        return Recordset(db, tableOf(kind), {}, {}, orderBy);
    }
}

// ---- single records ---------------------------------------------------------------------------

Recordset findDrainage(Database& db, const QString& name)
{
    // FOLD compares texts after Unicode case folding, so "Loam" finds "LOAM".
    return Recordset(db, table::Drains, QStringLiteral("Scenario = ? COLLATE FOLD"), {name});
}

Recordset findSoil(Database& db, const QString& name)
{
    return Recordset(db, table::Soils, QStringLiteral("Name = ? COLLATE FOLD"), {name});
}

Recordset findCrop(Database& db, const QString& name)
{
    return Recordset(db, table::Crops, QStringLiteral("Name = ? COLLATE FOLD"), {name});
}

Recordset findPlan(Database& db, const QString& name, const QString& cropBaseName)
{
    // A plan is identified by its name together with its crop type, since the same name may exist
    // under other crops.
    return Recordset(db, table::Irrigation,
                     QStringLiteral("Name = ? COLLATE FOLD AND CropXXX = ? COLLATE FOLD"),
                     {name, cropBaseName});
}

Recordset findPlansNamed(Database& db, const QString& name)
{
    // Finds every plan of this name, under any crop.
    return Recordset(db, table::Irrigation, QStringLiteral("Name = ? COLLATE FOLD"), {name});
}

Recordset findRecord(Database& db, RecordKind kind, const QString& name, const QString& cropBaseName)
{
    switch (kind) {
    case RecordKind::CropTypes:
        return findCrop(db, name);
    case RecordKind::DrainageScenarios:
        return findDrainage(db, name);
    case RecordKind::SoilTypes:
        return findSoil(db, name);
    case RecordKind::IrrigationPlans:
        return findPlan(db, name, cropBaseName);
    case RecordKind::SavedScenarios:
        return findScenario(db, name);
    case RecordKind::Climate:
        break;
    }
    // No table: a set that is not valid.
    return Recordset(db, tableOf(kind));
}

Recordset findScenario(Database& db, const QString& name)
{
    return Recordset(db, table::InputFiles, QStringLiteral("Name = ? COLLATE FOLD"), {name});
}

Recordset allScenarios(Database& db)
{
    return Recordset(db, table::InputFiles);
}

Recordset importSettings(Database& db)
{
    return Recordset(db, table::ClimateImportFormat);
}

Recordset debugScenarioList(Database& db)
{
    // Only False is stored as 0, so this lists the scenarios whose three Off columns are all
    // False.
    return Recordset(db, table::InputFiles,
                     QStringLiteral("IrrigationOffXXX = 0 AND DrainageOffXXX = 0 AND SalinityOffXXX = 0"), {},
                     QStringLiteral("Name"));
}

// ---- rows that name a record --------------------------------------------------------------------

Recordset scenariosNamingDrainage(Database& db, const QString& name)
{
    return Recordset(db, table::InputFiles, QStringLiteral("Drainage = ? COLLATE FOLD"), {name});
}

Recordset scenariosNamingSoil(Database& db, const QString& name)
{
    return Recordset(db, table::InputFiles, QStringLiteral("Soil = ? COLLATE FOLD"), {name});
}

Recordset scenariosNamingCrop(Database& db, const QString& name, bool withSlot4)
{
    QStringList terms;
    QVariantList values;
    // Example with three slots: "Crop1 = ? COLLATE FOLD OR Crop2 = ? COLLATE FOLD OR Crop3 = ?
    // COLLATE FOLD", with the name bound three times.
    for (const SlotColumns& s : slotColumns(db, withSlot4)) {
        terms << s.crop + QStringLiteral(" = ? COLLATE FOLD");
        values << name;
    }
    return Recordset(db, table::InputFiles, terms.join(QStringLiteral(" OR ")), values);
}

Recordset scenariosNamingPlan(Database& db, const QString& plan, const QString& cropBaseName, bool withSlot4)
{
    QStringList terms;
    QVariantList values;
    for (const SlotColumns& s : slotColumns(db, withSlot4)) {
        // Plan and crop must match within the same slot. A row holding the plan in slot 1 and the
        // crop only in slot 2 is not found.
        terms << QStringLiteral("(%1 = ? COLLATE FOLD AND %2 = ? COLLATE FOLD)").arg(s.plan, s.crop);
        values << plan << cropBaseName;
    }
    return Recordset(db, table::InputFiles, terms.join(QStringLiteral(" OR ")), values);
}

Recordset plansOfCrop(Database& db, const QString& cropBaseName)
{
    return Recordset(db, table::Irrigation, QStringLiteral("CropXXX = ? COLLATE FOLD"), {cropBaseName});
}

// ---- rules kept between the tables --------------------------------------------------------------

namespace {

//! Deletes the crop type's own plans; the private plan copies of saved scenarios stay, since a
//! saved scenario keeps its frozen records whatever happens to the base records.
bool deleteOwnPlans(Database& db, const QString& cropBaseName)
{
    Recordset plans = plansOfCrop(db, cropBaseName);
    if (!plans.isValid())
        return fail(db, plans);
    for (plans.moveFirst(); !plans.eof(); plans.moveNext()) {
        // Private copies are skipped, so they outlive the crop type.
        if (isPrivateName(plans.text(QStringLiteral("Name"))))
            continue;
        if (!plans.deleteCurrent())
            return fail(db, plans);
    }
    return true;
}

} // namespace

bool applyRenameEffects(Database& db, RecordKind kind, const QString& oldName, const QString& newName,
                        const QString& cropBaseName)
{
    // Each scenario row found takes the new name where `rename` writes it, and the scenario's
    // private copy of the record (of the plan: for the crop copyCrop) follows.
    auto renameInRows = [&](Recordset& rows, const QString& copyCrop, const auto& rename) {
        if (!rows.isValid())
            return fail(db, rows);
        // Each row is stored before its private copy is renamed. The first failure returns false,
        // and the caller's Transaction rolls back everything done so far.
        for (rows.moveFirst(); !rows.eof(); rows.moveNext()) {
            const QString scenario = rows.text(QStringLiteral("Name"));
            rows.edit();
            rename(rows);
            if (!rows.update())
                return fail(db, rows);
            if (!renamePrivateCopy(db, kind, scenario, oldName, newName, copyCrop))
                return false;
        }
        return true;
    };
    switch (kind) {
    case RecordKind::DrainageScenarios:
    case RecordKind::SoilTypes: {
        const QString column =
            kind == RecordKind::SoilTypes ? QStringLiteral("Soil") : QStringLiteral("Drainage");
        Recordset rows = kind == RecordKind::SoilTypes ? scenariosNamingSoil(db, oldName)
                                                       : scenariosNamingDrainage(db, oldName);
        // The whole Soil or Drainage value is replaced, since the selection matched on exactly
        // that column.
        return renameInRows(rows, {}, [&](Recordset& row) { row.setValue(column, newName); });
    }
    case RecordKind::CropTypes: {
        Recordset plans = plansOfCrop(db, oldName);
        // Every plan of the crop, private plan copies included, moves to the new crop name before
        // the scenarios change.
        if (!setAll(db, plans, QStringLiteral("CropXXX"), newName))
            return false;
        Recordset rows = scenariosNamingCrop(db, oldName, true);
        const auto slotList = slotColumns(db, true);
        return renameInRows(rows, {}, [&](Recordset& row) {
            for (const SlotColumns& s : slotList) {
                // Only the slots that hold the old name change; one row may name the crop in
                // several slots.
                if (sameName(row.text(s.crop), oldName))
                    row.setValue(s.crop, newName);
            }
        });
    }
    case RecordKind::IrrigationPlans: {
        Recordset rows = scenariosNamingPlan(db, oldName, cropBaseName, true);
        const auto slotList = slotColumns(db, true);
        // The private plan copy is looked up under cropBaseName, which is the crop of the plan
        // being renamed.
        return renameInRows(rows, cropBaseName, [&](Recordset& row) {
            for (const SlotColumns& s : slotList) {
                if (sameName(row.text(s.plan), oldName) && sameName(row.text(s.crop), cropBaseName))
                    row.setValue(s.plan, newName);
            }
        });
    }
    case RecordKind::SavedScenarios:
    case RecordKind::Climate:
        break;
    }
    // Saved scenarios and climate have no effects to apply. The function returns false without
    // setting an error text.
    return false;
}

bool applyRemovalEffects(Database& db, RecordKind kind, const QString& name, const QString& cropBaseName)
{
    // A saved scenario that keeps its private copy of a record of this name (the base record was
    // deleted from the list and a new one made under its name) goes on naming its copy.
    switch (kind) {
    case RecordKind::DrainageScenarios: {
        Recordset rows = scenariosNamingDrainage(db, name);
        return clearUnlessCopied(db, rows, QStringLiteral("Drainage"), kind, name);
    }
    case RecordKind::SoilTypes: {
        Recordset rows = scenariosNamingSoil(db, name);
        return clearUnlessCopied(db, rows, QStringLiteral("Soil"), kind, name);
    }
    case RecordKind::CropTypes: {
        // The crop type's plans go with it.
        if (!deleteOwnPlans(db, name))
            return false;
        Recordset rows = scenariosNamingCrop(db, name, true);
        if (!rows.isValid())
            return fail(db, rows);
        const auto slotList = slotColumns(db, true);
        for (rows.moveFirst(); !rows.eof(); rows.moveNext()) {
            // A scenario that keeps a private copy of the crop keeps its slots as they are.
            if (keepsCopy(db, kind, rows.text(QStringLiteral("Name")), name))
                continue;
            rows.edit();
            for (const SlotColumns& s : slotList) {
                if (sameName(rows.text(s.crop), name)) {
                    // The plan is cleared together with the crop, because a plan belongs to one
                    // crop type.
                    rows.setValue(s.crop, QString(""));
                    rows.setValue(s.plan, QString(""));
                }
            }
            if (!rows.update())
                return fail(db, rows);
        }
        return true;
    }
    case RecordKind::IrrigationPlans: {
        Recordset rows = scenariosNamingPlan(db, name, cropBaseName, true);
        if (!rows.isValid())
            return fail(db, rows);
        const auto slotList = slotColumns(db, true);
        for (rows.moveFirst(); !rows.eof(); rows.moveNext()) {
            // The private plan copy is looked up under the plan's crop, just as in renaming.
            if (keepsCopy(db, kind, rows.text(QStringLiteral("Name")), name, cropBaseName))
                continue;
            rows.edit();
            for (const SlotColumns& s : slotList) {
                if (sameName(rows.text(s.plan), name) && sameName(rows.text(s.crop), cropBaseName))
                    rows.setValue(s.plan, QString(""));
            }
            if (!rows.update())
                return fail(db, rows);
        }
        return true;
    }
    case RecordKind::SavedScenarios:
    case RecordKind::Climate:
        break;
    }
    return false;
}

namespace {

// True when the lookup of `name` succeeded and found the record; otherwise the database carries the
// reason (the query's error, or that the record does not exist).
bool checkFound(Database& db, const Recordset& rs, const QString& name)
{
    if (!rs.isValid())
        return fail(db, rs);
    if (rs.recordCount() == 0) {
        db.setError(QStringLiteral("Record '%1' not found.").arg(name));
        return false;
    }
    return true;
}

} // namespace

bool renameRecord(Database& db, RecordKind kind, const QString& oldName, const QString& newName,
                  const QString& cropBaseName)
{
    Transaction t(db);
    if (!t.isActive())
        return false;
    Recordset rs = findRecord(db, kind, oldName, cropBaseName);
    // Both a set that is not valid and a record that is not found fail with their reason in
    // errorText; the Transaction then rolls back on return.
    if (!checkFound(db, rs, oldName))
        return false;
    // Only the first row found is renamed.
    rs.moveFirst();
    rs.edit();
    rs.setValue(0, newName);
    if (!rs.update())
        return fail(db, rs);
    // The effects run in the same transaction, so the record and the rows that name it change
    // together or not at all.
    if (!applyRenameEffects(db, kind, oldName, newName, cropBaseName))
        return false;
    return t.commit();
}

bool removeNewRecord(Database& db, RecordKind kind, const QString& name, const QString& cropBaseName)
{
    Transaction t(db);
    if (!t.isActive())
        return false;
    Recordset rs = findRecord(db, kind, name, cropBaseName);
    // There is no not-found check: when nothing is deleted, the removal effects are still applied.
    if (!deleteAll(db, rs))
        return false;
    if (!applyRemovalEffects(db, kind, name, cropBaseName))
        return false;
    return t.commit();
}

bool deleteRecord(Database& db, RecordKind kind, const QString& name, const QString& cropBaseName)
{
    // These cases are refused before any transaction begins.
    if (isPrivateName(name) || kind == RecordKind::SavedScenarios) {
        db.setError(QStringLiteral("A private copy or a saved scenario is not deleted here."));
        return false;
    }
    Transaction t(db);
    if (!t.isActive())
        return false;
    Recordset rs = findRecord(db, kind, name, cropBaseName);
    if (!checkFound(db, rs, name))
        return false;
    // Unlike removeNewRecord, this leaves the scenario rows that name the record unchanged.
    if (!deleteAll(db, rs))
        return false;
    // The crop type's own plans go with it.
    if (kind == RecordKind::CropTypes && !deleteOwnPlans(db, name))
        return false;
    return t.commit();
}

ScenarioDeletion deleteSavedScenario(Database& db, const QString& name, const QString& currentScenarioName)
{
    // The names are compared trimmed and without regard to case, before any transaction begins.
    if (name.trimmed().compare(currentScenarioName.trimmed(), Qt::CaseInsensitive) == 0)
        return ScenarioDeletion::InUse;
    Transaction t(db);
    if (!t.isActive())
        return ScenarioDeletion::Failed;
    Recordset row = findScenario(db, name);
    // The failed lookup's error text is not copied to the database here.
    if (!row.isValid())
        return ScenarioDeletion::Failed;
    if (row.recordCount() == 0)
        return ScenarioDeletion::NotFound;
    row.moveFirst();
    // The name is taken as stored, so the private names are built from the scenario's own
    // spelling.
    const QString scenario = row.text(QStringLiteral("Name"));

    auto deleteCopies = [&](RecordKind kind, const QString& base) {
        if (base.isEmpty())
            return true;
        const QString copy = privateName(scenario, base);
        Recordset rs =
            kind == RecordKind::IrrigationPlans ? findPlansNamed(db, copy) : findRecord(db, kind, copy);
        return deleteAll(db, rs);
    };
    bool ok = deleteCopies(RecordKind::SoilTypes, row.text(QStringLiteral("Soil"))) &&
              deleteCopies(RecordKind::DrainageScenarios, row.text(QStringLiteral("Drainage")));
    QSet<QString> crops;
    QSet<QString> plans;
    for (const SlotColumns& s : slotColumns(db, true)) {
        const QString crop = row.text(s.crop);
        const QString plan = row.text(s.plan);
        // The lower-cased sets make each distinct crop or plan name be deleted once, even when
        // several slots name it. Once ok is false, no further copies are deleted.
        if (ok && !crop.isEmpty() && !crops.contains(crop.toLower())) {
            crops.insert(crop.toLower());
            ok = deleteCopies(RecordKind::CropTypes, crop);
        }
        if (ok && !plan.isEmpty() && !plans.contains(plan.toLower())) {
            plans.insert(plan.toLower());
            ok = deleteCopies(RecordKind::IrrigationPlans, plan);
        }
    }
    // Any failure returns Failed, and the Transaction's destructor then rolls back every deletion
    // made so far.
    if (!ok || !row.deleteCurrent() || !t.commit())
        return ScenarioDeletion::Failed;
    return ScenarioDeletion::Deleted;
}

bool copyRecordValues(const Recordset& source, Recordset& target)
{
    // Copies positions 1 to fieldCount - 2. Column 0 receives the new name from the caller, and
    // the last column is left to the table's default. Example: with 6 fields, positions 1 to 4 are
    // copied.
    for (int i = 1; i <= source.fieldCount() - 2; ++i) {
        // The same position is used in the target, which assumes both sets are over tables with
        // the same column layout.
        if (!target.setValue(i, source.value(i)))
            return false;
    }
    return true;
}

bool copyRecordAs(Database& db, RecordKind kind, const QString& name, const QString& newName,
                  const QString& cropBaseName)
{
    // No transaction is taken here; the only write is the single insert made by update.
    Recordset source = findRecord(db, kind, name, cropBaseName);
    if (!source.isValid())
        return fail(db, source);
    if (source.recordCount() == 0) {
        db.setError(QStringLiteral("Record '%1' not found.").arg(name));
        return false;
    }
    source.moveFirst();
    // forAdding selects with the condition "0", which matches no row, so the set only supplies the
    // columns for the new row.
    Recordset target = Recordset::forAdding(db, tableOf(kind));
    if (!target.isValid())
        return fail(db, target);
    target.addNew();
    target.setValue(0, newName);
    // On update the new row reads back the table's default in its last column, which was left
    // unset.
    if (!copyRecordValues(source, target) || !target.update())
        return fail(db, target);
    return true;
}

} // namespace fluvo::scenariodb
