#include "scenariodb/SaveScenario.h"

#include "scenariodb/RecordLoaders.h"
#include "scenariodb/RecordNames.h"
#include "scenariodb/Schema.h"

#include <QDateTime>

#include <algorithm>

namespace fluvo::scenariodb {

QStringList scenarioRowsNamed(Database& db, const QString& name)
{
    QStringList found;
    const QString wanted = name.trimmed().toLower();
    Recordset rs(db, QStringLiteral("InputFiles"));
    if (!rs.isValid())
        return found;
    for (rs.moveFirst(); !rs.eof(); rs.moveNext()) {
        const QString stored = rs.text(QStringLiteral("Name"));
        if (stored.trimmed().toLower() == wanted)
            found << stored;
    }
    return found;
}

namespace {

//! A text as a column that holds no Null stores it: the empty text for none.
QString nonNull(const QString& text)
{
    return text.isNull() ? QStringLiteral("") : text;
}

//! A record name as the row names it: its base name.
QString baseNameColumn(const QString& name)
{
    return nonNull(baseName(name));
}

QString slotCropColumn(int slot)
{
    return slot == 4 ? QStringLiteral("Crop4XXX") : QStringLiteral("Crop%1").arg(slot);
}

QString slotPlanColumn(int slot)
{
    return slot == 4 ? QStringLiteral("IPlan4XXX") : QStringLiteral("IPlan%1").arg(slot);
}

//! One save: the open database, its layout and the first failure met.
class Saver
{
public:
    Saver(Database& db, const SaveRequest& request)
        : m_db(db), m_request(request), m_layout(readLayout(db)),
          m_prefix(scenarioRecordPrefix(request.row.name))
    {}

    SaveOutcome run();

private:
    bool failed(const QString& why)
    {
        if (m_error.isEmpty())
            m_error = why;
        return false;
    }
    bool failed(const Recordset& rs) { return failed(rs.errorText()); }

    //! Number of crop slots whose InputFiles columns the table has (4 when it has slot 4).
    int slotColumnsInTable() const { return m_layout.hasSlot4() ? 4 : 3; }
    QString objectCrop(int slot) const;
    QString objectPlan(int slot) const;

    bool replaceRow(const QString& storedName);
    //! Whether the scenario being saved uses the record stored under name (a plan: of the crop
    //! type crop), in any of its slots.
    bool inUse(RecordKind kind, const QString& name, const QString& crop) const;
    bool deleteOldCopy(RecordKind kind, const QString& copyName, const QString& crop);
    bool writeRow();
    bool makeCopies(ScenarioRecords& names);
    bool copyRecord(RecordKind kind, const QString& source, const QString& target, const QString& crop);

