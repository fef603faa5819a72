/*
 * Fills rule lists, reads them and finds positions by the code each item carries. A stored code
 * that the list lacks gets a disabled item, marked under its own role so isKeptItem can tell it
 * apart.
 */
#include "irrigation/RuleLists.h"

#include <QComboBox>
#include <QStandardItemModel>

namespace fluvo::irrigation {

namespace {

constexpr int kKeptRole = Qt::UserRole + 1;

} // namespace

void fillRules(QComboBox* list, const std::vector<Rule>& rules)
{
    list->clear();
    for (const Rule& r : rules)
        list->addItem(r.text, r.code);
    // Nothing is chosen after filling, so chosenCode returns its none value until a choice is
    // made.
    list->setCurrentIndex(-1);
}

int chosenCode(const QComboBox* list, int none)
{
    const int i = list->currentIndex();
    return i < 0 ? none : list->itemData(i).toInt();
}

int positionOf(const QComboBox* list, int code)
{
    return list->findData(code);
}

int keptPosition(QComboBox* list, int code, const QString& keptText)
{
    const int found = positionOf(list, code);
    if (found >= 0)
        return found;
    list->addItem(keptText, code);
    const int at = list->count() - 1;
    list->setItemData(at, true, kKeptRole);
    // The item is disabled only when the combo box's model is a QStandardItemModel, and it can
    // still be set from code.
    if (auto* model = qobject_cast<QStandardItemModel*>(list->model())) {
        if (QStandardItem* item = model->item(at))
            item->setEnabled(false);
    }
    return at;
}

bool isKeptItem(const QComboBox* list, int position)
{
    return position >= 0 && list->itemData(position, kKeptRole).toBool();
}

} // namespace fluvo::irrigation
