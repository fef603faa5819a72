#pragma once
// The drawing of a drained field: two pipe drains, the water table between them and the
// impermeable layer below, with parts that describe themselves when clicked.

#include <QRect>
#include <QString>
#include <QWidget>

#include <vector>

namespace lintergrav::ui {

class DrainDiagram : public QWidget
{
    Q_OBJECT
public:
    explicit DrainDiagram(QWidget* parent = nullptr);

    //! The description of the part at a point of the full-size drawing, empty when none.
    QString partAt(const QPoint& point) const;

signals:
    void partClicked(const QString& description);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    struct Part
    {
        QRect twips; //!< position in the full-size drawing [twips]
        QString description;
    };
    std::vector<Part> m_parts;
};

} // namespace lintergrav::ui
