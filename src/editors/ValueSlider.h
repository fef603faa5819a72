#pragma once
// One numeric entry of a record editor: a horizontal scroll bar whose whole-number value is the
// quantity times a fixed scale (1, 10, 100 or 1000), with a caption and a label that shows the
// quantity in the entry's number format.
//
//   ValueSlider depth(parent, "DrainScroll0", 50, 500, 10, 100, ValueSlider::fixed(2));
//   depth.setStored(1.5);          // 150, halves to even
//   depth.stored();                // 1.5

#include <QObject>
#include <QString>

#include <functional>

class QGridLayout;
class QLabel;
class QScrollBar;
class QWidget;

namespace fluvo::editors {

class ValueSlider : public QObject
{
    Q_OBJECT
public:
    //! Text of the value label for a scroll value.
    using Format = std::function<QString(int value)>;

    ValueSlider(QWidget* parent, const QString& name, int minimum, int maximum, int largeStep, int scale,
                Format format);

    QScrollBar* scrollBar() const { return m_bar; }
    QLabel* caption() const { return m_caption; }
    QLabel* valueLabel() const { return m_value; }

    int value() const;
    //! Sets the scroll value (kept within the range) and shows it in the label, also when the
    //! value does not change.
    void setValue(int value);
    //! The stored quantity: value / scale.
    double stored() const;
    //! Puts a stored quantity in: value = quantity x scale, rounded half to even, kept within the
    //! range. False when the quantity lay outside the range (it is then shown at the nearest end).
    bool setStored(double quantity);
    int scale() const { return m_scale; }

    //! Enables or disables the scroll bar, its caption and its value label.
    void setEnabled(bool enabled);
    void setVisible(bool visible);
    //! Places caption, value label and scroll bar in a row of a grid (columns 0, 1, 2 from col).
    void addToGrid(QGridLayout* grid, int row, int col = 0);

    //! value / divisor with a number of decimals ("0.00" for 100 and 2).
    static Format fixed(int divisor, int decimals);
    //! value / 1000 as a percentage with one decimal ("0.0%": 450 shows as 45.0%).
    static Format percentOfThousand();
    //! value / 100 as a whole percentage ("0%": 90 shows as 90%).
    static Format percentOfHundred();

signals:
    void changed(int value);

private:
    void show(int value);

    QScrollBar* m_bar;
    QLabel* m_caption;
    QLabel* m_value;
    int m_scale;
    Format m_format;
};

//! A number in the user's notation with a fixed number of decimals.
QString fixedText(double value, int decimals);

} // namespace fluvo::editors
