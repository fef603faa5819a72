#pragma once
// Small pieces shared by Lintergrav's windows: the scroll-bar inputs with their locked text box,
// the gradient backgrounds, the full-screen placement of the module windows and the question
// before unsaved results leave the tables.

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

signals:
    void changed(int position);

private:
    QLabel* m_label;
    QScrollBar* m_bar;
    QLineEdit* m_text;
    Formatter m_format;
};

enum class Gradient
{
    Blue,     //!< bright blue at the top, black at the bottom
    CyanBlue, //!< cyan at the top, blue halfway, black at the bottom
    Pipe,     //!< from RGB(0, 150, 255) at the top to about RGB(0, 150, 128) at the bottom
};

void paintGradient(QWidget* widget, Gradient gradient);
//! Places a module window over the whole screen at its top-left corner.
void fillScreen(QWidget* window);

inline const QString kProgramTitle = QStringLiteral("Lintergrav");

//! The questions before unsaved results leave the tables.
inline const QString kRefreshQuestion = QStringLiteral("Save results before refreshing tables?");
inline const QString kOpenQuestion = QStringLiteral("Save results before opening another file?");

//! Asks question (Yes, No, Cancel) about results not saved: Yes saves through save and goes on
//! when it succeeded, No goes on, Cancel stops. True when the command goes on.
bool askToSaveResults(QWidget* parent, const QString& question, const std::function<bool()>& save);

//! The first half of Open in every module window: the question about unsaved results (unless
//! saved), then the open dialog listing filter. The chosen file, empty when the user stopped.
QString askOpenFileName(QWidget* parent, bool saved, const std::function<bool()>& save,
                        const QString& filter);

} // namespace lintergrav::ui
