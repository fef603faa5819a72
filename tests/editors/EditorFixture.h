#pragma once
// Editors on a copy of the built scenario database, a session of their own, scripted dialogs and
// a host that records what the editors ask of the main window.

#include "editors/EditorHost.h"
#include "editors/RecordEditor.h"

#include "platform/ui/Dialogs.h"
#include "platform/ui/Modal.h"
#include "scenariodb/Database.h"
#include "scenariodb/Queries.h"
#include "session/Session.h"

#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QScrollBar>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

namespace fluvo::editors::test {

class RecordingHost : public EditorHost
{
public:
    explicit RecordingHost(state::Session& session) : m_session(session) {}
    void updateInputStatus(scenariodb::RecordKind kind, bool loaded) override
    {
        calls << QStringLiteral("update %1 slot %2 %3")
                     .arg(scenariodb::kindNumber(kind))
                     .arg(m_session.intCropNumber)
                     .arg(loaded);
    }
    void runSettingsIncompatible() override { calls << QStringLiteral("settings incompatible"); }
    QStringList calls;

private:
    state::Session& m_session;
};

class EditorFixture : public ::testing::Test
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
    }

    //! The base records of a kind, as the record list shows them.
    QStringList listed(scenariodb::RecordKind kind)
    {
        QStringList names;
        scenariodb::Database db(path, scenariodb::Database::Mode::ReadOnly);
        scenariodb::Recordset rs = scenariodb::recordList(db, kind, scenariodb::initialOrderBy(kind));
        for (rs.moveFirst(); !rs.eof(); rs.moveNext()) {
            if (rs.value(0).toString().size() <= 20)
                names << rs.value(0).toString().trimmed();
        }
        return names;
    }

    //! Opens the editor E of a kind on `record` (empty: a new record named by the name property).
    template <class E> std::unique_ptr<E> open(scenariodb::RecordKind kind, const QString& record)
    {
        session.strRecordName = record;
        if (!record.isEmpty())
            nameProperty = record;
        EditorSetup setup;
        setup.session = &session;
        setup.host = &host;
        setup.listedNames = listed(kind);
        setup.name = [this] { return nameProperty; };
        setup.setName = [this](const QString& n) { nameProperty = n; };
        return std::make_unique<E>(setup);
    }

    //! One record by its key, positioned on its row (eof when missing).
    scenariodb::Recordset find(scenariodb::Database& db, scenariodb::RecordKind kind, const QString& name,
                               const QString& crop = {})
    {
        scenariodb::Recordset rs = scenariodb::findRecord(db, kind, name, crop);
        rs.moveFirst();
        return rs;
    }
    bool exists(scenariodb::RecordKind kind, const QString& name, const QString& crop = {})
    {
        scenariodb::Database db(path, scenariodb::Database::Mode::ReadOnly);
        return !find(db, kind, name, crop).eof();
    }

    QTemporaryDir dir;
    QString path;
    state::Session session;
    platform::ScopedScriptedDialogs dialogs;
    RecordingHost host{session};
    QString nameProperty;
};

} // namespace fluvo::editors::test