    Database& m_db;
    const SaveRequest& m_request;
    DatabaseLayout m_layout;
    QString m_prefix;
    QString m_error;
};

QString Saver::objectCrop(int slot) const
{
    const auto& cropSlots = m_request.row.records.cropSlots;
    return slot <= static_cast<int>(cropSlots.size()) ? cropSlots[static_cast<std::size_t>(slot - 1)].crop
                                                      : QString();
}

QString Saver::objectPlan(int slot) const
{
    const auto& cropSlots = m_request.row.records.cropSlots;
    return slot <= static_cast<int>(cropSlots.size()) ? cropSlots[static_cast<std::size_t>(slot - 1)].plan
                                                      : QString();
}

SaveOutcome Saver::run()
{
    SaveOutcome outcome;
    Transaction t(m_db);
    if (!t.isActive()) {
        outcome.error = m_db.errorText();
        return outcome;
    }
    for (const QString& name : m_request.replacedRows) {
        if (!replaceRow(name))
            break;
    }
    ScenarioRecords names = m_request.row.records;
    if (m_error.isEmpty() && writeRow())
        makeCopies(names);
    if (m_error.isEmpty() && !t.commit())
        failed(m_db.errorText());
    if (!m_error.isEmpty()) {
        outcome.error = m_error;
        return outcome;
    }
    outcome.saved = true;
    outcome.names = names;
    return outcome;
}

// ---- rule A ---------------------------------------------------------------------------------

bool Saver::inUse(RecordKind kind, const QString& name, const QString& crop) const
{
    const auto same = [](const QString& a, const QString& b) { return a.toLower() == b.toLower(); };
    const ScenarioRecords& n = m_request.row.records;
    switch (kind) {
    case RecordKind::SoilTypes:
        return same(name, n.soil);
    case RecordKind::DrainageScenarios:
        return same(name, n.drainage);
    case RecordKind::CropTypes:
        return std::any_of(n.cropSlots.begin(), n.cropSlots.end(),
                           [&](const ScenarioRecords::Slot& s) { return same(name, s.crop); });
    case RecordKind::IrrigationPlans:
        return std::any_of(n.cropSlots.begin(), n.cropSlots.end(), [&](const ScenarioRecords::Slot& s) {
            return same(name, s.plan) && same(crop, baseName(s.crop));
        });
    case RecordKind::Climate:
    case RecordKind::SavedScenarios:
        break;
    }
    return false;
}

bool Saver::deleteOldCopy(RecordKind kind, const QString& copyName, const QString& crop)
{
    Recordset rs = findRecord(m_db, kind, copyName, crop);
    if (!rs.isValid())
        return failed(rs);
    rs.moveFirst();
    if (rs.eof())
        return true;
    // A copy that the scenario is being saved with again stays, in whichever slot it now is (the
    // crops move up when a slot before them is emptied).
    if (inUse(kind, rs.text(keyColumnOf(kind)), crop))
        return true;
    return rs.deleteCurrent() || failed(rs);
}

bool Saver::replaceRow(const QString& storedName)
{
    Recordset row = findScenario(m_db, storedName);
    if (!row.isValid())
        return failed(row);
    row.moveFirst();
    if (row.eof())
        return true; // gone meanwhile: nothing to replace
    // The copies carry the prefix of the row's own name.
    const QString prefix = scenarioRecordPrefix(row.text(QStringLiteral("Name")));
    const auto copyOf = [&prefix](const QString& base) { return prefix + base; };
    const QString soil = row.text(QStringLiteral("Soil"));
    const QString drainage = row.text(QStringLiteral("Drainage"));
    if (!soil.isEmpty() && !deleteOldCopy(RecordKind::SoilTypes, copyOf(soil), {}))
        return false;
    if (!drainage.isEmpty() && !deleteOldCopy(RecordKind::DrainageScenarios, copyOf(drainage), {}))
        return false;
    // Slot 4 is read wherever the table has it, so that a row saved in the controlled-drainage
    // variant and replaced in the conventional one leaves no copy behind.
    const int slotCount = slotColumnsInTable();
    QStringList crops;
    QStringList plans;
    for (int k = 1; k <= slotCount; ++k) {
        crops << row.text(slotCropColumn(k));
        plans << row.text(slotPlanColumn(k));
    }
    for (int k = 1; k <= slotCount; ++k) {
        const QString& crop = crops[k - 1];
        if (crop.isEmpty() || crops.mid(0, k - 1).contains(crop))
            continue;
        if (!deleteOldCopy(RecordKind::CropTypes, copyOf(crop), {}))
            return false;
    }
    for (int k = 1; k <= slotCount; ++k) {
        const QString& plan = plans[k - 1];
        bool repeated = false;
        for (int j = 1; j < k; ++j)
            repeated = repeated || (plans[j - 1] == plan && crops[j - 1] == crops[k - 1]);
        if (plan.isEmpty() || repeated)
            continue;
        if (!deleteOldCopy(RecordKind::IrrigationPlans, copyOf(plan), crops[k - 1]))
            return false;
    }
    return row.deleteCurrent() || failed(row);
}

// ---- the row --------------------------------------------------------------------------------

bool Saver::writeRow()
{
    const ScenarioRow& r = m_request.row;
    Recordset rs = Recordset::forAdding(m_db, table::InputFiles);
    if (!rs.isValid())
        return failed(rs);
    rs.addNew();
    bool ok = true;
    const auto set = [&](const QString& column, const QVariant& value) {
        if (!rs.setValue(column, value)) {
            ok = false;
            failed(QStringLiteral("The table InputFiles has no column %1.").arg(column));
        }
    };
    const ScenarioRecords& n = r.records;
    set(QStringLiteral("Name"), nonNull(r.name));
    set(QStringLiteral("Soil"), baseNameColumn(n.soil));
    set(QStringLiteral("Drainage"), baseNameColumn(n.drainage));
    set(QStringLiteral("Climate"), nonNull(r.climateFile));
    for (int k = 1; k <= 3; ++k)
        set(slotCropColumn(k), baseNameColumn(objectCrop(k)));
    // The fourth slot only where the scenario has one and the table holds it.
    const bool slot4 = n.cropSlots.size() >= 4 && m_layout.hasSlot4();
    if (slot4) {
        set(slotCropColumn(4), baseNameColumn(objectCrop(4)));
        set(slotPlanColumn(4), baseNameColumn(objectPlan(4)));
    }
    for (int k = 3; k >= 1; --k)
        set(slotPlanColumn(k), baseNameColumn(objectPlan(k)));
    set(QStringLiteral("IrrigationOffXXX"), r.modes.irrigationOff);
    set(QStringLiteral("DrainageOffXXX"), r.modes.drainageOff);
    set(QStringLiteral("SalinityOffXXX"), r.modes.salinityOff);
    set(QStringLiteral("DateSaved"), QDateTime::currentDateTime());
    const model::RunSettingsRecord& s = r.runSettings;
    set(QStringLiteral("SetXXX"), s.RunSettingsSet);
    if (s.RunSettingsSet) {
        set(QStringLiteral("StartXXX"), s.RunStartDate);
        set(QStringLiteral("FinishXXX"), s.RunFinishDate);
        // The value as it is: a text stays a text; Empty, like Null, is stored as Null.
        QVariant file;
        if (s.RunFileName.isText())
            file = QString::fromStdString(s.RunFileName.text);
        else if (!s.RunFileName.isEmpty() && !s.RunFileName.isNull())
            file = s.RunFileName.number;
        set(QStringLiteral("FileNameXXX"), file);
        set(QStringLiteral("SummaryXXX"), s.AnnualSummaryOn);
        set(QStringLiteral("SummaryHarvestXXX"), s.SummaryAtHarvest);
        set(QStringLiteral("SummaryDateXXX"), s.SummaryDayOfYear);
        set(QStringLiteral("SoilWaterDeficitXXX"), static_cast<double>(s.InitialRootzoneDeficit));
        set(QStringLiteral("SoilFCXXX"), s.InitialAtFieldCapacity);
        set(QStringLiteral("SoilDepthXXX"), static_cast<double>(s.RootzoneSoilDepth));
        set(QStringLiteral("WaterTableDepthXXX"), static_cast<double>(s.InitialWaterTableDepth));
        set(QStringLiteral("WTDrainDepthXXX"), s.WaterTableAtDrainDepth);
        set(QStringLiteral("ECRootzoneXXX"), static_cast<double>(s.InitialECeRootzone));
        set(QStringLiteral("ECSaturatedZoneXXX"), static_cast<double>(s.InitialECeSaturatedZone));
        set(QStringLiteral("ECGroundWaterXXX"), static_cast<double>(s.InitialECeGroundwater));
        if (m_layout.hasProfiles()) {
            for (int i = 0; i < 3; ++i)
                set(QStringLiteral("SoilMC%1XXX").arg(i),
                    static_cast<double>(s.InitialMoistureProfile[static_cast<std::size_t>(i)]));
            for (int i = 0; i < 5; ++i)
                set(QStringLiteral("SoilSal%1XXX").arg(i),
                    static_cast<double>(s.InitialSalinityProfile[static_cast<std::size_t>(i)]));
        }
    }
    if (r.cdDataFile && m_layout.hasCDDataFile())
        set(QStringLiteral("CDDataFileXXX"), *r.cdDataFile);
    if (!ok)
        return false;
    return rs.update() || failed(rs);
}

// ---- rules B and C --------------------------------------------------------------------------

bool Saver::copyRecord(RecordKind kind, const QString& source, const QString& target, const QString& crop)
{
    Recordset existing = findRecord(m_db, kind, target, crop);
    if (!existing.isValid())
        return failed(existing);
    existing.moveFirst();
    const bool there = !existing.eof();
    // Save: a copy already there is the one in use. Save As: the copy in use serves on too; any
    // other row under this key belongs to no saved row any more and takes the record's values.
    if (there && (m_request.rule == CopyRule::Save || source.compare(target, Qt::CaseInsensitive) == 0))
        return true;
    Recordset from = findRecord(m_db, kind, source, crop);
    if (!from.isValid())
        return failed(from);
    from.moveFirst();
    if (from.eof())
        return failed(QStringLiteral("The %1 '%2' is no longer in the database.")
                          .arg(QLatin1String(recordNoun(kind)), source.trimmed()));
    // The row may have been changed by another program since the scenario loaded it: a copy
    // takes only values that the record's fields allow.
    if (const QString problem = copiedValueProblem(from, kind, m_request.row.name); !problem.isEmpty())
        return failed(problem);
    if (there) {
        existing.edit();
    } else {
        existing = Recordset::forAdding(m_db, tableOf(kind));
        if (!existing.isValid())
            return failed(existing);
        existing.addNew();
        existing.setValue(0, target);
    }
    return (copyRecordValues(from, existing) && existing.update()) || failed(existing);
}

bool Saver::makeCopies(ScenarioRecords& names)
{
    const bool saveAs = m_request.rule == CopyRule::SaveAs;
    const bool sameScenario =
        m_request.row.name.trimmed().toLower() == m_request.currentScenarioName.trimmed().toLower();
    // Save As copies every record in use under a new name, and only the base records when the
    // scenario keeps its name; Save tries them all.
    const auto copied = [&](const QString& name) { return !saveAs || !sameScenario || !isPrivateName(name); };
    const auto privateOf = [this](const QString& name) { return m_prefix + baseName(name); };

    if (!names.drainage.isEmpty()) {
        if (copied(names.drainage) &&
            !copyRecord(RecordKind::DrainageScenarios, names.drainage, privateOf(names.drainage), {}))
            return false;
        names.drainage = privateOf(names.drainage);
    }
    if (!names.soil.isEmpty()) {
        if (copied(names.soil) && !copyRecord(RecordKind::SoilTypes, names.soil, privateOf(names.soil), {}))
            return false;
        names.soil = privateOf(names.soil);
    }

    const std::vector<ScenarioRecords::Slot> before = names.cropSlots;
    auto& cropSlots = names.cropSlots;
    // A fourth slot that the table cannot name is neither stored nor copied.
    const std::size_t slotCount = std::min(cropSlots.size(), static_cast<std::size_t>(slotColumnsInTable()));
    for (std::size_t k = 0; k < slotCount; ++k) {
        const QString crop = cropSlots[k].crop;
        bool handled = !crop.isEmpty();
        bool copy = true;
        for (std::size_t j = 0; j < k; ++j) {
            handled = handled && crop != cropSlots[j].crop;
            copy = copy && before[k].crop != before[j].crop;
        }
        if (!handled)
            continue;
        if ((copy || !saveAs) && copied(crop) &&
            !copyRecord(RecordKind::CropTypes, crop, privateOf(crop), {}))
            return false;
        cropSlots[k].crop = privateOf(crop);
    }
    for (std::size_t k = 0; k < slotCount; ++k) {
        const QString plan = cropSlots[k].plan;
        bool handled = !plan.isEmpty();
        bool copy = true;
        for (std::size_t j = 0; j < k; ++j) {
            handled = handled && (plan != cropSlots[j].plan || cropSlots[k].crop != cropSlots[j].crop);
            copy = copy && before[k] != before[j];
        }
        if (!handled)
            continue;
        if ((copy || !saveAs) && copied(plan) &&
            !copyRecord(RecordKind::IrrigationPlans, plan, privateOf(plan), baseName(cropSlots[k].crop)))
            return false;
        cropSlots[k].plan = privateOf(plan);
    }
    return true;
}

} // namespace

SaveOutcome saveScenario(Database& db, const SaveRequest& request)
{
    Saver saver(db, request);
    return saver.run();
}

std::optional<int> countScenariosWithEveryPartOn(const QString& databasePath)
{
    Database db(databasePath, Database::Mode::ReadOnly);
    Recordset rs = debugScenarioList(db);
    if (!rs.isValid())
        return std::nullopt;
    return rs.recordCount();
}

} // namespace fluvo::scenariodb
