#pragma once
// The irrigation plan editor on a copy of the built scenario database: a session whose crop slot
// 1 holds Cotton (sown on day 91, 195 days), scripted dialogs, and a host that records what the
// editor asks of the main window.

#include "irrigation/IrrigationEditor.h"
#include "irrigation/PeriodSchedule.h"
#include "irrigation/ScheduleGrid.h"
#include "irrigation/SideRules.h"

#include "editors/EditorHost.h"
#include "editors/ValueSlider.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Modal.h"
#include "scenariodb/Database.h"
#include "scenariodb/Queries.h"
#include "scenariodb/RecordLoaders.h"
#include "session/Session.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

namespace fluvo::irrigation::test {

using platform::Answer;
using scenariodb::Database;
using scenariodb::Recordset;

const QString kCotton = QStringLiteral("Cotton");

class RecordingHost : public editors::EditorHost
{
public:
    explicit RecordingHost(state::Session& session) : m_session(session) {}
    void updateInputStatus(int kind, bool loaded) override
    {
        calls << QStringLiteral("update %1 slot %2 %3").arg(kind).arg(m_session.intCropNumber).arg(loaded);
    }
    void runSettingsIncompatible() override { calls << QStringLiteral("settings incompatible"); }
    QStringList calls;

private:
    state::Session& m_session;
};

class IrrigationFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        path = QDir(dir.path()).filePath(QStringLiteral("fluvo.mdb"));
        ASSERT_TRUE(
            QFile::copy(QDir(QStringLiteral(FLUVO_BIN_DIR)).filePath(QStringLiteral("fluvo.mdb")), path));
        QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
        session.strDatabasePath = path;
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
    //! Confirm answered Yes to its question.
    void confirmYes(IrrigationEditor& e)
    {
        dialogs.queueAnswer(Answer::Yes);
        e.confirm();
    }

    QTemporaryDir dir;
    QString path;
    state::Session session;
    platform::ScopedScriptedDialogs dialogs;
    RecordingHost host{session};
    QString nameProperty;
};

} // namespace fluvo::irrigation::test
