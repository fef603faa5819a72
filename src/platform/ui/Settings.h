#pragma once
// The per-user settings store: values by application title, section "Settings" and key.

#include <QSettings>
#include <QString>
#include <QVariant>

#include <memory>

namespace fluvo::platform {

class Settings
{
public:
    //! Opens the store of one program (its title, e.g. "Fluvo").
    explicit Settings(const QString& application);

    QVariant value(const QString& key, const QVariant& defaultValue = {}) const;
    void setValue(const QString& key, const QVariant& value);
    void remove(const QString& key);
    bool contains(const QString& key) const;
    void sync();

    //! Where the stores live; tests point this at a temporary folder before opening one.
    static void setStoreFolder(const QString& folder);

private:
    std::unique_ptr<QSettings> m_store;
};

} // namespace fluvo::platform
