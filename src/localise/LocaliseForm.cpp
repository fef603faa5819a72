/*
 * Walks a window and everything under it once, replacing string numbers held in properties,
 * captions, tool tips, tab data and header data with texts from a StringTable at a language
 * offset. LocaliseForm builds a Localiser for one pass. localiseWindow handles the window's title
 * and actions, then visit recurses through the children, sending each QAction to localiseAction
 * and each QWidget to localiseWidget and localiseActions. heldNumber reads a number from a text in
 * the C or system locale, or from a numeric variant. load adds the offset and looks the entry up.
 * The Localiser's set of finished actions makes sure an action reached more than once is changed
 * only once per pass.
 */
#include "localise/LocaliseForm.h"

#include "localise/StringTable.h"
#include "platform/core/CheckedNumber.h"

#include <QAbstractButton>
#include <QAbstractItemModel>
#include <QAbstractItemView>
#include <QAction>
#include <QDockWidget>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLocale>
#include <QMenu>
#include <QSet>
#include <QTabBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QVariant>
#include <QWidget>

#include <cmath>
#include <limits>

namespace fluvo::localise {
namespace {

// The locale is taken by value, so turning off group separators changes only this copy. With
// separators refused, a grouped text such as "1,000" is not read as one thousand. A result that is
// not finite counts as no number.
std::optional<double> parsedNumber(const QString& text, QLocale locale)
{
    locale.setNumberOptions(QLocale::RejectGroupSeparator);
    bool ok = false;
    const double value = locale.toDouble(text, &ok);
    if (!ok || !std::isfinite(value))
        return std::nullopt;
    return value;
}

//! One pass over a window: loads numbered strings into the properties that hold numbers.
class Localiser
{
public:
    // The table is held by reference and must outlive the Localiser; LocaliseForm keeps it alive
    // for the single pass.
    Localiser(const StringTable& table, int intLanguage) : m_table(table), m_language(intLanguage) {}

    // The window is not passed to visit, because visit stops at any window. Its title, its actions
    // and its children are therefore handled here. The title's number is loaded whatever its sign.
    void localiseWindow(QWidget* form)
    {
        if (const auto text = load(form->property(kStringIdProperty), false))
            form->setWindowTitle(*text);
        localiseActions(form);
        for (QObject* child : form->children())
            visit(child);
    }

private:
    //! Table string number + `intLanguage`; nothing when there is none (or, with positiveOnly,
    //! when the offset number is not above 0).
    std::optional<QString> load(const QVariant& held, bool positiveOnly) const
    {
        // An invalid variant, or a text that holds no number, ends the lookup here.
        const std::optional<int> number = heldNumber(held);
        if (!number)
            return std::nullopt;
        // Widening before the addition keeps the sum from overflowing int. For example, number
        // 2147483600 at offset 100 gives 2147483700, which is out of range, so nothing is loaded.
        const long long entry = static_cast<long long>(*number) + m_language;
        if (entry > std::numeric_limits<int>::max() || entry < std::numeric_limits<int>::min())
            return std::nullopt;
        // For example, a stringId or tool tip of "0" at offset 0 gives entry 0, so nothing is
        // loaded and the designed text stays.
        if (positiveOnly && entry <= 0)
            return std::nullopt;
        return m_table.find(static_cast<int>(entry));
    }

    // Returning before the child loop skips a window's whole subtree. A QMenu is a window, yet it
    // is still descended into.
    void visit(QObject* object)
    {
        if (auto* action = qobject_cast<QAction*>(object)) {
            localiseAction(action);
        } else if (auto* widget = qobject_cast<QWidget*>(object)) {
            // Dialogs and other windows parented here are windows of their own; pop-up menus are not.
            if (widget->isWindow() && !qobject_cast<QMenu*>(widget))
                return;
            localiseWidget(widget);
            localiseActions(widget);
        }
        // Nested widgets, and actions parented to any visited object, are reached through this
        // recursion.
        for (QObject* child : object->children())
            visit(child);
    }

    // Actions added to a widget need not be its children, so they are also taken from actions(). A
    // menu's own caption lives in its menuAction.
    void localiseActions(QWidget* widget)
    {
        for (QAction* action : widget->actions())
            localiseAction(action);
        if (auto* menu = qobject_cast<QMenu*>(widget))
            localiseAction(menu->menuAction());
    }

    void localiseAction(QAction* action)
    {
        // Without this check, an action reached both as a child and through actions() would be
        // loaded twice. An already replaced text would then be read as a number again.
        if (!action || m_actionsDone.contains(action))
            return;
        m_actionsDone.insert(action);
        // A tool tip that was never set follows the caption; only a tool tip of its own holds a number.
        const QString ownToolTip = hasOwnToolTip(action) ? action->toolTip() : QString();
        const QVariant id = action->property(kStringIdProperty);
        // The stringId property wins when set; otherwise the caption is the number, as in "183". A
        // caption such as "Open Scenario" or an empty separator loads nothing.
        if (const auto text = load(id.isValid() ? id : QVariant(action->text()), false))
            action->setText(*text);
        if (const auto tip = load(ownToolTip, true))
            action->setToolTip(*tip);
    }

    //! QAction reports its caption, stripped of "..." and mnemonic marks, as the tool tip when it
    //! has none of its own.
    static bool hasOwnToolTip(const QAction* action)
    {
        // For example, the caption "&Open..." strips to "Open". A tool tip equal to "Open" is then
        // treated as derived from the caption, not as one of its own.
        QString stripped = action->text();
        stripped.remove(QStringLiteral("..."));
        for (qsizetype i = 0; i < stripped.size(); ++i) {
            if (stripped.at(i) == QLatin1Char('&'))
                stripped.remove(i, 1);
        }
        return action->toolTip() != stripped.trimmed();
    }

