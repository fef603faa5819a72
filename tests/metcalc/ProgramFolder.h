#pragma once
// A copy of the program folder's sample (station file, format file and the De Bilt record, as the
// build installs them beside the program), made the current folder while the fixture lives, so
// that runs and settings windows write there and not beside the program.

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace fluvo::metcalc::test {

class ProgramFolder
{
public:
    ProgramFolder()
    {
        for (const char* name : {"STATION.PAR", "DEFAULT.FMT", "DEBILT.DAT"})
            QFile::copy(QStringLiteral(METCALC_PROGRAM_DIR "/") + QLatin1String(name),
                        path(QLatin1String(name)));
        m_previous = QDir::currentPath();
        QDir::setCurrent(m_dir.path());
    }
    ~ProgramFolder() { QDir::setCurrent(m_previous); }
    ProgramFolder(const ProgramFolder&) = delete;
    ProgramFolder& operator=(const ProgramFolder&) = delete;

    QString path() const { return m_dir.path(); }
    QString path(const QString& name) const { return m_dir.filePath(name); }
    //! A data file of the first days of the record, its two heading lines included.
    QString firstDays(int days) const
    {
        QFile in(path(QStringLiteral("DEBILT.DAT")));
        QFile out(path(QStringLiteral("FIRST.DAT")));
        if (in.open(QIODevice::ReadOnly) && out.open(QIODevice::WriteOnly))
            for (int i = 0; i < 2 + days; ++i)
                out.write(in.readLine());
        return out.fileName();
    }

private:
    QTemporaryDir m_dir;
    QString m_previous;
};

} // namespace fluvo::metcalc::test
