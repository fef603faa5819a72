#pragma once
// The drop-down lists of rules: each item's text is the rule's name, its item data the code that
// the plan's row stores. A stored code that the list does not offer (a rule of another operation
// mode, or one this window never offers) gets an item of its own, shown disabled: the plan keeps
// its rule and writes it back unchanged.

#include <QString>

#include <vector>

class QComboBox;

namespace fluvo::irrigation {

struct Rule
{
    int code = 0;
    QString text;
};

void fillRules(QComboBox* list, const std::vector<Rule>& rules);
//! The code of the chosen item, or none when nothing is chosen.
int chosenCode(const QComboBox* list, int none = 0);
//! The list position of the item carrying code; -1 when there is none.
int positionOf(const QComboBox* list, int code);
//! The position of code, adding a disabled item keptText for a code the list does not offer.
int keptPosition(QComboBox* list, int code, const QString& keptText);
//! Whether an item is one of the disabled items added for a stored code.
bool isKeptItem(const QComboBox* list, int position);

} // namespace fluvo::irrigation