    // Labels load their number whatever its sign. Buttons, group boxes and docks load only above
    // 0. Tab bars and views keep their numbers elsewhere. The tool tip step at the end runs for
    // every widget kind.
    void localiseWidget(QWidget* widget)
    {
        const QVariant id = widget->property(kStringIdProperty);
        if (auto* label = qobject_cast<QLabel*>(widget)) {
            if (const auto text = load(id, false))
                label->setText(*text);
        } else if (auto* tabs = qobject_cast<QTabBar*>(widget)) {
            localiseTabs(tabs);
        } else if (auto* view = qobject_cast<QAbstractItemView*>(widget)) {
            if (!qobject_cast<QHeaderView*>(view)) // a view's own header shares its model
                localiseHeaders(view);
        } else if (const auto text = load(id, true)) {
            if (auto* button = qobject_cast<QAbstractButton*>(widget))
                button->setText(*text);
            else if (auto* group = qobject_cast<QGroupBox*>(widget))
                group->setTitle(*text);
            else if (auto* dock = qobject_cast<QDockWidget*>(widget))
                dock->setWindowTitle(*text);
        }
        if (const auto tip = load(widget->toolTip(), true))
            widget->setToolTip(*tip);
    }

    // A tab's data holds the caption number, as set by setTabStringId. The tab's tool tip text is
    // itself the tool tip's number.
    void localiseTabs(QTabBar* tabs)
    {
        for (int i = 0; i < tabs->count(); ++i) {
            if (const auto text = load(tabs->tabData(i), false))
                tabs->setTabText(i, *text);
            if (const auto tip = load(tabs->tabToolTip(i), true))
                tabs->setTabToolTip(i, *tip);
        }
    }

    // Only horizontal sections are read, from StringIdRole. The text goes back as DisplayRole, so
    // a model that refuses setHeaderData keeps its designed header.
    void localiseHeaders(QAbstractItemView* view)
    {
        QAbstractItemModel* model = view->model();
        if (!model)
            return;
        for (int section = 0; section < model->columnCount(); ++section) {
            if (const auto text = load(model->headerData(section, Qt::Horizontal, StringIdRole), false))
                model->setHeaderData(section, Qt::Horizontal, *text, Qt::DisplayRole);
        }
    }

    // The table to read from; m_language is added to every number before lookup.
    const StringTable& m_table;
    const int m_language;
    // Actions already handled in this pass, so that each is localised at most once.
    QSet<QAction*> m_actionsDone;
};

} // namespace

// The trimmed text is read first in the C locale, then in the system locale. So "12.0", and a
// locale's own form such as "12,0" where the comma is the decimal mark, both give 12. A text that
// is empty or blank holds none.
std::optional<int> heldNumber(const QString& text)
{
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return std::nullopt;
    // The C locale goes first, so a text with a dot decimal reads the same on every system.
    std::optional<double> value = parsedNumber(trimmed, QLocale::c());
    if (!value)
        value = parsedNumber(trimmed, QLocale::system());
    if (!value)
        return std::nullopt;
    // A decimal part rounds half to even, as the text-to-number conversion does; "nan", "inf" and
    // numbers beyond an int hold no string number.
    return platform::roundedIn(*value);
}

// Numeric variants go through fixed-point text, so they follow the same rounding and range rules
// as text. For example, double 306.5 becomes "306.500000" and then 306, rounded half to even.
// Types not listed, such as bool, hold no number.
std::optional<int> heldNumber(const QVariant& value)
{
    switch (value.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Long:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Double:
    case QMetaType::Float: {
        bool ok = false;
        const double number = value.toDouble(&ok);
        if (!ok || !std::isfinite(number))
            return std::nullopt;
        return heldNumber(QString::number(number, 'f'));
    }
    case QMetaType::QString:
    case QMetaType::QByteArray:
        return heldNumber(value.toString());
    default:
        return std::nullopt;
    }
}

// A null object is ignored. The number is stored as an int property, which heldNumber accepts
// directly.
void setStringId(QObject* object, int number)
{
    if (object)
        object->setProperty(kStringIdProperty, number);
}

// The number is stored as the tab's data. The index is passed to QTabBar unchecked.
void setTabStringId(QTabBar* tabs, int index, int number)
{
    if (tabs)
        tabs->setTabData(index, number);
}

// A QTabWidget's numbers live on its tab bar, where localiseTabs reads them.
void setTabStringId(QTabWidget* tabs, int index, int number)
{
    if (tabs)
        setTabStringId(tabs->tabBar(), index, number);
}

// The result is the model's own answer from setHeaderData, so a model that keeps no header data by
// role gives false.
bool setHeaderStringId(QAbstractItemView* view, int section, int number)
{
    if (!view || !view->model())
        return false;
    // A table widget keeps header data only in header items, which it does not make by itself.
    auto* table = qobject_cast<QTableWidget*>(view);
    // The new item shows the section's one-based number, for example "3" for section 2, until it
    // is localised.
    if (table && section >= 0 && section < table->columnCount() && !table->horizontalHeaderItem(section))
        table->setHorizontalHeaderItem(section, new QTableWidgetItem(QString::number(section + 1)));
    return view->model()->setHeaderData(section, Qt::Horizontal, number, StringIdRole);
}

// A null form is ignored. The Localiser is a temporary that lives only for this pass.
void LocaliseForm(QWidget* form, const StringTable& table, int intLanguage)
{
    if (!form)
        return;
    Localiser(table, intLanguage).localiseWindow(form);
}

void LocaliseForm(QWidget* form)
{
    // Reads the global offset at call time, so setLanguageOffset must already have run for the
    // right language to load.
    LocaliseForm(form, StringTable::builtIn(), languageOffset());
}

} // namespace fluvo::localise
