#pragma once
// The irrigation plan editor on the editors' fixture (a copy of the built scenario database, a
// session, scripted dialogs, a host that records what the editor asks of the main window), with
// Cotton (sown on day 91, 195 days) in crop slot 1.

#include "irrigation/IrrigationEditor.h"
#include "irrigation/PeriodSchedule.h"
#include "irrigation/ScheduleGrid.h"
#include "irrigation/SideRules.h"

#include "editors/EditorFixture.h"
#include "editors/ValueSlider.h"
#include "platform/ui/Modal.h"
#include "scenariodb/Database.h"
#include "scenariodb/Queries.h"
#include "scenariodb/RecordLoaders.h"
#include "session/Session.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>

#include <gtest/gtest.h>

#include <memory>

namespace fluvo::irrigation::test {

using platform::Answer;
using scenariodb::Database;
using scenariodb::Recordset;

const QString kCotton = QStringLiteral("Cotton");

class IrrigationFixture : public editors::test::EditorFixture
{
protected:
    void SetUp() override
    {
        EditorFixture::SetUp();
        session.intCropNumber = 1;
        loadCrop(1, kCotton);
    }

    //! A stored crop type into a slot.
    void loadCrop(int slot, const QString& name)
    {
        Database db(path, Database::Mode::ReadOnly);
        Recordset row = scenariodb::findCrop(db, name);
        row.moveFirst();
        ASSERT_FALSE(row.eof()) << name.toStdString();
        scenariodb::loadCropRow(row, session.scenario.ScenarioCrops.CROP(slot));
    }
    //! A stored plan of the slot's crop type into the slot.
    void loadPlan(int slot, const QString& name)
    {
        const QString crop = scenariodb::cropBaseName(session.scenario.cropName(slot));
        Database db(path, Database::Mode::ReadOnly);
        Recordset row = scenariodb::findPlan(db, name, crop);
        row.moveFirst();
        ASSERT_FALSE(row.eof()) << name.toStdString();
        scenariodb::loadPlanRow(row, session.scenario.ScenarioCrops.CROP(slot).IrrigationPlan(), crop, false);
    }

    //! The editor of slot 1's crop on `record` (empty: a new plan named `nameProperty`).
    std::unique_ptr<IrrigationEditor> open(const QString& record)
    {
        session.strRecordName = record;
        if (!record.isEmpty())
            nameProperty = record;
        editors::EditorSetup setup;
        setup.session = &session;
        setup.host = &host;
        setup.listedNames = listedPlans(kCotton);
        setup.name = [this] { return nameProperty; };
        setup.setName = [this](const QString& n) { nameProperty = n; };
        return makePlanEditor(setup);
    }
    std::unique_ptr<IrrigationEditor> openNew(const QString& name)
    {
        nameProperty = name;
        return open({});
    }

    QStringList listedPlans(const QString& crop)
    {
        QStringList names;
        Database db(path, Database::Mode::ReadOnly);
        Recordset rs = scenariodb::plansOfCrop(db, crop);
        for (rs.moveFirst(); !rs.eof(); rs.moveNext()) {
            if (rs.text(QStringLiteral("Name")).size() <= 20)
                names << rs.text(QStringLiteral("Name"));
        }
        return names;
    }

    //! One plan's row, positioned on it (eof when missing).
    Recordset plan(Database& db, const QString& name, const QString& crop = kCotton)
    {
        Recordset rs = scenariodb::findPlan(db, name, crop);
        rs.moveFirst();
        return rs;
    }
    bool planExists(const QString& name, const QString& crop = kCotton)
    {
        Database db(path, Database::Mode::ReadOnly);
        return !plan(db, name, crop).eof();
    }
    void exec(const QString& statement, const QVariantList& values = {})
    {
        Database db(path);
        ASSERT_TRUE(db.exec(statement, values))
            << db.errorText().toStdString() << " in " << statement.toStdString();
    }
    //! A Cotton plan stored with the given columns (the others take the table's defaults).
    void store(const QString& name, const QVariantMap& columns)
    {
        QStringList names{QStringLiteral("Name"), QStringLiteral("CropXXX")};
        QVariantList values{name, kCotton};
        QStringList marks{QStringLiteral("?"), QStringLiteral("?")};
        for (auto it = columns.begin(); it != columns.end(); ++it) {
            names << it.key();
            values << it.value();
            marks << QStringLiteral("?");
        }
        exec(QStringLiteral("INSERT INTO Irrigation (%1) VALUES (%2)").arg(names.join(','), marks.join(',')),
             values);
    }
    //! Confirm answered Yes to its question.
    void confirmYes(IrrigationEditor& e)
    {
        dialogs.queueAnswer(Answer::Yes);
        e.confirm();
    }
};

} // namespace fluvo::irrigation::test
