#pragma once
// `Picture1` of the run display: paints the soil profile that a ProfileLayout keeps, scaled to
// the widget, with the crop's name (`strCrop`) over it.

#include "run/display/ProfileLayout.h"

#include <QString>
#include <QWidget>

namespace fluvo::run {

class SoilProfileView : public QWidget
{
    Q_OBJECT
public:
    explicit SoilProfileView(QWidget* parent = nullptr);

    ProfileLayout& layout() { return m_layout; }
    const ProfileLayout& layout() const { return m_layout; }
    //! `strCrop`: the crop in the ground, centred over the picture; empty for none.
    void setCropText(const QString& text);
    QString cropText() const { return m_crop; }
    //! No picture until the display has been set up.
    void setReady(bool ready);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    ProfileLayout m_layout;
    QString m_crop;
    bool m_ready = false;
};

} // namespace fluvo::run
