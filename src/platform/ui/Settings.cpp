/*
 * Wraps one per-user INI-format QSettings store, named by the application title as both
 * organisation and application, and puts every key under the "Settings" section so callers pass
 * bare keys; setStoreFolder must run before a store is opened to take effect on it.
 */
#include "platform/ui/Settings.h"

namespace fluvo::platform {
namespace {
const QString kSection = QStringLiteral("Settings");
}

Settings::Settings(const QString& application)
    : m_store(
          std::make_unique<QSettings>(QSettings::IniFormat, QSettings::UserScope, application, application))
{}

QVariant Settings::value(const QString& key, const QVariant& defaultValue) const
{
    return m_store->value(kSection + QLatin1Char('/') + key, defaultValue);
}

void Settings::setValue(const QString& key, const QVariant& value)
{
    m_store->setValue(kSection + QLatin1Char('/') + key, value);
}

void Settings::remove(const QString& key)
{
    m_store->remove(kSection + QLatin1Char('/') + key);
}

bool Settings::contains(const QString& key) const
{
    return m_store->contains(kSection + QLatin1Char('/') + key);
}

void Settings::sync()
{
    m_store->sync();
}

void Settings::setStoreFolder(const QString& folder)
{
    // QSettings resolves its file path when it is constructed, so this only affects stores opened
    // afterwards, never an existing Settings.
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, folder);
}

} // namespace fluvo::platform
