#pragma once
// Small pieces shared by Lintergrav's windows: the scroll-bar inputs with their locked text box and
// its number texts, the gradient backgrounds, the full-screen placement of the module windows and
// the captioned grids of the pipe windows.

#include <QBoxLayout>
#include <QColor>
#include <QLabel>
#include <QLineEdit>
#include <QScrollBar>
#include <QWidget>

#include <functional>

namespace lintergrav::ui {

//! A numeric input: a horizontal scroll bar whose position, divided by a fixed factor, is the value,
//! with a locked text box beside it showing the value.
class ScrollInput : public QWidget
{
    Q_OBJECT
public:
    using Formatter = std::function<QString(int position)>;
    ScrollInput(const QString& caption, int minimum, int maximum, int smallStep, int largeStep,
                Formatter format, QWidget* parent = nullptr);

    int position() const { return m_bar->value(); }
    void setPosition(int position) { m_bar->setValue(position); }
    QScrollBar* bar() const { return m_bar; }
    QLineEdit* textBox() const { return m_text; }
    QLabel* label() const { return m_label; }
    //! Rewrites the text box from the position.
    void refreshText();
    void setInputEnabled(bool enabled);
    //! Moves the position down to a multiple of the small step.
    void snapToStep();

signals:
    void changed(int position);

private:
    QLabel* m_label;
    QScrollBar* m_bar;
    QLineEdit* m_text;
    Formatter m_format;
};

//! The text of a scroll bar whose value is its position divided by 10 to the power decimals
//! (0 to 4), with that many decimals.
ScrollInput::Formatter decimalText(int decimals);
//! A whole position with at least two digits.
QString twoDigitText(int position);

enum class Gradient
{
    Blue,     //!< bright blue at the top, black at the bottom
    CyanBlue, //!< cyan at the top, blue halfway, black at the bottom
    Pipe,     //!< from RGB(0, 150, 255) at the top to about RGB(0, 150, 128) at the bottom
};

void paintGradient(QWidget* widget, Gradient gradient);
//! Gives a module window the whole available area of the screen, its frame included.
void fillScreen(QWidget* window);

inline const QString kProgramTitle = QStringLiteral("Lintergrav");

//! The colour of the pipe windows' frames and grid captions.
inline const QColor kFrameColour{0, 192, 192};
//! Fills a widget's background with colour.
void fillBackground(QWidget* widget, const QColor& colour);
//! A caption on the frame colour, and below it the grid, which takes the height left.
void addCaptionedGrid(QBoxLayout* layout, const QString& caption, QWidget* grid);

} // namespace lintergrav::ui
