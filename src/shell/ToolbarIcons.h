#pragma once
// The main window's pictures, drawn in code: toolbar buttons by key, window icon and the
// background picture.

#include <QIcon>
#include <QPixmap>
#include <QString>

namespace fluvo::shell {

//! The picture of a toolbar button by its key ("Soil", "Crop1", ...); a null icon for no key.
QIcon toolbarIcon(const QString& key);
//! The program's icon (a drained field).
QIcon programIcon();
//! A soil profile with drains and crops, for the splash window and the background picture.
void paintFieldPicture(class QPainter& painter, const class QRectF& area);

} // namespace fluvo::shell
