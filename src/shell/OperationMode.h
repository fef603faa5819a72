#pragma once
// Operation modes, user levels and password: the operation-mode window `frmOperationMode`, the
// password windows `frmPassword` and `frmSetPassword`, and `modOperationMode`, which brings the
// main window and the scenario into line with the irrigation and drainage switches.

#include <QDialog>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace fluvo::shell {

class MainWindow;

namespace modOperationMode {
//! Switches irrigation on or off in the main window and the scenario; `bIrrigationOff` := not on.
void SetIrrigationMode(MainWindow& window, bool on);
//! Switches drainage on or off in the main window and the scenario; `bDrainageOff` := not on.
void SetDrainageMode(MainWindow& window, bool on);
} // namespace modOperationMode

//! The Operation Mode command: the password window first when a password is set.
void openOperationMode(MainWindow& window);

class OperationModeWindow : public QDialog
{
    Q_OBJECT
public:
    explicit OperationModeWindow(MainWindow& window, QWidget* parent = nullptr);

    QComboBox* userLevelList() const { return m_userLevel; }
    //! Analysis option box 1 Irrigation, 2 Watertable, 3 Salinity (ticked: that part is on).
    QCheckBox* analysisOption(int index) const { return m_analysis[index - 1]; }
    QRadioButton* displayOption(int index) const { return m_display[index]; }
    QCheckBox* tablesBox() const { return m_tables; }
    QPushButton* passwordButton() const { return m_password; }
    QPushButton* clearButton() const { return m_clear; }
    QPushButton* okButton() const { return m_ok; }
    QPushButton* cancelButton() const { return m_cancel; }
    QLabel* statusPanel() const { return m_statusPanel; }

    //! OK: checks and asks everything first, then applies the choices and closes.
    void ok();

private:
    void setPassword();
    void clearPassword();

    MainWindow& m_main;
    QComboBox* m_userLevel = nullptr;
    QCheckBox* m_analysis[3] = {nullptr, nullptr, nullptr};
    QRadioButton* m_display[3] = {nullptr, nullptr, nullptr};
    QCheckBox* m_tables = nullptr;
    QPushButton* m_password = nullptr;
    QPushButton* m_clear = nullptr;
    QPushButton* m_ok = nullptr;
    QPushButton* m_cancel = nullptr;
    QLabel* m_statusPanel = nullptr;
};

//! The password entry window: a box, OK (enabled once something is typed) and Cancel.
class PasswordWindowBase : public QDialog
{
    Q_OBJECT
public:
    QLabel* label() const { return m_label; }
    QLineEdit* passwordBox() const { return m_text; }
    QPushButton* okButton() const { return m_ok; }
    QPushButton* cancelButton() const { return m_cancel; }

protected:
    PasswordWindowBase(const QString& name, int captionString, int labelString, QWidget* parent);
    virtual void ok() = 0;

    QLabel* m_label = nullptr;
    QLineEdit* m_text = nullptr;
    QPushButton* m_ok = nullptr;
    QPushButton* m_cancel = nullptr;
};

//! `frmPassword`: opens the operation-mode window once the password is right.
class PasswordWindow : public PasswordWindowBase
{
    Q_OBJECT
public:
    explicit PasswordWindow(MainWindow& window, QWidget* parent = nullptr);

protected:
    void ok() override;

private:
    MainWindow& m_main;
};

//! `frmSetPassword`: the new password typed twice alike is stored at once.
class SetPasswordWindow : public PasswordWindowBase
{
    Q_OBJECT
public:
    explicit SetPasswordWindow(MainWindow& window, QWidget* parent = nullptr);
    bool retyping() const { return m_retyping; }

protected:
    void ok() override;

private:
    MainWindow& m_main;
    QString m_first;
    bool m_retyping = false;
};

} // namespace fluvo::shell
